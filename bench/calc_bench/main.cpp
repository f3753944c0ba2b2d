// Runs the calculation over every leg of a scenario file without a screen and prints one line per
// leg, then the times of the open and of the run and the peak memory. The scenario is copied
// first; the tree's system database is used (its result table is rebuilt). The data tree is held
// for the whole run, as VORN holds it; its working databases are not touched. A run that does not
// end with its results stored exits with 1 and says what failed.
//
//   calc_bench [--data <folder>] <scenario file> P|G [--intercity 0|1]
//                                          calculate a copy of the scenario; an intercity leg
//                                          that asks which kind of train runs gets the answer
//                                          (0 electric set, 1 IC3; without it, none)
//   calc_bench [--data <folder>] --make <N> <file> [--side P|G --mode TYPE]
//                                          write a scenario of N legs of one mode (TYPE the leg's
//                                          Type text: Bil, Bus, Varebil, Lastbil ...); without
//                                          side and mode, passenger cars
//   --data: the folder whose systemdata/ and brugerdata/ are used; without it, the folder above
//   calc_bench's own (the build folder).
#include "make.h"
#include "runtree.h"

#include "app/appservices.h"
#include "app/sideset.h"
#include "common/legfields.h"
#include "models/rail/intercitychooser.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/ui/scriptedui.h"
#include "trips/calc/sidedriver.h"
#include "trips/results/resulttable.h"
#include "trips/scenario.h"
#include "trips/tripsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include "../common/benchsupport.h"

using namespace vorn;
using vorn::bench::peakRssMb;
using vorn::bench::cpuSeconds;

namespace {

int usage()
{
    std::fprintf(stderr, "brug: calc_bench [--data <mappe>] <scenariefil> P|G [--intercity 0|1]\n"
                         "       calc_bench [--data <mappe>] --make <antal> <fil> [--side P|G --mode TYPE]\n");
    return 2;
}

QString programFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

// <N> <file> [--side P|G --mode TYPE]
int make(const QStringList &args, const QString &dataFolder)
{
    bool ok = false;
    const int n = args[0].toInt(&ok);
    if (!ok || n < 0)
        return usage();
    QString side = QStringLiteral("P");
    QString mode;
    for (int i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        if (args[i] == QLatin1String("--side"))
            side = args[i + 1];
        else if (args[i] == QLatin1String("--mode"))
            mode = args[i + 1];
        else
            return usage();
    }
    if (side != QLatin1String("P") && side != QLatin1String("G"))
        return usage();
    // Without a mode: passenger cars, as before modes could be chosen.
    if (mode.isEmpty()) {
        if (side != QLatin1String("P"))
            return usage();
        mode = QStringLiteral("Bil");
    }
    const Side s = side == QLatin1String("P") ? Side::Passenger : Side::Freight;
    // The working databases may hold the window's legs, or legs kept for the next start.
    if (app::DataFolder(dataFolder).isProgramDatabase(args[1])) {
        std::fprintf(stderr, "Filen %s er en af programmets egne databaser; der skrives ikke et scenario i den.\n",
                     qPrintable(QDir::toNativeSeparators(args[1])));
        return 1;
    }
    bench::RunTree tree;
    if (!tree.take(dataFolder, s))
        return 1;
    return bench::makeScenario(n, args[1], s, mode, tree.folder());
}

const char *outcomeText(trips::CalcDriver::Outcome o)
{
    using O = trips::CalcDriver::Outcome;
    switch (o) {
    case O::NotRun: return "ingen turkæder";
    case O::NothingCounted: return "ingen deltur kunne beregnes";
    case O::Completed: return "gemt";
    case O::Stopped: return "stoppet af en fejl; delturene beregnet før fejlen er gemt";
    case O::NotStored: return "beregningen kunne ikke gemmes";
    case O::ResultsFailed: return "resultattabellerne kunne ikke dannes";
    }
    return "";
}

// The intercity question answered without a screen.
class FixedIntercityAnswer : public models::IntercityChooser {
public:
    explicit FixedIntercityAnswer(int answer) : m_answer(answer) {}
    int choose(int, int) override { return m_answer; }

private:
    int m_answer;
};

// The console's messages, naming the user's file where the copy's name would stand.
class ShownAsUi : public ui::ConsoleUi {
public:
    explicit ShownAsUi(std::function<QString(QString)> shown) : m_shown(std::move(shown)) {}
    ui::Button message(ui::MessageKind kind, const QString &text, ui::Buttons buttons, const QString &title) override
    {
        return ConsoleUi::message(kind, m_shown(text), buttons, title);
    }

private:
    std::function<QString(QString)> m_shown;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QString dataFolder = programFolder();
    if (const int at = int(args.indexOf(QLatin1String("--data"))); at > 0) {
        if (at + 1 >= args.size())
            return usage();
        dataFolder = args[at + 1];
        args.remove(at, 2);
    }
    if (args.size() >= 4 && args[1] == QLatin1String("--make"))
        return make(args.mid(2), dataFolder);
    int intercity = models::IntercityChooser::None;
    if (args.size() == 5 && args[3] == QLatin1String("--intercity") && (args[4] == QLatin1String("0") || args[4] == QLatin1String("1")))
        intercity = args[4].toInt();
    else if (args.size() != 3)
        return usage();
    if (args[2] != QLatin1String("P") && args[2] != QLatin1String("G"))
        return usage();
    FixedIntercityAnswer answer(intercity);
    const Side side = args[2] == QLatin1String("P") ? Side::Passenger : Side::Freight;
    const QString file = args[1];

    bench::RunTree tree;
    if (!tree.take(dataFolder, side) || !tree.copyScenario(file))
        return 1;
    const QString copy = tree.scenario();
    // Every text names the user's file, not the copy.
    const auto shown = [&](QString text) { return text.replace(QDir::toNativeSeparators(copy), QDir::toNativeSeparators(file)); };

    ShownAsUi ui(shown);
    app::AppServices services(tree.folder(), ui);
    services.intercity = &answer;
    try {
        services.system.setDatabasePath(services.folder.systemDb());
        services.system.open();
        app::HeadlessSide s(side, services);
        s.open();
        trips::TripSession &session = s.session();
        session.TureT.close();
        session.VORNUser.close();
        session.VORNUser.setDatabasePath(copy);
        QElapsedTimer t;
        const double cpuAtOpen = cpuSeconds();
        t.start();
        // As the open button does: the file's check, then its legs.
        {
            const QString why = trips::ScenarioService(session).checkScenarioFile(copy, file);
            if (!why.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(why));
                return 1;
            }
        }
        session.TureT.open();
        const double openMs = t.nsecsElapsed() / 1e6;
        const double openCpu = cpuSeconds() - cpuAtOpen;

        trips::DriverHooks hooks;
        hooks.buildResults = [&] { trips::rebuildResults(side, services.system, session.VORNUser); };
        trips::SideDriver driver(session, hooks);
        const double cpuAtRun = cpuSeconds();
        t.restart();
        driver.Alleture1Click();
        const double ms = t.nsecsElapsed() / 1e6;
        const double runCpu = cpuSeconds() - cpuAtRun;
        const trips::CalcDriver::Outcome outcome = driver.driver().outcome();
        if (outcome != trips::CalcDriver::Outcome::Completed) {
            // Nothing is printed as a result that the file does not hold.
            std::fprintf(stderr, "beregningen mislykkedes: %s\n", outcomeText(outcome));
            return 1;
        }

        const char *perKm[] = {"COby", "HCby", "NOxBy", "CO2By", "PartBy", "SO2By", "MJBy",
                               "COland", "HCland", "NOxLand", "CO2Land", "PartLand", "SO2Land", "MjLand"};
        std::printf("Turnr\tDeltur\tType\tNavn\tEmisCalc\tDist\tDPctBy\tDPctLand");
        for (const char *f : perKm)
            std::printf("\t%s", f);
        std::printf("\tCO_g\tHC_g\tNOx_g\tCO2_g\tPart_g\tSO2_g\tMJ\n");
        db::Dataset &legs = session.TureT;
        const auto at = [&](const char *f) { return legs.fieldIndex(QLatin1String(f)); };
        const int turnr = at("Turnr"), deltur = at("Deltur"), type = at("Type"), name = at("Navn"), calc = at("EmisCalc");
        const int dist = at("Dist"), by = at("DPctBy"), land = at("DPctLand");
        int perKmAt[14];
        for (int p = 0; p < 14; ++p)
            perKmAt[p] = at(perKm[p]);
        std::string line;
        for (int i = 0; i < legs.recordCount(); ++i) {
            const auto v = [&](int f) { return legs.valueAt(i, f); };
            const auto d = [&](int f) { return v(f).toDouble(); };
            line.clear();
            line += std::to_string(v(turnr).toLongLong());
            line += '\t';
            line += std::to_string(v(deltur).toLongLong());
            line += '\t';
            line += v(type).toString().toLocal8Bit().constData();
            line += '\t';
            line += v(name).toString().toLocal8Bit().constData();
            line += v(calc).toBool() ? "\t1" : "\t0";
            const double km = d(dist), urban = d(by), rural = d(land);
            for (double x : {km, urban, rural})
                bench::appendG(line, x);
            double values[14];
            for (int p = 0; p < 14; ++p)
                bench::appendG(line, values[p] = d(perKmAt[p]));
            for (int p = 0; p < 7; ++p)
                bench::appendG(line, (values[p] * urban + values[p + 7] * rural) * km);
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
        }
        std::fprintf(stderr, "%d ben (%d beregnet, %d afvist): indlæst %.1f ms (cpu %.2f s), beregnet %.1f ms (cpu %.2f s), "
                             "højeste hukommelse %.0f MB\n",
                     legs.recordCount(), driver.driver().counted(), driver.driver().refused(), openMs, openCpu, ms, runCpu,
                     peakRssMb());
        std::printf("# indlaes_ms\t%.1f\n# tid_ms\t%.1f\n# cpu_s\t%.2f\n# rss_mb\t%.0f\n", openMs, ms, runCpu, peakRssMb());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(shown(errorText(e))));
        return 1;
    }
    return 0;
}
