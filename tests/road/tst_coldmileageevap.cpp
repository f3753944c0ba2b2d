// Cold start, mileage correction and evaporation of cars and vans.
#include "carfixture.h"
#include "models/road/coldmileageevap.h"

#include <QtTest>

using vorn::models::ColdMileageEvap;

namespace {

// A warm value of 2 g/km that counts its calls.
struct Warm {
    int calls = 0;
    ColdMileageEvap::WarmValue fn()
    {
        return [this](int, const QString &, float) {
            ++calls;
            return 2.0;
        };
    }
};

void coldRow(CarFixture &f, const QString &table, int id, const QString &emis, const QString &sets, double bc)
{
    f.systemSql(QStringLiteral("INSERT INTO %1 (ID, Emis, At1v1, Bt1v1, Ct1v1, At2v1, Bt2v1, Ct2v1, At1v2, Bt1v2, Ct1v2, "
                               "At2v2, Bt2v2, Ct2v2, bc) VALUES (%2, '%3', %4, %5)")
                    .arg(table)
                    .arg(id)
                    .arg(emis, sets)
                    .arg(bc));
}

void vanTables(CarFixture &f)
{
    f.systemSql(QStringLiteral("DELETE FROM VbilParmCold"));
    f.systemSql(QStringLiteral("DELETE FROM VbilParmMC"));
    f.systemSql(QStringLiteral("DELETE FROM VbilParmEvap"));
}

} // namespace

class TestColdMileageEvap : public QObject {
    Q_OBJECT
private slots:
    void coldCoefficientsByTemperatureAndSpeed_data()
    {
        QTest::addColumn<float>("speed");
        QTest::addColumn<float>("temp");
        QTest::addColumn<double>("expected");
        // Sets: t1v1 C 2, t2v1 C 3, t1v2 C 4, t2v2 C 5; W 2, bc 1: (C - 1) x 2.
        QTest::newRow("20 km/h, 15 C: t1v1") << 20.0f << 15.0f << 2.0;
        QTest::newRow("20 km/h, 15.1 C: t2v1") << 20.0f << 15.1f << 4.0;
        QTest::newRow("25 km/h, 15 C: t1v1") << 25.0f << 15.0f << 2.0;
        QTest::newRow("25.5 km/h, 15 C: t1v2") << 25.5f << 15.0f << 6.0;
        QTest::newRow("26 km/h, 15 C: t1v2") << 26.0f << 15.0f << 6.0;
        QTest::newRow("30 km/h, 15 C: t1v2") << 30.0f << 15.0f << 6.0;
        QTest::newRow("30 km/h, 15.1 C: t2v2") << 30.0f << 15.1f << 8.0;
    }
    void coldCoefficientsByTemperatureAndSpeed()
    {
        QFETCH(float, speed);
        QFETCH(float, temp);
        QFETCH(double, expected);
        CarFixture f;
        coldRow(f, QStringLiteral("PbilParmCold"), 5, QStringLiteral("CO"), QStringLiteral("0,0,2, 0,0,3, 0,0,4, 0,0,5"), 1);
        f.start();
        Warm warm;
        ColdMileageEvap c(ColdMileageEvap::Vehicle::Car, f.ui, f.sys, warm.fn());
        QCOMPARE(c.CalcCold(5, QStringLiteral("CO"), speed, temp), expected);
        QCOMPARE(warm.calls, 1);
    }

    void coldRatioIsLinearInSpeedAndTemperature()
    {
        CarFixture f;
        // t1v2: A 0.1, B -0.2, C 3; at 30 km/h and 10 C R = 3 - 2 + 3 = 4; (4 - 1) x 2 x 0.5 = 3.
        coldRow(f, QStringLiteral("PbilParmCold"), 5, QStringLiteral("NOX"), QStringLiteral("0,0,1, 0,0,1, 0.1,-0.2,3, 0,0,1"), 0.5);
        // R exactly 1 adds nothing.
        coldRow(f, QStringLiteral("PbilParmCold"), 5, QStringLiteral("PM"), QStringLiteral("0,0,1, 0,0,1, 0,0,1, 0,0,1"), 1);
        f.start();
        Warm warm;
        ColdMileageEvap c(ColdMileageEvap::Vehicle::Car, f.ui, f.sys, warm.fn());
        QCOMPARE(c.CalcCold(5, QStringLiteral("NOX"), 30.0f, 10.0f), 3.0);
        QCOMPARE(c.CalcCold(5, QStringLiteral("PM"), 30.0f, 10.0f), 0.0);
    }

    void carFromTechnology42HasNoColdStart()
    {
        CarFixture f;
        coldRow(f, QStringLiteral("PbilParmCold"), 42, QStringLiteral("CO"), QStringLiteral("0,0,9, 0,0,9, 0,0,9, 0,0,9"), 1);
        vanTables(f);
        coldRow(f, QStringLiteral("VbilParmCold"), 42, QStringLiteral("CO"), QStringLiteral("0,0,9, 0,0,9, 0,0,9, 0,0,9"), 1);
        f.start();
        Warm carWarm, vanWarm;
        ColdMileageEvap car(ColdMileageEvap::Vehicle::Car, f.ui, f.sys, carWarm.fn());
        ColdMileageEvap van(ColdMileageEvap::Vehicle::Van, f.ui, f.sys, vanWarm.fn());
        QCOMPARE(car.CalcCold(42, QStringLiteral("CO"), 30.0f, 10.0f), 0.0);
        QCOMPARE(carWarm.calls, 0);
        QCOMPARE(van.CalcCold(42, QStringLiteral("CO"), 30.0f, 10.0f), 16.0);
        QVERIFY(f.ui.shown().isEmpty());
    }

    void missingColdRow()
    {
        CarFixture f;
        vanTables(f);
        f.start();
        Warm carWarm, vanWarm;
        ColdMileageEvap car(ColdMileageEvap::Vehicle::Car, f.ui, f.sys, carWarm.fn());
        ColdMileageEvap van(ColdMileageEvap::Vehicle::Van, f.ui, f.sys, vanWarm.fn());
        QCOMPARE(car.CalcCold(7, QStringLiteral("VOC"), 30.0f, 10.0f), 0.0);
        QCOMPARE(carWarm.calls, 1); // the warm value is still evaluated
        QCOMPARE(van.CalcCold(7, QStringLiteral("HC"), 30.0f, 10.0f), 0.0);
        QCOMPARE(vanWarm.calls, 0);
        QCOMPARE(f.ui.messages(), (QStringList{QStringLiteral("Cold emisions: 7 VOC  Personbilteknologi ikke fundet i PBilParm"),
                                               QStringLiteral("cold Personbilteknologi ikke fundet i PBilParm")}));
    }

    void mileageFactor_data()
    {
        QTest::addColumn<float>("speed");
        QTest::addColumn<float>("mileage");
        QTest::addColumn<double>("expected");
        // A1 2e-6, B1 1.1, A2 1e-6, B2 1.05, Max 120000. At 50000 km F19 1.2, F63 1.1; at the cap
        // F19 1.34, F63 1.17.
        QTest::newRow("10 km/h") << 10.0f << 50000.0f << 1.2;
        QTest::newRow("19 km/h is F19") << 19.0f << 50000.0f << 1.2;
        QTest::newRow("41 km/h is the mean") << 41.0f << 50000.0f << 1.15;
        QTest::newRow("63 km/h is F63") << 63.0f << 50000.0f << 1.1;
        QTest::newRow("100 km/h") << 100.0f << 50000.0f << 1.1;
        QTest::newRow("at the cap, 19 km/h") << 19.0f << 120000.0f << 1.34;
        QTest::newRow("above the cap, 19 km/h") << 19.0f << 200000.0f << 1.34;
        QTest::newRow("above the cap, 41 km/h") << 41.0f << 200000.0f << 1.255;
        QTest::newRow("above the cap, 63 km/h") << 63.0f << 200000.0f << 1.17;
    }
    void mileageFactor()
    {
        QFETCH(float, speed);
        QFETCH(float, mileage);
        QFETCH(double, expected);
        CarFixture f;
        f.systemSql(QStringLiteral("INSERT INTO PbilParmMC (ID, Emis, A1, B1, M1, A2, B2, M2, Max, FormelID) "
                                   "VALUES (3, 'CO', 2e-6, 1.1, 0, 1e-6, 1.05, 0, 120000, 1)"));
        f.start();
        Warm warm;
        ColdMileageEvap c(ColdMileageEvap::Vehicle::Car, f.ui, f.sys, warm.fn());
        QVERIFY(qAbs(c.CalcMC(3, QStringLiteral("CO"), speed, mileage) - expected) < 1e-6);
        QCOMPARE(c.CalcMC(3, QStringLiteral("HC"), speed, mileage), 1.0); // no row, no message
        QVERIFY(f.ui.shown().isEmpty());
    }

    void evaporationTemperatureClasses_data()
    {
        QTest::addColumn<float>("temp");
        QTest::addColumn<int>("runLoss");
        QTest::addColumn<int>("hotSoak");
        QTest::newRow("-2.6") << -2.6f << 4 << 4;
        QTest::newRow("-2.5") << -2.5f << 3 << 4;
        QTest::newRow("4.9") << 4.9f << 3 << 4;
        QTest::newRow("5") << 5.0f << 3 << 3;
        QTest::newRow("12.4") << 12.4f << 3 << 3;
        QTest::newRow("12.5") << 12.5f << 2 << 2;
        QTest::newRow("22.4") << 22.4f << 2 << 2;
        QTest::newRow("22.5") << 22.5f << 1 << 1;
    }
    void evaporationTemperatureClasses()
    {
        QFETCH(float, temp);
        QFETCH(int, runLoss);
        QFETCH(int, hotSoak);
        CarFixture f;
        // RLc = 10 + class, RLh = 20 + class, HSc = 30 + class, HSh = 40 + class.
        f.systemSql(QStringLiteral("INSERT INTO PbilParmEvap VALUES (6, 11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34, 41, 42, 43, 44)"));
        f.start();
        Warm warm;
        ColdMileageEvap c(ColdMileageEvap::Vehicle::Car, f.ui, f.sys, warm.fn());
        QCOMPARE(c.CalcRunLoss(6, 1, temp), 10.0 + runLoss);
        QCOMPARE(c.CalcRunLoss(6, 0, temp), 20.0 + runLoss);
        QCOMPARE(c.CalcHotSoak(6, 1, temp), 30.0 + hotSoak);
        QCOMPARE(c.CalcHotSoak(6, 0, temp), 40.0 + hotSoak);
        QCOMPARE(c.CalcHotSoak(6, 2, temp), 0.0);
        QCOMPARE(c.CalcRunLoss(8, 1, temp), 0.0); // no row
        QVERIFY(f.ui.shown().isEmpty());
    }

    void changedRowCountsAtTheNextCall()
    {
        CarFixture f;
        f.systemSql(QStringLiteral("INSERT INTO PbilParmMC (ID, Emis, A1, B1, A2, B2, Max) VALUES (3, 'NOX', 0, 1.5, 0, 1.5, 1)"));
        f.start();
        Warm warm;
        ColdMileageEvap c(ColdMileageEvap::Vehicle::Car, f.ui, f.sys, warm.fn());
        QCOMPARE(c.CalcMC(3, QStringLiteral("NOX"), 50.0f, 0.0f), 1.5);
        f.systemSql(QStringLiteral("UPDATE PbilParmMC SET B1 = 2, B2 = 2"));
        QCOMPARE(c.CalcMC(3, QStringLiteral("NOX"), 50.0f, 0.0f), 2.0);
    }

    // A run keeps what it read; the next run reads the rows again, also a row that was missing.
    void rowsKeptWhileReadsAreStable()
    {
        CarFixture f;
        f.systemSql(QStringLiteral("INSERT INTO PbilParmMC (ID, Emis, A1, B1, A2, B2, Max) VALUES (3, 'NOX', 0, 1.5, 0, 1.5, 1)"));
        f.start();
        Warm warm;
        ColdMileageEvap c(ColdMileageEvap::Vehicle::Car, f.ui, f.sys, warm.fn());
        vorn::models::PollVec p{};
        {
            vorn::db::Connection::StableReads run(f.sys);
            QCOMPARE(c.CalcMC(3, QStringLiteral("NOX"), 50.0f, 0.0f), 1.5);
            QCOMPARE(c.CalcMC(3, QStringLiteral("CO"), 50.0f, 0.0f), 1.0); // no row
            f.systemSql(QStringLiteral("UPDATE PbilParmMC SET B1 = 2, B2 = 2"));
            f.systemSql(QStringLiteral("INSERT INTO PbilParmMC (ID, Emis, A1, B1, A2, B2, Max) VALUES (3, 'CO', 0, 3, 0, 3, 1)"));
            p = {1, 1, 1, 1, 1, 1, 1};
            c.applyMileage(3, 50.0f, 0.0f, p);
            QCOMPARE(p[vorn::models::PNOx], 1.5);
            QCOMPARE(p[vorn::models::PCO], 1.0);
        }
        vorn::db::Connection::StableReads next(f.sys);
        p = {1, 1, 1, 1, 1, 1, 1};
        c.applyMileage(3, 50.0f, 0.0f, p);
        QCOMPARE(p[vorn::models::PNOx], 2.0);
        QCOMPARE(p[vorn::models::PCO], 3.0);
        QCOMPARE(p[vorn::models::PHC], 1.0);
    }
};

QTEST_GUILESS_MAIN(TestColdMileageEvap)
#include "tst_coldmileageevap.moc"
