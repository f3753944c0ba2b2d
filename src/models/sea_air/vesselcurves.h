#pragma once
// The energy curves of user-designed vessels: for each vessel type three curves, at 90 %, 100 %
// and 110 % of the design speed, each a polynomial in the capacity over a quadratic in the
// utilisation, and a quadratic interpolation between them in the sailing speed. Pure functions:
// no table, no window. A zero or negative denominator is an error, never inf or a negative energy.
#include <array>

namespace vorn::models {

struct VesselCurve {
    std::array<double, 7> a{}; // a0 .. a6 of the capacity polynomial (absent terms 0)
    double b2 = 0, b1 = 0, b0 = 0; // the utilisation quadratic
};

// The three curves in the order 90 %, 100 %, 110 % of the design speed.
using VesselCurveSet = std::array<VesselCurve, 3>;

enum class VesselType {
    Conventional = 1, // passenger ferry types 1 .. 5
    MonohullDiesel = 2,
    MonohullGasTurbine = 3,
    CatamaranDiesel = 4,
    CatamaranGasTurbine = 5,
    CarFerryForLorries, // freight ferry type 3, x in cars
    LorryFerry, // freight ferry type 2, x in lane metres
    ContainerShip, // x in TEU
    BulkCarrier, // x in tonnes
};

const VesselCurveSet &vesselCurves(VesselType type);
// The passenger ferry type 1 .. 5 as its curve set; throws for another number.
const VesselCurveSet &passengerFerryCurves(int type);

// One evaluation: capacity x, utilisation u (%), design speed S and sailing speed V (knots).
struct CurveInput {
    double capacity = 0;
    double utilisation = 0;
    double designSpeed = 0;
    double speed = 0;
};

// L_k = P_k(x) / Q_k(u) of one curve; an error when Q_k(u) is not above 0.
double curveValue(const VesselCurve &curve, double capacity, double utilisation);

// E = L90 t(t-1)/2 + L100 (1-t^2) + L110 t(t+1)/2 with t = (V - S) / (0.1 S); all three curves
// are evaluated. An error when S is not above 0, a denominator is not above 0 or E is not above 0.
double vesselEnergy(const VesselCurveSet &set, const CurveInput &in);

// The ferries' manoeuvring factor 1 + (V * 1.852 * 10 / 60 / D) * 33 / 100 for speed V (knots) and
// route distance D (km); an error when D is not above 0.
double manoeuvringFactor(double speed, double distance);

} // namespace vorn::models
