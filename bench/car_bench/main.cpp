// Times 1,000 car legs through the car model on a copy of the built system database:
// preparing the context and computing each leg, with the leg rows posted to a working database.
//   car_bench [legs]
#include "common/legfields.h"
#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "models/road/tpbilf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace vorn;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    const QString systemPath = dir.filePath(QStringLiteral("system_data.mdb"));
    const QString legPath = dir.filePath(QStringLiteral("temp.mdb"));
    if (!QFile::copy(QStringLiteral(VORN_BUILD_DIR "/systemdata/system_data.mdb"), systemPath)) {
        std::fprintf(stderr, "car_bench: build the data tree first\n");
        return 1;
    }
    try {
        db::Connection sys(QStringLiteral("bench-sys"));
        sys.setDatabasePath(systemPath);
        sys.open();
        for (int p = 1; p <= 3; ++p)
            sys.exec(QStringLiteral("INSERT OR REPLACE INTO StromPro VALUES (?, 'Metode', 300, 100, 20, 50, 400, 15, 2.5)"), {p});

        // The shipped cars, round and round, with the defaults a vehicle choice copies.
        struct Car { int id; QString name, fuelType; int fuelId; double l100, el, elKm, skm; };
        QList<Car> cars;
        {
            QSqlQuery q = sys.query(QStringLiteral("SELECT ID, Beskrivelse, FuelType, FuelID, D_l100Km, D_ElPerKm, D_HybridKmEL, sKM FROM Pbil"));
            while (q.next())
                cars.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toDouble(),
                             q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble()});
            q.finish();
        }
        db::Connection user(QStringLiteral("bench-user"));
        {
            QFile::remove(legPath);
            QFile f(legPath);
            f.open(QIODevice::WriteOnly);
        }
        user.setDatabasePath(legPath);
        user.open();
        user.exec(legTableDdl(Side::Passenger));
        user.begin();
        for (int i = 0; i < count; ++i) {
            const Car &c = cars.at(i % cars.size());
            user.exec(QStringLiteral("INSERT INTO Pture (Turnr, Deltur, VID, Navn, FuelType, FuelID, Dist, DPctVejB, DPctVejL, DPctMotB, "
                                     "DPctMotL, HastBy, HastLand, HastMotB, HastMotL, Temp, Kold, Slitage, VehShare, EURO56Correction, "
                                     "Elprod, D_L100Km, D_ElPerKm, D_HybridKmEL, MedregnUpstream, Anv_ElPerKm, Anv_L100Km, "
                                     "Anv_HybridKmEL) VALUES (?, 1, ?, ?, ?, ?, ?, 32, 44, 7, 17, 30, 70, 110, 110, 8.5, 1, ?, 100, 1, "
                                     "2, ?, ?, ?, 1, 0, 0, 0)"),
                      {i + 1, c.id, c.name, c.fuelType, c.fuelId, 5.0 + i % 50, c.skm, c.l100, c.el, c.elKm});
        }
        user.commit();

        ui::ConsoleUi ui;
        calc::CalcContext ctx(Side::Passenger);
        db::Dataset legs(user);
        legs.setTable(QStringLiteral("Pture"));
        db::Dataset stromPro(sys);
        stromPro.setTable(QStringLiteral("StromPro"));
        stromPro.open();
        StromProView view(stromPro);
        models::TPBilF model(ui, sys, legs, ctx, view);

        QElapsedTimer load;
        load.start();
        ctx.LoadPBilParm(sys, ui);
        ctx.LoadFuelTable(sys);
        legs.open();
        model.openTables();
        const qint64 loadMs = load.elapsed();

        // One run inside a transaction of the working database (each post is then not a disk
        // sync of its own), and one with every post committed on its own.
        for (bool oneTransaction : {true, false}) {
            user.exec(QStringLiteral("UPDATE Pture SET EmisCalc = 0, COby = NULL, COland = NULL, MjLand = NULL, MJBy = NULL"));
            legs.refresh();
            QElapsedTimer run;
            run.start();
            int computed = 0;
            if (oneTransaction)
                user.begin();
            for (legs.first(); !legs.eof(); legs.next()) {
                model.e.locate(QStringLiteral("Beskrivelse"), legs.value(QStringLiteral("Navn")));
                ctx.prepare(legs, 1);
                model.GetEmissions();
                computed += legs.asBool(QStringLiteral("EmisCalc")) ? 1 : 0;
            }
            if (oneTransaction)
                user.commit();
            const qint64 runMs = run.elapsed();
            std::printf("%s: %d of %d car legs (%lld distinct cars) computed and posted in %lld ms (%.3f ms per leg)\n",
                        oneTransaction ? "one transaction" : "a commit per leg", computed, count,
                        static_cast<long long>(cars.size()), static_cast<long long>(runMs), double(runMs) / count);
        }
        std::printf("caches and tables loaded: %lld ms\n", static_cast<long long>(loadMs));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "car_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
