// The result page itself: showing the results, the tabs and their table or chart, decimals, units,
// ticked measures, the chain chooser, the assumption boxes and the tool bar's states.
#include "resultpage.h"

#include "resultpagemodels.h"
#include "resultpagetexts.h"

#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/ui/ui.h"
#include "trips/results/resultqueries.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <new>

namespace vorn::trips {

namespace texts = resultpagetexts;

ResultPage::ResultPage(ResultQueries &queries, ui::Ui &ui, QWidget *parent)
    : QWidget(parent)
    , m_side(queries.side())
    , m_queries(queries)
    , m_ui(ui)
    , m_state(queries.side())
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    buildToolBar();
    outer->addWidget(ToolBar);

    PageControl1 = new QTabWidget(this);
    for (int tab = 0; tab < views::kViewTabCount; ++tab)
        PageControl1->addTab(buildViewTab(tab), views::tabCaption(m_side, tab));
    PageControl1->addTab(buildAssumptionTab(), views::tabCaption(m_side, views::TabAssumptions));
    outer->addWidget(PageControl1, 1);

    for (int tab = 0; tab < views::kViewTabCount; ++tab) {
        db::Dataset &q = m_queries.query(views::queryOfTab(tab));
        m_models[tab] = new ResultGridModel(q, m_side, tab, this);
        Tabs[tab].table->setModel(m_models[tab]);
        followRowsInView(tab);
        // Every reopen (unit, chain filter, a new run) brings new rows.
        connect(&q, &db::Dataset::afterOpen, this, [this, tab] { queryChanged(tab); });
        connect(&q, &db::Dataset::afterClose, this, [this, tab] { queryChanged(tab); });
    }
    db::Dataset &t5 = m_queries.T5Query();
    connect(&t5, &db::Dataset::afterOpen, this, [this] { rebuildAssumptions(); });
    connect(&t5, &db::Dataset::afterClose, this, [this] { rebuildAssumptions(); });

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_updating && index >= 0)
            setActiveTab(index);
    });

    for (int tab = 0; tab < views::kViewTabCount; ++tab)
        applyUnitLabels(tab);
    m_state.enterPage();
    PageControl1->setCurrentIndex(m_state.activeTab());
    applyViews();
    applyExplanations();
    applyToolbar();
    // No chains are known before the first showing.
    T1EnkelteTureBt->setVisible(false);
    T1AlleTureBt->setVisible(false);
    T1ChooseTurGrp->setVisible(false);
}

ResultPage::~ResultPage() = default;

void ResultPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int tab = m_state.activeTab();
    if (tab < views::kViewTabCount && m_state.chartShown(tab) && m_chartDirty[tab])
        rebuildChart(tab);
}

void ResultPage::pushStateToQueries()
{
    for (int tab = 0; tab < 3; ++tab) {
        const auto q = views::queryOfTab(tab);
        if (m_queries.unit(q) != m_state.unit(tab))
            m_queries.setUnit(q, m_state.unit(tab));
    }
    if (m_queries.chainFilter() != m_state.chainFilter())
        m_queries.setChainFilter(m_state.chainFilter());
}

void ResultPage::showResults()
{
    // The page lands on "Delture" as a table: no chart is drawn while the rows come in.
    m_state.enterPage();
    showing([this] {
        ui::WaitCursor wait(m_ui);
        m_state.formatter().applyTo(m_queries);
        const std::array<int, views::kViewTabCount> laidOut = m_gridLayouts;
        const int assumptionsBuilt = m_assumptionBuilds;
        pushStateToQueries();
        // TurNrQ is read, and closed again, by the chain list. Of the queries with a row per
        // leg only that of the tab the page lands on is read.
        m_queries.open(resultsql::ResultQuery::T1);
        m_queries.open(resultsql::ResultQuery::T2);
        holdPerLegQueryOf(m_state.activeTab());
        m_showingResults = true;
        refreshChains();
        // Queries that were open already bring no signal: lay out the tabs, and build the
        // assumptions, that none reached.
        for (int tab = 0; tab < views::kViewTabCount; ++tab)
            if (m_gridLayouts[tab] == laidOut[tab])
                queryChanged(tab);
        if (m_assumptionBuilds == assumptionsBuilt)
            rebuildAssumptions();
    });
    applyViews();
    setActiveTab(m_state.activeTab());
}

void ResultPage::leave()
{
    if (m_side == Side::Passenger) {
        m_showingResults = false;
        ui::guarded(m_ui, [this] { m_queries.closeAll(); });
    }
    emit left();
}

void ResultPage::holdPerLegQueryOf(int tab, bool reread)
{
    using RQ = resultsql::ResultQuery;
    const RQ shown = views::queryOfTab(tab);
    if (shown != RQ::T3 && shown != RQ::T4 && shown != RQ::T5)
        return;
    // The others go first: two of them are never held at once.
    for (RQ q : {RQ::T3, RQ::T4, RQ::T5})
        if (q != shown)
            m_queries.close(q);
    if (reread)
        m_queries.reopen(shown);
    else
        m_queries.open(shown);
}

void ResultPage::setActiveTab(int tab)
{
    m_state.setActiveTab(tab);
    if (PageControl1->currentIndex() != tab) {
        m_updating = true;
        PageControl1->setCurrentIndex(tab);
        m_updating = false;
    }
    // The freight assumptions are read again at every showing.
    if (m_showingResults)
        showing([this, tab] { holdPerLegQueryOf(tab, tab == views::TabAssumptions && m_side == Side::Freight); });
    if (tab < views::kViewTabCount && m_state.chartShown(tab) && m_chartDirty[tab])
        rebuildChart(tab);
    applyToolbar();
}

void ResultPage::TableBtClick()
{
    showView(false);
}

void ResultPage::ChartBtClick()
{
    showView(true);
}

void ResultPage::showView(bool chart)
{
    const int tab = m_state.activeTab();
    if (tab >= views::kViewTabCount)
        return;
    m_state.showChart(tab, chart);
    if (chart && m_chartDirty[tab])
        rebuildChart(tab);
    applyViews();
    applyToolbar();
}

void ResultPage::IncreaseDecimal()
{
    if (m_state.increaseDecimals())
        afterDecimals();
}

void ResultPage::DecreaseDecimal()
{
    if (m_state.decreaseDecimals())
        afterDecimals();
}

void ResultPage::afterDecimals()
{
    showing([this] {
        m_state.formatter().applyTo(m_queries);
        for (int tab = 0; tab < views::kViewTabCount; ++tab) {
            m_models[tab]->reload(m_state.formatter());
            layoutGrid(tab);
        }
        rebuildAssumptions();
    });
}

void ResultPage::setUnit(int tab, int unit)
{
    if (views::unitCount(tab) == 0 || unit < 0 || unit >= views::unitCount(tab))
        return;
    ViewTab &t = Tabs[tab];
    if (QAbstractButton *b = t.unitGroup->button(unit); b && !b->isChecked()) {
        m_updating = true;
        b->setChecked(true);
        m_updating = false;
    }
    if (unit == m_state.unit(tab))
        return;
    showing([this, tab, unit] {
        m_queries.setUnit(views::queryOfTab(tab), unit);
        m_state.setUnit(tab, unit);
    });
    // A failed requery keeps the unit that the query has.
    if (m_state.unit(tab) != unit && t.unitGroup->button(m_state.unit(tab))) {
        m_updating = true;
        t.unitGroup->button(m_state.unit(tab))->setChecked(true);
        m_updating = false;
    }
    applyUnitLabels(tab);
    m_chartDirty[tab] = true;
    if (m_state.chartShown(tab) && isVisible())
        rebuildChart(tab);
}

void ResultPage::setItemChecked(int tab, int item, bool on)
{
    if (tab < 0 || tab >= views::kViewTabCount || item < 0 || item >= views::kSeriesCount)
        return;
    m_state.setItemChecked(tab, item, on);
    if (QListWidgetItem *it = Tabs[tab].emissions->item(item); it && (it->checkState() == Qt::Checked) != on) {
        m_updating = true;
        it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        m_updating = false;
    }
    m_chartDirty[tab] = true;
    if (m_state.chartShown(tab))
        rebuildChart(tab);
}

void ResultPage::T1EnkelteTureBtClick()
{
    showing([this] { m_chains = m_queries.chainNumbers(); });
    m_chooserOpen = true;
    fillChainGroup();
    T1EnkelteTureBt->setVisible(false);
    T1AlleTureBt->setVisible(true);
    T1ChooseTurGrp->setVisible(true);
}

void ResultPage::T1ChooseTur(int turnr)
{
    showing([this, turnr] {
        m_queries.setChainFilter(turnr);
        m_state.setChainFilter(turnr);
    });
    if (QAbstractButton *b = T1ChooseTurGroup->button(turnr); b && !b->isChecked())
        b->setChecked(true);
}

void ResultPage::T1AlleTureBtClick()
{
    showing([this] {
        m_queries.setChainFilter(std::nullopt);
        m_state.setChainFilter(std::nullopt);
    });
    m_chooserOpen = false;
    T1AlleTureBt->setVisible(false);
    T1ChooseTurGrp->setVisible(false);
    T1EnkelteTureBt->setVisible(!m_chains.isEmpty());
}

void ResultPage::fillChainGroup()
{
    const QList<QAbstractButton *> old = T1ChooseTurGroup->buttons();
    for (QAbstractButton *b : old) {
        T1ChooseTurGroup->removeButton(b);
        delete b;
    }
    for (int i = 0; i < m_chains.size(); ++i) {
        auto *r = new QRadioButton(QString::number(m_chains[i]));
        T1ChooseTurGroup->addButton(r, m_chains[i]);
        m_chainButtons->insertWidget(i, r);
        r->setChecked(m_state.chainFilter() == m_chains[i]);
    }
}

void ResultPage::refreshChains()
{
    m_chains = m_queries.chainNumbers();
    // A chain that is gone after a new run cannot stay the filter: the tab would be empty.
    if (m_state.chainFilter() && !m_chains.contains(*m_state.chainFilter())) {
        m_queries.setChainFilter(std::nullopt);
        m_state.setChainFilter(std::nullopt);
        m_chooserOpen = false;
    }
    if (m_chains.isEmpty())
        m_chooserOpen = false;
    if (m_chooserOpen)
        fillChainGroup();
    T1EnkelteTureBt->setVisible(!m_chooserOpen && !m_chains.isEmpty());
    T1AlleTureBt->setVisible(m_chooserOpen);
    T1ChooseTurGrp->setVisible(m_chooserOpen);
}

void ResultPage::ShowWhich(int box, bool on)
{
    if (box < 0 || box >= views::kAssumptionBoxCount)
        return;
    m_state.setAssumptionBox(box, on);
    if (T5Boxes[box]->isChecked() != on) {
        m_updating = true;
        T5Boxes[box]->setChecked(on);
        m_updating = false;
    }
    rebuildAssumptions();
}

void ResultPage::ShowExplain(int tab)
{
    if (tab < 0 || tab >= 3)
        return;
    m_state.showExplanation(tab);
    applyExplanations();
}

void ResultPage::RemoveExplain()
{
    m_state.removeExplanations();
    applyExplanations();
}

bool ResultPage::showing(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::bad_alloc &) {
        // The run's results are in the scenario file; the page lets go of its copies so the
        // program can go on, and "Vis resultater" reads them again.
        try {
            m_queries.closeAll();
            for (ViewTab &t : Tabs)
                t.chart->chart()->removeAllSeries();
            m_chartDirty.fill(true);
        } catch (...) {
        }
        m_showingResults = false;
        m_ui.errorReport(texts::OutOfMemory);
    } catch (const std::exception &e) {
        m_ui.errorReport(errorText(e));
    } catch (...) {
        m_ui.errorReport(QStringLiteral("Ukendt fejl."));
    }
    return false;
}

void ResultPage::applyViews()
{
    for (int tab = 0; tab < views::kViewTabCount; ++tab) {
        ViewTab &t = Tabs[tab];
        const bool chart = m_state.chartShown(tab);
        t.views->setCurrentIndex(chart ? 1 : 0);
        t.emissionsLabel->setVisible(chart);
        t.emissions->setVisible(chart);
    }
}

void ResultPage::applyUnitLabels(int tab)
{
    const QString title = m_state.axisTitle(tab);
    Tabs[tab].tableUnit->setText(title);
    Tabs[tab].chartUnit->setText(title);
}

void ResultPage::applyExplanations()
{
    for (int tab = 0; tab < 3; ++tab) {
        ViewTab &t = Tabs[tab];
        t.area->setCurrentWidget(m_state.explanationShown(tab) ? static_cast<QWidget *>(t.explain) : t.views);
    }
}

void ResultPage::applyToolbar()
{
    const views::ResultToolbar t = m_state.toolbar();
    TableBt->setVisible(t.tableButtonVisible);
    ChartBt->setVisible(t.chartButtonVisible);
    ExportBt->setEnabled(t.exportEnabled);
    CopyBt->setEnabled(t.copyEnabled);
    PrintBt->setEnabled(t.printEnabled);
    HelpBt->setVisible(t.helpVisible);
    emit toolbarChanged();
}

} // namespace vorn::trips
