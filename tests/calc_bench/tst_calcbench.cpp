// calc_bench run as a user runs it, on a private copy of the data tree and with a temporary
// folder of its own: the tree's lock, files cut short, inputs that are no files, a crash journal,
// and what a stopped run leaves behind.
#include "app/datafolder.h"
#include "app/datalock.h"
#include "app/startstate.h"
#include "app/startup.h"
#include "app/texts.h"
#include "platform/db/connection.h"
#include "platform/errors/errors.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/time.h>

using namespace vorn;

namespace {

QByteArray bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &file, const QByteArray &data)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(data), data.size());
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The per-leg lines of a run's output (the timing lines start with "#").
QStringList legLines(const QString &out)
{
    QStringList lines;
    for (const QString &l : out.split('\n', Qt::SkipEmptyParts))
        if (!l.startsWith('#'))
            lines << l;
    return lines;
}

struct Run {
    bool ended = false; // false: stopped by the test after its guard time
    int code = -1;
    QString out;
    QString err;
};

// A private data tree and a temporary folder of calc_bench's own (TMPDIR).
struct Bench {
    test::DataTree tree;
    QTemporaryDir tmp;

    QString lockFile() const { return tree.path("brugerdata/vorn.lock"); }

    void start(QProcess &p, const QStringList &args) const
    {
        p.setProgram(QStringLiteral(VORN_CALC_BENCH));
        p.setArguments(QStringList{"--data", tree.root()} + args);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", tmp.path());
        p.setProcessEnvironment(env);
        p.start();
    }

    Run run(const QStringList &args, int guardMs = 120000) const
    {
        QProcess p;
        start(p, args);
        Run r;
        r.ended = p.waitForFinished(guardMs);
        if (!r.ended) {
            p.kill();
            p.waitForFinished();
        }
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    // What runs left in the temporary folder.
    QStringList leftovers() const
    {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

} // namespace

class TestCalcBench : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QString m_small; // 40 car legs
    QString m_large; // 1200 car legs: output several times what a pipe holds
    QString m_lorry; // 40 lorry legs
    QStringList m_smallLegs; // the per-leg lines of a run of m_small

    static QString alreadyOpen(const Bench &b) { return app::texts::alreadyOpen(shown(b.tree.root())); }

private slots:
    void initTestCase()
    {
        Bench maker;
        m_small = m_files.filePath("small.VPDat");
        m_large = m_files.filePath("large.VPDat");
        m_lorry = m_files.filePath("lorry.VGDat");
        for (const auto &[n, file, side, mode] : {std::tuple{"40", m_small, "P", "Bil"}, std::tuple{"1200", m_large, "P", "Bil"},
                                                  std::tuple{"40", m_lorry, "G", "Lastbil"}}) {
            const Run r = maker.run({"--make", n, file, "--side", side, "--mode", mode});
            QVERIFY2(r.code == 0, qPrintable(r.err));
        }
        const Run r = maker.run({m_small, "P"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        m_smallLegs = legLines(r.out);
        QCOMPARE(m_smallLegs.size(), 41);
        // Made and run without a working database of the tree.
        QVERIFY(!QFileInfo::exists(maker.tree.workingDb(Side::Passenger)));
        QVERIFY(!QFileInfo::exists(maker.tree.workingDb(Side::Freight)));
    }

    // While the program holds the tree, calc_bench is refused with the program's message and
    // touches nothing: the program's chain stays in its working database byte for byte, the
    // result tables in the system database too.
    void aHeldTreeRefusesTheRun_data()
    {
        QTest::addColumn<bool>("make");
        QTest::newRow("calculation") << false;
        QTest::newRow("making a scenario") << true;
    }
    void aHeldTreeRefusesTheRun()
    {
        QFETCH(bool, make);
        Bench b;
        const QString working = b.tree.workingDb(Side::Passenger);
        test::createLegDatabase(working, Side::Passenger);
        test::insertLeg(working, Side::Passenger, 1, 1, {{"Kaede_txt", "Min kæde"}});
        const QByteArray workingBefore = bytes(working);
        const QByteArray systemBefore = bytes(b.tree.systemDb());
        app::DataLock program;
        QCOMPARE(program.acquire(b.tree.path("brugerdata/")), app::DataLock::Result::Taken);
        const QString made = b.tree.path("brugerdata/person/ny.VPDat");
        const Run r = b.run(make ? QStringList{"--make", "4", made} : QStringList{m_small, "P"});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.trimmed(), alreadyOpen(b));
        QVERIFY(r.out.isEmpty());
        QCOMPARE(bytes(working), workingBefore);
        QCOMPARE(bytes(b.tree.systemDb()), systemBefore);
        QVERIFY(!QFileInfo::exists(made));
        QVERIFY(b.leftovers().isEmpty());
    }

    // A scenario is never made over one of the program's own databases.
    void makingOverTheWorkingDatabaseIsRefused()
    {
        Bench b;
        const QString working = b.tree.workingDb(Side::Passenger);
        test::createLegDatabase(working, Side::Passenger);
        test::insertLeg(working, Side::Passenger, 1, 1, {{"Kaede_txt", "Min kæde"}});
        const QByteArray before = bytes(working);
        const Run r = b.run({"--make", "4", b.tree.path("brugerdata/person/../person/tmp/temp.mdb")});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("er en af programmets egne databaser"), qPrintable(r.err));
        QCOMPARE(bytes(working), before);
    }

    // calc_bench holds the tree for its whole run: the program and a second calc_bench are
    // refused meanwhile; afterwards the tree is free and its working databases were never made.
    void theRunHoldsTheTreeUntilItEnds()
    {
        Bench b;
        QProcess first;
        b.start(first, {m_large, "P"});
        // Its first lines have come: it now waits, in the middle of its output, for the rest to be
        // read, which nothing does until it is let go below.
        QVERIFY(first.waitForReadyRead(120000));
        QCOMPARE(first.state(), QProcess::Running);
        {
            db::Connection sys(QStringLiteral("sys"));
            ui::ScriptedUi ui;
            app::StartState state;
            app::Startup start(app::DataFolder(b.tree.root()), sys, ui, state);
            QString refusal;
            try {
                start.run();
            } catch (const Error &e) {
                refusal = e.message();
            }
            QCOMPARE(refusal, alreadyOpen(b));
        }
        const Run second = b.run({m_small, "P"});
        QCOMPARE(second.code, 1);
        QCOMPARE(second.err.trimmed(), alreadyOpen(b));
        QCOMPARE(first.state(), QProcess::Running);

        QVERIFY(first.waitForFinished(120000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(b.lockFile()));
        QVERIFY(!QFileInfo::exists(b.tree.workingDb(Side::Passenger)));
        QVERIFY(b.leftovers().isEmpty());
        QCOMPARE(b.run({m_small, "P"}).code, 0);
    }

    // After a run of the program that ended without closing, its legs wait in the working
    // database for the next start to keep them. calc_bench leaves them, and leaves the sign of
    // the unfinished run, so that start still keeps them.
    void legsOfARunThatDiedAreLeftForTheNextStart()
    {
        Bench b;
        QString out;
        QCOMPARE(test::runFaultChild({"start", b.tree.root(), "die"}, &out), 0);
        const QString working = b.tree.workingDb(Side::Passenger);
        test::insertLeg(working, Side::Passenger, 7, 1, {{"Kaede_txt", "Min kæde"}});
        const QByteArray before = bytes(working);
        const Run r = b.run({m_small, "P"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(legLines(r.out), m_smallLegs);
        QCOMPARE(bytes(working), before);
        QVERIFY(QFileInfo::exists(b.lockFile()));

        app::DataFolder folder(b.tree.root());
        db::Connection sys(QStringLiteral("sys"));
        ui::ScriptedUi ui;
        app::StartState state;
        app::Startup start(folder, sys, ui, state);
        start.run();
        QCOMPARE(QDir(folder.scenarioDir(Side::Passenger)).entryList({"Gendannet *.VPDat"}, QDir::Files).size(), 1);
        QVERIFY(ui.messages().value(0).startsWith("VORN blev ikke afsluttet normalt sidste gang."));
    }

    // A leg whose vehicle has no parameter rows for its key (an id out of range, a row not
    // there) is refused with one message naming chain, leg and vehicle, gets no results and is
    // counted as refused; the other legs are computed. Made as a user makes them, then the key of
    // leg 1/1 or a row of the tree's system database changed; %1 stands for leg 1/1's key, * in
    // the detail for any text.
    void aVehicleWithoutParametersIsRefusedOnce_data()
    {
        QTest::addColumn<QString>("side");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("legs");
        QTest::addColumn<QString>("legSql");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("systemSql");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("detail");
        const QString car = "UPDATE Pture SET VID = %1 WHERE Turnr = 1 AND Deltur = 1";
        const QString freight = "UPDATE Gture SET VID = %1 WHERE Turnr = 1 AND Deltur = 1";
        QTest::newRow("car, technology above the cache") << "P" << "Bil" << 2 << car.arg(999999) << "VID" << QString() << "bilen"
                                                         << "Der er ikke indlæst parametre til denne bil999999 1";
        QTest::newRow("car, technology -1") << "P" << "Bil" << 2 << car.arg(-1) << "VID" << QString() << "bilen"
                                            << "Der er ikke indlæst parametre til denne bil-1 1";
        QTest::newRow("car without a cold-start row") << "P" << "Bil" << 2 << QString() << "VID"
                                                      << "DELETE FROM PbilParmCold WHERE ID = %1 AND Emis = 'NOX'" << "bilen"
                                                      << "Cold emisions: %1 NOX  Personbilteknologi ikke fundet i PBilParm";
        QTest::newRow("bus") << "P" << "Bus" << 2 << car.arg(999999) << "VID" << QString() << "bussen"
                             << "Busteknologi ikke fundet i PBilParm";
        QTest::newRow("van") << "G" << "Varebil" << 2 << freight.arg(999999) << "VID" << QString() << "varebilen"
                             << "Varebil ikke fundet i VBilParm";
        QTest::newRow("van without cold-start rows") << "G" << "Varebil" << 2 << QString() << "VID"
                                                     << "DELETE FROM VbilParmCold WHERE ID = %1" << "varebilen"
                                                     << "cold Personbilteknologi ikke fundet i PBilParm";
        QTest::newRow("lorry") << "G" << "Lastbil" << 2 << freight.arg(999999) << "VID" << QString() << "lastbilen"
                               << "Der er ikke indlæst parametre til denne lastbil999999 1";
        QTest::newRow("freight train, litra without its row") << "G" << "Godstog" << 1 << QString() << "NavnID"
                                                              << "DELETE FROM GLitra WHERE LitraID = %1" << "godstoget"
                                                              << "Tabellen GLitra har ingen række for LitraID %1.";
        QTest::newRow("train, technology without reductions")
            << "P" << "Tog" << 1 << "UPDATE Pture SET Tog_OV_ReduksID = 99, Tog_MR_ReduksID = 99 WHERE Turnr = 1 AND Deltur = 1"
            << QString() << QString() << "toget"
            << "Tabellen PEmisRed har ingen række for LitraID * og ReduksID 99.";
    }
    void aVehicleWithoutParametersIsRefusedOnce()
    {
        QFETCH(QString, side);
        QFETCH(QString, mode);
        QFETCH(int, legs);
        QFETCH(QString, legSql);
        QFETCH(QString, key);
        QFETCH(QString, systemSql);
        QFETCH(QString, vehicle);
        QFETCH(QString, detail);
        Bench b;
        const Side s = side == "P" ? Side::Passenger : Side::Freight;
        const QString file = m_files.filePath(mode + ".dat");
        const Run made = b.run({"--make", QString::number(legs), file, "--side", side, "--mode", mode});
        QVERIFY2(made.code == 0, qPrintable(made.err));
        if (!legSql.isEmpty())
            test::execSql(file, legSql);
        if (!key.isEmpty()) {
            const QString keyValue = test::storedLegField(file, s, 1, 1, key).toString();
            systemSql.replace("%1", keyValue);
            detail.replace("%1", keyValue);
        }
        if (!systemSql.isEmpty())
            test::execSql(b.tree.systemDb(), systemSql);
        const QString name = test::storedLegField(file, s, 1, 1, "Navn").toString();

        const Run r = b.run({file, side});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        const QStringList shown = r.err.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0], "Der kan ikke beregnes emissioner på tur: 1 deltur: 1. Der findes ikke parametre for " + vehicle + " \""
                               + name + "\" i databasen.");
        QVERIFY2(QRegularExpression::fromWildcard(detail, Qt::CaseSensitive)
                     .match(shown[1])
                     .hasMatch(),
                 qPrintable(shown[1]));
        QVERIFY2(shown[2].startsWith(QStringLiteral("%1 ben (%2 beregnet, 1 afvist)").arg(legs).arg(legs - 1)), qPrintable(shown[2]));
        // Leg 1/1 has no results and is not marked computed; the others are.
        const QStringList lines = legLines(r.out);
        QCOMPARE(lines.size(), legs + 1);
        for (int i = 1; i <= legs; ++i) {
            const QStringList f = lines[i].split('\t');
            QCOMPARE(f.mid(0, 2), (QStringList{"1", QString::number(i)}));
            QCOMPARE(f[4], i == 1 ? "0" : "1");
            if (i == 1)
                QCOMPARE(f.mid(8, 14), QStringList(14, "0"));
        }
    }

    // A scenario cut short is refused as damaged, naming the user's file (not calc_bench's copy
    // of it); nothing is computed. The whole range of cuts is tested on the open's check.
    void aFileCutShortIsRefused_data()
    {
        QTest::addColumn<bool>("lorry");
        QTest::addColumn<int>("cut");
        QTest::newRow("cars, 2 bytes") << false << 2;
        QTest::newRow("cars, 20 bytes") << false << 20;
        QTest::newRow("cars, 4095 bytes") << false << 4095;
        QTest::newRow("cars, a page") << false << 4096;
        QTest::newRow("lorries, 2 bytes") << true << 2;
        QTest::newRow("lorries, 100 bytes") << true << 100;
    }
    void aFileCutShortIsRefused()
    {
        QFETCH(bool, lorry);
        QFETCH(int, cut);
        Bench b;
        const QByteArray whole = bytes(lorry ? m_lorry : m_small);
        const QString file = b.tree.path(lorry ? "brugerdata/gods/kort.VGDat" : "brugerdata/person/kort.VPDat");
        writeBytes(file, whole.left(whole.size() - cut));
        const Run r = b.run({file, lorry ? "G" : "P"});
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("Filen " + shown(file) + " kan ikke indlæses: den er beskadiget.\n\nFilen fylder "), qPrintable(r.err));
        QCOMPARE(bytes(file), whole.left(whole.size() - cut));
        QVERIFY(b.leftovers().isEmpty());
    }

    // A chain or leg number that is no whole number makes the scenario damaged, as the window's
    // open finds it, naming the field: nothing is computed and the file stays as it was.
    void aKeyThatIsNoWholeNumberIsRefused_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("field");
        QTest::newRow("a chain number that is a text") << "Turnr = 'en'" << "Turnr";
        QTest::newRow("a chain number 1.5") << "Turnr = 1.5" << "Turnr";
        QTest::newRow("a leg number 0.5") << "Deltur = 0.5" << "Deltur";
    }
    void aKeyThatIsNoWholeNumberIsRefused()
    {
        QFETCH(QString, set);
        QFETCH(QString, field);
        Bench b;
        const QString file = b.tree.path("brugerdata/person/noegle.VPDat");
        QVERIFY(QFile::copy(m_small, file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        test::execSql(file, "UPDATE Pture SET " + set + " WHERE rowid = 1");
        const QByteArray before = bytes(file);
        const Run r = b.run({file, "P"});
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("Filen " + shown(file) + " kan ikke indlæses: den er beskadiget.\n\nTur ")
                     && r.err.trimmed().endsWith(": feltet " + field + " er ikke et helt tal."),
                 qPrintable(r.err));
        QCOMPARE(bytes(file), before);
        QVERIFY(b.leftovers().isEmpty());
    }

    // Only a regular file is read: a named pipe (which nothing writes), a device that never
    // ends or a folder is refused at once. A run that waits on its input is stopped by the guard
    // and fails the test.
    void whatIsNoFileIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("link to an endless device") << "device";
        QTest::newRow("folder") << "folder";
    }
    void whatIsNoFileIsRefusedAtOnce()
    {
        QFETCH(QString, kind);
        Bench b;
        const QString name = b.tree.path("brugerdata/person/x.VPDat");
        if (kind == "pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", name));
        else
            QVERIFY(QDir().mkpath(name));
        QElapsedTimer t;
        t.start();
        const Run r = b.run({name, "P"}, 20000);
        QVERIFY2(r.ended, "calc_bench waited on its input");
        qInfo("refused after %lld ms", t.elapsed());
        QCOMPARE(r.code, 1);
        QCOMPARE(r.err.trimmed(), shown(name) + " er ikke en almindelig fil (men en mappe, en enhed eller lignende) og kan ikke "
                                                "indlæses som scenario.");
        QVERIFY(b.leftovers().isEmpty());
    }

    // A scenario that a crash left with its journal beside it is computed as the window opens it:
    // the journal goes with the copy and is played back there (the file, shorter than its header
    // says until then, is not called damaged); the user's file and journal stay as they were.
    void aCrashJournalGoesWithTheCopy()
    {
        Bench b;
        const QString file = b.tree.path("brugerdata/person/crash.VPDat");
        QVERIFY(QFile::copy(m_small, file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        test::crashInTransaction(file, "UPDATE Pture SET Beskrivelse = hex(randomblob(45)), Dist = Turnr");
        {
            QFile d(file);
            QVERIFY(d.open(QIODevice::ReadWrite));
            const quint32 pages = quint32(d.size() / 4096) + 10;
            d.seek(28);
            const char count[4] = {char(pages >> 24), char(pages >> 16), char(pages >> 8), char(pages)};
            d.write(count, 4);
        }
        const QByteArray db = bytes(file);
        const QByteArray journal = bytes(file + "-journal");
        const Run r = b.run({file, "P"});
        QVERIFY2(r.code == 0, qPrintable(r.err));
        QCOMPARE(legLines(r.out), m_smallLegs);
        QCOMPARE(bytes(file), db);
        QCOMPARE(bytes(file + "-journal"), journal);
        QVERIFY(b.leftovers().isEmpty());
    }

    // A run stopped by a signal removes its copy at once; one killed outright leaves it, and the
    // next run removes it once it is a minute old.
    void aStoppedRunLeavesNoCopy()
    {
        Bench b;
        QProcess stopped;
        b.start(stopped, {m_large, "P"});
        QVERIFY(stopped.waitForReadyRead(120000));
        QVERIFY(!b.leftovers().isEmpty());
        stopped.terminate();
        QVERIFY(stopped.waitForFinished(20000));
        QCOMPARE(stopped.exitStatus(), QProcess::CrashExit);
        QVERIFY2(b.leftovers().isEmpty(), qPrintable(b.leftovers().join(' ')));
        QVERIFY(!QFileInfo::exists(b.lockFile()));

        QProcess killed;
        b.start(killed, {m_large, "P"});
        QVERIFY(killed.waitForReadyRead(120000));
        killed.kill();
        QVERIFY(killed.waitForFinished(20000));
        const QStringList left = b.leftovers();
        QCOMPARE(left.size(), 1);
        const Run young = b.run({m_small, "P"});
        QCOMPARE(young.code, 0);
        QCOMPARE(b.leftovers(), left);
        const timeval old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
        QCOMPARE(::utimes(QFile::encodeName(b.tmp.filePath(left.first())).constData(), old), 0);
        const Run next = b.run({m_small, "P"});
        QCOMPARE(next.code, 0);
        QVERIFY2(b.leftovers().isEmpty(), qPrintable(b.leftovers().join(' ')));
    }
};

QTEST_GUILESS_MAIN(TestCalcBench)
#include "tst_calcbench.moc"
