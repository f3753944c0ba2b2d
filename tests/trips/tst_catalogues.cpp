// Catalogues follow the current leg's vehicle, within their filters, also during a run.
#include "app/datafolder.h"
#include "models/calc/legmodel.h"
#include "models/road/tpbilf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/calc/driver.h"
#include "trips/catalogues.h"
#include "trips/tripsession.h"

#include <QtTest>

using namespace vorn;
using namespace vorn::trips;

class TestCatalogues : public QObject {
    Q_OBJECT

    struct Fixture {
        Fixture()
            : folder(tree.root()), system(QStringLiteral("VORNData")), session(Side::Passenger, folder, system, ui)
        {
            test::execSql(tree.systemDb(), "DELETE FROM Pbil");
            test::execSql(tree.systemDb(), "INSERT INTO Pbil (ID, Beskrivelse, Subtype) VALUES (1, 'EURO4 Benzin', 'Benzin'), "
                                           "(2, 'EURO6 Diesel', 'Diesel'), (3, 'Elbil lille', 'El')");
            test::createLegDatabase(folder.workingDb(Side::Passenger), Side::Passenger);
            for (auto [t, navn] : {std::pair{1, "EURO6 Diesel"}, std::pair{2, "Elbil lille"}, std::pair{3, "ukendt"}})
                test::execSql(folder.workingDb(Side::Passenger),
                              QStringLiteral("INSERT INTO Pture (Turnr, Deltur, Type, Navn) VALUES (%1, 1, 'Bil', '%2')").arg(t).arg(navn));
            session.FormCreate();
            car = std::make_unique<models::TPBilF>(ui, system, session.TureT, session.calc, session.stromProView);
            session.models.PBilF = car.get();
            car->e.open();
            session.TureT.open();
        }
        test::DataTree tree;
        app::DataFolder folder;
        ui::ScriptedUi ui;
        db::Connection system;
        TripSession session;
        std::unique_ptr<models::TPBilF> car;
    };

    // Records the catalogue row each leg's model sees.
    struct Recorder : calc::LegModel {
        Recorder(db::Dataset &cat) : m_cat(cat) {}
        void GetEmissions() override { seen << m_cat.asInt("ID"); }
        db::Dataset &m_cat;
        QList<qint64> seen;
    };

    struct AllFuels : LegPreparer {
        void prepare(const db::Dataset &, int) override {}
        bool hasFuel(int) const override { return true; }
    };

private slots:
    void followsTheLegWithinTheFilter()
    {
        Fixture f;
        db::Dataset &cat = f.car->e;
        QCOMPARE(cat.asInt("ID"), 2); // opened on leg 1
        f.session.TureT.next();
        QCOMPARE(cat.asInt("ID"), 3);
        f.session.TureT.next(); // no such vehicle: stays
        QCOMPARE(cat.asInt("ID"), 3);

        // A list filter left on: only rows passing it are searched.
        cat.setFilter("Subtype='Benzin'");
        cat.setFiltered(true);
        f.session.TureT.first();
        QCOMPARE(cat.asInt("ID"), 1);
        cat.setFiltered(false);

        // A change of the bound field moves it at once.
        f.session.TureT.edit();
        f.session.TureT.setValue("Navn", "Elbil lille");
        QCOMPARE(cat.asInt("ID"), 3);
        f.session.TureT.cancel();
        QCOMPARE(cat.asInt("ID"), 2);
    }

    // A leg with the vehicle of the leg before puts the catalogue on the first row of that
    // vehicle, whatever became of the catalogue in between: the catalogue has the vehicle twice.
    void sameVehicleAgain_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("legEvent");
        QTest::addColumn<qint64>("expected");
        const std::pair<const char *, qint64> betweens[] = {
            {"nothing", 2}, {"moved to the repeat", 2}, {"filtered to the repeat", 4}, {"first renamed", 4},
            {"first renamed and reloaded", 4}};
        for (const char *event : {"move", "post", "set"})
            for (const auto &[between, expected] : betweens)
                QTest::addRow("%s, leg %s", between, event) << QString::fromLatin1(between) << QString::fromLatin1(event) << expected;
    }

    void sameVehicleAgain()
    {
        QFETCH(QString, between);
        QFETCH(QString, legEvent);
        QFETCH(qint64, expected);
        Fixture f;
        test::execSql(f.tree.systemDb(), "INSERT INTO Pbil (ID, Beskrivelse, Subtype) VALUES (4, 'EURO6 Diesel', 'Diesel')");
        test::execSql(f.folder.workingDb(Side::Passenger), "INSERT INTO Pture (Turnr, Deltur, Type, Navn) VALUES (4, 1, 'Bil', 'EURO6 Diesel')");
        db::Dataset &cat = f.car->e;
        db::Dataset &legs = f.session.TureT;
        cat.refresh();
        legs.refresh();
        legs.first();
        QCOMPARE(cat.asInt("ID"), 2);

        if (between == "moved to the repeat") {
            cat.locate("ID", 4);
            QCOMPARE(cat.asInt("ID"), 4);
        } else if (between == "filtered to the repeat") {
            cat.setFilter("ID<>2");
            cat.setFiltered(true);
        } else if (between == "first renamed") {
            cat.edit();
            cat.setValue("Beskrivelse", "EURO6 Diesel (2014)");
            cat.post();
            QCOMPARE(cat.asInt("ID"), 2);
        } else if (between == "first renamed and reloaded") {
            test::execSql(f.tree.systemDb(), "UPDATE Pbil SET Beskrivelse='EURO6 Diesel (2014)' WHERE ID=2");
            cat.refresh();
            QCOMPARE(cat.asInt("ID"), 2); // a reload keeps the row
        }

        if (legEvent == "move") {
            legs.locate("Turnr", 4);
        } else if (legEvent == "post") {
            legs.edit();
            legs.setValue("Dist", 12.0);
            legs.post();
        } else {
            legs.edit();
            legs.setValue("Navn", "EURO6 Diesel");
            QCOMPARE(cat.asInt("ID"), expected);
            legs.cancel();
        }
        QCOMPARE(cat.asInt("ID"), expected);
    }

    void aRunPositionsEveryLeg()
    {
        Fixture f;
        for (int t = 1; t <= 3; ++t) {
            f.session.TureT.locate("Turnr", t);
            f.session.TureT.edit();
            f.session.TureT.setValue("Dist", 10.0);
            f.session.TureT.setValue("DPctVejL", 50.0);
            f.session.TureT.setValue("DPctVejB", 0.0);
            f.session.TureT.setValue("DPctMotL", 50.0);
            f.session.TureT.setValue("DPctMotB", 0.0);
            for (const char *speed : {"HastBy", "HastLand", "HastMotB", "HastMotL"})
                f.session.TureT.setValue(speed, 50.0);
            f.session.TureT.setValue("BlgAbs", 1.0);
            f.session.TureT.setValue("VehShare", 20.0);
            f.session.TureT.setValue("VID", t);
            f.session.TureT.setValue("FuelID", 1);
            f.session.TureT.post();
        }
        f.car->e.locate("ID", 1); // where a list left it
        Recorder rec(f.car->e);
        AllFuels prep;
        CalcDriver driver(f.session, prep, {nullptr, &rec, nullptr, nullptr, nullptr, nullptr}, DriverHooks{});
        driver.Alleture1Click();
        // Leg 3's vehicle is unknown: its model sees the row of the leg before.
        QCOMPARE(rec.seen, (QList<qint64>{2, 3, 3}));
    }
};

QTEST_GUILESS_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
