// The passenger ferry share in car units, the ferry panel's edits, and the freight ferry's loads.
#include "legfixture.h"
#include "models/calc/calccontext.h"
#include "models/sea_air/tpfrgf.h"
#include "trips/input/rangecheck.h"
#include "trips/loads/ferryloads.h"
#include "trips/loads/vehshare.h"

#include <QtTest>

using namespace vorn;

namespace {

// Only the columns the share reads; the real catalogue has many more.
const QString kPfrg = QStringLiteral("CREATE TABLE Pfrg (ID INTEGER PRIMARY KEY, Navn VARCHAR(255), MaxBusser DOUBLE)");

// The messages by short name, as the user reads them.
const QMap<QString, QString> kMessages{
    {"cars", "Antal biler overstiger færgens kapacitet.\n\nAntal biler ændret til det højst tilladte antal."},
    {"per car", "Antal personer per bil overstiger det tilladte antal.\n\nAntal personer per bil ændret til det højst tilladte antal."},
    {"buses", "Antal busser overstiger færgens kapacitet.\n\nAntal busser på færgen ændret til det højst tilladte antal.\n\n"
              "Det kan skyldes at færgen allerede er fyldt med personbiler. (reducer evt antallet af personbiler for at få plads til flere busser"},
    {"per bus", "Antal personer per bus overstiger det tilladte antal.\n\nAntal personer per bus ændret til det højst tilladte antal."},
    {"walk-on", "Antal passagerer på færgen overstiger det tilladte antal. Antallet af landgangspassagerer er ændret så det samlede antal "
                "passagerer ikke overstiger det højst tilladte.\n\nReducer antal biler, busser eller landgangspassagerer på færgen."},
    {"no car", "Der er valgt ombordstigning i bil, men der er ingen bil på færgen. Antal biler på færgen ændret til 1\n\n"
               "Ret eventuelt denne værdier til så den svarer til de faktiske forhold"},
    {"no bus", "Der er valgt ombordstigning i bus, men der er ingen busser på færgen. Antal busser er ændret til 1\n\n"
               "Ret eventuelt denne værdier til så den svarer til de faktiske forhold"},
    {"empty buses", "Der er valgt ombordstigning i bus, men der er ingen passagerer i busserne på færgen. Antal passagerer per bus er ændret til 10\n\n"
                    "Ret eventuelt denne værdier til så den svarer til de faktiske forhold"},
    {"no walk-on", "Der er valgt ombordstigning som fodgænger, men der er angivet \"0\" landgangspassagerer på færgen. Antal landgangspassager er ændret til 1\n\n"
                   "Ret denne værdier til så den svarer til de faktiske forhold"},
    {"overbooked", "Der er overbelægning på færgen. Der kan ikke beregnes emissioner på denne færge. Gå tilbage og reducer antal biler eller antal busser og prøv igen."},
};

// A conventional ferry with 100 car places and 200 passenger places carrying 20 cars of 2,
// 2 buses of 30 and 50 walk-on passengers; a chain of 2 persons.
QVariantMap ferryLeg(int ombord, const QVariantMap &changes = {})
{
    QVariantMap m{{"Navn", "Testfærgen"}, {"Subtype", "Konventionel"}, {"Ombord", ombord}, {"UserBlgPers", 2},
                  {"BlgOAbs", 20}, {"BlgOMax", 100}, {"BlgAbsBusO", 2}, {"BlgAbsFod", 50}, {"BlgAbsLbil", 0},
                  {"BlgAbsPers", 2}, {"BlgMaxPers", 5}, {"BlgAbsBus", 30}, {"BlgMaxBus", 54}, {"BlgMax", 200},
                  {"BlgMaxFod", 100}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        m[it.key()] = it.value();
    return m;
}

void compareFields(const db::Dataset &legs, const QVariantMap &expected)
{
    test::compareFields(legs, expected, 1e-6);
}

} // namespace

class TestFerryShare : public QObject {
    Q_OBJECT

    test::LegFixture m_fx;
    calc::CalcContext m_ctx{Side::Passenger};

    // The leg in edit state, as the callers leave it, and the catalogue on its ferry.
    db::Dataset &ferry(const QVariantMap &leg, const QVariant &maxBusser)
    {
        const QString busser = maxBusser.isNull() ? QStringLiteral("NULL") : maxBusser.toString();
        db::Dataset &legs = m_fx.open(Side::Passenger, leg,
                                      {kPfrg, QStringLiteral("INSERT INTO Pfrg VALUES (1, 'Andenfærgen', 0)"),
                                       QStringLiteral("INSERT INTO Pfrg VALUES (2, 'Testfærgen', %1)").arg(busser)});
        legs.edit();
        return legs;
    }

private slots:
    void initTestCase() { test::useDanishLocale(); }
    void cleanup() { m_fx.reset(); }

    void share_data()
    {
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QVariant>("maxBusser");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<double>("share");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QVariantMap>("written");
        const QVariant ten(10);
        const QStringList none;

        // Car units: 50 walk-on x 0,1 + 2 buses x 3 + 20 cars = 31.
        QTest::newRow("by car") << ferryLeg(2) << ten << none << 20.0 / 31 / 40 * 200 << none
                                << QVariantMap{{"BlgMaxBusO", 10}, {"BlgMaxFod", 100}, {"BlgAbs", 150}, {"BlgOPct", 20},
                                               {"BlgPctBusO", 20}, {"BlgPctPers", 40}, {"BlgPctBus", 3000.0 / 54},
                                               {"BlgPctFod", 50}, {"BlgPct", 75}};
        QTest::newRow("on foot") << ferryLeg(1) << ten << none << 5.0 / 31 / 50 * 200 << none << QVariantMap{};
        QTest::newRow("by bus") << ferryLeg(3) << ten << none << 6.0 / 31 / 60 * 200 << none << QVariantMap{};
        QTest::newRow("by car, 1 per car") << ferryLeg(2, {{"BlgAbsPers", 1}}) << ten << none << 20.0 / 31 / 20 * 200 << none
                                           << QVariantMap{{"BlgMaxFod", 120}, {"BlgAbs", 130}, {"BlgPctPers", 20}};
        QTest::newRow("by car, 4 per car") << ferryLeg(8, {{"BlgAbsPers", 4}}) << ten << none << 20.0 / 31 / 80 * 200 << none
                                           << QVariantMap{{"BlgMaxFod", 60}, {"BlgAbs", 190}, {"BlgPctFod", 5000.0 / 60}};
        QTest::newRow("goods take room") << ferryLeg(2, {{"BlgAbsLbil", 10}, {"BlgMaxLbil", 40}}) << ten << none
                                         << 20.0 / 41 / 40 * 200 << none << QVariantMap{{"BlgPctLbil", 25}};
        // A bus takes 16 car units on a fast ferry: room for Int(80 / 16) = 5 buses, 57 units on board.
        QTest::newRow("fast ferry by car") << ferryLeg(5, {{"Subtype", "Hurtig"}}) << ten << none << 20.0 / 57 / 40 * 200 << none
                                           << QVariantMap{{"BlgMaxBusO", 5}, {"BlgPctBusO", 40}};
        QTest::newRow("fast ferry on foot") << ferryLeg(4, {{"Subtype", "Hurtig"}}) << ten << none << 5.0 / 57 / 50 * 200 << none << QVariantMap{};
        QTest::newRow("fast ferry by bus") << ferryLeg(6, {{"Subtype", "Hurtig"}}) << ten << none << 32.0 / 57 / 60 * 200 << none << QVariantMap{};
        QTest::newRow("buses limited by the ferry") << ferryLeg(3, {{"BlgAbsBusO", 4}}) << QVariant(3) << none << 9.0 / 34 / 90 * 200
                                                    << QStringList{"buses"} << QVariantMap{{"BlgAbsBusO", 3}, {"BlgMaxBusO", 3}, {"BlgMaxFod", 70}};
        // 120 cars on 100 places: the cars become 100, the buses 0, the walk-on passengers 0.
        QTest::newRow("cars above capacity") << ferryLeg(2, {{"BlgOAbs", 120}}) << ten << none << 100.0 / 100 / 200 * 200
                                             << QStringList{"cars", "buses", "walk-on"}
                                             << QVariantMap{{"BlgOAbs", 100}, {"BlgAbsBusO", 0}, {"BlgMaxBusO", 0}, {"BlgAbsFod", 0},
                                                            {"BlgMaxFod", 0}, {"BlgPctFod", 0}, {"BlgPctBusO", 0}, {"BlgOPct", 100}};
        QTest::newRow("persons per car and bus above their maxima")
            << ferryLeg(2, {{"BlgAbsPers", 7}, {"BlgAbsBus", 60}, {"BlgMax", 400}}) << ten << none << 20.0 / 31 / 100 * 200
            << QStringList{"per car", "per bus"} << QVariantMap{{"BlgAbsPers", 5}, {"BlgAbsBus", 54}, {"BlgMaxFod", 192}, {"BlgAbsFod", 50}};
        // A count filled in for the boarding form counts in the figures: the car of 2 leaves
        // 200 - 62 = 138 walk-on places, and 2 + 60 + 50 = 112 persons are on board.
        QTest::newRow("no car when boarding by car")
            << ferryLeg(2, {{"BlgOAbs", 0}}) << ten << none << 1.0 / 12 / 2 * 200 << QStringList{"no car"}
            << QVariantMap{{"BlgOAbs", 1}, {"BlgOPct", 1}, {"BlgAbs", 112}, {"BlgPct", 56}, {"BlgMaxBusO", 10},
                           {"BlgMaxFod", 138}, {"BlgPctFod", 5000.0 / 138}};
        // 20 cars of 3 and 2 buses of 30: 80 walk-on places left, 170 on board.
        QTest::newRow("persons per car asked for")
            << ferryLeg(2, {{"BlgAbsPers", 0}}) << ten << QStringList{"3"} << 20.0 / 31 / 60 * 200 << none
            << QVariantMap{{"BlgAbsPers", 3}, {"BlgPctPers", 60}, {"BlgAbs", 170}, {"BlgMaxFod", 80}, {"BlgPctFod", 62.5}};
        QTest::newRow("no bus when boarding by bus")
            << ferryLeg(3, {{"BlgAbsBusO", 0}}) << ten << none << 3.0 / 28 / 30 * 200 << QStringList{"no bus"}
            << QVariantMap{{"BlgAbsBusO", 1}, {"BlgPctBusO", 10}, {"BlgAbs", 120}, {"BlgMaxFod", 130}};
        QTest::newRow("empty buses when boarding by bus")
            << ferryLeg(3, {{"BlgAbsBus", 0}}) << ten << none << 6.0 / 31 / 20 * 200 << QStringList{"empty buses"}
            << QVariantMap{{"BlgAbsBus", 10}, {"BlgPctBus", 1000.0 / 54}, {"BlgAbs", 110}, {"BlgMaxFod", 140}};
        // 1 of 100 walk-on places; 40 + 60 + 1 = 101 of 200 persons.
        QTest::newRow("no walk-on passenger when boarding on foot")
            << ferryLeg(10, {{"BlgAbsFod", 0}}) << ten << none << 0.1 / 26.1 / 1 * 200 << QStringList{"no walk-on"}
            << QVariantMap{{"BlgAbsFod", 1}, {"BlgPctFod", 1}, {"BlgAbs", 101}, {"BlgPct", 50.5}};
        QTest::newRow("no boarding form") << ferryLeg(11, {{"BlgOAbs", 0}, {"BlgAbsFod", 0}}) << ten << none << 0.0 << none
                                          << QVariantMap{{"BlgOAbs", 0}, {"BlgAbsFod", 0}};
        QTest::newRow("no ferry named: counts still corrected")
            << ferryLeg(2, {{"Navn", QVariant()}, {"BlgOAbs", 120}}) << ten << none << 0.0 << QStringList{"cars", "buses", "walk-on"}
            << QVariantMap{{"BlgOAbs", 100}};
        // 150 persons on 50 places: the walk-on count goes negative, which the calculation refuses.
        QTest::newRow("overbooked") << ferryLeg(2, {{"BlgMax", 50}}) << ten << none << 20.0 / 21 / 40 * 200
                                    << QStringList{"walk-on", "overbooked"} << QVariantMap{{"BlgAbsFod", -50}, {"BlgMaxFod", -50}, {"BlgPctFod", 0}};
        QTest::newRow("overbooked on foot") << ferryLeg(1, {{"BlgMax", 50}}) << ten << none << 0.0
                                            << QStringList{"walk-on", "overbooked"} << QVariantMap{{"BlgAbsFod", -50}};
        // A ferry row with its capacities and counts empty: every percentage is 0, no division.
        // The car filled in for the chain, with the 2 persons asked for, is on a ferry of no
        // places: overbooked.
        QTest::newRow("capacities of 0")
            << QVariantMap{{"Navn", "Testfærgen"}, {"Ombord", 5}, {"UserBlgPers", 2}} << QVariant()
            << QStringList{"<ok>", "2", "<ok>"} << 100.0
            << QStringList{"no car", "overbooked"}
            << QVariantMap{{"BlgOAbs", 1}, {"BlgAbsPers", 2}, {"BlgMaxBusO", 0}, {"BlgMaxFod", -2}, {"BlgAbs", 2}, {"BlgOPct", 0},
                           {"BlgPctBusO", 0}, {"BlgPctPers", 0}, {"BlgPctBus", 0}, {"BlgPctFod", 0}, {"BlgPct", 0},
                           {"BlgPctLbil", 0}};
    }
    void share()
    {
        QFETCH(QVariantMap, leg);
        QFETCH(QVariant, maxBusser);
        QFETCH(QStringList, answers);
        QFETCH(double, share);
        QFETCH(QStringList, messages);
        QFETCH(QVariantMap, written);

        db::Dataset &legs = ferry(leg, maxBusser);
        test::BoundedUi u;
        // Messages are answered first, unless the answers give them their place among dialogs.
        if (!answers.contains("<ok>"))
            for (int i = 0; i < messages.size(); ++i)
                u.answerButton(ui::Ok);
        test::script(u, answers);
        models::TPFrgF frg(u, *m_fx.conn, legs, m_ctx);
        frg.e.open();
        QVERIFY(frg.e.locate("Navn", "Testfærgen"));
        double got = -1;
        try {
            got = frg.GetVehShare();
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QVERIFY(qAbs(got - share) <= 1e-9 * qMax(1.0, share));
        QStringList shown;
        for (const QString &m : u.messages())
            shown << kMessages.key(m, QStringLiteral("? ") + m);
        QCOMPARE(shown, messages);
        for (const ui::Shown &s : u.shown())
            if (s.kind == ui::Shown::Message)
                QCOMPARE(s.messageKind, ui::MessageKind::Plain);
        compareFields(legs, written);
        QVERIFY(legs.isEditing());
    }

    void asksForPersonsPerCarFrom1To5()
    {
        db::Dataset &legs = ferry(ferryLeg(2, {{"BlgAbsPers", 0}}), 10);
        test::BoundedUi u;
        test::script(u, {"0", "6", "2"});
        models::TPFrgF frg(u, *m_fx.conn, legs, m_ctx);
        frg.e.open();
        frg.e.locate("Navn", "Testfærgen");
        frg.GetVehShare();
        const QString q = QStringLiteral("Personer per bil er sat til  %1|Der skal indtastes en værdi mellem  1 og 5|%2");
        QCOMPARE(test::dialogs(u), (QStringList{q.arg("0", "0"), q.arg("0", "0"), q.arg("6", "6")}));
        QCOMPARE(legs.asDouble("BlgAbsPers"), 2.0);
        QVERIFY(u.messages().isEmpty());
    }

    void boardingClass_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("cls");
        for (int id : {1, 4, 7, 10})
            QTest::addRow("%d on foot", id) << id << 1;
        for (int id : {2, 5, 8})
            QTest::addRow("%d by car", id) << id << 2;
        for (int id : {3, 6, 9})
            QTest::addRow("%d by bus", id) << id << 3;
        for (int id : {0, 11, -1})
            QTest::addRow("%d none", id) << id << 0;
    }
    void boardingClass()
    {
        QFETCH(int, id);
        QFETCH(int, cls);
        QCOMPARE(models::TPFrgF::boardingClass(id), cls);
    }

    // The ferry panel's number edits: the range check, then the share from the ferry model.
    void panelEdits_data()
    {
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QVariantMap>("expected");
        const QString between = QStringLiteral("Der skal indtastes en værdi mellem  ");

        QTest::newRow("walk-on passengers typed")
            << ferryLeg(1) << "FrgBlgAbsFod" << "20" << QStringList{} << QStringList{}
            << QVariantMap{{"BlgAbsFod", 20}, {"VehShare", 2.0 / 28 / 20 * 200}, {"BlgAbs", 120}};
        QTest::newRow("cars above the car places")
            << ferryLeg(2) << "FrgBlgAbsO" << "150" << QStringList{"<cancel>"}
            << QStringList{"Antal biler på færgen er sat til  150|" + between + "0 og 100|1"}
            << QVariantMap{{"BlgOAbs", 1}, {"VehShare", 1.0 / 12 / 2 * 200}};
        QTest::newRow("text as persons per car: 0 accepted, then asked for")
            << ferryLeg(2) << "FrgBlgAbs" << "x" << QStringList{"<cancel>", "4"}
            << QStringList{"Antal personer per bil er sat til  x|" + between + "1 og 5|0",
                           "Personer per bil er sat til  0|" + between + "1 og 5|0"}
            << QVariantMap{{"BlgAbsPers", 4}, {"VehShare", 20.0 / 31 / 80 * 200}};
        QTest::newRow("persons per bus above 54")
            << ferryLeg(3) << "frgBlgAbsBusO" << "60" << QStringList{"<cancel>"}
            << QStringList{"Antal personer per bus er sat til  60|" + between + "0 og 54|27"}
            << QVariantMap{{"BlgAbsBus", 27}, {"VehShare", 6.0 / 31 / 54 * 200}};
        QTest::newRow("buses above the bus places")
            << ferryLeg(3, {{"BlgMaxBusO", 10}, {"BlgMax", 300}}) << "frgBlgAbsBus" << "12" << QStringList{"4"}
            << QStringList{"Antal busser på færgen er sat til  12|" + between + "0 og 10|1"}
            << QVariantMap{{"BlgAbsBusO", 4}, {"VehShare", 12.0 / 37 / 120 * 200}};
        // 5 car units of goods on 20: 25 %; they take room, 5 + 6 + 20 + 5 = 36 car units.
        QTest::newRow("goods typed")
            << ferryLeg(2, {{"BlgMaxLbil", 20}}) << "FrgBlgAbsLBil" << "5" << QStringList{} << QStringList{}
            << QVariantMap{{"BlgAbsLbil", 5}, {"BlgPctLbil", 25}, {"VehShare", 20.0 / 36 / 40 * 200}};
        // An empty goods maximum reads as 0: only 0 goods fit.
        QTest::newRow("goods without a maximum")
            << ferryLeg(2) << "FrgBlgAbsLBil" << "3" << QStringList{"<cancel>", "0"}
            << QStringList{"Antal lastbiler på færgen er sat til  3|" + between + "0 og 0|1",
                           "Antal lastbiler på færgen er sat til  1|" + between + "0 og 0|1"}
            << QVariantMap{{"BlgAbsLbil", 0}, {"VehShare", 20.0 / 31 / 40 * 200}};
    }
    void panelEdits()
    {
        QFETCH(QVariantMap, leg);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(QVariantMap, expected);

        db::Dataset &legs = ferry(leg, 10);
        legs.post();
        test::BoundedUi u;
        test::script(u, answers);
        models::TPFrgF frg(u, *m_fx.conn, legs, m_ctx);
        frg.e.open();
        frg.e.locate("Navn", "Testfærgen");
        trips::RangeCheckHooks hooks;
        int panelUpdates = 0;
        hooks.chosenCheck = [&](trips::ChosenGuard g) { return trips::ChosenCheck(u, g, !legs.asString("Navn").isEmpty()); };
        hooks.ferryShare = [&] { return frg.GetVehShare(); };
        hooks.updateVehSharePanels = [&] { ++panelUpdates; };
        trips::RangeCheck check(u, Side::Passenger, hooks);
        trips::RangeOutcome out;
        try {
            out = check.edited(legs, edit, typed);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QCOMPARE(test::dialogs(u), dialogs);
        QCOMPARE(u.messages(), QStringList{});
        QCOMPARE(out.status, trips::RangeOutcome::Written);
        QVERIFY(out.shareSet);
        QCOMPARE(panelUpdates, 1);
        compareFields(legs, expected);
    }

    // After overbooking the walk-on maximum is negative: the edit must not trap the user.
    void negativeWalkOnMaximumDoesNotTrap()
    {
        db::Dataset &legs = ferry(ferryLeg(1, {{"BlgMaxFod", -5}, {"BlgAbsFod", -5}}), 10);
        test::BoundedUi u;
        trips::RangeCheckHooks hooks;
        bool shareAsked = false;
        hooks.ferryShare = [&] {
            shareAsked = true;
            return 0.0;
        };
        trips::RangeCheck check(u, Side::Passenger, hooks);
        const trips::RangeOutcome out = check.edited(legs, "FrgBlgAbsFod", "3");
        QCOMPARE(out.status, trips::RangeOutcome::Refused);
        QVERIFY(test::dialogs(u).isEmpty());
        QCOMPARE(u.messages(), QStringList{"Antal passagerer overstiger færgens kapacitet."});
        QCOMPARE(legs.asDouble("BlgAbsFod"), -5.0);
        QVERIFY(!shareAsked);
    }

    void fillsEmptyFerryFields()
    {
        db::Dataset &legs = m_fx.open(Side::Passenger, {{"BlgOMax", 40}, {"BlgAbsBus", 12}});
        legs.edit();
        trips::FillEmptyFerryFields(legs);
        compareFields(legs, {{"BlgMaxPers", 1}, {"BlgOMax", 40}, {"BlgMaxBusO", 1}, {"BlgMaxBus", 1}, {"BlgMaxFod", 1}, {"BlgMax", 1},
                             {"BlgAbsPers", 0}, {"BlgOAbs", 0}, {"BlgAbsBusO", 0}, {"BlgAbsBus", 12}, {"BlgAbsFod", 0}, {"BlgAbs", 0},
                             {"BlgMaxLbil", QVariant()}, {"BlgAbsLbil", QVariant()}});
    }

    void freightFerryLoads_data()
    {
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap base{{"BlgOMax", 100}, {"BlgOAbs", 10}, {"BlgLBilMax", 25}, {"BlgLbilAbs", 20},
                               {"BlgAbsBil", 5}, {"OmbordPBE", 2}, {"UserBlgTon", 15}};
        auto with = [&base](const QVariantMap &changes) {
            QVariantMap m = base;
            for (auto it = changes.begin(); it != changes.end(); ++it)
                m[it.key()] = it.value();
            return m;
        };
        // 15 t in lorries of 20 t: 0,75 lorry of 2 car units, over 10 + 5 car units on board. The
        // tonnes count lorries, not car units: 100 / 2 x 25 = 1250 t can go, 10 / 2 x 20 = 100 t go.
        QTest::newRow("lorries and other traffic")
            << base << true
            << QVariantMap{{"BlgOAbs", 10}, {"BlgOPct", 10}, {"BlgMax", 1250}, {"BlgAbs", 100}, {"BlgPct", 8},
                           {"VehShare", 10}, {"VehShare1", 10}, {"VehShare2", 0.1}};
        // 450 car units of 40 t lorries (4 car units each) with 24 t room, 38,8 car units of them
        // on board with 18 t: 112,5 x 24 = 2700 t, 9,7 x 18 = 174,6 t.
        QTest::newRow("40 t lorries")
            << with({{"BlgOMax", 450}, {"BlgOAbs", 38.8}, {"BlgLBilMax", 24}, {"BlgLbilAbs", 18}, {"BlgAbsBil", 69},
                     {"OmbordPBE", 4}, {"UserBlgTon", 18}})
            << true << QVariantMap{{"BlgMax", 2700}, {"BlgAbs", 174.6}, {"BlgPct", 6.4666667}};
        QTest::newRow("at least the chain's own vehicle") << with({{"BlgOAbs", 1}, {"BlgAbsBil", 0}}) << true
                                                         << QVariantMap{{"BlgOAbs", 2}, {"BlgOPct", 2}, {"VehShare", 75}};
        QTest::newRow("no lorry places: nothing happens") << with({{"BlgOMax", 0}}) << false
                                                         << QVariantMap{{"BlgOAbs", 10}, {"BlgMax", QVariant()}, {"VehShare", QVariant()}};
        // No share can be worked out from these: they are told, nothing is written, OK stays.
        QTest::newRow("no load per lorry") << with({{"BlgLbilAbs", 0}}) << false
                                           << QVariantMap{{"BlgAbs", QVariant()}, {"VehShare", QVariant()}};
        QTest::newRow("negative other traffic") << with({{"BlgAbsBil", -5}}) << false
                                                << QVariantMap{{"BlgOPct", QVariant()}, {"VehShare", QVariant()}};
        // Lorries counted in car units: 160 trailers of 3,11 car units on a ferry of 200, 18 t
        // each, a chain of 18 t: one trailer of 3,11 car units over 497,6 car units = 0,625 %.
        QTest::newRow("trailers in car units")
            << with({{"BlgOMax", 622}, {"BlgOAbs", 497.6}, {"BlgLBilMax", 25}, {"BlgLbilAbs", 18}, {"BlgAbsBil", 0},
                     {"OmbordPBE", 3.11}, {"UserBlgTon", 18}})
            << true << QVariantMap{{"BlgOAbs", 497.6}, {"BlgOPct", 80}, {"BlgAbs", 2880}, {"VehShare", 0.625}};
        // The load per lorry and the other traffic typed with the lorries: 20 of 25 t is 80 %, 5 of
        // 12 car units 41,7 % (to one decimal, as the ferry's choice gives it).
        QTest::newRow("load and other traffic typed")
            << with({{"BlgMaxBil", 12}}) << true << QVariantMap{{"BlgLbilPct", 80}, {"BlgPctBil", 41.7}};
        // A ferry without load capacity per lorry: its load percentage is 0, the share still follows.
        QTest::newRow("capacity of 0") << with({{"BlgLBilMax", 0}}) << true
                                       << QVariantMap{{"BlgMax", 0}, {"BlgPct", 0}, {"VehShare", 10}};
    }
    void freightFerryLoads()
    {
        QFETCH(QVariantMap, leg);
        QFETCH(bool, applied);
        QFETCH(QVariantMap, expected);
        db::Dataset &legs = m_fx.open(Side::Freight, leg);
        const trips::FreightFerryOk ok = trips::applyFreightFerryLoads(legs, "40t lastbil");
        QCOMPARE(ok.applied, applied);
        // A refusal that is not the ferry's lack of lorry room is told.
        QCOMPARE(ok.message.isEmpty(), applied || leg.value("BlgOMax").toDouble() == 0);
        compareFields(legs, expected);
        QCOMPARE(legs.asString("Ombord"), applied ? QString("40t lastbil") : QString());
        QCOMPARE(legs.isEditing(), !applied);
    }
};

QTEST_GUILESS_MAIN(TestFerryShare)
#include "tst_ferryshare.moc"
