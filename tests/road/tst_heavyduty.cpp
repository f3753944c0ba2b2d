// The heavy-duty formulas shared by the bus and the lorry, the van's formulas and cold distance,
// and whole bus, lorry and van legs on small parameter tables.
#include "app/appservices.h"
#include "app/sideset.h"
#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "models/road/hdvformulas.h"
#include "models/road/tlbilf.h"
#include "models/road/tpbusf.h"
#include "models/road/tvbilf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/files/filecopy.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/calc/sidedriver.h"
#include "trips/tripsession.h"
#include "trips/vehicles/freightchoice.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace vorn;
using namespace vorn::models;

namespace {

bool near(double value, double expected, double rel = 1e-6)
{
    return qAbs(value - expected) <= rel * qMax(1e-9, qAbs(expected));
}

#define QVERIFY_NEAR(value, expected)                                                                                  \
    QVERIFY2(near((value), (expected)), qPrintable(QStringLiteral("%1, expected %2").arg(value, 0, 'g', 12).arg(expected, 0, 'g', 12)))

// One leg (chain 3, leg 2) over a private copy of the system database holding only the rows a
// test puts in, and the fuel constants of diesel: factors 1, 43 MJ/kg, 74 g CO2/MJ.
class LegFixture {
public:
    explicit LegFixture(Side side, const QStringList &emptied) : m_side(side), ctx(side)
    {
        for (const QString &t : emptied)
            systemSql(QStringLiteral("DELETE FROM %1").arg(t));
        m_legPath = tree.path(QStringLiteral("leg.mdb"));
        test::createLegDatabase(m_legPath, side);
        for (int k = 1; k <= 7; ++k)
            ctx.CurFuelFactors[k] = 1.0f;
        ctx.CurFuelFactors[calc::FfMJPerKg] = 43.0f;
        ctx.CurFuelFactors[calc::FfGCO2PerMJ] = 74.0f;
        ctx.CurFuelFactors[calc::FfGSO2PerMJ] = 0.0005f;
        ctx.AddOnFactor = 1.0f;
    }
    ~LegFixture()
    {
        bus.reset();
        van.reset();
        lorry.reset();
        view.reset();
        stromPro.reset();
        legs.reset();
    }

    void systemSql(const QString &sql) { test::execSql(tree.systemDb(), sql); }

    void leg(const QVariantMap &fields)
    {
        QStringList names{QStringLiteral("Turnr"), QStringLiteral("Deltur")};
        QStringList values{QStringLiteral("3"), QStringLiteral("2")};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            names << QLatin1Char('"') + it.key() + QLatin1Char('"');
            const QVariant &v = it.value();
            values << (v.typeId() == QMetaType::QString ? QLatin1Char('\'') + v.toString() + QLatin1Char('\'')
                                                         : QString::number(v.toDouble(), 'g', 17));
        }
        test::execSql(m_legPath, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(m_side == Side::Passenger ? QStringLiteral("Pture") : QStringLiteral("Gture"),
                                          names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
    }

    // Opens everything and builds the model of the mode, its catalogue on the leg's vehicle.
    calc::LegModel &start(const QString &mode)
    {
        legs = test::openLegs(sys, tree.systemDb(), user, m_legPath, m_side);
        db::Dataset *e = nullptr;
        calc::LegModel *m = nullptr;
        if (mode == QLatin1String("Bus")) {
            bus = std::make_unique<TPBusF>(ui, sys, *legs, ctx);
            e = &bus->e;
            m = bus.get();
        } else if (mode == QLatin1String("Varebil")) {
            van = std::make_unique<TVBilF>(ui, sys, *legs, ctx);
            e = &van->e;
            m = van.get();
        } else {
            ctx.LoadLbilParm(sys);
            stromPro = std::make_unique<db::Dataset>(sys);
            stromPro->setTable(QStringLiteral("StromPro"));
            stromPro->open();
            view = std::make_unique<StromProView>(*stromPro);
            lorry = std::make_unique<TLbilF>(ui, sys, *legs, ctx, *view);
            e = &lorry->e;
            m = lorry.get();
        }
        e->open();
        e->locate(QStringLiteral("ID"), legs->value(QStringLiteral("VID")));
        return *m;
    }

    double field(const char *name) const { return legs->asDouble(QLatin1String(name)); }

    test::DataTree tree;
    db::Connection sys{QStringLiteral("hd-sys")};
    db::Connection user{QStringLiteral("hd-user")};
    ui::ScriptedUi ui;
    Side m_side;
    calc::CalcContext ctx;
    std::unique_ptr<db::Dataset> legs;
    std::unique_ptr<db::Dataset> stromPro;
    std::unique_ptr<StromProView> view;
    std::unique_ptr<TPBusF> bus;
    std::unique_ptr<TVBilF> van;
    std::unique_ptr<TLbilF> lorry;

private:
    QString m_legPath;
};

// The van tables, emptied for testVan.
const QStringList kVanTables{QStringLiteral("Vbil"), QStringLiteral("VBilParm"), QStringLiteral("VbilParmCold"),
                             QStringLiteral("VbilParmMC"), QStringLiteral("VbilParmEvap")};

// Van 4, "Prøvevarebil": constant warm values (CO 2 g/km, FC 60 g/km, the rest 0.1), a cold
// ratio of 3 for CO and 1 for the rest at 30 km/h; no mileage or evaporation rows. A cold 4 km
// leg at 10 C of 1 t of the 0.5 t carried, with fields over these.
void testVan(LegFixture &f, const QVariantMap &fields = {})
{
    f.systemSql(QStringLiteral("INSERT INTO Vbil (ID, Navn, Beskrivelse, \"Default\") VALUES (4, 'EURO6D N1-I E6', 'Prøvevarebil', 0)"));
    for (const char *e : {"CO", "HC", "NOX", "PM", "FC"}) {
        const QString code = QLatin1String(e);
        const double c = code == QLatin1String("CO") ? 2.0 : code == QLatin1String("FC") ? 60.0 : 0.1;
        f.systemSql(QStringLiteral("INSERT INTO VBilParm (ID, Emis, \"Load\", A, B, C, D, F, FormelID) VALUES (4, '%1', 0, 0, 0, %2, 0, 1, 1)")
                        .arg(code)
                        .arg(c));
        f.systemSql(QStringLiteral("INSERT INTO VbilParmCold (ID, Emis, At1v1, Bt1v1, Ct1v1, At2v1, Bt2v1, Ct2v1, At1v2, Bt1v2, "
                                   "Ct1v2, At2v2, Bt2v2, Ct2v2, bc) VALUES (4, '%1', 0,0,1, 0,0,1, 0,0,%2, 0,0,1, 1)")
                        .arg(code)
                        .arg(code == QLatin1String("CO") ? 3 : 1));
    }
    QVariantMap leg{{"VID", 4}, {"Navn", "Prøvevarebil"}, {"Dist", 4.0}, {"DPctVejB", 100.0}, {"HastBy", 30.0}, {"HastLand", 70.0},
                    {"HastMotB", 110.0}, {"HastMotL", 120.0}, {"Temp", 10.0}, {"Kold", 1}, {"Slitage", 50000.0},
                    {"UserBlgTon", 1.0}, {"BlgAbs", 0.5}};
    leg.insert(fields);
    f.leg(leg);
}

// Rows whose value is a constant (formula 2 with only D) per code, for a bus or a lorry.
QString hdvConstant(const QString &table, int id, const QString &emis, double value, double loadParm)
{
    if (table == QLatin1String("PBusParm"))
        return QStringLiteral("INSERT INTO PBusParm (ID, Emis, A, B, G, D, E, Z, I, T, RF, FormelID, LoadParm, VMax, VMin) "
                              "VALUES (%1, '%2', 0, 0, 0, %3, 0, 0, 0, 0, 0, 2, %4, 100, 10)")
            .arg(id)
            .arg(emis)
            .arg(value, 0, 'g', 17)
            .arg(loadParm, 0, 'g', 17);
    return QStringLiteral("INSERT INTO LBilParm (ID, Emis, \"Load\", FormelID, A, B, G, D, E, Z, I, T, RF, LoadParm) "
                          "VALUES (%1, '%2', 50, 2, 0, 0, 0, %3, 0, 0, 0, 0, 0, %4)")
        .arg(id)
        .arg(emis)
        .arg(value, 0, 'g', 17)
        .arg(loadParm, 0, 'g', 17);
}

} // namespace

class TestHeavyDuty : public QObject {
    Q_OBJECT
private slots:
    // One parameter set, A 2, B 0.98, G 1.5, D 0.1, E 0.05, Z -0.01, I 0.3, T 0.5, RF 0.1, at
    // 50 km/h; values worked out by hand from the formulas.
    void formulas_data()
    {
        QTest::addColumn<int>("formula");
        QTest::addColumn<double>("expected");
        QTest::newRow("1 = 6 / 1000") << 1 << 4.547738564;
        QTest::newRow("2 cubic") << 2 << 227272.59;
        QTest::newRow("3 A B^V V^G") << 3 << 231.7561653;
        QTest::newRow("4 two powers") << 4 << 85.22310607;
        QTest::newRow("5 logistic") << 5 << 1.975708411;
        QTest::newRow("6 sum of terms") << 6 << 4547.738564;
        QTest::newRow("7 exponential") << 7 << 2397.721025;
        QTest::newRow("8 power -1/G") << 8 << 0.06544287828;
        QTest::newRow("9 inverse quadratic") << 9 << 0.0002367797948;
        QTest::newRow("10 A - B e^(-G V^D)") << 10 << 1.704028085;
        QTest::newRow("11 inverse power") << 11 << 0.002582627414;
        QTest::newRow("12 two exponentials") << 12 << 0.05409622845;
    }
    void formulas()
    {
        QFETCH(int, formula);
        QFETCH(double, expected);
        const HdvParams p{2, 0.98, 1.5, 0.1, 0.05, -0.01, 0.3, 0.5, 0.1};
        const std::optional<double> v = hdvFormula(formula, p, 50.0);
        QVERIFY(v.has_value());
        QVERIFY_NEAR(*v, expected);
    }

    void unknownFormulas()
    {
        const HdvParams p{2, 0.98, 1.5, 0.1, 0.05, -0.01, 0.3, 0.5, 0.1};
        QVERIFY(!hdvFormula(0, p, 50.0));
        QVERIFY(!hdvFormula(13, p, 50.0));
        QVERIFY(!hdvFormula(12, p, 50.0, 11)); // the bus knows 1..11
        // RF 1 leaves nothing.
        QCOMPARE(*hdvFormula(3, HdvParams{2, 0.98, 1.5, 0, 0, 0, 0, 0, 1}, 50.0), 0.0);
    }

    void speedClamp_data()
    {
        QTest::addColumn<float>("v");
        QTest::addColumn<double>("vmin");
        QTest::addColumn<double>("vmax");
        QTest::addColumn<float>("expected");
        QTest::newRow("inside") << 40.0f << 20.0 << 60.0 << 40.0f;
        QTest::newRow("below") << 10.0f << 20.0 << 60.0 << 20.0f;
        QTest::newRow("above") << 100.0f << 20.0 << 60.0 << 60.0f;
        QTest::newRow("crossed: VMin wins") << 40.0f << 70.0 << 60.0 << 70.0f;
    }
    void speedClamp()
    {
        QFETCH(float, v);
        QFETCH(double, vmin);
        QFETCH(double, vmax);
        QFETCH(float, expected);
        QCOMPARE(clampSpeed(v, vmin, vmax), expected);
    }

    // A bus whose CO is 2 g/km at half load with LoadParm 0.2 and FC 300 g/km with LoadParm 0:
    // occupancy 0, 50, 100 and 150 % give CO 1.6, 2, 2.4 and 2.8; the CO of road type 1 comes
    // from the speed clamp (formula 2 with G 0.1: 0.1 V, V held to 20..60 km/h).
    void busLeg_data()
    {
        QTest::addColumn<double>("occupancy");
        QTest::addColumn<double>("co");
        QTest::newRow("empty") << 0.0 << 1.6;
        QTest::newRow("half") << 50.0 << 2.0;
        QTest::newRow("full") << 100.0 << 2.4;
        QTest::newRow("overfull") << 150.0 << 2.8;
    }
    void busLeg()
    {
        QFETCH(double, occupancy);
        QFETCH(double, co);
        LegFixture f(Side::Passenger, {QStringLiteral("PBus"), QStringLiteral("PBusParm")});
        f.systemSql(QStringLiteral("INSERT INTO PBus (ID, Navn, Beskrivelse, \"Default\") VALUES (7, 'Bus', 'Prøvebus', 0)"));
        f.systemSql(hdvConstant(QStringLiteral("PBusParm"), 7, QStringLiteral("CO"), 2.0, 0.2));
        for (const char *e : {"VOC", "NOx", "PM"})
            f.systemSql(hdvConstant(QStringLiteral("PBusParm"), 7, QLatin1String(e), 0.5, 0.0));
        f.systemSql(hdvConstant(QStringLiteral("PBusParm"), 7, QStringLiteral("FC"), 300.0, 0.0));
        // Technology 8: CO = 0.1 V between 20 and 60 km/h.
        f.systemSql(QStringLiteral("INSERT INTO PBusParm (ID, Emis, A, B, G, D, RF, FormelID, LoadParm, VMax, VMin) "
                                   "SELECT 8, Emis, 0, 0, CASE Emis WHEN 'CO' THEN 0.1 ELSE 0 END, CASE Emis WHEN 'CO' THEN 0 "
                                   "ELSE D END, 0, 2, 0, 60, 20 FROM PBusParm WHERE ID = 7"));
        f.systemSql(QStringLiteral("INSERT INTO PBus (ID, Navn, Beskrivelse, \"Default\") VALUES (8, 'Bus 8', 'Prøvebus 8', 0)"));
        f.leg({{"VID", 7}, {"Navn", "Prøvebus"}, {"Dist", 10.0}, {"DPctVejB", 50.0}, {"DPctVejL", 50.0}, {"DPctMotB", 0.0},
               {"DPctMotL", 0.0}, {"HastBy", 20.0}, {"HastLand", 60.0}, {"HastMotB", 70.0}, {"HastMotL", 70.0},
               {"BlgPct", occupancy}, {"VehShare", 50.0}});
        f.start(QStringLiteral("Bus")).GetEmissions();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
        QVERIFY(f.legs->asBool(QStringLiteral("EmisCalc")));
        QVERIFY_NEAR(f.field("COby"), co * 0.5);
        QVERIFY_NEAR(f.field("COland"), co * 0.5);
        // 300 g of fuel: 12.9 MJ, 954.6 g CO2 per km of the bus; half of it is the chain's.
        QVERIFY_NEAR(f.field("MJBy"), 6.45);
        QVERIFY_NEAR(f.field("CO2Land"), 477.3);
        QVERIFY_NEAR(f.field("DPctBy"), 0.5);

        // The clamp in a leg: 10 km/h counts as 20, 100 km/h as 60.
        f.legs->edit();
        f.legs->setValue(QStringLiteral("VID"), 8);
        f.legs->setValue(QStringLiteral("Navn"), QStringLiteral("Prøvebus 8"));
        f.legs->setValue(QStringLiteral("HastBy"), 10.0);
        f.legs->setValue(QStringLiteral("HastLand"), 100.0);
        f.legs->post();
        f.bus->e.locate(QStringLiteral("ID"), 8);
        f.bus->GetEmissions();
        QVERIFY_NEAR(f.field("COby"), 2.0 * 0.5);
        QVERIFY_NEAR(f.field("COland"), 6.0 * 0.5);
    }

    // A bus whose particle row is missing, or has a formula the bus does not know, is refused
    // with one message: nothing of the leg changes.
    void busWithoutRowRefused_data()
    {
        QTest::addColumn<QString>("pmRow");
        QTest::addColumn<QString>("message");
        const QString start = QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2. ");
        QTest::newRow("no particle row") << QString()
                                         << start + "Der findes ikke parametre for bussen \"Prøvebus\" i databasen.\nBusteknologi ikke "
                                                    "fundet i PBilParm";
        QTest::newRow("formula 12") << "INSERT INTO PBusParm (ID, Emis, D, FormelID, LoadParm, VMax, VMin) VALUES (7, 'PM', 1, 12, 0, 100, 10)"
                                    << start + "Bussens parametre for PM kan ikke bruges.\nFejl i TPBusF.CalcHot: Formel ikke fundet. "
                                               "Check tabel med formelnumre";
    }
    void busWithoutRowRefused()
    {
        QFETCH(QString, pmRow);
        QFETCH(QString, message);
        LegFixture f(Side::Passenger, {QStringLiteral("PBus"), QStringLiteral("PBusParm")});
        f.systemSql(QStringLiteral("INSERT INTO PBus (ID, Navn, Beskrivelse, \"Default\") VALUES (7, 'Bus', 'Prøvebus', 0)"));
        for (const char *e : {"CO", "VOC", "NOx", "FC"})
            f.systemSql(hdvConstant(QStringLiteral("PBusParm"), 7, QLatin1String(e), 1.0, 0.0));
        if (!pmRow.isEmpty())
            f.systemSql(pmRow);
        f.leg({{"VID", 7}, {"Navn", "Prøvebus"}, {"Dist", 10.0}, {"DPctVejB", 100.0}, {"HastBy", 20.0}, {"BlgPct", 50.0},
               {"VehShare", 100.0}, {"COby", 9.0}});
        f.start(QStringLiteral("Bus")).GetEmissions();
        QCOMPARE(f.ui.messages(), QStringList{message});
        QVERIFY(!f.legs->asBool(QStringLiteral("EmisCalc")));
        QCOMPARE(f.field("COby"), 9.0);
    }

    // A lorry with LoadParm 0.1 on CO (2 g/km at half load): load 0, 50 and 100 % give 1.8, 2
    // and 2.2; the chain's 5 t of the 10 t carried halve it and write VehShare 50.
    void lorryLeg_data()
    {
        QTest::addColumn<double>("load");
        QTest::addColumn<double>("co");
        QTest::newRow("empty") << 0.0 << 1.8;
        QTest::newRow("half") << 50.0 << 2.0;
        QTest::newRow("full") << 100.0 << 2.2;
    }
    void lorryLeg()
    {
        QFETCH(double, load);
        QFETCH(double, co);
        LegFixture f(Side::Freight, {QStringLiteral("Lbil"), QStringLiteral("LBilParm")});
        f.systemSql(QStringLiteral("INSERT INTO Lbil (ID, Navn, Beskrivelse, \"Default\") VALUES (9, 'Lastbil', 'Prøvelastbil', 0)"));
        f.systemSql(hdvConstant(QStringLiteral("LBilParm"), 9, QStringLiteral("CO"), 2.0, 0.1));
        for (const char *e : {"VOC", "NOX", "PM"})
            f.systemSql(hdvConstant(QStringLiteral("LBilParm"), 9, QLatin1String(e), 0.5, 0.0));
        f.systemSql(hdvConstant(QStringLiteral("LBilParm"), 9, QStringLiteral("FC"), 200.0, 0.0));
        f.leg({{"VID", 9}, {"Navn", "Prøvelastbil"}, {"FuelType", "Diesel"}, {"Dist", 50.0}, {"DPctVejB", 0.0},
               {"DPctVejL", 100.0}, {"HastBy", 25.0}, {"HastLand", 70.0}, {"HastMotB", 80.0}, {"HastMotL", 80.0},
               {"BlgPct", load}, {"UserBlgTon", 5.0}, {"BlgAbs", 10.0}});
        f.start(QStringLiteral("Lastbil")).GetEmissions();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
        QVERIFY_NEAR(f.field("COland"), co * 0.5);
        QCOMPARE(f.field("COby"), 0.0);
        QVERIFY_NEAR(f.field("MjLand"), 200 * 43 / 1000.0 * 0.5);
        QCOMPARE(f.field("VehShare"), 50.0);
        QCOMPARE(f.field("DPctLand"), 1.0);
    }

    // Values are kept by their parameters: a reloaded parameter row counts at the next call.
    // Formula 2 with only D is D; the load correction at load 0 is 1 - LoadParm.
    void lorryReloadedParametersCount()
    {
        LegFixture f(Side::Freight, {QStringLiteral("Lbil"), QStringLiteral("LBilParm")});
        f.systemSql(QStringLiteral("INSERT INTO Lbil (ID, Navn, Beskrivelse, \"Default\") VALUES (9, 'Lastbil', 'Prøvelastbil', 0)"));
        f.systemSql(hdvConstant(QStringLiteral("LBilParm"), 9, QStringLiteral("CO"), 2.0, 0.1));
        f.leg({{"VID", 9}, {"Navn", "Prøvelastbil"}, {"FuelType", "Diesel"}, {"Dist", 50.0}, {"DPctVejL", 100.0},
               {"HastLand", 70.0}, {"BlgPct", 50.0}, {"UserBlgTon", 5.0}, {"BlgAbs", 10.0}});
        TLbilF &lorry = static_cast<TLbilF &>(f.start(QStringLiteral("Lastbil")));
        QVERIFY_NEAR(lorry.CalcHot(9, 1, 0, 70.0f), 1.8);
        QVERIFY_NEAR(lorry.CalcHot(9, 1, 1, 70.0f), 2.2);
        f.systemSql(QStringLiteral("UPDATE LBilParm SET D = 3 WHERE Emis = 'CO'"));
        f.ctx.LoadLbilParm(f.sys);
        QVERIFY_NEAR(lorry.CalcHot(9, 1, 0, 70.0f), 2.7);
        QVERIFY(f.ui.messages().isEmpty());
    }

    // An ID outside the parameter cache (1..104) refuses the leg once, saying which row is
    // missing, and the leg keeps its old results.
    void lorryOutsideTableRefused()
    {
        LegFixture f(Side::Freight, {QStringLiteral("Lbil"), QStringLiteral("LBilParm")});
        f.systemSql(QStringLiteral("INSERT INTO Lbil (ID, Navn, Beskrivelse, \"Default\") VALUES (105, 'Lastbil', 'Prøvelastbil', 0)"));
        for (const char *e : {"CO", "VOC", "NOX", "PM", "FC"})
            f.systemSql(hdvConstant(QStringLiteral("LBilParm"), 105, QLatin1String(e), 1.0, 0.0));
        f.leg({{"VID", 105}, {"Navn", "Prøvelastbil"}, {"FuelType", "Diesel"}, {"Dist", 50.0}, {"DPctVejL", 100.0},
               {"HastLand", 70.0}, {"BlgPct", 50.0}, {"UserBlgTon", 5.0}, {"BlgAbs", 10.0}, {"COland", 4.0}});
        TLbilF &lorry = static_cast<TLbilF &>(f.start(QStringLiteral("Lastbil")));
        QCOMPARE(lorry.CalcHot(105, 1, 0, 70.0f), 0.0);
        QCOMPARE(f.ui.messages().value(0), QStringLiteral("Der er ikke indlæst parametre til denne lastbil105 1"));
        f.ui.clear();
        lorry.GetEmissions();
        // One message for the leg, not one per warm value.
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2. Der findes ikke "
                                                             "parametre for lastbilen \"Prøvelastbil\" i databasen.\nDer er ikke "
                                                             "indlæst parametre til denne lastbil105 1")});
        QCOMPARE(f.field("COland"), 4.0);
        QVERIFY(!f.legs->asBool(QStringLiteral("EmisCalc")));
    }

    // An electric lorry (none is shipped) uses 1.2 kWh/km; method 0 counts as method 2 (300 g
    // CO2 and 100 mg CO per kWh), and so does an empty method. Everything is booked rural:
    // 1.2 x 300 = 360 g CO2 per km of the lorry, half of it the chain's. Shares of 50.1 and 50
    // are 100.1 % by rounding: scaled, they cover the distance once.
    void electricLorryBookedRural_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<double>("urban");
        QTest::newRow("method 0") << false << 50.0;
        QTest::newRow("empty method") << true << 50.0;
        QTest::newRow("shares adding up to 100.1 %") << false << 50.1;
    }
    void electricLorryBookedRural()
    {
        QFETCH(bool, empty);
        QFETCH(double, urban);
        LegFixture f(Side::Freight, {QStringLiteral("Lbil"), QStringLiteral("LBilParm"), QStringLiteral("StromPro")});
        f.systemSql(QStringLiteral("INSERT INTO Lbil (ID, Navn, Beskrivelse, \"Default\", Fueltype) VALUES (99, 'El', 'Ellastbil', 0, 'El')"));
        f.systemSql(hdvConstant(QStringLiteral("LBilParm"), 99, QStringLiteral("kWh"), 1.2, 0.0));
        f.systemSql(QStringLiteral("INSERT INTO StromPro VALUES (2, 'Metode', 300, 100, 20, 50, 400, 15, 2.5)"));
        QVariantMap leg{{"VID", 99}, {"Navn", "Ellastbil"}, {"FuelType", "El"}, {"Dist", 50.0}, {"DPctVejB", urban},
                        {"DPctVejL", 50.0}, {"HastBy", 30.0}, {"HastLand", 70.0}, {"BlgPct", 50.0}, {"UserBlgTon", 5.0}, {"BlgAbs", 10.0}};
        if (!empty)
            leg.insert("Elprod", 0);
        f.leg(leg);
        f.start(QStringLiteral("Lastbil"));
        QCOMPARE(f.legs->isNull(QStringLiteral("Elprod")), empty);
        f.lorry->GetEmissions();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
        QVERIFY(f.legs->asBool(QStringLiteral("EmisCalc")));
        QVERIFY_NEAR(f.field("CO2Land"), 180.0);
        QVERIFY_NEAR(f.field("COland"), 1.2 * 0.1 * 0.5);
        QVERIFY_NEAR(f.field("MjLand"), 3.6 * 1.2 * 0.5);
        QCOMPARE(f.field("CO2By"), 0.0);
        QCOMPARE(f.field("DPctBy"), 0.0);
        QCOMPARE(f.field("DPctLand"), 1.0);
    }

    void vanFormulas()
    {
        const VanParmRow row{0.001, -0.1, 5.0, 0.2, 4.0, 1};
        // 0.001 * 2500 - 5 + 5 = 2.5 at 50 km/h.
        QVERIFY_NEAR(*vanHotValue(row, 50.0), 2.5 * 0.8);
        QVERIFY_NEAR(*vanHotValue(VanParmRow{0.001, -0.1, 5.0, 0.2, 4.0, 2}, 50.0), 2.5 * 0.8);
        QVERIFY_NEAR(*vanHotValue(VanParmRow{0.001, -0.1, 5.0, 0.2, 4.0, 3}, 50.0), 2.5 / 4.0);
        QVERIFY(!vanHotValue(VanParmRow{0.001, -0.1, 5.0, 0.2, 4.0, 4}, 50.0));
        // Above the row's top speed the value at the top: 0.001 * 12100 - 11 + 5 = 6.1 at 110.
        QVERIFY_NEAR(*vanHotValue(VanParmRow{0.001, -0.1, 5.0, 0.2, 4.0, 1, 110.0}, 120.0), 6.1 * 0.8);
        QVERIFY_NEAR(*vanHotValue(VanParmRow{0.001, -0.1, 5.0, 0.2, 4.0, 1, 110.0}, 90.0), (8.1 - 9 + 5) * 0.8);
        // No top speed: 0.001 * 14400 - 12 + 5 = 7.4 at 120.
        QVERIFY_NEAR(*vanHotValue(row, 120.0), 7.4 * 0.8);
    }

    // The leg's length up to 9 km goes into the formula, and the result is not capped.
    void vanColdDistance_data()
    {
        QTest::addColumn<double>("dist");
        QTest::addColumn<double>("temp");
        QTest::addColumn<double>("expected");
        QTest::newRow("4 km at 10 C") << 4.0 << 10.0 << 1.8544;
        QTest::newRow("20 km at 10 C: l = 9") << 20.0 << 10.0 << 3.2004;
        QTest::newRow("2 km at -10 C") << 2.0 << -10.0 << 1.3724;
    }
    void vanColdDistance()
    {
        QFETCH(double, dist);
        QFETCH(double, temp);
        QFETCH(double, expected);
        QVERIFY(near(models::vanColdDistance(dist, temp), expected, 1e-6));
    }

    // A cold 4 km van leg at 10 C: CO 2 g/km warm, cold ratio 3 at 30 km/h, so the trip's
    // excess is (3 - 1) x 2 x 1.8544 g over 4 km; 1 t of the 0.5 t carried doubles it all.
    void vanLeg()
    {
        LegFixture f(Side::Freight, kVanTables);
        testVan(f);
        f.start(QStringLiteral("Varebil")).GetEmissions();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
        const double dc = 1.8544;
        QVERIFY(near(f.field("COby"), (2.0 + 2.0 * 2.0 * dc / 4.0) * 2.0, 1e-6));
        QVERIFY_NEAR(f.field("MJBy"), 60 * 43 / 1000.0 * 2.0);
        QCOMPARE(f.field("VehShare"), 200.0);

        // A warm start adds no excess.
        f.legs->edit();
        f.legs->setValue(QStringLiteral("Kold"), false);
        f.legs->post();
        f.van->GetEmissions();
        QVERIFY_NEAR(f.field("COby"), 4.0);
    }

    // A van without one of the rows its warm or cold-start values need is refused with one
    // message naming it; the mileage and evaporation tables have no row for it at all, which
    // counts factor 1 and no evaporation (vanLeg).
    void vanWithoutRowRefusedOnce_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("detail");
        QTest::newRow("no warm particle row") << 4 << "DELETE FROM VBilParm WHERE Emis = 'PM'" << "Varebil ikke fundet i VBilParm";
        QTest::newRow("no cold-start row for NOx") << 4 << "DELETE FROM VbilParmCold WHERE Emis = 'NOX'"
                                                  << "cold Personbilteknologi ikke fundet i PBilParm";
        QTest::newRow("technology without rows") << 5 << QString() << "Varebil ikke fundet i VBilParm";
    }
    void vanWithoutRowRefusedOnce()
    {
        QFETCH(int, vid);
        QFETCH(QString, sql);
        QFETCH(QString, detail);
        LegFixture f(Side::Freight, kVanTables);
        testVan(f, {{"VID", vid}, {"COby", 9.0}});
        if (!sql.isEmpty())
            f.systemSql(sql);
        f.start(QStringLiteral("Varebil"));
        f.van->e.first();
        f.van->GetEmissions();
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2. Der findes ikke "
                                                             "parametre for varebilen \"Prøvevarebil\" i databasen.\n")
                                              + detail});
        QVERIFY(!f.legs->asBool(QStringLiteral("EmisCalc")));
        QCOMPARE(f.field("COby"), 9.0);
        QVERIFY(!f.legs->isEditing());
    }

    // A row of formula 3 with F = 0 has no value: the leg is refused, naming the row and the
    // code, and keeps what it had.
    void vanRowWithoutValueRefused()
    {
        LegFixture f(Side::Freight, {QStringLiteral("Vbil"), QStringLiteral("VBilParm")});
        f.systemSql(QStringLiteral("INSERT INTO Vbil (ID, Navn, Beskrivelse, \"Default\") VALUES (4, 'Varebil', 'Prøvevarebil', 0)"));
        for (const char *e : {"CO", "HC", "NOX", "PM", "FC"})
            f.systemSql(QStringLiteral("INSERT INTO VBilParm (ID, Emis, \"Load\", A, B, C, D, F, FormelID) VALUES (4, '%1', 0, 0, 0, 1, 0, %2, 3)")
                            .arg(QLatin1String(e))
                            .arg(QLatin1String(e) == QLatin1String("NOX") ? 0 : 2));
        f.leg({{"VID", 4}, {"Navn", "Prøvevarebil"}, {"Dist", 4.0}, {"DPctVejB", 100.0}, {"HastBy", 30.0}, {"Temp", 10.0},
               {"UserBlgTon", 1.0}, {"BlgAbs", 0.5}, {"COby", 9.0}});
        f.start(QStringLiteral("Varebil")).GetEmissions();
        QCOMPARE(f.ui.messages(),
                 QStringList{QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2. Varebilens parametre for NOX kan "
                                            "ikke bruges.\nRækken for ID 4, Emis NOX og Load 0 i tabellen VBilParm har formel 3 med "
                                            "F = 0: der kan ikke divideres med 0.")});
        QVERIFY(!f.legs->asBool(QStringLiteral("EmisCalc")));
        QCOMPARE(f.field("COby"), 9.0);
        QVERIFY(!f.legs->isEditing());
    }

    // In a whole run the van with F = 0 refuses its own leg only: the next leg, another van, is
    // computed and the run completes.
    void vanRowWithoutValueInARun()
    {
        test::DataTree tree;
        ui::ScriptedUi ui;
        app::AppServices app(app::DataFolder(tree.root()), ui);
        app.system.setDatabasePath(app.folder.systemDb());
        app.system.open();
        // The first two vans of the catalogue; the first gets CO by formula 3 with F = 0.
        QList<int> vans;
        {
            QSqlQuery q = app.system.query(QStringLiteral("SELECT ID FROM Vbil ORDER BY ID LIMIT 2"), {});
            while (q.next())
                vans << q.value(0).toInt();
        }
        QCOMPARE(vans.size(), 2);
        test::execSql(tree.systemDb(),
                      QStringLiteral("UPDATE VBilParm SET FormelID = 3, F = 0 WHERE ID = %1 AND Emis = 'CO'").arg(vans[0]));
        files::copyOverwrite(app.folder.templateDb(Side::Freight), app.folder.workingDb(Side::Freight));
        app::HeadlessSide set(Side::Freight, app);
        set.open();
        trips::TripSession &s = set.session();
        trips::FreightVehicleChoice choice(s, [] { return trips::CalcFlags{}; }, [] { return trips::ElProdDefault{}; });
        db::Dataset &legs = s.TureT;
        for (int i = 0; i < 2; ++i) {
            legs.append();
            legs.setValue(QStringLiteral("Turnr"), i + 1);
            legs.setValue(QStringLiteral("Deltur"), 1);
            legs.setValue(QStringLiteral("Type"), QStringLiteral("Varebil"));
            legs.setValue(QStringLiteral("UserBlgTon"), 0.5);
            legs.setValue(QStringLiteral("Dist"), 20.0);
            legs.setValue(QStringLiteral("DPctVejB"), 40.0);
            legs.setValue(QStringLiteral("DPctVejL"), 60.0);
            legs.setValue(QStringLiteral("DPctMotB"), 0.0);
            legs.setValue(QStringLiteral("DPctMotL"), 0.0);
            legs.setValue(QStringLiteral("COby"), 9.0);
            legs.post();
            legs.edit();
            QVERIFY(s.models.VBilF->e.locate(QStringLiteral("ID"), vans[i]));
            choice.eNavnVBilCloseUp();
            legs.post();
        }
        ui.clear();
        trips::SideDriver driver(s, {});
        driver.Alleture1Click();
        QCOMPARE(driver.driver().outcome(), trips::CalcDriver::Outcome::Completed);
        const QString row = QStringLiteral("\nRækken for ID %1, Emis CO og Load 0 i tabellen VBilParm").arg(vans[0]);
        QCOMPARE(ui.messages().size(), 1);
        QVERIFY(ui.messages().value(0).startsWith(QStringLiteral("Der kan ikke beregnes emissioner på tur: 1 deltur: 1.")));
        QVERIFY2(ui.messages().value(0).contains(row), qPrintable(ui.messages().join(QStringLiteral(" | "))));
        QVERIFY(legs.locate(QStringLiteral("Turnr"), 1));
        QVERIFY(!legs.asBool(QStringLiteral("EmisCalc")));
        QCOMPARE(legs.asDouble(QStringLiteral("COby")), 9.0);
        QVERIFY(legs.locate(QStringLiteral("Turnr"), 2));
        QVERIFY(legs.asBool(QStringLiteral("EmisCalc")));
        QVERIFY(legs.asDouble(QStringLiteral("CO2By")) > 0);
    }
};

QTEST_MAIN(TestHeavyDuty)
#include "tst_heavyduty.moc"
