#include "filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn::files {

namespace {

CopyResult failed(const QString &reason)
{
    return CopyResult{CopyResult::Failed, reason};
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Closes a descriptor and removes the temporary file unless it was handed over.
class TempFile {
public:
    ~TempFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.isEmpty())
            ::unlink(path.constData());
    }
    int fd = -1;
    QByteArray path; // empty once renamed into place
};

// Writes all of data; false with errno set when the system refuses part of it.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is left as it is.
void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QString cannotWrite(const QString &target, int errnum)
{
    return QStringLiteral("Filen %1 kan ikke skrives: %2").arg(shown(target), systemReason(errnum));
}

// Writes a new file beside target, filled by fill(fd), and gives it the target's name only when
// all of it is on the disk, so a failure anywhere leaves the old file as it was. fill returns an
// empty result when it wrote everything, else its failure.
CopyResult writeThroughTemporary(const QString &target, bool overwrite, const std::function<CopyResult(int fd)> &fill)
{
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    removeLeftoverCopies(folder);
    TempFile tmp;
    for (int attempt = 0; attempt < 100 && tmp.fd < 0; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp").arg(targetInfo.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Held until the file is renamed or removed: a later clean-up leaves it alone.
            ::flock(fd, LOCK_EX | LOCK_NB);
            tmp.fd = fd;
            tmp.path = path;
        } else if (errno != EEXIST) {
            return failed(cannotWrite(target, errno));
        }
    }
    if (tmp.fd < 0)
        return failed(QStringLiteral("Filen %1 kan ikke skrives: der kan ikke laves en midlertidig fil i mappen").arg(shown(target)));

    // An overwritten file keeps its permissions.
    struct stat old;
    if (overwrite && ::stat(QFile::encodeName(target).constData(), &old) == 0)
        ::fchmod(tmp.fd, old.st_mode & 07777);

    const CopyResult filled = fill(tmp.fd);
    if (!filled.ok())
        return filled;
    if (::fsync(tmp.fd) != 0)
        return failed(cannotWrite(target, errno));
    const int fd = tmp.fd;
    tmp.fd = -1;
    if (::close(fd) != 0)
        return failed(cannotWrite(target, errno));

    const QByteArray to = QFile::encodeName(target);
    if (overwrite) {
        if (::rename(tmp.path.constData(), to.constData()) != 0)
            return failed(cannotWrite(target, errno));
    } else {
        // Never over a file that appeared meanwhile.
        if (::renameat2(AT_FDCWD, tmp.path.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                return CopyResult{CopyResult::TargetExists, QStringLiteral("Filen %1 findes allerede.").arg(shown(target))};
            if (errno != EINVAL && errno != ENOSYS)
                return failed(cannotWrite(target, errno));
            // A file system without that kind of rename.
            if (QFileInfo::exists(target))
                return CopyResult{CopyResult::TargetExists, QStringLiteral("Filen %1 findes allerede.").arg(shown(target))};
            if (::rename(tmp.path.constData(), to.constData()) != 0)
                return failed(cannotWrite(target, errno));
        }
    }
    tmp.path.clear();
    syncFolder(QFile::encodeName(folder));
    return {};
}

CopyResult writeCopy(const QString &source, const QString &target, bool overwrite)
{
    const auto cannotRead = [&source](int errnum) {
        return QStringLiteral("Filen %1 kan ikke læses: %2").arg(shown(source), errnum == EACCES || errnum == EPERM
                                                                                    ? QStringLiteral("du har ikke adgang til at læse den")
                                                                                    : systemReason(errnum));
    };
    TempFile in; // only the descriptor: the source is never removed
    in.fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0)
        return failed(cannotRead(errno));
    static constexpr size_t kChunk = 1 << 16;
    std::vector<char> buffer(kChunk);
    return writeThroughTemporary(target, overwrite, [&](int fd) {
        for (;;) {
            const ssize_t n = ::read(in.fd, buffer.data(), kChunk);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return failed(cannotRead(errno));
            }
            if (n == 0)
                return CopyResult{};
            if (!writeAll(fd, buffer.data(), n))
                return failed(cannotWrite(target, errno));
        }
    });
}

// Memory that ran out midway is a failed copy like any other; the temporary file is gone by then.
template <class Write>
CopyResult withoutMemoryCrash(const QString &target, Write write)
{
    try {
        return write();
    } catch (const std::bad_alloc &) {
    }
    try {
        return failed(cannotWrite(target, ENOMEM));
    } catch (const std::bad_alloc &) {
        return failed(QStringLiteral("Der er ikke hukommelse nok til at skrive filen.")); // nothing to allocate
    }
}

} // namespace

void removeLeftoverCopies(const QString &folder)
{
    static const QRegularExpression own(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.tmp$"));
    const QDir dir(folder);
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!own.match(f.fileName()).hasMatch() || f.lastModified().toUTC() > old)
            continue;
        const QByteArray path = QFile::encodeName(f.absoluteFilePath());
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A copy in progress holds its file; a killed one no longer does.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

QString systemReason(int errnum)
{
    switch (errnum) {
    case ENOSPC:
        return QStringLiteral("der er ikke plads nok på disken");
    case EDQUOT:
        return QStringLiteral("din diskkvote er brugt op");
    case EFBIG:
        return QStringLiteral("filen er større end systemet tillader");
    case EROFS:
        return QStringLiteral("drevet er skrivebeskyttet");
    case EACCES:
    case EPERM:
        return QStringLiteral("adgang nægtet");
    case ENOENT:
        return QStringLiteral("filen eller mappen findes ikke");
    case ENOTDIR:
        return QStringLiteral("en del af stien er ikke en mappe");
    case EISDIR:
        return QStringLiteral("navnet er en mappe");
    case ENAMETOOLONG:
        return QStringLiteral("navnet er for langt");
    case EIO:
        return QStringLiteral("fejl ved læsning eller skrivning på disken");
    case EEXIST:
        return QStringLiteral("filen findes allerede");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("for mange åbne filer");
    case ENOMEM:
        return QStringLiteral("der er ikke hukommelse nok");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("filen er i brug");
    case ELOOP:
        return QStringLiteral("stien henviser til sig selv");
    default: // rare: the number, and the system's own words
        return QStringLiteral("systemfejl %1 (%2)").arg(errnum).arg(QString::fromLocal8Bit(std::strerror(errnum)));
    }
}

CopyResult copyNoOverwrite(const QString &source, const QString &target)
{
    return withoutMemoryCrash(target, [&] {
        if (QFileInfo::exists(target))
            return CopyResult{CopyResult::TargetExists, QStringLiteral("Filen %1 findes allerede.").arg(shown(target))};
        return writeCopy(source, target, false);
    });
}

CopyResult copyOverwrite(const QString &source, const QString &target)
{
    return withoutMemoryCrash(target, [&] {
        if (samePath(source, target))
            return failed(QStringLiteral("Filen %1 kan ikke kopieres over sig selv.").arg(shown(target)));
        return writeCopy(source, target, true);
    });
}

CopyResult writeFile(const QString &target, const QByteArray &bytes)
{
    return withoutMemoryCrash(target, [&] {
        // A link is followed: the file it names is replaced, the link stays.
        const QFileInfo info(target);
        const QString real = info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : target;
        return writeThroughTemporary(real, true, [&](int fd) {
            return writeAll(fd, bytes.constData(), bytes.size()) ? CopyResult{} : failed(cannotWrite(target, errno));
        });
    });
}

QString canonicalPath(const QString &path)
{
    QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // Not there (yet): resolve the folder and keep the name.
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!dir.isEmpty())
        return QDir(dir).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

bool samePath(const QString &a, const QString &b)
{
    return canonicalPath(a) == canonicalPath(b);
}

} // namespace vorn::files
