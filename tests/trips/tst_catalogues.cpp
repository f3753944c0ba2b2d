// Catalogues follow the current leg's vehicle, within their filters, also during a run.
#include "app/datafolder.h"
#include "models/road/tpbilf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/calc/driver.h"
#include "trips/calc/legmodel.h"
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

    void aRunPositionsEveryLeg()
    {
        Fixture f;
        for (int t = 1; t <= 3; ++t) {
            f.session.TureT.locate("Turnr", t);
            f.session.TureT.edit();
            f.session.TureT.setValue("Dist", 10.0);
            f.session.TureT.setValue("DPctVejL", 50.0);
            for (const char *speed : {"HastBy", "HastLand", "HastMotB", "HastMotL"})
                f.session.TureT.setValue(speed, 50.0);
            f.session.TureT.setValue("BlgAbs", 1.0);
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
