// A child process for the tests that meets a fault a test process must not meet itself:
//
//   vorn_fault_child copy <limit bytes> over|new <source> <target>
//       copies with a file size limit (RLIMIT_FSIZE), as on a full disk; prints the outcome and
//       the reason, exits 0 when the copy was made, 1 when it failed
//   vorn_fault_child crash <database> <sql>
//       runs the SQL in a transaction with a tiny page cache, so changed pages reach the file
//       before the commit, then dies without committing: a crash that leaves a hot journal
//   vorn_fault_child start <program folder> [die]
//       starts VORN's start-up on the data tree; prints "started" or "refused" and the
//       messages; exits 0 when started (after dying without a clean end with "die"), 1 when
//       the start threw
//   vorn_fault_child calc <program folder> <passenger scenario> <room KB>|measure
//       opens the scenario on the data tree and runs the calculation over it with the address
//       space limited to what the process has before the run plus the room given; prints
//       "completed" or "failed" and the messages, and exits 0 or 1. With "measure" no limit is
//       set, and it prints "room <KB>": how far the address space grew beyond that point
//   vorn_fault_child check <program folder> <passenger scenario> <room KB>|measure
//       the open button's check of the scenario under the same limit; prints "checked", the
//       check's answer ("ok" when it found nothing) and, with "measure", the room it took
#include "app/appservices.h"
#include "app/datafolder.h"
#include "app/sideset.h"
#include "app/startup.h"
#include "platform/db/connection.h"
#include "platform/db/dbfiles.h"
#include "platform/errors/errors.h"
#include "platform/files/filecopy.h"
#include "platform/ui/scriptedui.h"
#include "trips/calc/sidedriver.h"
#include "trips/results/resulttable.h"
#include "trips/scenario.h"
#include "trips/tripsession.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A line of /proc/self/status in KB ("VmSize", "VmPeak"); -1 when it cannot be read.
qint64 statusKb(const char *name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Limits the address space to what the process has now plus room KB ("measure": no limit).
bool limitRoom(const QString &room, qint64 before)
{
    if (room == QLatin1String("measure"))
        return true;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(before + room.toLongLong()) * 1024;
    return before >= 0 && setrlimit(RLIMIT_AS, &limit) == 0;
}

int check(const QStringList &a)
{
    using namespace vorn;
    ui::ScriptedUi ui;
    app::AppServices services{app::DataFolder(a[2]), ui};
    try {
        services.system.setDatabasePath(services.folder.systemDb());
        services.system.open();
        app::HeadlessSide side(Side::Passenger, services);
        side.open();
        trips::ScenarioService scenarios(side.session());
        const qint64 before = statusKb("VmSize");
        if (!limitRoom(a[4], before))
            return 3;
        const QString why = scenarios.checkScenarioFile(a[3]);
        std::printf("checked\n%s\n", why.isEmpty() ? "ok" : qPrintable(why));
        if (a[4] == QLatin1String("measure"))
            std::printf("room %lld\n", statusKb("VmPeak") - before);
    } catch (const std::exception &e) {
        std::printf("failed\n%s\n", qPrintable(errorText(e)));
        return 1;
    }
    std::fflush(nullptr);
    return 0;
}

int calculate(const QStringList &a)
{
    using namespace vorn;
    ui::ScriptedUi ui;
    app::AppServices services{app::DataFolder(a[2]), ui};
    int code = 1;
    try {
        services.system.setDatabasePath(services.folder.systemDb());
        services.system.open();
        app::HeadlessSide side(Side::Passenger, services);
        side.open();
        trips::TripSession &s = side.session();
        s.TureT.close();
        s.VORNUser.close();
        s.VORNUser.setDatabasePath(a[3]);
        s.TureT.open();
        trips::DriverHooks hooks;
        hooks.buildResults = [&] { trips::rebuildResults(Side::Passenger, services.system, s.VORNUser); };
        trips::SideDriver driver(s, hooks);
        const qint64 before = statusKb("VmSize");
        const bool measure = a[4] == QLatin1String("measure");
        if (!limitRoom(a[4], before))
            return 3;
        driver.Alleture1Click();
        const bool completed = driver.driver().outcome() == trips::CalcDriver::Outcome::Completed;
        std::printf("%s\n", completed ? "completed" : "failed");
        if (measure)
            std::printf("room %lld\n", statusKb("VmPeak") - before);
        code = completed ? 0 : 1;
    } catch (const std::exception &e) {
        std::printf("failed\n%s\n", qPrintable(errorText(e)));
    }
    std::printf("%s\n", qPrintable(ui.messages().join(QLatin1Char('\n'))));
    std::fflush(nullptr);
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 6 && a[1] == QLatin1String("copy")) {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = rlim_t(a[2].toLongLong());
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing us
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        const vorn::files::CopyResult r = a[3] == QLatin1String("over") ? vorn::files::copyOverwrite(a[4], a[5])
                                                                         : vorn::files::copyNoOverwrite(a[4], a[5]);
        std::printf("%s\n%s\n", r.ok() ? "ok" : "failed", qPrintable(r.reason));
        return r.ok() ? 0 : 1;
    }
    if (a.size() == 4 && a[1] == QLatin1String("crash")) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash"));
        db.setDatabaseName(a[2]);
        if (!db.open())
            return 3;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA cache_size = 1")) || !q.exec(QStringLiteral("BEGIN")) || !q.exec(a[3])) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 3;
        }
        std::fflush(nullptr);
        _exit(9); // no commit, no rollback, no clean-up
    }
    if ((a.size() == 3 || a.size() == 4) && a[1] == QLatin1String("start")) {
        vorn::ui::ScriptedUi ui;
        vorn::db::Connection sys(QStringLiteral("sys"));
        vorn::app::StartState state;
        vorn::app::Startup startup(vorn::app::DataFolder(a[2]), sys, ui, state);
        try {
            startup.run();
        } catch (const std::exception &e) {
            std::printf("refused\n%s\n", qPrintable(vorn::errorText(e)));
            return 1;
        }
        std::printf("started\n%s\n", qPrintable(ui.messages().join(QLatin1Char('\n'))));
        std::fflush(nullptr);
        if (a.size() == 4 && a[3] == QLatin1String("die"))
            _exit(0); // no clean end: the lock file stays
        return 0;
    }
    if (a.size() == 5 && a[1] == QLatin1String("calc"))
        return calculate(a);
    if (a.size() == 5 && a[1] == QLatin1String("check"))
        return check(a);
    std::fprintf(stderr, "brug: vorn_fault_child copy <grænse> over|new <kilde> <mål> | crash <database> <sql> | start <programmappe> [die]"
                         " | calc|check <programmappe> <scenarie> <plads KB>|measure\n");
    return 2;
}
