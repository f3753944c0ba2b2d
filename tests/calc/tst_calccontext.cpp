// Loading the fuel rows and the road parameter caches, and the per-leg preparation.
#include "models/calc/calccontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"

#include <QtTest>
#include <memory>

using vorn::Side;
using vorn::calc::CalcContext;

namespace {

void execAll(const QString &path, const QStringList &statements)
{
    for (const QString &s : statements)
        vorn::test::execSql(path, s);
}

QString fuelRow(int id, double base)
{
    // Eighteen numbered values so that every element lands in a place of its own.
    QStringList v;
    for (int i = 0; i < 18; ++i)
        v << QString::number(base + i);
    return QStringLiteral("INSERT INTO Fuel (ID, Fuel, TRMtype, Fueltype, CO, HC, NOx, CO2, PA, SO2, MJ, GCO2PerMJ, GSO2PerMJ, "
                          "MJPerKg, VgtFylde, uCO, uHC, uNOx, uCO2, uPA, uSO2, uMJ) VALUES (%1, 'x', 'Bil', 'Benzin', %2)")
        .arg(id)
        .arg(v.join(QLatin1Char(',')));
}

} // namespace

class TestCalcContext : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<vorn::test::DataTree> m_tree;
    std::unique_ptr<vorn::db::Connection> m_sys;

    QString systemPath() const { return m_tree->systemDb(); }

private slots:
    void init()
    {
        m_tree = std::make_unique<vorn::test::DataTree>();
        execAll(systemPath(), {QStringLiteral("DELETE FROM Fuel"), QStringLiteral("DELETE FROM PBilParm"),
                               QStringLiteral("DELETE FROM LBilParm")});
        m_sys = std::make_unique<vorn::db::Connection>(QStringLiteral("calc-sys"));
        m_sys->setDatabasePath(systemPath());
        m_sys->open();
    }
    void cleanup()
    {
        m_sys.reset();
        m_tree.reset();
    }

    void fuelRowsLandInTheirElements()
    {
        execAll(systemPath(), {fuelRow(1, 1), fuelRow(99, 101), fuelRow(100, 201), fuelRow(0, 301), fuelRow(101, 401)});
        CalcContext ctx(Side::Passenger);
        ctx.LoadFuelTable(*m_sys);
        // Table order CO..MJ, GCO2PerMJ, GSO2PerMJ, MJPerKg, VgtFylde; element order puts
        // gCO2PerMJ 8, MJPerKg 9, VgtFylde 10, gSO2PerMJ 11.
        const float expected[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9};
        for (int k = 1; k <= 11; ++k)
            QCOMPARE(ctx.FuelFactors[1][k], expected[k]);
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(ctx.UpstreamFactors[1][k], float(11 + k));
        QCOMPARE(ctx.FuelFactors[99][vorn::calc::FfMJPerKg], 110.0f);
        QCOMPARE(ctx.UpstreamFactors[99][1], 112.0f);
        // Row 100 is neutral whatever the table says; its constants stay as they were.
        for (int k = 1; k <= 7; ++k) {
            QCOMPARE(ctx.FuelFactors[100][k], 1.0f);
            QCOMPARE(ctx.UpstreamFactors[100][k], 1.0f);
        }
        QCOMPARE(ctx.FuelFactors[100][vorn::calc::FfMJPerKg], 0.0f);
        QCOMPARE(ctx.FuelFactors[0][1], 0.0f);
        // A row counts whatever its ID; 0 stands for a leg without a fuel.
        QVERIFY(ctx.hasFuel(1));
        QVERIFY(ctx.hasFuel(99));
        QVERIFY(!ctx.hasFuel(2));
        QVERIFY(!ctx.hasFuel(0));
        QVERIFY(ctx.hasFuel(100));
        QVERIFY(ctx.hasFuel(101));
    }

    // A leg of a fuel outside the arrays is computed with its own row.
    void fuelOutsideTheArraysIsRead()
    {
        execAll(systemPath(), {fuelRow(150, 1)});
        const QString path = m_tree->path(QStringLiteral("leg.mdb"));
        vorn::test::createLegDatabase(path, Side::Freight);
        vorn::test::insertLeg(path, Side::Freight, 1, 1, {{"FuelID", 150}});
        vorn::db::Connection user(QStringLiteral("calc-user"));
        user.setDatabasePath(path);
        vorn::db::Dataset leg(user);
        leg.setTable(QStringLiteral("Gture"));
        leg.open();
        CalcContext ctx(Side::Freight);
        ctx.LoadFuelTable(*m_sys);
        QVERIFY(ctx.hasFuel(150));
        ctx.prepare(leg, 2);
        QCOMPARE(ctx.CurFuelFactors[vorn::calc::FfCO], 1.0f);
        QCOMPARE(ctx.CurFuelFactors[vorn::calc::FfMJ], 7.0f);
        QCOMPARE(ctx.CurUpstreamFactors[7], 18.0f);
    }

    void reloadKeepsValuesOfADeletedRowButNotItsPresence()
    {
        execAll(systemPath(), {fuelRow(5, 1)});
        CalcContext ctx(Side::Freight);
        ctx.LoadFuelTable(*m_sys);
        QVERIFY(ctx.hasFuel(5));
        execAll(systemPath(), {QStringLiteral("DELETE FROM Fuel")});
        ctx.LoadFuelTable(*m_sys);
        QVERIFY(!ctx.hasFuel(5));
        QCOMPARE(ctx.FuelFactors[5][1], 1.0f);
    }

    void emissionIndex_data()
    {
        QTest::addColumn<QString>("emis");
        QTest::addColumn<int>("car");
        QTest::addColumn<int>("lorry");
        QTest::newRow("CO") << "CO" << 1 << 1;
        QTest::newRow("VOC") << "VOC" << 2 << 2;
        QTest::newRow("NOX") << "NOX" << 3 << 3;
        QTest::newRow("Nox is not NOX") << "Nox" << 9 << 9;
        QTest::newRow("PM") << "PM" << 5 << 5;
        QTest::newRow("FC") << "FC" << 7 << 7;
        QTest::newRow("CH4") << "CH4" << 8 << 9;
        QTest::newRow("N2O") << "N2O" << 9 << 9;
        QTest::newRow("kWh") << "kWh" << 10 << 9;
        QTest::newRow("KWH") << "KWH" << 9 << 9;
        QTest::newRow("HC") << "HC" << 9 << 9;
    }
    void emissionIndex()
    {
        QFETCH(QString, emis);
        QFETCH(int, car);
        QFETCH(int, lorry);
        QCOMPARE(CalcContext::carEmisIndex(emis), car);
        QCOMPARE(CalcContext::lorryEmisIndex(emis), lorry);
    }

    void carParametersFillTheCache()
    {
        auto row = [](int id, const QString &emis, int f1, int f2, double base) {
            QStringList v;
            for (int i = 0; i < 10; ++i)
                v << QString::number(base + i);
            QStringList w;
            for (int i = 0; i < 10; ++i)
                w << QString::number(base + 10 + i);
            return QStringLiteral("INSERT INTO PBilParm (ID, Emis, A1, B1, G1, D1, E1, Z1, I1, T1, RF1, Vmax1, FormelID1, "
                                  "A2, B2, G2, D2, E2, Z2, I2, T2, RF2, Vmax2, FormelID2) VALUES (%1, '%2', %3, %4, %5, %6)")
                .arg(id)
                .arg(emis, v.join(QLatin1Char(',')))
                .arg(f1)
                .arg(w.join(QLatin1Char(',')))
                .arg(f2);
        };
        execAll(systemPath(), {row(3, QStringLiteral("FC"), 1, 2, 100), row(0, QStringLiteral("CO"), 1, 1, 0),
                               row(105, QStringLiteral("CO"), 1, 1, 0), row(4, QStringLiteral("N2O"), 5, 5, 10),
                               row(4, QStringLiteral("Nox"), 6, 6, 30)});
        vorn::ui::ScriptedUi ui;
        CalcContext ctx(Side::Passenger);
        ctx.PBilParmLoaded[7][1] = true; // from an earlier load
        ctx.LoadPBilParm(*m_sys, ui);
        QCOMPARE(ui.messages(), QStringList{QStringLiteral("VID < 1")});
        QVERIFY(!ctx.PBilParmLoaded[7][1]);
        QVERIFY(ctx.PBilParmLoaded[3][7]);
        for (int p = 0; p < vorn::calc::CarParmCount; ++p) {
            QCOMPARE(ctx.PBilParmArr[3][7][0][p], float(100 + p));
            QCOMPARE(ctx.PBilParmArr[3][7][1][p], float(110 + p));
        }
        QCOMPARE(ctx.PBilFormelArr[3][7][0], 1);
        QCOMPARE(ctx.PBilFormelArr[3][7][1], 2);
        // "N2O" and "Nox" share index 9: the later row wins.
        QVERIFY(ctx.PBilParmLoaded[4][9]);
        QCOMPARE(ctx.PBilFormelArr[4][9][0], 6);
        QVERIFY(!ctx.PBilParmLoaded[4][3]);
    }

    void lorryParametersFillTheCache()
    {
        execAll(systemPath(), {QStringLiteral("INSERT INTO LBilParm (ID, Emis, [Load], FormelID, A, B, G, D, E, Z, I, T, RF, LoadParm) VALUES (2, 'FC', 50, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0.1)"),
                               QStringLiteral("INSERT INTO LBilParm (ID, Emis, [Load], FormelID, A, B, G, D, E, Z, I, T, RF, LoadParm) VALUES (2, 'kWh', 50, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                               QStringLiteral("INSERT INTO LBilParm (ID, Emis, [Load], FormelID, A, B, G, D, E, Z, I, T, RF, LoadParm) VALUES (0, 'CO', 50, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                               QStringLiteral("INSERT INTO LBilParm (ID, Emis, [Load], FormelID, A, B, G, D, E, Z, I, T, RF, LoadParm) VALUES (105, 'CO', 50, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")});
        CalcContext ctx(Side::Freight);
        ctx.LoadLbilParm(*m_sys);
        QVERIFY(ctx.LbilParmLoaded[2][7]);
        QCOMPARE(ctx.LbilFormelArr[2][7], 3);
        for (int p = 0; p < 9; ++p)
            QCOMPARE(ctx.LbilParmArr[2][7][p], float(p + 1));
        QCOMPARE(ctx.LbilParmArr[2][7][vorn::calc::LpLoadParm], 0.1f);
        QVERIFY(ctx.LbilParmLoaded[2][9]);
        QCOMPARE(ctx.LbilFormelArr[2][9], 4);
    }

    void addOnFactor_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ovr");
        QTest::addColumn<double>("ovrPct");
        QTest::addColumn<bool>("tom");
        QTest::addColumn<double>("tomPct");
        QTest::addColumn<float>("expected");
        const int P = int(Side::Passenger), G = int(Side::Freight);
        QTest::newRow("car, nothing") << P << 1 << false << 0.0 << false << 0.0 << 1.0f;
        QTest::newRow("passenger train") << P << 3 << false << 0.0 << false << 0.0 << float(1.0 / (1.0 + double(0.036f)));
        QTest::newRow("freight train has no k") << G << 3 << false << 0.0 << false << 0.0 << 1.0f;
        QTest::newRow("cargo ship") << G << 4 << false << 0.0 << false << 0.0 << float(1.0 / (1.0 + double(0.02f)));
        QTest::newRow("aircraft has no k") << P << 4 << false << 0.0 << false << 0.0 << 1.0f;
        QTest::newRow("10 and 20 percent") << P << 1 << true << 10.0 << true << 20.0 << 1.32f;
        QTest::newRow("ship with both") << G << 4 << true << 10.0 << true << 20.0 << float(1.32 / 1.02);
        QTest::newRow("flag off ignores the percentage") << P << 2 << false << 10.0 << true << 0.0 << 1.0f;
    }
    void addOnFactor()
    {
        QFETCH(int, side);
        QFETCH(int, mode);
        QFETCH(bool, ovr);
        QFETCH(double, ovrPct);
        QFETCH(bool, tom);
        QFETCH(double, tomPct);
        QFETCH(float, expected);
        const Side s = Side(side);
        const QString path = m_tree->path(QStringLiteral("leg.mdb"));
        vorn::test::createLegDatabase(path, s);
        const QString flagOvr = QStringLiteral("MedregnOvrForbrug");
        const QString flagTom = s == Side::Passenger ? QStringLiteral("MedregnTomkorsel") : QStringLiteral("MedregnTomKorsel");
        vorn::test::execSql(path, QStringLiteral("INSERT INTO %1 (Turnr, Deltur, FuelID, %2, OvrForbrugPct, %3, TomkorselPct) "
                                                 "VALUES (1, 1, 7, %4, %5, %6, %7)")
                                      .arg(vorn::legTableName(s), flagOvr, flagTom)
                                      .arg(ovr ? 1 : 0)
                                      .arg(ovrPct)
                                      .arg(tom ? 1 : 0)
                                      .arg(tomPct));
        vorn::db::Connection user(QStringLiteral("calc-user"));
        user.setDatabasePath(path);
        vorn::db::Dataset leg(user);
        leg.setTable(vorn::legTableName(s));
        leg.open();
        CalcContext ctx(s);
        ctx.FuelFactors[7][vorn::calc::FfMJPerKg] = 43.0f;
        ctx.UpstreamFactors[7][7] = 0.5f;
        ctx.prepare(leg, mode);
        QCOMPARE(ctx.AddOnFactor, expected);
        QCOMPARE(ctx.CurFuelFactors[vorn::calc::FfMJPerKg], 43.0f);
        QCOMPARE(ctx.CurUpstreamFactors[7], 0.5f);
        QCOMPARE(ctx.OvrForbrugShare, ovr ? float(ovrPct / 100.0) : 0.0f);
    }

    void legWithoutAFuelGetsEmptyRows_data()
    {
        QTest::addColumn<int>("fuelId");
        QTest::newRow("none") << 0;
        QTest::newRow("above the table") << 150;
        QTest::newRow("negative") << -3;
    }
    void legWithoutAFuelGetsEmptyRows()
    {
        QFETCH(int, fuelId);
        const QString path = m_tree->path(QStringLiteral("leg.mdb"));
        vorn::test::createLegDatabase(path, Side::Passenger);
        vorn::test::insertLeg(path, Side::Passenger, 1, 1, {{"FuelID", fuelId}});
        vorn::db::Connection user(QStringLiteral("calc-user"));
        user.setDatabasePath(path);
        vorn::db::Dataset leg(user);
        leg.setTable(QStringLiteral("Pture"));
        leg.open();
        CalcContext ctx(Side::Passenger);
        ctx.CurFuelFactors[1] = 3.0f;
        ctx.prepare(leg, 1);
        QCOMPARE(ctx.CurFuelFactors[1], 0.0f);
        QCOMPARE(ctx.CurUpstreamFactors[7], 0.0f);
        QVERIFY(!ctx.hasFuel(fuelId));
    }
};

QTEST_GUILESS_MAIN(TestCalcContext)
#include "tst_calccontext.moc"
