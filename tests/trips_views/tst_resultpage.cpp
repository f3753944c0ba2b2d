// The result page over a small calculation: computed legs in the leg table, the result table
// rebuilt, then every tab switched between table and chart, the measures, decimals, units, the
// chain chooser, the assumptions and the ways off the page.
#include "resultfixture.h"
#include "testsupport.h"

#include "platform/db/dataset.h"
#include "platform/ui/qt/wrappedlabel.h"
#include "platform/ui/scriptedui.h"
#include "trips/gui/resultpage.h"
#include "trips/gui/resultpagemodels.h"
#include "trips/reporting/tripreports.h"
#include "trips/results/resultqueries.h"
#include "trips/views/resultchart.h"

#include <QAbstractButton>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace vorn;
using trips::ResultPage;
namespace views = vorn::trips::views;

Q_DECLARE_METATYPE(vorn::Side)

namespace {

// A run's result: the fixture's legs carry their per-km results and EmisCalc; the driver's
// rebuild of the result table and the page's entry follow.
struct Run {
    // setup: SQL run on the user database before the run's results are built.
    explicit Run(Side side, const QList<test::FixtureLeg> &legs = test::standardLegs(), const QString &setup = {})
        : f(side, legs)
        , queries(side, f.system, f.user)
        , page(queries, ui)
    {
        if (!setup.isEmpty())
            f.execUser(setup);
        if (side == Side::Passenger)
            trips::PTureU::BuildResults(queries);
        else
            trips::GTureU::BuildResults(queries);
        page.resize(938, 640);
        page.show();
        page.showResults();
    }
    test::ResultFixture f;
    trips::ResultQueries queries;
    ui::ScriptedUi ui;
    ResultPage page;
};

QString cell(const QTableView *view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

QBarSeries *bars(const QChart *chart)
{
    const QList<QAbstractSeries *> all = chart->series();
    return all.size() == 1 ? qobject_cast<QBarSeries *>(all.first()) : nullptr;
}

QStringList setTitles(const QChart *chart)
{
    QStringList out;
    if (QBarSeries *s = bars(chart))
        for (const QBarSet *set : s->barSets())
            out << set->label();
    return out;
}

int categoryCount(const QChart *chart)
{
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Horizontal);
    auto *x = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
    return x ? int(x->count()) : -1;
}

void checkToolbar(const ResultPage &page, bool tableBt, bool chartBt, bool exportCopy)
{
    QCOMPARE(!page.TableBt->isHidden(), tableBt);
    QCOMPARE(!page.ChartBt->isHidden(), chartBt);
    QCOMPARE(page.ExportBt->isEnabled(), exportCopy);
    QCOMPARE(page.CopyBt->isEnabled(), exportCopy);
    QVERIFY(page.PrintBt->isEnabled());
    QVERIFY(page.HelpBt->isHidden());
}

} // namespace

class TestResultPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void sides_data() { test::addSideRows(); }

    // 99999 persons on a large ferry for 10000 km: 2481941180 g CO2, ten digits before the
    // comma. Every number of the grids shows whole (no "...") at 2, 0 and 9 decimals.
    void tenDigitValuesShowWhole_data() { sides_data(); }
    void tenDigitValuesShowWhole()
    {
        QFETCH(Side, side);
        QList<test::FixtureLeg> legs = test::standardLegs();
        legs << test::FixtureLeg{4, 1, "Stor", "Prinsesse Benedikte", "Færge", 10000, 0, 1, 100, 99999, 1, true,
                                 {0, 0, 0, 0, 0, 0, 0}, {0.1, 2, 0.05, 0.5, 0.1, 248194.118, 4}};
        Run r(side, legs);
        ResultPage &page = r.page;
        const QTableView *perLeg = page.Tabs[views::TabLegs].table;
        bool seen = false;
        for (int row = 0; row < perLeg->model()->rowCount(); ++row)
            seen = seen || cell(perLeg, row, 6).remove('.').startsWith("2481941180");
        QVERIFY(seen);
        auto wholeEverywhere = [&page](const char *where) {
            for (int tab : {views::TabModes, views::TabChains, views::TabLegs}) {
                const QTableView *view = page.Tabs[tab].table;
                const QFontMetrics fm(view->font());
                // The item view's text margins, each side, and the grid line.
                const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
                for (int row = 0; row < view->model()->rowCount(); ++row)
                    for (int c = 1; c < view->model()->columnCount(); ++c) {
                        const QString text = cell(view, row, c);
                        QVERIFY2(view->columnWidth(c) >= fm.horizontalAdvance(text) + margins,
                                 qPrintable(QStringLiteral("%1 tab %2 row %3: %4").arg(where).arg(tab).arg(row).arg(text)));
                    }
            }
        };
        wholeEverywhere("2 decimals");
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(page.Tabs[views::TabLegs].fewerDecimals, Qt::LeftButton);
        wholeEverywhere("0 decimals");
        for (int i = 0; i < 9; ++i)
            QTest::mouseClick(page.Tabs[views::TabLegs].moreDecimals, Qt::LeftButton);
        wholeEverywhere("9 decimals");
    }

    // The widths follow the rows shown: a very large value widens its column while its row is in
    // view, and once it is gone (scrolled away, or left out by the chain filter) the columns are
    // as narrow as the rows shown need again, so that every measure fits without scrolling.
    void widthsFollowTheRowsShown_data() { sides_data(); }
    void widthsFollowTheRowsShown()
    {
        QFETCH(Side, side);
        const int least = side == Side::Passenger ? 55 : 75;
        // Chain 1: 99999 persons (tonnes) on a large ferry for 10000 km, 2481941180 g CO2. Chains
        // 2 and 3: 150 short car legs of 100 g CO2 each.
        QList<test::FixtureLeg> legs{{1, 1, "Stor", "Prinsesse Benedikte", "Færge", 10000, 0, 1, 100, 99999, 1, true,
                                      {0, 0, 0, 0, 0, 0, 0}, {0.1, 2, 0.05, 0.5, 0.1, 248194.118, 4}}};
        for (int i = 0; i < 150; ++i)
            legs << test::FixtureLeg{2 + i / 100, i % 100 + 1, "Kort", "Ben", "Bil", 1, 1, 0, 100, 1, 1, true,
                                     {0.01, 0.1, 0.001, 0.1, 0.01, 100, 1}, {0, 0, 0, 0, 0, 0, 0}};
        Run r(side, legs);
        ResultPage &page = r.page;
        page.RemoveExplain();
        QTableView *perLeg = page.Tabs[views::TabLegs].table;
        QVERIFY(perLeg->isVisible());
        QCOMPARE(perLeg->model()->rowCount(), 151);
        const QFontMetrics fm(perLeg->font());
        // The CO2 column wider than the least, and wide enough for the large value.
        const int large = fm.horizontalAdvance(QStringLiteral("2481941180"));
        auto wide = [least, large](const QTableView *view) {
            return view->columnWidth(6) > least && view->columnWidth(6) > large;
        };
        auto widths = [](const QTableView *view) {
            QList<int> out;
            for (int c = 1; c < view->model()->columnCount(); ++c)
                out << view->columnWidth(c);
            return out;
        };
        const QList<int> narrow(7, least);

        QCoreApplication::processEvents();
        QCOMPARE(cell(perLeg, 0, 6), QStringLiteral("2481941180"));
        QVERIFY(wide(perLeg));
        perLeg->scrollToBottom();
        QCoreApplication::processEvents();
        QVERIFY(perLeg->rowAt(0) > 100);
        QCOMPARE(widths(perLeg), narrow);
        QCOMPARE(perLeg->horizontalScrollBar()->maximum(), 0);
        perLeg->scrollToTop();
        QCoreApplication::processEvents();
        QVERIFY(wide(perLeg));

        // The means of transport: the ferry's row is gone when chain 2 alone is shown.
        page.PageControl1->setCurrentIndex(views::TabModes);
        QTableView *modes = page.Tabs[views::TabModes].table;
        QCoreApplication::processEvents();
        QVERIFY(wide(modes));
        page.T1EnkelteTureBt->click();
        page.T1ChooseTurGroup->button(2)->click();
        QCoreApplication::processEvents();
        QCOMPARE(modes->model()->rowCount(), 1);
        QCOMPARE(widths(modes), narrow);
        page.T1AlleTureBt->click();
        QCoreApplication::processEvents();
        QVERIFY(wide(modes));
        QVERIFY(r.ui.shown().isEmpty());
    }

    // More legs than bars to draw: the leg chart draws a bar per run of legs, each run's largest
    // value flush with the next and filled in the outline's colour; the legend keeps the
    // measure's colour and the value axis reaches the largest leg.
    void manyLegsDrawRuns()
    {
        QList<test::FixtureLeg> legs;
        for (int i = 1; i <= views::kMaxDrawnBars + 100; ++i)
            legs << test::FixtureLeg{1 + i / 100, i % 100 + 1, "Mange", "Ben", "Bil", 1, 1, 0, 50, 2, 1, true,
                                     {0, 0, 0, 0, 0, double(i), 0}, {0, 0, 0, 0, 0, 0, 0}};
        Run r(Side::Passenger, legs);
        ResultPage &page = r.page;
        page.setActiveTab(views::TabLegs);
        page.ChartBtClick();
        const QChart *chart = page.chart(views::TabLegs);
        QCOMPARE(categoryCount(chart), views::kMaxDrawnBars);
        QBarSeries *series = bars(chart);
        QVERIFY(series);
        QCOMPARE(series->barWidth(), 1.0);
        QCOMPARE(series->barSets().size(), 1);
        QBarSet *set = series->barSets().first();
        QCOMPARE(set->count(), views::kMaxDrawnBars);
        QCOMPARE(set->color(), set->borderColor());
        QCOMPARE(chart->legend()->markers(series).first()->brush().color(), QColor(0x1f, 0x5f, 0xa8));
        // The legs' CO2 grows with their order: each run shows its last leg, the last run the largest.
        const db::Dataset &perLeg = r.queries.T3Query();
        double largest = 0;
        for (int row = 0; row < perLeg.recordCount(); ++row)
            largest = std::max(largest, perLeg.valueAt(row, QStringLiteral("co2")).toDouble());
        QCOMPARE(set->at(views::kMaxDrawnBars - 1), largest);
        QVERIFY(set->at(0) < set->at(1) && set->at(1) < set->at(views::kMaxDrawnBars - 1));
    }

    // Entry lands on "Delture" as a table; every tab then goes to its chart (CO2 alone, a
    // second measure by its tick) and back.
    void everyTab_data() { sides_data(); }
    void everyTab()
    {
        QFETCH(Side, side);
        Run r(side);
        ResultPage &page = r.page;
        QCOMPARE(page.PageControl1->currentIndex(), int(views::TabLegs));
        checkToolbar(page, false, true, true);
        // Legs 1,1 1,2 2,1 2,2 3,1 were computed; 2 decimals, CO2 none.
        const QTableView *legs = page.Tabs[views::TabLegs].table;
        QCOMPARE(legs->model()->rowCount(), 5);
        QCOMPARE(cell(legs, 0, 0), QStringLiteral("Pendling, København-Odense"));
        QCOMPARE(cell(legs, 0, 6), QStringLiteral("14000"));
        QCOMPARE(cell(legs, 0, 7), QStringLiteral("225,00"));
        QCOMPARE(legs->columnWidth(0), 185);
        QCOMPARE(legs->columnWidth(1), side == Side::Passenger ? 55 : 75);

        // Four means of transport, three chains, five computed legs, every leg for the urban shares.
        const QList<int> rows = {4, 3, 5, 7};
        const QStringList co2 = {"CO2 (g)", "CO2 (g)", "CO2 (g)", "CO2"};
        const QStringList mj = {"Energi (MJ)", "Energi (MJ)", "Energi (MJ)", "MJ"};
        for (int tab = 0; tab < views::kViewTabCount; ++tab) {
            ResultPage::ViewTab &t = page.Tabs[tab];
            page.PageControl1->setCurrentIndex(tab);
            QCOMPARE(page.state().activeTab(), tab);
            QCOMPARE(t.table->model()->rowCount(), rows[tab]);
            checkToolbar(page, false, true, true);
            QVERIFY(t.emissions->isHidden());

            page.ChartBt->click();
            QCOMPARE(t.views->currentIndex(), 1);
            QVERIFY(!t.emissions->isHidden());
            checkToolbar(page, true, false, false);
            const QChart *chart = page.chart(tab);
            QCOMPARE(setTitles(chart), QStringList{co2[tab]});
            QCOMPARE(categoryCount(chart), rows[tab]);

            t.emissions->item(0)->setCheckState(Qt::Checked); // MJ
            QCOMPARE(setTitles(chart), QStringList({co2[tab], mj[tab]}));
            t.emissions->item(5)->setCheckState(Qt::Unchecked); // CO2
            QCOMPARE(setTitles(chart), QStringList{mj[tab]});

            page.TableBt->click();
            QCOMPARE(t.views->currentIndex(), 0);
            checkToolbar(page, false, true, true);
        }

        page.PageControl1->setCurrentIndex(views::TabAssumptions);
        checkToolbar(page, false, false, true);
        // The captions and one column per leg, computed or not; the chain and leg numbers as header.
        QCOMPARE(page.T5ShowFor->model()->columnCount(), 7);
        QCOMPARE(page.T5ShowFor->model()->rowCount(), 10);
        page.T5Boxes[3]->click(); // trains: every leg's route "Odense-Nyborg"
        QCOMPARE(page.assumptionGrid().rowCount(), side == Side::Passenger ? 17 : 14);
        QCOMPARE(page.assumptionGrid().cell(page.assumptionGrid().rowCount() - 1, 0), QStringLiteral("Togsegment 1"));
        QVERIFY(r.ui.shown().isEmpty());
    }

    // Of the queries with a row per leg only the shown tab's is held: the page lands on "Delture"
    // with its rows; "Land/By" and the assumptions read theirs when first shown and let the
    // others go; coming back shows, copies and draws the same rows and widths as before.
    void perLegQueriesFollowTheShownTab_data() { sides_data(); }
    void perLegQueriesFollowTheShownTab()
    {
        QFETCH(Side, side);
        Run r(side);
        ResultPage &page = r.page;
        const trips::ResultQueries &q = r.queries;
        const auto held = [&q] {
            return QList<bool>{q.T3Query().isActive(), q.T4Query().isActive(), q.T5Query().isActive()};
        };
        QVERIFY(q.T1Query().isActive() && q.T2Query().isActive());
        QCOMPARE(held(), QList<bool>({true, false, false}));
        const QTableView *legs = page.Tabs[views::TabLegs].table;
        QCOMPARE(legs->model()->rowCount(), 5);
        QList<int> widths;
        for (int c = 0; c < legs->model()->columnCount(); ++c)
            widths << legs->columnWidth(c);
        const QList<QStringList> rows = page.tableRows(views::TabLegs);
        QCOMPARE(rows.size(), 5);

        // The means of transport and the chains keep what is held.
        page.PageControl1->setCurrentIndex(views::TabModes);
        page.PageControl1->setCurrentIndex(views::TabChains);
        QCOMPARE(held(), QList<bool>({true, false, false}));

        page.PageControl1->setCurrentIndex(views::TabUrban);
        QCOMPARE(held(), QList<bool>({false, true, false}));
        QCOMPARE(page.Tabs[views::TabUrban].table->model()->rowCount(), 7);
        QCOMPARE(page.tableRows(views::TabUrban).size(), 7);

        page.PageControl1->setCurrentIndex(views::TabAssumptions);
        QCOMPARE(held(), QList<bool>({false, false, true}));
        QCOMPARE(page.T5ShowFor->model()->columnCount(), 7);
        QCOMPARE(page.assumptionGrid().cell(0, 1), QStringLiteral("1,001"));

        page.PageControl1->setCurrentIndex(views::TabLegs);
        QCOMPARE(held(), QList<bool>({true, false, false}));
        QCOMPARE(legs->model()->rowCount(), 5);
        for (int c = 0; c < widths.size(); ++c)
            QCOMPARE(legs->columnWidth(c), widths[c]);
        QCOMPARE(page.tableRows(views::TabLegs), rows);
        page.ChartBt->click();
        QCOMPARE(categoryCount(page.chart(views::TabLegs)), 5);

        // Left and shown again: the page lands on "Delture" with its rows.
        page.PageControl1->setCurrentIndex(views::TabAssumptions);
        page.BackBt->click();
        page.showResults();
        QCOMPARE(held(), QList<bool>({true, false, false}));
        QCOMPARE(legs->model()->rowCount(), 5);
        QVERIFY(r.ui.shown().isEmpty());
    }

    // Decimals, units and the chain filter change what the grids show and their titles.
    void decimalsUnitsChains()
    {
        Run r(Side::Passenger);
        ResultPage &page = r.page;
        const ResultPage::ViewTab &t3 = page.Tabs[views::TabLegs];
        t3.moreDecimals->click();
        QCOMPARE(cell(t3.table, 0, 7), QStringLiteral("225,000"));
        QCOMPARE(cell(t3.table, 0, 6), QStringLiteral("14000,0"));
        for (int i = 0; i < 5; ++i)
            t3.fewerDecimals->click();
        QCOMPARE(page.state().decimals(), 0);
        QCOMPARE(cell(t3.table, 1, 1), QStringLiteral("0")); // 0.35 g particles

        // Per person-km: leg 1,1 has 225 MJ over 3 persons and 100 km.
        t3.fewerDecimals->click();
        t3.moreDecimals->click();
        t3.moreDecimals->click();
        t3.unitGroup->button(4)->click();
        QCOMPARE(t3.tableUnit->text(), QStringLiteral("Emission(g) og Energi(MJ) per personkm"));
        QCOMPARE(page.tableTitle(views::TabLegs), t3.tableUnit->text());
        QCOMPARE(cell(t3.table, 0, 7), QStringLiteral("0,75"));
        QCOMPARE(page.state().unitSuffix(views::TabLegs), QStringLiteral("/personkm"));

        // Chain 2 has a car and a train leg.
        page.PageControl1->setCurrentIndex(views::TabModes);
        QVERIFY(!page.T1EnkelteTureBt->isHidden());
        page.T1EnkelteTureBt->click();
        QVERIFY(page.T1EnkelteTureBt->isHidden());
        QVERIFY(!page.T1AlleTureBt->isHidden());
        QCOMPARE(page.T1ChooseTurGroup->buttons().size(), 3);
        page.T1ChooseTurGroup->button(2)->click();
        const QTableView *modes = page.Tabs[views::TabModes].table;
        QCOMPARE(modes->model()->rowCount(), 2);
        QCOMPARE(cell(modes, 0, 0), QStringLiteral("Bil"));
        QCOMPARE(cell(modes, 0, 7), QStringLiteral("80,00"));
        page.T1AlleTureBt->click();
        QCOMPARE(modes->model()->rowCount(), 4);
        QVERIFY(page.T1ChooseTurGrp->isHidden());
        QVERIFY(r.ui.shown().isEmpty());
    }

    // Six chains (the fixture's three and three more): the chooser on the means-of-transport
    // tab shows every one of them at the window's page size, none scrolled out of sight.
    void chainChooserShowsEveryChain_data() { sides_data(); }
    void chainChooserShowsEveryChain()
    {
        QFETCH(Side, side);
        QList<test::FixtureLeg> legs = test::standardLegs();
        for (int c = 4; c <= 6; ++c)
            legs << test::FixtureLeg{c, 1, "Ekstra", "Et ben", "Bil", 10, 0.5, 0.5, 50, 2, 1, true,
                                     {0.01, 0.1, 0.001, 0.1, 0.01, 100, 1}, {0.01, 0.1, 0.001, 0.1, 0.01, 100, 1}};
        Run r(side, legs);
        ResultPage &page = r.page;
        page.PageControl1->setCurrentIndex(views::TabModes);
        page.T1EnkelteTureBt->click();
        QCoreApplication::processEvents();
        const QList<QAbstractButton *> chains = page.T1ChooseTurGroup->buttons();
        QCOMPARE(chains.size(), 6);
        const auto *scroll = page.T1ChooseTurGrp->findChild<QScrollArea *>();
        QVERIFY(scroll);
        const QRect seen = scroll->viewport()->rect();
        for (const QAbstractButton *b : chains) {
            const QRect at(b->mapTo(scroll->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(seen.contains(at), qPrintable(b->text()));
        }
    }

    // "Gå til turdefinitioner" and "Luk": the passenger page closes its queries; the freight
    // "Luk" quits. Coming back keeps decimals and units but lands on "Delture" as a table.
    void leaveAndReturn_data() { sides_data(); }
    void leaveAndReturn()
    {
        QFETCH(Side, side);
        Run r(side);
        ResultPage &page = r.page;
        QSignalSpy left(&page, &ResultPage::left);
        QSignalSpy quit(&page, &ResultPage::quitRequested);
        page.Tabs[views::TabLegs].moreDecimals->click();
        page.Tabs[views::TabChains].unitGroup->button(2)->click();
        page.PageControl1->setCurrentIndex(views::TabChains);
        page.ChartBt->click();

        page.BackBt->click();
        QCOMPARE(left.size(), 1);
        QCOMPARE(r.queries.T1Query().isActive(), side == Side::Freight);

        page.showResults();
        QCOMPARE(page.PageControl1->currentIndex(), int(views::TabLegs));
        QCOMPARE(page.Tabs[views::TabChains].views->currentIndex(), 0);
        QCOMPARE(page.state().decimals(), 3);
        QCOMPARE(r.queries.unit(trips::resultsql::ResultQuery::T2), 2);
        QCOMPARE(cell(page.Tabs[views::TabLegs].table, 0, 7), QStringLiteral("225,000"));

        QTest::mousePress(page.CloseBt, Qt::LeftButton);
        QCOMPARE(left.size(), side == Side::Passenger ? 2 : 1);
        QCOMPARE(quit.size(), side == Side::Passenger ? 0 : 1);
        QTest::mouseRelease(page.CloseBt, Qt::LeftButton);
    }

    // The grids sized to their contents get the sizes a plain view gives: every assumption row
    // as high as its highest cell (a chain name of two lines, a text in a font of its own), and
    // every column of the passenger urban shares as wide as its widest text.
    void gridsSizeAsTheirContents_data() { sides_data(); }
    void gridsSizeAsTheirContents()
    {
        QFETCH(Side, side);
        QList<test::FixtureLeg> legs = test::standardLegs();
        legs << test::FixtureLeg{5, 1, "To\nlinjer", "\u65e5\u672c \u2192 Aarhus, en meget lang tekst om turen", "Bil", 10, 0.5,
                                 0.5, 50, 2, 1, true, {0.01, 0.1, 0.001, 0.1, 0.01, 100, 1}, {0.01, 0.1, 0.001, 0.1, 0.01, 100, 1}};
        Run r(side, legs);
        ResultPage &page = r.page;
        page.setActiveTab(views::TabAssumptions);
        QCoreApplication::processEvents();
        QTableView plain;
        plain.setFont(page.T5ShowFor->font());
        plain.setWordWrap(false);
        plain.setModel(page.T5ShowFor->model());
        plain.resize(page.T5ShowFor->size());
        plain.verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
        const int rows = page.T5ShowFor->model()->rowCount();
        QVERIFY(rows > 2);
        for (int row = 0; row < rows; ++row)
            QCOMPARE(page.T5ShowFor->rowHeight(row), plain.rowHeight(row));
        // Row 0 holds the chain names, row 7 the distances.
        QVERIFY(page.T5ShowFor->rowHeight(0) > page.T5ShowFor->rowHeight(7));

        const QTableView *urban = page.Tabs[views::TabUrban].table;
        if (side == Side::Passenger) {
            QTableView columns;
            columns.setFont(urban->font());
            columns.horizontalHeader()->setFont(urban->font());
            columns.setWordWrap(false);
            columns.setModel(urban->model());
            columns.resizeColumnsToContents();
            for (int c = 0; c < urban->model()->columnCount(); ++c)
                QCOMPARE(urban->columnWidth(c), columns.columnWidth(c));
        }
    }

    // No assumption cell is cut ("..."): a route piece keeps its km, a long leg text shows
    // whole. Wherever the grid is scrolled to, every column in view is as wide as its widest
    // text.
    void assumptionCellsShowWhole_data() { sides_data(); }
    void assumptionCellsShowWhole()
    {
        QFETCH(Side, side);
        Run r(side);
        r.f.execUser(QStringLiteral("UPDATE %1 SET Segmenter = ?").arg(legTableName(side)),
                     {QStringLiteral("Odense - Slagelse; IR4, 1 togsæt; 81,3 km; Blg 120; Max 227\r\n"
                                     "Slagelse - Ringsted; IR4, 1 togsæt; 36,2 km; Blg 120; Max 227\r\n")});
        ResultPage &page = r.page;
        page.ShowWhich(0, true); // "Alle": the route pieces too
        page.setActiveTab(views::TabAssumptions);
        QCoreApplication::processEvents();
        QTableView *view = page.T5ShowFor;
        const QAbstractItemModel *model = view->model();
        const QFontMetrics fm(view->font());
        // The item view's text margins, each side, and the grid line.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
        QScrollBar *bar = view->horizontalScrollBar();
        int columnsSeen = 0;
        bool pieceSeen = false;
        for (int at = 0;; at = std::min(bar->maximum(), at + bar->pageStep())) {
            bar->setValue(at);
            QCoreApplication::processEvents();
            for (int c = 0; c < model->columnCount(); ++c) {
                const int x = view->columnViewportPosition(c);
                if (x + view->columnWidth(c) <= 0 || x >= view->viewport()->width())
                    continue;
                ++columnsSeen;
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QString text = cell(view, row, c);
                    pieceSeen = pieceSeen || text == QStringLiteral("Odense - Slagelse; IR4, 1 togsæt; 81,3 km; Blg 120; Max 227");
                    QVERIFY2(view->columnWidth(c) >= fm.horizontalAdvance(text) + margins,
                             qPrintable(QStringLiteral("column %1 row %2: %3").arg(c).arg(row).arg(text)));
                }
            }
            if (at >= bar->maximum())
                break;
        }
        QVERIFY(columnsSeen >= model->columnCount());
        QVERIFY(pieceSeen);
    }

    // The assumptions grid says what the printed report says: a user's ferry boards as its form
    // says (it has no boarding text of its own), a ferry uses no electricity, a user's freight
    // train behind an electric locomotive runs on electricity; beside them a train of each drive
    // as before. An empty cell: the report prints no such clause.
    void gridSaysWhatTheReportSays_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("set"); // the leg's fields
        QTest::addColumn<QString>("caption"); // the grid's row
        QTest::addColumn<QString>("clause"); // the report's label
        QTest::addColumn<QString>("text");
        const Side P = Side::Passenger;
        const Side G = Side::Freight;
        const QString userFerry = "Beskrivelse = NULL, Navn = 'Min færge', FrgType = 1, Ombord = 2, Ombordtxt = NULL, "
                                  "Elprodtxt = 'Gennemsnit', ElProdData = NULL";
        QTest::newRow("P user's ferry, boarding") << P << "Færge" << userFerry << "Ombordstignings mode"
                                                  << "Ombordstigningsform: " << "Bil";
        QTest::newRow("P user's ferry, electricity") << P << "Færge" << userFerry << "Elproduktion" << "Elproduktion: " << "";
        QTest::newRow("P reference ferry, boarding")
            << P << "Færge" << "FrgType = 0, Ombord = 7, Ombordtxt = 'Fodgænger'" << "Ombordstignings mode"
            << "Ombordstigningsform: " << "Fodgænger";
        const QString freightFerry = "Ombord = '40t lastbil', ElProdTxt = 'Gennemsnit', ElProdData = NULL";
        QTest::newRow("G freight ferry, electricity") << G << "Færge" << freightFerry << "Elproduktion" << "Elproduktion: " << "";
        QTest::newRow("G freight ferry, boarding") << G << "Færge" << freightFerry << "Ombordstignings mode"
                                                   << "Ombordstigningsform: " << "40t lastbil";
        const QString userElectric = "BrugerLitra = 1, NavnID = 2, FuelType = 'Diesel', Fuel = 'Diesel', "
                                     "Tog_Reduks_txt = 'Svovlfattig diesel', ElProdTxt = 'Gennemsnit', ElProdData = '3,6 MJ'";
        QTest::newRow("G user's electric train, drive") << G << "Tog" << userElectric << "Teknologi og brændstof"
                                                        << "Drivmiddel: " << "El";
        QTest::newRow("G user's electric train, electricity") << G << "Tog" << userElectric << "Elproduktion"
                                                              << "Elproduktion: " << "Gennemsnit";
        QTest::newRow("G diesel train, electricity")
            << G << "Tog" << "BrugerLitra = 0, NavnID = 1, Tog_Reduks_txt = 'Svovlfattig diesel', ElProdTxt = 'Gennemsnit', "
                             "ElProdData = ''"
            << "Elproduktion" << "Elproduktion: " << "";
        QTest::newRow("P S-train, electricity")
            << P << "Tog" << "ProduktID = 4, FuelID = 20, BrugerLitra = 0, Elprodtxt = 'Gennemsnit', ElProdData = '6,6 MJ'"
            << "Elproduktion" << "Elproduktion: " << "Gennemsnit";
    }
    void gridSaysWhatTheReportSays()
    {
        QFETCH(Side, side);
        QFETCH(QString, mode);
        QFETCH(QString, set);
        QFETCH(QString, caption);
        QFETCH(QString, clause);
        QFETCH(QString, text);
        QList<test::FixtureLeg> legs = test::standardLegs().mid(0, 1);
        const QByteArray type = mode.toUtf8();
        legs[0].passengerType = type.constData();
        Run r(side, legs, QStringLiteral("UPDATE %1 SET ").arg(legTableName(side)) + set);
        r.page.ShowWhich(0, true); // "Alle"
        r.page.setActiveTab(views::TabAssumptions);
        const views::StringGrid &grid = r.page.assumptionGrid();
        int row = -1;
        for (int i = 0; i < grid.rowCount(); ++i)
            if (grid.cell(i, 0) == caption)
                row = i;
        QVERIFY2(row >= 0, qPrintable(caption));
        QCOMPARE(grid.cell(row, 1), text);

        report::RecordingCanvas c;
        QCOMPARE(report::render(trips::assumptionsReport(side, trips::assumptionsReportData(side, r.f.system, r.f.user), {}), c), 1);
        const QStringList printed = c.texts(0);
        const QString line = printed.filter(clause).join(QLatin1Char('|'));
        if (text.isEmpty())
            QVERIFY2(line.isEmpty(), qPrintable(line));
        else
            QVERIFY2(line.contains(clause + text), qPrintable(line));
    }

    // Sized in a pass, the grids' delegate gives what a plain delegate gives: in a pass over rows
    // the height of any one-line text in the font's own glyphs, and of those it measures: two
    // lines, a script of a fallback font alone or beside Latin, nothing; in a pass over columns
    // every size, asked once or again.
    void sizingDelegateGivesPlainSizes()
    {
        const QStringList texts = {QStringLiteral("Aarhus"), QStringLiteral("3,002"), QString(), QStringLiteral("To\nlinjer"),
                                   QStringLiteral("\u0D85\u0D86"), QStringLiteral("\u65e5\u672c Aarhus"),
                                   QStringLiteral("K\u00f8ge \u2192 \u00c6r\u00f8"), QStringLiteral("Ja"), QStringLiteral("Aarhus")};
        QStandardItemModel model(1, int(texts.size()));
        for (int c = 0; c < texts.size(); ++c)
            model.setItem(0, c, new QStandardItem(texts[c]));
        QTableView view;
        view.setModel(&model);
        trips::SizingDelegate delegate(&view);
        const QStyledItemDelegate plain;
        QStyleOptionViewItem option;
        option.initFrom(&view);
        for (const auto pass : {trips::SizingDelegate::Pass::Rows, trips::SizingDelegate::Pass::Columns}) {
            const trips::SizingDelegate::Scope scope(delegate, pass);
            for (int round = 0; round < 2; ++round)
                for (int c = 0; c < texts.size(); ++c) {
                    const QSize expected = plain.sizeHint(option, model.index(0, c));
                    const QSize got = delegate.sizeHint(option, model.index(0, c));
                    QCOMPARE(got.height(), expected.height());
                    if (pass == trips::SizingDelegate::Pass::Columns)
                        QCOMPARE(got.width(), expected.width());
                }
        }
        QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), plain.sizeHint(option, model.index(0, 0)));
    }

    // The explanations' label remembers its heights per width: after a new text, font, style
    // sheet, margin or alignment it answers as a plain label of the same settings does.
    void wrappedLabelHeightsFollowChanges()
    {
        const QString shortText = QStringLiteral("<p><b>Per person</b>: for én person.</p>");
        const QString longText = shortText.repeated(12);
        ui::WrappedLabel label(shortText);
        QLabel plain(shortText);
        plain.setWordWrap(true);
        label.setTextFormat(Qt::RichText);
        plain.setTextFormat(Qt::RichText);
        const auto same = [&label, &plain](const char *step) {
            for (int width : {80, 200, 200, 640, 80})
                QVERIFY2(label.heightForWidth(width) == plain.heightForWidth(width),
                         qPrintable(QStringLiteral("%1 at %2").arg(QLatin1String(step)).arg(width)));
        };
        same("start");
        const int shortHeight = label.heightForWidth(200);
        label.setText(longText);
        plain.setText(longText);
        same("text");
        QVERIFY(label.heightForWidth(200) > shortHeight);
        QFont big = label.font();
        big.setPixelSize(30);
        label.setFont(big);
        plain.setFont(big);
        same("font");
        label.setStyleSheet(QStringLiteral("padding: 20px;"));
        plain.setStyleSheet(QStringLiteral("padding: 20px;"));
        same("style sheet");
        label.setMargin(15);
        plain.setMargin(15);
        same("margin");
        label.setIndent(40);
        plain.setIndent(40);
        label.setAlignment(Qt::AlignRight);
        plain.setAlignment(Qt::AlignRight);
        same("indent and alignment");
    }

    // The unit explanations cover tabs 1 to 3 until "OK"; "?" brings back the tab's own.
    void explanations()
    {
        Run r(Side::Freight);
        ResultPage &page = r.page;
        for (int tab = 0; tab < 3; ++tab)
            QCOMPARE(page.Tabs[tab].area->currentWidget(), page.Tabs[tab].explain);
        page.Tabs[views::TabChains].explainOk->click();
        for (int tab = 0; tab < 3; ++tab)
            QCOMPARE(page.Tabs[tab].area->currentWidget(), page.Tabs[tab].views);
        page.Tabs[views::TabModes].explainBt->click();
        QCOMPARE(page.Tabs[views::TabModes].area->currentWidget(), page.Tabs[views::TabModes].explain);
        QCOMPARE(page.Tabs[views::TabLegs].area->currentWidget(), page.Tabs[views::TabLegs].views);
    }
};

QTEST_MAIN(TestResultPage)
#include "tst_resultpage.moc"
