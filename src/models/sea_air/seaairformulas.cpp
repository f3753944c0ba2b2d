#include "seaairformulas.h"

#include "models/calc/calccontext.h"
#include "platform/numbers/numbers.h"

#include <algorithm>
#include <cmath>

namespace vorn::models {

FuelTerms FuelTerms::of(const calc::CalcContext &ctx)
{
    FuelTerms f;
    for (int k = 0; k < PollutantCount; ++k) {
        f.factor[k] = ctx.CurFuelFactors[k + 1];
        f.upstream[k] = ctx.CurUpstreamFactors[k + 1];
    }
    f.mjPerKg = ctx.CurFuelFactors[calc::FfMJPerKg];
    f.addOn = ctx.AddOnFactor;
    return f;
}

namespace {

double upstreamFuel(double mjPerKm, const FuelTerms &f, bool countUpstream)
{
    return countUpstream ? numbers::checkedDiv(mjPerKm * 1000.0, f.mjPerKg) : 0.0;
}

} // namespace

VesselValues passengerFerryValues(const PollVec &wholeVessel, double share, const FuelTerms &f, bool countUpstream)
{
    VesselValues out;
    PollVec v{};
    for (int k = 0; k < PollutantCount; ++k)
        v[k] = wholeVessel[k] * share;
    out.upstreamFuel = upstreamFuel(v[PMJ], f, countUpstream);
    for (int k = 0; k < PollutantCount; ++k)
        out.rural[k] = (v[k] * f.factor[k] + out.upstreamFuel * f.upstream[k]) * f.addOn;
    return out;
}

VesselValues freightVesselValues(const PollVec &wholeVessel, double share, const FuelTerms &f, bool countUpstream)
{
    VesselValues out;
    PollVec m{};
    for (int k = 0; k < PollutantCount; ++k)
        m[k] = numbers::single(wholeVessel[k]);
    out.upstreamFuel = numbers::single(upstreamFuel(m[PMJ], f, countUpstream));
    for (int k = 0; k < PollutantCount; ++k) {
        const double r = numbers::single((m[k] * f.factor[k] + out.upstreamFuel * f.upstream[k]) * f.addOn);
        out.rural[k] = r * share;
    }
    return out;
}

double ownWeight(const QString &ombord)
{
    static const struct {
        const char *kind;
        double tonnes;
    } weights[] = {{"Varebil", 1.5},      {"10t lastbil", 5.2}, {"25t lastbil", 8.0},
                   {"40t lastbil", 16.0}, {"48t lastbil", 16.0}, {"Trailer", 6.0}};
    for (const auto &w : weights)
        if (ombord == QLatin1String(w.kind))
            return w.tonnes;
    return 0.0;
}

double weightOnBoard(const QString &ombord, double loadPerVehicle, double carUnits, double carUnitsPerVehicle)
{
    return (ownWeight(ombord) + loadPerVehicle) * numbers::checkedDiv(carUnits, carUnitsPerVehicle);
}

bool withinLoadLimit(double weight, double maxLoad)
{
    // Car units and their size per vehicle are Single fields: 40 car units of 4.17 read back as
    // 9.9999999 or 10.0000001 vehicles.
    return weight <= maxLoad + 1e-6 * std::max(1.0, std::abs(maxLoad));
}

PollVec flightPerKm(const FlightRoute &route)
{
    PollVec v{};
    const double d = route.dist;
    v[PCO] = numbers::checkedDiv(route.co, d);
    v[PHC] = numbers::checkedDiv(route.hc, d);
    v[PNOx] = numbers::checkedDiv(route.nox, d);
    v[PCO2] = numbers::checkedDiv(route.co2, d);
    v[PPM] = 0.0;
    v[PMJ] = numbers::checkedDiv(route.mj, d);
    v[PSO2] = v[PMJ] * kFlightSO2PerMJ;
    return v;
}

VesselValues flightValues(const PollVec &perKm, const FuelTerms &f, bool countUpstream)
{
    VesselValues out;
    out.upstreamFuel = upstreamFuel(perKm[PMJ], f, countUpstream);
    for (int k = 0; k < PollutantCount; ++k)
        out.rural[k] = (perKm[k] * f.factor[k] + out.upstreamFuel * f.upstream[k]) * f.addOn;
    return out;
}

double flightEnergi(double dist, double mjPerKm)
{
    return numbers::roundIntHalfUp(dist * mjPerKm, 1);
}

} // namespace vorn::models
