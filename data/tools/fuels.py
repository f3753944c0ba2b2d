"""The constants of the marine fuels and of jet fuel, shared by every generator that writes a table
with them: the fuel table (data/tools/road_tables.py), the passenger catalogues PFly and Pfrg
(tools/passenger/generate.py) and the freight catalogues Gfrg and Fskb (tools/freight/generate.py).
One value per fuel, so that a vessel's energy, its CO2 and the fuel row it names agree.

Sources (data/SOURCES.md, "Fuel columns"):
- marine fuels: the IMO carbon factors Cf (t CO2 per t fuel) and lower calorific values of the
  EEDI calculation guidelines (MEPC.308(73), 2018), the factors the EU MRV reports use;
- sulphur: the MARPOL Annex VI limits (0.10 % in the North Sea and Baltic emission control area,
  0.50 % elsewhere since 2020); a ship burning fuel oil in the control area cleans its exhaust to
  the 0.10 % fuel's SO2, so every ferry fuel gets that SO2 per MJ;
- upstream CO2: the well-to-tank defaults of FuelEU Maritime (Regulation (EU) 2023/1805,
  annex II): gas oil 14.4, heavy fuel oil 13.5 g CO2e per MJ;
- jet fuel: the Danish Energy Agency's standard factors for JP-1 (43.5 GJ/t, 72.0 kg CO2/GJ).
"""

# name, Fueltype text, MJ per kg, g CO2 per kg, g SO2 per MJ, density kg/l, upstream energy (MJ
# per MJ, our estimate) and upstream CO2 (g per MJ).
MGO = dict(name='Marine gasolie (MGO)', fueltype='Diesel', mjkg=42.7, co2kg=3206.0, so2mj=2.0 / 42.7,
           density=0.890, wtt_energy=0.20, wtt_co2=14.4)
HFO = dict(name='Tung fuelolie (HFO)', fueltype='Fuelolie', mjkg=40.2, co2kg=3114.0, so2mj=2.0 / 42.7,
           density=0.991, wtt_energy=0.10, wtt_co2=13.5)
# Ships whose MRV carbon factor lies between gas oil and heavy fuel oil burn both: half of each by
# mass, Cf and heating value the mean of the two.
MIXED = dict(name='Blandet fuelolie og gasolie', fueltype='Fuelolie/gasolie', mjkg=(42.7 + 40.2) / 2,
             co2kg=(3206.0 + 3114.0) / 2, so2mj=2.0 / 42.7, density=0.94, wtt_energy=0.15,
             wtt_co2=(42.7 * 14.4 + 40.2 * 13.5) / (42.7 + 40.2))
# Very low sulphur fuel oil (0.50 % S) of the cargo ships, a residual fuel: the heavy fuel oil's
# factors.
VLSFO = dict(name='Fuelolie (VLSFO)', fueltype='Fuelolie', mjkg=40.2, co2kg=3114.0, so2mj=2 * 0.005 * 1000 / 40.2,
             density=0.940, wtt_energy=0.10, wtt_co2=13.5)
# The fuel of the cargo ships made in the cargo-ship editor, whose fixed factors are 78 g CO2 and
# 1.56 g SO2 per MJ: the Danish Energy Agency's fuel oil (78 kg CO2 per GJ, 40.65 GJ per t) of
# about 3 % sulphur (1.56 g SO2/MJ x 40.65 MJ/kg = 63 g SO2 per kg fuel); upstream as heavy fuel oil.
SHIP_EDITOR = dict(name='Fuelolie (3 % svovl)', fueltype='Tung fuelolie', mjkg=40.65, co2kg=78.0 * 40.65, so2mj=1.56,
                   density=0.991, wtt_energy=0.10, wtt_co2=13.5)
JET = dict(name='Jetbrændstof (JP-1)', fueltype='Jetbrændstof', mjkg=43.5, co2kg=43.5 * 72.0,
           so2mj=2 * 400e-6 * 1000 / 43.5, density=0.800, wtt_energy=0.20, wtt_co2=15.8)


def g_co2_per_mj(fuel):
    return fuel['co2kg'] / fuel['mjkg']


# Fuel IDs (Fuel.ID) of these fuels by leg type.
FERRY_FUEL_IDS = {'MGO': 40, 'MIXED': 43}
FREIGHT_FERRY_FUEL_IDS = {'MGO': 41, 'MIXED': 44, 'HFO': 45}
SHIP_FUEL_ID = 42
JET_FUEL_ID = 30
USER_SHIP_FUEL_ID = 95  # SHIP_EDITOR, the fuel the cargo-ship editor gives a new ship

# The MRV carbon factor (CO2 over fuel) of a ship tells its fuel: gas oil within 0.003 of 3.206,
# heavy fuel oil within 0.004 of 3.114, anything between a mix.
def fuel_of_carbon_factor(cf):
    if abs(cf - 3.206) <= 0.003:
        return 'MGO'
    if abs(cf - 3.114) <= 0.004:
        return 'HFO'
    return 'MIXED'


FUELS = {'MGO': MGO, 'HFO': HFO, 'MIXED': MIXED, 'VLSFO': VLSFO, 'JET': JET, 'SHIP_EDITOR': SHIP_EDITOR}
