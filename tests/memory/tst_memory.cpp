// Running out of memory: a calculation in a child process whose address space is limited ends
// with the Danish message, never by a signal, and leaves the scenario and the result table as
// they were.
#include "app/appservices.h"
#include "app/sideset.h"
#include "models/road/tpbilf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/files/filecopy.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/chains.h"
#include "trips/modes/legedit.h"
#include "trips/modes/modechoice.h"
#include "trips/places/placelists.h"
#include "trips/tripsession.h"
#include "trips/vehicles/passengervehicles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

using namespace vorn;

namespace {

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result().toHex();
}

// The result table as text, row by row.
QString results(const QString &systemDb)
{
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("results"));
        db.setDatabaseName(systemDb);
        if (!db.open())
            return QStringLiteral("<kan ikke åbnes>");
        {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT Turnr, Deltur, CO2, MJ FROM PResult ORDER BY Turnr, Deltur"));
            while (q.next())
                out += QStringLiteral("%1 %2 %3 %4\n").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("results"));
    return out;
}

// A passenger scenario of car legs: two chains of four legs made as the trip page makes them,
// then copied under further chain numbers; the captions are left empty for the run to write.
void makeScenario(const test::DataTree &tree, const QString &file, int copies)
{
    ui::ScriptedUi ui;
    app::AppServices services{app::DataFolder(tree.root()), ui};
    services.start.DefaultElProdNo = 2;
    services.start.DefaultElProdTxt = QStringLiteral("Gennemsnit");
    services.system.setDatabasePath(services.folder.systemDb());
    services.system.open();
    QVERIFY(files::copyOverwrite(services.folder.templateDb(Side::Passenger), services.folder.workingDb(Side::Passenger)).ok());
    {
        app::HeadlessSide side(Side::Passenger, services);
        side.open();
        trips::TripSession &s = side.session();
        s.tripView = false;
        trips::PlaceLists places(s);
        places.KeepLists = true;
        trips::PassengerVehicleChoice cars(trips::PassengerChoiceContext{s, ui, services.start, services.startup});
        trips::ModeChoiceHooks hooks;
        hooks.eNavnPBilCloseUp = [&] { cars.eNavnPBilCloseUp(); };
        hooks.tilLookupCloseUpKeepingTo = [&] {
            places.KeepTilBy = true;
            places.TilLookupCloseUp();
        };
        trips::ModeChoice modes(s, [&] { return trips::elProdDefault(services.start); }, nullptr, std::move(hooks));
        db::Dataset &legs = s.TureT;
        db::Dataset &catalogue = s.models.PBilF->e;
        for (int i = 0; i < 8; ++i) {
            if (i % 4 == 0) {
                ui.answerText(QStringLiteral("Kæde"));
                ui.answerText(QStringLiteral("2"));
                QVERIFY(trips::NewTripChain(s));
            } else {
                QVERIFY(trips::AppendLeg(s));
            }
            modes.eTypeChange(QStringLiteral("Bil"));
            if (legs.asString(QStringLiteral("FraBy")).isEmpty()) {
                QVERIFY(places.openFromList().has_value());
                places.FraLookupCloseUp(i);
            }
            const std::optional<QList<trips::PlaceRow>> to = places.openToList();
            QVERIFY(to && !to->isEmpty());
            for (int k = 0; k < to->size() && legs.asDouble(QStringLiteral("Dist")) <= 0; ++k)
                places.TilLookupCloseUp((3 * i + k) % int(to->size()));
            QVERIFY(legs.asDouble(QStringLiteral("Dist")) > 0);
            catalogue.setRecNo(7 * i % catalogue.recordCount());
            trips::EditTureT(legs);
            legs.setValue(QStringLiteral("Navn"), catalogue.value(QStringLiteral("Beskrivelse")));
            cars.eNavnPBilCloseUp();
            trips::PostIfEditing(legs);
        }
        QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('\n')));
    }
    QFile::remove(file);
    QVERIFY(QFile::copy(services.folder.workingDb(Side::Passenger), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    db::Connection c(QStringLiteral("copies"));
    c.setDatabasePath(file);
    c.open();
    QStringList columns = c.columns(QStringLiteral("Pture"));
    for (const char *own : {"Turnr", "Deltur"})
        columns.removeIf([own](const QString &f) { return f.compare(QLatin1String(own), Qt::CaseInsensitive) == 0; });
    const QString list = columns.join(QLatin1Char(','));
    c.begin();
    c.exec(QStringLiteral("WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < %1) "
                          "INSERT INTO Pture (Turnr, Deltur, %2) SELECT p.Turnr + 2 * k.n, p.Deltur, %2 FROM Pture p, k")
               .arg(copies)
               .arg(list));
    c.exec(QStringLiteral("UPDATE Pture SET Kaede_txt = NULL, Trip_txt = NULL, Trip_ID = NULL"));
    c.commit();
    c.close();
}

} // namespace

class TestMemory : public QObject {
    Q_OBJECT

private slots:
    // Every run that memory is too short for ends normally, says "Databasefejl: der er ikke
    // hukommelse nok." and leaves the scenario file and the result table byte for byte and row
    // for row as they were; memory runs out at several legs.
    void aRunOutOfMemoryChangesNothing()
    {
        test::DataTree tree;
        const QString scenario = tree.path(QStringLiteral("brugerdata/person/stor.VPDat"));
        makeScenario(tree, scenario, 4000); // 32,008 legs
        if (QTest::currentTestFailed())
            return;
        const QByteArray scenarioBefore = fileHash(scenario);
        QVERIFY(!scenarioBefore.isEmpty());

        QString out;
        const QString copy = tree.path(QStringLiteral("brugerdata/person/maal.VPDat"));
        QVERIFY(QFile::copy(scenario, copy));
        QCOMPARE(test::runFaultChild({"calc", tree.root(), copy, "measure"}, &out), 0);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("room (\\d+)")).match(out);
        QVERIFY2(m.hasMatch(), qPrintable(out));
        const qint64 room = m.captured(1).toLongLong();
        QVERIFY(room > 0);
        QVERIFY(fileHash(copy) != scenarioBefore);
        QCOMPARE(results(tree.systemDb()).count(QLatin1Char('\n')), 32008);

        // The results of the whole run as they stand now: each limited run must leave them so.
        test::execSql(tree.systemDb(), QStringLiteral("DELETE FROM PResult"));
        test::execSql(tree.systemDb(), QStringLiteral("INSERT INTO PResult (Turnr, Deltur, CO2, MJ) VALUES (1, 1, 7.5, 2)"));
        const QString resultsHeld = results(tree.systemDb());
        // Limits from none at all to what the whole run took, most of them where the legs are
        // computed; the last with room to spare.
        QList<qint64> rooms;
        for (int k = 0; k < 4; ++k)
            rooms << room * k / 8;
        for (int k = 0; k < 12; ++k)
            rooms << room / 2 + room * k / 24;
        rooms << room + 2048;
        QSet<QString> stoppedAt; // the legs memory ran out at
        for (const qint64 kb : rooms) {
            QFile::remove(copy);
            QVERIFY(QFile::copy(scenario, copy));
            const int code = test::runFaultChild({"calc", tree.root(), copy, QString::number(kb)}, &out);
            const QString where = QStringLiteral("%1 KB: exit %2\n%3").arg(kb).arg(code).arg(out);
            if (kb == rooms.last()) {
                QVERIFY2(code == 0, qPrintable(where));
                break;
            }
            QVERIFY2(code == 1, qPrintable(where)); // not a signal, and not done
            QVERIFY2(out.contains(QStringLiteral("Databasefejl: der er ikke hukommelse nok.")), qPrintable(where));
            QCOMPARE(fileHash(copy), scenarioBefore);
            QCOMPARE(results(tree.systemDb()), resultsHeld);
            const QRegularExpressionMatch at = QRegularExpression(QStringLiteral("ved tur: (\\d+) deltur: (\\d+)")).match(out);
            if (at.hasMatch())
                stoppedAt.insert(at.captured(0));
        }
        QVERIFY2(stoppedAt.size() >= 3, qPrintable(QStringList(stoppedAt.values()).join(QStringLiteral(", "))));
    }

    // The open button's check of a sound scenario that memory is too short for says so; it
    // never calls the file something it is not.
    void aCheckOutOfMemoryBlamesNotTheFile()
    {
        test::DataTree tree;
        const QString scenario = tree.path(QStringLiteral("brugerdata/person/stor.VPDat"));
        makeScenario(tree, scenario, 4000);
        if (QTest::currentTestFailed())
            return;
        QString out;
        QCOMPARE(test::runFaultChild({"check", tree.root(), scenario, "measure"}, &out), 0);
        QVERIFY2(out.startsWith(QStringLiteral("checked\nok\n")), qPrintable(out));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("room (\\d+)")).match(out);
        QVERIFY2(m.hasMatch(), qPrintable(out));
        const qint64 room = m.captured(1).toLongLong();
        int short_ = 0;
        for (int k = 0; k < 10; ++k) {
            const qint64 kb = room * k / 10;
            const int code = test::runFaultChild({"check", tree.root(), scenario, QString::number(kb)}, &out);
            const QString where = QStringLiteral("%1 KB: exit %2\n%3").arg(kb).arg(code).arg(out);
            QVERIFY2(code == 0 || code == 1, qPrintable(where)); // not a signal
            QVERIFY2(!out.contains(QStringLiteral("VORN-scenarie")) && !out.contains(QStringLiteral("beskadiget")),
                     qPrintable(where));
            if (out.contains(QStringLiteral("Databasefejl: der er ikke hukommelse nok.")))
                ++short_;
            else
                QVERIFY2(out.startsWith(QStringLiteral("checked\nok\n")), qPrintable(where));
        }
        QVERIFY(short_ > 0);
    }
};

QTEST_MAIN(TestMemory)
#include "tst_memory.moc"
