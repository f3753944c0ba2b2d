#pragma once
// The arithmetic of the ferry, cargo-ship and aircraft models: the fuel factors with the upstream
// term and the add-on factor applied to a vessel's per-km values, the weight on a freight ferry,
// and a flight route turned into per-km values.
#include "models/road/roadframe.h"

#include <QString>

namespace vorn::calc {
class CalcContext;
}

namespace vorn::models {

// The fuel rows of the leg being computed, as the context holds them (Single values).
struct FuelTerms {
    PollVec factor{}; // CurFuelFactors 1..7
    PollVec upstream{}; // CurUpstreamFactors 1..7, per gram of fuel
    double mjPerKg = 0; // CurFuelFactors 9
    double addOn = 1;
    static FuelTerms of(const calc::CalcContext &ctx);
};

struct VesselValues {
    PollVec rural{}; // per km, the chain's share of the vessel
    double upstreamFuel = 0; // grams of fuel per km on which the upstream term was counted
};

// Passenger ferry: the share is taken first, in double precision; the fuel mass is the share's.
VesselValues passengerFerryValues(const PollVec &wholeVessel, double share, const FuelTerms &f, bool countUpstream);

// Freight ferry and cargo ship: the whole vessel's values read and kept in single precision, the
// share taken last; the fuel mass is the whole vessel's. Gives the passenger ferry's values.
VesselValues freightVesselValues(const PollVec &wholeVessel, double share, const FuelTerms &f, bool countUpstream);

// Own weight in tonnes of one vehicle of a kind that carries goods onto a freight ferry (exact
// text); 0 for a kind not listed.
double ownWeight(const QString &ombord);

// Tonnes on board: vehicles of the kind with their loads, the vehicles counted from their car
// units (carUnits / carUnitsPerVehicle).
double weightOnBoard(const QString &ombord, double loadPerVehicle, double carUnits, double carUnitsPerVehicle);

// True when the weight on board is within what the ferry can carry; a load equal to the limit
// passes, and so does one that exceeds it only by the rounding of Single fields.
bool withinLoadLimit(double weight, double maxLoad);

// A flight route: its distance (km) and the energy (MJ) and emissions (g) of the whole flight.
struct FlightRoute {
    double dist = 0;
    double mj = 0;
    double co = 0;
    double hc = 0;
    double nox = 0;
    double co2 = 0;
};

// SO2 of jet fuel per MJ, from the flight's energy (about 0.01 % sulphur).
constexpr double kFlightSO2PerMJ = 0.004596;

// Per-km values of the whole aircraft; no particles. The route's distance must be above 0.
PollVec flightPerKm(const FlightRoute &route);

// The fuel factors, the upstream term on the fuel mass and the add-on factor, on the whole
// aircraft's per-km values; the fuel mass is returned in upstreamFuel, the share not taken.
VesselValues flightValues(const PollVec &perKm, const FuelTerms &f, bool countUpstream);

// Energy of the whole flight in MJ to one decimal, from its distance and per-km energy.
double flightEnergi(double dist, double mjPerKm);

} // namespace vorn::models
