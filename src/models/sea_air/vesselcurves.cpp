#include "vesselcurves.h"

#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"

#include <cmath>

namespace vorn::models {

namespace {

// Coefficients in the order they are published: a6 .. a0, then b2, b1, b0.
constexpr VesselCurve c6(double a6, double a5, double a4, double a3, double a2, double a1, double a0, double b2,
                         double b1, double b0)
{
    return VesselCurve{{a0, a1, a2, a3, a4, a5, a6}, b2, b1, b0};
}

// A polynomial of degree 4: a4 .. a0, then b2, b1, b0.
constexpr VesselCurve c4(double a4, double a3, double a2, double a1, double a0, double b2, double b1, double b0)
{
    return c6(0, 0, a4, a3, a2, a1, a0, b2, b1, b0);
}

const VesselCurveSet kPassenger1{
    c6(0, -3.572008e-14, 1.226e-10, -1.60153e-07, 0.00010009, -0.030947, 9.64, -7.193e-07, 0.0100709, 0),
    c6(0, -1.4493e-14, 6.41762e-11, -1.06268e-07, 8.21423e-05, -0.029897, 11.34, -2.01141e-06, 0.010202, 0),
    c6(1.307922e-16, -5.48467e-13, 9.48843e-10, -8.62746e-07, 0.00042685, -0.10568, 20, -4.302e-06, 0.0104302, 0),
};
const VesselCurveSet kPassenger2{
    c6(9.984e-14, -1.73427e-10, 1.18902e-07, -4.10305e-05, 0.007581, -0.7504, 53.215, -2.475e-05, 0.01238, 0.0093),
    c6(1.1976651e-13, -2.07813e-10, 1.42406e-07, -4.91602e-05, 0.0090841, -0.8911, 62.115, -2.2254e-05, 0.01217208,
       0.0050767),
    c6(1.1648e-13, -2.070891e-10, 1.46172e-07, -5.22173e-05, 0.00999, -1.004, 71.168, -1.84368e-05, 0.0118106, 0.0032),
};
const VesselCurveSet kPassenger3{
    c6(1.184759e-13, -2.061569e-10, 1.417173e-07, -4.90782e-05, 0.00909866, -0.89949, 62.034, -2.57696e-05, 0.012489,
       0.0085),
    c6(1.327221e-13, -2.31317e-10, 1.59503e-07, -5.555e-05, 0.0103918, -1.0348, 71.479, -2.397e-05, 0.012395, -3e-05),
    c6(1.36633e-13, -2.435103e-10, 1.724882e-07, -6.19162e-05, 0.0119124, -1.202503, 82.68, -1.8927e-05, 0.0118657,
       0.00262),
};
const VesselCurveSet kPassenger4{
    c6(7.528075e-14, -1.374658e-10, 1.0018145e-07, -3.73585e-05, 0.00763017, -0.82069, 54.5521, -1.743e-05, 0.011661,
       0.008),
    c6(1.13595e-13, -2.004516e-10, 1.4132523e-07, -5.0934757e-05, 0.0100066, -1.0379, 64.971, -1.68e-05, 0.011605,
       0.007385),
    c6(1.2948913e-13, -2.312452e-10, 1.653963e-07, -6.063682e-05, 0.0121223, -1.27933, 78.686, -1.6279e-05, 0.0115592,
       0.0067),
};
const VesselCurveSet kPassenger5{
    c6(9.19728e-14, -1.681646e-10, 1.227306e-07, -4.58436e-05, 0.00938078, -1.01049, 65.676, -1.826e-05, 0.011735,
       0.0089),
    c6(1.2870924e-13, -2.285798e-10, 1.622012e-07, -5.88643e-05, 0.01165616, -1.21797, 75.6164, -1.793e-05, 0.011705,
       0.008646),
    c6(1.40805e-13, -2.5352e-10, 1.82754e-07, -6.75353e-05, 0.01362035, -1.4488, 88.996, -1.768e-05, 0.01168245, 0.00834),
};
const VesselCurveSet kCarFerry{
    c6(-1.117512e-17, 4.0047e-14, -5.20531e-11, 2.70509e-08, -1.24751e-06, -0.003376, 1.749, -4.91211e-06, 0.010505,
       -0.0014),
    c6(-5.244093e-18, 1.17154e-14, 3.3514e-12, -2.846268e-08, 2.785839e-05, -0.0105682, 2.6686, -1.09652e-05, 0.01114,
       -0.0042),
    c6(2.806304e-17, -1.190093e-13, 2.11781e-10, -2.01896e-07, 0.0001067055, -0.0284773, 4.768, -1.7441e-05, 0.011729,
       0.00141),
};
const VesselCurveSet kLorryFerry{
    c4(0, -7.11011e-12, 5.6999e-08, -0.000102355, 0.369, -4.284e-06, 0.010435, -0.000624),
    c4(0, -1.029362e-11, 7.7369423e-08, -0.0001310685, 0.4668, -6.485e-06, 0.0106423, -0.000449),
    c4(1.345585e-14, -1.50317e-10, 5.6698e-07, -0.000778777, 0.8825, -1.1878e-05, 0.011189, -0.000112),
};
const VesselCurveSet kContainer{
    c4(1.522e-15, -2.866e-11, 1.99e-07, -0.0006165, 1.803, -1.317e-05, 0.0114, -0.00693),
    c4(1.941e-15, -3.9916e-11, 2.9489e-07, -0.00093276, 2.513, -2.28e-05, 0.01235, -0.00685),
    c4(2.893e-15, -6.697e-11, 5.28e-07, -0.0016965, 4.018, -3.78e-05, 0.0137, -0.00356),
};
const VesselCurveSet kBulk{
    c6(7.594919e-32, -5.157299e-26, 1.38133e-20, -1.86167e-15, 1.34414e-10, -5.2266e-06, 0.118, 2.39e-05, 0.009983,
       -0.0214),
    c6(9.515301e-32, -6.446945e-26, 1.72695e-20, -2.3376e-15, 1.7112e-10, -6.80315e-06, 0.156, -2.52e-05, 0.01277,
       -0.0247),
    c6(1.3844865e-31, -9.41706e-26, 2.535e-20, -3.45884e-15, 2.556866e-10, -1.02142e-05, 0.2267, -3.548e-05, 0.01362,
       -0.003796),
};

QString utilisationError(double u)
{
    return QStringLiteral("Energiforbruget kan ikke beregnes ved en udnyttelsesgrad på %1 %.").arg(numbers::general(u));
}

} // namespace

const VesselCurveSet &vesselCurves(VesselType type)
{
    switch (type) {
    case VesselType::Conventional:
        return kPassenger1;
    case VesselType::MonohullDiesel:
        return kPassenger2;
    case VesselType::MonohullGasTurbine:
        return kPassenger3;
    case VesselType::CatamaranDiesel:
        return kPassenger4;
    case VesselType::CatamaranGasTurbine:
        return kPassenger5;
    case VesselType::CarFerryForLorries:
        return kCarFerry;
    case VesselType::LorryFerry:
        return kLorryFerry;
    case VesselType::ContainerShip:
        return kContainer;
    case VesselType::BulkCarrier:
        return kBulk;
    }
    return kPassenger1;
}

const VesselCurveSet &passengerFerryCurves(int type)
{
    if (type < 1 || type > 5)
        throw Error(QStringLiteral("Ukendt færgetype %1.").arg(type));
    return vesselCurves(static_cast<VesselType>(type));
}

double curveValue(const VesselCurve &curve, double capacity, double utilisation)
{
    double p = curve.a[0];
    for (int i = 1; i < int(curve.a.size()); ++i)
        if (curve.a[i] != 0)
            p += curve.a[i] * (i == 1 ? capacity : std::pow(capacity, i));
    const double q = curve.b2 * utilisation * utilisation + curve.b1 * utilisation + curve.b0;
    // Below the quadratic's root the curve turns negative: no energy can be read there.
    if (!(q > 0))
        throw MathError(utilisationError(utilisation));
    return numbers::checkedFinite(p / q);
}

double vesselEnergy(const VesselCurveSet &set, const CurveInput &in)
{
    if (!(in.designSpeed > 0))
        throw MathError(QStringLiteral("Energiforbruget kan ikke beregnes uden en hastighed over 0 knob."));
    const double l90 = curveValue(set[0], in.capacity, in.utilisation);
    const double l100 = curveValue(set[1], in.capacity, in.utilisation);
    const double l110 = curveValue(set[2], in.capacity, in.utilisation);
    const double t = (in.speed - in.designSpeed) / (0.1 * in.designSpeed);
    const double e = numbers::checkedFinite(l90 * t * (t - 1) / 2 + l100 * (1 - t * t) + l110 * t * (t + 1) / 2);
    // Far outside 90-110 % of the design speed the parabola can fall to 0 and below.
    if (!(e > 0))
        throw MathError(QStringLiteral("Energiforbruget kan ikke beregnes ved en hastighed på %1 knob.").arg(numbers::general(in.speed)));
    return e;
}

double manoeuvringFactor(double speed, double distance)
{
    if (!(distance > 0))
        throw MathError(QStringLiteral("Energiforbruget til manøvrering kan ikke beregnes uden en afstand over 0 km."));
    return 1 + (speed * 1.852 * 10 / 60 / distance) * 33 / 100;
}

} // namespace vorn::models
