CREATE TABLE "UserReg" ("ID" VARCHAR(8) PRIMARY KEY, "VisIntro" BOOLEAN NOT NULL DEFAULT 0);

-- Fuels: factors, constants and upstream values per fuel; 99 is electricity.
CREATE TABLE "Fuel" (
  "ID" INTEGER NOT NULL PRIMARY KEY,
  "Fuel" VARCHAR(50),
  "TRMtype" VARCHAR(50),
  "Fueltype" VARCHAR(50),
  "CO" DOUBLE,
  "HC" DOUBLE,
  "NOx" DOUBLE,
  "CO2" DOUBLE,
  "PA" DOUBLE,
  "SO2" DOUBLE,
  "MJ" DOUBLE,
  "GCO2PerMJ" DOUBLE,
  "GSO2PerMJ" DOUBLE,
  "MJPerKg" DOUBLE,
  "VgtFylde" DOUBLE,
  "uCO" DOUBLE,
  "uHC" DOUBLE,
  "uNOx" DOUBLE,
  "uCO2" DOUBLE,
  "uPA" DOUBLE,
  "uSO2" DOUBLE,
  "uMJ" DOUBLE
);

-- Electricity production methods: 1 marginal, 2 average, 3 user-defined.
CREATE TABLE "StromPro" (
  "ProdID" INTEGER NOT NULL PRIMARY KEY,
  "ProduktionsMetode" VARCHAR(50),
  "gCO2/kWh" INTEGER,
  "mgCO/kWh" INTEGER,
  "mgHC/kWh" INTEGER,
  "mgSO2/kWh" INTEGER,
  "mgNOx/kWh" INTEGER,
  "mgPartikler/kWh" INTEGER,
  "Energiforhold" DOUBLE
);

-- Passenger car catalogue.
CREATE TABLE "Pbil" (
  "ID" INTEGER NOT NULL PRIMARY KEY,
  "Navn" VARCHAR(255),
  "Subtype" VARCHAR(255),
  "Beskrivelse" VARCHAR(255),
  "TrmNr" DOUBLE,
  "Default" BOOLEAN NOT NULL DEFAULT 0 CHECK ("Default" IN (0,1)),
  "sKM" DOUBLE,
  "blgMax" DOUBLE,
  "blgabs" DOUBLE,
  "blgpct" DOUBLE,
  "Fuel" VARCHAR(255),
  "HastBy" DOUBLE,
  "HastLand" DOUBLE,
  "HastMoto" DOUBLE,
  "HastMotoBy" DOUBLE,
  "FuelType" VARCHAR(255),
  "FCg2MJ" DOUBLE,
  "OvrForbrugPct" DOUBLE,
  "TomkorselPct" DOUBLE,
  "FuelID" INTEGER,
  "D_l100Km" DOUBLE,
  "D_ElPerKm" DOUBLE,
  "D_HybridKmEL" DOUBLE,
  "Euro56Correction" DOUBLE
);

-- Hot-emission speed formulas of the cars, two speed ranges per technology and code.
CREATE TABLE "PBilParm" (
  "ID" INTEGER NOT NULL,
  "Emis" VARCHAR(10) NOT NULL,
  "A1" DOUBLE, "B1" DOUBLE, "G1" DOUBLE, "D1" DOUBLE, "E1" DOUBLE, "Z1" DOUBLE, "I1" DOUBLE, "T1" DOUBLE, "RF1" DOUBLE,
  "Vmax1" DOUBLE,
  "FormelID1" INTEGER,
  "A2" DOUBLE, "B2" DOUBLE, "G2" DOUBLE, "D2" DOUBLE, "E2" DOUBLE, "Z2" DOUBLE, "I2" DOUBLE, "T2" DOUBLE, "RF2" DOUBLE,
  "Vmax2" DOUBLE,
  "FormelID2" INTEGER,
  PRIMARY KEY ("ID", "Emis")
);

-- Cold-start ratios of the cars: temperature class t1 (T <= 15 C) / t2, speed class v1 (V < 26 km/h) / v2.
CREATE TABLE "PbilParmCold" (
  "ID" INTEGER NOT NULL,
  "Emis" VARCHAR(10) NOT NULL,
  "At1v1" DOUBLE, "Bt1v1" DOUBLE, "Ct1v1" DOUBLE,
  "At2v1" DOUBLE, "Bt2v1" DOUBLE, "Ct2v1" DOUBLE,
  "At1v2" DOUBLE, "Bt1v2" DOUBLE, "Ct1v2" DOUBLE,
  "At2v2" DOUBLE, "Bt2v2" DOUBLE, "Ct2v2" DOUBLE,
  "bc" DOUBLE,
  PRIMARY KEY ("ID", "Emis")
);

-- Mileage correction of the cars at 19 and 63 km/h.
CREATE TABLE "PbilParmMC" (
  "ID" INTEGER NOT NULL,
  "Emis" VARCHAR(10) NOT NULL,
  "A1" DOUBLE, "B1" DOUBLE, "M1" DOUBLE,
  "A2" DOUBLE, "B2" DOUBLE, "M2" DOUBLE,
  "Max" DOUBLE,
  "FormelID" INTEGER,
  PRIMARY KEY ("ID", "Emis")
);

-- Evaporation of the cars, grams per trip by temperature class (1 warmest .. 4 coldest).
CREATE TABLE "PbilParmEvap" (
  "ID" INTEGER NOT NULL PRIMARY KEY,
  "RLc1" DOUBLE, "RLc2" DOUBLE, "RLc3" DOUBLE, "RLc4" DOUBLE,
  "RLh1" DOUBLE, "RLh2" DOUBLE, "RLh3" DOUBLE, "RLh4" DOUBLE,
  "HSc1" DOUBLE, "HSc2" DOUBLE, "HSc3" DOUBLE, "HSc4" DOUBLE,
  "HSh1" DOUBLE, "HSh2" DOUBLE, "HSh3" DOUBLE, "HSh4" DOUBLE
);
