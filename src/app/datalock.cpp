#include "datalock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn::app {

DataLock::~DataLock()
{
    release();
}

DataLock::Result DataLock::acquire(const QString &folder)
{
    release();
    m_path = QDir(folder).filePath(QStringLiteral("vorn.lock"));
    const QByteArray path = QFile::encodeName(m_path);
    // A program that removes its file at its end may do so between our open and our lock: the
    // lock only counts on the file that still has the name.
    for (int attempt = 0; attempt < 10; ++attempt) {
        bool existed = false;
        int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) {
            existed = true;
            fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        }
        if (fd < 0)
            return Result::NoLock;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            ::close(fd);
            return why == EWOULDBLOCK ? Result::Held : Result::NoLock;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_ino == named.st_ino
            && held.st_dev == named.st_dev) {
            m_fd = fd;
            m_unfinished = existed;
            const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
            if (::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), size_t(pid.size())) < 0) {
                // Only for the curious reader of the file.
            }
            return Result::Taken;
        }
        ::close(fd);
    }
    return Result::NoLock;
}

void DataLock::release()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

void DataLock::leave()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

} // namespace vorn::app
