// What choosing a van, lorry, freight train type, cargo ship or freight ferry copies into a freight
// leg, the kind of vehicle on a ferry, and the fuel, electricity and user-train controls.
#include "vehgfixture.h"

#include <QtTest>

using namespace vorn;
using vorn::test::ChoiceFixture;

namespace {

const QStringList kCatalogues{
    "DELETE FROM Vbil",
    "INSERT INTO Vbil (ID, Navn, Subtype, Beskrivelse, \"Default\", sKM, blgMax, blgabs, blgpct, Fuel, FuelType, "
    "OvrForbrugPct, TomKorselPct, FuelID) VALUES "
    "(7, 'EURO6B N1-II E6', 'N1-II', 'EURO6B Benzin varebil N1-II', 0, 60000, 0.9, 0.36, 40, 'Benzin', 'Benzin', 2.5, 10.1, 50),"
    "(8, 'EURO5D N1-III lang E5', 'N1-III', 'EURO5D Diesel varebil N1-III', 1, 160000, 1.3, 0.52, 40, 'Diesel', 'Diesel', 0, 9, 51),"
    "(9, 'EURO0B N1-I E0', 'N1-I', 'EURO0B Benzin varebil N1-I', 0, 160000, 0.6, 0.24, 40, 'Benzin', 'Benzin', 0, 9, 50),"
    "(10, 'VAN', 'N1-I', 'Kort navn', 0, 1000, 0.6, 0.3, 50, 'Benzin', 'Benzin', 0, 0, 50)",
    "DELETE FROM Lbil",
    "INSERT INTO Lbil (ID, Navn, SubType, Beskrivelse, \"Default\", TomVgt, FuldVgt, BlgMax, BlgAbs, BlgPct, Rensning, "
    "Fuel, Fueltype, OvrForbrugPct, TomKorselPct, FuelID) VALUES "
    "(84, 'Vogntog 34-40 t Euro VI lang', 'TT/AT >34-40t Euro-VI', 'Vogntog 34-40 t, Euro VI', 1, 15, 40, 25, 12.5, 50, "
    "'Kat+filter', 'Diesel', 'Diesel', 0, 9, 60)",
    "DELETE FROM GLitra",
    "INSERT INTO GLitra (LitraID, Navn, Subtype, Antal_lokomotiver, \"Diesel/El\", Beskrivelse, OvrForbrugPct, "
    "TomKorselPct, FuelID) VALUES (3, 'Godstog, 2 diesellok', 'Godstog_Default', 2, 'Diesel', 'to', 0, 0, 70),"
    "(1, 'Godstog, 1 diesellok', 'Godstog_Default', 1, 'Diesel', 'et', 1.5, 3, 70),"
    "(2, 'Godstog, 1 ellok', 'Godstog_Default', 1, 'El', 'el', 0, 0, 99),"
    "(7, 'Godstog, typisk', 'Godstog_Default', 1, 'Diesel/El', 'typisk', 0, 0, 70)",
    "DELETE FROM Fskb",
    "INSERT INTO Fskb (Navn, Type, BlgMax, BlgAbs, BlgPct, MJ, PART, NOx, SO2, CO, HC, CO2, Fuel, FuelType, FrgData, "
    "OvrForbrugPct, TomKorselPct, FuelID) VALUES ('Bulkskib 2000 t', 1, 2000, 1500, 99, 305.9, 61.18, 764.7, 75.25, "
    "70.36, 22.33, 23860, 'Fuelolie (VLSFO)', 'Fuelolie', 'fd', 2, 0, 42)",
    "DELETE FROM GfrgMode",
    "INSERT INTO GfrgMode (ID, TrMode, pba, BlgMax, BlgAbs, BlgPct, Lgd, Evgt) VALUES "
    "(1, 'Varebil', 1.5, 2, 0.8, 40, 6.75, 1.5), (4, '40t lastbil', 2.5, 24, 18, 75, 18, 16),"
    "(5, '48t lastbil', 5, 32, 24, 75, 18.75, 16), (6, 'Trailer', 3, 24, 18, 75, 14, 6), (7, 'Tom', 2, 10, 0, 0, 8, 5)",
    "DELETE FROM Gfrg",
    "INSERT INTO Gfrg (ID, Navn, RuteNavn, Fra, Til, Dist, pbeMax, BlgMax, BlgAbs, BlgPct, Ombord, MJ, CO2, CO, NOx, "
    "HC, SO2, PM, FraNr, TilNr, Type, BlgOMax, BlgOAbs, MaxLast, AlderText, FrgData, PassKap, PassBlg, BusKap, BusBlg, "
    "BilKap, BilBlg, OvrForbrugPct, TomKorselPct, FuelID) VALUES "
    "(1, 'A-B, Testfærge', 'A-B', 'Aby', 'Bby', 30, 120, 30, 4, 3.3, '40t lastbil', 1000, 74000, 200, 1500, 61, 46.8, "
    "29, 10, 20, 1, 24, 18, 500, 'Bygget 2000', 'fd', 300, 0, 0, 0, 120, 10, 0, 0, 41),"
    "(2, '¤Lastbilfaerge 1', 'C-D', 'Cby', 'Dby', 50, NULL, 200, 150, 62.5, 'Trailer', 4766.4, 352713.6, 953.28, "
    "7149.6, 290.75, 3527.1, 257.39, 30, 40, 2, 24, 18, 9000, 'Gennemsnit for danske flåde', 'ud', NULL, NULL, "
    "NULL, NULL, 120, 37, 0, 0, 95),"
    "(3, 'E-F, Tom færge', 'E-F', 'Eby', 'Fby', 10, 50, 12, 0, 0, '40t lastbil', 500, 37000, 100, 750, 30, 23, 14, "
    "50, 60, 1, 24, 18, 300, 'Bygget 1990', 'tf', 100, 0, 0, 0, 50, 0, 0, 0, 41),"
    "(4, 'G-H, Ukendt', 'G-H', 'Gby', 'Hby', 10, 50, 12, 5, 10, 'Hestevogn', 500, 37000, 100, 750, 30, 23, 14, "
    "70, 80, 1, 24, 18, 300, 'Bygget 1990', 'uk', 100, 0, 0, 0, 50, 5, 0, 0, 41),"
    "(5, 'I-J, Uden last', 'I-J', 'Iby', 'Jby', 10, NULL, 100, 0, 0, 'Trailer', 500, 37000, 100, 750, 30, 23, 14, "
    "90, 91, 3, 24, 18, 300, 'Nyt skib', 'ul', 0, 0, 0, 0, 0, 0, 0, 0, 95)",
    "DELETE FROM Fuel",
    "INSERT INTO Fuel (ID, Fuel, TRMtype, Fueltype) VALUES (50, 'Benzin', 'Varebil', 'Benzin'), "
    "(51, 'Diesel', 'Varebil', 'Diesel'), (60, 'Diesel', 'Lastbil', 'Diesel'), (70, 'Diesel', 'Godstog', 'Diesel'), "
    "(99, 'El', 'Bil', 'El')",
    "DELETE FROM StromPro",
    "INSERT INTO StromPro (ProdID, ProduktionsMetode) VALUES (1, 'Marginal'), (2, 'Gennemsnit'), (3, 'Brugerdefineret')",
};

// Picks an entry of a list as the user does (the catalogue row becomes current) and runs its
// close-up: "van:ID", "lorry:ID", "train:LitraID", "ship:Navn", "ferry:ID".
void choose(ChoiceFixture &f, const QString &action)
{
    const QString kind = action.section(QLatin1Char(':'), 0, 0);
    const QString key = action.section(QLatin1Char(':'), 1);
    trips::FreightVehicleChoice &c = *f.freight;
    if (kind == QLatin1String("van")) {
        QVERIFY(f.van->e.locate("ID", key.toInt()));
        c.eNavnVBilCloseUp();
    } else if (kind == QLatin1String("lorry")) {
        QVERIFY(f.lorry->e.locate("ID", key.toInt()));
        c.eNavnLbilCloseUp();
    } else if (kind == QLatin1String("train")) {
        c.eNavnGtogDropDown();
        QVERIFY(f.session.Litra.locate("LitraID", key.toInt()));
        c.eNavnGtogCloseUp(f.session.Litra.asString("Navn"));
    } else if (kind == QLatin1String("ship")) {
        QVERIFY(f.ship->e.locate("Navn", key));
        c.eNavnFskbCloseUp(key);
    } else if (kind == QLatin1String("ferry")) {
        c.eNavnGfrgDropDown(f.legs().asString("FraBy"));
        f.ferry->e.setFiltered(false);
        QVERIFY(f.ferry->e.locate("ID", key.toInt()));
        c.eNavnGfrgCloseUp(f.ferry->e.asString("Navn"));
    } else {
        QFAIL(qPrintable(action));
    }
}

QVariantMap speeds(double by, double land, double motB, double motL)
{
    return {{"HastBy", by}, {"HastLand", land}, {"HastMotB", motB}, {"HastMotL", motL}};
}

QVariantMap merged(QVariantMap a, const QVariantMap &b)
{
    for (auto it = b.begin(); it != b.end(); ++it)
        a.insert(it.key(), it.value());
    return a;
}

const QVariantMap kFlags{{"MedregnUpstream", true}, {"MedregnOvrForbrug", false}, {"MedregnTomKorsel", true}};

} // namespace

class TestFreightChoice : public QObject {
    Q_OBJECT

private slots:
    void copyRules_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QVariantMap>("expected");

        QTest::newRow("petrol van")
            << "van:7" << QVariantMap{{"UserBlgTon", 0.72}, {"EmisCalc", true}}
            << merged(merged(kFlags, speeds(30, 70, 110, 120)),
                      {{"Navn", "EURO6B Benzin varebil N1-II"}, {"Beskrivelse", "EURO6B N1-II E6"},
                       {"Trip_txt", "EURO6B N1-II E6"}, {"VID", 7}, {"Fuel", "Benzin"}, {"FuelType", "Benzin"},
                       {"FuelID", 50}, {"OvrForbrugPct", 2.5}, {"TomkorselPct", double(10.1f)}, {"Slitage", 60000},
                       {"SlitageMedregnet", "Ja"}, {"Kold", false}, {"Temp", 8.5}, {"EmisCalc", false},
                       {"BlgMax", 0.9}, {"BlgAbs", 0.36}, {"BlgPct", 40}, {"VehShare", 200.0}, {"Vehshare1", 200.0},
                       {"VehShare2", 2.0}});
        QTest::newRow("diesel van, name cut to 20")
            << "van:8" << QVariantMap{{"UserBlgTon", 1.3}}
            << QVariantMap{{"Beskrivelse", "EURO5D N1-III lang E"}, {"Trip_txt", "EURO5D N1-III lang E"},
                           {"SlitageMedregnet", "Nej"}, {"FuelID", 51}, {"VehShare", 250.0}};
        QTest::newRow("Euro 0 petrol van") << "van:9" << QVariantMap{{"UserBlgTon", 0.24}}
                                           << QVariantMap{{"SlitageMedregnet", "Nej"}, {"VehShare", 100.0}};
        QTest::newRow("name under six characters") << "van:10" << QVariantMap{{"UserBlgTon", 0.3}}
                                                    << QVariantMap{{"Beskrivelse", "VAN"}, {"SlitageMedregnet", "Nej"}};
        QTest::newRow("lorry")
            << "lorry:84" << QVariantMap{{"UserBlgTon", 10.0}, {"Kold", true}, {"Temp", 3.0}, {"EmisCalc", true}}
            << merged(merged(kFlags, speeds(25, 70, 80, 80)),
                      {{"Navn", "Vogntog 34-40 t, Euro VI"}, {"Beskrivelse", "Vogntog 34-40 t Euro VI lang"},
                       {"Trip_txt", "Vogntog 34-40 t Euro"}, {"VID", 84}, {"Rensning", "Kat+filter"},
                       {"Fuel", "Diesel"}, {"FuelType", "Diesel"}, {"FuelID", 60}, {"TomkorselPct", 9.0},
                       {"Kold", false}, {"Temp", 3.0}, {"EmisCalc", false}, {"BlgMax", 25.0}, {"BlgAbs", 12.5},
                       {"BlgPct", 50.0}, {"VehShare", 80.0}});
        QTest::newRow("train type 1")
            << "train:1" << QVariantMap{{"UserBlgTon", 240.0}, {"UserBlg", false}, {"BrugerLitra", true}}
            << merged(kFlags, {{"Navn", "Godstog, 1 diesellok"}, {"Beskrivelse", "Godstog, 1 diesellok"},
                               {"Trip_txt", "Godstog, 1 diesellok"}, {"NavnID", 1}, {"Subtype", "Godstog_Default"},
                               {"FuelType", "Diesel"}, {"Fuel", "Diesel"}, {"FuelID", 70}, {"OvrForbrugPct", 1.5},
                               {"TomkorselPct", 3.0},
                               {"Elprod", 2}, {"ElProdTxt", "Gennemsnit"}, {"Tog_ReduksID", 4},
                               {"Tog_Reduks_txt", "Svovlfattig diesel"}, {"BrugerLitra", false}, {"UserBlg", true},
                               {"BlgMax", 750.0}, {"BlgAbs", 480.0}, {"BlgPct", 100.0}, {"VehShare", QVariant()}});
        // An electric locomotive runs on electricity, and the settings say so.
        QTest::newRow("train type 2, electric")
            << "train:2" << QVariantMap{{"Fuel", "Diesel"}, {"FuelType", "Diesel"}}
            << QVariantMap{{"NavnID", 2}, {"FuelType", "El"}, {"Fuel", "El"}, {"FuelID", 99}};
        QTest::newRow("train type 3 keeps its loads")
            << "train:3" << QVariantMap{{"BlgMax", 1200.0}, {"BlgAbs", 600.0}, {"BlgPct", 50.0}}
            << QVariantMap{{"NavnID", 3}, {"BlgMax", 1200.0}, {"BlgAbs", 600.0}, {"BlgPct", 100.0}, {"UserBlg", true}};
        QTest::newRow("train type 3 without loads takes the typical weights")
            << "train:3" << QVariantMap{{"UserBlg", false}}
            << QVariantMap{{"BlgMax", QVariant()}, {"BlgAbs", QVariant()}, {"UserBlg", false}};
        QTest::newRow("cargo ship")
            << "ship:Bulkskib 2000 t" << QVariantMap{{"UserBlgTon", 300.0}, {"Dist", 55.0}, {"EmisCalc", true}}
            << merged(kFlags, {{"Navn", "Bulkskib 2000 t"}, {"Beskrivelse", "Bulkskib 2000 t"},
                               {"Trip_txt", "Bulkskib 2000 t"}, {"Fuel", "Fuelolie (VLSFO)"}, {"FuelType", "Fuelolie"},
                               {"FuelID", 42}, {"OvrForbrugPct", 2.0}, {"TomkorselPct", 0.0}, {"FrgData", "fd"},
                               {"Dist", 100.0}, {"MJmoto", 305.9}, {"CO2Moto", 23860.0}, {"COmoto", 70.36},
                               {"NOxMoto", 764.7}, {"HCmoto", 22.33}, {"SO2Moto", 75.25}, {"PartMoto", 61.18},
                               {"EmisCalc", false}, {"BlgMax", 2000.0}, {"BlgAbs", 1500.0}, {"BlgPct", 75.0},
                               {"VehShare", 20.0}});
        // 4 car units of lorries and 10 of cars on board, 18 t per lorry, 2.5 car units per lorry,
        // a chain of 9 t: 9 * 2.5 / ((4 + 10) * 18). Chosen from Bby, the route runs Bby-Aby.
        QTest::newRow("reference ferry")
            << "ferry:1" << QVariantMap{{"FraByNr", 20}, {"FraBy", "Bby"}, {"UserBlgTon", 9.0}, {"UserDefShip", true}}
            << merged(kFlags, {{"Ombord", "40t lastbil"}, {"FrgType", 1}, {"SkbAlder", "Bygget 2000"},
                               {"FrgMaxLast", 500.0}, {"Navn", "A-B, Testfærge"}, {"Beskrivelse", "A-B, Testfærge"},
                               {"Trip_txt", "A-B, Testfærge"}, {"OmbordPBE", 2.5}, {"FuelID", 41}, {"Rute", "A-B"},
                               {"FrgData", "fd"}, {"Dist", 30.0}, {"DPctBy", 0.0}, {"DPctLand", 1.0},
                               {"BlgMaxBil", 120.0}, {"BlgAbsBil", 10.0}, {"BlgPctBil", 8.3}, {"BlgPctBus", 0.0},
                               {"FraBy", "Bby"}, {"TilBy", "Aby"}, {"FraByNr", 20}, {"TilByNr", 10},
                               {"UserDefShip", false}, {"BlgOPct", 3.3}, {"BlgOMax", 120.0}, {"BlgOAbs", 4.0},
                               {"BlgMaxFod", 4.0}, {"BlgLBilMax", 24.0}, {"BlgLbilAbs", 18.0}, {"BlgLbilPct", 75.0},
                               // 120 and 4 car units of lorries of 2,5: 48 x 24 t and 1,6 x 18 t.
                               {"BlgMax", 1152.0}, {"BlgAbs", 28.8}, {"VehShare", 100 * 9 * 2.5 / (14 * 18.0)},
                               {"MJmoto", 1000.0}, {"CO2Moto", 74000.0}, {"PartMoto", 29.0}, {"SO2Moto", 46.8}});
        // A user-defined ferry counts lorries: 200 and 150 trailers of 3 car units are 600 and
        // 450 car units; with 37 car units of cars the chain's 18 t take 3 / 487 of the ferry.
        // The ferry's percentage is the one it was made with (62,5): 150 of 200 are 75 %.
        QTest::newRow("user-defined ferry in car units")
            << "ferry:2" << QVariantMap{{"FraByNr", 30}, {"FraBy", "Cby"}, {"UserBlgTon", 18.0}, {"UserDefShip", true}}
            << QVariantMap{{"FrgType", 2}, {"FraBy", "Cby"}, {"TilBy", "Dby"}, {"FraByNr", 30}, {"TilByNr", 40},
                           {"UserDefShip", true}, {"OmbordPBE", 3.0}, {"BlgOMax", 600.0}, {"BlgOAbs", 450.0},
                           {"BlgMaxFod", 450.0}, {"BlgOPct", 75.0}, {"BlgMax", 200 * 24.0}, {"BlgAbs", 150 * 18.0},
                           {"BlgMaxBil", 120.0}, {"BlgAbsBil", 37.0}, {"BlgPctBil", 30.8}, {"BlgMaxBus", 0.0},
                           {"BlgPctBus", 0.0}, {"FuelID", 95}, {"VehShare", 100 * 3 / 487.0}};
        QTest::newRow("reference ferry without lorries counts one car unit")
            << "ferry:3" << QVariantMap{{"FraByNr", 50}, {"FraBy", "Eby"}, {"UserBlgTon", 9.0}}
            << QVariantMap{{"BlgOMax", 50.0}, {"BlgOAbs", 1.0}, {"BlgMaxFod", 1.0}, {"VehShare", 125.0}};
    }

    void copyRules()
    {
        QFETCH(QString, action);
        QFETCH(QVariantMap, leg);
        QFETCH(QVariantMap, expected);
        ChoiceFixture f(Side::Freight, kCatalogues, leg);
        choose(f, action);
        QVERIFY(f.legs().isEditing());
        const QString diff = test::legDifferences(f.legs(), expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QVERIFY(f.ui.shown().isEmpty());
        QVERIFY(!f.session.Litra.isFiltered());
        QVERIFY(!f.ferry->e.isFiltered());
    }

    void closeUpsTellTheWindow()
    {
        ChoiceFixture f(Side::Freight, kCatalogues, {{"FraByNr", 20}, {"FraBy", "Bby"}, {"UserBlgTon", 9.0}});
        choose(f, "ship:Bulkskib 2000 t");
        QVERIFY(f.calls.contains("sailing"));
        QVERIFY(f.calls.contains("tripView"));
        f.calls.clear();
        choose(f, "ferry:1");
        QCOMPARE(f.calls, (QStringList{"panels", "ferryChosen"}));
    }

    void ferryListFollowsTheFromPlace()
    {
        ChoiceFixture f(Side::Freight, kCatalogues, {{"FraByNr", 30}, {"FraBy", "Cby"}});
        f.freight->eNavnGfrgDropDown("Cby");
        QCOMPARE(f.freight->FraByNrAtOpen, 30);
        QCOMPARE(f.ferry->e.recordCount(), 1);
        QCOMPARE(f.ferry->e.asInt("ID"), 2);
        f.freight->eNavnGfrgCloseUp(QString()); // closed without a choice: only the filter goes
        QVERIFY(!f.ferry->e.isFiltered());
        QVERIFY(f.legs().isNull("Navn"));
        f.freight->eNavnGfrgDropDown(QString()); // no From place shown: every ferry
        QCOMPARE(f.ferry->e.recordCount(), 5);
    }

    void unusableFerries_data()
    {
        QTest::addColumn<int>("ferry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("copied");
        QTest::newRow("kind on board unknown")
            << 4 << trips::freighttexts::noFerryKind("Hestevogn", "G-H, Ukendt") << false;
        QTest::newRow("nothing on board") << 5 << trips::freighttexts::noFerryShare("I-J, Uden last") << true;
    }

    void unusableFerries()
    {
        QFETCH(int, ferry);
        QFETCH(QString, message);
        QFETCH(bool, copied);
        ChoiceFixture f(Side::Freight, kCatalogues, {{"UserBlgTon", 9.0}, {"Navn", "før"}, {"VehShare", 50.0}});
        choose(f, QStringLiteral("ferry:%1").arg(ferry));
        QCOMPARE(f.ui.messages(), QStringList{message});
        QCOMPARE(f.legs().asString("Navn"), copied ? f.ferry->e.asString("Navn") : QStringLiteral("før"));
        QCOMPARE(f.legs().asDouble("VehShare"), copied ? 0.0 : 50.0);
    }

    // A kind chosen on a ferry leg: n car units of lorries (at least one vehicle of the kind),
    // the share tonnes / load * n / (cars + n) * pba / n.
    void kindOnBoard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("expected");
        QTest::newRow("van") << "Varebil"
                             << QVariantMap{{"BlgOAbs", 4.0}, {"BlgOPct", 100 * 4 / 120.0}, {"BlgLBilMax", 2.0},
                                            {"BlgLbilAbs", 0.8}, {"BlgLbilPct", 40.0}, {"Ombord", "Varebil"},
                                            // 120 / 1,5 vans of 2 t room, 4 / 1,5 vans of 0,8 t.
                                            {"BlgMax", 160.0}, {"BlgAbs", 0.8 * 4 / 1.5}, {"BlgPct", 3.2 * 100 / 240},
                                            {"OmbordPBE", 1.5}, {"VehShare", 100 * 9 / 0.8 * (4 / 14.0) * 1.5 / 4}};
        QTest::newRow("larger than the count: raised") << "48t lastbil"
                                                       << QVariantMap{{"BlgOAbs", 5.0}, {"BlgLBilMax", 32.0},
                                                                      {"BlgLbilAbs", 24.0}, {"BlgMax", 120 / 5 * 32.0},
                                                                      {"BlgAbs", 24.0}, {"BlgPct", 3.125},
                                                                      {"OmbordPBE", 5.0}, {"VehShare", 12.5}};
    }

    void kindOnBoard()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, expected);
        ChoiceFixture f(Side::Freight, kCatalogues, {{"FraByNr", 20}, {"FraBy", "Bby"}, {"UserBlgTon", 9.0}});
        choose(f, "ferry:1");
        f.calls.clear();
        QVERIFY(f.freight->OmbordCloseUp(kind, "A-B, Testfærge"));
        QCOMPARE(f.legs().state(), db::DsState::Browse);
        const QString diff = test::legDifferences(f.legs(), expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(f.calls, QStringList{"panels"});
    }

    void kindOnBoardChangesNothing_data()
    {
        QTest::addColumn<QVariantMap>("leg");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ferry");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no lorry capacity") << QVariantMap{{"BlgOMax", 0.0}, {"BlgMaxFod", 4.0}} << "Varebil"
                                           << "A-B, Testfærge" << QStringList{};
        QTest::newRow("no ferry chosen") << QVariantMap{{"BlgOMax", 120.0}, {"BlgMaxFod", 4.0}} << "Varebil"
                                         << "" << QStringList{};
        QTest::newRow("kind without load") << QVariantMap{{"BlgOMax", 120.0}, {"BlgMaxFod", 4.0}} << "Tom"
                                           << "A-B, Testfærge" << QStringList{trips::freighttexts::noLoadOnKind("Tom")};
    }

    void kindOnBoardChangesNothing()
    {
        QFETCH(QVariantMap, leg);
        QFETCH(QString, kind);
        QFETCH(QString, ferry);
        QFETCH(QStringList, messages);
        leg.insert("Ombord", "40t lastbil");
        leg.insert("BlgOAbs", 2.0);
        leg.insert("UserBlgTon", 9.0);
        ChoiceFixture f(Side::Freight, kCatalogues, leg);
        QVERIFY(!f.freight->OmbordCloseUp(kind, ferry));
        QCOMPARE(f.ui.messages(), messages);
        const QString diff = test::legDifferences(f.legs(), {{"Ombord", "40t lastbil"}, {"BlgOAbs", 2.0}, {"VehShare", QVariant()}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The fuels of the mode and drive; electricity is the one fuel of every electric vehicle.
    void fuelList_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("drive");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("fuel");
        QTest::newRow("diesel van") << "Varebil" << "Diesel" << 51 << "Diesel";
        QTest::newRow("electric freight train") << "Godstog" << "El" << 99 << "El";
    }
    void fuelList()
    {
        QFETCH(QString, mode);
        QFETCH(QString, drive);
        QFETCH(int, id);
        QFETCH(QString, fuel);
        ChoiceFixture f(Side::Freight, kCatalogues, {{"Type", mode}, {"FuelType", drive}});
        f.freight->FuelDropDown();
        QCOMPARE(f.session.FuelT.recordCount(), 1);
        f.freight->FuelCloseUp();
        QCOMPARE(f.legs().asInt("FuelID"), id);
        QCOMPARE(f.legs().asString("Fuel"), fuel);
        QVERIFY(!f.session.FuelT.isFiltered());
    }

    void fuelListOfATextWithAQuote()
    {
        ChoiceFixture f(Side::Freight, kCatalogues, {{"Type", "Vare'bil"}, {"FuelType", "Diesel"}});
        f.freight->FuelDropDown();
        QCOMPARE(f.session.FuelT.recordCount(), 0);
    }

    void electricityMethodOfATrain()
    {
        // The list wrote the pick into Elprod; the electricity window stands elsewhere.
        ChoiceFixture f(Side::Freight, kCatalogues, {{"Elprod", 3}});
        QVERIFY(f.elProd->StromPro.locate("ProdID", 1));
        f.freight->VaelgElProdCloseUp();
        QCOMPARE(f.legs().asInt("Elprod"), 3);
        QCOMPARE(f.legs().asString("ElProdTxt"), QStringLiteral("Brugerdefineret"));
        QCOMPARE(f.elProd->StromPro.asInt("ProdID"), 1);
    }

    void userTrainBoxClearsThePlaces()
    {
        ChoiceFixture f(Side::Freight, kCatalogues,
                        {{"FraBy", "Aby"}, {"FraByNr", 10}, {"TilBy", "Bby"}, {"TilByNr", 20}, {"Dist", 12.0}});
        f.freight->AdvTogSettingsMouseUp();
        const QString diff = test::legDifferences(
            f.legs(), {{"FraBy", QVariant()}, {"FraByNr", QVariant()}, {"TilBy", QVariant()}, {"TilByNr", QVariant()}, {"Dist", 12.0}});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void editorButtonsExplainFirst()
    {
        ChoiceFixture f(Side::Freight, kCatalogues, {});
        f.freight->SpeedButton1Click();
        f.freight->SpeedButton2Click();
        QCOMPARE(f.ui.messages(), (QStringList{trips::freighttexts::ferryEditorInfo(), trips::freighttexts::shipEditorInfo()}));
        QVERIFY(f.ui.messages().at(0).startsWith("I det følgende vindue kan der tilføjes nye godsfærger."));
    }
};

QTEST_GUILESS_MAIN(TestFreightChoice)
#include "tst_freightchoice.moc"
