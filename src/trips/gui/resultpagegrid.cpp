// The grids of the result page: the data grids of tabs 1 to 4 with their column widths, the
// assumption grid of tab 5, and what copies and exports read from them.
#include "resultpage.h"

#include "assumptioncolumns.h"
#include "resultpagemodels.h"

#include "platform/db/dataset.h"
#include "trips/results/resultqueries.h"
#include "trips/views/resultgrid.h"

#include <QAbstractButton>
#include <QChart>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace vorn::trips {

QStringList ResultPage::tableCaptions(int tab) const
{
    QStringList out;
    for (const views::GridColumn &c : views::gridColumns(m_side, tab))
        out << c.caption;
    return out;
}

QList<QStringList> ResultPage::tableRows(int tab) const
{
    return views::gridRows(m_side, tab, m_queries.query(views::queryOfTab(tab)), m_state.formatter());
}

void ResultPage::queryChanged(int tab)
{
    ++m_gridLayouts[tab];
    m_models[tab]->reload(m_state.formatter());
    layoutGrid(tab);
    m_chartDirty[tab] = true;
    // A closed query is about to be reopened (unit, filter, its tab shown again) or the page is
    // left: its bars go with its rows, and are drawn again from the rows read again.
    if (!m_queries.query(views::queryOfTab(tab)).isActive()) {
        if (QChart *c = chart(tab))
            c->removeAllSeries();
    } else if (m_state.chartShown(tab) && isVisible()) {
        rebuildChart(tab);
    }
}

namespace {

// The rows a shown grid has in view, and one more: a scroll bar that the new widths bring or take
// away covers at most a row, so the widths do not go back and forth. Every row of a grid that is
// not shown.
views::RowSpan rowsInView(const QTableView *view)
{
    if (!view->isVisible())
        return {};
    const int rows = view->model()->rowCount();
    const int first = view->rowAt(0);
    if (rows == 0 || first < 0)
        return {0, rows == 0 ? 0 : -1};
    int last = view->rowAt(view->viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    last = std::min(last + 1, rows - 1);
    return {first, last - first + 1};
}

} // namespace

void ResultPage::layoutGrid(int tab)
{
    QTableView *view = Tabs[tab].table;
    const QFontMetrics fm(view->font());
    const QList<int> widths = views::columnWidths(m_side, tab, m_queries.query(views::queryOfTab(tab)), m_state.formatter(),
                                                  [&fm](const QString &text) { return fm.horizontalAdvance(text); },
                                                  rowsInView(view));
    if (widths.isEmpty()) {
        SizingDelegate::Scope pass(*m_delegates[tab], SizingDelegate::Pass::Columns);
        view->resizeColumnsToContents();
        return;
    }
    for (int c = 0; c < widths.size(); ++c)
        view->setColumnWidth(c, widths[c]);
}

void ResultPage::followRowsInView(int tab)
{
    QTableView *view = Tabs[tab].table;
    // The widths follow the rows in view: a very large value widens its columns while it shows.
    // The passenger urban shares keep the widths of their own layout.
    if (!views::laidOut(m_side, tab))
        return;
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, tab] {
        if (Tabs[tab].table->isVisible())
            layoutGrid(tab);
    });
    view->viewport()->installEventFilter(this);
}

bool ResultPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize)
        for (int tab = 0; tab < views::kViewTabCount; ++tab)
            if (watched == Tabs[tab].table->viewport() && Tabs[tab].table->isVisible())
                layoutGrid(tab);
    return QWidget::eventFilter(watched, event);
}

void ResultPage::rebuildAssumptions()
{
    ++m_assumptionBuilds;
    m_assumptions = views::buildAssumptionGrid(m_side, m_queries.T5Query(), m_state.assumptionBoxes(), m_state.formatter(),
                                               TrainTypes::read(m_side, m_queries.system()));
    m_assumptionModel->setGrid(m_assumptions);
    {
        SizingDelegate::Scope pass(*m_assumptionDelegate, SizingDelegate::Pass::Rows);
        T5ShowFor->verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
    }
    // No cell cut: the leg columns widen to their texts as they come into view.
    fitColumnsAsShown(T5ShowFor, T5ShowFor->horizontalHeader()->defaultSectionSize());
    T5ShowFor->viewport()->update();
    if (auto *corner = T5ShowFor->findChild<QAbstractButton *>())
        corner->update();
}

} // namespace vorn::trips
