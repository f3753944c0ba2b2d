#include "runtree.h"

#include "app/texts.h"
#include "platform/files/filecopy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn::bench {

namespace {

const char *const kScenario = "scenario.mdb";
const char *const kAlive = "run.lock";
// What SQLite may keep beside a database under its name.
const char *const kBeside[] = {"-journal", "-wal", "-shm"};

const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What a run may leave in its temporary folder, files first, then its folders from the deepest;
// written once before the signal handlers are set, read only by them.
constexpr int kMaxLeft = 24;
const char *g_left[kMaxLeft];
int g_leftCount = 0;
const char *g_treeLock = nullptr; // the tree's lock file, when this run made it

void removeRunAndDie(int sig)
{
    for (int i = 0; i < g_leftCount; ++i)
        if (::unlink(g_left[i]) != 0 && errno == EISDIR)
            ::rmdir(g_left[i]);
    for (int i = 0; i < g_leftCount; ++i)
        ::rmdir(g_left[i]);
    if (g_treeLock)
        ::unlink(g_treeLock);
    // The handler was set to run once: the signal now ends the program as it would have.
    ::raise(sig);
}

void leaveOnSignal(const QStringList &paths, const QString &treeLock)
{
    for (const QString &p : paths)
        if (g_leftCount < kMaxLeft)
            g_left[g_leftCount++] = ::strdup(QFile::encodeName(p).constData());
    if (!treeLock.isEmpty())
        g_treeLock = ::strdup(QFile::encodeName(treeLock).constData());
    struct sigaction sa {};
    sa.sa_handler = removeRunAndDie;
    sa.sa_flags = SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : kStopSignals)
        ::sigaction(sig, &sa, nullptr);
}

// Temporary folders of runs that were killed (their holder is gone) and are older than a minute.
void removeDeadRuns()
{
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QDir base(QDir::tempPath());
    for (const QFileInfo &d : base.entryInfoList({QStringLiteral("calc_bench-*")}, QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        if (d.ownerId() != ::getuid() || d.lastModified().toUTC() > old)
            continue;
        const int fd = ::open(QFile::encodeName(d.absoluteFilePath() + QLatin1Char('/') + QLatin1String(kAlive)).constData(),
                              O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool dead = fd >= 0 ? ::flock(fd, LOCK_EX | LOCK_NB) == 0 : errno == ENOENT;
        if (dead)
            QDir(d.absoluteFilePath()).removeRecursively();
        if (fd >= 0)
            ::close(fd);
    }
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Copies the regular file source to the new file target; empty when done, else why in Danish,
// naming the user's file. Reads no more than the file held when it was opened.
QString copyRegularFile(const QString &source, const QString &target)
{
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const auto cannotRead = [&source](int errnum) {
        return QStringLiteral("Filen %1 kan ikke læses: %2")
            .arg(shown(source), errnum == EACCES || errnum == EPERM ? QStringLiteral("du har ikke adgang til at læse den")
                                                                    : files::systemReason(errnum));
    };
    if (in < 0)
        return errno == ENOENT ? QStringLiteral("Filen %1 findes ikke.").arg(shown(source)) : cannotRead(errno);
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        const int why = errno;
        ::close(in);
        return cannotRead(why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(in);
        return QStringLiteral("%1 er ikke en almindelig fil (men en mappe, en enhed eller lignende) og kan ikke indlæses som "
                              "scenario.")
            .arg(shown(source));
    }
    const QByteArray to = QFile::encodeName(target);
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QString why;
    const auto cannotCopy = [&source](int errnum) {
        return QStringLiteral("Filen %1 kan ikke kopieres til den midlertidige mappe %2: %3")
            .arg(shown(source), shown(QDir::tempPath()), files::systemReason(errnum));
    };
    if (out < 0) {
        why = cannotCopy(errno);
    } else {
        static constexpr qint64 kChunk = 1 << 16;
        QByteArray buffer(kChunk, Qt::Uninitialized);
        for (qint64 left = st.st_size; left > 0 && why.isEmpty();) {
            const ssize_t n = ::read(in, buffer.data(), size_t(std::min(left, kChunk)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = cannotRead(errno);
                break;
            }
            if (n == 0)
                break; // it got shorter meanwhile: what is there is copied
            left -= n;
            for (const char *p = buffer.constData(), *end = p + n; p < end && why.isEmpty();) {
                const ssize_t w = ::write(out, p, size_t(end - p));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    why = cannotCopy(w < 0 ? errno : EIO);
                else
                    p += w;
            }
        }
        if (::close(out) != 0 && why.isEmpty())
            why = cannotCopy(errno);
        if (!why.isEmpty())
            ::unlink(to.constData());
    }
    ::close(in);
    return why;
}

} // namespace

RunTree::RunTree() = default;

RunTree::~RunTree()
{
    for (int sig : kStopSignals)
        std::signal(sig, SIG_DFL);
    // Legs that a run which ended without closing left in the working databases were not ours to
    // touch: the lock file stays, so the next start still finds them and keeps them.
    if (m_lock.lastRunUnfinished())
        m_lock.leave();
    else
        m_lock.release();
    if (m_alive >= 0)
        ::close(m_alive);
}

bool RunTree::take(const QString &programFolder, Side side)
{
    const app::DataFolder tree(programFolder);
    if (m_lock.acquire(tree.userFolder() + QStringLiteral("brugerdata/")) == app::DataLock::Result::Held) {
        std::fprintf(stderr, "%s\n", qPrintable(app::texts::alreadyOpen(shown(tree.userFolder()))));
        return false;
    }
    removeDeadRuns();
    m_tmp = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/calc_bench-XXXXXX"));
    if (!m_tmp->isValid()) {
        std::fprintf(stderr, "Der kan ikke laves en midlertidig mappe i %s: %s\n", qPrintable(shown(QDir::tempPath())),
                     qPrintable(m_tmp->errorString()));
        return false;
    }
    const QDir dir(m_tmp->path());
    m_alive = ::open(QFile::encodeName(dir.filePath(QLatin1String(kAlive))).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_alive >= 0)
        ::flock(m_alive, LOCK_EX | LOCK_NB);

    m_folder = tree.withWorkingTree(dir.path());
    const QString working = m_folder.workingDb(side);
    const QString workingDir = QFileInfo(working).absolutePath();
    QStringList left{dir.filePath(QLatin1String(kAlive)), working};
    for (const char *s : kBeside)
        left << working + QLatin1String(s) << dir.filePath(QLatin1String(kScenario)) + QLatin1String(s);
    left << dir.filePath(QLatin1String(kScenario));
    // The folders from the deepest up to the run's own.
    for (QString d = workingDir; d.startsWith(dir.path()) && d.size() >= dir.path().size(); d = QFileInfo(d).absolutePath())
        left << d;
    leaveOnSignal(left, m_lock.held() && !m_lock.lastRunUnfinished() ? m_lock.path() : QString());

    // The run's own working database, as a start of the program makes it.
    if (!QDir().mkpath(workingDir)) {
        std::fprintf(stderr, "Der kan ikke laves en mappe i %s.\n", qPrintable(shown(dir.path())));
        return false;
    }
    const QString why = copyRegularFile(tree.templateDb(side), working);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return false;
    }
    return true;
}

QString RunTree::scenario() const
{
    return QDir(m_tmp->path()).filePath(QLatin1String(kScenario));
}

bool RunTree::copyScenario(const QString &file)
{
    QString why = copyRegularFile(file, scenario());
    // A journal that a crash left beside the file goes with it: the copy is then opened as the
    // file itself would be, its unfinished transaction rolled back.
    for (const char *s : {"-journal", "-wal"}) {
        const QString beside = file + QLatin1String(s);
        struct stat st {};
        if (why.isEmpty() && ::stat(QFile::encodeName(beside).constData(), &st) == 0)
            why = copyRegularFile(beside, scenario() + QLatin1String(s));
    }
    if (!why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return false;
    }
    return true;
}

} // namespace vorn::bench
