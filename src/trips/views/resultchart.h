#pragma once
// The bar chart of a result tab as data: one category per row of the tab's query, one series
// per ticked measure. Built here, without widgets, so the label rules and the series choice can
// be tested; the page turns it into a chart.
#include "resultformat.h"

#include "common/side.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips::views {

class ResultViewState;

struct ChartSeries {
    int series = 0; // 0..6: particles, CO2, HC, NOx, SO2, CO, energy
    QString title;
    QList<double> values; // one per category; an empty value is a bar of height 0
};

struct ChartData {
    // The label of each row as shown; a two-line label holds a line feed.
    QStringList labels;
    // The labels as the category axis gets them: rich text (escaped, "<br>" between the
    // lines), each distinct, since the axis drops repeated categories.
    QStringList keys;
    bool rotated = false; // bottom labels turned to 270 degrees
    bool twoLine = false; // chain text above leg text
    QList<ChartSeries> series; // the shown series, in series order
    // Each bar stands for a run of neighbouring rows (drawnBars).
    bool merged = false;
};

// The chain chart's rule: labels turn when the longest exceeds 90 / (n + 1) + 1 characters.
bool labelsRotated(int rows, int longest);
// The leg and urban-share charts: turned as above by the longer of leg and chain text (P);
// drawn on two lines unless turned with no row longer than 20 characters in all (S).
bool twoLineLabels(bool rotated, int longestSum);

// Builds the chart of tab 1 to 4 from its query (all rows) and the ticked measures.
ChartData buildChartData(const db::Dataset &query, Side side, int tab, const ResultViewState &state);

// Qt Charts keeps an item of a few kilobytes per bar, and bars narrower than a pixel show only as
// the outline of their tops. A chart with more rows than any screen has pixel columns is drawn
// with one bar per run of neighbouring rows: the run's largest value (smallest, for a series at
// or below zero) under the label of the run that needs the most room on the axis (extent), so
// the axis keeps its height. A chart with a series of both signs is drawn bar by bar.
inline constexpr int kMaxDrawnBars = 4096;
ChartData drawnBars(const ChartData &d, int maxBars, const std::function<double(const QString &label)> &extent);

// The chart as drawn: drawnBars over buildChartData (extent told whether the labels turn), but
// a chart drawn in runs keeps no label per row, only those of its runs.
ChartData buildDrawnChart(const db::Dataset &query, Side side, int tab, const ResultViewState &state, int maxBars,
                          const std::function<double(const QString &label, bool rotated)> &extent);

// Makes every key distinct by appending invisible characters to repeats; the shown text stays.
QStringList uniqueKeys(const QStringList &labels);

// A value axis over [min(0, low), max(0, high)] in 1, 2, 2.5 or 5 times a power of ten.
struct AxisScale {
    double min = 0;
    double max = 1;
    double step = 0.2;
    int decimals = 1; // decimals that tell the ticks apart
    int ticks() const;
};
AxisScale niceScale(double low, double high);

} // namespace vorn::trips::views
