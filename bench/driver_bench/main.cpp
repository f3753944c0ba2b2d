// A calculation run over N legs with a model that only writes results, and the results rebuilt:
// the cost of the driver, the posts and the durable commit without any model arithmetic.
// Run: build/benchmarks/driver_bench [legs] [runs]
#include "app/datafolder.h"
#include "common/legfields.h"
#include "models/calc/legmodel.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "trips/calc/driver.h"
#include "trips/results/resulttable.h"
#include "trips/tripsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace vorn;

namespace {

struct Writer : calc::LegModel {
    explicit Writer(db::Dataset &legs) : m_legs(legs) {}
    void GetEmissions() override
    {
        m_legs.edit();
        int i = 0;
        for (const char *f : {"COby", "HCby", "NOxBy", "CO2By", "PartBy", "SO2By", "MJBy", "COland", "HCland",
                              "NOxLand", "CO2Land", "PartLand", "SO2Land", "MjLand"})
            m_legs.setValue(QLatin1String(f), 0.1 * ++i);
        m_legs.setValue(QStringLiteral("DPctBy"), 0.3);
        m_legs.setValue(QStringLiteral("DPctLand"), 0.7);
        m_legs.setValue(QStringLiteral("EmisCalc"), true);
        m_legs.post();
    }
    db::Dataset &m_legs;
};

struct Prep : trips::LegPreparer {
    void prepare(const db::Dataset &, int) override {}
    bool hasFuel(int) const override { return true; }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int legsWanted = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/");
    for (const char *sub : {"systemdata/emptydb", "brugerdata/person/tmp", "brugerdata/gods/tmp", "brugerdata/temp"})
        QDir().mkpath(root + QLatin1String(sub));
    const QString built = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../systemdata"));
    QFile::copy(built + QStringLiteral("/system_data.mdb"), root + QStringLiteral("systemdata/system_data.mdb"));
    QFile::copy(built + QStringLiteral("/emptydb/person.mdb"), root + QStringLiteral("brugerdata/person/tmp/temp.mdb"));

    ui::ConsoleUi ui;
    app::DataFolder folder(root);
    db::Connection system(QStringLiteral("VORNData"));
    trips::TripSession s(Side::Passenger, folder, system, ui);
    s.FormCreate();
    s.openAtActivation();
    {
        db::Transaction t(s.VORNUser);
        for (int i = 0; i < legsWanted; ++i) {
            s.TureT.append();
            s.TureT.setValue(QStringLiteral("Turnr"), 1 + i / 4);
            s.TureT.setValue(QStringLiteral("Deltur"), 1 + i % 4);
            s.TureT.setValue(QStringLiteral("Type"), QStringLiteral("Bil"));
            s.TureT.setValue(QStringLiteral("Navn"), QStringLiteral("EURO5 Benzin"));
            s.TureT.setValue(QStringLiteral("Dist"), 10.0 + i);
            s.TureT.setValue(QStringLiteral("DPctVejL"), 40.0);
            s.TureT.setValue(QStringLiteral("FuelID"), 1);
            s.TureT.setValue(QStringLiteral("UserBlgPers"), 1.0);
            s.TureT.setValue(QStringLiteral("VehShare"), 25.0);
            s.TureT.post();
        }
        t.commit();
    }
    Writer car(s.TureT);
    Prep prep;
    trips::DriverHooks hooks;
    hooks.buildResults = [&] { trips::rebuildResults(Side::Passenger, system, s.VORNUser); };
    trips::CalcDriver driver(s, prep, {nullptr, &car, nullptr, nullptr, nullptr, nullptr}, hooks);
    std::printf("legs\trun\tms\n");
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        driver.Alleture1Click();
        std::printf("%d\t%d\t%.1f\n", legsWanted, r + 1, t.nsecsElapsed() / 1e6);
    }
    return 0;
}
