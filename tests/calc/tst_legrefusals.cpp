// A run over car legs made as the trip window makes them, some of them changed in the file as a
// hand-edited or damaged scenario may hold them: each such leg is refused with a message naming
// its chain, leg and field, the others are computed, and the run's count adds up.
#include "app/appservices.h"
#include "app/sideset.h"
#include "models/road/tpbilf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/files/filecopy.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/calc/sidedriver.h"
#include "trips/tripsession.h"
#include "trips/vehicles/passengervehicles.h"

#include <QSqlQuery>
#include <QtTest>

using namespace vorn;
using namespace vorn::trips;

namespace {

// The passenger side over a copy of the installed system database, with n car legs (chain i,
// leg 1) of a petrol car, 20 km, two persons, 40 % other roads rural, 4.5 % other roads urban
// and the rest on rural motorways.
struct CarRun {
    explicit CarRun(int n) : app(app::DataFolder(tree.root()), ui)
    {
        app.system.setDatabasePath(app.folder.systemDb());
        app.system.open();
        files::copyOverwrite(app.folder.templateDb(Side::Passenger), app.folder.workingDb(Side::Passenger));
        set = std::make_unique<app::HeadlessSide>(Side::Passenger, app);
        set->open();
        TripSession &s = set->session();
        PassengerVehicleChoice choice(PassengerChoiceContext{s, ui, app.start, nullptr});
        db::Dataset &e = s.models.PBilF->e;
        QVERIFY(e.locate(QStringLiteral("FuelType"), QStringLiteral("Benzin")));
        const QVariant car = e.value(QStringLiteral("Beskrivelse"));
        db::Dataset &legs = s.TureT;
        for (int i = 1; i <= n; ++i) {
            legs.append();
            test::setValues(legs, {{"Turnr", i}, {"Deltur", 1}, {"Type", "Bil"}, {"UserBlgPers", 2.0}, {"Dist", 20.0},
                                   {"DPctVejL", 40.0}, {"DPctVejB", 4.5}, {"DPctMotB", 0.0}, {"DPctMotL", 55.5}});
            legs.setValue(QStringLiteral("Navn"), car);
            QVERIFY(choice.eNavnPBilCloseUp().copied);
            legs.post();
        }
        ui.clear();
    }

    TripSession &session() { return set->session(); }
    void sql(const QString &text) { session().VORNUser.exec(text); }

    // Runs every leg, as "Beregn emissioner" does.
    void run()
    {
        session().TureT.refresh();
        SideDriver driver(session(), {});
        driver.Alleture1Click();
        outcome = driver.driver().outcome();
        computed = driver.driver().counted();
        refused = driver.driver().refused();
    }

    QVariant stored(int turnr, const char *field)
    {
        QSqlQuery q = session().VORNUser.query(QStringLiteral("SELECT \"%1\" FROM Pture WHERE Turnr = ?").arg(QLatin1String(field)),
                                               {turnr});
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    }

    test::DataTree tree;
    ui::ScriptedUi ui;
    app::AppServices app;
    std::unique_ptr<app::HeadlessSide> set;
    CalcDriver::Outcome outcome = CalcDriver::Outcome::NotRun;
    int computed = -1;
    int refused = -1;
};

QString refusal(int turnr, const QString &reason)
{
    return QStringLiteral("Der kan ikke beregnes emissioner på tur: %1 deltur: 1. %2").arg(turnr).arg(reason);
}

} // namespace

class TestLegRefusals : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void eachLegIsRefusedForItsOwnNumbers()
    {
        CarRun r(10);
        r.sql("UPDATE Pture SET VehShare = NULL WHERE Turnr = 2");
        r.sql("UPDATE Pture SET VehShare = '' WHERE Turnr = 3");
        r.sql("UPDATE Pture SET EURO56Correction = NULL WHERE Turnr = 4");
        r.sql("UPDATE Pture SET EURO56Correction = '' WHERE Turnr = 5");
        r.sql("UPDATE Pture SET DPctVejB = 0 WHERE Turnr = 6"); // the shares add up to 95.5 %
        r.sql("UPDATE Pture SET Navn = NULL, Dist = NULL WHERE Turnr = 7"); // incomplete: no car, and no distance either
        r.sql("UPDATE Pture SET Navn = 'En bil, der ikke findes' WHERE Turnr = 8"); // not in the catalogue
        r.sql("UPDATE Pture SET L100Km = 1e308 WHERE Turnr = 9"); // more than a Single holds
        r.run();

        QCOMPARE(r.outcome, CalcDriver::Outcome::Completed);
        const QStringList expected{
            refusal(2, "Feltet VehShare er tomt, men skal udfyldes."),
            refusal(3, "Feltet VehShare er tomt, men skal udfyldes."),
            refusal(4, "Feltet EURO56Correction er tomt, men skal udfyldes."),
            refusal(5, "Feltet EURO56Correction er tomt, men skal udfyldes."),
            "Fejlagtig fordeling på vejtyper. I Turkædenr 6 delturnr 1 summer de fire felter til 95,5 og ikke til 100. "
            "Derfor kan der ikke beregnes energiforbrug og emissioner på denne tur.\n\nRet felterne så alle er "
            "større end eller lig med 0, og så de fire felter summer til 100.",
            "Der kan ikke beregnes emissioner på tur: 7 deltur: 1 på grund af mangelfuld specifikation af transportmiddel "
            "eller rute",
            refusal(8, "Den valgte bil findes ikke i databasen."),
        };
        const QStringList shown = r.ui.messages();
        QCOMPARE(shown.size(), expected.size() + 2);
        QCOMPARE(shown.mid(0, expected.size()), expected);
        QVERIFY(shown.at(expected.size()).startsWith("I turtabellen står der: En bil, der ikke findes"));
        QCOMPARE(shown.last(), refusal(9, "Feltet \"Brændstof (l/100 km)\" holder et tal, som feltet ikke kan rumme."));

        // Legs 1 and 10 are computed with the car's values; the refused legs keep what they had.
        for (int t : {1, 10}) {
            QCOMPARE(r.stored(t, "EmisCalc").toInt(), 1);
            QVERIFY(r.stored(t, "CO2By").toDouble() > 0);
            QVERIFY(r.stored(t, "MjLand").toDouble() > 0);
        }
        QCOMPARE(r.stored(1, "CO2Land"), r.stored(10, "CO2Land"));
        for (int t = 2; t <= 9; ++t) {
            QCOMPARE(r.stored(t, "EmisCalc").toInt(), 0);
            QVERIFY(r.stored(t, "CO2Land").isNull());
        }
        QCOMPARE(r.computed, 2);
        QCOMPARE(r.refused, 8);
    }

    // An empty odometer reading is 0 km: such a leg is computed as with the 0 typed.
    void emptyOdometerReadsAsZero()
    {
        CarRun r(2);
        r.sql("UPDATE Pture SET Slitage = 0 WHERE Turnr = 1");
        r.sql("UPDATE Pture SET Slitage = NULL WHERE Turnr = 2");
        r.run();
        QVERIFY2(r.ui.messages().isEmpty(), qPrintable(r.ui.messages().join(" | ")));
        QCOMPARE(r.computed, 2);
        for (const char *f : {"COby", "COland", "HCland", "NOxLand", "CO2Land", "MjLand", "DPctBy", "DPctLand"})
            QCOMPARE(r.stored(2, f), r.stored(1, f));
    }

    // Road-type shares are stored with one decimal: Allingåbro-Ryomgård has 18.8 % on urban and
    // 81.3 % on rural other roads, 100.1 % in all. A sum within 0.2 of 100 is computed with the
    // shares scaled to 100 % of the distance: the urban fraction is 18.8 / 100.1 and the values per
    // km are those of leg 1, on the same two road types adding up to 100; the leg keeps its
    // shares. Any other sum, a negative and an empty share refuse the leg, saying which.
    void roadSharesFromRounding_data()
    {
        QTest::addColumn<QString>("urban"); // DPctVejB, as SQL
        QTest::addColumn<double>("rural"); // DPctVejL
        QTest::addColumn<double>("dpctBy"); // the urban fraction of a computed leg
        QTest::addColumn<QString>("what"); // the refusal's middle; empty: computed
        QTest::newRow("99.8") << "18.8" << 81.0 << 0.18837675350701405 << "";
        QTest::newRow("100.1, Allingåbro-Ryomgård") << "18.8" << 81.3 << 0.18781218781218784 << "";
        QTest::newRow("100.2") << "18.8" << 81.4 << 0.18762475049900199 << "";
        QTest::newRow("100.3") << "18.8" << 81.5 << 0.0 << "summer de fire felter til 100,3 og ikke til 100";
        QTest::newRow("20") << "10" << 10.0 << 0.0 << "summer de fire felter til 20 og ikke til 100";
        QTest::newRow("negative") << "-0.1" << 100.1 << 0.0 << "er der angivet negative værdier for et af de fire felter";
        QTest::newRow("empty") << "NULL" << 100.0 << 0.0 << "er feltet \"Øvrige veje, By\" tomt";
    }
    void roadSharesFromRounding()
    {
        QFETCH(QString, urban);
        QFETCH(double, rural);
        QFETCH(double, dpctBy);
        QFETCH(QString, what);
        CarRun r(2);
        r.sql("UPDATE Pture SET DPctVejB = 18.8, DPctVejL = 81.2, DPctMotB = 0, DPctMotL = 0 WHERE Turnr = 1");
        r.sql(QString("UPDATE Pture SET DPctVejB = %1, DPctVejL = %2, DPctMotB = 0, DPctMotL = 0 WHERE Turnr = 2").arg(urban).arg(rural));
        r.run();
        QCOMPARE(r.stored(1, "EmisCalc").toInt(), 1);
        if (!what.isEmpty()) {
            QCOMPARE(r.ui.messages(),
                     QStringList{"Fejlagtig fordeling på vejtyper. I Turkædenr 2 delturnr 1 " + what
                                 + ". Derfor kan der ikke beregnes energiforbrug og emissioner på denne tur.\n\nRet felterne så "
                                   "alle er større end eller lig med 0, og så de fire felter summer til 100."});
            QCOMPARE(r.stored(2, "EmisCalc").toInt(), 0);
            QCOMPARE(r.refused, 1);
            return;
        }
        QVERIFY2(r.ui.messages().isEmpty(), qPrintable(r.ui.messages().join(" | ")));
        QCOMPARE(r.computed, 2);
        QVERIFY(qAbs(r.stored(2, "DPctBy").toDouble() - dpctBy) < 1e-6);
        QVERIFY(qAbs(r.stored(2, "DPctLand").toDouble() - (1 - dpctBy)) < 1e-6);
        for (const char *f : {"COby", "COland", "NOxBy", "NOxLand", "CO2By", "CO2Land", "MJBy", "MjLand"})
            QVERIFY2(qFuzzyCompare(r.stored(2, f).toDouble(), r.stored(1, f).toDouble()), f);
        QVERIFY(qAbs(r.stored(2, "DPctVejB").toDouble() - 18.8) < 1e-5);
        QVERIFY(qAbs(r.stored(2, "DPctVejL").toDouble() - rural) < 1e-5);
    }
};

QTEST_GUILESS_MAIN(TestLegRefusals)
#include "tst_legrefusals.moc"
