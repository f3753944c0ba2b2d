// Copies of database files: refusals and failures leave the old file intact.
#include "platform/db/connection.h"
#include "platform/db/dbfiles.h"
#include "platform/files/filecopy.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace vorn::files;

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void copies()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("a.mdb");
        write(src, QByteArray(200000, 'x'));
        QVERIFY(copyNoOverwrite(src, dir.filePath("b.mdb")).ok());
        QCOMPARE(read(dir.filePath("b.mdb")), read(src));
        write(src, "new");
        QVERIFY(copyOverwrite(src, dir.filePath("b.mdb")).ok());
        QCOMPARE(read(dir.filePath("b.mdb")), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary left behind
    }

    void refusalsKeepTheTarget()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("a.mdb");
        const QString dst = dir.filePath("b.mdb");
        write(src, "source");
        write(dst, "old");

        CopyResult r = copyNoOverwrite(src, dst);
        QCOMPARE(r.status, CopyResult::TargetExists);
        QCOMPARE(read(dst), QByteArray("old"));

        r = copyOverwrite(dir.filePath("missing.mdb"), dst);
        QCOMPARE(r.status, CopyResult::Failed);
        QVERIFY(r.reason.contains("missing.mdb"));
        QCOMPARE(read(dst), QByteArray("old"));

        r = copyOverwrite(dst, dir.path() + "/./b.mdb");
        QCOMPARE(r.status, CopyResult::Failed);
        QCOMPARE(read(dst), QByteArray("old"));
    }

    void unwritableFolderFailsWithAReason()
    {
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QTemporaryDir dir;
        const QString src = dir.filePath("a.mdb");
        write(src, "source");
        QDir(dir.path()).mkdir("ro");
        const QString dst = dir.filePath("ro/b.mdb");
        write(dst, "old");
        QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const CopyResult r = copyOverwrite(src, dst);
        QFile::setPermissions(dir.filePath("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(r.status, CopyResult::Failed);
        QVERIFY(!r.reason.isEmpty());
        QCOMPARE(read(dst), QByteArray("old"));
    }

    void missingFolderFails()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("a.mdb");
        write(src, "source");
        const CopyResult r = copyNoOverwrite(src, dir.filePath("nope/b.mdb"));
        QCOMPARE(r.status, CopyResult::Failed);
        QCOMPARE(r.reason, QString("Filen %1 kan ikke skrives: filen eller mappen findes ikke").arg(dir.filePath("nope/b.mdb")));
    }

    // The usual failures of the system are told in Danish words; only a rare one shows its
    // number with the system's own words.
    void systemReasonsAreDanish_data()
    {
        QTest::addColumn<int>("errnum");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no space") << ENOSPC << "der er ikke plads nok på disken";
        QTest::newRow("no access") << EACCES << "adgang nægtet";
        QTest::newRow("not permitted") << EPERM << "adgang nægtet";
        QTest::newRow("read-only drive") << EROFS << "drevet er skrivebeskyttet";
        QTest::newRow("too many open files") << EMFILE << "for mange åbne filer";
        QTest::newRow("too many open files in the system") << ENFILE << "for mange åbne filer";
        QTest::newRow("not found") << ENOENT << "filen eller mappen findes ikke";
        QTest::newRow("out of memory") << ENOMEM << "der er ikke hukommelse nok";
        QTest::newRow("quota") << EDQUOT << "din diskkvote er brugt op";
        QTest::newRow("disk error") << EIO << "fejl ved læsning eller skrivning på disken";
        QTest::newRow("in use") << EBUSY << "filen er i brug";
    }
    void systemReasonsAreDanish()
    {
        QFETCH(int, errnum);
        QFETCH(QString, reason);
        QCOMPARE(systemReason(errnum), reason);
        QVERIFY(systemReason(EXDEV).startsWith(QString("systemfejl %1 (").arg(EXDEV)));
    }

    // Out of file handles (a process limit of three, all taken): the copy fails and says so in
    // Danish, and the target is untouched.
    void tooManyOpenFilesIsSaidInDanish()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("a.mdb");
        const QString dst = dir.filePath("b.mdb");
        write(src, "source");
        rlimit was{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &was), 0);
        rlimit few = was;
        few.rlim_cur = 3;
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &few), 0);
        const CopyResult r = copyNoOverwrite(src, dst);
        setrlimit(RLIMIT_NOFILE, &was);
        QCOMPARE(r.status, CopyResult::Failed);
        QCOMPARE(r.reason, QString("Filen %1 kan ikke læses: for mange åbne filer").arg(src));
        QVERIFY(!QFile::exists(dst));
    }

    // A whole file written at once: it replaces an old one, and through a link the file the link
    // names; a file that cannot be written gets a Danish reason and leaves nothing behind.
    void writesWholeFiles()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("tekst.txt");
        write(file, "gammel og lang");
        QVERIFY(writeFile(file, "ny").ok());
        QCOMPARE(read(file), QByteArray("ny"));
        const QString link = dir.filePath("henvisning.txt");
        QVERIFY(QFile::link(file, link));
        QVERIFY(writeFile(link, "via henvisning").ok());
        QCOMPARE(read(file), QByteArray("via henvisning"));
        QVERIFY(QFileInfo(link).isSymLink());
        const CopyResult r = writeFile(dir.filePath("mangler/tekst.txt"), "x");
        QCOMPARE(r.status, CopyResult::Failed);
        QCOMPARE(r.reason, QString("Filen %1 kan ikke skrives: filen eller mappen findes ikke").arg(dir.filePath("mangler/tekst.txt")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }

    // A disk that fills up during the copy (a file size limit in a child process): every write
    // is checked, so the copy fails with a reason, the old file stays byte for byte and no
    // file is left behind. Small files and a small last chunk were reported as saved before.
    void aFullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("over");
        QTest::newRow("12 KB over an old file, 8 KB free") << 12000 << 8000 << true;
        QTest::newRow("12 KB to a new file, 8 KB free") << 12000 << 8000 << false;
        QTest::newRow("200 KB over an old file, 196 KB free") << 200000 << 196000 << true;
        QTest::newRow("200 KB to a new file, 196 KB free") << 200000 << 196000 << false;
        QTest::newRow("last chunk of one byte") << (2 << 16) + 1 << (2 << 16) << true;
    }
    void aFullDiskKeepsTheOldFile()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(bool, over);
        QTemporaryDir dir;
        const QString src = dir.filePath("a.mdb");
        const QString dst = dir.filePath("b.mdb");
        QByteArray content(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            content[i] = char(i * 7);
        write(src, content);
        if (over)
            write(dst, "the old scenario");
        QString out;
        const int code = vorn::test::runFaultChild({"copy", QString::number(limit), over ? "over" : "new", src, dst}, &out);
        QCOMPARE(code, 1);
        QVERIFY2(out.startsWith("failed\nFilen ") && out.contains("b.mdb kan ikke skrives: "), qPrintable(out));
        QCOMPARE(read(dst), over ? QByteArray("the old scenario") : QByteArray("<missing>"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), over ? 2 : 1);
        // With room enough the same copy is made.
        QCOMPARE(vorn::test::runFaultChild({"copy", QString::number(2 * size), over ? "over" : "new", src, dst}), 0);
        QCOMPARE(read(dst), content);
    }

    // A journal beside a database that another connection is writing right now is not stale:
    // the file is not replaced and its journal stays.
    void aDatabaseInUseIsNotReplaced()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("template.mdb");
        const QString dst = dir.filePath("temp.mdb");
        vorn::test::execSql(src, "CREATE TABLE t (x INTEGER)");
        vorn::test::execSql(dst, "CREATE TABLE t (x INTEGER)");
        vorn::test::execSql(dst, "INSERT INTO t VALUES (1)");
        {
            vorn::db::Connection writer(QStringLiteral("writer"));
            writer.setDatabasePath(dst);
            writer.open();
            writer.begin();
            writer.exec("INSERT INTO t VALUES (2)");
            QVERIFY(QFile::exists(dst + "-journal"));
            const CopyResult r = vorn::db::copyDatabaseOver(src, dst);
            QCOMPARE(r.status, CopyResult::Failed);
            QVERIFY2(r.reason.contains("er i brug af et andet program"), qPrintable(r.reason));
            QVERIFY(QFile::exists(dst + "-journal"));
            writer.commit();
            writer.close();
        }
        // Once the writer is done the copy is made.
        QVERIFY(vorn::db::copyDatabaseOver(src, dst).ok());
        QCOMPARE(read(dst), read(src));
    }

    // A copy killed midway leaves its hidden temporary file; the next copy into that folder
    // removes it, and only it: not a copy in progress, not a fresh one, not a stranger's file.
    void theNextCopyRemovesWhatAKilledCopyLeft()
    {
        QTemporaryDir dir;
        const QString src = dir.filePath("a.VPDat");
        write(src, "new");
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        const auto leftover = [&](const QString &name, bool old) {
            const QString p = dir.filePath(name);
            write(p, "half");
            if (old) {
                QFile f(p);
                f.open(QIODevice::ReadWrite);
                f.setFileTime(hourAgo, QFileDevice::FileModificationTime);
            }
            return p;
        };
        const QString killed = leftover(".old.VPDat.0a1b2c3d.tmp", true);
        const QString fresh = leftover(".old.VPDat.00000001.tmp", false);
        const QString held = leftover(".b.VPDat.ffffffff.tmp", true);
        const QString stranger = leftover(".notes.tmp", true);
        const QString upper = leftover(".old.VPDat.0A1B2C3D.tmp", true);
        const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0); // a copy in progress in another program
        QVERIFY(copyOverwrite(src, dir.filePath("old.VPDat")).ok());
        ::close(fd);
        QVERIFY(!QFile::exists(killed));
        QVERIFY(QFile::exists(fresh));
        QVERIFY(QFile::exists(held));
        QVERIFY(QFile::exists(stranger));
        QVERIFY(QFile::exists(upper));
        QCOMPARE(read(dir.filePath("old.VPDat")), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 6);
    }

    void samePathSeesThroughDotsAndLinks()
    {
        QTemporaryDir dir;
        write(dir.filePath("a.mdb"), "x");
        QDir(dir.path()).mkdir("sub");
        QVERIFY(samePath(dir.filePath("a.mdb"), dir.filePath("sub/../a.mdb")));
        QVERIFY(QFile::link(dir.filePath("a.mdb"), dir.filePath("l.mdb")));
        QVERIFY(samePath(dir.filePath("a.mdb"), dir.filePath("l.mdb")));
        QVERIFY(!samePath(dir.filePath("a.mdb"), dir.filePath("A.mdb")));
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
