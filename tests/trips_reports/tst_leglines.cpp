// The leg lines of the assumptions report, one fixture per means of transport of both sides.
#include "testsupport.h"

#include "platform/db/connection.h"
#include "trips/reporting/leglines.h"

#include <QtTest>

using namespace vorn;
using trips::LegLines;
using trips::LegRecord;

Q_DECLARE_METATYPE(vorn::Side)

namespace {

const QString kRoadCar = QStringLiteral("Fordeling på vejtyper og køremønstre: Motorv. by: 13,1% med 80 kmt, Øvr.v. by: 9,7% med "
                                        "40 kmt, Motorv. land: 77,3% med 110 kmt, Øvr.v. land: 0% med 80 kmt");

// The road split of the car fixtures: 13.14 / 9.66 / 77.34 / 0 % rounds to 13,1 / 9,7 / 77,3 / 0.
QVariantHash road()
{
    return {{"DPctMotB", 13.14}, {"HastMotB", 80}, {"DPctVejB", 9.66}, {"HastBy", 40},
            {"DPctMotL", 77.34}, {"HastMotL", 110}, {"DPctVejL", 0.0}, {"HastLand", 80}};
}

QVariantHash with(QVariantHash base, const QVariantHash &more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The train types of the fixtures, by the names the route lines give them, as the shipped tables
// number them: IC3 units (class MF) 1 and 2, the IR4 4, the Desiro 6, the ME locomotive 7; the
// freight litras 1 (diesel) and 2 (electric).
std::shared_ptr<const trips::TrainTypes> trainTypes(Side side)
{
    auto t = std::make_shared<trips::TrainTypes>();
    if (side == Side::Passenger) {
        t->add("IC3, 1 togsæt", {1, true, true});
        t->add("IC3, 2 togsæt", {2, true, true});
        t->add("IR4, 1 togsæt", {4, false, false});
        t->add("Desiro, 1 togsæt", {6, true, false});
        t->add("ME med 4 dobbeltdækkervogne", {7, true, false});
    } else {
        t->add("Godstog trukket af ét diesellokomotiv", {1, true, false});
        t->add("Godstog trukket af ét ellokomotiv", {2, false, false});
    }
    return t;
}

LegRecord record(const QVariantHash &fields, Side side = Side::Passenger)
{
    LegRecord r;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        r.set(it.key(), it.value());
    r.setTrainTypes(trainTypes(side));
    return r;
}

} // namespace

class TestLegLines : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void lines_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QVariantHash>("leg");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("occupancy");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("beside");
        QTest::addColumn<QString>("route"); // segment heading + segments
        QTest::addColumn<QString>("vessel");
        QTest::addColumn<QString>("distance");

        const QVariantHash car = with(road(), {{"Trip_txt", "1,1"}, {"UserBlgPers", 2}, {"Type", "Bil"},
                                               {"Beskrivelse", "EURO4B Benzin 1,4-2,0 l"}, {"Navn", "EURO4B Benzin 1,4-2,0 l"},
                                               {"BlgAbs", 2}, {"Slitage", 50000}, {"Temp", 8.5}, {"Dist", 162.9}});
        QTest::newRow("P car, wear, cold start, route")
            << Side::Passenger
            << with(car, {{"TilByNr", 5}, {"FraBy", "København"}, {"TilBy", "Odense"}, {"SlitageMedregnet", "Ja"}, {"Kold", 1}})
            << "1,1:  2 person(er) med Bil (EURO4B Benzin 1,4-2,0 l) fra København til Odense"
            << "2 personer per Bil"
            << "Slitage: 50000 km. Koldstart medregnet ved udetemperatur: 8,5. " + kRoadCar << "" << "" << "" << "162,90";
        QTest::newRow("P car, no wear, no cold start")
            << Side::Passenger << with(car, {{"TilByNr", 0}, {"FraBy", "København"}, {"SlitageMedregnet", "Nej"}, {"Kold", 0}})
            << "1,1:  2 person(er) med Bil (EURO4B Benzin 1,4-2,0 l)"
            << "2 personer per Bil" << ", Ingen koldstart. " + kRoadCar << "" << "" << "" << "162,90";
        QTest::newRow("P electric car, user-chosen power")
            << Side::Passenger
            << with(car, {{"Navn", "Elbil mellemklasse"}, {"Beskrivelse", "Elbil mellemklasse"}, {"SlitageMedregnet", "Ja"},
                          {"Kold", 1}, {"Elprodtxt", "Brugervalgt"}, {"ElProdData", "CO2: 300 g/kWh"}, {"Dist", 7.25}})
            << "1,1:  2 person(er) med Bil (Elbil mellemklasse)" << "2 personer per Bil"
            << "Elproduktion: Brugervalgt, : CO2: 300 g/kWh" << "" << "" << "" << "7,25";
        QTest::newRow("P bus")
            << Side::Passenger
            << with(road(), {{"Trip_txt", "2,1"}, {"UserBlgPers", 4}, {"Type", "Bus"}, {"Beskrivelse", "Bybus Euro VI"},
                             {"BlgAbs", 12}, {"Rensning", "Partikelfilter"}, {"Fuel", "Diesel"}, {"Dist", 12.5}})
            << "2,1:  4 person(er) med Bus (Bybus Euro VI)" << "12 personer per Bus"
            << "Efterbehandling: Partikelfilter, Brændstof: Diesel. " + kRoadCar << "" << "" << "" << "12,50";
        QTest::newRow("P default train")
            << Side::Passenger
            << QVariantHash{{"Trip_txt", "2,2"}, {"UserBlgPers", 4}, {"Type", "Tog"}, {"Beskrivelse", "IC3"}, {"BlgAbs", 153.26},
                            {"BrugerLitra", 0}, {"Tog_IC3_R_txt", "Diesel"}, {"Tog_MR_R_txt", "Diesel"},
                            {"Tog_OV_R_txt", "El"}, {"Elprodtxt", "Marginal elproduktion"}, {"ElProdData", "ikke brugt"},
                            {"Segmenter", "København H-Odense\r\nOdense-Aarhus H\r\n"}, {"Dist", 0.0}}
            << "2,2:  4 person(er) med Tog (IC3)" << "I gennemsnit  153,3 personer per Tog"
            << "Default tog. Teknologi og brændstof:  IC3: Diesel, MR: Diesel, Øvrige: El"
            << "Elproduktion: Marginal elproduktion" << "København H-Odense\r\nOdense-Aarhus H\r\n" << "" << "0,00";
        // A user's train goes by its type, not by the product it belongs to; the ME locomotive
        // runs with the MR list's technology, and on diesel: no electricity production.
        QTest::newRow("P user-defined train, user occupancy")
            << Side::Passenger
            << QVariantHash{{"Trip_txt", "2,3"}, {"UserBlgPers", 1}, {"Type", "Tog"}, {"Beskrivelse", "Regionaltog"},
                            {"BlgAbs", 80}, {"UserBlg", 1}, {"BrugerLitra", 1}, {"NavnID", 7}, {"FuelID", 20},
                            {"Litra", "ME med 4 dobbeltdækkervogne"}, {"Tog_IC3_R_txt", "Diesel"},
                            {"Tog_MR_R_txt", "Partikelfilter"}, {"Tog_OV_R_txt", "Diesel"}, {"Elprodtxt", "Brugervalgt"},
                            {"ElProdData", ""}}
            << "2,3:  1 person(er) med Tog (ME med 4 dobbeltdækkervogne)"
            << "I gennemsnit  80 personer per Tog (brugerspecificeret belægningsprocent)"
            << "Bruger defineret: ME med 4 dobbeltdækkervogne. Teknologi og brændstof:  MR: Partikelfilter" << "" << ""
            << "" << "";
        // The intercity answer ER ran the electric set: its route names the IR4 and the leg used
        // electricity; the IC3's diesel and the product's fuel do not apply.
        const QVariantHash intercity{{"Trip_txt", "Intercitytog"}, {"UserBlgPers", 1}, {"Type", "Tog"},
                                     {"Beskrivelse", "Intercitytog"}, {"ProduktID", 2}, {"FuelID", 20}, {"Fuel", "Diesel"},
                                     {"BlgAbs", 120.31}, {"BrugerLitra", 0}, {"Tog_IC3_R_txt", "Diesel"},
                                     {"Tog_MR_R_txt", "Diesel"}, {"Tog_OV_R_txt", "Diesel"}, {"Elprodtxt", "Gennemsnit"},
                                     {"ElProdData", "6,6 MJ, 202 g CO2"}, {"Dist", 81.3},
                                     {"Segmenter", "Odense - Slagelse; IR4, 1 togsæt; 81,3 km; Blg 120; Max 227\r\n"}};
        QTest::newRow("P intercity answered ER")
            << Side::Passenger << intercity << "Intercitytog:  1 person(er) med Tog (Intercitytog)"
            << "I gennemsnit  120,3 personer per Tog" << "Default tog. Teknologi og brændstof:  El"
            << "Elproduktion: Gennemsnit" << "Odense - Slagelse; IR4, 1 togsæt; 81,3 km; Blg 120; Max 227\r\n" << ""
            << "81,30";
        // The IC3 ran where the set does not: the IC3 with the other trains' technology, then the
        // set on electricity.
        QTest::newRow("P intercity, IC3 and the electric set")
            << Side::Passenger
            << with(intercity, {{"Tog_OV_R_txt", "Partikelfilter"},
                                {"Segmenter", "Aarhus H - Fredericia; IC3, 2 togsæt; 92,1 km; Blg 153; Max 288\r\n"
                                              "Fredericia - Odense; IR4, 1 togsæt; 59,6 km; Blg 120; Max 227\r\n"}})
            << "Intercitytog:  1 person(er) med Tog (Intercitytog)" << "I gennemsnit  120,3 personer per Tog"
            << "Default tog. Teknologi og brændstof:  IC3: Partikelfilter, El" << "Elproduktion: Gennemsnit"
            << "Aarhus H - Fredericia; IC3, 2 togsæt; 92,1 km; Blg 153; Max 288\r\nFredericia - Odense; IR4, 1 togsæt; "
               "59,6 km; Blg 120; Max 227\r\n"
            << "" << "81,30";
        // S-trains and metro trains, of the product or of the user's S-train types, run on
        // electricity: their legs carry the product row's Diesel, which does not apply.
        const QVariantHash sTrain{{"Trip_txt", "2,4"}, {"UserBlgPers", 2}, {"Type", "Tog"}, {"Beskrivelse", "Stog"},
                                  {"ProduktID", 4}, {"BlgAbs", 91.8}, {"BrugerLitra", 0}, {"Fuel", "Diesel"},
                                  {"Tog_IC3_R_txt", "Diesel"}, {"Tog_MR_R_txt", "Diesel"}, {"Tog_OV_R_txt", "Diesel"},
                                  {"Elprodtxt", "Gennemsnit"}, {"ElProdData", "7,2 MJ, 300 g CO2"}, {"Dist", 12.4}};
        QTest::newRow("P S-train")
            << Side::Passenger << sTrain << "2,4:  2 person(er) med Tog (Stog)" << "I gennemsnit  91,8 personer per Tog"
            << "Default tog. Teknologi og brændstof:  El" << "Elproduktion: Gennemsnit" << "" << "" << "12,40";
        QTest::newRow("P metro")
            << Side::Passenger << with(sTrain, {{"Beskrivelse", "Metro"}, {"ProduktID", 6}})
            << "2,4:  2 person(er) med Tog (Metro)" << "I gennemsnit  91,8 personer per Tog"
            << "Default tog. Teknologi og brændstof:  El" << "Elproduktion: Gennemsnit" << "" << "" << "12,40";
        QTest::newRow("P user-defined S-train")
            << Side::Passenger << with(sTrain, {{"Trip_txt", "S-tog SE"}, {"BrugerLitra", 1}, {"Litra", "S-tog SE"}})
            << "S-tog SE:  2 person(er) med Tog (S-tog SE)" << "I gennemsnit  91,8 personer per Tog"
            << "Bruger defineret: S-tog SE. Teknologi og brændstof:  El" << "Elproduktion: Gennemsnit" << "" << "" << "12,40";
        // A user-defined type of electric traction: the vehicle choice gave it the electricity fuel.
        QTest::newRow("P user-defined electric seat type")
            << Side::Passenger
            << with(sTrain, {{"Trip_txt", "IR4, 1 togsæt"}, {"Beskrivelse", "Intercitytog"}, {"ProduktID", 2}, {"FuelID", 99},
                             {"Fuel", "El"}, {"BrugerLitra", 1}, {"Litra", "IR4, 1 togsæt"}})
            << "IR4, 1 togsæt:  2 person(er) med Tog (IR4, 1 togsæt)" << "I gennemsnit  91,8 personer per Tog"
            << "Bruger defineret: IR4, 1 togsæt. Teknologi og brændstof:  El" << "Elproduktion: Gennemsnit" << "" << ""
            << "12,40";
        // Diesel trains: the calculation wrote no electricity figures, so no electricity production.
        QTest::newRow("P default diesel train")
            << Side::Passenger
            << with(sTrain, {{"Trip_txt", "2,5"}, {"Beskrivelse", "Regionaltog"}, {"ProduktID", 1}, {"FuelID", 20},
                             {"ElProdData", ""}})
            << "2,5:  2 person(er) med Tog (Regionaltog)" << "I gennemsnit  91,8 personer per Tog"
            << "Default tog. Teknologi og brændstof:  IC3: Diesel, MR: Diesel, Øvrige: Diesel" << "" << "" << "" << "12,40";
        QTest::newRow("P user-defined diesel seat type")
            << Side::Passenger
            << with(sTrain, {{"Trip_txt", "Desiro, 1 togsæt"}, {"Beskrivelse", "Regionaltog"}, {"ProduktID", 1}, {"FuelID", 20},
                             {"BrugerLitra", 1}, {"Litra", "Desiro, 1 togsæt"}, {"Elprodtxt", "Brugervalgt"}, {"ElProdData", QVariant()}})
            << "Desiro, 1 togsæt:  2 person(er) med Tog (Desiro, 1 togsæt)" << "I gennemsnit  91,8 personer per Tog"
            << "Bruger defineret: Desiro, 1 togsæt. Teknologi og brændstof:  Øvrige: Diesel" << ""
            << "" << "" << "12,40";
        QTest::newRow("P ferry")
            << Side::Passenger
            << QVariantHash{{"Trip_txt", "3,1"}, {"UserBlgPers", 2}, {"Type", "Færge"}, {"Beskrivelse", "Mols-Linien"},
                            {"BlgOAbs", 120}, {"BlgAbsPers", 2.5}, {"BlgAbsBusO", 3}, {"BlgAbsBus", 40}, {"BlgAbsFod", 150},
                            {"Ombordtxt", "I bil"}, {"FrgType", 2}, {"FrgData", "Hurtigfærge, 2000 passagerer"}, {"Dist", 55}}
            << "3,1:  2 person(er) med Færge (Mols-Linien)"
            << "Antal personbiler: 120 med 2,5 personer per bil, Antal busser: 3 med 40 personer per bus og, Antal "
               "landgangspassagerer: 150"
            << "Ombordstigningsform: I bil" << "" << "" << "Hurtigfærge, 2000 passagerer" << "55,00";
        // A ferry of the user's own: no description, no boarding text; its name and the form's
        // kind (boarding form 5: by car) stand for them.
        QTest::newRow("P user's ferry")
            << Side::Passenger
            << QVariantHash{{"Trip_txt", "3,2"}, {"UserBlgPers", 2}, {"Type", "Færge"}, {"Navn", "Min færge"},
                            {"BlgOAbs", 40}, {"BlgAbsPers", 2}, {"BlgAbsBusO", 0}, {"BlgAbsBus", 10}, {"BlgAbsFod", 20},
                            {"Ombord", 5}, {"FrgType", 2}, {"FrgData", "Min færge, 12 knob"}, {"Dist", 20}}
            << "3,2:  2 person(er) med Færge (Min færge)"
            << "Antal personbiler: 40 med 2 personer per bil, Antal busser: 0 med 10 personer per bus og, Antal "
               "landgangspassagerer: 20"
            << "Ombordstigningsform: Bil" << "" << "" << "Min færge, 12 knob" << "20,00";
        QTest::newRow("P aircraft")
            << Side::Passenger
            << QVariantHash{{"Trip_txt", "4,1"}, {"UserBlgPers", 1}, {"Type", "Fly"}, {"Beskrivelse", "Indenrigs"},
                            {"BlgAbs", 95}, {"FrgType", 0}, {"FrgData", "ikke et skib"}, {"Dist", 240}}
            << "4,1:  1 person(er) med Fly (Indenrigs)" << "95 personer per Fly" << "Ingen" << "" << "" << "" << "240,00";

        const QVariantHash van = with(road(), {{"Deltur", 2}, {"UserBlgTon", 1.5}, {"Type", "Varebil"},
                                               {"Beskrivelse", "Varebil Euro 6"}, {"TilByNr", 3}, {"FraBy", "Aarhus"},
                                               {"TilBy", "Vejle"}, {"BlgMax", 1.2}, {"BlgAbs", 0.8}, {"Slitage", 20000},
                                               {"Temp", 5}, {"Dist", 72.4}});
        QTest::newRow("G van, no wear, cold start")
            << Side::Freight << with(van, {{"SlitageMedregnet", "Nej"}, {"Kold", 1}})
            << "Del 2: 1,5 ton gods  med varebil (Varebil Euro 6) fra Aarhus til Vejle"
            << "Kapacitet (max last): 1,2 ton, belægning (last): 0,8 ton"
            << "Ingen slitage medregnet.  Koldstart medregnet ved udetemperatur: 5. " + kRoadCar << "" << "" << "" << "72,40";
        QTest::newRow("G van, wear, no cold start")
            << Side::Freight << with(van, {{"SlitageMedregnet", "Ja"}, {"Kold", 0}})
            << "Del 2: 1,5 ton gods  med varebil (Varebil Euro 6) fra Aarhus til Vejle"
            << "Kapacitet (max last): 1,2 ton, belægning (last): 0,8 ton"
            << "Slitage medregnet: 20000 km.  Ingen koldstart. " + kRoadCar << "" << "" << "" << "72,40";
        QTest::newRow("G lorry")
            << Side::Freight
            << with(road(), {{"Deltur", 1}, {"UserBlgTon", 12}, {"Type", "Lastbil"}, {"Beskrivelse", "Vogntog 34-40 t"},
                             {"BlgMax", 26}, {"BlgAbs", 18}, {"Fuel", "Diesel"}, {"Rensning", "SCR"}, {"Dist", 100}})
            << "Del 1: 12 ton gods  med lastbil (Vogntog 34-40 t)" << "Kapacitet (max last): 26 ton, belægning (last): 18 ton"
            << "Brændstof: Diesel,  Efterbehandling: SCR.  " + kRoadCar << "" << "" << "" << "100,00";
        // An electric litra burns no diesel: no diesel type, only the electricity production.
        const QVariantHash electricFreight{{"Deltur", 3}, {"UserBlgTon", 12}, {"Type", "Godstog"}, {"Beskrivelse", "Godstog el"},
                                           {"NavnID", 2}, {"BlgMax", 1800}, {"BlgAbs", 900}, {"UserBlg", 0}, {"BrugerLitra", 0},
                                           {"Lokomotiver", 2}, {"FuelType", "Diesel"}, {"Tog_Reduks_txt", "Svovlfattig diesel"},
                                           {"ElProdTxt", "Gennemsnitlig elproduktion"}, {"ElProdData", "3,6 MJ/kWh"},
                                           {"Segmenter", "Padborg-Fredericia\r\nFredericia-Taulov\r\n"}, {"Dist", 95.5}};
        QTest::newRow("G default freight train")
            << Side::Freight << electricFreight << "Del 3: 12 ton gods  med godstog (Godstog el)"
            << "Vægt på krog: 1800 ton, togets belægning (last): 900 ton" << "Elproduktion: Gennemsnitlig elproduktion" << ""
            << "Segmenter på turen: Padborg-Fredericia\r\nFredericia-Taulov\r\n" << "" << "95,50";
        // The train typical of each segment: a diesel and an electric piece, both lines.
        QTest::newRow("G typical freight train, diesel and electric")
            << Side::Freight
            << with(electricFreight,
                    {{"NavnID", 7}, {"Beskrivelse", "Godstog, typisk for strækningen"},
                     {"Segmenter", "Padborg - Fredericia; Godstog trukket af ét ellokomotiv; 87,5 km; Last 700 ton; VPK 1500 ton\r\n"
                                   "Fredericia - Aarhus H; Godstog trukket af ét diesellokomotiv; 92,1 km; Last 500 ton; VPK 1100 ton\r\n"}})
            << "Del 3: 12 ton gods  med godstog (Godstog, typisk for strækningen)"
            << "Vægt på krog: 1800 ton, togets belægning (last): 900 ton"
            << "Dieseltype: Svovlfattig diesel. Elproduktion: Gennemsnitlig elproduktion" << ""
            << "Segmenter på turen: Padborg - Fredericia; Godstog trukket af ét ellokomotiv; 87,5 km; Last 700 ton; VPK 1500 "
               "ton\r\nFredericia - Aarhus H; Godstog trukket af ét diesellokomotiv; 92,1 km; Last 500 ton; VPK 1100 ton\r\n"
            << "" << "95,50";
        // A diesel train used no electricity (the run wrote no electricity figures): no production line.
        QTest::newRow("G default diesel freight train")
            << Side::Freight
            << QVariantHash{{"Deltur", 2}, {"UserBlgTon", 12}, {"Type", "Godstog"}, {"Beskrivelse", "Godstog diesel"},
                            {"NavnID", 1}, {"BlgMax", 1500}, {"BlgAbs", 700}, {"UserBlg", 0}, {"BrugerLitra", 0}, {"FuelType", "Diesel"},
                            {"Tog_Reduks_txt", "Ingen reduktion"}, {"ElProdTxt", "Gennemsnit"}, {"ElProdData", ""},
                            {"Segmenter", "Rostock-Gedser\r\n"}, {"Dist", 40}}
            << "Del 2: 12 ton gods  med godstog (Godstog diesel)" << "Vægt på krog: 1500 ton, togets belægning (last): 700 ton"
            << "Dieseltype: Ingen reduktion" << "" << "Segmenter på turen: Rostock-Gedser\r\n" << "" << "40,00";
        // A user's freight train runs its locomotive's traction, whatever fuel text the leg holds.
        const QVariantHash userFreight{{"Deltur", 4}, {"UserBlgTon", 40}, {"Type", "Godstog"}, {"Beskrivelse", "Brugervalgt"},
                                       {"NavnID", 1}, {"BlgMax", 1200}, {"BlgAbs", 600}, {"UserBlg", 1}, {"BrugerLitra", 1},
                                       {"FuelType", "Diesel"}, {"Tog_Reduks_txt", "Partikelfilter"}, {"ElProdTxt", "Brugervalgt"},
                                       {"ElProdData", ""}, {"Dist", 30}};
        QTest::newRow("G user-defined freight train, no locomotive count")
            << Side::Freight << userFreight << "Del 4: 40 ton gods  med godstog (Brugervalgt)"
            << "Vægt på krog: 1200 ton, togets belægning (last): 600 ton  (Brugerspecificeret)"
            << "Drivmiddel: Diesel. Dieseltype: Partikelfilter" << "" << "" << "" << "30,00";
        QTest::newRow("G user-defined electric freight train")
            << Side::Freight << with(userFreight, {{"NavnID", 2}, {"ElProdData", "CO2: 400 g/kWh"}})
            << "Del 4: 40 ton gods  med godstog (Brugervalgt)"
            << "Vægt på krog: 1200 ton, togets belægning (last): 600 ton  (Brugerspecificeret)"
            << "Drivmiddel: El. Elproduktion: Brugervalgt: CO2: 400 g/kWh" << "" << "" << "" << "30,00";
        // Lorries are held in car units: 30 car units of lorries of 2 are 15 lorries, 15 x 12,5 t.
        const QVariantHash freightFerry{{"Deltur", 5}, {"UserBlgTon", 12}, {"Type", "Godsfærge"}, {"Beskrivelse", "Ro-ro"},
                                        {"BlgOAbs", 30}, {"OmbordPBE", 2}, {"BlgLbilAbs", 12.5}, {"Ombord", "Lastbil ombord"},
                                        {"FrgType", 1}, {"FrgData", "ikke vist"}, {"Dist", 60}};
        QTest::newRow("G freight ferry")
            << Side::Freight << freightFerry << "Del 5: 12 ton gods  med godsfærge (Ro-ro)"
            << "15 lastbiler med 12,5 ton gods per lastbil, i alt 187,5 ton gods på færgen"
            << "Ombordstigningsform: Lastbil ombord" << "" << "" << "" << "60,00";
        // 38,5 car units of 40 t lorries (4 car units): 9,625 lorries x 18 t = 173,25 t; 15,9 car
        // units of trailers (3,11 each, held in single precision) are 5,1125 lorries, 92,0257 t.
        QTest::newRow("G freight ferry, 40 t lorries")
            << Side::Freight << with(freightFerry, {{"BlgOAbs", 38.5}, {"OmbordPBE", 4}, {"BlgLbilAbs", 18}})
            << "Del 5: 12 ton gods  med godsfærge (Ro-ro)"
            << "9,625 lastbiler med 18 ton gods per lastbil, i alt 173,25 ton gods på færgen"
            << "Ombordstigningsform: Lastbil ombord" << "" << "" << "" << "60,00";
        QTest::newRow("G freight ferry, trailers")
            << Side::Freight << with(freightFerry, {{"BlgOAbs", 15.9}, {"OmbordPBE", double(3.11f)}, {"BlgLbilAbs", 18}})
            << "Del 5: 12 ton gods  med godsfærge (Ro-ro)"
            << "5,113 lastbiler med 18 ton gods per lastbil, i alt 92,026 ton gods på færgen"
            << "Ombordstigningsform: Lastbil ombord" << "" << "" << "" << "60,00";
        QTest::newRow("G cargo ship")
            << Side::Freight
            << QVariantHash{{"Deltur", 6}, {"UserBlgTon", 500}, {"Type", "Fragtskib"}, {"Beskrivelse", "Bulkskib"},
                            {"TilByNr", 0}, {"BlgMax", 2000}, {"BlgAbs", 1400}, {"FrgType", 0},
                            {"FrgData", "Bulkskib, 2000 t, 12 knob"}, {"Dist", 420}}
            << "Del 6: 500 ton gods med fragtskib (Bulkskib)" << "Kapacitet (max last): 2000 ton, belægning (last): 1400 ton"
            << "Ingen" << "" << "" << "Bulkskib, 2000 t, 12 knob" << "420,00";
    }

    void lines()
    {
        QFETCH(Side, side);
        QFETCH(QVariantHash, leg);
        QFETCH(QString, heading);
        QFETCH(QString, occupancy);
        QFETCH(QString, other);
        QFETCH(QString, beside);
        QFETCH(QString, route);
        QFETCH(QString, vessel);
        QFETCH(QString, distance);
        const LegLines l = trips::legLines(side, record(leg, side));
        QCOMPARE(l.legNumber + l.heading, heading);
        QCOMPARE(l.occupancy, occupancy);
        QCOMPARE(l.other, other);
        QCOMPARE(l.beside, beside);
        QCOMPARE(l.segmentHeading + l.segments, route);
        QCOMPARE(l.vessel, vessel);
        QCOMPARE(l.distance, distance);
    }

    // Without the train types, a network leg's trains are not known: its own fields are shown, as
    // they are for a leg not yet calculated (no route) or one whose route names a train the table
    // lacks.
    void trainsNotKnown_data()
    {
        QTest::addColumn<bool>("withTypes");
        QTest::addColumn<QString>("segments");
        QTest::newRow("no train types") << false << "Odense - Slagelse; IR4, 1 togsæt; 81,3 km; Blg 120; Max 227\r\n";
        QTest::newRow("no route") << true << "";
        QTest::newRow("unknown train") << true << "Odense - Slagelse; Damplokomotiv; 81,3 km; Blg 120; Max 227\r\n";
    }
    void trainsNotKnown()
    {
        QFETCH(bool, withTypes);
        QFETCH(QString, segments);
        LegRecord leg = record({{"Trip_txt", "5,1"}, {"UserBlgPers", 1}, {"Type", "Tog"}, {"ProduktID", 2}, {"FuelID", 20},
                                {"Fuel", "Diesel"}, {"BrugerLitra", 0}, {"Tog_IC3_R_txt", "Diesel"}, {"Tog_MR_R_txt", "SCR"},
                                {"Tog_OV_R_txt", "Diesel"}, {"Segmenter", segments}});
        if (!withTypes)
            leg.setTrainTypes(nullptr);
        QCOMPARE(trips::passengerLegLines(leg).other, QString("Default tog. Teknologi og brændstof:  IC3: Diesel, MR: SCR, Øvrige: Diesel"));
        const trips::UsedTexts used = trips::usedTexts(Side::Passenger, leg);
        QVERIFY(!used.run.known && !used.fuel && !used.ic3 && !used.mr && !used.other);
    }

    // The grid and the report name the trains as the route lines do and tell their traction as
    // the calculation does: the shipped tables' names and numbers.
    void trainTypesOfTheBuiltDatabase()
    {
        db::Connection system(QStringLiteral("tst_leglines"));
        system.setDatabasePath(test::buildDir() + QStringLiteral("/systemdata/system_data.mdb"));
        system.open();
        const auto p = trips::TrainTypes::read(Side::Passenger, system);
        QVERIFY(p);
        QCOMPARE(p->byName("IR4, 1 togsæt")->diesel, false);
        QCOMPARE(p->byName("IR4, 1 togsæt")->id, 4);
        QVERIFY(p->byName("IC3, 2 togsæt")->diesel && p->byName("IC3, 2 togsæt")->ic3);
        QVERIFY(p->byId(7)->diesel && !p->byId(7)->ic3);
        QVERIFY(!p->byName("EB med 4 dobbeltdækkervogne")->diesel);
        const auto g = trips::TrainTypes::read(Side::Freight, system);
        QVERIFY(g);
        QCOMPARE(g->byName("Godstog trukket af ét diesellokomotiv")->diesel, true);
        QCOMPARE(g->byName("Godstog trukket af ét ellokomotiv")->diesel, false);
        system.close();
    }

    // A leg of no known means of transport has its heading and nothing else.
    void unknownMode()
    {
        const LegLines l = trips::passengerLegLines(record({{"Trip_txt", "9,1"}, {"UserBlgPers", 1}, {"Type", ""}}));
        QCOMPARE(l.heading, QString("9,1:  1 person(er) med  ()"));
        QVERIFY(l.occupancy.isEmpty() && l.other.isEmpty() && l.beside.isEmpty() && l.distance.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLegLines)
#include "tst_leglines.moc"
