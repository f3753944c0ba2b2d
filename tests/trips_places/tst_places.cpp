// The place lists, the road split and the availability tests over a small place database, and a
// few checks against the built system database.
#include "placefixture.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "trips/places/places.h"

#include <QSqlQuery>
#include <QtTest>

using namespace vorn;
using namespace vorn::trips;

Q_DECLARE_METATYPE(vorn::Side)

namespace {

QStringList names(const QList<PlaceRow> &rows)
{
    QStringList out;
    for (const PlaceRow &r : rows)
        out << r.ByNavn;
    return out;
}

int fixtureNr(const QString &name)
{
    static const QStringList order{"Aabenraa", "Ærøskøbing", "Ørsted", "Åbybro", "Rønne", "Kolding", "Vestkajen", "Fejø", "Spodsbjerg"};
    return int(order.indexOf(name)) + 1;
}

// "" for an empty place number.
std::optional<int> nr(int n)
{
    return n > 0 ? std::optional<int>(n) : std::nullopt;
}

} // namespace

class TestPlaces : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;

private slots:
    void initTestCase()
    {
        const QString path = m_dir.filePath(QStringLiteral("places.mdb"));
        test::createPlaceDatabase(path);
        m_db = std::make_unique<db::Connection>(QStringLiteral("places"));
        m_db->setDatabasePath(path);
        m_db->open();
    }

    void cleanupTestCase() { m_db.reset(); }

    void roadSplit_data()
    {
        QTest::addColumn<double>("land");
        QTest::addColumn<double>("by");
        QTest::addColumn<double>("motor");
        QTest::addColumn<double>("motorB");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<double>("vejL");
        QTest::addColumn<double>("vejB");
        QTest::addColumn<double>("motL");
        QTest::addColumn<double>("motB");
        QTest::addColumn<double>("dist");
        QTest::newRow("mixed") << 123.0 << 45.0 << 300.0 << 32.0 << true << 24.6 << 9.0 << 60.0 << 6.4 << 50.0;
        // The residual takes what the rounding left, though no urban motorway is driven.
        QTest::newRow("thirds") << 1.0 << 1.0 << 1.0 << 0.0 << true << 33.3 << 33.3 << 33.3 << 0.1 << 0.3;
        QTest::newRow("motorway only") << 0.0 << 0.0 << 250.0 << 0.0 << true << 0.0 << 0.0 << 100.0 << 0.0 << 25.0;
        QTest::newRow("a half rounds up") << 1.0 << 0.0 << 0.0 << 399.0 << true << 0.3 << 0.0 << 0.0 << 99.7 << 40.0;
        // 81.25 % and 18.75 % both round up, to 100.1 %: the larger gives the 0.1 back.
        QTest::newRow("two halves round up") << 13.0 << 3.0 << 0.0 << 0.0 << true << 81.2 << 18.8 << 0.0 << 0.0 << 1.6;
        QTest::newRow("two halves round up, urban larger") << 3.0 << 13.0 << 0.0 << 0.0 << true << 18.8 << 81.2 << 0.0 << 0.0 << 1.6;
        QTest::newRow("two halves round up, motorway larger") << 0.0 << 1.0 << 15.0 << 0.0 << true << 0.0 << 6.3 << 93.7 << 0.0 << 1.6;
        QTest::newRow("no length: defaults") << 0.0 << 0.0 << 0.0 << 0.0 << true << 40.0 << 35.0 << 20.0 << 5.0 << 0.0;
        QTest::newRow("negative total") << -10.0 << 2.0 << 3.0 << 1.0 << false << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void roadSplit()
    {
        QFETCH(double, land);
        QFETCH(double, by);
        QFETCH(double, motor);
        QFETCH(double, motorB);
        QFETCH(bool, changes);
        const std::optional<RoadSplit> s = splitRoadDistance(land, by, motor, motorB);
        QCOMPARE(s.has_value(), changes);
        if (!s)
            return;
        QTEST(s->DPctVejL, "vejL");
        QTEST(s->DPctVejB, "vejB");
        QTEST(s->DPctMotL, "motL");
        QTEST(s->DPctMotB, "motB");
        QTEST(s->Dist, "dist");
    }

    void danishOrder()
    {
        QList<PlaceRow> rows{{1, "Åbybro"}, {2, "Aabenraa"}, {3, "Ørsted"}, {4, "Zealand"}, {5, "Ærøskøbing"}, {6, "Aalborg"}};
        sortDanish(rows);
        QCOMPARE(names(rows), (QStringList{"Zealand", "Ærøskøbing", "Ørsted", "Aabenraa", "Åbybro", "Aalborg"}));
    }

    void fromList_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("subtype");
        QTest::addColumn<QStringList>("expected");
        const Side P = Side::Passenger, G = Side::Freight;
        const QStringList all{"Kolding", "Rønne", "Ærøskøbing", "Ørsted", "Aabenraa", "Åbybro"};
        const QStringList road{"Kolding", "Vestkajen", "Ærøskøbing", "Ørsted", "Aabenraa", "Åbybro"};
        QTest::newRow("no mode") << P << "" << "" << all;
        QTest::newRow("car, whatever subtype") << P << "Bil" << "Fjernbus" << road;
        QTest::newRow("bus") << P << "Bus" << "" << QStringList{"Kolding", "Ørsted", "Aabenraa"};
        QTest::newRow("bus by subtype") << P << "Bus" << "Fjernbus" << QStringList{"Ørsted", "Aabenraa"};
        QTest::newRow("city bus") << P << "Bus" << "Bybus" << QStringList{"Ørsted"};
        // Ports with a ferry of either direction; Fejø has none.
        QTest::newRow("ferry, whatever subtype") << P << "Færge" << "Konventionel" << QStringList{"Rønne", "Ærøskøbing"};
        QTest::newRow("train product") << P << "Tog" << "HRLtog" << QStringList{"Kolding", "Ørsted"};
        QTest::newRow("freight no mode") << G << "" << "" << all;
        QTest::newRow("lorry") << G << "Lastbil" << "40t" << road;
        QTest::newRow("van") << G << "Varebil" << "" << road;
        // Ports with a freight ferry of either direction; Spodsbjerg has none.
        QTest::newRow("freight ferry") << G << "Godsfærge" << "" << QStringList{"Rønne"};
        QTest::newRow("freight train") << G << "Godstog" << "Godstog_Default" << QStringList{"Kolding"};
    }

    void fromList()
    {
        QFETCH(Side, side);
        QFETCH(QString, mode);
        QFETCH(QString, subtype);
        db::Dataset FraQ(*m_db);
        PlaceLeg leg;
        leg.Subtype = subtype;
        const PlaceList list = MuligeFra(FraQ, side, mode, leg);
        QCOMPARE(list.message, QString());
        QTEST(names(list.rows), "expected");
        for (const PlaceRow &r : list.rows)
            QCOMPARE(r.ByNr, fixtureNr(r.ByNavn));
    }

    void toList_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subtype");
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QStringList>("expected");
        const Side P = Side::Passenger, G = Side::Freight;
        const QStringList three{"Ørsted", "Aabenraa", "Åbybro"};
        QTest::newRow("no mode") << P << 6 << "" << "" << "" << three;
        QTest::newRow("car") << P << 6 << "Bil" << "" << "EURO4 Benzin" << three;
        QTest::newRow("bus, subtype ignored") << P << 6 << "Bus" << "Bybus" << "" << QStringList{"Aabenraa"};
        QTest::newRow("regional train") << P << 6 << "Tog" << "" << "Regionaltog" << QStringList{"Åbybro"};
        QTest::newRow("intercity") << P << 6 << "Tog" << "" << "HRLtog" << QStringList{"Ørsted"};
        QTest::newRow("other product: any train") << P << 6 << "Tog" << "" << "Lyntog" << QStringList{"Ørsted", "Åbybro"};
        QTest::newRow("flight chosen: all") << P << 6 << "Fly" << "" << "KRP-CPH" << three;
        QTest::newRow("ferry without vessel") << P << 2 << "Færge" << "" << "" << QStringList{"Rønne"};
        QTest::newRow("van") << G << 6 << "Varebil" << "x" << "" << three;
        QTest::newRow("freight train") << G << 6 << "Godstog" << "Godstog_Default" << "" << QStringList{"Åbybro"};
        QTest::newRow("freight ferry, none here") << G << 6 << "Godsfærge" << "" << "" << QStringList{};
        QTest::newRow("freight no mode") << G << 6 << "" << "" << "" << three;
    }

    void toList()
    {
        QFETCH(Side, side);
        QFETCH(int, from);
        PlaceLeg leg;
        leg.FraByNr = from;
        QFETCH(QString, type);
        QFETCH(QString, subtype);
        QFETCH(QString, navn);
        leg.Type = type;
        leg.Subtype = subtype;
        leg.Navn = navn;
        db::Dataset TilQ(*m_db);
        const PlaceList list = MuligeTil(TilQ, side, leg);
        QCOMPARE(list.message, QString());
        QTEST(names(list.rows), "expected");
    }

    // Column names from a scenario's Subtype reach no SQL unless the table has the column.
    void unknownColumnRefused_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("subtype");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such product") << Side::Passenger << "Natbus"
                                         << "Der kan ikke vises steder for \"Natbus\", fordi stedtabellen ikke har en kolonne med det navn.";
        QTest::newRow("SQL in the name") << Side::Passenger << "Bus\" <> 0 OR \"Alle"
                                         << "Der kan ikke vises steder for \"Bus\" <> 0 OR \"Alle\", fordi stedtabellen ikke har en kolonne med det navn.";
        QTest::newRow("freight train without type")
            << Side::Freight << ""
            << "Der kan ikke vises steder, fordi transportmidlets type ikke er angivet. Vælg transportmiddel og type igen.";
    }

    void unknownColumnRefused()
    {
        QFETCH(Side, side);
        QFETCH(QString, subtype);
        PlaceLeg leg;
        leg.FraByNr = 6;
        leg.Type = side == Side::Passenger ? QStringLiteral("Bus") : QStringLiteral("Godstog");
        leg.Subtype = subtype;
        db::Dataset FraQ(*m_db), TilQ(*m_db);
        const QString mode = side == Side::Passenger ? QStringLiteral("Bus") : QStringLiteral("Godstog");
        const PlaceList from = MuligeFra(FraQ, side, mode, leg);
        QVERIFY(from.rows.isEmpty());
        QTEST(from.message, "message");
        QVERIFY(!FraQ.isActive());
        QVERIFY(FraQ.sql().isEmpty());
        if (side == Side::Freight) {
            const PlaceList to = MuligeTil(TilQ, side, leg);
            QVERIFY(to.rows.isEmpty());
            QTEST(to.message, "message");
            QVERIFY(!TilQ.isActive());
        }
    }

    void possibleTypes_data()
    {
        QTest::addColumn<int>("fraNr");
        QTest::addColumn<QString>("fraBy");
        QTest::addColumn<int>("tilNr");
        QTest::addColumn<QString>("tilBy");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");
        const QStringList p{"Bil", "Bus", "Tog", "Fly", "Færge"};
        const QStringList g{"Varebil", "Lastbil", "Godstog", "Fragtskib", "Godsfærge"};
        const QStringList gCols{"bil", "bil", "Godstog_Default", "Færge", "Godsfærge"};
        QTest::newRow("no place: all") << 0 << "" << 0 << "" << p << p << p;
        QTest::newRow("From place") << 2 << "Ærøskøbing" << 0 << "" << p << p << QStringList{"Bil", "", "", "", "Færge"};
        QTest::newRow("connection") << 6 << "Kolding" << 4 << "Åbybro" << p << p << QStringList{"Bil", "", "Tog", "", ""};
        QTest::newRow("pair without connection: its From place")
            << 2 << "Ærøskøbing" << 6 << "Kolding" << p << p << QStringList{"Bil", "", "", "", "Færge"};
        QTest::newRow("unknown From place: all") << 99 << "Andetsteds" << 0 << "" << p << p << p;
        QTest::newRow("freight columns") << 5 << "Rønne" << 0 << "" << g << gCols
                                         << QStringList{"", "", "", "Fragtskib", "Godsfærge"};
        QTest::newRow("freight connection") << 6 << "Kolding" << 4 << "Åbybro" << g << gCols
                                            << QStringList{"Varebil", "Lastbil", "Godstog", "", ""};
    }

    void possibleTypes()
    {
        QFETCH(int, fraNr);
        QFETCH(QString, fraBy);
        QFETCH(int, tilNr);
        QFETCH(QString, tilBy);
        QFETCH(QStringList, names);
        QFETCH(QStringList, columns);
        PlaceLeg leg{nr(fraNr), fraBy, nr(tilNr), tilBy, {}, {}, {}};
        QTEST(PossibleTypes(*m_db, leg, names, columns), "expected");
    }

    void possibleSubtypes_data()
    {
        QTest::addColumn<int>("fraNr");
        QTest::addColumn<QString>("fraBy");
        QTest::addColumn<int>("tilNr");
        QTest::addColumn<QString>("tilBy");
        QTest::addColumn<QStringList>("subtypes");
        QTest::addColumn<QString>("expected");
        const QStringList bus{"Fjernbus", "Bybus"};
        const QStringList train{"HRLtog", "Regionaltog", "Stog", "Metro"};
        QTest::newRow("no place") << 0 << "" << 0 << "" << bus << "";
        QTest::newRow("both bus kinds") << 3 << "Ørsted" << 0 << "" << bus << "Subtype='Fjernbus' or Subtype='Bybus'";
        QTest::newRow("none served") << 4 << "Åbybro" << 0 << "" << bus << "";
        QTest::newRow("connection") << 6 << "Kolding" << 1 << "Aabenraa" << bus << "Subtype='Fjernbus'";
        QTest::newRow("train connection") << 6 << "Kolding" << 3 << "Ørsted" << train << "Subtype='HRLtog'";
    }

    void possibleSubtypes()
    {
        QFETCH(int, fraNr);
        QFETCH(QString, fraBy);
        QFETCH(int, tilNr);
        QFETCH(QString, tilBy);
        QFETCH(QStringList, subtypes);
        PlaceLeg leg{nr(fraNr), fraBy, nr(tilNr), tilBy, {}, {}, {}};
        QTEST(PossibleSubtypes(*m_db, leg, subtypes), "expected");
    }

    void joinNonEmpty_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("expected");
        QTest::newRow("gaps") << QStringList{"", "a", "", "b", ""} << "a;b";
        QTest::newRow("one") << QStringList{"", "a"} << "a";
        QTest::newRow("none") << QStringList{"", ""} << "";
    }

    void joinNonEmpty()
    {
        QFETCH(QStringList, items);
        QTEST(JoinNonEmpty(items, ";"), "expected");
    }

    // The built system database.
    void realData()
    {
        test::DataTree tree;
        db::Connection system(QStringLiteral("realdata"));
        system.setDatabasePath(tree.systemDb());
        system.open();
        db::Dataset FraQ(system), TilQ(system);

        PlaceLeg aalborg;
        QSqlQuery q = system.query(QStringLiteral("SELECT ByNr FROM PByNavne WHERE ByNavn = ?"), {QStringLiteral("Aalborg")});
        QVERIFY(q.next());
        aalborg.FraByNr = q.value(0).toInt();
        q.finish();
        aalborg.FraBy = QStringLiteral("Aalborg");
        aalborg.Type = QStringLiteral("Bil");
        const QStringList byCar = names(MuligeTil(TilQ, Side::Passenger, aalborg).rows);
        QVERIFY(byCar.contains(QStringLiteral("Aarhus")));
        QVERIFY(!byCar.contains(QStringLiteral("Aalborg")));
        QVERIFY(!byCar.contains(QStringLiteral("Rønne"))); // Bornholm is reached by ferry

        // Aarhus sorts as Århus: after the places beginning with Ø.
        QVERIFY(byCar.contains(QStringLiteral("Viborg")) && byCar.contains(QStringLiteral("Ølstykke")));
        QVERIFY(byCar.indexOf(QStringLiteral("Viborg")) < byCar.indexOf(QStringLiteral("Ølstykke")));
        QVERIFY(byCar.indexOf(QStringLiteral("Ølstykke")) < byCar.indexOf(QStringLiteral("Aarhus")));

        // Freight ferries: only places with a freight ferry connection and a freight ferry.
        const QList<PlaceRow> ports = MuligeFra(FraQ, Side::Freight, QStringLiteral("Godsfærge"), PlaceLeg{}).rows;
        QVERIFY(ports.size() > 10);
        for (const PlaceRow &r : ports) {
            QSqlQuery c = system.query(QStringLiteral("SELECT COUNT(*) FROM PForbnd WHERE Fra = ? AND \"Godsfærge\" <> 0"), {r.ByNr});
            QVERIFY(c.next());
            QVERIFY2(c.value(0).toInt() > 0, qPrintable(r.ByNavn));
            QSqlQuery f = system.query(QStringLiteral("SELECT COUNT(*) FROM Gfrg WHERE ? IN (FraNr, TilNr)"), {r.ByNr});
            QVERIFY(f.next());
            QVERIFY2(f.value(0).toInt() > 0, qPrintable(r.ByNavn));
        }
        QVERIFY(!names(ports).contains(QStringLiteral("Herning")));
        for (const char *port : {"Gedser", "Rønne", "Esbjerg", "Frederikshavn"})
            QVERIFY2(names(ports).contains(QString::fromUtf8(port)), port);

        // Passenger ferries: every port offers a ferry, the islands' among them.
        const QStringList ferryPorts = names(MuligeFra(FraQ, Side::Passenger, QStringLiteral("Færge"), PlaceLeg{}).rows);
        for (const QString &port : ferryPorts) {
            QSqlQuery c = system.query(QStringLiteral("SELECT COUNT(*) FROM Pfrg F JOIN PByNavne B ON B.ByNr IN (F.FraNr, F.TilNr) "
                                                      "WHERE B.ByNavn = ?"),
                                       {port});
            QVERIFY(c.next());
            QVERIFY2(c.value(0).toInt() > 0, qPrintable(port));
        }
        for (const char *island : {"Nordby", "Vesterø Havn", "Ærøskøbing", "Fynshav", "Rønne", "Ballen", "Askø"})
            QVERIFY2(ferryPorts.contains(QString::fromUtf8(island)), island);
    }
};

QTEST_GUILESS_MAIN(TestPlaces)
#include "tst_places.moc"
