// The freight ferry and cargo-ship editors' cores on a copy of the built system database: sizing,
// the default vessels and their calculation, the range clamps, the lorry kind, the utilisation
// limits and each ship's own limits. Expected values are worked by hand from the published rules.
#include "editorfixture.h"

#include "models/sea_air/bfskb.h"
#include "models/sea_air/bgfrg.h"
#include "models/sea_air/vesseleditor.h"

#include <QtTest>

using namespace vorn;
using namespace vorn::models;

namespace {

// A lorry kind of the test's own: 10 m, 10 t tare, 10 t of 20 t load, 3 car units.
const QStringList kOwnKind{"INSERT INTO GfrgMode (ID, TrMode, pba, BlgMax, BlgAbs, BlgPct, Lgd, Evgt) "
                           "VALUES (99, 'Prøvelastbil', 3, 20, 10, 50, 10, 10)"};

struct Ferries : test::EditorFixture {
    explicit Ferries(int kind) : test::EditorFixture(Side::Freight, kOwnKind), core(*models().BGFrgF)
    {
        core.SelectKind(kind);
        core.NavInsert();
        core.enterField(BGFrgCore::Field::Capacity);
    }
    double v(const char *field) const { return core.Gfrg.asDouble(QString::fromUtf8(field)); }
    BGFrgCore &core;
};

struct Ships : test::EditorFixture {
    explicit Ships(int kind) : test::EditorFixture(Side::Freight), core(*models().BFskbF)
    {
        core.SelectKind(kind);
        core.NavInsert();
    }
    double v(const char *field) const { return core.Fskb.asDouble(QString::fromUtf8(field)); }
    BFskbCore &core;
};

bool near(double a, double b, double rel = 1e-5)
{
    return qAbs(a - b) <= rel * qMax(1.0, qAbs(b));
}

} // namespace

class TestFreightVesselEditors : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    // Lane metres, length, design speed, maximum load, lorry places and lorries on board, with
    // trailers (14 m) on the lorry ferry and 40 t lorries (18 m, 16 + 18 t) on the car ferry.
    void ferrySizing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<double>("laneMetres");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("maxLast");
        QTest::addColumn<double>("places");
        QTest::addColumn<double>("lorries");
        QTest::newRow("lastbil 700") << 2 << 700.0 << 700.0 << 98.0 << 15.52 << 2100.0 << 50.0 << 37.0;
        QTest::newRow("lastbil 3000") << 2 << 3000.0 << 3000.0 << 190.0 << 21.5 << 9000.0 << 214.0 << 160.0;
        QTest::newRow("lastbil 3500") << 2 << 3500.0 << 3500.0 << 210.0 << 22.8 << 10500.0 << 250.0 << 187.0;
        QTest::newRow("bil 15") << 3 << 15.0 << 24.0 << 30.0 << 75 / 7.0 << 69.3 << 1.0 << 1.0;
        QTest::newRow("bil 99") << 3 << 99.0 << 158.4 << 79.4117647 << 14.5966387 << 428.029412 << 8.0 << 5.0;
        QTest::newRow("bil 100") << 3 << 100.0 << 160.0 << 80.0 << 14.6428571 << 432.0 << 8.0 << 5.0;
        QTest::newRow("bil 399") << 3 << 399.0 << 997.2 << 138.777778 << 19.2611111 << 2472.6405 << 55.0 << 34.0;
        QTest::newRow("bil 400") << 3 << 400.0 << 1000.0 << 138.888889 << 19.2698413 << 2479.16667 << 55.0 << 34.0;
        QTest::newRow("bil 1000") << 3 << 1000.0 << 2500.0 << 200.0 << 24.0714286 << 5625.0 << 138.0 << 86.0;
    }
    void ferrySizing()
    {
        QFETCH(int, kind);
        QFETCH(double, capacity);
        QFETCH(double, laneMetres);
        QFETCH(double, length);
        QFETCH(double, speed);
        QFETCH(double, maxLast);
        QFETCH(double, places);
        QFETCH(double, lorries);
        const BGFrgU::Sizing z = kind == 2 ? BGFrgU::lorryFerrySize(capacity, 14) : BGFrgU::carFerrySize(capacity, 18, 16, 18);
        QVERIFY(near(z.laneMetres, laneMetres, 1e-9));
        QVERIFY(near(z.length, length, 1e-8));
        QVERIFY(near(z.designSpeed, speed, 1e-8));
        QVERIFY(near(z.maxLast, maxLast, 1e-8));
        QCOMPARE(z.lorriesMax, places);
        QCOMPARE(z.lorries, lorries);
    }

    // "+" gives the kind's default ferry with the creation values (default MJ per tonne-km times
    // 18 t on each lorry), and calculating it gives the published MJ per tonne-km again.
    void defaultFerries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("places");
        QTest::addColumn<double>("pbeMax");
        QTest::addColumn<double>("creationMJ");
        QTest::addColumn<double>("utilisation");
        QTest::addColumn<double>("perTonneKm");
        QTest::newRow("lastbilfærge") << 2 << "¤Lastbilfaerge 1" << 214.0 << 214 * 14 / 4.5 << 4766.4 << 160 * 24 / 90.0 << 1.65517;
        QTest::newRow("bilfærge") << 3 << "¤Bilfaerge_med_lastbil 1" << 8.0 << 32.0 << 905.67 << 5 * 34 / 4.32 << 10.0632;
    }
    void defaultFerries()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(double, places);
        QFETCH(double, pbeMax);
        QFETCH(double, creationMJ);
        QFETCH(double, utilisation);
        QFETCH(double, perTonneKm);
        Ferries f(kind);
        QCOMPARE(f.core.Gfrg.asString("Navn"), name);
        QCOMPARE(f.stored("Gfrg", name, "BlgMax").toDouble(), places);
        QVERIFY(near(f.stored("Gfrg", name, "pbeMax").toDouble(), pbeMax, 1e-12));
        QVERIFY(near(f.stored("Gfrg", name, "MJ").toDouble(), creationMJ, 1e-9));
        QCOMPARE(f.stored("Gfrg", name, "BlgOPct").toDouble(), 75.0);
        QSqlQuery q = f.app.system.query("SELECT TRMtype FROM Fuel WHERE ID=?", {f.stored("Gfrg", name, "FuelID")});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Godsfærge"));

        f.core.calculate();
        QCOMPARE(f.ui.messages(), QStringList());
        QVERIFY(near(f.v("BlgVgtFrgPct"), utilisation, 1e-12));
        QVERIFY(near(f.v("MJTonKm"), perTonneKm));
        QVERIFY(near(f.v("MJ"), f.v("MJTonKm") * 18 * f.v("BlgAbs"), 1e-12));
    }

    // A capacity outside the kind's range is set to the nearest limit with a message; 0 and an
    // empty field count as too low; a text that is not a number changes nothing.
    void ferryClamps_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enterKey");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("message");
        const QString high = "Der er tastet en værdi der er højere end tilladt i feltet for %1. Værdien er nu rettet til den højest tilladte værdi på %2.";
        const QString low = "Der er tastet en værdi der er lavere end tilladt  i feltet for %1. Værdien er nu rettet til den lavest tilladte værdi på %2";
        QTest::newRow("4000 lanemeter") << 2 << "4000" << false << 3500.0 << high.arg("Lanemeter", "3500");
        QTest::newRow("4000 lanemeter, Enter") << 2 << "4000" << true << 3500.0 << high.arg("Kapacitet i ton", "3500");
        QTest::newRow("0 lanemeter") << 2 << "0" << false << 700.0 << low.arg("Lanemeter", "700");
        QTest::newRow("9 biler") << 3 << "9" << false << 15.0 << low.arg("Personbilkapacitet", "15");
        QTest::newRow("tom") << 3 << "" << true << 15.0 << low.arg("Personbilkapacitet", "15");
        QTest::newRow("1000 biler") << 3 << "1000" << false << 1000.0 << "";
        QTest::newRow("ikke et tal") << 3 << "mange" << false << 100.0 << "Der skal tastes et tal.";
    }
    void ferryClamps()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(bool, enterKey);
        QFETCH(double, expected);
        QFETCH(QString, message);
        Ferries f(kind);
        f.ui.clear();
        f.core.capacityFinished(typed, enterKey);
        QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.v(kind == 2 ? "Lanemeter" : "PbilKapacitet"), expected);
        if (kind == 2)
            QCOMPARE(f.v("MaxLast"), 3 * expected); // sized for the value kept
        if (!message.startsWith("Der skal"))
            QCOMPARE(f.v("MJTonKm"), -1.0);
    }

    // A car ferry must use 20 % of its load capacity: one 40 t lorry of 34 t is 7,9 % of 432 t,
    // and leaving the lorries field calculates at once. A lorry ferry of 3000 lane metres with 42
    // trailers (11,2 %) passes.
    void ferryUtilisation()
    {
        const QString outside = "Udnyttelsesgraden af færgen falder uden for de tilladte værdier. Der kan ikke beregnes emissioner.";
        Ferries car(3);
        car.core.lorriesFinished("1");
        QCOMPARE(car.ui.messages(), QStringList{outside});
        QCOMPARE(car.v("MJTonKm"), -1.0);
        QVERIFY(car.v("MJ") > 0);
        Ferries lorry(2);
        lorry.core.lorriesFinished("42");
        lorry.core.calculate();
        QCOMPARE(lorry.ui.messages(), QStringList());
        QVERIFY(near(lorry.v("BlgVgtFrgPct"), 42 * 24 / 90.0, 1e-12));
    }

    // Leaving the lorries field of a car ferry calculates its energy at once; the description that
    // a leg copies beside the figures follows: the default ferry's 5 lorries become 8 (62,96 % of
    // 432 t, so the energy is valid), and the text says 8.
    void lorriesRebuildTheDescription()
    {
        Ferries f(3);
        const QString head = QStringLiteral("Brugerdefineret personbilfærge til lastbiltransport, Kapacitet: 100 personbiler, "
                                            "Belægning: ");
        const QString tail = QStringLiteral(" 40t lastbil(er), med 18 , ton per bil, Hastighed: 14,6 knob, Afstand: 50 km, "
                                            "Alder: Gennemsnit for danske flåde");
        QCOMPARE(f.core.Gfrg.asString("FrgData"), head + "5" + tail);
        f.core.lorriesFinished("8");
        QCOMPARE(f.ui.messages(), QStringList());
        QVERIFY(f.v("MJTonKm") > 0);
        QCOMPARE(f.v("BlgAbs"), 8.0);
        QCOMPARE(f.core.Gfrg.asString("FrgData"), head + "8" + tail);
    }

    // Another kind of lorry sizes the ferry again with its length, tare and load: 100 cars give
    // 160 lane metres and 432 t, so min(Int(432 / 20), Int(160 / 10)) = 16 places, 10 lorries.
    void lorryKind()
    {
        Ferries f(3);
        f.core.enterField(BGFrgCore::Field::LorryKind);
        f.core.lorryKindChosen("Prøvelastbil");
        QCOMPARE(f.core.Gfrg.asString("Ombord"), QString("Prøvelastbil"));
        QCOMPARE(f.v("BlgMax"), 16.0);
        QCOMPARE(f.v("BlgAbs"), 10.0);
        QCOMPARE(f.v("pbeMax"), 48.0);
        QCOMPARE(f.v("BlgOAbs"), 10.0);
        QCOMPARE(f.core.limits().lorries.max, 16.0);
    }

    // Container ships by TEU and bulk carriers by tonnes: length, design speed, load and
    // utilisation, at the segment ends that tell < from <=.
    void shipSizing_data()
    {
        QTest::addColumn<bool>("container");
        QTest::addColumn<double>("capacity");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("load");
        QTest::newRow("100 TEU") << true << 100.0 << 64.0 << 12.3 << 75.0;
        QTest::newRow("350 TEU") << true << 350.0 << 90.8333333 << 14.3125 << 263.0;
        QTest::newRow("1499 TEU") << true << 1499.0 << 159.95 << 19.1765167 << 1124.0;
        QTest::newRow("1500 TEU") << true << 1500.0 << 160.0 << 19.0 << 1125.0;
        QTest::newRow("7000 TEU") << true << 7000.0 << 332.0 << 27.6 << 5250.0;
        QTest::newRow("2000 t") << false << 2000.0 << 72.1777778 << 10.4133333 << 1500.0;
        QTest::newRow("5130 t") << false << 5130.0 << 104.864865 << 12.6216216 << 3848.0;
        QTest::newRow("150000 t") << false << 150000.0 << 279.020808 << 15.4877601 << 112500.0;
    }
    void shipSizing()
    {
        QFETCH(bool, container);
        QFETCH(double, capacity);
        QFETCH(double, length);
        QFETCH(double, speed);
        QFETCH(double, load);
        const BFskbU::Sizing z = container ? BFskbU::containerShipSize(capacity) : BFskbU::bulkCarrierSize(capacity);
        QVERIFY(near(z.length, length, 1e-7));
        QVERIFY(near(z.designSpeed, speed, 1e-7));
        QCOMPARE(z.load, load);
    }

    // The default ships, calculated at creation: 350 TEU with 263 TEU of 10 t at 75,142857 %
    // (1,068 x 2,80276 MJ per TEU-km, 2630 t) and 2000 t with 1500 t at 75 % (1,128 x 0,180791
    // MJ per tonne-km); a new ship's age takes 1,068 or 1,128 away.
    void defaultShips_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("perTonneKm");
        QTest::addColumn<double>("mj");
        QTest::addColumn<double>("newShipPerTonneKm");
        QTest::newRow("container") << 2 << "¤Containerskib 1" << 0.299334 << 787.250 << 0.280276;
        QTest::newRow("bulk") << 1 << "¤BulkCarrier 1" << 0.203932 << 305.898 << 0.180791;
    }
    void defaultShips()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(double, perTonneKm);
        QFETCH(double, mj);
        QFETCH(double, newShipPerTonneKm);
        Ships s(kind);
        QCOMPARE(s.core.Fskb.asString("Navn"), name);
        QVERIFY(near(s.stored("Fskb", name, "MJTonKm").toDouble(), perTonneKm));
        QVERIFY(near(s.stored("Fskb", name, "MJ").toDouble(), mj));
        QVERIFY(near(s.stored("Fskb", name, "CO2").toDouble(), 78 * mj));
        QCOMPARE(s.stored("Fskb", name, "BlgAbs").toDouble(), kind == 2 ? 2630.0 : 1500.0);
        QVERIFY(!s.stored("Fskb", name, "FuelID").isNull());
        s.core.ageChosen("Nyt skib");
        QCOMPARE(s.v("MJTonKm"), -1.0);
        s.core.calculate();
        QVERIFY(near(s.v("MJTonKm"), newShipPerTonneKm));
    }

    // 20 t per TEU halves the container limits (43,8 .. 175 TEU of the default ship), and a
    // container ship carries its TEU on board at their weight: the whole-ship MJ is the
    // per-tonne-km value shown times TEU x tonnes per TEU, whatever the weight per TEU. The
    // per-tonne-km values are the container curve at the design speed (1500 TEU: 160 m, 19
    // knots; 350 TEU: 14,3125 knots), times 1,068, over the tonnes per TEU: 700 TEU of 20 t on
    // 1500 TEU use 93,33 %, E = 1,744580 MJ per TEU-km, 0,0931606 MJ per tonne-km on 14000 t.
    void containerTonnes_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<QString>("teuWeight");
        QTest::addColumn<QString>("teu");
        QTest::addColumn<double>("perTonneKm");
        QTest::addColumn<double>("mj");
        QTest::newRow("1500 TEU, 700 TEU of 20 t") << "1500" << "20" << "700" << 0.0931606 << 1304.248;
        QTest::newRow("350 TEU, 175 TEU of 20 t") << "350" << "20" << "175" << 0.1185823 << 415.038;
        QTest::newRow("350 TEU, 263 TEU of 10 t") << "350" << "10" << "263" << 0.2993345 << 787.250;
    }
    void containerTonnes()
    {
        QFETCH(QString, capacity);
        QFETCH(QString, teuWeight);
        QFETCH(QString, teu);
        QFETCH(double, perTonneKm);
        QFETCH(double, mj);
        Ships s(2);
        QCOMPARE(s.core.limits().load.min, 87.5);
        s.core.capacityFinished(capacity);
        s.core.teuWeightChosen(teuWeight);
        if (capacity == "350" && teuWeight == "20") {
            QCOMPARE(s.core.limits().load.min, 43.8);
            QCOMPARE(s.core.limits().load.max, 175.0);
            QCOMPARE(s.v("BlgAbsTEU"), 175.0); // the 263 TEU on board cut to the new limit
        }
        s.core.loadFinished(teu);
        s.core.calculate();
        QVERIFY(near(s.v("MJTonKm"), perTonneKm));
        QVERIFY(near(s.v("MJ"), mj));
        QCOMPARE(s.v("BlgAbs"), teu.toDouble() * teuWeight.toDouble());
        // A leg's share is its tonnes over the ship's BlgAbs: per tonne-km it gets MJ / BlgAbs.
        QVERIFY(near(s.v("MJ") / s.v("BlgAbs"), s.v("MJTonKm")));
    }

    // The range clamp of the ship fields: above the maximum to the maximum, below 1 to 1 and then
    // to the minimum; a text that is not a number changes nothing.
    void shipClamps_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("8000") << "8000" << 7000.0
                              << "Der er tastet en værdi der er højere end tilladt i feltet for Kapacitet i TEU. Værdien er nu rettet til den højest tilladte værdi på 7000.";
        QTest::newRow("0,5") << "0,5" << 100.0
                             << "Der er tastet en værdi der er lavere end tilladt  i feltet for Kapacitet i TEU. Værdien er nu rettet til den lavest tilladte værdi på 100";
        QTest::newRow("tom") << "" << 100.0
                             << "Der er tastet en værdi der er lavere end tilladt  i feltet for Kapacitet i TEU. Værdien er nu rettet til den lavest tilladte værdi på 100";
        QTest::newRow("abc") << "abc" << 350.0 << "Der skal tastes et tal.";
    }
    void shipClamps()
    {
        QFETCH(QString, typed);
        QFETCH(double, expected);
        QFETCH(QString, message);
        Ships s(2);
        s.ui.clear();
        s.core.capacityFinished(typed);
        QCOMPARE(s.ui.messages(), QStringList{message});
        QCOMPARE(s.v("BlgMaxTEU"), expected);
    }

    // The shipped ships sail at their published operating speed, below 90 % of the design speed,
    // where the curves do not hold (150 000 t at 11,1 knots: E = -0,0291, a negative energy).
    // Calculating one in the editor first takes the speed to the lower limit, with the message:
    // 13,9 knots give 1,128 x 0,019198 MJ per tonne-km and 112 500 t, 2436,22 MJ per km; 7000 TEU
    // at 24,8 knots 1,068 x 1,368946 MJ per TEU-km and 5250 TEU of 10 t, 7675,68 MJ per km.
    void shippedShipAtItsOperatingSpeed_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<double>("perTonneKm");
        QTest::addColumn<double>("mj");
        QTest::newRow("bulk") << 1 << "Bulkskib 150000 t" << "13,9" << 0.0216553273 << 2436.22432;
        QTest::newRow("container") << 2 << "Container 7000 TEU" << "24,8" << 0.146203408 << 7675.67891;
    }
    void shippedShipAtItsOperatingSpeed()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, limit);
        QFETCH(double, perTonneKm);
        QFETCH(double, mj);
        Ships s(kind);
        QVERIFY(s.core.Fskb.locate("Navn", name));
        s.ui.clear();
        s.core.calculate();
        QCOMPARE(s.ui.messages(), QStringList{"Der er tastet en værdi der er lavere end tilladt  i feltet for skibets hastighed. "
                                              "Værdien er nu rettet til den lavest tilladte værdi på " + limit});
        QCOMPARE(s.stored("Fskb", name, "UserSpeed").toDouble(), QLocale().toDouble(limit));
        QVERIFY(near(s.stored("Fskb", name, "MJTonKm").toDouble(), perTonneKm, 1e-7));
        QVERIFY(near(s.stored("Fskb", name, "MJ").toDouble(), mj, 1e-7));
    }

    // Each ship is checked against its own limits: 600 t is a fair load for a 2000 t ship and too
    // little for a 150 000 t ship (37 500 t at least), whichever was current before.
    void eachShipKeepsItsLimits()
    {
        Ships s(1);
        s.core.NavInsert();
        s.core.capacityFinished("150000");
        s.core.Fskb.locate("Navn", "¤BulkCarrier 1");
        s.ui.clear();
        s.core.loadFinished("600");
        QCOMPARE(s.ui.messages(), QStringList());
        QCOMPARE(s.v("BlgAbs"), 600.0);
        s.core.Fskb.locate("Navn", "¤BulkCarrier 2");
        s.core.loadFinished("600");
        QCOMPARE(s.ui.messages(), QStringList{"Der er tastet en værdi der er lavere end tilladt  i feltet for  last . Værdien er nu rettet til den lavest tilladte værdi på 37500"});
        QCOMPARE(s.v("BlgAbs"), 37500.0);
    }
};

QTEST_GUILESS_MAIN(TestFreightVesselEditors)
#include "tst_freightvesseleditors.moc"
