// Scenario files with scripted answers and real files.
#include "app/datafolder.h"
#include "common/legfields.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/reports.h"
#include "trips/scenario.h"
#include "trips/texts.h"
#include "trips/tripsession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <unistd.h>

using namespace vorn;
using namespace vorn::trips;

namespace {

int legsIn(const QString &file, Side side = Side::Passenger)
{
    db::Connection c(QStringLiteral("legsIn"));
    c.setDatabasePath(file);
    c.open();
    QSqlQuery q = c.query(QStringLiteral("SELECT count(*) FROM %1").arg(legTableName(side)));
    q.next();
    const int n = q.value(0).toInt();
    q.finish();
    return n;
}

// The n-th message box shown (dialogs skipped).
ui::Shown messageAt(const ui::ScriptedUi &u, int n)
{
    for (const ui::Shown &s : u.shown())
        if (s.kind == ui::Shown::Message && n-- == 0)
            return s;
    return {};
}

QByteArray bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The files of a folder with their bytes.
QMap<QString, QByteArray> folderBytes(const QString &folder)
{
    QMap<QString, QByteArray> out;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        out.insert(name, bytes(folder + QLatin1Char('/') + name));
    return out;
}

// A database in write-ahead-log mode made of the statements made, as another SQLite program
// keeps its files. inLog: statements whose rows are only in the log beside the file, as when
// that program is still running or ended without closing the file.
void writeAheadLogFile(const QString &path, const QStringList &made, const QStringList &inLog)
{
    const QString source = path + QStringLiteral(".kilde");
    for (const QString &sql : made)
        test::execSql(source, sql);
    test::execSql(source, QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!inLog.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("log"));
        db.setDatabaseName(source);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
        for (const QString &sql : inLog)
            QVERIFY2(q.exec(sql), qPrintable(sql));
        q.finish();
        QVERIFY(QFile::exists(source + QStringLiteral("-wal")));
        QVERIFY(QFile::copy(source + QStringLiteral("-wal"), path + QStringLiteral("-wal")));
        QVERIFY(QFile::copy(source, path));
        q = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("log"));
    } else {
        QVERIFY(QFile::copy(source, path));
    }
    for (const QString &f : {source, source + QStringLiteral("-wal"), source + QStringLiteral("-shm")})
        QFile::remove(f);
}

// One trip window's core on a private data tree.
struct Fixture {
    explicit Fixture(Side side = Side::Passenger, ScenarioService::Copier copier = ScenarioService::Copier())
        : folder(tree.root()), system(QStringLiteral("VORNData")), session(side, folder, system, ui)
    {
        test::createLegDatabase(folder.workingDb(side), side);
        session.models.resultReport = &result;
        session.models.assumptionsReport = &foruds;
        session.FormCreate();
        session.openAtActivation();
        scenario = std::make_unique<ScenarioService>(session, copier);
    }

    void addLeg(int turnr, int deltur)
    {
        session.TureT.append();
        session.TureT.setValue("Turnr", turnr);
        session.TureT.setValue("Deltur", deltur);
        session.TureT.setValue("Kaede_txt", "K");
        session.TureT.post();
    }

    QString file(const QString &rel) const { return tree.root() + rel; }

    test::DataTree tree;
    app::DataFolder folder;
    ui::ScriptedUi ui;
    db::Connection system;
    TripSession session;
    ResultReport result;
    AssumptionsReport foruds;
    std::unique_ptr<ScenarioService> scenario;
};

} // namespace

class TestScenario : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void removeExt()
    {
        QCOMPARE(ScenarioService::RemoveExt("a.b.VPDat"), QString("a"));
        QCOMPARE(ScenarioService::RemoveExt("plan"), QString("plan"));
    }

    void saveAsCancelChangesNothing()
    {
        Fixture f;
        f.addLeg(1, 1);
        const ScenarioService::View before = f.scenario->view();
        f.ui.answerCancel();
        f.scenario->SaveAsBtClick();
        QCOMPARE(f.session.VORNUser.databasePath(), f.folder.workingDb(Side::Passenger));
        QVERIFY(f.session.TureT.isActive());
        QCOMPARE(f.scenario->view().caption, QString("Person"));
        QCOMPARE(f.scenario->view().saveAsEnabled, before.saveAsEnabled);
        QVERIFY(!f.session.ScenarioOpen);
        QVERIFY(f.ui.messages().isEmpty());
    }

    void refusedFolderThenAGoodOne_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("system folder") << "systemdata/a.VPDat";
        QTest::newRow("template folder") << "systemdata/emptydb/a.VPDat";
        QTest::newRow("temp folder") << "brugerdata/temp/a.VPDat";
        QTest::newRow("through ..") << "brugerdata/../systemdata/a.VPDat";
        QTest::newRow("the other side's working database") << "brugerdata/gods/tmp/temp.mdb";
        QTest::newRow("a template") << "systemdata/emptydb/person.mdb";
    }
    void refusedFolderThenAGoodOne()
    {
        QFETCH(QString, refused);
        Fixture f;
        f.addLeg(1, 1);
        const QByteArray freightBefore = bytes(f.folder.workingDb(Side::Freight));
        f.ui.answerText(f.file(refused));
        f.ui.answerButton(ui::Ok);
        f.ui.answerText(f.file("brugerdata/person/mit plan.VPDat"));
        f.ui.answerButton(ui::Ok);
        f.scenario->SaveAsBtClick();
        const QString dest = f.file("brugerdata/person/mit plan.VPDat");
        QCOMPARE(f.ui.messages(), (QStringList{texts::CannotSaveHere, texts::saved("mit plan.VPDat", dest)}));
        QCOMPARE(messageAt(f.ui, 0).messageKind, ui::MessageKind::Confirmation);
        QCOMPARE(f.session.VORNUser.databasePath(), dest);
        QCOMPARE(f.session.ScenarioPath, dest);
        QVERIFY(f.session.ScenarioOpen);
        QCOMPARE(f.scenario->view().caption, QString("Persontransport, scenario: mit plan"));
        QCOMPARE(f.result.ScenarieName, QString("mit plan"));
        QCOMPARE(f.foruds.ScenarieName1, QString("mit plan"));
        QVERIFY(!f.scenario->view().saveEnabled);
        QVERIFY(!f.scenario->view().saveAsEnabled);
        QVERIFY(!f.scenario->view().resultEnabled);
        QVERIFY(!f.scenario->view().printForEnabled);
        QCOMPARE(legsIn(dest), 1);
        QVERIFY(!QFile::exists(f.file(refused)) || refused.contains("temp.mdb") || refused.contains("person.mdb"));
        QCOMPARE(bytes(f.folder.workingDb(Side::Freight)), freightBefore);
        QCOMPARE(legsIn(f.folder.templateDb(Side::Passenger)), 0);
        QVERIFY(f.session.TureT.isActive());
    }

    void overwriteAnExistingFile_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(ui::Yes);
        QTest::newRow("No") << int(ui::No);
    }
    void overwriteAnExistingFile()
    {
        QFETCH(int, answer);
        Fixture f;
        f.addLeg(1, 1);
        f.addLeg(1, 2);
        const QString dest = f.file("brugerdata/person/old.VPDat");
        test::createLegDatabase(dest, Side::Passenger);
        const QByteArray old = bytes(dest);
        f.ui.answerText(dest);
        f.ui.answerButton(ui::Button(answer));
        f.scenario->SaveAsBtClick();
        QCOMPARE(f.ui.messages().first(), texts::Overwrite);
        QCOMPARE(messageAt(f.ui, 0).buttons, int(ui::Yes | ui::No));
        if (answer == ui::Yes) {
            QCOMPARE(legsIn(dest), 2);
            QCOMPARE(f.session.VORNUser.databasePath(), dest);
        } else {
            QCOMPARE(bytes(dest), old);
            QCOMPARE(f.session.VORNUser.databasePath(), f.folder.workingDb(Side::Passenger));
            QCOMPARE(f.ui.messages().size(), 1);
            QVERIFY(!f.scenario->view().saveAsEnabled); // given up: disabled like a save
        }
        QCOMPARE(f.session.TureT.recordCount(), 2);
    }

    void saveUnderTheLiveName()
    {
        Fixture f;
        f.addLeg(1, 1);
        const QString dest = f.file("brugerdata/person/a.VPDat");
        f.ui.answerText(dest);
        f.scenario->SaveAsBtClick();
        f.ui.clear();
        f.addLeg(1, 2);
        f.ui.answerText(f.file("brugerdata/person/./a.VPDat"));
        f.ui.answerButton(ui::Cancel);
        f.scenario->SaveAsBtClick();
        QCOMPARE(f.ui.messages(), QStringList{texts::AlreadySaved});
        QCOMPARE(messageAt(f.ui, 0).buttons, int(ui::Ok | ui::Cancel));
        QCOMPARE(f.session.VORNUser.databasePath(), dest);
        QCOMPARE(legsIn(dest), 2);
        QVERIFY(!f.scenario->view().saveAsEnabled);
    }

    void aFailedCopyIsReportedAndTheDialogReturns()
    {
        ScenarioService::Copier failing;
        failing.noOverwrite = [](const QString &, const QString &) {
            return files::CopyResult{files::CopyResult::Failed, QStringLiteral("Disken er fuld.")};
        };
        Fixture f(Side::Passenger, failing);
        f.addLeg(1, 1);
        f.ui.answerText(f.file("brugerdata/person/x.VPDat"));
        f.ui.answerCancel();
        f.scenario->SaveAsBtClick();
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().contains("Disken er fuld."));
        QCOMPARE(f.ui.shown()[2].kind, ui::Shown::SaveFile); // the dialog came back
        QCOMPARE(f.session.VORNUser.databasePath(), f.folder.workingDb(Side::Passenger));
        QVERIFY(!f.session.ScenarioOpen);
    }

    void legsFollowTheLiveFileAndCloseResetsTheWindow()
    {
        Fixture f;
        f.addLeg(1, 1);
        const QString dest = f.file("brugerdata/person/s.VPDat");
        f.ui.answerText(dest);
        f.scenario->SaveAsBtClick();
        f.addLeg(1, 2);
        QCOMPARE(legsIn(dest), 2);
        QCOMPARE(legsIn(f.folder.workingDb(Side::Passenger)), 1);
        QVERIFY(f.scenario->view().saveEnabled); // a post while a scenario is open
        QVERIFY(f.scenario->view().saveAsEnabled);
        // As after a calculation run.
        f.scenario->view().printForEnabled = true;
        f.scenario->view().resultEnabled = true;

        f.scenario->CloseBtClick();
        QCOMPARE(legsIn(f.folder.workingDb(Side::Passenger)), 0);
        QCOMPARE(legsIn(dest), 2);
        QCOMPARE(f.session.VORNUser.databasePath(), f.folder.workingDb(Side::Passenger));
        QCOMPARE(f.session.TureT.recordCount(), 0);
        QCOMPARE(f.scenario->view().caption, QString("Person"));
        QVERIFY(!f.session.ScenarioOpen);
        QVERIFY(f.session.ScenarioPath.isEmpty());
        QVERIFY(!f.scenario->view().saveEnabled);
        QVERIFY(f.result.ScenarieName.isEmpty());
        QVERIFY(f.foruds.ScenarieName1.isEmpty());
        QVERIFY(!f.scenario->view().printForEnabled);
        QVERIFY(!f.scenario->view().resultEnabled);
        // An edit now goes into the working database and enables no save into the scenario.
        f.addLeg(3, 1);
        QVERIFY(!f.scenario->view().saveEnabled);
        QCOMPARE(legsIn(dest), 2);
    }

    void openRefusesWhatIsNoScenario_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("why");
        QTest::newRow("garbage") << "brugerdata/person/garbage.VPDat" << "ikke et VORN-scenarie";
        QTest::newRow("freight file on the passenger side") << "brugerdata/person/gods.VPDat" << "ikke et VORN-scenarie";
        QTest::newRow("template") << "systemdata/emptydb/person.mdb" << "programmets egne";
        QTest::newRow("system database") << "systemdata/system_data.mdb" << "programmets egne";
        QTest::newRow("working database") << "brugerdata/person/tmp/temp.mdb" << "programmets egne";
        QTest::newRow("damaged pages") << "brugerdata/person/damaged.VPDat" << "beskadiget";
        QTest::newRow("damaged index") << "brugerdata/person/index.VPDat" << "beskadiget.\n\n";
        QTest::newRow("UTF-16 texts") << "brugerdata/person/utf16.VPDat" << "beskadiget.\n\nTeksterne er gemt som UTF-16le";
        QTest::newRow("legs without row numbers") << "brugerdata/person/norowid.VPDat" << "beskadiget.\n\nTabellen Pture har ingen rækkenumre";
        QTest::newRow("a leg without chain number") << "brugerdata/person/nullkey.VPDat" << "beskadiget.\n\n1 deltur(e) mangler";
        QTest::newRow("a leg twice") << "brugerdata/person/twice.VPDat" << "beskadiget.\n\nTur 2 deltur 1 findes flere gange.";
        QTest::newRow("a chain number that is a text") << "brugerdata/person/textkey.VPDat"
                                                       << "beskadiget.\n\nTur en deltur 1: feltet Turnr er ikke et helt tal.";
        QTest::newRow("a leg number that is a fraction") << "brugerdata/person/halfkey.VPDat"
                                                         << "beskadiget.\n\nTur 2 deltur 1,5: feltet Deltur er ikke et helt tal.";
        QTest::newRow("a trigger on the legs") << "brugerdata/person/trigger.VPDat" << "trigger";
        QTest::newRow("the legs are a view") << "brugerdata/person/view.VPDat" << "ikke et VORN-scenarie";
        QTest::newRow("read-only file") << "brugerdata/person/readonly.VPDat" << "skrivebeskyttet";
        QTest::newRow("a folder") << "brugerdata/person/mappe.VPDat" << "ikke en almindelig fil";
    }
    void openRefusesWhatIsNoScenario()
    {
        QFETCH(QString, file);
        QFETCH(QString, why);
        Fixture f;
        f.addLeg(1, 1);
        QFile g(f.file("brugerdata/person/garbage.VPDat"));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(QByteArray(4096, 'x'));
        g.close();
        test::createLegDatabase(f.file("brugerdata/person/gods.VPDat"), Side::Freight);
        // A scenario of 300 legs whose fourth page is noise.
        const QString damaged = f.file("brugerdata/person/damaged.VPDat");
        test::createLegDatabase(damaged, Side::Passenger);
        test::execSql(damaged, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                               "INSERT INTO Pture (Turnr, Deltur, Beskrivelse) SELECT i, 1, hex(randomblob(40)) FROM n");
        {
            QFile d(damaged);
            QVERIFY(d.open(QIODevice::ReadWrite));
            QVERIFY(d.size() > 8 * 4096);
            d.seek(3 * 4096);
            d.write(QByteArray(4096, '\xa5'));
        }
        // The key index of 50 legs gives its first entry chain 99 for chain 100: the pages are
        // sound, only the full check sees it (the last byte of the index's only page is that
        // entry's chain number).
        const QString index = f.file("brugerdata/person/index.VPDat");
        test::createLegDatabase(index, Side::Passenger);
        test::execSql(index, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                             "INSERT INTO Pture (Turnr, Deltur) SELECT i + 99, 1 FROM n");
        {
            db::Connection c(QStringLiteral("pages"));
            c.setDatabasePath(index);
            c.open();
            QSqlQuery q = c.query("SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                  "WHERE name LIKE 'sqlite_autoindex_Pture%'");
            QVERIFY(q.next());
            const qint64 end = q.value(0).toLongLong() * q.value(1).toLongLong();
            q.finish();
            c.close();
            QFile d(index);
            QVERIFY(d.open(QIODevice::ReadWrite));
            d.seek(end - 1);
            QCOMPARE(d.read(1), QByteArray("\x64"));
            d.seek(end - 1);
            d.write("\x63");
        }
        const auto tableWith = [&f](const QString &rel, const QString &pragma, const QString &ddl) {
            const QString path = f.file(rel);
            QFile e(path);
            e.open(QIODevice::WriteOnly);
            e.close();
            db::Connection c(QStringLiteral("make"));
            c.setDatabasePath(path);
            c.open();
            if (!pragma.isEmpty())
                c.exec(pragma);
            c.exec(ddl);
            return path;
        };
        const QString ddl = legTableDdl(Side::Passenger);
        tableWith("brugerdata/person/utf16.VPDat", "PRAGMA encoding = 'UTF-16le'", ddl);
        tableWith("brugerdata/person/norowid.VPDat", QString(), ddl + " WITHOUT ROWID");
        QString noKey = ddl;
        noKey.replace(",\n  PRIMARY KEY (\"Turnr\", \"Deltur\")", "");
        noKey.replace(QRegularExpression("(\"(Turnr|Deltur)\" \\w+) NOT NULL"), "\\1");
        test::execSql(tableWith("brugerdata/person/nullkey.VPDat", QString(), noKey),
                      "INSERT INTO Pture (Turnr, Deltur) VALUES (1, 1), (NULL, 2)");
        test::execSql(tableWith("brugerdata/person/twice.VPDat", QString(), noKey),
                      "INSERT INTO Pture (Turnr, Deltur) VALUES (1, 1), (2, 1), (2, 1)");
        // Chain and leg numbers that are no whole numbers, beside sound ones.
        for (const auto &[name, rows] : {std::pair{"textkey", "(1, 1), ('en', 1), (2, 1)"}, std::pair{"halfkey", "(1, 1), (2, 1.5), (3, 1)"}}) {
            const QString keys = f.file(QString("brugerdata/person/%1.VPDat").arg(name));
            test::createLegDatabase(keys, Side::Passenger);
            test::execSql(keys, QString("INSERT INTO Pture (Turnr, Deltur) VALUES %1").arg(rows));
        }
        // A trigger that would empty the legs at the first calculation.
        const QString trigger = f.file("brugerdata/person/trigger.VPDat");
        test::createLegDatabase(trigger, Side::Passenger);
        test::execSql(trigger, "CREATE TRIGGER wipe AFTER UPDATE ON Pture BEGIN DELETE FROM Pture; END");
        const QString view = f.file("brugerdata/person/view.VPDat");
        test::execSql(view, legTableDdl(Side::Passenger).replace("CREATE TABLE \"Pture\"", "CREATE TABLE Legs"));
        test::execSql(view, "CREATE VIEW Pture AS SELECT * FROM Legs");
        // A read-only scenario would open and fail at every later write.
        const QString readOnly = f.file("brugerdata/person/readonly.VPDat");
        test::createLegDatabase(readOnly, Side::Passenger);
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
        QVERIFY(QDir().mkpath(f.file("brugerdata/person/mappe.VPDat")));
        if (file.endsWith("readonly.VPDat") && geteuid() == 0)
            QSKIP("root writes into read-only files");
        const QByteArray before = bytes(f.file(file));
        f.ui.answerText(f.file(file));
        f.ui.answerCancel();
        f.scenario->OpenBtClick();
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY2(f.ui.messages().first().contains(why), qPrintable(f.ui.messages().first()));
        QVERIFY(!f.ui.messages().first().contains("indlæst"));
        QCOMPARE(f.session.VORNUser.databasePath(), f.folder.workingDb(Side::Passenger));
        QCOMPARE(f.session.TureT.recordCount(), 1);
        QVERIFY(!f.session.ScenarioOpen);
        QCOMPARE(bytes(f.file(file)), before);
    }

    // A file in write-ahead-log mode, another program's database or a damaged scenario, is
    // checked without a byte of it or of its log changing and without a file made beside it; a
    // sound scenario is accepted (with what its log holds) and then kept as VORN keeps its files:
    // one file, no log.
    void aWriteAheadLogFileIsCheckedWithoutAChange_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("log");
        QTest::addColumn<QString>("why");
        QTest::addColumn<int>("legs");
        QTest::newRow("damaged") << "damaged" << false << "kan ikke indlæses: den er beskadiget." << 0;
        QTest::newRow("foreign") << "foreign" << false << "ikke et VORN-scenarie" << 0;
        QTest::newRow("sound") << "sound" << false << "" << 300;
        QTest::newRow("damaged, with its log") << "damaged" << true << "kan ikke indlæses: den er beskadiget." << 0;
        QTest::newRow("foreign, with its log") << "foreign" << true << "ikke et VORN-scenarie" << 0;
        QTest::newRow("sound, with its log") << "sound" << true << "" << 302;
    }
    void aWriteAheadLogFileIsCheckedWithoutAChange()
    {
        QFETCH(QString, kind);
        QFETCH(bool, log);
        QFETCH(QString, why);
        QFETCH(int, legs);
        Fixture f;
        f.addLeg(1, 1);
        const QString folder = f.file("brugerdata/person/wal");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/fil.VPDat";
        const QString legRows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                "INSERT INTO Pture (Turnr, Deltur, Beskrivelse) SELECT i, 1, hex(randomblob(40)) FROM n";
        if (kind == "foreign")
            writeAheadLogFile(file, {"CREATE TABLE kunder (id INTEGER PRIMARY KEY, navn TEXT)", "INSERT INTO kunder (navn) VALUES ('Jensen')"},
                              log ? QStringList{"INSERT INTO kunder (navn) VALUES ('Hansen')"} : QStringList());
        else
            writeAheadLogFile(file, {legTableDdl(Side::Passenger), legRows},
                              log ? QStringList{"INSERT INTO Pture (Turnr, Deltur) VALUES (301, 1)",
                                                "INSERT INTO Pture (Turnr, Deltur) VALUES (302, 1)"}
                                  : QStringList());
        if (kind == "damaged") { // its fourth page zeroed
            QFile d(file);
            QVERIFY(d.open(QIODevice::ReadWrite));
            d.seek(3 * 4096);
            d.write(QByteArray(4096, '\0'));
        }
        QCOMPARE(bytes(file).mid(18, 2), QByteArray("\x02\x02"));
        QCOMPARE(QFile::exists(file + "-wal"), log);
        const QMap<QString, QByteArray> before = folderBytes(folder);
        f.ui.answerText(file);
        f.ui.answerCancel();
        f.scenario->OpenBtClick();
        if (!why.isEmpty()) {
            QCOMPARE(f.ui.messages().size(), 1);
            QVERIFY2(f.ui.messages().first().contains(why), qPrintable(f.ui.messages().first()));
            QCOMPARE(folderBytes(folder), before);
            QCOMPARE(f.session.VORNUser.databasePath(), f.folder.workingDb(Side::Passenger));
            QCOMPARE(f.session.TureT.recordCount(), 1);
            return;
        }
        QCOMPARE(f.ui.messages(), QStringList{texts::loaded("fil")});
        QCOMPARE(f.session.TureT.recordCount(), legs);
        QSqlQuery mode = f.session.VORNUser.query("PRAGMA journal_mode");
        QVERIFY(mode.next());
        QCOMPARE(mode.value(0).toString(), QString("delete"));
        mode.finish();
        f.addLeg(400, 1);
        QCOMPARE(legsIn(file), legs + 1);
        QCOMPARE(bytes(file).mid(18, 2), QByteArray("\x01\x01"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"fil.VPDat"});
    }

    // A scenario that a crash left with its journal beside it, saved over: the journal is dealt
    // with first and never played into the new file.
    void saveOverAScenarioWithACrashJournal()
    {
        Fixture f;
        f.addLeg(1, 1);
        f.addLeg(1, 2);
        const QString dest = f.file("brugerdata/person/old.VPDat");
        test::createLegDatabase(dest, Side::Passenger);
        test::execSql(dest, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                            "INSERT INTO Pture (Turnr, Deltur, Beskrivelse) SELECT i, 1, hex(randomblob(40)) FROM n");
        test::crashInTransaction(dest, "UPDATE Pture SET Beskrivelse = hex(randomblob(45)), Dist = Turnr");
        f.ui.answerText(dest);
        f.ui.answerButton(ui::Yes);
        f.scenario->SaveAsBtClick();
        QCOMPARE(f.session.VORNUser.databasePath(), dest);
        QVERIFY(!QFile::exists(dest + "-journal"));
        QCOMPARE(f.session.TureT.recordCount(), 2);
        QSqlQuery q = f.session.VORNUser.query("PRAGMA integrity_check");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("ok"));
        q.finish();
        QCOMPARE(legsIn(dest), 2);
    }

    // A scenario cut short (a copy or a download that stopped) reads as zeros where its end is
    // missing, and its legs would compute with them: every cut from one byte to two pages is
    // refused at the open as damaged, and the file stays as it was. A file whose header does not
    // vouch for its page count is measured by its own size.
    void aFileCutShortIsRefused_data() { test::addSideRows(); }
    void aFileCutShortIsRefused()
    {
        QFETCH(Side, side);
        Fixture f(side);
        f.addLeg(1, 1);
        const QString dir = side == Side::Passenger ? "brugerdata/person/" : "brugerdata/gods/";
        const QString ext = side == Side::Passenger ? ".VPDat" : ".VGDat";
        const QString whole = f.file(dir + "whole" + ext);
        test::createLegDatabase(whole, side);
        test::execSql(whole, QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                     "INSERT INTO %1 (Turnr, Deltur, Navn, Dist) SELECT i, 1, hex(randomblob(20)), i FROM n")
                                 .arg(legTableName(side)));
        const QByteArray intact = bytes(whole);
        QVERIFY(intact.size() > 8 * 4096);
        const QString cut = f.file(dir + "cut" + ext);
        const int cuts[] = {1,    2,    3,    4,    5,    8,    16,   20,   31,   50,   64,   99,   100,  101,
                            127,  128,  255,  256,  257,  511,  512,  513,  1000, 1023, 1024, 1025, 2000, 2047,
                            2048, 2049, 3000, 3071, 3072, 4000, 4093, 4094, 4095, 4096, 8191, 8192};
        for (const int n : cuts) {
            QFile c(cut);
            QVERIFY(c.open(QIODevice::WriteOnly | QIODevice::Truncate));
            c.write(intact.left(intact.size() - n));
            c.close();
            f.ui.clear();
            f.ui.answerText(cut);
            f.ui.answerCancel();
            f.scenario->OpenBtClick();
            const QString said = f.ui.messages().join('|');
            QVERIFY2(said.startsWith("Filen " + cut + " kan ikke indlæses: den er beskadiget.\n\n") && f.ui.messages().size() == 1,
                     qPrintable(QString("%1 byte cut: %2").arg(n).arg(said)));
            QCOMPARE(bytes(cut), intact.left(intact.size() - n));
            QCOMPARE(f.session.VORNUser.databasePath(), f.folder.workingDb(side));
            QCOMPARE(f.session.TureT.recordCount(), 1);
        }
        // The header's page count counts only while its change counter (offset 24) equals the
        // number at offset 92; otherwise SQLite, and the check, go by the file's size.
        QByteArray unvouched = intact;
        unvouched[95] = char(unvouched[27] + 1);
        unvouched[31] = char(unvouched[31] + 7);
        QFile u(cut);
        QVERIFY(u.open(QIODevice::WriteOnly | QIODevice::Truncate));
        u.write(unvouched);
        u.close();
        f.ui.clear();
        f.ui.answerText(cut);
        f.scenario->OpenBtClick();
        QCOMPARE(f.ui.messages(), QStringList{texts::loaded("cut")});
        QCOMPARE(f.session.TureT.recordCount(), 300);
    }

    // A scenario that a crash left with its journal beside it opens as SQLite recovers it: the
    // journal is played back before the file is measured (until then the file may be shorter
    // than its header says), the unfinished change is gone and nothing is called damaged. The
    // same file without its journal is refused.
    void aCrashJournalIsPlayedBackBeforeTheCheck()
    {
        Fixture f;
        f.addLeg(1, 1);
        const QString file = f.file("brugerdata/person/crash.VPDat");
        test::createLegDatabase(file, Side::Passenger);
        test::execSql(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                            "INSERT INTO Pture (Turnr, Deltur, Beskrivelse) SELECT i, 1, hex(randomblob(40)) FROM n");
        test::crashInTransaction(file, "UPDATE Pture SET Beskrivelse = hex(randomblob(45)), Dist = Turnr");
        // The crash came after the first page, with a page count beyond the file's end, was
        // written: the file is shorter than its header says until the journal is played back.
        {
            QFile d(file);
            QVERIFY(d.open(QIODevice::ReadWrite));
            const quint32 pages = quint32(d.size() / 4096) + 10;
            d.seek(28);
            const char count[4] = {char(pages >> 24), char(pages >> 16), char(pages >> 8), char(pages)};
            d.write(count, 4);
        }
        const QString without = f.file("brugerdata/person/nojournal.VPDat");
        QVERIFY(QFile::copy(file, without));
        f.ui.answerText(without);
        f.ui.answerButton(ui::Ok);
        f.ui.answerText(file);
        f.scenario->OpenBtClick();
        QVERIFY2(f.ui.messages().size() == 2, qPrintable(f.ui.messages().join('|')));
        QVERIFY2(f.ui.messages().first().contains("beskadiget.\n\nFilen fylder"), qPrintable(f.ui.messages().first()));
        QCOMPARE(f.ui.messages().last(), texts::loaded("crash"));
        QVERIFY(!QFile::exists(file + "-journal"));
        QCOMPARE(f.session.TureT.recordCount(), 300);
        QSqlQuery q = f.session.VORNUser.query("SELECT count(*) FROM Pture WHERE Dist = Turnr");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        q.finish();
    }

    void openFromTheTempFolderIsRefused()
    {
        Fixture f;
        test::createLegDatabase(f.file("brugerdata/temp/t.VPDat"), Side::Passenger);
        f.ui.answerText(f.file("brugerdata/temp/t.VPDat"));
        f.ui.answerCancel();
        f.scenario->OpenBtClick();
        QCOMPARE(f.ui.messages(), QStringList{texts::CannotOpenFromTemp});
        QCOMPARE(f.ui.shown().first().filter, QString("Vorn bruger data|*.VPDat|Alle filer|*"));
        QCOMPARE(f.ui.shown().first().defaultSuffix, QString("VPDat"));
    }

    void everyFieldRoundTrips_data() { test::addSideRows(); }
    void everyFieldRoundTrips()
    {
        QFETCH(Side, side);
        const Side s = side;
        Fixture f(s);
        const QString ext = s == Side::Passenger ? ".VPDat" : ".VGDat";
        db::Dataset &legs = f.session.TureT;
        legs.append();
        QVariantList written;
        for (const LegField &field : legFields(s)) {
            QVariant v;
            switch (field.type) {
            case LegFieldType::Long: v = qint64(field.position + 1); break;
            case LegFieldType::Double: v = field.position + 0.25; break;
            case LegFieldType::Single: v = double(float(field.position + 0.1)); break;
            case LegFieldType::YesNo: v = field.position % 2 == 0; break;
            case LegFieldType::Text: v = QStringLiteral("Tæxt %1 ø").arg(field.position).left(field.size); break;
            case LegFieldType::Memo: v = QStringLiteral("linje 1\r\nlinje 2"); break;
            }
            legs.setValue(field.position, v);
            written << legs.value(field.position);
        }
        legs.post();
        const QString dest = f.file("brugerdata/" + QString(s == Side::Passenger ? "person" : "gods") + "/rt" + ext);
        f.ui.answerText(dest);
        f.scenario->SaveAsBtClick();
        f.scenario->CloseBtClick();
        QCOMPARE(legs.recordCount(), 0);
        f.ui.answerText(dest);
        f.scenario->OpenBtClick();
        QCOMPARE(f.ui.messages().last(), texts::loaded("rt"));
        QCOMPARE(f.scenario->view().caption, texts::scenarioCaption(s, "rt"));
        QCOMPARE(legs.recordCount(), 1);
        for (const LegField &field : legFields(s))
            QCOMPARE(legs.value(field.position), written[field.position]);
        QVERIFY(f.scenario->view().saveEnabled);
    }

    void saveChanges()
    {
        Fixture f;
        f.scenario->SaveBtClick();
        QCOMPARE(f.ui.messages(), (QStringList{texts::noChain(Side::Passenger), texts::TourNotCreated}));
        f.ui.clear();
        f.addLeg(1, 1);
        f.session.TureT.edit();
        f.session.TureT.setValue("Dist", 12.0);
        f.scenario->SaveBtClick();
        QCOMPARE(f.session.TureT.state(), db::DsState::Browse);
        QVERIFY(f.ui.messages().isEmpty());
        QVERIFY(!f.scenario->view().saveEnabled);
    }

    void aFailedResetKeepsTheLiveDatabase()
    {
        ScenarioService::Copier failing;
        failing.overwrite = [](const QString &, const QString &) {
            return files::CopyResult{files::CopyResult::Failed, QStringLiteral("Filen temp.mdb kan ikke skrives: der er ikke plads nok på disken")};
        };
        Fixture f(Side::Passenger, failing);
        f.addLeg(1, 1);
        f.scenario->CloseBtClick();
        // The reason follows the message.
        QCOMPARE(f.ui.messages(),
                 QStringList{texts::ResetFailed + "\r\n\r\nFilen temp.mdb kan ikke skrives: der er ikke plads nok på disken"});
        QCOMPARE(messageAt(f.ui, 0).messageKind, ui::MessageKind::Confirmation);
        f.session.openAtActivation(); // the next activation reopens what was live
        QCOMPARE(f.session.TureT.recordCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestScenario)
#include "tst_scenario.moc"
