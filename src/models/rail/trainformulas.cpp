#include "trainformulas.h"

#include "common/stromproview.h"
#include "platform/numbers/numbers.h"

namespace vorn::models {

namespace {

// MJ of upstream energy per g of upstream CO2 of electricity.
constexpr double kUpstreamCO2PerMJ = 73.01281168;

} // namespace

int trainProductionMethod(int elprod)
{
    return elprod >= 1 && elprod <= 3 ? elprod : 1;
}

ElectricityTerms electricityTerms(const StromProView &stromPro, int p, double K, double u, const float *u99)
{
    // Grams per kWh and the upstream factor, in the pollutant order CO, HC, NOx, CO2, PM, SO2.
    const char *columns[6] = {"mgCO/kWh", "mgHC/kWh", "mgNOx/kWh", "gCO2/kWh", "mgPartikler/kWh", "mgSO2/kWh"};
    ElectricityTerms t;
    for (int i = 0; i < 6; ++i) {
        const double perKWh = stromPro.value(QLatin1String(columns[i]), p);
        const double grams = i == PCO2 ? perKWh * K : perKWh * K / 1000.0;
        t.emissions[i] = grams + K * u * double(u99[i + 1]);
    }
    t.upstreamEnergy = K * u * double(u99[PCO2 + 1]) / kUpstreamCO2PerMJ;
    t.energy = stromPro.value(QStringLiteral("Energiforhold"), p) * K;
    return t;
}

double roundOccupancy(double value)
{
    return numbers::roundHalfEven(100.0 * value) / 100.0;
}

QString personsText(double persons)
{
    return numbers::fixed(persons, 0);
}

} // namespace vorn::models
