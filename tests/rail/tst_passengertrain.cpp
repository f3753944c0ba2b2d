// The passenger train model on the small network of trainfixture.h: network legs computed by hand,
// the user's occupancy, the electricity methods, technologies, the intercity question, the advice
// messages, S-train and metro legs, user-defined trains, and the legs it refuses.
#include "trainfixture.h"

#include <QtTest>

#include <algorithm>

using namespace vorn;

namespace {

// The add-on factor of a passenger train leg without extra consumption or empty running.
const double kAddOn = double(float(1.0 / 1.036));
// Diesel's MJ per kg and its upstream CO2 and MJ per g of fuel, as the context holds them.
const double kMJPerKg = double(float(42.7));
const double kUpCO2 = double(float(0.65758));
const double kUpMJ = double(float(0.00854));
const QString kMethod2Text = QStringLiteral("7,2 MJ, 300 g CO2, 116 mg CO, 95 mg HC, 158 mg NOx, 42 mg SO2, 11 mg PM per kWh");

bool near(double got, double want)
{
    return qAbs(got - want) <= 1e-6 * qMax(1.0, qAbs(want));
}

#define CHECK_NEAR(got, want)                                                                                          \
    QVERIFY2(near((got), (want)), qPrintable(QStringLiteral("%1 = %2, expected %3").arg(#got).arg((got), 0, 'g', 12).arg((want), 0, 'g', 12)))

// Changes one row of the fixture's system database for the life of a test and puts it back.
struct FixtureChange {
    FixtureChange(const QString &change, const QString &undo) : undo(undo) { test::execSql(test::trainSystemDb(), change); }
    ~FixtureChange() { test::execSql(test::trainSystemDb(), undo); }
    QString undo;
};

} // namespace

class TestPassengerTrain : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    // S1 to S2 inside segment 1: 20 km of 50, 20 % urban; one train has 2500 MJ and 185 kg CO2
    // over the segment, 144 seats and 35 % occupancy; 2 persons.
    void onePiece()
    {
        test::TrainFixture f;
        f.run();
        const double x = 2.0 / 50.4;
        CHECK_NEAR(f.field("MJBy"), 200.0 / 4.0 * x * kAddOn);
        CHECK_NEAR(f.field("MJBy"), 1.915180);
        CHECK_NEAR(f.field("MjLand"), 800.0 / 16.0 * x * kAddOn);
        CHECK_NEAR(f.field("CO2By"), 14800.0 / 4.0 * x * kAddOn);
        CHECK_NEAR(f.field("CO2By"), 141.7234);
        CHECK_NEAR(f.field("CO2Land"), 59200.0 / 16.0 * x * kAddOn);
        CHECK_NEAR(f.field("DPctBy"), 0.2);
        CHECK_NEAR(f.field("DPctLand"), 0.8);
        QCOMPARE(f.field("Dist"), 20.0);
        QCOMPARE(f.field("BlgMax"), 144.0);
        QCOMPARE(f.field("BlgPct"), 35.0);
        QCOMPARE(f.field("BlgAbs"), 50.4);
        CHECK_NEAR(f.field("VehShare"), 100.0 * x);
        QVERIFY(f.legs->asBool("EmisCalc"));
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("S1 - S2; Desiro, 1 togsæt; 20 km; Blg 50; Max 144\r\n"));
        // A diesel train used no electricity: no electricity figures.
        QCOMPARE(f.legs->asString("ElProdData"), QString());
        QVERIFY(f.legs->isEditing()); // the driver posts it
        QVERIFY(f.ui.messages().isEmpty());
    }

    // S1 to J3: 40 km of segment 1 (diesel type 6) and the whole segment 2 (electric type 8,
    // 800 kWh, 361 seats at 30 %). Urban km 8 + 20, rural 32 + 20.
    void twoPieces()
    {
        test::TrainFixture f;
        f.set({{"TilByNr", 9003}});
        f.run();
        const double x = 2.0 / 79.35; // person-km (40·50.4 + 40·108.3) / 80 km
        CHECK_NEAR(f.field("CO2By"), 0.2 * 0.8 * 185000 / 28.0 * x * kAddOn);
        CHECK_NEAR(f.field("CO2Land"), (0.8 * 0.8 * 185000 + 300.0 * 800) / 52.0 * x * kAddOn);
        CHECK_NEAR(f.field("MJBy"), (7.2 * 400 + 0.2 * 0.8 * 2500) / 28.0 * x * kAddOn);
        CHECK_NEAR(f.field("MjLand"), (7.2 * 400 + 0.8 * 0.8 * 2500) / 52.0 * x * kAddOn);
        CHECK_NEAR(f.field("DPctBy"), 28.0 / 80.0);
        QCOMPARE(f.field("BlgMax"), 252.5);
        QCOMPARE(f.field("BlgPct"), 31.43);
        QCOMPARE(f.field("BlgAbs"), 79.35);
        QCOMPARE(f.field("Dist"), 80.0);
        QCOMPARE(f.legs->asString("ElProdData"), kMethod2Text); // the electric piece's
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("S1 - J2; Desiro, 1 togsæt; 40 km; Blg 50; Max 144\r\n"
                                                                "J2 - J3; EB med 4 dobbeltdækkervogne; 40 km; Blg 108; Max 361\r\n"));
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral(
                                      "Tur nr.: 3, deltur nr.: 2 : Den typiske regionaltogstur er på 40 km. Den definerede deltur med "
                                      "regionaltog er på 80. Benyt evt. Intercitytog eller lyntog på strækningen.")});
    }

    // With the user's occupancy the persons of a piece are the leg's percentage of its seats and
    // the share divides by the leg's persons; the three occupancy fields stay.
    void usersOccupancy()
    {
        test::TrainFixture f;
        f.set({{"UserBlg", true}, {"BlgPct", 50}, {"BlgAbs", 60}, {"BlgMax", 999}});
        f.run();
        CHECK_NEAR(f.field("CO2By"), 3700.0 * 2.0 / 60.0 * kAddOn);
        QCOMPARE(f.field("BlgPct"), 50.0);
        QCOMPARE(f.field("BlgAbs"), 60.0);
        QCOMPARE(f.field("BlgMax"), 999.0);
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("S1 - S2; Desiro, 1 togsæt; 20 km; Blg 72; Max 144\r\n"));
    }

    // J2 to J3, all electric: the method's CO2 and energy ratio; 0, 4 and an empty method are
    // taken as method 1.
    void electricityMethod_data()
    {
        QTest::addColumn<QVariant>("elprod");
        QTest::addColumn<double>("gCO2");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("text");
        QTest::newRow("marginal") << QVariant(1) << 862.0 << 9.12 << "9,12 MJ, 862 g CO2";
        QTest::newRow("average (changed)") << QVariant(2) << 300.0 << 7.2 << "7,2 MJ, 300 g CO2";
        QTest::newRow("user's") << QVariant(3) << 202.0 << 6.6 << "6,6 MJ, 202 g CO2";
        QTest::newRow("0 as 1") << QVariant(0) << 862.0 << 9.12 << "9,12 MJ, 862 g CO2";
        QTest::newRow("4 as 1") << QVariant(4) << 862.0 << 9.12 << "9,12 MJ, 862 g CO2";
        QTest::newRow("empty as 1") << QVariant() << 862.0 << 9.12 << "9,12 MJ, 862 g CO2";
    }
    void electricityMethod()
    {
        QFETCH(QVariant, elprod);
        QFETCH(double, gCO2);
        QFETCH(double, ratio);
        QFETCH(QString, text);
        test::TrainFixture f;
        f.set({{"FraByNr", 9002}, {"TilByNr", 9003}, {"Elprod", elprod}});
        f.run();
        const double x = 2.0 / 108.3;
        CHECK_NEAR(f.field("CO2By"), 0.0);
        CHECK_NEAR(f.field("CO2Land"), gCO2 * 800 / 20.0 * x * kAddOn);
        CHECK_NEAR(f.field("MJBy"), ratio * 400 / 20.0 * x * kAddOn);
        CHECK_NEAR(f.field("MjLand"), ratio * 400 / 20.0 * x * kAddOn);
        QVERIFY(f.legs->asString("ElProdData").startsWith(text));
    }

    // With upstream counted the electricity adds K·uCO2 of CO2 and K·uCO2/73.01281168 MJ, rural.
    void electricityUpstream()
    {
        test::TrainFixture f;
        f.ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId][4] = 20.0f;
        f.set({{"FraByNr", 9002}, {"TilByNr", 9003}, {"MedregnUpstream", true}});
        f.run();
        const double x = 2.0 / 108.3;
        CHECK_NEAR(f.field("CO2Land"), (300.0 * 800 + 800 * 20.0) / 20.0 * x * kAddOn);
        CHECK_NEAR(f.field("MjLand"), (7.2 * 400 + 800 * 20.0 / 73.01281168) / 20.0 * x * kAddOn);
        CHECK_NEAR(f.field("MJBy"), 7.2 * 400 / 20.0 * x * kAddOn);
    }

    // A particle filter on the diesel type removes 90 % of its particles and 80 % of CO and HC.
    void technology()
    {
        test::TrainFixture f;
        f.set({{"Tog_OV_ReduksID", 2}});
        f.run();
        const double x = 2.0 / 50.4;
        CHECK_NEAR(f.field("PartBy"), 0.2 * 0.4 * 50 * 0.1 / 4.0 * x * kAddOn);
        CHECK_NEAR(f.field("COby"), 0.2 * 0.4 * 500 * 0.2 / 4.0 * x * kAddOn);
        CHECK_NEAR(f.field("NOxBy"), 0.2 * 0.4 * 2000 / 4.0 * x * kAddOn);
    }

    // An empty technology is none, as 0 is: the diesel type's emissions are not reduced.
    void emptyTechnologyIsNone()
    {
        test::TrainFixture f;
        f.set({{"Tog_OV_ReduksID", QVariant()}, {"Tog_MR_ReduksID", QVariant()}});
        f.run();
        const double x = 2.0 / 50.4;
        CHECK_NEAR(f.field("PartBy"), 0.2 * 0.4 * 50 / 4.0 * x * kAddOn);
        CHECK_NEAR(f.field("COby"), 0.2 * 0.4 * 500 / 4.0 * x * kAddOn);
        CHECK_NEAR(f.field("NOxBy"), 0.2 * 0.4 * 2000 / 4.0 * x * kAddOn);
    }

    // An intercity leg from S3, which the intercity train does not serve: its first piece runs the
    // regional train, and the advice says so, and about the S-train station; whole segments are
    // not tested (segment 1 has no intercity train of its own and runs the regional type).
    void regionalReplacement()
    {
        test::TrainFixture f;
        f.set({{"ProduktID", 2}, {"Navn", "Intercitytog"}, {"FraByNr", 9103}, {"TilByNr", 9001}});
        f.run();
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("S3 - J2; EB med 4 dobbeltdækkervogne; 10 km; Blg 108; Max 361\r\n"
                                                                "J2 - J1; Desiro, 1 togsæt; 50 km; Blg 50; Max 144\r\n"));
        const QString start = QStringLiteral("Tur nr.: 3, deltur nr.: 2 : ");
        QCOMPARE(f.ui.messages(),
                 (QStringList{start + "Det valgte togtype (Intercity eller Lyntog) kører ikke på hele strækningen, og der er derfor valgt "
                                      "regionaltog, hvor nødvendigt. Se turforløb",
                              start + "Der indgår en S-togs station på delturen. Del evt. delturen op i en S-togs tur og en Intercity- "
                                      "eller lyntogstur."}));
        QVERIFY(f.chooser.asked.isEmpty());
    }

    // Both ends offer both intercity kinds: the question is asked for this leg before the route.
    void intercityQuestion()
    {
        test::TrainFixture f;
        f.chooser.answer = models::IntercityChooser::IC3;
        f.set({{"ProduktID", 2}, {"Navn", "Intercitytog"}, {"FraByNr", 9001}, {"TilByNr", 9003}});
        f.run();
        QCOMPARE(f.chooser.asked, QStringList{"3/2"});
        QCOMPARE(f.model->intercityAnswer(), int(models::IntercityChooser::IC3));
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("J1 - J2; Desiro, 1 togsæt; 50 km; Blg 50; Max 144\r\n"
                                                                "J2 - J3; IC3, 2 togsæt; 40 km; Blg 115; Max 288\r\n"));
        QVERIFY(f.ui.messages().isEmpty());
        // The answer belongs to that calculation: the next leg, which asks nothing, has none.
        f.set({{"ProduktID", 1}, {"Navn", "Regionaltog"}});
        f.run();
        QCOMPARE(f.chooser.asked, QStringList{"3/2"});
        QCOMPARE(f.model->intercityAnswer(), int(models::IntercityChooser::None));
    }

    // The answer sets the train of the intercity pieces. J1 to J3: segment 1 (50 km, a fifth
    // urban) has no intercity train of its own and runs the Desiro (2500 MJ, 185 kg CO2, 144
    // seats at 35 %: 50,4 persons) whatever the answer; segment 2 (40 km, half urban) runs the
    // IC3 (4000 MJ, 296 kg CO2, 288 seats at 40 %: 115,2 persons), or on ER the electric set IR4
    // (227 seats) at the IC3's 40 %: 90,8 persons, 0,05 kWh per seat-km = 454 kWh, or the
    // segment's own 500 kWh for the set where it has them. Urban km 10 + 20, rural 40 + 20.
    void intercityAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ownFigures");
        QTest::addColumn<double>("blgAbs"); // person-km / 90 km, 2 decimals
        QTest::addColumn<double>("co2Urban"); // g of the whole train over the urban km
        QTest::addColumn<double>("co2Rural");
        QTest::addColumn<double>("mjUrban");
        QTest::addColumn<QString>("secondLine");
        using C = models::IntercityChooser;
        // (50 x 50,4 + 40 x 90,8) / 90 = 68,36; CO2 0,2 x 185000 and 0,8 x 185000 + 300 g x 454
        // kWh; MJ 0,2 x 2500 + 7,2 MJ x 227 kWh.
        QTest::newRow("ER, the set per seat-km") << int(C::ER) << false << 68.36 << 37000.0 << 148000.0 + 300 * 454 << 500.0 + 7.2 * 227
                                                  << "J2 - J3; IR4, 1 togsæt; 40 km; Blg 91; Max 227\r\n";
        QTest::newRow("ER, the segment's own figures") << int(C::ER) << true << 68.36 << 37000.0 << 148000.0 + 300 * 500
                                                        << 500.0 + 7.2 * 250 << "J2 - J3; IR4, 1 togsæt; 40 km; Blg 91; Max 227\r\n";
        // (50 x 50,4 + 40 x 115,2) / 90 = 79,2; CO2 37000 + 0,5 x 296000 and 148000 + 148000.
        for (int answer : {int(C::IC3), int(C::None)})
            QTest::addRow("answer %d, IC3", answer) << answer << false << 79.2 << 185000.0 << 296000.0 << 500.0 + 2000
                                                   << "J2 - J3; IC3, 2 togsæt; 40 km; Blg 115; Max 288\r\n";
    }
    void intercityAnswer()
    {
        QFETCH(int, answer);
        QFETCH(bool, ownFigures);
        QFETCH(double, blgAbs);
        QFETCH(double, co2Urban);
        QFETCH(double, co2Rural);
        QFETCH(double, mjUrban);
        QFETCH(QString, secondLine);
        FixtureChange type(QStringLiteral("INSERT INTO ProdLitr VALUES (4, 'IR4, 1 togsæt', 'ER', 'Intercitytog', 0, 227)"),
                           QStringLiteral("DELETE FROM ProdLitr WHERE ProdLitraID = 4"));
        FixtureChange seatKm(QStringLiteral("INSERT INTO PtogEmis VALUES (4, 'IR4, 1 togsæt', 0.05, 0, 0, 0, 0, 0, 0, 0)"),
                             QStringLiteral("DELETE FROM PtogEmis WHERE LitraID = 4"));
        FixtureChange own(ownFigures ? QStringLiteral("INSERT INTO hrlemis VALUES (2, 4, 'J2', 'J3', 'ER', 'Regionaltog', 100, 0.27, "
                                                      "2024, 227, 500, 0, 0, 0, 0, 0, 0, 0)")
                                     : QStringLiteral("SELECT 1"),
                          QStringLiteral("DELETE FROM hrlemis WHERE ProdLitraID = 4"));
        test::TrainFixture f;
        f.chooser.answer = answer;
        f.set({{"ProduktID", 2}, {"Navn", "Intercitytog"}, {"FraByNr", 9001}, {"TilByNr", 9003}});
        f.run();
        QCOMPARE(f.chooser.asked, QStringList{"3/2"});
        QCOMPARE(f.field("BlgAbs"), blgAbs);
        const double x = 2.0 / blgAbs;
        CHECK_NEAR(f.field("CO2By"), co2Urban / 30.0 * x * kAddOn);
        CHECK_NEAR(f.field("CO2Land"), co2Rural / 60.0 * x * kAddOn);
        CHECK_NEAR(f.field("MJBy"), mjUrban / 30.0 * x * kAddOn);
        QCOMPARE(f.legs->asString("Segmenter"), "J1 - J2; Desiro, 1 togsæt; 50 km; Blg 50; Max 144\r\n" + secondLine);
    }

    // With upstream counted the fuel's grams carry its upstream emissions and energy (fuel 20
    // here: 40 MJ per kg, 0.5 g CO2 and 0.01 MJ per g); where the leg also uses electricity the
    // fuel's upstream energy is dropped and the electricity's added, its emissions stay.
    void fuelUpstream_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("persons");
        QTest::addColumn<double>("urbanKm");
        QTest::addColumn<double>("ruralKm");
        QTest::addColumn<double>("mjUrban");
        QTest::addColumn<double>("mjRural");
        QTest::addColumn<double>("co2Urban");
        QTest::addColumn<double>("co2Rural");
        // S1-S2, 8 of 20 % urban of 2500 MJ: 200 MJ urban = 5000 g of fuel (+50 MJ, +2500 g CO2),
        // 800 MJ rural = 20000 g (+200 MJ, +10000 g CO2).
        QTest::newRow("diesel") << 9102 << 50.4 << 4.0 << 16.0 << 250.0 << 1000.0 << 17300.0 << 69200.0;
        // S1-J3: 400 + 1600 MJ of fuel (10000 + 40000 g: +5000 and +20000 g CO2) and 800 kWh,
        // half urban: energy 7.2 · 400 + 400 and 7.2 · 400 + 1600 + 800 · 20 / 73.01281168; CO2
        // 29600 + 5000 and 118400 + 20000 + 300 · 800 + 800 · 20.
        QTest::newRow("diesel and electricity") << 9003 << 79.35 << 28.0 << 52.0 << 3280.0 << 4480.0 + 16000.0 / 73.01281168 << 34600.0
                                                << 394400.0;
    }
    void fuelUpstream()
    {
        QFETCH(int, to);
        QFETCH(double, persons);
        QFETCH(double, urbanKm);
        QFETCH(double, ruralKm);
        QFETCH(double, mjUrban);
        QFETCH(double, mjRural);
        QFETCH(double, co2Urban);
        QFETCH(double, co2Rural);
        test::TrainFixture f;
        float *fuel = f.ctx.FuelFactors[20];
        for (int k = calc::FfCO; k <= calc::FfSO2; ++k)
            fuel[k] = 1.0f;
        fuel[calc::FfMJPerKg] = 40.0f;
        float *upstream = f.ctx.UpstreamFactors[20];
        std::fill(upstream, upstream + 8, 0.0f);
        upstream[calc::FfCO2] = 0.5f;
        upstream[calc::FfMJ] = 0.01f;
        f.ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId][4] = 20.0f;
        f.set({{"TilByNr", to}, {"MedregnUpstream", true}});
        f.run();
        const double x = 2.0 / persons;
        QCOMPARE(f.field("BlgAbs"), persons);
        CHECK_NEAR(f.field("MJBy"), mjUrban / urbanKm * x * kAddOn);
        CHECK_NEAR(f.field("MjLand"), mjRural / ruralKm * x * kAddOn);
        CHECK_NEAR(f.field("CO2By"), co2Urban / urbanKm * x * kAddOn);
        CHECK_NEAR(f.field("CO2Land"), co2Rural / ruralKm * x * kAddOn);
    }

    // A wholly urban route: the rural part counts 0.00001 km, and the electricity, booked rural,
    // still reaches the results in full (field × share × distance).
    void wholeRouteUrban()
    {
        FixtureChange urban(QStringLiteral("UPDATE segmente SET ByLaengde = 1, LandLaengde = 0 WHERE SegmentID = 2"),
                            QStringLiteral("UPDATE segmente SET ByLaengde = 0.5, LandLaengde = 0.5 WHERE SegmentID = 2"));
        test::TrainFixture f;
        f.set({{"FraByNr", 9002}, {"TilByNr", 9003}});
        f.run();
        const double x = 2.0 / 108.3;
        QCOMPARE(f.field("DPctBy"), 1.0);
        CHECK_NEAR(f.field("DPctLand"), 0.00001 / 40.0);
        CHECK_NEAR(f.field("CO2By"), 0.0);
        CHECK_NEAR(f.field("CO2Land") * f.field("DPctLand") * f.field("Dist"), 300.0 * 800 * x * kAddOn);
        CHECK_NEAR(f.field("MJBy"), 7.2 * 800 / 40.0 * x * kAddOn);
        CHECK_NEAR(f.field("MjLand"), 0.0);
    }

    // The typical regional leg is 40 km: the advice comes only above it, with the km as written.
    void typicalRegionalDistance_data()
    {
        QTest::addColumn<double>("position"); // of S1 on segment 1; S1-J2 is 50 km less that
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("40 km") << 10.0 << QStringList{};
        QTest::newRow("40,5 km") << 9.5
                                 << QStringList{QStringLiteral("Tur nr.: 3, deltur nr.: 2 : Den typiske regionaltogstur er på 40 km. Den "
                                                               "definerede deltur med regionaltog er på 40,5. Benyt evt. Intercitytog "
                                                               "eller lyntog på strækningen.")};
    }
    void typicalRegionalDistance()
    {
        QFETCH(double, position);
        QFETCH(QStringList, messages);
        FixtureChange moved(QStringLiteral("UPDATE hrldist SET distminsegmentendeID = %1 WHERE bynr = 9101").arg(position),
                            QStringLiteral("UPDATE hrldist SET distminsegmentendeID = 10 WHERE bynr = 9101"));
        test::TrainFixture f;
        f.set({{"TilByNr", 9002}});
        f.run();
        QCOMPARE(f.field("Dist"), 50.0 - position);
        QCOMPARE(f.ui.messages(), messages);
    }

    // The leg's occupancy is rounded to 2 decimals with halves to even; the route line shows the
    // persons as a whole number, also from 1000 on.
    void occupancyRounding_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("blgAbs");
        QTest::addColumn<double>("blgPct");
        QTest::addColumn<QString>("line");
        QTest::newRow("50,125 persons") << 401 << 0.125 << 50.12 << 12.5 << "S1 - S2; Desiro, 1 togsæt; 20 km; Blg 50; Max 401\r\n";
        QTest::newRow("1200 persons") << 4000 << 0.3 << 1200.0 << 30.0 << "S1 - S2; Desiro, 1 togsæt; 20 km; Blg 1200; Max 4000\r\n";
    }
    void occupancyRounding()
    {
        QFETCH(int, seats);
        QFETCH(double, share);
        QFETCH(double, blgAbs);
        QFETCH(double, blgPct);
        QFETCH(QString, line);
        FixtureChange train(QStringLiteral("UPDATE hrlemis SET Kapacitet = %1, \"Belægning_%_\" = %2 WHERE SegmentID = 1 AND ProdLitraID = 6")
                                .arg(seats)
                                .arg(share),
                            QStringLiteral("UPDATE hrlemis SET Kapacitet = 144, \"Belægning_%_\" = 0.35 WHERE SegmentID = 1 AND ProdLitraID = 6"));
        test::TrainFixture f;
        f.run();
        QCOMPARE(f.field("BlgAbs"), blgAbs);
        QCOMPARE(f.field("BlgPct"), blgPct);
        QCOMPARE(f.field("BlgMax"), double(seats));
        CHECK_NEAR(f.field("VehShare"), 200.0 / blgAbs);
        QCOMPARE(f.legs->asString("Segmenter"), line);
    }

    // Legs the model cannot compute get a message and keep what they had. A train type on the
    // route without the rows it needs (a row taken out of the fixture for the test, change and
    // its undo) gets one message naming the product and the missing row; the question of the
    // intercity kind is answered ER, and the electric set (type 4) has no figures of its own.
    void refused_data()
    {
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("change");
        const QString start = QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2");
        QTest::newRow("unknown product") << QVariantMap{{"ProduktID", 5}}
                                         << start + ". Togproduktet \"Regionaltog\" kan ikke beregnes; vælg et af produkterne i listen."
                                         << QStringList();
        QTest::newRow("no route") << QVariantMap{{"TilByNr", 9009}} << "Not found" << QStringList();
        QTest::newRow("0 km") << QVariantMap{{"TilByNr", 9101}} << start + ". Ruten mellem S1 og S1 er 0 km lang." << QStringList();
        QTest::newRow("no persons in the train")
            << QVariantMap{{"UserBlg", true}, {"BlgPct", 50}, {"BlgAbs", 0}}
            << start + ". Der er ingen personer i toget (belægning 0), så turens andel af toget kan ikke beregnes." << QStringList();
        QTest::newRow("S-train pair only the other way")
            << QVariantMap{{"ProduktID", 4}, {"FraByNr", 9202}, {"TilByNr", 9201}} << start + ". Der er ingen S-togsafstand mellem Syd og Nord."
            << QStringList();
        QTest::newRow("metro pair missing") << QVariantMap{{"ProduktID", 6}, {"FraByNr", 9301}, {"TilByNr", 9201}}
                                            << start + ". Der er ingen metroafstand mellem M1 og Nord." << QStringList();
        const QString regional = start + ". Der findes ikke parametre for toget \"Regionaltog\" i databasen.\n";
        QTest::newRow("segment without figures for its type")
            << QVariantMap{} << regional + "Tabellen hrlemis har ingen række for SegmentID 1 og ProdLitraID 6."
            << QStringList{"DELETE FROM hrlemis WHERE SegmentID = 1 AND ProdLitraID = 6",
                           "INSERT INTO hrlemis VALUES (1, 6, 'J1', 'J2', 'MQ', 'Regionaltog', 100, 0.35, 2024, 144, 0, 2500, 185000, 500, "
                           "100, 2000, 10, 50)"};
        QTest::newRow("type without its row")
            << QVariantMap{} << regional + "Tabellen ProdLitr har ingen række for ProdLitraID 6."
            << QStringList{"DELETE FROM ProdLitr WHERE ProdLitraID = 6",
                           "INSERT INTO ProdLitr VALUES (6, 'Desiro, 1 togsæt', 'MQ', 'Regionaltog', 1, 103)"};
        QTest::newRow("technology without reductions")
            << QVariantMap{{"Tog_OV_ReduksID", 7}} << regional + "Tabellen PEmisRed har ingen række for LitraID 6 og ReduksID 7."
            << QStringList();
        QTest::newRow("electric set without figures")
            << QVariantMap{{"ProduktID", 2}, {"Navn", "Intercitytog"}, {"FraByNr", 9001}, {"TilByNr", 9003}}
            << start + ". Der findes ikke parametre for toget \"Intercitytog\" i databasen.\nTabellen PtogEmis har ingen række for "
                       "LitraID 4."
            << QStringList();
    }
    void refused()
    {
        QFETCH(QVariantMap, leg);
        QFETCH(QString, message);
        QFETCH(QStringList, change);
        const QString none = QStringLiteral("SELECT 1");
        FixtureChange missing(change.value(0, none), change.value(1, none));
        test::TrainFixture f;
        f.set(leg);
        f.run();
        QCOMPARE(f.ui.messages(), QStringList{message});
        QVERIFY(!f.legs->asBool("EmisCalc"));
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("gammel"));
        QVERIFY(f.legs->isNull("CO2Land"));
    }

    // S-train (type 14: 18 kWh/km, 336 seats, 25 %) and metro (type 23: 4 kWh/km, 306 places,
    // 25 %) legs: one train-km of electricity, all rural; the route text stays. The leg's fuel
    // (diesel 20 or the electricity fuel 99 of the products' rows) moves no figure.
    void stogAndMetro_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("fuel");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("upstream");
        QTest::addColumn<double>("kWh");
        QTest::addColumn<double>("persons");
        QTest::addColumn<double>("km");
        QTest::addColumn<double>("co2Land");
        QTest::addColumn<double>("mjLand");
        QTest::newRow("S-train") << 4 << 20 << 9201 << 9202 << false << 18.0 << 84.0 << 10.0 << 124.1037 << 2.978489;
        QTest::newRow("S-train, upstream") << 4 << 20 << 9201 << 9202 << true << 18.0 << 84.0 << 10.0 << 132.3773 << 3.091806;
        QTest::newRow("metro") << 6 << 20 << 9302 << 9301 << false << 4.0 << 76.5 << 2.5 << 30.28238 << 0.7267772;
        QTest::newRow("S-train, electricity fuel, upstream")
            << 4 << 99 << 9201 << 9202 << true << 18.0 << 84.0 << 10.0 << 132.3773 << 3.091806;
        QTest::newRow("metro, electricity fuel") << 6 << 99 << 9302 << 9301 << false << 4.0 << 76.5 << 2.5 << 30.28238 << 0.7267772;
    }
    void stogAndMetro()
    {
        QFETCH(int, product);
        QFETCH(int, fuel);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, upstream);
        QFETCH(double, kWh);
        QFETCH(double, persons);
        QFETCH(double, km);
        QFETCH(double, co2Land);
        QFETCH(double, mjLand);
        test::TrainFixture f;
        f.ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId][4] = 20.0f;
        f.set({{"ProduktID", product}, {"FuelID", fuel}, {"FraByNr", from}, {"TilByNr", to}, {"MedregnUpstream", upstream}, {"DPctBy", 0.4}});
        f.run();
        const double x = 2.0 / persons;
        const double u = upstream ? 1.0 : 0.0;
        CHECK_NEAR(f.field("CO2Land"), (300.0 * kWh + kWh * u * 20.0) * x * kAddOn);
        CHECK_NEAR(f.field("MjLand"), (7.2 * kWh + kWh * u * 20.0 / 73.01281168) * x * kAddOn);
        CHECK_NEAR(f.field("CO2Land"), co2Land);
        CHECK_NEAR(f.field("MjLand"), mjLand);
        QCOMPARE(f.field("CO2By"), 0.0);
        QCOMPARE(f.field("MJBy"), 0.0);
        QCOMPARE(f.field("DPctBy"), 0.0);
        QCOMPARE(f.field("DPctLand"), 1.0);
        QCOMPARE(f.field("Dist"), km);
        QCOMPARE(f.field("BlgAbs"), persons);
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("gammel"));
        QVERIFY(f.legs->asBool("EmisCalc"));
        QVERIFY(f.ui.messages().isEmpty());
    }
    // User-defined seat types over 100 km, 2 of 40 persons (x = 0.05): the diesel type 6 (103
    // seats) per seat-km, an urban share of 0 counted as 0.001 of the km; the electric type 8
    // (361 seats) with its whole 1805 kWh booked over the rural km only.
    void userSeatType_data()
    {
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<double>>("values");
        const double x = 0.05 * kAddOn;
        const QVariantMap diesel{{"NavnID", 6}, {"Litra", "Desiro, 1 togsæt"}, {"Dist", 100.0}, {"DPctBy", 0.0}, {"DPctLand", 1.0}};
        // 0.1 urban km of 10.3 seat-km and 100 rural of 10300: per km 103 seat-km either way.
        QTest::newRow("diesel, all rural")
            << diesel << QStringList{"CO2By", "CO2Land", "MJBy", "MjLand", "NOxLand", "PartLand", "DPctBy", "DPctLand", "Dist"}
            << QList<double>{2060 * x, 2060 * x, 25.75 * x, 25.75 * x, 41.2 * x, 1.03 * x, 0, 1, 100};
        // 25.75 MJ per km is 25750/42.7 g of fuel with its upstream.
        QVariantMap upstream = diesel;
        upstream.insert({{"DPctBy", 0.3}, {"DPctLand", 0.7}, {"MedregnUpstream", true}});
        const double fuel = double(float(25.75 * 30 * 1000 / kMJPerKg)) / 30;
        QTest::newRow("diesel, upstream, 30 % urban")
            << upstream << QStringList{"CO2By", "MJBy", "COby", "DPctBy", "DPctLand"}
            << QList<double>{(2060 + fuel * kUpCO2) * x, (25.75 + fuel * kUpMJ) * x, 10.3 * x, 0.3, 0.7};
        const QVariantMap electric{{"NavnID", 8}, {"Litra", "EB med 4 dobbeltdækkervogne"}, {"Dist", 100.0}, {"DPctBy", 0.3},
                                   {"DPctLand", 0.7}};
        QTest::newRow("electric, 30 % urban")
            << electric << QStringList{"CO2By", "MJBy", "CO2Land", "MjLand", "COland", "SO2Land"}
            << QList<double>{0, 0, 300 * 1805 / 70.0 * x, 7.2 * 1805 / 70.0 * x, 0.116 * 1805 / 70.0 * x, 0.042 * 1805 / 70.0 * x};
        // No rural share: the electricity over 0.001 of the km, and that share written, so that
        // the rural field x DPctLand x Dist still gives the whole 541500 g.
        QVariantMap electricUrban = electric;
        electricUrban.insert({{"DPctBy", 1.0}, {"DPctLand", 0.0}});
        QTest::newRow("electric, all urban: nothing dropped")
            << electricUrban << QStringList{"CO2Land", "DPctBy", "DPctLand"} << QList<double>{300 * 1805 / 0.1 * x, 0.999, 0.001};
        QVariantMap electricUp = electric;
        electricUp.insert("MedregnUpstream", true);
        QTest::newRow("electric, upstream: no upstream energy")
            << electricUp << QStringList{"CO2Land", "MjLand"} << QList<double>{320 * 1805 / 70.0 * x, 7.2 * 1805 / 70.0 * x};
    }
    void userSeatType()
    {
        QFETCH(QVariantMap, leg);
        QFETCH(QStringList, names);
        QFETCH(QList<double>, values);
        test::TrainFixture f;
        f.ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId][4] = 20.0f;
        leg.insert({{"BrugerLitra", true}, {"UserBlg", true}, {"BlgAbs", 40.0}});
        f.set(leg);
        f.runUser();
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join('\n')));
        for (int i = 0; i < names.size(); ++i)
            CHECK_NEAR(f.field(qPrintable(names[i])), values[i]);
        QCOMPARE(f.field("BlgMax"), leg.value("NavnID").toInt() == 6 ? 103.0 : 361.0);
        QCOMPARE(f.field("BlgAbs"), 40.0);
        CHECK_NEAR(f.field("VehShare"), 5.0);
        // Only an electric type's calculation writes the electricity's figures.
        QCOMPARE(f.legs->asString("ElProdData"), leg.value("NavnID").toInt() == 6 ? QString() : kMethod2Text);
        QCOMPARE(f.legs->asString("Segmenter"), QString());
        QVERIFY(f.legs->asBool("EmisCalc"));
    }

    // A user-defined S-train (type 14, 18 kWh per train-km) over a typed 10 km, 40 % of them
    // urban: all of it rural and so booked, the distance as typed, the row left for the driver.
    void userSTrainType_data()
    {
        QTest::addColumn<bool>("upstream");
        QTest::newRow("without upstream") << false;
        QTest::newRow("upstream: CO2 but no energy") << true;
    }
    void userSTrainType()
    {
        QFETCH(bool, upstream);
        test::TrainFixture f;
        f.ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId][4] = 20.0f;
        f.set({{"BrugerLitra", true}, {"NavnID", 14}, {"Litra", "S-tog SA"}, {"Dist", 10.0}, {"DPctBy", 0.4}, {"DPctLand", 0.6},
               {"UserBlg", true}, {"BlgAbs", 84.0}, {"BlgMax", 336.0}, {"MedregnUpstream", upstream}});
        f.runUser();
        const double x = 2.0 / 84 * kAddOn;
        QVERIFY(f.ui.messages().isEmpty());
        CHECK_NEAR(f.field("CO2Land"), (upstream ? 320.0 : 300.0) * 18 * x);
        CHECK_NEAR(f.field("MjLand"), 7.2 * 18 * x);
        QCOMPARE(f.field("CO2By"), 0.0);
        QCOMPARE(f.field("MJBy"), 0.0);
        QCOMPARE(f.field("DPctBy"), 0.0);
        QCOMPARE(f.field("DPctLand"), 1.0);
        QCOMPARE(f.field("Dist"), 10.0);
        QCOMPARE(f.field("BlgMax"), 336.0);
        QCOMPARE(f.legs->asString("ElProdData"), kMethod2Text);
        QVERIFY(f.legs->asBool("EmisCalc"));
        QVERIFY(f.legs->isEditing()); // the driver posts it
    }

    // User-defined trains the model cannot compute get a message and keep what they had.
    void userTrainRefused_data()
    {
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QString>("message");
        const QString start = QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2");
        QTest::newRow("not a user train type")
            << QVariantMap{{"NavnID", 17}, {"Litra", "Type 17"}}
            << start + ". Togtypen \"Type 17\" kan ikke beregnes som brugerdefineret tog; vælg en anden togtype.";
        // A type without the rows it needs: one message naming the type.
        QTest::newRow("seat type without values per seat-km")
            << QVariantMap{{"NavnID", 2}, {"Litra", "IC3, 2 togsæt"}}
            << start + ". Der findes ikke parametre for togtypen \"IC3, 2 togsæt\" i databasen.\nTabellen PtogEmis har ingen række "
                       "for LitraID 2.";
        QTest::newRow("seat type with a technology without reductions")
            << QVariantMap{{"Tog_OV_ReduksID", 7}}
            << start + ". Der findes ikke parametre for togtypen \"Desiro, 1 togsæt\" i databasen.\nTabellen PEmisRed har ingen "
                       "række for LitraID 6 og ReduksID 7.";
        QTest::newRow("S-train type without its electricity")
            << QVariantMap{{"NavnID", 13}, {"Litra", "S-tog SE"}}
            << start + ". Der findes ikke parametre for togtypen \"S-tog SE\" i databasen.\nTabellen stogenrg har ingen række for "
                       "ProdLitraID 13.";
        QTest::newRow("0 km") << QVariantMap{{"Dist", 0.0}} << start + ". Afstanden skal være over 0 km.";
        QTest::newRow("no persons in the train")
            << QVariantMap{{"BlgAbs", 0.0}}
            << start + ". Der er ingen personer i toget (belægning 0), så turens andel af toget kan ikke beregnes.";
    }
    void userTrainRefused()
    {
        QFETCH(QVariantMap, leg);
        QFETCH(QString, message);
        test::TrainFixture f;
        f.set({{"BrugerLitra", true}, {"NavnID", 6}, {"Litra", "Desiro, 1 togsæt"}, {"Dist", 100.0}, {"DPctBy", 0.0}, {"DPctLand", 1.0},
               {"UserBlg", true}, {"BlgAbs", 40.0}});
        f.set(leg);
        f.runUser();
        QCOMPARE(f.ui.messages(), QStringList{message});
        QVERIFY(!f.legs->asBool("EmisCalc"));
        QCOMPARE(f.legs->asString("Segmenter"), QStringLiteral("gammel"));
        QVERIFY(f.legs->isNull("CO2Land"));
    }
};

QTEST_GUILESS_MAIN(TestPassengerTrain)
#include "tst_passengertrain.moc"
