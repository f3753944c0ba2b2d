// The calculation run over fake models.
#include "app/datafolder.h"
#include "models/calc/legmodel.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/calc/driver.h"
#include "trips/reports.h"
#include "trips/texts.h"
#include "trips/tripsession.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <limits>

using namespace vorn;
using namespace vorn::trips;

namespace {

struct Preparer : LegPreparer {
    void prepare(const db::Dataset &leg, int modeNo) override { prepared << QStringLiteral("%1/%2").arg(leg.asInt("Turnr")).arg(modeNo); }
    bool hasFuel(int id) const override { return id >= 1 && id <= 99 && id != 42; }
    QStringList prepared;
};

// Computes a leg: 1 g CO per km urban and rural, all urban.
struct Computing : calc::LegModel {
    explicit Computing(db::Dataset &legs) : m_legs(legs) {}
    void GetEmissions() override
    {
        ++calls;
        m_legs.edit();
        m_legs.setValue("COby", 1.0);
        m_legs.setValue("COland", 1.0);
        m_legs.setValue("DPctBy", 1.0);
        m_legs.setValue("DPctLand", 0.0);
        m_legs.setValue("EmisCalc", true);
        if (!text.isEmpty())
            m_legs.setValue("Rute", text);
        if (m_legs.asInt("Turnr") == hugeOn)
            m_legs.setValue("CO2By", 1e308);
        if (m_legs.asInt("Turnr") == infiniteOn)
            m_legs.setValue("MJBy", std::numeric_limits<double>::infinity());
        if (leaveInEdit)
            return;
        m_legs.post();
    }
    void GetEmissionsBrugerDef() override { ++userCalls; }
    db::Dataset &m_legs;
    int calls = 0;
    int userCalls = 0;
    bool leaveInEdit = false;
    QString text; // written into Rute too when set
    int hugeOn = -1; // this chain gets a finite per-km value whose total over the leg is not
    int infiniteOn = -1; // this chain gets a value no number field holds
};

struct Refusing : calc::LegModel {
    explicit Refusing(ui::Ui &ui) : m_ui(ui) {}
    void GetEmissions() override { m_ui.showMessage("nej"); }
    ui::Ui &m_ui;
};

// Writes half a leg, then fails on the chain given with the error given.
struct Throwing : calc::LegModel {
    enum Kind { Unexpected, Data, Math };
    Throwing(db::Dataset &legs, int failOn, Kind kind = Unexpected) : m_legs(legs), m_failOn(failOn), m_kind(kind) {}
    void GetEmissions() override
    {
        m_legs.edit();
        m_legs.setValue("COby", 7.0);
        m_legs.setValue("EmisCalc", true);
        if (m_legs.asInt("Turnr") == m_failOn) {
            switch (m_kind) {
            case Unexpected:
                throw DbError("Databasefejl: no such table: PBilParm");
            case Data:
                throw DataError("Elproduktionsmetode 7 har ingen værdi for gCO2/kWh i tabellen StromPro.");
            case Math:
                throw MathError("Division med nul i hastighedsformlen.");
            }
        }
        m_legs.post();
    }
    db::Dataset &m_legs;
    int m_failOn;
    Kind m_kind;
};

struct Fixture {
    explicit Fixture(Side side)
        : folder(tree.root()), system(QStringLiteral("VORNData")), session(side, folder, system, ui)
    {
        test::createLegDatabase(folder.workingDb(side), side);
        session.models.resultReport = &result;
        session.FormCreate();
        session.openAtActivation();
        session.updateTripView = [this] { ++viewUpdates; };
        hooks.buildResults = [this] { ++rebuilds; };
        hooks.showResults = [this] { ++shows; };
        hooks.versionText = "Beregnet på VORN2015, version 1.0";
    }

    // A complete leg of chain t, with numbers every model takes: a petrol car, its road types
    // adding up to 100 %, a vessel's values, a train's stations. share: the rural share of the
    // other roads; the rural motorways take the rest.
    void roadLeg(int t, int d, const QString &type, double share = 40)
    {
        db::Dataset &l = session.TureT;
        l.append();
        l.setValue("Turnr", t);
        l.setValue("Deltur", d);
        l.setValue("Type", type);
        l.setValue("Navn", "X");
        l.setValue("Dist", 10.0);
        l.setValue("DPctVejL", share);
        l.setValue("DPctVejB", 0.0);
        l.setValue("DPctMotB", 0.0);
        l.setValue("DPctMotL", 100 - share);
        l.setValue("HastBy", 30.0);
        l.setValue("HastLand", 70.0);
        l.setValue("HastMotB", 50.0);
        l.setValue("HastMotL", 80.0);
        l.setValue("BlgAbs", 2.0);
        // a midi bus's places; a van's or lorry's load edit allows up to 5 t here
        l.setValue("BlgMax", type == QLatin1String("Bus") ? 50.0 : 5.0);
        l.setValue("BlgPct", 40.0);
        l.setValue("FuelID", 1);
        l.setValue("FuelType", "Benzin");
        l.setValue("VID", 1);
        l.setValue("Temp", 8.5);
        l.setValue("Slitage", 50000.0);
        l.setValue("VehShare", 50.0);
        l.setValue("NavnID", 1);
        l.setValue("FraByNr", 1);
        l.setValue("TilByNr", 2);
        l.setValue("Elprod", 2);
        for (const char *f : {"COmoto", "HCmoto", "NOxMoto", "CO2Moto", "PartMoto", "SO2Moto", "MJmoto"})
            l.setValue(f, 100.0);
        if (session.passenger()) {
            l.setValue("UserBlgPers", 2.0);
            l.setValue("EURO56Correction", 1.0);
            l.setValue("ProduktID", 1);
            l.setValue("Ombord", 1);
        } else {
            l.setValue("UserBlgTon", 1.0);
            l.setValue("OmbordPBE", 2.0);
            l.setValue("BlgOAbs", 10.0);
            l.setValue("BlgLbilAbs", 20.0);
            l.setValue("FrgMaxLast", 1000.0);
        }
        l.setValue("Kaede_txt", "K");
        l.setValue("Trip_txt", "T");
        l.post();
    }

    // Runs the legs with model m for every mode.
    CalcDriver runAll(Computing &m)
    {
        CalcDriver d = driver({nullptr, &m, &m, &m, &m, &m});
        d.Alleture1Click();
        return d;
    }

    double stored(int t, const char *field)
    {
        QSqlQuery q = session.VORNUser.query(QStringLiteral("SELECT %1 FROM %2 WHERE Turnr=?").arg(field, legTableName(session.side())), {t});
        const double v = q.next() ? q.value(0).toDouble() : -1;
        q.finish();
        return v;
    }

    CalcDriver driver(std::array<LegModel *, 6> models) { return CalcDriver(session, preparer, models, hooks); }

    test::DataTree tree;
    app::DataFolder folder;
    ui::ScriptedUi ui;
    db::Connection system;
    TripSession session;
    ResultReport result;
    Preparer preparer;
    DriverHooks hooks;
    int rebuilds = 0;
    int shows = 0;
    int viewUpdates = 0;
};

// Sets fields of an open, editing leg from "Field=value" pairs (empty value = NULL).
void setFields(db::Dataset &l, const QString &pairs)
{
    for (const QString &pair : pairs.split(';', Qt::SkipEmptyParts)) {
        const QString name = pair.section('=', 0, 0);
        const QString value = pair.section('=', 1);
        l.setValue(name, value.isEmpty() ? QVariant() : QVariant(value));
    }
}

} // namespace

class TestDriver : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void modeNumbers()
    {
        QCOMPARE(TransportModeNo(Side::Passenger, "Færge"), 5);
        QCOMPARE(TransportModeNo(Side::Passenger, "bil"), 0);
        QCOMPARE(TransportModeNo(Side::Freight, "Fragtskib"), 4);
        QCOMPARE(TransportModeNo(Side::Freight, "Bil"), 0);
        QCOMPARE(TransportModeNo(Side::Freight, ""), 0);
    }

    void completeness_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("complete");
        const int P = int(Side::Passenger);
        const int G = int(Side::Freight);
        const QString car = "Type=Bil;Navn=EURO4B;Dist=10;DPctVejL=40";
        QTest::newRow("P no type") << P << "Navn=x;Dist=1" << false;
        QTest::newRow("P car") << P << car << true;
        QTest::newRow("P car share 0 shows 0") << P << car + ";DPctVejL=0" << true;
        QTest::newRow("P car share empty") << P << car + ";DPctVejL=" << false;
        QTest::newRow("P car no distance") << P << car + ";Dist=" << false;
        QTest::newRow("P bus no name") << P << "Type=Bus;Dist=10;DPctVejL=40" << false;
        QTest::newRow("P train") << P << "Type=Tog;Navn=Regionaltog;FraByNr=1;TilByNr=2" << true;
        QTest::newRow("P train no To") << P << "Type=Tog;Navn=Regionaltog;FraByNr=1" << false;
        QTest::newRow("P user train passes") << P << "Type=Tog;Navn=Brugervalgt" << true;
        QTest::newRow("P flight") << P << "Type=Fly;Navn=CPH-AAL;Dist=240" << true;
        QTest::newRow("P flight no distance") << P << "Type=Fly;Navn=CPH-AAL" << false;
        QTest::newRow("P ferry walk-on 0") << P << "Type=Færge;Navn=F;Dist=20;BlgAbsFod=0;BlgMaxFod=0" << true;
        QTest::newRow("P ferry walk-on -1") << P << "Type=Færge;Navn=F;Dist=20;BlgAbsFod=-1" << false;
        QTest::newRow("P ferry capacity -1") << P << "Type=Færge;Navn=F;Dist=20;BlgMaxFod=-1" << false;
        QTest::newRow("P unknown type passes") << P << "Type=Cykel" << true;
        QTest::newRow("G lorry") << G << "Type=Lastbil;Navn=L;Dist=50;DPctVejL=0" << true;
        QTest::newRow("G van no share") << G << "Type=Varebil;Navn=V;Dist=50" << false;
        QTest::newRow("G train") << G << "Type=Godstog;Navn=EA" << true;
        QTest::newRow("G train no name") << G << "Type=Godstog" << false;
        QTest::newRow("G default train with places") << G << "Type=Godstog;Navn=Godstog_Default;FraByNr=1;TilByNr=2" << true;
        QTest::newRow("G default train no places") << G << "Type=Godstog;Navn=Godstog_Default;FraByNr=1" << false;
        QTest::newRow("G default name on any type") << G << "Type=Lastbil;Navn=Godstog_Default;Dist=5;DPctVejL=1" << false;
        QTest::newRow("G ship") << G << "Type=Fragtskib;Navn=S;Dist=300" << true;
        QTest::newRow("G ferry no distance") << G << "Type=Godsfærge;Navn=F" << false;
    }
    void completeness()
    {
        QFETCH(int, side);
        QFETCH(QString, fields);
        QFETCH(bool, complete);
        Fixture f{Side(side)};
        db::Dataset &l = f.session.TureT;
        l.append();
        l.setValue("Turnr", 1);
        l.setValue("Deltur", 1);
        setFields(l, fields);
        QCOMPARE(LegComplete(Side(side), l), complete);
        l.cancel();
    }

    void userTrainSpecified()
    {
        Fixture p{Side::Passenger};
        db::Dataset &l = p.session.TureT;
        l.append();
        setFields(l, "Turnr=1;Deltur=1;BrugerLitra=1;Litra=MR;Dist=10;DPctBy=0");
        QVERIFY(!UserTrainSpecified(Side::Passenger, l));
        l.setValue("BlgAbs", 20.0);
        QVERIFY(UserTrainSpecified(Side::Passenger, l));
        l.setValue("BrugerLitra", false);
        l.setValue("Litra", QVariant());
        QVERIFY(UserTrainSpecified(Side::Passenger, l));
        l.cancel();
    }

    void defaultTextsAndTripId_data()
    {
        test::addSideRows(test::SideColumn{"chain", "3", "Turkæde 3"}, test::SideColumn{"leg", "3,2", "Deltur 2"});
    }
    void defaultTextsAndTripId()
    {
        QFETCH(Side, side);
        QFETCH(QString, chain);
        QFETCH(QString, leg);
        Fixture f{side};
        db::Dataset &l = f.session.TureT;
        for (auto [t, d] : {std::pair{3, 2}, std::pair{12, 3}}) {
            l.append();
            l.setValue("Turnr", t);
            l.setValue("Deltur", d);
            if (t == 12) {
                l.setValue("Kaede_txt", "Min kæde");
                l.setValue("Trip_txt", "Hjem");
            }
            l.post();
        }
        f.ui.answerButton(ui::Ok);
        f.ui.answerButton(ui::Ok);
        f.driver({}).Alleture1Click();
        QCOMPARE(f.ui.messages().size(), 2); // both incomplete
        l.first();
        QCOMPARE(l.asString("Kaede_txt"), chain);
        QCOMPARE(l.asString("Trip_txt"), leg);
        QCOMPARE(l.asDouble("Trip_ID"), 3002.0);
        l.next();
        QCOMPARE(l.asString("Kaede_txt"), QString("Min kæde"));
        QCOMPARE(l.asString("Trip_txt"), QString("Hjem"));
        QCOMPARE(f.stored(12, "Trip_ID"), 12003.0);
        QCOMPARE(f.rebuilds, 0);
        QCOMPARE(f.ui.messages().first(),
                 QString("Der kan ikke beregnes emissioner på tur: 3 deltur: 2 på grund af mangelfuld specifikation af "
                         "transportmiddel eller rute"));
        QVERIFY(f.session.tripView);
        QVERIFY(f.viewUpdates > 0);
    }

    void aRefusingModelStillLeadsToARebuild()
    {
        Fixture f{Side::Passenger};
        f.roadLeg(1, 1, "Bil");
        f.roadLeg(2, 1, "Bus");
        Computing car(f.session.TureT);
        Refusing bus(f.ui);
        f.driver({nullptr, &car, &bus, nullptr, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(f.ui.messages(), QStringList{"nej"});
        QCOMPARE(car.calls, 1);
        QCOMPARE(f.rebuilds, 1);
        QCOMPARE(f.shows, 1);
        QCOMPARE(f.stored(1, "EmisCalc"), 1.0);
        QCOMPARE(f.stored(2, "EmisCalc"), 0.0);
        QCOMPARE(f.preparer.prepared, (QStringList{"1/1", "2/2"}));
        QCOMPARE(f.result.VersionLabel, QString("Beregnet på VORN2015, version 1.0"));
        QVERIFY(!f.result.BeregnetDate.isEmpty());
        QCOMPARE(f.ui.waitDepth(), 0);
    }

    void anErrorEndsTheRunKeepingEarlierLegs()
    {
        Fixture f{Side::Passenger};
        f.roadLeg(1, 1, "Bil");
        f.roadLeg(2, 1, "Bil");
        f.roadLeg(3, 1, "Bil");
        f.session.TureT.last(); // remembered leg
        Throwing car(f.session.TureT, 2);
        f.driver({nullptr, &car, nullptr, nullptr, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(f.ui.messages(), QStringList{"Beregningen stoppede ved tur: 2 deltur: 1.\n\nDatabasefejl: no such table: PBilParm"});
        QCOMPARE(f.ui.shown().first().messageKind, ui::MessageKind::Error);
        QCOMPARE(f.stored(1, "COby"), 7.0);
        QCOMPARE(f.stored(2, "COby"), 0.0); // never half written
        QCOMPARE(f.stored(2, "EmisCalc"), 0.0);
        QCOMPARE(f.stored(3, "COby"), 0.0);
        QCOMPARE(f.rebuilds, 0);
        QCOMPARE(f.shows, 0);
        QCOMPARE(f.session.TureT.state(), db::DsState::Browse);
        QVERIFY(f.session.tripView);
        QVERIFY(!f.session.VORNUser.inTransaction());
        QCOMPARE(f.session.TureT.asInt("Turnr"), 3);
        QCOMPARE(f.ui.waitDepth(), 0);
        // Nothing pending: a later move posts nothing of the failed leg.
        f.session.TureT.first();
        QCOMPARE(f.stored(2, "COby"), 0.0);
    }

    // A chain number that is no number (the working database is not checked as a scenario is)
    // stops the run at its own leg, which the message names as the file holds it.
    void aKeyThatIsNoNumberStopsTheRunAtItsOwnLeg()
    {
        Fixture f{Side::Passenger};
        f.roadLeg(1, 1, "Bil");
        f.roadLeg(2, 4, "Bil");
        f.roadLeg(3, 1, "Bil");
        f.session.VORNUser.exec("UPDATE Pture SET Turnr = 'en' WHERE Turnr = 3");
        f.session.TureT.refresh();
        Computing car(f.session.TureT);
        f.driver({nullptr, &car, nullptr, nullptr, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(f.ui.messages(), QStringList{"Beregningen stoppede ved tur: en deltur: 1.\n\n'en' er ikke et gyldigt tal (feltet Turnr)."});
        QCOMPARE(car.calls, 2);
        QCOMPARE(f.stored(2, "EmisCalc"), 1.0);
    }

    // Numbers as a damaged or hand-made scenario may hold them: the leg is refused naming the
    // field, the legs before and after it are computed.
    void badNumbersRefuseOnlyTheirLeg_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("reason");
        const int P = int(Side::Passenger);
        const int G = int(Side::Freight);
        QTest::newRow("0 km") << P << "Bil" << "Dist = 0" << "Feltet \"Afstand (km)\" er 0, men skal ligge mellem 1 og 100000.";
        QTest::newRow("negative distance") << P << "Bil" << "Dist = -5" << "Feltet \"Afstand (km)\" er -5, men skal ligge mellem 1 og 100000.";
        QTest::newRow("half a km") << P << "Bus" << "Dist = 0.5" << "Feltet \"Afstand (km)\" er 0,5, men skal ligge mellem 1 og 100000.";
        QTest::newRow("infinite distance") << P << "Bil" << "Dist = 9e999" << "Feltet \"Afstand (km)\" er ikke et endeligt tal.";
        QTest::newRow("car speed -1") << P << "Bil" << "HastBy = -1" << "Feltet \"Øvrige veje, By (km/t)\" er -1, men skal ligge mellem 10 og 130.";
        QTest::newRow("bus speed 120") << P << "Bus" << "HastLand = 120" << "Feltet \"Øvrige veje, Land (km/t)\" er 120, men skal ligge mellem 10 og 100.";
        QTest::newRow("negative vehicle share") << P << "Bil" << "VehShare = -10" << "Feltet VehShare er -10, men skal være større end 0.";
        QTest::newRow("1e308 persons in a car") << P << "Bil" << "BlgAbs = 1e308"
                                                << "Feltet \"Personer i bilen\" er 1E308, men skal ligge mellem 1 og 5.";
        QTest::newRow("no persons on a bus") << P << "Bus" << "BlgAbs = 0" << "Feltet \"Personer i bussen\" er 0, men skal ligge mellem 1 og 50.";
        QTest::newRow("more persons than the bus's places") << P << "Bus" << "BlgAbs = 62"
                                                            << "Feltet \"Personer i bussen\" er 62, men skal ligge mellem 1 og 50.";
        QTest::newRow("temperature 35") << P << "Bil" << "Temp = 35" << "Feltet \"Udetemperatur (°C)\" er 35, men skal ligge mellem -10 og 20.";
        QTest::newRow("text in a number") << P << "Bil" << "Temp = 'varmt'" << "Feltet \"Udetemperatur (°C)\" indeholder \"varmt\", som ikke er et tal.";
        QTest::newRow("own fuel use over 0") << P << "Bil" << "Anv_L100Km = 1, L100Km = 6, D_L100Km = 0"
                                             << "Feltet \"Brændstof (l/100 km), katalog\" er 0, men skal være større end 0.";
        QTest::newRow("own fuel use 1e30") << P << "Bil" << "Anv_L100Km = 1, L100Km = 1e30, D_L100Km = 6"
                                           << "Feltet \"Brændstof (l/100 km)\" er 1E30, men må højst være 1000000000.";
        QTest::newRow("extra use 250 %") << P << "Bil" << "MedregnOvrForbrug = 1, OvrForbrugPct = 250"
                                         << "Feltet \"Ekstra forbrug (%)\" er 250, men skal ligge mellem 0 og 100.";
        QTest::newRow("van carrying 0 t") << G << "Varebil" << "BlgAbs = 0" << "Feltet \"Last (ton)\" er 0, men skal være større end 0.";
        QTest::newRow("lorry, negative tonnes") << G << "Lastbil" << "UserBlgTon = -3" << "Feltet \"Brugerlast (ton)\" er -3, men må ikke være negativt.";
        QTest::newRow("empty running -1 %") << G << "Lastbil" << "MedregnTomKorsel = 1, TomkorselPct = -1"
                                            << "Feltet \"Tomkørsel (%)\" er -1, men skal ligge mellem 0 og 100.";
        // A text where a number belongs, in a field read before the model: the leg is refused,
        // the run goes on.
        QTest::newRow("comma text in a road share") << P << "Bil" << "DPctVejB = '1,5'"
                                                    << "Feltet \"Øvrige veje, By (%)\" indeholder \"1,5\", som ikke er et tal.";
        QTest::newRow("comma text in the walk-on capacity") << P << "Færge" << "BlgMaxFod = '1,5'"
                                                            << "Feltet BlgMaxFod indeholder \"1,5\", som ikke er et tal.";
        // The vessel's own values per km.
        QTest::newRow("ferry CO2 -5 per km") << P << "Færge" << "CO2Moto = -5" << "Feltet CO2Moto er -5, men må ikke være negativt.";
        QTest::newRow("cargo ship MJ 1e308 per km") << G << "Fragtskib" << "MJmoto = 1e308"
                                                   << "Feltet MJmoto er 1E308, men må højst være 1000000000.";
        QTest::newRow("freight ferry 1e308 km") << G << "Godsfærge" << "Dist = 1e308"
                                               << "Feltet \"Afstand (km)\" er 1E308, men må højst være 1000000000.";
        // Numbers so large that the model's products would not be finite.
        QTest::newRow("vehicle share 1e308") << P << "Bil" << "VehShare = 1e308"
                                            << "Feltet VehShare er 1E308, men må højst være 1000000000.";
        QTest::newRow("1e308 persons on a ferry") << P << "Færge" << "UserBlgPers = 1e308"
                                                 << "Feltet \"Antal personer\" er 1E308, men må højst være 1000000000.";
        QTest::newRow("1e308 tonnes on a lorry") << G << "Lastbil" << "UserBlgTon = 1e308"
                                                << "Feltet \"Brugerlast (ton)\" er 1E308, men må højst være 1000000000.";
        QTest::newRow("van carrying 1e308 t") << G << "Varebil" << "BlgAbs = 1e308"
                                             << "Feltet \"Last (ton)\" er 1E308, men må højst være 1000000000.";
        QTest::newRow("lorry carrying more than it takes") << G << "Lastbil" << "BlgAbs = 6"
                                                          << "Feltet \"Last (ton)\" er 6, men skal ligge mellem 1 og 5.";
        QTest::newRow("odometer -100") << P << "Bil" << "Slitage = -100"
                                       << "Feltet \"Kilometerstand (km)\" er -100, men må ikke være negativt.";
        // Numbers their fields cannot hold, as a damaged or hand-made file may store them.
        QTest::newRow("1e308 in a Single") << P << "Bil" << "L100Km = 1e308"
                                           << "Feltet \"Brændstof (l/100 km)\" holder et tal, som feltet ikke kan rumme.";
        QTest::newRow("-1e39 in a Single the leg does not use") << P << "Bus" << "D_TomkorselPct = -1e39"
                                                                << "Feltet D_TomkorselPct holder et tal, som feltet ikke kan rumme.";
        QTest::newRow("a Long beyond 32 bits") << P << "Bus" << "VID = 3000000000"
                                               << "Feltet VID holder et tal, som feltet ikke kan rumme.";
        QTest::newRow("a negative Long beyond 32 bits") << G << "Godstog" << "NavnID = -2147483649"
                                                        << "Feltet NavnID holder et tal, som feltet ikke kan rumme.";
        QTest::newRow("a Long beyond 64 bits") << G << "Lastbil" << "Elprod = 1e20"
                                               << "Feltet Elprod holder et tal, som feltet ikke kan rumme.";
        // An empty number that the leg's model reads, NULL or an empty text.
        QTest::newRow("car share NULL") << P << "Bil" << "VehShare = NULL" << "Feltet VehShare er tomt, men skal udfyldes.";
        QTest::newRow("car share ''") << P << "Bil" << "VehShare = ''" << "Feltet VehShare er tomt, men skal udfyldes.";
        QTest::newRow("car share 0") << P << "Bil" << "VehShare = 0" << "Feltet VehShare er 0, men skal være større end 0.";
        QTest::newRow("bus share 0") << P << "Bus" << "VehShare = 0" << "Feltet VehShare er 0, men skal være større end 0.";
        QTest::newRow("Euro 5/6 factor NULL") << P << "Bil" << "EURO56Correction = NULL"
                                              << "Feltet EURO56Correction er tomt, men skal udfyldes.";
        QTest::newRow("Euro 5/6 factor ' '") << P << "Bil" << "EURO56Correction = ' '"
                                             << "Feltet EURO56Correction er tomt, men skal udfyldes.";
        QTest::newRow("car without its technology") << P << "Bil" << "VID = NULL" << "Feltet VID er tomt, men skal udfyldes.";
        QTest::newRow("car temperature NULL") << P << "Bil" << "Temp = NULL"
                                              << "Feltet \"Udetemperatur (°C)\" er tomt, men skal udfyldes.";
        QTest::newRow("own fuel use NULL") << P << "Bil" << "Anv_L100Km = 1, L100Km = NULL, D_L100Km = 6"
                                           << "Feltet \"Brændstof (l/100 km)\" er tomt, men skal udfyldes.";
        QTest::newRow("electric car, method NULL") << P << "Bil" << "FuelType = 'El', Elprod = NULL"
                                                   << "Feltet Elprod er tomt, men skal udfyldes.";
        QTest::newRow("electric car, own use NULL") << P << "Bil" << "FuelType = 'El', Anv_ElPerKm = 1, ElPerKm = NULL, D_ElPerKm = 0.2"
                                                    << "Feltet \"El (kWh/km)\" er tomt, men skal udfyldes.";
        QTest::newRow("hybrid, electric range NULL") << P << "Bil" << "FuelType = 'Hybrid', Elprod = 2, D_HybridKmEL = NULL"
                                                     << "Feltet \"Hybrid, el-km, katalog\" er tomt, men skal udfyldes.";
        QTest::newRow("hybrid, own range NULL") << P << "Bil"
                                                << "FuelType = 'Hybrid', Elprod = 2, D_HybridKmEL = 40, Anv_HybridKmEL = 1, "
                                                   "HybridKmEL = NULL"
                                                << "Feltet \"Hybrid, el-km\" er tomt, men skal udfyldes.";
        QTest::newRow("speed NULL") << P << "Bus" << "HastMotB = NULL" << "Feltet \"Motorveje, By (km/t)\" er tomt, men skal udfyldes.";
        QTest::newRow("bus occupancy ''") << P << "Bus" << "BlgPct = ''" << "Feltet BlgPct er tomt, men skal udfyldes.";
        QTest::newRow("extra use NULL") << P << "Bus" << "MedregnOvrForbrug = 1, OvrForbrugPct = NULL"
                                        << "Feltet \"Ekstra forbrug (%)\" er tomt, men skal udfyldes.";
        QTest::newRow("train product NULL") << P << "Tog" << "ProduktID = NULL" << "Feltet ProduktID er tomt, men skal udfyldes.";
        QTest::newRow("train persons NULL") << P << "Tog" << "UserBlgPers = NULL" << "Feltet \"Antal personer\" er tomt, men skal udfyldes.";
        QTest::newRow("own train occupancy NULL") << P << "Tog" << "UserBlg = 1, BlgPct = 50, BlgAbs = NULL"
                                                  << "Feltet BlgAbs er tomt, men skal udfyldes.";
        QTest::newRow("aircraft share NULL") << P << "Fly" << "VehShare = NULL" << "Feltet VehShare er tomt, men skal udfyldes.";
        QTest::newRow("ferry boarding NULL") << P << "Færge" << "Ombord = NULL" << "Feltet Ombord er tomt, men skal udfyldes.";
        QTest::newRow("ferry CO NULL") << P << "Færge" << "COmoto = NULL" << "Feltet COmoto er tomt, men skal udfyldes.";
        // An empty distance, in the modes that read the leg's own.
        QTest::newRow("car distance NULL") << P << "Bil" << "Dist = NULL" << "Feltet \"Afstand (km)\" er tomt, men skal udfyldes.";
        QTest::newRow("flight distance ''") << P << "Fly" << "Dist = ''" << "Feltet \"Afstand (km)\" er tomt, men skal udfyldes.";
        QTest::newRow("lorry distance NULL") << G << "Lastbil" << "Dist = NULL" << "Feltet \"Afstand (km)\" er tomt, men skal udfyldes.";
        // Named as the cargo ship's page names it.
        QTest::newRow("cargo ship distance NULL") << G << "Fragtskib" << "Dist = NULL"
                                                  << "Feltet \"Sejldistance (km)\" er tomt, men skal udfyldes.";
        QTest::newRow("van temperature NULL") << G << "Varebil" << "Temp = NULL"
                                              << "Feltet \"Udetemperatur (°C)\" er tomt, men skal udfyldes.";
        QTest::newRow("lorry tonnes NULL") << G << "Lastbil" << "UserBlgTon = NULL" << "Feltet \"Brugerlast (ton)\" er tomt, men skal udfyldes.";
        QTest::newRow("lorry load ''") << G << "Lastbil" << "BlgAbs = ''" << "Feltet \"Last (ton)\" er tomt, men skal udfyldes.";
        QTest::newRow("freight train type NULL") << G << "Godstog" << "NavnID = NULL" << "Feltet NavnID er tomt, men skal udfyldes.";
        QTest::newRow("user freight train urban share NULL") << G << "Godstog"
                                                             << "BrugerLitra = 1, Dist = 100, BlgAbs = 400, BlgMax = 600, DPctBy = NULL"
                                                             << "Feltet \"Andel i byzone (0-1)\" er tomt, men skal udfyldes.";
        QTest::newRow("cargo ship MJ ''") << G << "Fragtskib" << "MJmoto = ''" << "Feltet MJmoto er tomt, men skal udfyldes.";
        QTest::newRow("freight ferry limit NULL") << G << "Godsfærge" << "FrgMaxLast = NULL" << "Feltet FrgMaxLast er tomt, men skal udfyldes.";
        QTest::newRow("freight ferry lorries NULL") << G << "Godsfærge" << "BlgOAbs = NULL" << "Feltet \"Antal lastbiler (pbe)\" er tomt, men skal udfyldes.";
    }
    void badNumbersRefuseOnlyTheirLeg()
    {
        QFETCH(int, side);
        QFETCH(QString, type);
        QFETCH(QString, set);
        QFETCH(QString, reason);
        Fixture f{Side(side)};
        for (int t = 1; t <= 3; ++t)
            f.roadLeg(t, 1, type);
        f.session.VORNUser.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Turnr = 2").arg(legTableName(Side(side)), set));
        f.session.TureT.refresh();
        Computing m(f.session.TureT);
        m.leaveInEdit = side == int(Side::Passenger);
        const int mode = TransportModeNo(Side(side), type);
        std::array<LegModel *, 6> models{};
        models[mode] = &m;
        CalcDriver d = f.driver(models);
        d.Alleture1Click();
        QCOMPARE(f.ui.messages(), QStringList{"Der kan ikke beregnes emissioner på tur: 2 deltur: 1. " + reason});
        QCOMPARE(m.calls, 2);
        QCOMPARE(f.stored(1, "EmisCalc"), 1.0);
        QCOMPARE(f.stored(2, "EmisCalc"), 0.0);
        QCOMPARE(f.stored(3, "EmisCalc"), 1.0);
        QCOMPARE(f.rebuilds, 1);
        QCOMPARE(d.refused(), 1);
        QCOMPARE(d.outcome(), CalcDriver::Outcome::Completed);
    }

    // Empty fields that reach the model: a field the leg's path does not read, and a field whose
    // empty value is set (an empty odometer reading is 0, a train's empty
    // production method is method 1, an empty reduction technology is none, an electric lorry's
    // empty method is method 2). The models read them as 0, which gives those values.
    void emptyNumbersThatReachTheModel_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("set");
        const int P = int(Side::Passenger);
        const int G = int(Side::Freight);
        QTest::newRow("empty odometer") << P << "Bil" << "Slitage = NULL";
        QTest::newRow("petrol car, no electric fields") << P << "Bil"
                                                        << "Elprod = NULL, ElPerKm = NULL, D_ElPerKm = NULL, HybridKmEL = NULL, "
                                                           "D_HybridKmEL = NULL";
        QTest::newRow("own fuel use not used") << P << "Bil" << "Anv_L100Km = 0, L100Km = NULL, D_L100Km = NULL";
        QTest::newRow("electric car, no engine fields") << P << "Bil"
                                                        << "FuelType = 'El', Temp = NULL, Slitage = NULL, EURO56Correction = NULL, "
                                                           "L100Km = NULL, D_L100Km = NULL, HybridKmEL = NULL, D_HybridKmEL = NULL";
        QTest::newRow("hybrid with its own range") << P << "Bil"
                                                   << "FuelType = 'Hybrid', Anv_HybridKmEL = 1, HybridKmEL = 30, D_HybridKmEL = NULL";
        QTest::newRow("a drive the car model refuses itself") << P << "Bil" << "FuelType = 'Gas', Temp = NULL, EURO56Correction = NULL";
        QTest::newRow("train, empty method and technologies") << P << "Tog"
                                                              << "Elprod = NULL, Tog_MR_ReduksID = NULL, Tog_OV_ReduksID = ''";
        QTest::newRow("user train, no product") << P << "Tog"
                                                << "Navn = 'Brugervalgt', BrugerLitra = 1, Litra = 'MR', DPctBy = 0, DPctLand = 1, "
                                                   "ProduktID = NULL";
        QTest::newRow("empty extra use not counted") << P << "Fly" << "MedregnOvrForbrug = 0, OvrForbrugPct = NULL";
        QTest::newRow("van, empty odometer") << G << "Varebil" << "Slitage = NULL";
        QTest::newRow("lorry, empty method") << G << "Lastbil" << "Elprod = NULL";
        QTest::newRow("freight train, empty method and technology") << G << "Godstog" << "Elprod = NULL, Tog_ReduksID = NULL";
    }
    void emptyNumbersThatReachTheModel()
    {
        QFETCH(int, side);
        QFETCH(QString, type);
        QFETCH(QString, set);
        Fixture f{Side(side)};
        f.roadLeg(1, 1, type);
        f.session.VORNUser.exec(QStringLiteral("UPDATE %1 SET %2").arg(legTableName(Side(side)), set));
        f.session.TureT.refresh();
        Computing m(f.session.TureT);
        const CalcDriver d = f.runAll(m);
        QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(" | ")));
        QCOMPARE(m.calls + m.userCalls, 1);
        QCOMPARE(d.counted(), m.calls);
    }

    // The four road-type shares are stored with one decimal: a sum within 0.2 of 100 is
    // rounding and computed without a word. Any other sum, a negative or an empty share refuses
    // the leg before its model, with a message that says which it is. Roads of both sides.
    void roadSharesAddUpTo100_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("what"); // the message's middle; empty: computed
        const QString vejB = "DPctVejB = 18.8, DPctMotB = 0, DPctMotL = 0, DPctVejL = ";
        QTest::newRow("99.8") << "Bus" << vejB + "81" << "";
        QTest::newRow("100.1") << "Varebil" << vejB + "81.3" << "";
        QTest::newRow("100.2") << "Lastbil" << vejB + "81.4" << "";
        QTest::newRow("99.98") << "Lastbil" << "DPctVejB = 10, DPctVejL = 39.98, DPctMotB = 10, DPctMotL = 40" << "";
        QTest::newRow("thirds") << "Bil" << "DPctVejB = 33.3, DPctVejL = 33.3, DPctMotB = 33.3, DPctMotL = 0.1" << "";
        QTest::newRow("99.995") << "Varebil" << "DPctVejB = 9.995, DPctVejL = 40, DPctMotB = 10, DPctMotL = 40" << "";
        QTest::newRow("100.3") << "Bil" << vejB + "81.5" << "summer de fire felter til 100,3 og ikke til 100";
        QTest::newRow("99.7") << "Lastbil" << vejB + "80.9" << "summer de fire felter til 99,7 og ikke til 100";
        QTest::newRow("20") << "Bus" << "DPctVejB = 10, DPctVejL = 10, DPctMotB = 0, DPctMotL = 0"
                            << "summer de fire felter til 20 og ikke til 100";
        QTest::newRow("95.5") << "Bil" << "DPctVejB = 0, DPctVejL = 30, DPctMotB = 5.5, DPctMotL = 60"
                              << "summer de fire felter til 95,5 og ikke til 100";
        QTest::newRow("a share of 150") << "Varebil" << "DPctVejB = 150" << "summer de fire felter til 250 og ikke til 100";
        QTest::newRow("negative") << "Varebil" << "DPctVejB = -10, DPctVejL = 50, DPctMotB = 10, DPctMotL = 50"
                                  << "er der angivet negative værdier for et af de fire felter";
        QTest::newRow("negative beside an empty one") << "Bus" << "DPctVejB = NULL, DPctVejL = 50, DPctMotB = -0.1, DPctMotL = 50.1"
                                                      << "er der angivet negative værdier for et af de fire felter";
        QTest::newRow("empty") << "Lastbil" << "DPctVejB = NULL, DPctMotB = ''" << "er feltet \"Øvrige veje, By\" tomt";
        QTest::newRow("empty text") << "Bil" << "DPctVejL = 40, DPctMotL = ' ', DPctMotB = 60" << "er feltet \"Motorveje, Land\" tomt";
        // The rural share is also what the completeness test reads: named all the same.
        QTest::newRow("empty rural share") << "Varebil" << "DPctVejL = NULL" << "er feltet \"Øvrige veje, Land\" tomt";
        QTest::newRow("all empty but one 40") << "Bus" << "DPctVejB = NULL, DPctMotB = NULL, DPctMotL = NULL"
                                              << "er feltet \"Øvrige veje, By\" tomt";
    }
    void roadSharesAddUpTo100()
    {
        QFETCH(QString, type);
        QFETCH(QString, set);
        QFETCH(QString, what);
        const bool refused = !what.isEmpty();
        const Side side = TransportModeNo(Side::Passenger, type) ? Side::Passenger : Side::Freight;
        Fixture f{side};
        for (int t = 1; t <= 3; ++t)
            f.roadLeg(t, 1, type);
        f.session.VORNUser.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Turnr = 2").arg(legTableName(side), set));
        f.session.TureT.refresh();
        Computing m(f.session.TureT);
        const CalcDriver d = f.runAll(m);
        QCOMPARE(m.calls, refused ? 2 : 3);
        QCOMPARE(d.counted(), refused ? 2 : 3);
        QCOMPARE(d.refused(), refused ? 1 : 0);
        QCOMPARE(f.stored(2, "EmisCalc"), refused ? 0.0 : 1.0);
        if (refused)
            QCOMPARE(f.ui.messages(),
                     QStringList{"Fejlagtig fordeling på vejtyper. I Turkædenr 2 delturnr 1 " + what
                                 + ". Derfor kan der ikke beregnes energiforbrug og emissioner på denne tur.\n\n"
                                   "Ret felterne så alle er større end eller lig med 0, og så de fire felter summer til 100."});
        else
            QVERIFY2(f.ui.messages().isEmpty(), qPrintable(f.ui.messages().join(" | ")));
    }

    // Computed are the legs whose model wrote their results; every other leg of the run is
    // refused, whatever refused it, so the two add up to the legs.
    void theRunCountsWhatItComputed()
    {
        Fixture f{Side::Passenger};
        f.roadLeg(1, 1, "Bil"); // computed
        f.roadLeg(2, 1, "Bil");
        f.roadLeg(3, 1, "Bus"); // its model refuses it
        f.roadLeg(4, 1, "Fly"); // no model
        f.roadLeg(5, 1, "Bil");
        f.roadLeg(6, 1, "Bil");
        f.roadLeg(7, 1, "Tog");
        f.session.VORNUser.exec("UPDATE Pture SET Navn = NULL WHERE Turnr = 2"); // incomplete
        f.session.VORNUser.exec("UPDATE Pture SET VehShare = NULL WHERE Turnr = 5"); // its numbers
        f.session.VORNUser.exec("UPDATE Pture SET DPctMotL = 55.5 WHERE Turnr = 6"); // its road shares
        f.session.VORNUser.exec("UPDATE Pture SET EmisCalc = 1 WHERE Turnr = 3"); // computed before
        f.session.TureT.refresh();
        Computing car(f.session.TureT);
        car.leaveInEdit = true; // left for the run to post, as the passenger trains do
        Refusing bus(f.ui);
        Computing train(f.session.TureT);
        CalcDriver d = f.driver({nullptr, &car, &bus, &train, nullptr, nullptr});
        d.Alleture1Click();
        QCOMPARE(f.ui.messages().size(), 5);
        QCOMPARE(d.counted(), 2);
        QCOMPARE(d.refused(), 5);
        QCOMPARE(f.stored(3, "EmisCalc"), 1.0); // kept from before, not counted
        QCOMPARE(f.rebuilds, 1);

        // A run of nothing but refused legs counts none computed; the results are still
        // rebuilt, as a model was called.
        f.ui.clear();
        f.session.VORNUser.exec("DELETE FROM Pture WHERE Type <> 'Bus'");
        f.session.TureT.refresh();
        CalcDriver only = f.driver({nullptr, &car, &bus, &train, nullptr, nullptr});
        only.Alleture1Click();
        QCOMPARE(only.counted(), 0);
        QCOMPARE(only.refused(), 1);
        QCOMPARE(f.rebuilds, 2);
    }

    // What a model meets in the leg's data while computing refuses that leg only, and nothing of
    // what the model had written into it stays.
    void dataConditionsRefuseOnlyTheirLeg_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no StromPro row") << int(Throwing::Data)
                                         << "Elproduktionsmetode 7 har ingen værdi for gCO2/kWh i tabellen StromPro.";
        QTest::newRow("division by zero") << int(Throwing::Math) << "Division med nul i hastighedsformlen.";
    }
    void dataConditionsRefuseOnlyTheirLeg()
    {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        Fixture f{Side::Passenger};
        for (int t = 1; t <= 3; ++t)
            f.roadLeg(t, 1, "Bil");
        Throwing car(f.session.TureT, 2, Throwing::Kind(kind));
        f.driver({nullptr, &car, nullptr, nullptr, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(f.ui.messages(), QStringList{"Der kan ikke beregnes emissioner på tur: 2 deltur: 1. " + reason});
        QCOMPARE(f.stored(1, "COby"), 7.0);
        QCOMPARE(f.stored(2, "COby"), 0.0);
        QCOMPARE(f.stored(2, "EmisCalc"), 0.0);
        QCOMPARE(f.stored(2, "Trip_ID"), 2001.0); // the run's own key stays
        QCOMPARE(f.stored(3, "COby"), 7.0);
        QCOMPARE(f.session.TureT.state(), db::DsState::Browse);
        QCOMPARE(f.rebuilds, 1);
    }

    // A means of transport without a model is never counted and silently left out.
    void aModeWithoutAModelIsRefused()
    {
        Fixture f{Side::Passenger};
        f.roadLeg(1, 1, "Bil");
        f.roadLeg(2, 1, "Bus");
        f.roadLeg(3, 1, "Cykel");
        Computing car(f.session.TureT);
        f.driver({nullptr, &car, nullptr, nullptr, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(f.ui.messages(),
                 (QStringList{"Der kan ikke beregnes emissioner på tur: 2 deltur: 1. Der er endnu ingen beregning for "
                              "transportmidlet \"Bus\".",
                              "Der kan ikke beregnes emissioner på tur: 3 deltur: 1. Transportmidlet \"Cykel\" kendes ikke "
                              "af beregningen."}));
        QCOMPARE(car.calls, 1);
        QCOMPARE(f.stored(2, "EmisCalc"), 0.0);
        QCOMPARE(f.rebuilds, 1);
    }

    // A run whose writes the file cannot take (here: no room for one more page) stops and is
    // rolled back as a whole: the file is byte for byte as before the run, and the message says
    // so; the table shows what the file holds.
    void writesTheFileCannotTakeRollTheRunBack_data()
    {
        test::addSideRows();
    }
    void writesTheFileCannotTakeRollTheRunBack()
    {
        QFETCH(Side, side);
        Fixture f{side};
        for (int t = 1; t <= 40; ++t)
            f.roadLeg(t, 1, side == Side::Passenger ? "Bil" : "Lastbil");
        Computing model(f.session.TureT);
        model.leaveInEdit = side == Side::Passenger;
        model.text = QString(200, QLatin1Char('x')); // each computed leg grows
        QSqlQuery pages = f.session.VORNUser.query("PRAGMA page_count");
        QVERIFY(pages.next());
        const int n = pages.value(0).toInt();
        pages.finish();
        f.session.VORNUser.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(n));
        const QString file = f.session.VORNUser.databasePath();
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray before = in.readAll();
        in.close();
        CalcDriver d = f.driver({nullptr, &model, &model, nullptr, nullptr, nullptr});
        d.Alleture1Click();
        QCOMPARE(d.outcome(), CalcDriver::Outcome::NotStored);
        QCOMPARE(f.ui.messages().size(), 1);
        const QString message = f.ui.messages().first();
        QVERIFY2(message.startsWith("Beregningens resultater kunne ikke gemmes i filen " + file + " (ved tur: "), qPrintable(message));
        QVERIFY2(message.contains("der er ikke plads nok på disken"), qPrintable(message));
        QVERIFY(message.endsWith("Hele beregningen er rullet tilbage: filen er, som den var før beregningen."));
        QCOMPARE(f.ui.shown().first().messageKind, ui::MessageKind::Error);
        QCOMPARE(f.rebuilds, 0);
        QVERIFY(!f.session.VORNUser.inTransaction());
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), before);
        QVERIFY(!QFile::exists(file + "-journal"));
        db::Dataset &l = f.session.TureT;
        QCOMPARE(l.state(), db::DsState::Browse);
        QCOMPARE(l.recordCount(), 40);
        for (int i = 0; i < l.recordCount(); ++i) {
            QVERIFY(!l.valueAt(i, "EmisCalc").toBool());
            QVERIFY(l.valueAt(i, "Rute").toString().isEmpty());
        }
    }

    // A result whose total over the leg is not a finite number (a finite value per km times the
    // distance) refuses that leg only, which keeps what it had; the other legs reach the results.
    void aResultThatIsNotFiniteRefusesOnlyItsLeg_data()
    {
        test::addSideRows();
    }
    void aResultThatIsNotFiniteRefusesOnlyItsLeg()
    {
        QFETCH(Side, side);
        Fixture f{side};
        for (int t = 1; t <= 3; ++t)
            f.roadLeg(t, 1, side == Side::Passenger ? "Bil" : "Lastbil");
        f.session.VORNUser.exec(QStringLiteral("UPDATE %1 SET Rute = 'før' WHERE Turnr = 2").arg(legTableName(side)));
        f.session.TureT.refresh();
        Computing model(f.session.TureT);
        model.leaveInEdit = side == Side::Passenger; // freight: stored by the model, then given back
        model.hugeOn = 2;
        model.text = "efter";
        CalcDriver d = f.driver({nullptr, &model, &model, nullptr, nullptr, nullptr});
        d.Alleture1Click();
        QCOMPARE(f.ui.messages(), QStringList{"Der kan ikke beregnes emissioner på tur: 2 deltur: 1. Resultatet for CO2 bliver "
                                              "ikke et endeligt tal med turens tal. Ret afstand, last og andele."});
        QCOMPARE(d.outcome(), CalcDriver::Outcome::Completed);
        QCOMPARE(d.refused(), 1);
        QCOMPARE(f.rebuilds, 1);
        QCOMPARE(f.stored(1, "EmisCalc"), 1.0);
        QCOMPARE(f.stored(2, "EmisCalc"), 0.0);
        QCOMPARE(f.stored(2, "CO2By"), 0.0);
        QCOMPARE(f.stored(2, "Trip_ID"), 2001.0);
        QCOMPARE(f.stored(3, "EmisCalc"), 1.0);
        QSqlQuery q = f.session.VORNUser.query(QStringLiteral("SELECT Rute FROM %1 WHERE Turnr = 2").arg(legTableName(side)));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("før"));
        q.finish();
    }

    // A result that its field cannot hold refuses its own leg, naming the field, before anything
    // of it is written; the run goes on.
    void aResultItsFieldCannotHoldRefusesOnlyItsLeg_data()
    {
        test::addSideRows();
    }
    void aResultItsFieldCannotHoldRefusesOnlyItsLeg()
    {
        QFETCH(Side, side);
        Fixture f{side};
        for (int t = 1; t <= 3; ++t)
            f.roadLeg(t, 1, side == Side::Passenger ? "Bus" : "Varebil");
        Computing model(f.session.TureT);
        model.infiniteOn = 2;
        CalcDriver d = f.runAll(model);
        QCOMPARE(f.ui.messages(), QStringList{"Der kan ikke beregnes emissioner på tur: 2 deltur: 1. Ugyldig flydende "
                                              "kommaoperation (feltet MJBy)."});
        QCOMPARE(d.outcome(), CalcDriver::Outcome::Completed);
        QCOMPARE(d.counted(), 2);
        QCOMPARE(d.refused(), 1);
        QCOMPARE(f.stored(2, "EmisCalc"), 0.0);
        QCOMPARE(f.stored(2, "COby"), 0.0);
        QCOMPARE(f.stored(3, "EmisCalc"), 1.0);
    }

    // A computed leg reaches the file in one write: its key and captions go with its results.
    void aComputedLegIsWrittenOnce_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("leaveInEdit");
        QTest::newRow("passenger, posted by the model") << int(Side::Passenger) << false;
        QTest::newRow("passenger, posted by the run") << int(Side::Passenger) << true;
        QTest::newRow("freight") << int(Side::Freight) << false;
    }
    void aComputedLegIsWrittenOnce()
    {
        QFETCH(int, side);
        QFETCH(bool, leaveInEdit);
        Fixture f{Side(side)};
        for (int t = 1; t <= 3; ++t)
            f.roadLeg(t, 2, Side(side) == Side::Passenger ? "Bil" : "Lastbil");
        Computing model(f.session.TureT);
        model.leaveInEdit = leaveInEdit;
        const auto changes = [&f] {
            QSqlQuery q = f.session.VORNUser.query("SELECT total_changes()");
            const int n = q.next() ? q.value(0).toInt() : -1;
            q.finish();
            return n;
        };
        const int before = changes();
        CalcDriver d = f.driver({nullptr, &model, &model, nullptr, nullptr, nullptr});
        d.Alleture1Click();
        QCOMPARE(d.outcome(), CalcDriver::Outcome::Completed);
        QCOMPARE(changes() - before, 3);
        for (int t = 1; t <= 3; ++t) {
            QCOMPARE(f.stored(t, "Trip_ID"), t * 1000.0 + 2);
            QCOMPARE(f.stored(t, "EmisCalc"), 1.0);
        }
    }

    void negativeRoadShareIsRefusedBeforeTheModel()
    {
        Fixture f{Side::Passenger};
        f.roadLeg(4, 2, "Bus", -5);
        Computing bus(f.session.TureT);
        f.driver({nullptr, nullptr, &bus, nullptr, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(bus.calls, 0);
        QCOMPARE(f.ui.messages(),
                 QStringList{"Fejlagtig fordeling på vejtyper. I Turkædenr 4 delturnr 2 er der angivet negative værdier for "
                             "et af de fire felter. Derfor kan der ikke beregnes energiforbrug og emissioner på denne tur.\n\n"
                             "Ret felterne så alle er større end eller lig med 0, og så de fire felter summer til 100."});
        QCOMPARE(f.rebuilds, 1); // the leg was counted
    }

    void aFuelWithoutARowMakesTheLegIncomplete()
    {
        Fixture f{Side::Freight};
        f.roadLeg(1, 1, "Lastbil");
        f.session.TureT.edit();
        f.session.TureT.setValue("FuelID", 42);
        f.session.TureT.post();
        Computing lorry(f.session.TureT);
        f.driver({nullptr, nullptr, &lorry, nullptr, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(lorry.calls, 0);
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().contains("mangelfuld specifikation"));
        QCOMPARE(f.rebuilds, 0);
    }

    void userTrainsGoToTheirOwnEntry()
    {
        Fixture f{Side::Passenger};
        db::Dataset &l = f.session.TureT;
        l.append();
        setFields(l, "Turnr=1;Deltur=1;Type=Tog;Navn=Brugervalgt;BrugerLitra=1;Litra=MR;NavnID=3;Dist=10;DPctBy=0;DPctLand=1;"
                     "BlgAbs=5;UserBlgPers=2;FuelID=20");
        l.post();
        l.append();
        setFields(l, "Turnr=2;Deltur=1;Type=Tog;Navn=Brugervalgt;BrugerLitra=1;FuelID=20");
        l.post();
        Computing train(f.session.TureT);
        f.driver({nullptr, nullptr, nullptr, &train, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(train.userCalls, 1);
        QCOMPARE(train.calls, 0);
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().startsWith("Turkædenr 2 delturnr 1 kan ikke beregnes på grund af manglende "
                                                   "specifikationer. \r\rNår \"Anvend brugerdefineret togtype"));
    }

    void theRunEndsOnTheRememberedOrTheLastLeg_data()
    {
        // The passenger run ends on the remembered leg, the freight run on the last.
        test::addSideRows(test::SideColumn{"endsOn", 2, 3});
    }
    void theRunEndsOnTheRememberedOrTheLastLeg()
    {
        QFETCH(Side, side);
        QFETCH(int, endsOn);
        Fixture f{side};
        const QString type = side == Side::Passenger ? "Bil" : "Varebil";
        for (int t = 1; t <= 3; ++t)
            f.roadLeg(t, 1, type);
        f.session.TureT.first();
        f.session.TureT.next();
        Computing m(f.session.TureT);
        m.leaveInEdit = side == Side::Passenger; // the passenger driver posts after the model
        f.driver({nullptr, &m, nullptr, nullptr, nullptr, nullptr}).Alleture1Click();
        QCOMPARE(f.session.TureT.asInt("Turnr"), endsOn);
        QCOMPARE(f.session.TureT.state(), db::DsState::Browse);
        for (int t = 1; t <= 3; ++t)
            QCOMPARE(f.stored(t, "EmisCalc"), 1.0);
    }

    void noChainNoRun()
    {
        Fixture f{Side::Freight};
        f.driver({}).Alleture1Click();
        QCOMPARE(f.ui.messages(), QStringList{texts::noChain(Side::Freight)});
        QCOMPARE(f.rebuilds, 0);
    }
};

QTEST_GUILESS_MAIN(TestDriver)
#include "tst_driver.moc"
