// The trip window's path over a scenario file, without a screen: the start window chooses the
// side, the window opens a copy of the scenario ("Åbn scenario"), calculates every leg ("Beregn
// emissioner", which rebuilds the results and fills the result page with its grids); with
// --charts every result tab then draws its chart as well. Prints the time of each step and the
// peak memory; the total is the open and the calculation shown. The build's data tree is copied
// first, so the build's own databases stay as they are.
//
//   QT_QPA_PLATFORM=offscreen window_bench <scenario file> P|G [--charts]
#include "app/appservices.h"
#include "app/gui/tstartf.h"
#include "app/gui/windowsets.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "trips/gui/resultpage.h"
#include "trips/gui/trippage.h"
#include "trips/gui/tripwindow.h"
#include "trips/results/resultqueries.h"
#include "trips/tripsession.h"
#include "trips/views/resultviewstate.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <ctime>
#include "../common/benchsupport.h"

using namespace vorn;
using vorn::bench::copyTree;
using vorn::bench::peakRssMb;
using vorn::bench::cpuSeconds;

namespace {

struct Step {
    const char *name;
    double ms;
    double cpu;
    double rss;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool charts = args.size() == 4 && args[3] == QLatin1String("--charts");
    if ((args.size() != 3 && !charts) || (args[2] != QLatin1String("P") && args[2] != QLatin1String("G"))) {
        std::fprintf(stderr, "brug: window_bench <scenariefil> P|G [--charts]\n");
        return 2;
    }
    const bool passenger = args[2] == QLatin1String("P");

    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/vorn");
    for (const char *sub : {"/brugerdata/person/tmp", "/brugerdata/gods/tmp", "/brugerdata/temp", "/scenarier"})
        QDir().mkpath(root + QLatin1String(sub));
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    const QString scenario = root + (passenger ? QStringLiteral("/scenarier/scenarie.VPDat") : QStringLiteral("/scenarier/scenarie.mdb"));
    if (!copyTree(program + QStringLiteral("/systemdata"), root + QStringLiteral("/systemdata"))
        || !QFile::copy(args[1], scenario)) {
        std::fprintf(stderr, "kan ikke kopiere data og scenarie til %s\n", qPrintable(root));
        return 1;
    }
    QFile(scenario).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    std::vector<Step> steps;
    QElapsedTimer t;
    double cpu0 = cpuSeconds();
    const auto lap = [&](const char *name) {
        QCoreApplication::processEvents();
        steps.push_back({name, t.nsecsElapsed() / 1e6, cpuSeconds() - cpu0, peakRssMb()});
        t.restart();
        cpu0 = cpuSeconds();
    };

    ui::ScriptedUi ui;
    app::AppServices services(app::DataFolder(root), ui);
    t.start();
    app::TStartF start(services);
    start.show();
    if (passenger)
        start.PersonClick();
    else
        start.GodsClick();
    trips::TripWindow &w = passenger ? static_cast<trips::TripWindow &>(*start.passengerSet().PTureF)
                                      : static_cast<trips::TripWindow &>(*start.freightSet().GTureF);
    lap("side");

    ui.answerText(scenario);
    w.OpenBtClick();
    trips::TripSession &session = w.session();
    const int legs = session.TureT.recordCount();
    lap("open");

    w.Alleture1Click();
    const bool shown = w.Pages->currentWidget() == w.ResultPage;
    // The page lands on "Delture": its query holds a row per computed leg.
    const int results = w.resultQueries().T3Query().recordCount();
    lap("calc+show");

    // What the window has shown: every grid painted once, the assumptions included.
    for (int tab = 0; tab <= trips::views::TabAssumptions; ++tab) {
        w.ResultPage->setActiveTab(tab);
        QCoreApplication::processEvents();
    }
    lap("grids");
    const double shownRss = peakRssMb();

    if (charts) {
        for (int tab = 0; tab < trips::views::kViewTabCount; ++tab) {
            w.ResultPage->setActiveTab(tab);
            w.ResultPage->ChartBtClick();
            QCoreApplication::processEvents();
        }
        lap("charts");
    }

    const QStringList messages = ui.messages();
    double total = 0, totalCpu = 0;
    std::printf("trin\tms\tcpu_s\trss_mb\n");
    for (const Step &s : steps) {
        std::printf("%s\t%.1f\t%.2f\t%.0f\n", s.name, s.ms, s.cpu, s.rss);
        if (std::strcmp(s.name, "side") != 0 && std::strcmp(s.name, "charts") != 0) {
            total += s.ms;
            totalCpu += s.cpu;
        }
    }
    std::printf("# ben\t%d\n# resultater\t%d\n# tid_ms\t%.1f\n# cpu_s\t%.2f\n# rss_mb\t%.0f\n# rss_med_diagrammer_mb\t%.0f\n", legs,
                results, total, totalCpu, shownRss, peakRssMb());
    // The load message is expected; anything more is shown, and no result page is a failure.
    if (messages.size() > 1)
        std::fprintf(stderr, "%s\n", qPrintable(messages.join(QLatin1Char('\n'))));
    if (!shown || results == 0) {
        std::fprintf(stderr, "vinduet viste ingen resultater (%d ben)\n", legs);
        return 1;
    }
    return 0;
}
