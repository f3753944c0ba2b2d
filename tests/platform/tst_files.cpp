// Copies of database files: refusals and failures leave the old file intact.
#include "platform/files/filecopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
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
        QVERIFY(r.reason.contains("kan ikke skrives"));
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
