// Times the rebuild of the result table and the opening of the result queries over 1,000
// computed legs per side. Prints milliseconds; not a test.
#include "common/legfields.h"
#include "common/side.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "trips/results/resultqueries.h"
#include "trips/results/resulttable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace vorn;

namespace {

constexpr int kLegs = 1000;

const char *const kResultColumns = "(VehShare DOUBLE, Turnr DOUBLE, Deltur DOUBLE, Kaede_Txt VARCHAR(20), "
                                   "Trip_Txt VARCHAR(30), LandBy TEXT, TranspM VARCHAR(10), Dist DOUBLE, "
                                   "DistBy DOUBLE, DistLand DOUBLE, Part DOUBLE, NOx DOUBLE, SO2 DOUBLE, CO DOUBLE, "
                                   "HC DOUBLE, CO2 DOUBLE, MJ DOUBLE, Blg DOUBLE)";

void createFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
}

void fillLegs(Side side, db::Connection &user)
{
    user.exec(legTableDdl(side));
    const QStringList modes = side == Side::Passenger ? QStringList{"Bil", "Bus", "Tog", "Fly", "Færge"}
                                                      : QStringList{"Varebil", "Lastbil", "Godstog", "Fragtskib", "Godsfærge"};
    const QString load = side == Side::Passenger ? QStringLiteral("UserBlgPers") : QStringLiteral("UserBlgTon");
    db::Transaction t(user);
    const QString sql = QStringLiteral(
        "INSERT INTO %1 (Turnr, Deltur, Kaede_txt, Trip_txt, Type, Dist, DPctBy, DPctLand, VehShare, %2, EmisCalc, "
        "PartBy, NOxBy, SO2By, COby, HCby, CO2By, MJBy, PartLand, NOxLand, SO2Land, COland, HCland, CO2Land, MjLand) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?, ?,?,?,?,?,?,?)")
                            .arg(legTableName(side), load);
    for (int i = 0; i < kLegs; ++i) {
        const int chain = i / 10 + 1;
        const int leg = i % 10 + 1;
        const double by = (i % 5) / 5.0;
        user.exec(sql, {chain, leg, QStringLiteral("Kæde %1").arg(chain), QStringLiteral("Deltur %1").arg(leg),
                        modes[i % modes.size()], 10.0 + i % 90, by, 1 - by, 5.0 + i % 50, 1.0 + chain % 7, 1,
                        0.02, 0.4, 0.001, 1.2, 0.1, 150.0, 2.3, 0.01, 0.3, 0.001, 0.8, 0.05, 130.0, 2.0});
    }
    t.commit();
}

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

void bench(Side side, const QString &folder)
{
    const char *name = side == Side::Passenger ? "passenger" : "freight";
    const QString systemPath = folder + QStringLiteral("/system_%1.mdb").arg(QLatin1String(name));
    const QString userPath = folder + QStringLiteral("/user_%1.mdb").arg(QLatin1String(name));
    createFile(systemPath);
    createFile(userPath);
    db::Connection system(QStringLiteral("VORNData"));
    db::Connection user(QStringLiteral("VORNUser"));
    system.setDatabasePath(systemPath);
    user.setDatabasePath(userPath);
    system.open();
    user.open();
    system.exec(QStringLiteral("CREATE TABLE %1 %2").arg(resultTableName(side), QLatin1String(kResultColumns)));
    fillLegs(side, user);

    QElapsedTimer t;
    for (int run = 1; run <= 3; ++run) {
        t.start();
        trips::rebuildResults(side, system, user);
        std::printf("%s: rebuildResults over %d legs, run %d: %.2f ms\n", name, kLegs, run, ms(t));
    }

    trips::ResultQueries q(side, system, user);
    using RQ = trips::resultsql::ResultQuery;
    const std::pair<RQ, const char *> queries[] = {{RQ::T1, "T1Query"}, {RQ::T2, "T2Query"}, {RQ::T3, "T3Query"},
                                                   {RQ::T4, "T4Query"}, {RQ::T5, "T5Query"}, {RQ::TurNr, "TurNrQ"}};
    double total = 0;
    for (const auto &[which, label] : queries) {
        t.start();
        q.open(which);
        const double m = ms(t);
        total += m;
        std::printf("%s: open %s (%d rows): %.2f ms\n", name, label, q.query(which).recordCount(), m);
    }
    std::printf("%s: open all result queries: %.2f ms\n", name, total);

    t.start();
    q.buildResults();
    q.openAll();
    std::printf("%s: rebuild and reopen every query as after a run: %.2f ms\n", name, ms(t));

    for (int unit = 0; unit < 5; ++unit) {
        t.start();
        q.setUnit(RQ::T3, unit);
        std::printf("%s: T3Query unit %d: %.2f ms\n", name, unit, ms(t));
    }
    q.closeAll();
    system.close();
    user.close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    try {
        bench(Side::Passenger, dir.path());
        bench(Side::Freight, dir.path());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
