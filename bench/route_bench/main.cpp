// The route finder on the built rail network, without a screen.
//
//   route_bench FROM TO    the passenger route between two stations (names as in PByNavne): its
//                          km, urban and rural km and its pieces
//   route_bench            routes between all ordered pairs of stations: pairs per second and
//                          the slowest pair
#include "models/rail/railnetwork.h"
#include "models/road/keyedrow.h"
#include "platform/db/connection.h"
#include "platform/errors/errors.h"
#include "platform/ui/scriptedui.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

using namespace vorn;

namespace {

QString systemDb()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../systemdata/system_data.mdb"));
}

int placeNr(db::Connection &db, const QString &name)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT ByNr FROM PByNavne WHERE ByNavn = ?"), {name});
    const int nr = q.next() ? q.value(0).toInt() : -1;
    q.finish();
    return nr;
}

int oneRoute(db::Connection &db, models::RailNetwork &net, const QString &from, const QString &to)
{
    const int a = placeNr(db, from);
    const int b = placeNr(db, to);
    if (a < 0 || b < 0) {
        std::fprintf(stderr, "ukendt station: %s\n", qPrintable(a < 0 ? from : to));
        return 1;
    }
    const auto r = net.walk(a, b);
    if (!r)
        return 1;
    std::printf("%s - %s: %.3f km, by %.3f km, land %.3f km, %zu stykker\n", qPrintable(from), qPrintable(to), r->km,
                r->urbanKm, r->ruralKm, r->pieces.size());
    for (const models::RoutePiece &p : r->pieces)
        std::printf("  segment %d: %s", p.segment, qPrintable(models::RailNetwork::routeLine(p, QStringLiteral("tog"), QString())));
    return 0;
}

int allPairs(db::Connection &db, models::RailNetwork &net)
{
    // Every station of the network that a list offers.
    QList<int> stations;
    QSqlQuery q = db.query(QStringLiteral("SELECT K.KnudeID FROM shrlknud K JOIN PByNavne B ON B.ByNr = K.KnudeID "
                                          "WHERE B.Alle = 1 ORDER BY K.KnudeID"));
    while (q.next())
        stations << q.value(0).toInt();
    q.finish();
    // As a calculation run reads: under one read lock.
    models::ReadScope reading(db);
    QElapsedTimer total;
    total.start();
    qint64 slowest = -1;
    int slowFrom = 0;
    int slowTo = 0;
    long pairs = 0;
    double km = 0;
    for (int a : stations) {
        for (int b : stations) {
            if (a == b)
                continue;
            QElapsedTimer t;
            t.start();
            const auto r = net.walk(a, b);
            const qint64 ns = t.nsecsElapsed();
            if (!r) {
                std::fprintf(stderr, "ingen rute %d - %d\n", a, b);
                return 1;
            }
            km += r->km;
            ++pairs;
            if (ns > slowest) {
                slowest = ns;
                slowFrom = a;
                slowTo = b;
            }
        }
    }
    const double s = total.nsecsElapsed() / 1e9;
    std::printf("%d stationer, %ld par på %.3f s: %.0f par/s, %.1f µs pr. par; gennemsnit %.1f km\n", int(stations.size()), pairs, s,
                pairs / s, 1e6 * s / pairs, km / pairs);
    std::printf("langsomste par: %s - %s, %.1f µs\n", qPrintable(net.GetByNavn(slowFrom)), qPrintable(net.GetByNavn(slowTo)),
                slowest / 1e3);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 1 && args.size() != 3) {
        std::fprintf(stderr, "brug: route_bench [FRA TIL]\n");
        return 2;
    }
    try {
        db::Connection db(QStringLiteral("route_bench"));
        db.setDatabasePath(systemDb());
        db.open();
        ui::ConsoleUi ui;
        models::RailNetwork net(db, ui, models::RailSide::Passenger);
        net.open();
        return args.size() == 3 ? oneRoute(db, net, args[1], args[2]) : allPairs(db, net);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText(e)));
        return 1;
    }
}
