// The freight train model: the power laws per gross tonne-km, legs over the small network of
// railfixture.h (diesel and electric pieces, typical or own weights, the single-locomotive
// models), the user-defined train over a typed distance, and every refusal.
#include "models/calc/calccontext.h"
#include "models/rail/gtogformulas.h"
#include "models/rail/tgtogf.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "railfixture.h"
#include "testsupport.h"

#include <QtTest>
#include <cmath>
#include <memory>

using namespace vorn;
using namespace vorn::models;

namespace {

double law(double a, double b, double w)
{
    return a * std::pow(w, b);
}

// kWh per gross tonne-km at w tonnes per locomotive.
double kWhLaw(double w)
{
    return law(1.4339, -0.635, w);
}

bool near(double actual, double expected)
{
    return std::fabs(actual - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

#define QNEAR(actual, expected)                                                                                        \
    QVERIFY2(near((actual), (expected)), qPrintable(QStringLiteral("%1: %2, expected %3")                             \
                                                         .arg(QStringLiteral(#actual))                                 \
                                                         .arg((actual), 0, 'g', 12)                                    \
                                                         .arg((expected), 0, 'g', 12)))

// The network of railfixture.h with its freight tables: X 101, Y 102 and Z 103 and the junctions
// are freight stations; segment 10 is typically diesel, 11 electric, 12 two electric locomotives.
// Electricity method 2: 2.5 MJ, 300 g CO2, 100 mg CO, 20 mg HC, 400 mg NOx, 50 mg SO2 and 10 mg
// particles per kWh. Fuel factors 1, the diesel's 42.7 MJ/kg and 0.000468 g SO2/MJ; upstream per
// g of fuel 0.001 g CO, 0.5 g CO2, 0.01 MJ; electricity's upstream 20 g CO2 per kWh.
struct FreightFixture {
    FreightFixture() : ctx(Side::Freight)
    {
        for (const char *sql : {
                 "ALTER TABLE PByNavne ADD COLUMN Godstog_Default BOOLEAN NOT NULL DEFAULT 1",
                 "CREATE TABLE GtogDefL (SegmentID INTEGER PRIMARY KEY, DefaultLitra INTEGER)",
                 "INSERT INTO GtogDefL VALUES (10, 1), (11, 2), (12, 4)",
                 "CREATE TABLE AvrWght (SegmentID INTEGER PRIMARY KEY, Fra TEXT, Til TEXT, Godsvaegt_diesel_ton INTEGER, "
                 "Godsvaegt_el_ton INTEGER, Vaegt_paa_krog_diesel_ton INTEGER, Vaegt_paa_krog_el_ton INTEGER, Kilde TEXT)",
                 "INSERT INTO AvrWght VALUES (10, 'A', 'B', 300, 400, 700, 800, ''), (11, 'C', 'B', 300, 600, 700, 1200, ''), "
                 "(12, 'C', 'D', 300, 500, 700, 1100, '')",
                 "CREATE TABLE GEmisRedu (LitraID INTEGER, Litra TEXT, ReduksID INTEGER, Reduktionstype TEXT, CO2 DOUBLE, "
                 "CO DOUBLE, HC DOUBLE, Nox DOUBLE, SO2 DOUBLE, Partikler DOUBLE, PRIMARY KEY (LitraID, ReduksID))",
                 "INSERT INTO GEmisRedu VALUES (1, '', 4, '', 0, 0, 0, 0, 0.9, 0), (3, '', 4, '', 0, 0, 0, 0, 0.9, 0), "
                 "(5, '', 4, '', 0, 0, 0, 0, 0.9, 0)",
                 "CREATE TABLE GLitra (LitraID INTEGER PRIMARY KEY, Navn TEXT, Beskrivelse TEXT)",
                 "INSERT INTO GLitra VALUES (1, 'd1', 'D1'), (2, 'e1', 'E1'), (3, 'd2', 'D2'), (4, 'e2', 'E2'), (5, 'd3', 'D3'), "
                 "(6, 'e3', 'E3'), (7, 't', 'T')",
                 "CREATE TABLE StromPro (ProdID INTEGER PRIMARY KEY, ProduktionsMetode TEXT, \"gCO2/kWh\" DOUBLE, "
                 "\"mgCO/kWh\" DOUBLE, \"mgHC/kWh\" DOUBLE, \"mgSO2/kWh\" DOUBLE, \"mgNOx/kWh\" DOUBLE, "
                 "\"mgPartikler/kWh\" DOUBLE, Energiforhold DOUBLE)",
                 "INSERT INTO StromPro VALUES (1, 'm', 800, 90, 20, 100, 360, 30, 9), (2, 'g', 300, 100, 20, 50, 400, 10, 2.5), "
                 "(3, 'b', 300, 100, 20, 50, 400, 10, 2.5)",
             })
            rail.exec(QString::fromUtf8(sql));
        legPath = rail.dir.filePath(QStringLiteral("leg.mdb"));
        test::createLegDatabase(legPath, Side::Freight);
        for (int k = 1; k <= 7; ++k)
            ctx.CurFuelFactors[k] = 1.0f;
        ctx.CurFuelFactors[calc::FfMJPerKg] = 42.7f;
        ctx.CurFuelFactors[calc::FfGSO2PerMJ] = 0.000468f;
        ctx.CurUpstreamFactors[1] = 0.001f;
        ctx.CurUpstreamFactors[4] = 0.5f;
        ctx.CurUpstreamFactors[7] = 0.01f;
        ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId][4] = 20.0f;
        ctx.AddOnFactor = 1.0f;
    }

    // Leg 3,2 with these fields (a chain of 250 t, the train's own 1000 t on the hook and 500 t
    // of goods, method 2, technology 4 unless given) and the model on it.
    void leg(const QVariantMap &fields)
    {
        QVariantMap all{{"UserBlgTon", 250.0}, {"UserBlg", true}, {"BlgMax", 1000.0}, {"BlgAbs", 500.0},
                        {"Elprod", 2},        {"Tog_ReduksID", 4}, {"MedregnUpstream", false}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            all.insert(it.key(), it.value());
        test::insertLeg(legPath, Side::Freight, all);
        user.setDatabasePath(legPath);
        user.open();
        legs = std::make_unique<db::Dataset>(user);
        legs->setTable(QStringLiteral("Gture"));
        legs->open();
        model = std::make_unique<TGTogF>(ui, rail.db, *legs, ctx);
        model->StromPro.open();
    }

    // A route leg between two places of the fixture.
    void route(int from, int to, int litra, const QVariantMap &fields = {})
    {
        static const QMap<int, QString> names{{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {101, "X"}, {102, "Y"}, {103, "Z"}};
        QVariantMap all{{"FraByNr", from}, {"FraBy", names.value(from)}, {"TilByNr", to}, {"TilBy", names.value(to)},
                        {"NavnID", litra}};
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            all.insert(it.key(), it.value());
        leg(all);
    }

    double field(const char *name) const { return legs->asDouble(QLatin1String(name)); }

    test::RailFixture rail;
    QString legPath;
    db::Connection user{QStringLiteral("freight-leg")};
    ui::ScriptedUi ui;
    calc::CalcContext ctx;
    std::unique_ptr<db::Dataset> legs;
    std::unique_ptr<TGTogF> model;
};

const QString kElectricityText = QStringLiteral("2,5 MJ/kWh, 300 g CO2/kWh, 0,1 g CO/kWh, 0,02 g HC/kWh, 0,4 g NOx/kWh, "
                                                "0,05 g SO2/kWh, 0,01 g PM/kWh");

} // namespace

class TestFreightTrain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    // One piece of 10 km at W t on the hook for n locomotives: factors at W / n, the train's
    // tonnage km x W counted once; a weight of 0 is said and taken as 10 t with factors at 1 t.
    void powerLaw_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("diesel");
        QTest::addColumn<double>("W");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("mjRural");
        QTest::addColumn<double>("mjUrban");
        QTest::addColumn<double>("co2Rural");
        QTest::addColumn<double>("noxRural");
        QTest::addColumn<double>("kWhRural");
        QTest::addColumn<bool>("noWeight");
        // 10.938 x 500^-0.6165 = 0.2371499 MJ per gross tonne-km, 10 km x 1000 t = 10,000 gross
        // tonne-km; 809.4 x 500^-0.6165 = 17.548831 g CO2, 14.86 x 500^-0.6205 = 0.31427362 g NOx.
        QTest::newRow("two diesel, 1000 t") << 2 << true << 1000.0 << 0.0 << 2371.49881 << 0.0 << 175488.3103 << 3142.73615 << 0.0
                                            << false;
        // The same train behind three locomotives: factors at 333.3 t, still 10,000 tonne-km.
        // 10.938 x (1000/3)^-0.6165 = 0.30449711, 809.4 x (1000/3)^-0.6165 = 22.532452,
        // 14.86 x (1000/3)^-0.6205 = 0.40417789.
        QTest::newRow("three diesel, 1000 t") << 3 << true << 1000.0 << 0.0 << 3044.97108 << 0.0 << 225324.5195 << 4041.77886 << 0.0
                                              << false;
        QTest::newRow("one diesel, 400 t, a quarter urban") << 1 << true << 400.0 << 0.25 << 816.3740 << 272.1247 << 60410.784
                                                            << 1082.8339 << 0.0 << false;
        // 1.4339 x 500^-0.635 x 15,000.
        QTest::newRow("three electric, 1500 t") << 3 << false << 1500.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 415.68483 << false;
        // Factors at 1 t, 10 t x 10 km.
        QTest::newRow("no weight") << 2 << true << 0.0 << 0.0 << 1093.8 << 0.0 << 80940.0 << 1486.0 << 0.0 << true;
    }
    void powerLaw()
    {
        QFETCH(int, n);
        QFETCH(bool, diesel);
        QFETCH(double, W);
        QFETCH(double, b);
        QFETCH(double, mjRural);
        QFETCH(double, mjUrban);
        QFETCH(double, co2Rural);
        QFETCH(double, noxRural);
        QFETCH(double, kWhRural);
        QFETCH(bool, noWeight);
        GTogU::Accumulator acc;
        GTogU::Kept kept;
        kept.fill(1.0);
        QCOMPARE(GTogU::AddSegmentEmis(acc, n, diesel, 10.0, b, 1.0 - b, W, kept), noWeight);
        QVERIFY(std::fabs(acc.amounts.rural[PMJ] - mjRural) < 1e-3);
        QVERIFY(std::fabs(acc.amounts.urban[PMJ] - mjUrban) < 1e-3);
        QVERIFY(std::fabs(acc.amounts.rural[PCO2] - co2Rural) < 1e-2);
        QVERIFY(std::fabs(acc.amounts.rural[PNOx] - noxRural) < 1e-3);
        QVERIFY(std::fabs(acc.kWhRural - kWhRural) < 1e-3);
    }

    // Two electric locomotives over X-B (20 km, 10 % urban, 80 % rural), B-C (20 km, half) and
    // C-Y (15 km, rural): 12 urban and 41 rural km of power-law electricity at 500 t per
    // locomotive, turned into energy and emissions by the production method.
    void twoElectricLocomotivesOverARoute()
    {
        FreightFixture f;
        f.route(101, 102, 4);
        f.model->GetEmissions();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
        const double k = kWhLaw(500) * 1000; // kWh per km of the route's parts: 1000 t hauled once
        QNEAR(f.field("MJBy"), 2.5 * k * 12 / 12 * 0.5);
        QNEAR(f.field("MjLand"), 2.5 * k * 41 / 41 * 0.5);
        QNEAR(f.field("CO2Land"), 300 * k * 53 / 41 * 0.5);
        QNEAR(f.field("NOxLand"), 0.4 * k * 53 / 41 * 0.5);
        QCOMPARE(f.field("CO2By"), 0.0);
        QNEAR(f.field("Dist"), 55.0);
        QNEAR(f.field("DPctBy"), 12.0 / 55);
        QNEAR(f.field("DPctLand"), 41.0 / 55);
        QCOMPARE(f.field("VehShare"), 50.0);
        QCOMPARE(f.field("BlgAbs"), 500.0); // the user's weights stay
        QCOMPARE(f.field("BlgMax"), 1000.0);
        QVERIFY(f.legs->asBool("EmisCalc"));
        QCOMPARE(f.legs->asString("ElProdData"), kElectricityText);
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("X - B; E2; 20 km; Last 500 ton; VPK 1000 ton\r\n"
                                                               "B - C; E2; 20 km; Last 500 ton; VPK 1000 ton\r\n"
                                                               "C - Y; E2; 15 km; Last 500 ton; VPK 1000 ton\r\n"));
        QCOMPARE(f.legs->state(), db::DsState::Browse);
    }

    // An empty production method is method 1 and an empty technology none, as the values other
    // than 1 to 3 and below 1 are: the leg is computed as with them typed.
    void emptyMethodAndTechnology_data()
    {
        QTest::addColumn<int>("litra");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("typed");
        QTest::newRow("method, electric locomotives") << 4 << "Elprod" << QVariant(1);
        QTest::newRow("technology, diesel locomotives") << 3 << "Tog_ReduksID" << QVariant(0);
    }
    void emptyMethodAndTechnology()
    {
        QFETCH(int, litra);
        QFETCH(QString, field);
        QFETCH(QVariant, typed);
        const char *results[] = {"COby", "HCby", "NOxBy", "CO2By", "PartBy", "SO2By", "MJBy",
                                 "COland", "HCland", "NOxLand", "CO2Land", "PartLand", "SO2Land", "MjLand"};
        QList<double> withTyped;
        {
            FreightFixture f;
            f.route(101, 102, litra, {{field, typed}});
            f.model->GetEmissions();
            QVERIFY(f.legs->asBool("EmisCalc"));
            for (const char *r : results)
                withTyped << f.field(r);
            QVERIFY(f.field("CO2Land") > 0);
        }
        FreightFixture f;
        f.route(101, 102, litra, {{field, QVariant()}});
        QVERIFY(f.legs->isNull(field));
        f.model->GetEmissions();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
        QVERIFY(f.legs->asBool("EmisCalc"));
        for (int i = 0; i < int(std::size(results)); ++i)
            QCOMPARE(f.field(results[i]), withTyped.at(i));
    }

    // The typical train of each segment with one locomotive: a diesel piece (technology 4 keeps a
    // tenth of its SO2), then electric pieces; the diesel's emissions and the electricity's are
    // both in the results.
    void dieselAndElectricPiecesOnOneRoute()
    {
        FreightFixture f;
        f.route(101, 102, 7);
        f.model->GetEmissions();
        QVERIFY(f.ui.messages().isEmpty());
        const double T = 20 * 1000; // gross tonne-km of X-B
        const double mj = law(10.938, -0.6165, 1000) * T;
        const double co2 = law(809.4, -0.6165, 1000) * T;
        const double so2 = law(0.1861, -0.6165, 1000) * T * 0.1;
        const double kWhU = kWhLaw(1000) * 20 * 1000 * 0.5; // B-C
        const double kWhR = kWhLaw(1000) * (20 * 1000 * 0.5 + 15 * 1000); // B-C, C-Y
        QNEAR(f.field("MJBy"), (mj * 0.1 + 2.5 * kWhU) / 12 * 0.5);
        QNEAR(f.field("MjLand"), (mj * 0.8 + 2.5 * kWhR) / 41 * 0.5);
        QNEAR(f.field("CO2By"), co2 * 0.1 / 12 * 0.5);
        QNEAR(f.field("CO2Land"), (co2 * 0.8 + 300 * (kWhU + kWhR)) / 41 * 0.5);
        QNEAR(f.field("SO2Land"), (so2 * 0.8 + 0.05 * (kWhU + kWhR)) / 41 * 0.5);
        QCOMPARE(f.legs->asString("ElProdData"), kElectricityText);
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("X - B; D1; 20 km; Last 500 ton; VPK 1000 ton\r\n"
                                                               "B - C; E1; 20 km; Last 500 ton; VPK 1000 ton\r\n"
                                                               "C - Y; E2; 15 km; Last 500 ton; VPK 1000 ton\r\n"));
    }

    // One electric locomotive with the segments' typical weights: the loads become the route's
    // km-weighted averages (27,500 net and 56,500 gross tonne-km over 55 km); the locomotive's own
    // model at the last piece's 1100 t, with the electricity's upstream (energy x 1.07356128).
    void oneElectricLocomotiveWithTypicalWeights()
    {
        FreightFixture f;
        f.route(101, 102, 2, {{"UserBlg", false}, {"MedregnUpstream", true}});
        f.model->GetEmissions();
        QVERIFY(f.ui.messages().isEmpty());
        QCOMPARE(f.field("BlgAbs"), 500.0);
        QCOMPARE(f.field("BlgMax"), 1027.0);
        const double perKm = 540 * std::sqrt(1100.0) / 1000; // kWh per km at 1100 t
        QNEAR(f.field("MJBy"), 2.5 * perKm * 1.07356128 * 0.5);
        QNEAR(f.field("MjLand"), 2.5 * perKm * 1.07356128 * 0.5);
        QNEAR(f.field("CO2Land"), (300 + 20) * perKm * 53 / 41 * 0.5);
        QCOMPARE(f.field("CO2By"), 0.0);
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("X - B; E1; 20 km; Last 400 ton; VPK 800 ton\r\n"
                                                               "B - C; E1; 20 km; Last 600 ton; VPK 1200 ton\r\n"
                                                               "C - Y; E1; 15 km; Last 500 ton; VPK 1100 ton\r\n"));
    }

    // One diesel locomotive inside one segment, X to Z (15 km, 1.5 urban, 12 rural) at 400 t:
    // 122.46 x 400^-0.5 x 400 / 1000 = 2.4492 kg of fuel per km, its energy and emissions.
    void oneDieselLocomotive()
    {
        FreightFixture f;
        f.route(101, 103, 1, {{"BlgMax", 400.0}, {"BlgAbs", 200.0}, {"UserBlgTon", 100.0}});
        f.model->GetEmissions();
        QVERIFY(f.ui.messages().isEmpty());
        const double fr = double(float(2.4492 * 12));
        QNEAR(f.field("MjLand"), 42.7 * fr / 12 * 0.5);
        QNEAR(f.field("CO2Land"), 3170 * fr / 12 * 0.5);
        QNEAR(f.field("COland"), 8.2 * fr / 12 * 0.5);
        QNEAR(f.field("SO2Land"), 0.1 * fr / 12 * 0.5);
        QNEAR(f.field("MJBy"), 42.7 * double(float(2.4492 * 1.5)) / 1.5 * 0.5);
        QNEAR(f.field("Dist"), 15.0);
        QCOMPARE(f.legs->asString("ElProdData"), QString());
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("X - Z; D1; 15 km; Last 200 ton; VPK 400 ton\r\n"));
    }

    // A weight on the hook of 0 is said once per piece and computed with 10 t at the factors of
    // 1 t: 10.938 MJ x 15 km x 10 t, 80 % rural, whatever the locomotives.
    void noWeightOnTheHook()
    {
        FreightFixture f;
        f.route(101, 103, 3, {{"BlgMax", 0.0}, {"BlgAbs", 200.0}, {"UserBlgTon", 100.0}});
        f.model->GetEmissions();
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("Fejl: Vægt på krogen er 0")});
        QNEAR(f.field("MjLand"), 10.938 * 15 * 10 * 0.8 / 12 * 0.5);
        QVERIFY(f.legs->asBool("EmisCalc"));
    }

    // A leg the model cannot compute keeps its earlier results; the message says why.
    void refused_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString start = QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2");
        QTest::newRow("no To station") << 101 << 0 << QVariantMap{{"TilByNr", QVariant()}} << QString()
                                       << "Vælg fra by eller angiv brugerspecificeret afstand";
        QTest::newRow("a station without freight trains")
            << 101 << 102 << QVariantMap{} << "UPDATE PByNavne SET Godstog_Default = 0 WHERE ByNr = 102"
            << start + ". Der kører ikke godstog til og fra Y.";
        QTest::newRow("same station") << 101 << 101 << QVariantMap{} << QString() << start + ". Ruten fra X til X er 0 km.";
        // A litra or technology without its rows: one message naming the train.
        const QString noParameters = start + ". Der findes ikke parametre for godstoget \"Godstog, 2 ellok\" i databasen.\n";
        QTest::newRow("unknown litra") << 101 << 102 << QVariantMap{{"NavnID", 9}, {"Navn", "Godstog, 2 ellok"}} << QString()
                                       << noParameters + "Godstog af litra 9 findes ikke.";
        QTest::newRow("litra without its row") << 101 << 102 << QVariantMap{{"Navn", "Godstog, 2 ellok"}}
                                               << "DELETE FROM GLitra WHERE LitraID = 4"
                                               << noParameters + "Tabellen GLitra har ingen række for LitraID 4.";
        QTest::newRow("technology without reductions")
            << 101 << 102 << QVariantMap{{"NavnID", 3}, {"Tog_ReduksID", 7}, {"Navn", "Godstog, 2 ellok"}} << QString()
            << noParameters + "Der er ingen emissionsreduktioner for teknologi 7 på godstog af litra 3.";
        QTest::newRow("no load") << 101 << 102 << QVariantMap{{"BlgAbs", 0.0}} << QString()
                                 << start + ". Toget har ingen last, så turkædens andel af toget kan ikke beregnes.";
        QTest::newRow("no route") << 101 << 102 << QVariantMap{}
                                  << "DELETE FROM Segmentf WHERE knudeID1 IN (1, 2) AND KnudeID2 IN (3, 4)" << "Not found";
    }
    void refused()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QVariantMap, fields);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        FreightFixture f;
        if (!sql.isEmpty())
            f.rail.exec(sql);
        fields.insert("EmisCalc", true);
        fields.insert("CO2Land", 7.0);
        fields.insert("Segmenter", "gammel");
        f.route(from, to, fields.value("NavnID", 4).toInt(), fields);
        f.model->GetEmissions();
        QCOMPARE(f.ui.messages(), QStringList{message});
        QVERIFY(f.legs->asBool("EmisCalc"));
        QCOMPARE(f.field("CO2Land"), 7.0);
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("gammel"));
        QCOMPARE(f.legs->state(), db::DsState::Browse);
    }

    // The user-defined train over its own distance: one diesel locomotive at 400 t over 100 km
    // (244.92 kg of fuel; no CO of its own; SO2 from the fuel's 0.02 g per kg), the same with
    // upstream, one electric locomotive (1080 kWh over 100 km, no upstream energy).
    void userDefinedTrain_data()
    {
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("values");
        const double F = double(float(244.92)); // kg of fuel, held as a Single
        const QVariantMap diesel{{"NavnID", 1}, {"Dist", 100.0}, {"DPctBy", 0.0}, {"BlgMax", 400.0}, {"BlgAbs", 200.0},
                                 {"UserBlgTon", 100.0}};
        QTest::newRow("one diesel locomotive")
            << diesel << QStringList{"DPctBy", "DPctLand", "Dist", "MjLand", "CO2Land", "COland", "SO2Land", "VehShare"}
            << QList<double>{0.00001, 1, 100, 42.7 * F / 100 * 0.5, 3170 * F / 100 * 0.5, 0, F * 42.7 * 0.000468 / 100 * 0.5,
                             50};
        QVariantMap upstream = diesel;
        upstream.insert("MedregnUpstream", true);
        const double UF = double(float(F * 1000));
        QTest::newRow("one diesel locomotive, upstream")
            << upstream << QStringList{"COland", "CO2Land", "MjLand"}
            << QList<double>{UF * double(0.001f) / 100 * 0.5, (3170 * F + UF * 0.5) / 100 * 0.5,
                             (UF * double(0.01f) + 42.7 * F) / 100 * 0.5};
        // 540 x 400^-0.5 x 400 / 1000 = 10.8 kWh per km; 25 urban and 75 rural km.
        QTest::newRow("one electric locomotive, upstream")
            << QVariantMap{{"NavnID", 2}, {"Dist", 100.0}, {"DPctBy", 0.25}, {"BlgMax", 400.0}, {"BlgAbs", 200.0},
                           {"UserBlgTon", 100.0}, {"MedregnUpstream", true}}
            << QStringList{"MJBy", "MjLand", "CO2Land", "CO2By", "DPctBy", "DPctLand"}
            << QList<double>{2.5 * 270 / 25 * 0.5, 2.5 * 810 / 75 * 0.5, (300 + 20) * 1080.0 / 75 * 0.5, 0, 0.25, 0.75};
    }
    void userDefinedTrain()
    {
        QFETCH(QVariantMap, fields);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, values);
        FreightFixture f;
        fields.insert("BrugerLitra", true);
        fields.insert("Segmenter", "gammel");
        f.leg(fields);
        f.model->GetEmissionsBrugerDef();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
        for (int i = 0; i < names.size(); ++i)
            QNEAR(f.field(qPrintable(names[i])), values[i]);
        QVERIFY(f.legs->asBool("EmisCalc"));
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("gammel"));
        QCOMPARE(f.legs->asString("ElProdData"), fields.value("NavnID").toInt() == 2 ? kElectricityText : QString());
    }

    // A user-defined train of more than one locomotive has no model: refused, never zeros.
    void userDefinedTrainOfTwoLocomotivesRefused()
    {
        FreightFixture f;
        f.leg({{"BrugerLitra", true}, {"NavnID", 3}, {"Dist", 100.0}, {"DPctBy", 0.0}, {"EmisCalc", false}});
        f.model->GetEmissionsBrugerDef();
        QCOMPARE(f.ui.messages(),
                 QStringList{QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2. Et brugerdefineret godstog kan "
                                            "kun beregnes med ét lokomotiv: vælg \"Godstog, 1 diesellok\" eller \"Godstog, 1 ellok\".")});
        QVERIFY(!f.legs->asBool("EmisCalc"));
    }
};

QTEST_GUILESS_MAIN(TestFreightTrain)
#include "tst_freighttrain.moc"
