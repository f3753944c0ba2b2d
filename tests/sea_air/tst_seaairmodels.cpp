// Ferry, cargo-ship and aircraft legs through their models: the booked values, the freight
// ferry's weight check and every refusal.
#include "models/calc/calccontext.h"
#include "models/sea_air/tfskbf.h"
#include "models/sea_air/tgfrgf.h"
#include "models/sea_air/tpflyf.h"
#include "models/sea_air/tpfrgf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"

#include <QtTest>
#include <memory>

using namespace vorn;

namespace {

enum Kind { PassengerFerry, FreightFerry, CargoShip, Flight };

const char *const kResults[] = {"COland", "HCland", "NOxLand", "CO2Land", "PartLand", "SO2Land", "MjLand",
                                "COby",   "HCby",   "NOxBy",   "CO2By",   "PartBy",   "SO2By",   "MJBy"};

// One leg (Turnr 3, Deltur 2) of the kind's side in a private data tree, the kind's model with its
// catalogue on the test vessel or route, and a context whose fuel factors are 1.
class Fixture {
    Kind m_kind;
    Side m_side;

public:
    explicit Fixture(Kind kind)
        : m_kind(kind), m_side(kind == FreightFerry || kind == CargoShip ? Side::Freight : Side::Passenger), ctx(m_side)
    {
        const QString sysPath = tree.systemDb();
        for (const char *table : {"Pfrg", "Gfrg", "Fskb", "PFly"})
            test::execSql(sysPath, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        test::execSql(sysPath, QStringLiteral("INSERT INTO Pfrg (ID, Navn) VALUES (1, 'Testfærgen')"));
        test::execSql(sysPath, QStringLiteral("INSERT INTO Gfrg (ID, Navn) VALUES (1, 'Testfærgen')"));
        test::execSql(sysPath, QStringLiteral("INSERT INTO Fskb (Navn) VALUES ('Bulk')"));
        test::execSql(sysPath, QStringLiteral("INSERT INTO PFly (id, RuteNavn, Dist, Mj, CO, HC, Nox, CO2) "
                                              "VALUES (1, 'AAA-BBB T1', 300, 120000, 45000, 6000, 300000, 8700000), "
                                              "(2, 'AAA-AAA T1', 0, 1000, 10, 10, 10, 10)"));
        m_legPath = tree.path(QStringLiteral("leg.mdb"));
        test::createLegDatabase(m_legPath, m_side);
        for (int k = 1; k <= 7; ++k)
            ctx.CurFuelFactors[k] = 1.0f;
        ctx.CurFuelFactors[calc::FfMJPerKg] = 42.7f;
        ctx.AddOnFactor = 1.0f;
    }

    QString navn() const
    {
        return m_kind == Flight ? QStringLiteral("AAA-BBB T1") : m_kind == CargoShip ? QStringLiteral("Bulk") : QStringLiteral("Testfærgen");
    }

    // The leg with the test vessel's name and these fields, and the model on its catalogue row.
    void start(const QVariantMap &fields)
    {
        QVariantMap all{{"Navn", navn()}, {"VehShare", 10.0}, {"MedregnUpstream", false}};
        if (m_kind == PassengerFerry)
            all.insert("Ombord", 2);
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            all.insert(it.key(), it.value());
        test::insertLeg(m_legPath, m_side, all);
        legs = test::openLegs(sys, tree.systemDb(), user, m_legPath, m_side);
        db::Dataset *cat = nullptr;
        switch (m_kind) {
        case PassengerFerry: {
            auto m = std::make_unique<models::TPFrgF>(ui, sys, *legs, ctx);
            cat = &m->e;
            model = std::move(m);
            break;
        }
        case FreightFerry: {
            auto m = std::make_unique<models::TGFrgF>(ui, sys, *legs, ctx);
            cat = &m->e;
            model = std::move(m);
            break;
        }
        case CargoShip: {
            auto m = std::make_unique<models::TFskbF>(ui, sys, *legs, ctx);
            cat = &m->e;
            model = std::move(m);
            break;
        }
        case Flight: {
            auto m = std::make_unique<models::TPflyF>(ui, sys, *legs, ctx);
            cat = &m->e;
            model = std::move(m);
            break;
        }
        }
        cat->open();
        // As the trip window's list leaves it: on the leg's route where there is one.
        if (m_kind == Flight)
            cat->locate(QStringLiteral("RuteNavn"), all.value(QStringLiteral("Navn")));
    }

    double field(const char *name) const { return legs->asDouble(QLatin1String(name)); }

    test::DataTree tree;
    db::Connection sys{QStringLiteral("seaair-sys")};
    db::Connection user{QStringLiteral("seaair-user")};
    ui::ScriptedUi ui;
    calc::CalcContext ctx;
    std::unique_ptr<db::Dataset> legs;
    std::unique_ptr<calc::LegModel> model;

private:
    QString m_legPath;
};

bool near(double value, double expected)
{
    return qAbs(value - expected) <= 1e-6 * qMax(1.0, qAbs(expected));
}

#define CHECK_NEAR(value, expected)                                                                                    \
    QVERIFY2(near((value), (expected)), qPrintable(QStringLiteral("%1 = %2, expected %3").arg(QLatin1String(#value)).arg((value), 0, 'g', 12).arg((expected), 0, 'g', 12)))

const QString kRefusal = QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2");

} // namespace

class TestSeaAirModels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void vesselValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("upstream");
        QTest::addColumn<double>("addOn");
        QTest::addColumn<double>("co");
        QTest::addColumn<double>("mj");
        QTest::addColumn<double>("fuel");
        // 10 % of a vessel of 2000 g CO and 50 000 MJ per km. With upstream: 5000 MJ of the share
        // are 5000 x 1000 / 42.7 = 117 096.0 g of fuel, CO 200 + 117 096.0 x 0.01 = 1370.96,
        // MJ 5000 + 117 096.0 x 0.005 = 5585.48; the freight vessels count the whole vessel's fuel.
        for (int kind : {PassengerFerry, FreightFerry, CargoShip}) {
            const char *name = kind == PassengerFerry ? "passenger ferry" : kind == FreightFerry ? "freight ferry" : "cargo ship";
            const double wholeFuel = kind == PassengerFerry ? 117096.018735 : 1170960.18735;
            QTest::addRow("%s, no upstream", name) << kind << false << 1.0 << 200.0 << 5000.0 << 0.0;
            QTest::addRow("%s, upstream", name) << kind << true << 1.0 << 1370.96018735 << 5585.48009368 << wholeFuel;
            QTest::addRow("%s, upstream, add-on 1.05", name) << kind << true << 1.05 << 1439.50819672 << 5864.75409836 << wholeFuel;
        }
    }
    void vesselValues()
    {
        QFETCH(int, kind);
        QFETCH(bool, upstream);
        QFETCH(double, addOn);
        QFETCH(double, co);
        QFETCH(double, mj);
        QFETCH(double, fuel);
        Fixture f{Kind(kind)};
        f.ctx.AddOnFactor = float(addOn);
        f.ctx.CurUpstreamFactors[1] = 0.01f;
        f.ctx.CurUpstreamFactors[7] = 0.005f;
        QVariantMap leg{{"COmoto", 2000.0}, {"MJmoto", 50000.0}, {"CO2Moto", 3000000.0}, {"MedregnUpstream", upstream}, {"COby", 99.0}};
        if (kind == FreightFerry) // one 40 t lorry with 10 t on a ferry that takes 100 t
            leg.insert({{"Ombord", "40t lastbil"}, {"BlgOAbs", 4.0}, {"OmbordPBE", 4.0}, {"BlgLbilAbs", 10.0}, {"FrgMaxLast", 100.0}});
        f.start(leg);
        f.model->GetEmissions();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('|')));
        CHECK_NEAR(f.field("COland"), co);
        CHECK_NEAR(f.field("MjLand"), mj);
        CHECK_NEAR(f.field("CO2Land"), 300000.0 * addOn);
        CHECK_NEAR(double(f.ctx.UpstreamFCRural), fuel);
        QCOMPARE(f.field("COby"), 0.0);
        QCOMPARE(f.field("MJBy"), 0.0);
        QCOMPARE(f.field("DPctBy"), 0.0);
        QCOMPARE(f.field("DPctLand"), 1.0);
        QVERIFY(f.legs->asBool(QStringLiteral("EmisCalc")));
        QVERIFY(!f.legs->isEditing());
    }

    void flight_data()
    {
        QTest::addColumn<double>("addOn");
        QTest::addColumn<bool>("upstream");
        QTest::addColumn<QVariantMap>("expected");
        // 300 km, 120 000 MJ, CO 45 000, HC 6000, NOx 300 000, CO2 8 700 000 g, 1 % of the aircraft:
        // 400 MJ/km, SO2 400 x 0.004596 = 1.8384 g/km.
        QTest::newRow("route values") << 1.0 << false
                                      << QVariantMap{{"MjLand", 4.0},      {"COland", 1.5},   {"HCland", 0.2},  {"NOxLand", 10.0},
                                                     {"CO2Land", 290.0},   {"SO2Land", 0.018384}, {"PartLand", 0.0},
                                                     {"Energi", 120000.0}, {"Dist", 300.0}};
        // Energi includes the add-on factor but not the share.
        QTest::newRow("add-on 1.05") << 1.05 << false << QVariantMap{{"MjLand", 4.2}, {"COland", 1.575}, {"Energi", 126000.0}};
        // Upstream: 400 x 1000 / 42.7 = 9367.681 g of fuel per km, 0.005 MJ/g: 446.838 MJ/km.
        QTest::newRow("upstream") << 1.0 << true << QVariantMap{{"MjLand", 4.46838407}, {"Energi", 134051.5}};
    }
    void flight()
    {
        QFETCH(double, addOn);
        QFETCH(bool, upstream);
        QFETCH(QVariantMap, expected);
        Fixture f(Flight);
        f.ctx.AddOnFactor = float(addOn);
        f.ctx.CurUpstreamFactors[7] = 0.005f;
        f.start({{"VehShare", 1.0}, {"Dist", 50.0}, {"MedregnUpstream", upstream}});
        f.model->GetEmissions();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('|')));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const double got = f.legs->asDouble(it.key());
            QVERIFY2(near(got, it.value().toDouble()),
                     qPrintable(QStringLiteral("%1 = %2, expected %3").arg(it.key()).arg(got, 0, 'g', 12).arg(it.value().toDouble())));
        }
        QCOMPARE(f.field("COby"), 0.0);
        QCOMPARE(f.field("DPctLand"), 1.0);
        QVERIFY(f.legs->asBool(QStringLiteral("EmisCalc")));
    }

    void freightFerryWeight_data()
    {
        QTest::addColumn<QString>("ombord");
        QTest::addColumn<double>("carUnits");
        QTest::addColumn<double>("perVehicle");
        QTest::addColumn<double>("load");
        QTest::addColumn<bool>("passes");
        // 400 t may go on board. Ten 40 t lorries (16 t each) are 40 car units of 4.
        QTest::newRow("at the limit") << "40t lastbil" << 40.0 << 4.0 << 24.0 << true; // (16 + 24) x 10
        QTest::newRow("one tonne above") << "40t lastbil" << 40.0 << 4.0 << 24.1 << false; // 401
        // A size in car units that a Single field does not hold exactly.
        QTest::newRow("48 t lorries at the limit") << "48t lastbil" << 41.7 << 4.17 << 24.0 << true;
        // A kind the own-weight table does not know weighs only its load.
        QTest::newRow("unknown kind at the limit") << "Kranbil" << 20.0 << 2.0 << 40.0 << true;
        QTest::newRow("unknown kind above") << "Kranbil" << 20.0 << 2.0 << 40.1 << false;
    }
    void freightFerryWeight()
    {
        QFETCH(QString, ombord);
        QFETCH(double, carUnits);
        QFETCH(double, perVehicle);
        QFETCH(double, load);
        QFETCH(bool, passes);
        Fixture f(FreightFerry);
        f.start({{"Ombord", ombord}, {"BlgOAbs", carUnits}, {"OmbordPBE", perVehicle}, {"BlgLbilAbs", load}, {"FrgMaxLast", 400.0},
                 {"COmoto", 1000.0}, {"COland", 7.0}});
        f.model->GetEmissions();
        if (passes) {
            QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('|')));
            CHECK_NEAR(f.field("COland"), 100.0);
        } else {
            QCOMPARE(f.ui.messages(),
                     QStringList{kRefusal + ". Lastbiler og last vejer mere end færgen kan laste. Reducer antal lastbiler eller lasten på "
                                            "lastbilerne og prøv igen."});
            QCOMPARE(f.field("COland"), 7.0);
            QVERIFY(!f.legs->asBool(QStringLiteral("EmisCalc")));
        }
    }

    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QStringList>("messages");
        // The catalogue stands on another vessel than the leg's: letter case counts.
        QTest::newRow("passenger ferry, other ferry")
            << int(PassengerFerry) << QVariantMap{{"Navn", "testfærgen"}}
            << QStringList{kRefusal + ". Den valgte godsfærge findes ikke i databasen.",
                           "I turtabellen står der: testfærgen\nI transportmiddeldatabasen står der: Testfærgen"};
        QTest::newRow("freight ferry, other ferry")
            << int(FreightFerry) << QVariantMap{{"Navn", "Testfærgen 2"}}
            << QStringList{kRefusal + ". Den valgte godsfærge findes ikke i databasen.",
                           "I turtabellen står der: Testfærgen 2\nI transportmiddeldatabasen står der: Testfærgen"};
        QTest::newRow("cargo ship, letter case")
            << int(CargoShip) << QVariantMap{{"Navn", "bulk"}}
            << QStringList{kRefusal + ". Det valgte fragtskib findes ikke i databasen.",
                           "I turtabellen står der: bulk\nI transportmiddeldatabasen står der: Bulk"};
        QTest::newRow("flight, other route")
            << int(Flight) << QVariantMap{{"Navn", "BBB-AAA T1"}}
            << QStringList{kRefusal + ". Den valgte bil findes ikke i databasen",
                           "I turtabellen står der: BBB-AAA T1\nI transportmiddeldatabasen står der: AAA-BBB T1"};
        // A share of 0 computes nothing: refused, not booked as zeros.
        QTest::newRow("passenger ferry, unknown boarding form")
            << int(PassengerFerry) << QVariantMap{{"Ombord", 11}, {"VehShare", 0.0}}
            << QStringList{kRefusal + ". Der er ikke valgt en kendt måde at gå om bord på færgen, så turkædens andel af færgen kan "
                                      "ikke beregnes. Vælg ombordstigning igen."};
        const QString zero = QStringLiteral(" er 0, så der er intet at beregne. Angiv belægningen og vælg transportmidlet igen.");
        QTest::newRow("passenger ferry, share 0") << int(PassengerFerry) << QVariantMap{{"VehShare", 0.0}}
                                                  << QStringList{kRefusal + ". Turkædens andel af færgen" + zero};
        QTest::newRow("freight ferry, share 0")
            << int(FreightFerry) << QVariantMap{{"VehShare", 0.0}, {"OmbordPBE", 4.0}, {"FrgMaxLast", 100.0}}
            << QStringList{kRefusal + ". Turkædens andel af færgen" + zero};
        QTest::newRow("cargo ship, share 0") << int(CargoShip) << QVariantMap{{"VehShare", 0.0}}
                                             << QStringList{kRefusal + ". Turkædens andel af skibet" + zero};
        QTest::newRow("flight, share 0") << int(Flight) << QVariantMap{{"VehShare", 0.0}}
                                         << QStringList{kRefusal + ". Turkædens andel af flyet" + zero};
        // A route of 0 km leaves nothing to spread its totals over.
        QTest::newRow("flight, route of 0 km")
            << int(Flight) << QVariantMap{{"Navn", "AAA-AAA T1"}}
            << QStringList{kRefusal + ". Flyruten \"AAA-AAA T1\" har ingen afstand i transportmiddeldatabasen."};
        // The lorries' size in car units is what turns car units into lorries.
        QTest::newRow("freight ferry, no car units per lorry")
            << int(FreightFerry) << QVariantMap{{"Ombord", "Trailer"}, {"OmbordPBE", 0.0}, {"FrgMaxLast", 100.0}}
            << QStringList{kRefusal + ". Køretøjstypen om bord (\"Trailer\") har ingen størrelse i personbilenheder. Vælg "
                                      "køretøjstypen om bord igen."};
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, leg);
        QFETCH(QStringList, messages);
        Fixture f{Kind(kind)};
        QVariantMap fields{{"COmoto", 1000.0}, {"MJmoto", 5000.0}, {"Dist", 12.0}, {"EmisCalc", 1}};
        for (const char *r : kResults)
            fields.insert(QLatin1String(r), 7.0);
        for (auto it = leg.cbegin(); it != leg.cend(); ++it)
            fields.insert(it.key(), it.value());
        f.start(fields);
        f.model->GetEmissions();
        QCOMPARE(f.ui.messages(), messages);
        // Nothing written: the earlier results stay, and so does the distance.
        for (const char *r : kResults)
            QCOMPARE(f.field(r), 7.0);
        QCOMPARE(f.field("Dist"), 12.0);
        QVERIFY(f.legs->asBool(QStringLiteral("EmisCalc")));
        QVERIFY(!f.legs->isEditing());
    }
};

QTEST_GUILESS_MAIN(TestSeaAirModels)
#include "tst_seaairmodels.moc"
