// The bar charts of result tabs 1 to 4: the chart data of a tab drawn into its chart, which keeps
// its axes and gets a new bar series each time.
#include "resultpage.h"

#include "resultpagestyle.h"

#include "trips/results/resultqueries.h"
#include "trips/views/resultchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QHash>
#include <QLegend>
#include <QLegendMarker>

namespace vorn::trips {

using resultpagestyle::scaled;
using resultpagestyle::seriesColour;

namespace {

// The room a label takes across the axis: its widest line when turned, else its lines. Turned
// widths are remembered for a while: many legs share their texts.
std::function<double(const QString &, bool)> labelExtent(const QFont &font)
{
    return [fm = QFontMetricsF(font), seen = QHash<QString, double>()](const QString &label, bool rotated) mutable {
        if (!rotated)
            return double(label.count(QLatin1Char('\n')) + 1);
        if (const auto it = seen.constFind(label); it != seen.cend())
            return it.value();
        double room = 0;
        for (const QString &line : label.split(QLatin1Char('\n')))
            room = std::max(room, fm.horizontalAdvance(line));
        // A chart of many legs with texts of their own would keep every one.
        if (seen.size() >= views::kMaxDrawnBars)
            seen.clear();
        seen.insert(label, room);
        return room;
    };
}

// The chart's axes, made at the first drawing: a category axis below and a value axis left.
std::pair<QBarCategoryAxis *, QCategoryAxis *> chartAxes(QChart *chart)
{
    // The axes stay with the chart and are refilled: replacing them leaves stale labels drawn.
    QBarCategoryAxis *x = nullptr;
    QCategoryAxis *y = nullptr;
    for (QAbstractAxis *a : chart->axes()) {
        if (!x)
            x = qobject_cast<QBarCategoryAxis *>(a);
        if (!y)
            y = qobject_cast<QCategoryAxis *>(a);
    }
    if (!x) {
        x = new QBarCategoryAxis;
        x->setTruncateLabels(false);
        x->setGridLineVisible(false);
        x->setLabelsFont(scaled(x->labelsFont(), 0.9));
        chart->addAxis(x, Qt::AlignBottom);
    }
    if (!y) {
        y = new QCategoryAxis;
        y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        y->setLabelsFont(scaled(y->labelsFont(), 0.9));
        y->setTitleFont(scaled(y->titleFont(), 0.9));
        chart->addAxis(y, Qt::AlignLeft);
    }
    return {x, y};
}

void fillChart(QChart *chart, const views::ChartData &d, const QString &axisTitle, const views::ResultFormatter &fmt)
{
    chart->removeAllSeries();
    const auto [x, y] = chartAxes(chart);
    // Qt Charts cannot hide one bar set: the series holds exactly the shown measures.
    auto *bars = new QBarSeries;
    // Bars narrower than a pixel show as their outline only: the merged bars fill their runs
    // in the outline's colour.
    if (d.merged)
        bars->setBarWidth(1.0);
    double low = 0;
    double high = 0;
    for (const views::ChartSeries &s : d.series) {
        auto *set = new QBarSet(s.title);
        set->setColor(d.merged ? seriesColour(s.series).darker(125) : seriesColour(s.series));
        set->setBorderColor(seriesColour(s.series).darker(125));
        for (double v : s.values) {
            set->append(v);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        bars->append(set);
    }
    bars->setLabelsVisible(false);
    chart->addSeries(bars);
    // The legend keeps the measures' own colours.
    if (d.merged) {
        const QList<QLegendMarker *> markers = chart->legend()->markers(bars);
        for (int i = 0; i < markers.size() && i < d.series.size(); ++i)
            markers[i]->setBrush(seriesColour(d.series[i].series));
    }

    x->clear();
    x->append(d.keys);
    x->setLabelsAngle(d.rotated ? -90 : 0);

    // Tick labels through the result formatter: the user's decimal separator, no grouping.
    const views::AxisScale scale = views::niceScale(low, high);
    for (const QString &label : y->categoriesLabels())
        y->remove(label);
    y->setStartValue(scale.min);
    y->setRange(scale.min, scale.max);
    for (int i = 0; i <= scale.ticks(); ++i) {
        const double v = scale.min + i * scale.step;
        y->append(fmt.number(v, scale.decimals), v);
    }
    y->setTitleText(axisTitle);

    bars->attachAxis(x);
    bars->attachAxis(y);
}

} // namespace

QChart *ResultPage::chart(int tab) const
{
    return tab >= 0 && tab < views::kViewTabCount ? Tabs[tab].chart->chart() : nullptr;
}

void ResultPage::rebuildChart(int tab)
{
    showing([this, tab] {
        QChart *chart = Tabs[tab].chart->chart();
        const views::ChartData d = views::buildDrawnChart(m_queries.query(views::queryOfTab(tab)), m_side, tab, m_state,
                                                          views::kMaxDrawnBars, labelExtent(chartAxes(chart).first->labelsFont()));
        fillChart(chart, d, m_state.axisTitle(tab), m_state.formatter());
        m_chartDirty[tab] = false;
    });
}

} // namespace vorn::trips
