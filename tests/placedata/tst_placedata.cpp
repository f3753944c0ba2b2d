// The place, connection and road-distance tables of the built system database: the To lists and
// the road split read them without checks of their own.
#include "testsupport.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>
#include <utility>

class TestPlaceData : public QObject {
    Q_OBJECT

private:
    QSqlDatabase m_db;

    struct Place {
        double lat = 0;
        double lon = 0;
        QString land;
    };

    // The rows of a tab-separated generator file as column name -> value; "#" lines are comments.
    static QList<QHash<QString, QString>> readTsv(const QString &path)
    {
        QList<QHash<QString, QString>> rows;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning() << "cannot read" << path;
            return rows;
        }
        auto nextLine = [&f] {
            QString line = QString::fromUtf8(f.readLine());
            while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            return line;
        };
        const QStringList header = nextLine().split(QLatin1Char('\t'));
        while (!f.atEnd()) {
            const QString line = nextLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList values = line.split(QLatin1Char('\t'));
            QHash<QString, QString> row;
            for (int i = 0; i < header.size() && i < values.size(); ++i)
                row.insert(header.at(i), values.at(i));
            rows.append(row);
        }
        return rows;
    }

    static double greatCircleKm(const Place &a, const Place &b)
    {
        const double rad = M_PI / 180.0;
        const double h = std::pow(std::sin((b.lat - a.lat) * rad / 2), 2)
                         + std::cos(a.lat * rad) * std::cos(b.lat * rad) * std::pow(std::sin((b.lon - a.lon) * rad / 2), 2);
        return 2 * 6371.0 * std::asin(std::sqrt(h));
    }

    static QString pairKey(const QString &a, const QString &b)
    {
        return a < b ? a + QLatin1String(" - ") + b : b + QLatin1String(" - ") + a;
    }

    // The single value of a query, or -1 when it fails or returns nothing.
    double scalar(const QString &sql, const QVariantList &args = {})
    {
        QSqlQuery q(m_db);
        if (!q.prepare(sql)) {
            qWarning() << q.lastError().text() << sql;
            return -1;
        }
        for (const QVariant &a : args)
            q.addBindValue(a);
        if (!q.exec() || !q.next()) {
            qWarning() << q.lastError().text() << sql;
            return -1;
        }
        return q.value(0).toDouble();
    }

    int placeNr(const QString &name)
    {
        return int(scalar(QStringLiteral("SELECT ByNr FROM PByNavne WHERE ByNavn=?"), {name}));
    }

    // Road km between two named places, or -1 without a road pair.
    double roadKm(const QString &from, const QString &to)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral(
            "SELECT (A.Land + A.\"By\" + A.Motor + A.MotorB) / 10.0 FROM Pafstand A "
            "JOIN PForbnd F ON F.Fra = A.Fra AND F.Til = A.Til AND F.Bil = 1 "
            "WHERE A.Fra = ? AND A.Til = ?"));
        q.addBindValue(placeNr(from));
        q.addBindValue(placeNr(to));
        return q.exec() && q.next() ? q.value(0).toDouble() : -1;
    }

private slots:
    void initTestCase()
    {
        const QString path = vorn::test::buildDir() + QStringLiteral("/systemdata/system_data.mdb");
        QVERIFY2(QFile::exists(path), qPrintable(path));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_placedata"));
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY2(m_db.open(), qPrintable(m_db.lastError().text()));
        QVERIFY(scalar(QStringLiteral("SELECT COUNT(*) FROM PByNavne")) > 0);
    }

    void cleanupTestCase()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("tst_placedata"));
    }

    // Each query counts the rows that break one rule of the tables.
    void rule_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("names unique") << "SELECT COUNT(*) FROM (SELECT ByNavn FROM PByNavne GROUP BY ByNavn HAVING COUNT(*) > 1)";
        QTest::newRow("names 1..50 characters") << "SELECT COUNT(*) FROM PByNavne WHERE ByNavn IS NULL OR length(ByNavn) NOT BETWEEN 1 AND 50";
        QTest::newRow("numbers 1..32767") << "SELECT COUNT(*) FROM PByNavne WHERE ByNr IS NULL OR ByNr NOT BETWEEN 1 AND 32767";
        // Rail junctions that are no station are places only to name the ends of rail segments.
        QTest::newRow("every place in the lists")
            << "SELECT COUNT(*) FROM PByNavne WHERE Alle <> 1 AND ByNr NOT IN (SELECT KnudeID FROM shrlknud WHERE SegmentKnude = 1)";
        QTest::newRow("connection places exist")
            << "SELECT COUNT(*) FROM PForbnd F WHERE NOT EXISTS (SELECT 1 FROM PByNavne WHERE ByNr = F.Fra) "
               "OR NOT EXISTS (SELECT 1 FROM PByNavne WHERE ByNr = F.Til)";
        QTest::newRow("distance places exist")
            << "SELECT COUNT(*) FROM Pafstand A WHERE NOT EXISTS (SELECT 1 FROM PByNavne WHERE ByNr = A.Fra) "
               "OR NOT EXISTS (SELECT 1 FROM PByNavne WHERE ByNr = A.Til)";
        QTest::newRow("no connection to itself") << "SELECT COUNT(*) FROM PForbnd WHERE Fra = Til";
        QTest::newRow("connections both ways")
            << "SELECT COUNT(*) FROM PForbnd F WHERE NOT EXISTS (SELECT 1 FROM PForbnd R WHERE R.Fra = F.Til AND R.Til = F.Fra)";
        QTest::newRow("distances both ways")
            << "SELECT COUNT(*) FROM Pafstand A WHERE NOT EXISTS (SELECT 1 FROM Pafstand R WHERE R.Fra = A.Til AND R.Til = A.Fra)";
        QTest::newRow("same road split both ways")
            << "SELECT COUNT(*) FROM Pafstand A JOIN Pafstand R ON R.Fra = A.Til AND R.Til = A.Fra "
               "WHERE R.Land <> A.Land OR R.\"By\" <> A.\"By\" OR R.Motor <> A.Motor OR R.MotorB <> A.MotorB";
        QTest::newRow("road pair has a distance above 0")
            << "SELECT COUNT(*) FROM PForbnd F WHERE F.Bil = 1 AND NOT EXISTS (SELECT 1 FROM Pafstand A "
               "WHERE A.Fra = F.Fra AND A.Til = F.Til AND A.Land + A.\"By\" + A.Motor + A.MotorB > 0)";
        QTest::newRow("distance belongs to a road pair")
            << "SELECT COUNT(*) FROM Pafstand A WHERE NOT EXISTS (SELECT 1 FROM PForbnd F "
               "WHERE F.Fra = A.Fra AND F.Til = A.Til AND F.Bil = 1)";
        QTest::newRow("parts are whole tenths, not negative")
            << "SELECT COUNT(*) FROM Pafstand WHERE "
               "typeof(Land) NOT IN ('integer','real') OR Land < 0 OR Land <> CAST(Land AS INTEGER) OR "
               "typeof(\"By\") NOT IN ('integer','real') OR \"By\" < 0 OR \"By\" <> CAST(\"By\" AS INTEGER) OR "
               "typeof(Motor) NOT IN ('integer','real') OR Motor < 0 OR Motor <> CAST(Motor AS INTEGER) OR "
               "typeof(MotorB) NOT IN ('integer','real') OR MotorB < 0 OR MotorB <> CAST(MotorB AS INTEGER)";
        QTest::newRow("road pair between road places")
            << "SELECT COUNT(*) FROM PForbnd F JOIN PByNavne A ON A.ByNr = F.Fra JOIN PByNavne B ON B.ByNr = F.Til "
               "WHERE F.Bil = 1 AND (A.Bil <> 1 OR B.Bil <> 1)";
        QTest::newRow("connection served by some mode")
            << "SELECT COUNT(*) FROM PForbnd WHERE Bil + Bus + Tog + Fly + \"Færge\" + \"Godsfærge\" + Godstog_Default = 0";
        QTest::newRow("ferry pair between ferry ports")
            << "SELECT COUNT(*) FROM PForbnd F JOIN PByNavne A ON A.ByNr = F.Fra JOIN PByNavne B ON B.ByNr = F.Til "
               "WHERE F.\"Færge\" = 1 AND (A.\"Færge\" <> 1 OR B.\"Færge\" <> 1)";
        QTest::newRow("flight pair between airports")
            << "SELECT COUNT(*) FROM PForbnd F JOIN PByNavne A ON A.ByNr = F.Fra JOIN PByNavne B ON B.ByNr = F.Til "
               "WHERE F.Fly = 1 AND (A.Fly <> 1 OR B.Fly <> 1)";
    }

    void rule()
    {
        QFETCH(QString, sql);
        QCOMPARE(scalar(sql), 0.0);
    }

    // Places on islands without a fixed link are reached by ferry or air only; fixed links carry
    // road pairs.
    void roadPair_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("road");
        QTest::newRow("Bornholm - Sjælland") << "Rønne" << "København" << false;
        QTest::newRow("Bornholm - Køge") << "Nexø" << "Køge" << false;
        QTest::newRow("Samsø - Jylland") << "Tranebjerg" << "Aarhus" << false;
        QTest::newRow("Samsø - Sjælland") << "Tranebjerg" << "Kalundborg" << false;
        QTest::newRow("Læsø - Jylland") << "Byrum" << "Frederikshavn" << false;
        QTest::newRow("Ærø - Fyn") << "Marstal" << "Svendborg" << false;
        QTest::newRow("Ærø - Langeland") << "Ærøskøbing" << "Rudkøbing" << false;
        QTest::newRow("Fanø - Jylland") << "Nordby" << "Esbjerg" << false;
        QTest::newRow("Anholt - Jylland") << "Anholt" << "Grenaa" << false;
        QTest::newRow("Bornholm inside") << "Rønne" << "Nexø" << true;
        QTest::newRow("Ærø inside") << "Marstal" << "Ærøskøbing" << true;
        QTest::newRow("Samsø inside") << "Tranebjerg" << "Ballen" << true;
        QTest::newRow("Storebælt") << "København" << "Odense" << true;
        QTest::newRow("Lillebælt") << "Odense" << "Fredericia" << true;
        QTest::newRow("Øresund") << "København" << "Malmö" << true;
        QTest::newRow("Limfjorden") << "Aalborg" << "Hjørring" << true;
        QTest::newRow("Als") << "Sønderborg" << "Aabenraa" << true;
        QTest::newRow("Mors") << "Nykøbing Mors" << "Skive" << true;
        QTest::newRow("Møn") << "Stege" << "Næstved" << true;
        QTest::newRow("Lolland-Falster") << "Nakskov" << "Vordingborg" << true;
        QTest::newRow("Langeland") << "Rudkøbing" << "Odense" << true;
        QTest::newRow("Rømø") << "Havneby" << "Skærbæk" << true;
    }

    void roadPair()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, road);
        QVERIFY2(placeNr(from) > 0, qPrintable(from));
        QVERIFY2(placeNr(to) > 0, qPrintable(to));
        QCOMPARE(roadKm(from, to) > 0, road);
        QCOMPARE(roadKm(to, from) > 0, road);
    }

    // Published town-to-town road distances, within 10 %.
    void distance_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("km");
        QTest::newRow("Aalborg-Aarhus") << "Aalborg" << "Aarhus" << 112.0;
        QTest::newRow("København-Odense") << "København" << "Odense" << 165.0;
        QTest::newRow("Esbjerg-Fredericia") << "Esbjerg" << "Fredericia" << 90.0;
        QTest::newRow("København-Helsingør") << "København" << "Helsingør" << 47.0;
        QTest::newRow("Esbjerg-København") << "Esbjerg" << "København" << 298.0;
        QTest::newRow("Horsens-Vejle") << "Horsens" << "Vejle" << 30.0;
        QTest::newRow("Skive-Viborg") << "Skive" << "Viborg" << 29.0;
        QTest::newRow("Aars-Hobro") << "Aars" << "Hobro" << 28.0;
        QTest::newRow("Lemvig-Struer") << "Lemvig" << "Struer" << 24.0;
        // Route 9 over the Svendborgsund, Siøsund and Langeland bridges: about 20-21 km (15 km in
        // a straight line).
        QTest::newRow("Svendborg-Rudkøbing") << "Svendborg" << "Rudkøbing" << 20.5;
        // Trap Danmark: "ca. 25 km til Sønderborg ad landevejen", round Augustenborg Fjord.
        QTest::newRow("Nordborg-Sønderborg") << "Nordborg" << "Sønderborg" << 25.0;
        // Long trips keep to the direct roads rather than a motorway detour of 50 km (distance
        // table of a guide to Denmark).
        QTest::newRow("Aalborg-Esbjerg") << "Aalborg" << "Esbjerg" << 219.0;
        QTest::newRow("Fredericia-Viborg") << "Fredericia" << "Viborg" << 113.0;
    }

    void distance()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, km);
        const double d = roadKm(from, to);
        QVERIFY2(d >= 0.9 * km && d <= 1.1 * km, qPrintable(QStringLiteral("%1 km").arg(d)));
    }

    // The busy corridors are driven on the motorway: at least half of the km on motorway (rural
    // and urban), both ways, and the length within 10 % of a published driving distance where
    // one was found (0: none).
    void motorwayCorridor_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("km");
        QTest::newRow("Aarhus-Horsens, E45") << "Aarhus" << "Horsens" << 50.0;
        // The only figures found for these two are for the old main road; the motorway is 15-22 % longer.
        QTest::newRow("Randers-Hobro, E45") << "Randers" << "Hobro" << 0.0;
        QTest::newRow("Kolding-Aabenraa, E45") << "Kolding" << "Aabenraa" << 0.0;
        QTest::newRow("Ringsted-Slagelse, E20") << "Ringsted" << "Slagelse" << 32.0;
        QTest::newRow("Slagelse-Korsør, E20") << "Slagelse" << "Korsør" << 19.0;
        // Trap Danmark: "Fra Holbæk er der 30 km ad landevejen (36 km ad jernbanen) til Roskilde".
        QTest::newRow("Roskilde-Holbæk, route 21") << "Roskilde" << "Holbæk" << 30.0;
        QTest::newRow("København-Roskilde, route 21") << "København" << "Roskilde" << 41.0;
        // Trap Danmark ("Kolding"): "til Fredericia 21 km ad jernbanen og 23 km ad landevejen".
        QTest::newRow("Kolding-Fredericia, E20") << "Kolding" << "Fredericia" << 23.0;
        // From Hjørring's north exit the E39 runs to the port; no published driving distance.
        QTest::newRow("Hjørring-Hirtshals, E39") << "Hjørring" << "Hirtshals" << 0.0;
        // Motorways that run over two stretches of road: the E45 past Kolding, and the Øresund
        // motorway from København's exit over the link into Malmö.
        QTest::newRow("Haderslev-Vejle, E45") << "Haderslev" << "Vejle" << 0.0;
        QTest::newRow("København-Malmö, E20") << "København" << "Malmö" << 0.0;
    }

    void motorwayCorridor()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, km);
        for (const auto &[a, b] : {std::pair{from, to}, std::pair{to, from}}) {
            QSqlQuery q(m_db);
            QVERIFY(q.prepare(QStringLiteral(
                "SELECT Land + \"By\" + Motor + MotorB, Motor + MotorB FROM Pafstand WHERE Fra = ? AND Til = ?")));
            q.addBindValue(placeNr(a));
            q.addBindValue(placeNr(b));
            QVERIFY2(q.exec() && q.next(), qPrintable(pairKey(a, b)));
            const double total = q.value(0).toDouble() / 10.0, motorway = q.value(1).toDouble() / 10.0;
            QVERIFY2(motorway >= 0.5 * total, qPrintable(QStringLiteral("%1 of %2 km on motorway").arg(motorway).arg(total)));
            if (km > 0)
                QVERIFY2(total >= 0.9 * km && total <= 1.1 * km, qPrintable(QStringLiteral("%1 km").arg(total)));
        }
    }

    // Towns with no motorway between them are not given any: no motorway km either way.
    void noMotorway_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("Hillerød-Helsingør") << "Hillerød" << "Helsingør";
        QTest::newRow("Skagen-Frederikshavn") << "Skagen" << "Frederikshavn";
        QTest::newRow("Ribe-Esbjerg") << "Ribe" << "Esbjerg";
    }

    void noMotorway()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QVERIFY2(roadKm(from, to) > 0, qPrintable(pairKey(from, to)));
        QCOMPARE(scalar(QStringLiteral("SELECT SUM(Motor + MotorB) FROM Pafstand WHERE (Fra = ? AND Til = ?) OR (Fra = ? AND Til = ?)"),
                        {placeNr(from), placeNr(to), placeNr(to), placeNr(from)}),
                 0.0);
    }

    // No road pair on one landmass is longer than 1.6 times the straight line, unless the generator
    // listed it with the fjord or bay between or the ring road drivers take; every listed pair
    // really is above the limit.
    void detourLimit()
    {
        const QString dir = QStringLiteral(VORN_PLACES_DIR);
        QHash<QString, Place> places;
        for (const auto &r : readTsv(dir + QStringLiteral("/input/places.tsv")))
            places.insert(r.value(QStringLiteral("ByNavn")),
                          {r.value(QStringLiteral("lat")).toDouble(), r.value(QStringLiteral("lon")).toDouble(),
                           r.value(QStringLiteral("land"))});
        QVERIFY(places.size() > 300);
        QHash<QString, QString> excepted; // pair -> water between or other reason
        for (const auto &r : readTsv(dir + QStringLiteral("/detour_exceptions.tsv"))) {
            QVERIFY2(!r.value(QStringLiteral("grund")).isEmpty(), qPrintable(r.value(QStringLiteral("fra"))));
            excepted.insert(pairKey(r.value(QStringLiteral("fra")), r.value(QStringLiteral("til"))),
                            r.value(QStringLiteral("grund")));
        }
        QVERIFY(!excepted.isEmpty());

        QSqlQuery q(m_db);
        QVERIFY(q.exec(QStringLiteral(
            "SELECT P.ByNavn, Q.ByNavn, (A.Land + A.\"By\" + A.Motor + A.MotorB) / 10.0 FROM Pafstand A "
            "JOIN PByNavne P ON P.ByNr = A.Fra JOIN PByNavne Q ON Q.ByNr = A.Til WHERE A.Fra < A.Til")));
        QStringList over;
        QSet<QString> seenAbove;
        int sameLand = 0;
        while (q.next()) {
            const QString a = q.value(0).toString(), b = q.value(1).toString();
            QVERIFY2(places.contains(a) && places.contains(b), qPrintable(pairKey(a, b)));
            const Place &pa = places[a], &pb = places[b];
            if (pa.land != pb.land)
                continue;
            ++sameLand;
            const double ratio = q.value(2).toDouble() / greatCircleKm(pa, pb);
            if (ratio <= 1.6)
                continue;
            if (excepted.contains(pairKey(a, b)))
                seenAbove.insert(pairKey(a, b));
            else if (over.size() < 10)
                over << QStringLiteral("%1 (%2)").arg(pairKey(a, b)).arg(ratio, 0, 'f', 2);
        }
        QVERIFY(sameLand > 10000);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1String("; "))));
        QStringList stale;
        for (auto it = excepted.cbegin(); it != excepted.cend() && stale.size() < 10; ++it)
            if (!seenAbove.contains(it.key()))
                stale << it.key();
        QVERIFY2(stale.isEmpty(), qPrintable(stale.join(QLatin1String("; "))));
    }

    // Towns of the local lines and the light rail are offered a train to their lines' junctions,
    // and the S-train and metro station that was Ny Ellebjerg keeps that name in its place's.
    void trainPair_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("flag");
        QTest::newRow("Tølløse - Slagelse") << "Tølløse" << "Slagelse" << "Regionaltog";
        QTest::newRow("Nykøbing Sjælland - Holbæk") << "Nykøbing Sjælland" << "Holbæk" << "Regionaltog";
        QTest::newRow("Nakskov - Nykøbing Falster") << "Nakskov" << "Nykøbing Falster" << "Regionaltog";
        QTest::newRow("Gilleleje - Helsingør") << "Gilleleje" << "Helsingør" << "Regionaltog";
        QTest::newRow("Tisvildeleje - Hillerød") << "Tisvildeleje" << "Hillerød" << "Regionaltog";
        QTest::newRow("Hundested - Hillerød") << "Hundested" << "Hillerød" << "Regionaltog";
        QTest::newRow("Rødvig - Køge") << "Rødvig" << "Køge" << "Regionaltog";
        QTest::newRow("Faxe Ladeplads - Køge") << "Faxe Ladeplads" << "Køge" << "Regionaltog";
        QTest::newRow("Thyborøn - Lemvig") << "Thyborøn" << "Lemvig" << "Regionaltog";
        QTest::newRow("Odder - Aarhus") << "Odder" << "Aarhus" << "Regionaltog";
        QTest::newRow("Ny Ellebjerg - Hellerup by S-train") << "København Syd (Ny Ellebjerg)" << "Hellerup" << "Stog";
        QTest::newRow("Ny Ellebjerg - København by metro") << "København Syd (Ny Ellebjerg)" << "København" << "Metro";
    }

    void trainPair()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, flag);
        QVERIFY2(placeNr(from) > 0, qPrintable(from));
        QVERIFY2(placeNr(to) > 0, qPrintable(to));
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM PForbnd WHERE Fra = ? AND Til = ? AND Tog = 1 AND \"%1\" = 1").arg(flag),
                        {placeNr(from), placeNr(to)}),
                 1.0);
    }

    void seat_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *n : {"København", "Aarhus", "Odense", "Aalborg", "Esbjerg", "Vejle", "Herning", "Roskilde",
                              "Hillerød", "Næstved", "Sønderborg", "Viborg", "Holstebro", "Svendborg", "Rønne",
                              "Nykøbing Falster", "Thisted", "Hjørring", "Frederikshavn", "Aabenraa"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }

    // A municipal seat is a road place served by bus.
    void seat()
    {
        QFETCH(QString, name);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM PByNavne WHERE ByNavn=? AND Bil=1 AND Bus=1"), {name}), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestPlaceData)
#include "tst_placedata.moc"
