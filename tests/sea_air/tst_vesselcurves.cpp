// The vessel energy curves: every type's default vessel gives the per-km energies its editor
// publishes, the speed interpolation hits the 90 % and 110 % curves, and a denominator of 0 is an
// error. Expected values are worked by hand from the published coefficients.
#include "models/sea_air/bpfrg.h"
#include "models/sea_air/vesselcurves.h"
#include "platform/errors/errors.h"

#include <QtTest>

using namespace vorn;
using namespace vorn::models;

namespace {

// Rounded to three decimals, as the editors publish their defaults.
double round3(double x)
{
    return std::round(x * 1000) / 1000;
}

} // namespace

class TestVesselCurves : public QObject {
    Q_OBJECT
private slots:
    // The five passenger types at their default ferry (capacity, cars, 2 persons per car, 21 % of
    // the foot-passenger places taken, design speed, 50 km) give the published MJ per
    // car-passenger-km and per foot-passenger-km.
    void passengerDefaults_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<double>("cars");
        QTest::addColumn<double>("foot");
        QTest::addColumn<double>("utilisation");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("age");
        QTest::addColumn<double>("perCarPassenger");
        QTest::addColumn<double>("perFootPassenger");
        QTest::addColumn<double>("perCar");
        // Foot places: 1351 - 105 * 2 = 1141, 21 % = 239; 538 - 122 = 416, 87; 686 - 122 = 564, 118.
        // Utilisation: 105 / 300; 61 / (2 * 160); 61 / (0.8 * 160 * (2 + 2 * 10 / 250)).
        QTest::newRow("1 konventionel") << 1 << 300.0 << 105.0 << 239.0 << 35.0 << 18.2 << 1.159 << 10.187 << 2.037 << 25.0121244;
        QTest::newRow("2 monohull diesel") << 2 << 160.0 << 61.0 << 87.0 << 19.0625 << 36.3 << 1.0 << 24.909 << 4.982 << 56.922645;
        QTest::newRow("3 monohull gasturbine") << 3 << 160.0 << 61.0 << 87.0 << 19.0625 << 36.3 << 1.0 << 27.791 << 5.558 << 63.509074;
        QTest::newRow("4 katamaran diesel") << 4 << 160.0 << 61.0 << 118.0 << 6100 / 266.24 << 38.91 << 1.0 << 20.502 << 4.1 << 48.936361;
        QTest::newRow("5 katamaran gasturbine") << 5 << 160.0 << 61.0 << 118.0 << 6100 / 266.24 << 38.91 << 1.0 << 22.886 << 4.577 << 54.625641;
    }
    void passengerDefaults()
    {
        QFETCH(int, type);
        QFETCH(double, capacity);
        QFETCH(double, cars);
        QFETCH(double, foot);
        QFETCH(double, utilisation);
        QFETCH(double, speed);
        QFETCH(double, age);
        QFETCH(double, perCarPassenger);
        QFETCH(double, perFootPassenger);
        QFETCH(double, perCar);
        QCOMPARE(BPFrgU::CalcUtilisation(type, capacity, cars, 1.0), utilisation);
        const BPFrgU::Energy e =
            BPFrgU::CalcFerryEnergy({type, capacity, 50, cars, 2, utilisation, speed, speed, foot, age});
        QVERIFY(qAbs(e.perCar - perCar) < 1e-5);
        QCOMPARE(round3(*e.perCarPassengerKm), perCarPassenger);
        QCOMPARE(round3(*e.perFootPassengerKm), perFootPassenger);
        QCOMPARE(e.mj, e.perCar * cars);
    }

    // The two freight ferries at their default ferry: the curve at the weight utilisation, times
    // the manoeuvring factor at 50 km, per tonne of load (lorry and load over load) and the age
    // factor, gives the published MJ per tonne-km.
    void freightDefaults_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<double>("utilisation");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("grossOverNet");
        QTest::addColumn<double>("age");
        QTest::addColumn<double>("curve");
        QTest::addColumn<double>("perTonneKm");
        // Lorry ferry: 160 trailers of 6 + 18 t on 3000 lane metres (9000 t); car ferry: 5 lorries
        // of 16 + 18 t on 100 cars (432 t).
        QTest::newRow("lastbilfærge") << int(VesselType::LorryFerry) << 3000.0 << 160 * 24 / 9000.0 * 100 << 21.5
                                      << 24 / 18.0 << 1.068 << 1.11356443 << 1.655;
        QTest::newRow("bilfærge") << int(VesselType::CarFerryForLorries) << 100.0 << 5 * 34 / 432.0 * 100 << 14.6
                                  << 34 / 18.0 << 1.159 << 4.46392985 << 10.063;
    }
    void freightDefaults()
    {
        QFETCH(int, type);
        QFETCH(double, capacity);
        QFETCH(double, utilisation);
        QFETCH(double, speed);
        QFETCH(double, grossOverNet);
        QFETCH(double, age);
        QFETCH(double, curve);
        QFETCH(double, perTonneKm);
        const VesselCurveSet &set = vesselCurves(static_cast<VesselType>(type));
        const double e = vesselEnergy(set, {capacity, utilisation, speed, speed});
        QVERIFY(qAbs(e - curve) < 1e-7);
        QCOMPARE(round3(e * manoeuvringFactor(speed, 50) * grossOverNet * age), perTonneKm);
    }

    // Type 1 at 300 cars and 35 %: L90 = 16.9116131, L100 = 20.8092355, L110 = 27.42333. At 90 %
    // and 110 % of the design speed the interpolation gives those curves; between them it follows
    // the parabola (container ship, 350 TEU at 75.142857 %: 2.29723573 at 13.5 and 3.42238096 at
    // 15 knots against 14.3125).
    void speedInterpolation_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<double>("utilisation");
        QTest::addColumn<double>("design");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("expected");
        QTest::newRow("90 %") << 1 << 300.0 << 35.0 << 18.2 << 18.2 * 0.9 << 16.9116131;
        QTest::newRow("100 %") << 1 << 300.0 << 35.0 << 18.2 << 18.2 << 20.8092355;
        QTest::newRow("110 %") << 1 << 300.0 << 35.0 << 18.2 << 18.2 * 1.1 << 27.42333;
        QTest::newRow("container 13,5 knob") << int(VesselType::ContainerShip) << 350.0 << 263 * 10 / 350.0 * 100 / 10
                                             << 14.3125 << 13.5 << 2.29723573;
        QTest::newRow("container 15 knob") << int(VesselType::ContainerShip) << 350.0 << 263 * 10 / 350.0 * 100 / 10
                                           << 14.3125 << 15.0 << 3.42238096;
    }
    void speedInterpolation()
    {
        QFETCH(int, type);
        QFETCH(double, capacity);
        QFETCH(double, utilisation);
        QFETCH(double, design);
        QFETCH(double, speed);
        QFETCH(double, expected);
        const double e = vesselEnergy(vesselCurves(static_cast<VesselType>(type)), {capacity, utilisation, design, speed});
        QVERIFY2(qAbs(e / expected - 1) < 1e-8, qPrintable(QString::number(e, 'g', 12)));
    }

    // 18.2 knots over 50 km: 1 + 18.2 * 1.852 / 6 / 50 * 0.33.
    void manoeuvring()
    {
        QVERIFY(qAbs(manoeuvringFactor(18.2, 50) - 1.03707704) < 1e-8);
    }

    // A quadratic of 0 or below, a design speed of 0 and a route of 0 km are errors, never inf,
    // NaN or a negative energy.
    void zeroDenominatorsAreErrors()
    {
        const VesselCurveSet &conventional = vesselCurves(VesselType::Conventional);
        QVERIFY_THROWS_EXCEPTION(MathError, vesselEnergy(conventional, {300, 0, 18.2, 18.2}));
        // 150 000 t with 600 t on board: the quadratics are negative at 0.4 %.
        QVERIFY_THROWS_EXCEPTION(MathError, vesselEnergy(vesselCurves(VesselType::BulkCarrier), {150000, 0.4, 15.5, 15.5}));
        QVERIFY_THROWS_EXCEPTION(MathError, vesselEnergy(conventional, {300, 35, 0, 18.2}));
        // Far below 90 % of the design speed the parabola turns negative: 150 000 t at 75 %,
        // 11.1 knots against 15.48776 (t = -2.83) gives -0.0291.
        QVERIFY_THROWS_EXCEPTION(MathError, vesselEnergy(vesselCurves(VesselType::BulkCarrier), {150000, 75, 15.4877601, 11.1}));
        QVERIFY_THROWS_EXCEPTION(MathError, manoeuvringFactor(18.2, 0));
    }
};

QTEST_GUILESS_MAIN(TestVesselCurves)
#include "tst_vesselcurves.moc"
