#include "dbfiles.h"

#include "connection.h"
#include "platform/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn::db {

namespace {

// What SQLite plays into a database at its first read.
const char *const kJournals[] = {"-journal", "-wal"};

} // namespace

bool journalBeside(const QString &path)
{
    for (const char *j : kJournals)
        if (QFileInfo::exists(path + QLatin1String(j)))
            return true;
    return false;
}

files::CopyResult copyWithJournal(const QString &path, const QString &target)
{
    files::CopyResult r = files::copyNoOverwrite(path, target);
    for (const char *j : kJournals)
        if (r.ok() && QFileInfo::exists(path + QLatin1String(j)))
            r = files::copyNoOverwrite(path + QLatin1String(j), target + QLatin1String(j));
    return r;
}

QString settleDatabaseFile(const QString &path)
{
    const QStringList leftovers{path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    bool any = false;
    for (const QString &f : leftovers)
        any = any || QFileInfo::exists(f);
    if (!any)
        return QString();
    if (QFileInfo(path).isFile()) {
        static std::atomic<int> serial{0};
        Connection c(QStringLiteral("settle-%1").arg(++serial));
        c.setDatabasePath(path);
        try {
            c.open(); // reads the schema: a hot journal is rolled back here
            // A journal that is not hot belongs to a program writing the file now: its file is
            // neither replaced nor robbed of its journal.
            c.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            try {
                c.exec(QStringLiteral("BEGIN IMMEDIATE"));
            } catch (const DbError &) {
                c.close();
                return QStringLiteral("Databasen %1 er i brug af et andet program og kan ikke erstattes.").arg(QDir::toNativeSeparators(path));
            }
            c.exec(QStringLiteral("ROLLBACK"));
            c.close();
        } catch (const Error &e) {
            return QStringLiteral("Databasen %1 har en journal fra et afbrudt program, som ikke kan føres tilbage i "
                                  "filen.\n\n%2")
                .arg(QDir::toNativeSeparators(path), e.message());
        }
    }
    for (const QString &f : leftovers) {
        if (QFileInfo::exists(f) && !QFile::remove(f))
            return QStringLiteral("Filen %1 kan ikke fjernes.").arg(QDir::toNativeSeparators(f));
    }
    return QString();
}

QString fileSizeProblem(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("Filen kan ikke læses: %1").arg(files::systemReason(errno));
    struct stat st {};
    unsigned char h[100];
    ssize_t got = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        got = ::pread(fd, h, sizeof h, 0);
    const int why = errno;
    ::close(fd);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("Navnet er ikke en almindelig fil.");
    if (got < 0)
        return QStringLiteral("Filen kan ikke læses: %1").arg(files::systemReason(why));
    static const char magic[] = "SQLite format 3"; // with its closing zero: 16 bytes
    if (got < 16 || std::memcmp(h, magic, 16) != 0)
        return QString();
    if (got < 100)
        return QStringLiteral("Filen er kun på %1 byte; en database begynder med 100 byte, der beskriver den.").arg(got);
    const auto be = [&h](int at, int n) {
        quint64 v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | h[at + i];
        return v;
    };
    // 1 stands for 65536, which two bytes cannot hold.
    const quint64 pageSize = be(16, 2) == 1 ? 65536 : be(16, 2);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("Filens sidestørrelse (%1) er ugyldig.").arg(pageSize);
    const quint64 size = quint64(st.st_size);
    if (size % pageSize != 0)
        return QStringLiteral("Filen fylder %1 byte, hvilket ikke er et helt antal sider på %2 byte: den er afkortet.")
            .arg(size)
            .arg(pageSize);
    // The page count at offset 28 counts only when the change counter (24) equals the number it
    // was written for (92); otherwise the file's own size is the page count.
    const quint64 pages = be(28, 4);
    if (pages != 0 && be(24, 4) == be(92, 4) && size < pages * pageSize)
        return QStringLiteral("Filen fylder %1 byte, men den skal have %2 sider på %3 byte (%4 byte): den er afkortet.")
            .arg(size)
            .arg(pages)
            .arg(pageSize)
            .arg(pages * pageSize);
    return QString();
}

files::CopyResult copyDatabaseOver(const QString &source, const QString &target)
{
    const QString why = settleDatabaseFile(target);
    if (!why.isEmpty())
        return files::CopyResult{files::CopyResult::Failed, why};
    return files::copyOverwrite(source, target);
}

files::CopyResult copyDatabaseNew(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return files::copyNoOverwrite(source, target);
    const QString why = settleDatabaseFile(target);
    if (!why.isEmpty())
        return files::CopyResult{files::CopyResult::Failed, why};
    return files::copyNoOverwrite(source, target);
}

} // namespace vorn::db
