// Vehicle choice of passenger legs: what each close-up copies into the leg, the list filters per
// mode and place, the catalogues following the leg's vehicle, the ferry's persons-per-car
// question, the boarding form, the user-defined train box and the setting lists.
#include "vehpfixture.h"

#include <QtTest>

using namespace vorn;
using test::VehpFixture;

namespace {

double single(double x)
{
    return double(float(x));
}

// Runs what the page does for a choice in the list of a mode: its drop-down (or entry), the pick
// and the close-up.
trips::ChoiceOutcome choose(VehpFixture &f, const QString &mode, const QString &key)
{
    trips::PassengerVehicleChoice &c = *f.choice;
    if (mode == QLatin1String("bil")) {
        f.pick(f.car->e, QStringLiteral("Beskrivelse"), key, QStringLiteral("Navn"));
        return c.eNavnPBilCloseUp();
    }
    if (mode == QLatin1String("bus")) {
        c.eNavnPbusEnter();
        f.pick(f.bus->e, QStringLiteral("Beskrivelse"), key, QStringLiteral("Navn"));
        return c.eNavnPbusCloseUp();
    }
    if (mode == QLatin1String("tog")) {
        c.eNavnPTogDropDown();
        f.pick(f.tog->ProduktT, QStringLiteral("Navn"), key, QStringLiteral("Navn"));
        return c.eNavnPTogCloseUp();
    }
    if (mode == QLatin1String("fly")) {
        c.eNavnPflyEnter();
        f.pick(f.fly->e, QStringLiteral("RuteNavn"), key, QStringLiteral("Navn"));
        return c.eNavnPflyCloseUp();
    }
    if (mode == QLatin1String("frg")) {
        c.eNavnPfrgDropDown();
        f.pick(f.frg->e, QStringLiteral("Navn"), key, QStringLiteral("Navn"));
        return c.eNavnPfrgCloseUp();
    }
    // User-defined train: tick the box, then choose the train type.
    f.leg().edit();
    f.leg().setValue(QStringLiteral("BrugerLitra"), true);
    c.SetBrugerLitraMouseUp();
    c.VisBrugerLitraDropDown();
    f.pick(f.tog->PTog, QStringLiteral("Navn"), key, QStringLiteral("Litra"));
    return c.VisBrugerLitraCloseUp();
}

// The drop-down of a list, returning its filter, and the catalogue it filters.
QString dropDown(VehpFixture &f, const QString &list)
{
    trips::PassengerVehicleChoice &c = *f.choice;
    if (list == QLatin1String("bus"))
        return c.eNavnPbusEnter();
    if (list == QLatin1String("tog"))
        return c.eNavnPTogDropDown();
    if (list == QLatin1String("brugertog"))
        return c.VisBrugerLitraDropDown();
    if (list == QLatin1String("fly"))
        return c.eNavnPflyEnter();
    if (list == QLatin1String("frg"))
        return c.eNavnPfrgDropDown();
    if (list == QLatin1String("ombord"))
        return c.EditOmbordDropDown();
    return c.FuelDropDown();
}

db::Dataset &catalogue(VehpFixture &f, const QString &list)
{
    if (list == QLatin1String("bil"))
        return f.car->e;
    if (list == QLatin1String("bus"))
        return f.bus->e;
    if (list == QLatin1String("tog"))
        return f.tog->ProduktT;
    if (list == QLatin1String("brugertog"))
        return f.tog->PTog;
    if (list == QLatin1String("fly"))
        return f.fly->e;
    if (list == QLatin1String("frg"))
        return f.frg->e;
    if (list == QLatin1String("ombord"))
        return f.frg->PFrgOmbo;
    return f.session.FuelT;
}

// Closing the list without a choice.
void closeUnpicked(VehpFixture &f, const QString &list)
{
    trips::PassengerVehicleChoice &c = *f.choice;
    if (list == QLatin1String("bus"))
        c.eNavnPbusCloseUp(false);
    else if (list == QLatin1String("tog"))
        c.eNavnPTogCloseUp();
    else if (list == QLatin1String("brugertog"))
        c.VisBrugerLitraCloseUp();
    else if (list == QLatin1String("fly"))
        c.eNavnPflyCloseUp(false);
    else if (list == QLatin1String("frg"))
        c.eNavnPfrgCloseUp(false);
    else if (list == QLatin1String("ombord"))
        c.EditOmbordCloseUp();
    else
        c.FuelCloseUp();
}

const QString kNotServed = QStringLiteral(
    "Denne flytype betjener normalt ikke denne rute. Vælg eventuelt en anden flytype.\n\n"
    "Se den Tekniske Rapport, kapitel 7 for information om hvilke flytyper der betjener hvilke ruter.");

// Fields every vehicle close-up writes alike: the flags from UserReg (upstream and empty running
// ticked, extra consumption not) and results no longer valid.
QVariantMap common(QVariantMap m)
{
    m.insert(QStringLiteral("MedregnUpstream"), true);
    m.insert(QStringLiteral("MedregnOvrForbrug"), false);
    m.insert(QStringLiteral("MedregnTomkorsel"), true);
    m.insert(QStringLiteral("EmisCalc"), false);
    return m;
}

} // namespace

class TestPassengerChoice : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::useDanishLocale(); }

    void copyRules_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("before");
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<QStringList>("messages");
        const QVariant empty;

        QTest::newRow("petrol car, 2 persons")
            << "bil" << "EURO4 Benzin 1,4-2,0 l" << QVariantMap{{"UserBlgPers", 2}, {"EmisCalc", true}}
            << common({{"Navn", "EURO4 Benzin 1,4-2,0 l"}, {"Beskrivelse", "EURO4B 1,4-2,0l E4"},
                       {"Trip_txt", "EURO4B 1,4-2,0l E4"}, {"Subtype", "Benzin"}, {"VID", 201}, {"Fuel", "Benzin"},
                       {"FuelType", "Benzin"}, {"FuelID", 1}, {"OvrForbrugPct", single(2.1)}, {"TomkorselPct", 0},
                       {"HastBy", 40}, {"HastLand", 70}, {"HastMotB", 80}, {"HastMotL", 110}, {"Slitage", 80000},
                       {"SlitageMedregnet", "Ja"}, {"Kold", true}, {"Temp", 8.5}, {"D_L100Km", 6.5}, {"L100Km", 6.5},
                       {"D_ElPerKm", 0}, {"ElPerKm", 0}, {"EURO56Correction", single(0.95)}, {"Anv_L100Km", false},
                       {"Anv_ElPerKm", false}, {"Anv_HybridKmEL", false}, {"Elprod", empty}, {"BlgMax", 5},
                       {"BlgAbs", 2}, {"BlgPct", 40}, {"VehShare", 100}, {"VehShare1", 100}, {"VehShare2", 1}})
            << QStringList{};
        QTest::newRow("electric car")
            << "bil" << "Elbil mellem" << QVariantMap{{"UserBlgPers", 1}, {"EmisCalc", true}}
            << common({{"Navn", "Elbil mellem"}, {"Beskrivelse", "Elbil mellemklasse"}, {"FuelID", 99}, {"FuelType", "El"},
                       {"Elprod", 2}, {"Elprodtxt", "Gennemsnit"}, {"Slitage", empty}, {"SlitageMedregnet", empty},
                       {"Kold", false}, {"Fuel", empty}, {"Temp", empty}, {"D_ElPerKm", single(0.17)},
                       {"ElPerKm", single(0.17)}, {"BlgAbs", 1}, {"BlgPct", 20}, {"VehShare", 100}})
            << QStringList{};
        QTest::newRow("bus: places and persons truncated")
            << "bus" << "Bybus standard, EURO VI" << QVariantMap{{"UserBlgPers", 10}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"EmisCalc", true}}
            << common({{"Navn", "Bybus standard, EURO VI"}, {"Beskrivelse", "Bybus standard, EURO VI"},
                       {"Trip_txt", "Bybus std E6"}, {"Subtype", "Bybus"}, {"VID", 1}, {"Fuel", "Diesel"},
                       {"FuelType", "Diesel"}, {"FuelID", 10}, {"TomkorselPct", 5}, {"Rensning", "SCR"}, {"HastBy", 20},
                       {"HastLand", 50}, {"HastMotB", 70}, {"HastMotL", 70}, {"BlgMax", 80}, {"BlgAbs", 20}, {"BlgPct", 25},
                       {"VehShare", 50}, {"VehShare2", 0.5}, {"Slitage", empty}})
            << QStringList{};
        QTest::newRow("bus carrying less than one person")
            << "bus" << "Bybus midi, EURO V" << QVariantMap{{"UserBlgPers", 10}, {"EmisCalc", true}}
            << common({{"BlgMax", 60}, {"BlgAbs", 0}, {"BlgPct", 0}, {"VehShare", 0}}) << QStringList{};
        QTest::newRow("train product")
            << "tog" << "Intercitytog" << QVariantMap{{"UserBlgPers", 3}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"EmisCalc", true}}
            << common({{"Navn", "Intercitytog"}, {"Beskrivelse", "Intercitytog"}, {"Trip_txt", "Intercitytog"},
                       {"Subtype", "HRLtog"}, {"ProduktID", 2}, {"Fuel", "Diesel"}, {"FuelID", 20}, {"OvrForbrugPct", 1.3},
                       {"TomkorselPct", 0}, {"Elprod", 2}, {"Elprodtxt", "Gennemsnit"}, {"BrugerLitra", false},
                       {"UserBlg", false}, {"Tog_IC3_ReduksID", 0}, {"Tog_MR_ReduksID", 0}, {"Tog_OV_ReduksID", 0},
                       {"Tog_IC3_R_txt", "Diesel"}, {"Tog_MR_R_txt", "Diesel"}, {"Tog_OV_R_txt", "Diesel"}, {"BlgMax", 300},
                       {"BlgAbs", 105}, {"BlgPct", 35}, {"VehShare", 100.0 * 3 / 105}, {"VehShare1", 2.9}, {"VehShare2", 0},
                       {"FraBy", "Alfa"}})
            << QStringList{};
        QTest::newRow("flight")
            << "fly" << "ALF-BET ATR72" << QVariantMap{{"UserBlgPers", 2}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"Dist", 500}, {"EmisCalc", true}}
            << common({{"Navn", "ALF-BET ATR72"}, {"Beskrivelse", "ATR 72, 72 pladser"}, {"Trip_txt", "ALF-BET ATR72"},
                       {"Subtype", "ALF-BET ATR72"}, {"Fuel", "JP-1"}, {"FuelID", 30}, {"FraBy", "Alfa"}, {"TilBy", "Beta"},
                       {"FraByNr", 7001}, {"TilByNr", 7002}, {"Dist", 238.3}, {"BlgMax", 72}, {"BlgAbs", 47},
                       {"BlgPct", 4700.0 / 72}, {"VehShare", 200.0 / 47}, {"VID", empty}})
            << QStringList{};
        QTest::newRow("flight the type does not normally serve")
            << "fly" << "ALF-BET A320" << QVariantMap{{"UserBlgPers", 2}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"EmisCalc", true}}
            << common({{"Navn", "ALF-BET A320"}, {"BlgMax", 180}, {"BlgAbs", 117}, {"VehShare", 200.0 / 117}})
            << QStringList{kNotServed};
        // Cars 40 of 100 with 3 persons (the chain's own), buses 2 of at most 10, 50 walk-on
        // passengers of 500 places, goods 10: W = 5 + 6 + 40 + 10 = 61, share (40/61)/(40*3)*3.
        QTest::newRow("conventional ferry, 3 persons")
            << "frg" << "Prøvefærge, Alfa-Beta" << QVariantMap{{"UserBlgPers", 3}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"EmisCalc", true}}
            << common({{"Navn", "Prøvefærge, Alfa-Beta"}, {"Beskrivelse", "Konventionel færge"}, {"Trip_txt", "Prøvefærge, Alfa-Bet"},
                       {"Subtype", "Konventionel"}, {"NavnID", 1}, {"Ombord", 2}, {"Ombordtxt", "Bil"}, {"FuelID", 40},
                       {"Fuel", "Marine gasolie (MGO)"}, {"FuelType", "Diesel"}, {"Rute", "Alfa - Beta"}, {"FrgData", "Prøvefærgen"},
                       {"FrgType", 0}, {"Dist", 20}, {"DPctBy", 0}, {"DPctLand", 1}, {"FraBy", "Alfa"}, {"TilBy", "Beta"},
                       {"FraByNr", 7001}, {"TilByNr", 7002}, {"MJmoto", 1000}, {"CO2Moto", 74000}, {"COmoto", 200},
                       {"NOxMoto", 1500}, {"HCmoto", 61}, {"SO2Moto", 47}, {"PartMoto", 29}, {"BlgOMax", 100},
                       {"BlgOAbs", 40}, {"BlgOPct", 40}, {"BlgAbsBusO", 2}, {"BlgMaxBusO", 10}, {"BlgPctBusO", 20},
                       {"BlgMaxBus", 54}, {"BlgAbsBus", 10}, {"BlgMaxPers", 5}, {"BlgAbsPers", 3}, {"BlgPctPers", 60},
                       {"BlgMax", 500}, {"BlgAbs", 190}, {"BlgPct", 38}, {"BlgMaxFod", 360}, {"BlgAbsFod", 50},
                       {"BlgPctFod", 5000.0 / 360}, {"BlgMaxLbil", 20}, {"BlgAbsLbil", 10}, {"BlgPctLbil", 50},
                       {"VehShare", 300.0 / 183}})
            << QStringList{};
        // Seven persons board by bus: five cars fewer (35), 2 persons per car; W = 5 + 6 + 35 + 10
        // = 56, share (6/56)/(2*10)*7. The route stored Alfa-Beta is taken from Beta.
        QTest::newRow("conventional ferry, 7 persons from the far port")
            << "frg" << "Prøvefærge, Alfa-Beta" << QVariantMap{{"UserBlgPers", 7}, {"FraBy", "Beta"}, {"FraByNr", 7002}, {"EmisCalc", true}}
            << common({{"Ombord", 3}, {"Ombordtxt", "Bus"}, {"BlgOAbs", 35}, {"BlgAbsPers", 2}, {"BlgAbs", 140},
                       {"BlgMaxFod", 410}, {"FraBy", "Beta"}, {"TilBy", "Alfa"}, {"FraByNr", 7002}, {"TilByNr", 7001},
                       {"VehShare", 3.75}})
            << QStringList{};
        // Six persons walk on to a small ferry; without a From place the route is taken as it is
        // named (Alfa-Beta).
        // W = 1 + 0 + 8 = 9, share (1/9)/10*6.
        QTest::newRow("small ferry, 6 persons, no From place")
            << "frg" << "Småfærge, Alfa-Beta" << QVariantMap{{"UserBlgPers", 6}, {"EmisCalc", true}}
            << common({{"Subtype", "Lille"}, {"Ombord", 7}, {"Ombordtxt", "Fodgænger"}, {"BlgOAbs", 8}, {"BlgMaxBusO", 4},
                       {"BlgAbsBusO", 0}, {"BlgAbsPers", 2}, {"BlgMax", 100}, {"BlgAbs", 26}, {"BlgMaxFod", 84},
                       {"BlgAbsFod", 10}, {"BlgPctFod", 1000.0 / 84}, {"FraBy", "Alfa"}, {"TilBy", "Beta"},
                       {"VehShare", 20.0 / 3}})
            << QStringList{};
        // Without a From place but with the route's first port as the To place: the route is
        // taken reversed, so that the leg still ends where it did.
        QTest::newRow("small ferry, 6 persons, To place only")
            << "frg" << "Småfærge, Alfa-Beta"
            << QVariantMap{{"UserBlgPers", 6}, {"TilBy", "Alfa"}, {"TilByNr", 7001}, {"EmisCalc", true}}
            << common({{"Subtype", "Lille"}, {"Ombord", 7}, {"Ombordtxt", "Fodgænger"}, {"BlgOAbs", 8}, {"BlgMaxBusO", 4},
                       {"BlgAbsBusO", 0}, {"BlgAbsPers", 2}, {"BlgMax", 100}, {"BlgAbs", 26}, {"BlgMaxFod", 84},
                       {"BlgAbsFod", 10}, {"BlgPctFod", 1000.0 / 84}, {"FraBy", "Beta"}, {"TilBy", "Alfa"},
                       {"VehShare", 20.0 / 3}})
            << QStringList{};
        QTest::newRow("user train, never computed")
            << "brugertog" << "IC3, 1 togsæt" << QVariantMap{{"UserBlgPers", 3}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"Dist", 42}, {"EmisCalc", false}}
            << common({{"Navn", "Brugervalgt"}, {"Litra", "IC3, 1 togsæt"}, {"NavnID", 1}, {"ProduktID", 2},
                       {"Beskrivelse", "Intercitytog"}, {"Trip_txt", "IC3, 1 togsæt"}, {"OvrForbrugPct", 1.5}, {"TomkorselPct", 2.5}, {"Fuel", "Diesel"},
                       {"FuelID", 20}, {"Elprod", 2}, {"Elprodtxt", "Gennemsnit"}, {"Tog_MR_ReduksID", 0},
                       {"Tog_OV_R_txt", "Diesel"}, {"UserBlg", true}, {"BrugerLitra", true}, {"BlgPct", 30}, {"BlgMax", 150},
                       {"BlgAbs", 45}, {"FraBy", empty}, {"FraByNr", empty}, {"Dist", 100}, {"DPctBy", 0}, {"DPctLand", 1},
                       {"VehShare", 100.0 * 3 / 45}})
            << QStringList{};
        // 375 * 18.4 / 100 is 68.99999999999999 in doubles; the added 0.001 makes it 69.
        QTest::newRow("user train, computed leg keeps its route")
            << "brugertog" << "ME med 4 dobbeltdækkervogne"
            << QVariantMap{{"UserBlgPers", 3}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"Dist", 42}, {"EmisCalc", true}}
            << common({{"NavnID", 7}, {"ProduktID", 1}, {"Beskrivelse", "Regionaltog"}, {"BlgMax", 375}, {"BlgPct", 18.4},
                       {"BlgAbs", 69}, {"FraBy", "Alfa"}, {"Dist", 42}, {"VehShare", 300.0 / 69}})
            << QStringList{};
        // A type of electric traction (S-tog SA, ProdLitr.Diesel 0) takes the electricity fuel in
        // place of the product row's Diesel; 340 seats at 25 % carry 85.
        QTest::newRow("user train, electric type")
            << "brugertog" << "S-tog SA"
            << QVariantMap{{"UserBlgPers", 3}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"Dist", 42}, {"EmisCalc", true}}
            << common({{"NavnID", 14}, {"ProduktID", 4}, {"Beskrivelse", "Stog"}, {"Fuel", "El"}, {"FuelID", 99},
                       {"BlgMax", 340}, {"BlgPct", 25}, {"BlgAbs", 85}, {"Dist", 42}, {"VehShare", 300.0 / 85}})
            << QStringList{};
    }

    void copyRules()
    {
        QFETCH(QString, mode);
        QFETCH(QString, key);
        QFETCH(QVariantMap, before);
        QFETCH(QVariantMap, expected);
        QFETCH(QStringList, messages);
        VehpFixture f({before});
        const trips::ChoiceOutcome out = choose(f, mode, key);
        QVERIFY(out.copied);
        QVERIFY(out.sharePanels);
        QCOMPARE(out.lockPlaces, mode == QLatin1String("fly") || mode == QLatin1String("frg"));
        QCOMPARE(f.leg().state(), db::DsState::Edit); // the page posts it when the user moves on
        const QString wrong = test::mismatches(f.leg(), expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(f.ui.messages(), messages);
        // The list's filter is off again and its catalogue stands on the chosen row.
        QVERIFY(!catalogue(f, mode).isFiltered());
    }

    // The calculation flags follow the preferences, whatever they are.
    void flagsFromUserReg_data()
    {
        QTest::addColumn<bool>("upstream");
        QTest::addColumn<bool>("ovrForbrug");
        QTest::addColumn<bool>("tomKorsel");
        QTest::newRow("none") << false << false << false;
        QTest::newRow("all") << true << true << true;
        QTest::newRow("extra consumption only") << false << true << false;
    }

    void flagsFromUserReg()
    {
        QFETCH(bool, upstream);
        QFETCH(bool, ovrForbrug);
        QFETCH(bool, tomKorsel);
        for (const auto &[mode, key] : {std::pair{"bil", "EURO4 Benzin 1,4-2,0 l"}, std::pair{"fly", "ALF-BET ATR72"},
                                        std::pair{"frg", "Prøvefærge, Alfa-Beta"}}) {
            VehpFixture f({QVariantMap{{"UserBlgPers", 2}}}, upstream, ovrForbrug, tomKorsel);
            choose(f, QLatin1String(mode), QString::fromUtf8(key));
            const QString wrong = test::mismatches(
                f.leg(), {{"MedregnUpstream", upstream}, {"MedregnOvrForbrug", ovrForbrug}, {"MedregnTomkorsel", tomKorsel}});
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(mode), wrong)));
        }
    }

    void filters_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("rows");
        const QVariantMap alfa{{"FraBy", "Alfa"}, {"FraByNr", 7001}};
        const QVariantMap beta{{"FraBy", "Beta"}, {"FraByNr", 7002}};
        const QVariantMap alfaBeta{{"FraBy", "Alfa"}, {"FraByNr", 7001}, {"TilBy", "Beta"}, {"TilByNr", 7002}};
        const QVariantMap betaAlfa{{"FraBy", "Beta"}, {"FraByNr", 7002}, {"TilBy", "Alfa"}, {"TilByNr", 7001}};
        const QVariantMap alfaKlov{{"FraBy", "Alfa"}, {"FraByNr", 7001}, {"TilBy", "Kløv's Ende"}, {"TilByNr", 7003}};
        const QVariantMap klov{{"FraBy", "Kløv's Ende"}, {"FraByNr", 7003}};

        QTest::newRow("bus, From place with city buses") << "bus" << alfa << "Subtype='Bybus'" << 2;
        QTest::newRow("bus, From place with both kinds") << "bus" << beta << "Subtype='Fjernbus' or Subtype='Bybus'" << 3;
        QTest::newRow("bus, connection with both kinds") << "bus" << alfaBeta << "Subtype='Fjernbus' or Subtype='Bybus'" << 3;
        QTest::newRow("bus, places without a connection row") << "bus" << alfaKlov << "Subtype='Bybus'" << 2;
        QTest::newRow("bus, place without buses") << "bus" << klov << "" << 3;
        QTest::newRow("bus, no places") << "bus" << QVariantMap{} << "" << 3;
        QTest::newRow("product, From place") << "tog" << alfa << "Subtype='HRLtog' or Subtype='Stog'" << 2;
        QTest::newRow("product, connection") << "tog" << alfaBeta << "Subtype='Regionaltog'" << 1;
        QTest::newRow("product, no places") << "tog" << QVariantMap{} << "Subtype<>'Bruger'" << 3;
        QTest::newRow("user train, From place") << "brugertog" << alfa << "Subtype='HRLtog' or Subtype='Stog'" << 3;
        QTest::newRow("user train, place with one kind") << "brugertog" << beta << "Subtype='HRLtog'" << 2;
        QTest::newRow("user train, no places") << "brugertog" << QVariantMap{} << "" << 3;
        QTest::newRow("flight, From place") << "fly" << alfa << "Fra='Alfa'" << 2;
        QTest::newRow("flight, both places") << "fly" << alfaBeta << "Fra='Alfa' And Til='Beta'" << 2;
        QTest::newRow("flight, name with an apostrophe") << "fly" << klov << "Fra='Kløv''s Ende'" << 1;
        QTest::newRow("flight, no places") << "fly" << QVariantMap{} << "" << 4;
        QTest::newRow("ferry, From place") << "frg" << alfa << "FraNr=7001 or TilNr=7001" << 3;
        QTest::newRow("ferry, both places against the route")
            << "frg" << betaAlfa << "(FraNr=7002 and TilNr=7001) or (FraNr=7001 and TilNr=7002)" << 3;
        QTest::newRow("ferry, port without ferries") << "frg" << klov << "FraNr=7003 or TilNr=7003" << 0;
        QTest::newRow("ferry, no places") << "frg" << QVariantMap{} << "" << 3;
        QTest::newRow("boarding, fast ferry without buses")
            << "ombord" << QVariantMap{{"Subtype", "Hurtig"}, {"BlgAbsBusO", 0}, {"BlgAbsBus", 10}, {"BlgAbsPers", 2}, {"BlgOAbs", 40}}
            << "(FrgType='Hurtig') and not(OmbordTrm='Bus')" << 2;
        QTest::newRow("boarding, conventional ferry without cars")
            << "ombord" << QVariantMap{{"Subtype", "Konventionel"}, {"BlgAbsBusO", 1}, {"BlgAbsBus", 10}, {"BlgAbsPers", 2}, {"BlgOAbs", 0}}
            << "(FrgType='Konventionel') and not(OmbordTrm='Bil')" << 2;
        QTest::newRow("boarding, conventional ferry")
            << "ombord" << QVariantMap{{"Subtype", "Konventionel"}, {"BlgAbsBusO", 1}, {"BlgAbsBus", 10}, {"BlgAbsPers", 2}, {"BlgOAbs", 40}}
            << "(FrgType='Konventionel')" << 3;
        QTest::newRow("boarding, unknown ferry kind without cars")
            << "ombord" << QVariantMap{{"Subtype", "Ukendt"}, {"BlgAbsBusO", 1}, {"BlgAbsBus", 10}, {"BlgAbsPers", 0}, {"BlgOAbs", 40}}
            << "not(OmbordTrm='Bil')" << 7;
        QTest::newRow("fuel") << "fuel" << QVariantMap{{"Type", "Bus"}, {"FuelType", "Diesel"}}
                              << "TRMType='Bus' and FuelType='Diesel'" << 2;
    }

    void filters()
    {
        QFETCH(QString, list);
        QFETCH(QVariantMap, leg);
        QFETCH(QString, filter);
        QFETCH(int, rows);
        leg.insert(QStringLiteral("UserBlgPers"), 2);
        VehpFixture f({leg});
        QCOMPARE(dropDown(f, list), filter);
        db::Dataset &cat = catalogue(f, list);
        QCOMPARE(cat.isFiltered(), !filter.isEmpty());
        QCOMPARE(cat.recordCount(), rows);
        // Closing the list, chosen or not, switches its filter off.
        closeUnpicked(f, list);
        QVERIFY(!cat.isFiltered());
    }

    // Each list's catalogue stays on the current leg's vehicle when another leg becomes current,
    // after a close without a choice and when the page left the list's filter on.
    void positioning_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("leg1");
        QTest::addColumn<QVariantMap>("leg2");
        QTest::addColumn<bool>("closed");
        for (bool closed : {true, false}) {
            const char *how = closed ? "closed" : "filter left on";
            QTest::addRow("bus, %s", how) << "bus" << "Beskrivelse"
                                          << QVariantMap{{"Navn", "Bybus standard, EURO VI"}, {"FraBy", "Alfa"}, {"FraByNr", 7001}}
                                          << QVariantMap{{"Navn", "Fjernbus, EURO VI"}} << closed;
            QTest::addRow("flight, %s", how) << "fly" << "RuteNavn"
                                             << QVariantMap{{"Navn", "ALF-BET ATR72"}, {"FraBy", "Alfa"}, {"FraByNr", 7001}}
                                             << QVariantMap{{"Navn", "KLØ-ALF J32"}} << closed;
            QTest::addRow("ferry, %s", how) << "frg" << "Navn"
                                            << QVariantMap{{"Navn", "Prøvefærge, Alfa-Beta"}, {"FraBy", "Kløv's Ende"}, {"FraByNr", 7003}}
                                            << QVariantMap{{"Navn", "Småfærge, Alfa-Beta"}} << closed;
            QTest::addRow("product, %s", how) << "tog" << "Navn"
                                              << QVariantMap{{"Navn", "Stog"}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"TilBy", "Beta"}, {"TilByNr", 7002}}
                                              << QVariantMap{{"Navn", "Intercitytog"}} << closed;
            QTest::addRow("user train, %s", how) << "brugertog" << "Navn"
                                                 << QVariantMap{{"Litra", "IC3, 1 togsæt"}, {"FraBy", "Beta"}, {"FraByNr", 7002}}
                                                 << QVariantMap{{"Litra", "S-tog SA"}} << closed;
        }
    }

    void positioning()
    {
        QFETCH(QString, list);
        QFETCH(QString, key);
        QFETCH(QVariantMap, leg1);
        QFETCH(QVariantMap, leg2);
        QFETCH(bool, closed);
        leg1.insert(QStringLiteral("UserBlgPers"), 2);
        leg2.insert(QStringLiteral("UserBlgPers"), 2);
        VehpFixture f({leg1, leg2});
        db::Dataset &cat = catalogue(f, list);
        const QString field = list == QLatin1String("brugertog") ? QStringLiteral("Litra") : QStringLiteral("Navn");
        const QString first = leg1.value(field).toString();
        const QString second = leg2.value(field).toString();
        QCOMPARE(cat.asString(key), first);

        dropDown(f, list);
        if (closed) {
            closeUnpicked(f, list);
            QCOMPARE(cat.asString(key), first);
        }
        if (f.leg().isEditing())
            f.leg().post();
        f.leg().next();
        QCOMPARE(cat.asString(key), second);
        QVERIFY(!cat.isFiltered());
        f.leg().prior();
        QCOMPARE(cat.asString(key), first);
    }

    // A close without a choice copies nothing: values typed into the leg stay.
    void closeWithoutChoiceKeepsTheLeg()
    {
        VehpFixture f({QVariantMap{{"Navn", "Bybus standard, EURO VI"}, {"HastBy", 33}, {"UserBlgPers", 2}, {"EmisCalc", true}}});
        f.choice->eNavnPbusEnter();
        const trips::ChoiceOutcome out = f.choice->eNavnPbusCloseUp(false);
        QVERIFY(!out.copied);
        QCOMPARE(f.leg().asDouble("HastBy"), 33.0);
        QVERIFY(f.leg().asBool("EmisCalc"));
    }

    // A fast ferry defined by the user without persons per car, chosen by a chain of six: the
    // share asks for the persons per car (1 to 5). Its passenger places are MaxPass (480); the
    // 40 cars of Pc and a bus of 10 leave 470 - 40 * Pc walk-on places.
    // W = 0.1 * 30 + 16 * 1 + 40 = 59; share (40/59)/(40*Pc)*6.
    void ferryAsksForPersonsPerCar_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<double>("perCar");
        QTest::addColumn<QStringList>("dialogs");
        const QString prompt = QStringLiteral("Der skal indtastes en værdi mellem  1 og 5");
        QTest::newRow("3") << QStringList{"3"} << 3.0 << QStringList{"Personer per bil er sat til  0|" + prompt + "|0"};
        QTest::newRow("7, then 2") << QStringList{"7", "2"} << 2.0
                                   << QStringList{"Personer per bil er sat til  0|" + prompt + "|0",
                                                  "Personer per bil er sat til  7|" + prompt + "|7"};
    }

    void ferryAsksForPersonsPerCar()
    {
        QFETCH(QStringList, answers);
        QFETCH(double, perCar);
        QFETCH(QStringList, dialogs);
        VehpFixture f({QVariantMap{{"UserBlgPers", 6}, {"FraBy", "Alfa"}, {"FraByNr", 7001}}});
        for (const QString &a : answers)
            f.ui.answerText(a);
        choose(f, QStringLiteral("frg"), QStringLiteral("Hurtigfaerge_diesel 1"));
        QStringList shown;
        for (const ui::Shown &s : f.ui.shown())
            if (s.kind == ui::Shown::InputBox)
                shown << s.title + QLatin1Char('|') + s.text + QLatin1Char('|') + s.value;
        QCOMPARE(shown, dialogs);
        const QString wrong = test::mismatches(f.leg(), {{"Ombord", 5}, {"BlgAbsPers", perCar}, {"BlgMax", 480}, {"BlgMaxFod", 470 - 40 * perCar},
                                                         {"VehShare", 600.0 / (59 * perCar)}});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void boardingForm_data()
    {
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QVariantMap>("expected");
        // On foot: (5/61)/50 * 3 * 100.
        QTest::newRow("on foot") << 1 << true
                                 << QVariantMap{{"Ombord", 1}, {"Ombordtxt", "Fodgænger"}, {"VehShare", 300.0 / 610}, {"EmisCalc", false}};
        QTest::newRow("the same form again") << 2 << false
                                             << QVariantMap{{"Ombord", 2}, {"Ombordtxt", "Bil"}, {"VehShare", 300.0 / 183}, {"EmisCalc", true}};
    }

    void boardingForm()
    {
        QFETCH(int, picked);
        QFETCH(bool, copied);
        QFETCH(QVariantMap, expected);
        VehpFixture f({QVariantMap{{"UserBlgPers", 3}, {"FraBy", "Alfa"}, {"FraByNr", 7001}}});
        choose(f, QStringLiteral("frg"), QStringLiteral("Prøvefærge, Alfa-Beta"));
        f.leg().setValue(QStringLiteral("EmisCalc"), true);
        f.leg().post();
        f.choice->EditOmbordDropDown();
        QCOMPARE(f.choice->OmbordAtOpen, QStringLiteral("Bil"));
        f.pick(f.frg->PFrgOmbo, QStringLiteral("ID"), picked, QStringLiteral("Ombord"));
        QCOMPARE(f.choice->EditOmbordCloseUp().copied, copied);
        QVERIFY(!f.frg->PFrgOmbo.isFiltered());
        const QString wrong = test::mismatches(f.leg(), expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void userTrainBox_data()
    {
        QTest::addColumn<bool>("computed");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QVariantMap>("expected");
        const QVariant empty;
        QTest::newRow("marked, never computed")
            << false << true
            << QVariantMap{{"UserBlg", true}, {"Navn", "Brugervalgt"}, {"Beskrivelse", "Brugervalgt"}, {"Elprod", 2},
                           {"Elprodtxt", "Gennemsnit"}, {"FraBy", empty}, {"FraByNr", empty}, {"TilBy", empty}, {"TilByNr", empty},
                           {"Dist", 100}, {"DPctBy", 0}, {"DPctLand", 1}, {"EmisCalc", false}, {"Litra", "IC3, 1 togsæt"}};
        QTest::newRow("marked, computed")
            << true << true
            << QVariantMap{{"UserBlg", true}, {"Navn", "Brugervalgt"}, {"FraBy", "Alfa"}, {"TilBy", "Beta"}, {"Dist", 42},
                           {"DPctBy", 0.25}, {"EmisCalc", false}};
        QTest::newRow("unmarked")
            << true << false
            << QVariantMap{{"UserBlg", false}, {"Navn", empty}, {"Beskrivelse", empty}, {"Litra", empty}, {"ProduktID", empty},
                           {"FraBy", "Alfa"}, {"Dist", 42}, {"EmisCalc", false}};
    }

    void userTrainBox()
    {
        QFETCH(bool, computed);
        QFETCH(bool, mark);
        QFETCH(QVariantMap, expected);
        VehpFixture f({QVariantMap{{"UserBlgPers", 2}, {"Navn", "Intercitytog"}, {"Beskrivelse", "Intercitytog"}, {"ProduktID", 2},
                                   {"Litra", "IC3, 1 togsæt"}, {"FraBy", "Alfa"}, {"FraByNr", 7001}, {"TilBy", "Beta"}, {"TilByNr", 7002},
                                   {"Dist", 42}, {"DPctBy", 0.25}, {"DPctLand", 0.75}, {"EmisCalc", computed}, {"BrugerLitra", !mark}}});
        f.leg().edit();
        f.leg().setValue(QStringLiteral("BrugerLitra"), mark);
        const trips::UserTrainControls c = f.choice->SetBrugerLitraMouseUp();
        QCOMPARE(f.leg().state(), db::DsState::Browse);
        const QString wrong = test::mismatches(f.leg(), expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(c.marked, mark);
        QCOMPARE(c.userTrainListEnabled, mark);
        QCOMPARE(c.occupancyEnabled, mark);
        QCOMPARE(c.setUserBlgEnabled, !mark);
        QCOMPARE(c.placesEnabled, !mark);
    }

    // The setting lists write the chosen row's number and text.
    void settingLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("car electricity, another method") << "BilElproduktion" << "Elprod" << 1
                                                         << QVariantMap{{"Elprod", 1}, {"Elprodtxt", "Marginal"}};
        QTest::newRow("car electricity, the same method") << "BilElproduktion" << "Elprod" << 2
                                                          << QVariantMap{{"Elprod", 2}, {"Elprodtxt", "uændret"}};
        QTest::newRow("train electricity") << "DBLookupComboBox1" << "Elprod" << 3
                                           << QVariantMap{{"Elprod", 3}, {"Elprodtxt", "Brugerdefineret"}};
        QTest::newRow("MR train technology") << "DBLookupComboBox4" << "Tog_MR_ReduksID" << 1
                                             << QVariantMap{{"Tog_MR_ReduksID", 1}, {"Tog_MR_R_txt", "Svovlfri diesel (10 ppm svovl)"}};
        QTest::newRow("other train technology") << "DBLookupComboBox5" << "Tog_OV_ReduksID" << 3
                                                << QVariantMap{{"Tog_OV_ReduksID", 3}, {"Tog_OV_R_txt", "SCR-katalysator"}};
        QTest::newRow("fuel") << "Fuel" << "FuelID" << 13 << QVariantMap{{"FuelID", 13}, {"Fuel", "Biodiesel (B100)"}};
    }

    void settingLists()
    {
        QFETCH(QString, list);
        QFETCH(QString, field);
        QFETCH(int, picked);
        QFETCH(QVariantMap, expected);
        VehpFixture f({QVariantMap{{"UserBlgPers", 2}, {"Type", "Bus"}, {"FuelType", "Diesel"}, {"FuelID", 10}, {"Fuel", "Diesel"},
                                   {"Elprod", 2}, {"Elprodtxt", "uændret"}}});
        trips::PassengerVehicleChoice &c = *f.choice;
        if (list == QLatin1String("BilElproduktion"))
            c.BilElproduktionDropDown();
        if (list == QLatin1String("Fuel"))
            c.FuelDropDown();
        f.leg().edit();
        f.leg().setValue(field, picked); // what the list writes
        if (list == QLatin1String("BilElproduktion"))
            c.BilElproduktionCloseUp();
        else if (list == QLatin1String("DBLookupComboBox1"))
            c.DBLookupComboBox1CloseUp();
        else if (list == QLatin1String("DBLookupComboBox4"))
            c.DBLookupComboBox4CloseUp();
        else if (list == QLatin1String("DBLookupComboBox5"))
            c.DBLookupComboBox5CloseUp();
        else
            c.FuelCloseUp();
        const QString wrong = test::mismatches(f.leg(), expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(!f.session.FuelT.isFiltered());
    }

    // Without a leg (no trip chain yet) the lists change nothing and start no row.
    void withoutALeg()
    {
        VehpFixture f({});
        trips::PassengerVehicleChoice &c = *f.choice;
        c.eNavnPTogDropDown();
        QVERIFY(!c.eNavnPTogCloseUp().copied);
        QVERIFY(!c.eNavnPfrgCloseUp().copied);
        QVERIFY(!c.SetBrugerLitraMouseUp().marked);
        c.FuelCloseUp();
        c.DBLookupComboBox4CloseUp();
        QVERIFY(f.leg().isEmpty());
        QCOMPARE(f.leg().state(), db::DsState::Browse);
    }

    void ferryEditorNote()
    {
        VehpFixture f({QVariantMap{{"UserBlgPers", 2}}});
        f.choice->SpeedButton2Click();
        QCOMPARE(f.ui.shown().size(), 1);
        QCOMPARE(f.ui.shown().first().messageKind, ui::MessageKind::Information);
        QCOMPARE(f.ui.messages().first(),
                 QStringLiteral("I det følgende vindue kan der tilføjes nye færger. Hvis der allerede er tilføjet færger kan disse "
                                "færger ændres.\n\nNye færger kan vælges på samme måde som de foruddefinerede færger ved opstillingen "
                                "af de enkelte ture.\n\nFærgedata og turscenario er uafhængige. Derfor skal emissionstallene i "
                                "turscenariet opdateres med eventuelt ændrede færgedata."));
    }

    void slitageMedregnet_data()
    {
        QTest::addColumn<QString>("beskrivelse");
        QTest::addColumn<QString>("expected");
        QTest::newRow("petrol Euro 4") << "EURO4B 1,4-2,0l E4" << "Ja";
        QTest::newRow("petrol Euro 0") << "EURO0B 1,4-2,0l E0" << "Nej";
        QTest::newRow("diesel") << "EURO4D 1,4-2,0l E4" << "Nej";
        QTest::newRow("shorter than six") << "EURO" << "Nej";
        QTest::newRow("empty") << "" << "Nej";
    }

    void slitageMedregnet()
    {
        QFETCH(QString, beskrivelse);
        QFETCH(QString, expected);
        QCOMPARE(trips::slitageMedregnet(beskrivelse), expected);
    }
};

QTEST_GUILESS_MAIN(TestPassengerChoice)
#include "tst_passengerchoice.moc"
