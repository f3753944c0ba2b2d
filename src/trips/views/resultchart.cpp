#include "resultchart.h"

#include "resultviewstate.h"

#include "platform/db/dataset.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn::trips::views {

namespace {

QString richText(const QString &label)
{
    return label.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString textAt(const db::Dataset &q, int row, int index)
{
    return index >= 0 ? q.valueAt(row, index).toString() : QString();
}

// The label of each row of a tab, read from the query when asked: the turn and the two lines
// follow from the longest texts of all rows.
class RowLabels {
public:
    RowLabels(const db::Dataset &query, Side side, int tab)
        : m_query(query)
        , m_tab(tab)
        , m_rows(query.isActive() ? query.recordCount() : 0)
        , m_legOnly(tab == TabUrban && side == Side::Freight)
    {
        const auto index = [&query](const char *field) { return query.isActive() ? query.fieldIndex(QLatin1String(field)) : -1; };
        m_transpM = index("TranspM");
        m_grpTxt = index("GrpTxt");
        m_leg = index("Trip_txt");
        m_chain = index("Kaede_txt");
        if (tab == TabChains) {
            int longest = 0;
            for (int r = 0; r < m_rows; ++r)
                longest = std::max(longest, int(textAt(query, r, m_grpTxt).size()));
            m_rotated = m_rows > 0 && labelsRotated(m_rows, longest);
        } else if (tab != TabModes) {
            int longest = 0;
            int longestSum = 0;
            for (int r = 0; r < m_rows; ++r) {
                const int leg = int(textAt(query, r, m_leg).size());
                const int chain = int(textAt(query, r, m_chain).size());
                longest = std::max({longest, leg, chain});
                longestSum = std::max(longestSum, leg + chain);
            }
            m_rotated = m_rows > 0 && labelsRotated(m_rows, longest);
            m_twoLine = m_rows > 0 && twoLineLabels(m_rotated, longestSum);
        }
    }

    int rows() const { return m_rows; }
    bool rotated() const { return m_rotated; }
    bool twoLine() const { return m_twoLine; }

    QString label(int r) const
    {
        switch (m_tab) {
        case TabModes:
            return textAt(m_query, r, m_transpM);
        case TabChains:
            return textAt(m_query, r, m_grpTxt);
        default:
            if (m_twoLine)
                return textAt(m_query, r, m_chain) + QLatin1Char('\n') + textAt(m_query, r, m_leg);
            return textAt(m_query, r, m_legOnly ? m_leg : m_grpTxt);
        }
    }

private:
    const db::Dataset &m_query;
    int m_tab;
    int m_rows;
    bool m_legOnly;
    int m_transpM = -1;
    int m_grpTxt = -1;
    int m_leg = -1;
    int m_chain = -1;
    bool m_rotated = false;
    bool m_twoLine = false;
};

// The shown measures with a value per row.
QList<ChartSeries> seriesOf(const db::Dataset &query, Side side, int tab, const ResultViewState &state, int rows)
{
    QList<ChartSeries> out;
    for (int s = 0; s < kSeriesCount; ++s) {
        if (!state.seriesShown(tab, s))
            continue;
        ChartSeries cs;
        cs.series = s;
        cs.title = seriesTitle(side, tab, s);
        const int index = query.isActive() ? query.fieldIndex(seriesField(tab, s)) : -1;
        cs.values.reserve(rows);
        for (int r = 0; r < rows; ++r)
            cs.values << (index >= 0 ? query.valueAt(r, index).toDouble() : 0.0);
        out << cs;
    }
    return out;
}

QStringList keysOf(const QStringList &labels)
{
    QStringList rich;
    rich.reserve(labels.size());
    for (const QString &l : labels)
        rich << richText(l);
    return uniqueKeys(rich);
}

// Whether the rows are drawn in runs, and then the sign of each series' runs: +1 their largest
// value, -1 their smallest. A series of both signs is drawn bar by bar.
bool mergeable(const QList<ChartSeries> &series, int rows, int maxBars, std::vector<int> &sign)
{
    if (maxBars <= 0 || rows <= maxBars)
        return false;
    sign.clear();
    for (const ChartSeries &s : series) {
        const bool below = std::any_of(s.values.cbegin(), s.values.cend(), [](double v) { return v < 0; });
        const bool above = std::any_of(s.values.cbegin(), s.values.cend(), [](double v) { return v > 0; });
        if (below && above)
            return false;
        sign.push_back(below ? -1 : 1);
    }
    return true;
}

// The runs of rows as bars: each run's label is the row label that needs the most room (the
// first of equals), its values the largest (or smallest) of the run.
ChartData mergedRuns(const QList<ChartSeries> &series, const std::vector<int> &sign, int rows, int maxBars,
                     const std::function<QString(int row)> &labelOf,
                     const std::function<double(const QString &label)> &extent)
{
    ChartData out;
    out.merged = true;
    for (const ChartSeries &s : series) {
        ChartSeries m;
        m.series = s.series;
        m.title = s.title;
        m.values.reserve(maxBars);
        out.series << m;
    }
    out.labels.reserve(maxBars);
    for (int b = 0; b < maxBars; ++b) {
        const int from = int(qint64(b) * rows / maxBars);
        const int to = int(qint64(b + 1) * rows / maxBars);
        QString label = labelOf(from);
        double room = extent(label);
        for (int r = from + 1; r < to; ++r) {
            QString candidate = labelOf(r);
            if (const double e = extent(candidate); e > room) {
                room = e;
                label = std::move(candidate);
            }
        }
        out.labels << label;
        for (int s = 0; s < series.size(); ++s) {
            const QList<double> &v = series[s].values;
            double x = v[from];
            for (int r = from + 1; r < to; ++r)
                x = sign[s] > 0 ? std::max(x, v[r]) : std::min(x, v[r]);
            out.series[s].values << x;
        }
    }
    out.keys = keysOf(out.labels);
    return out;
}

} // namespace

bool labelsRotated(int rows, int longest)
{
    return longest > 90.0 / (rows + 1) + 1;
}

bool twoLineLabels(bool rotated, int longestSum)
{
    return !(rotated && longestSum <= 20);
}

QStringList uniqueKeys(const QStringList &labels)
{
    QSet<QString> seen;
    QStringList out;
    out.reserve(labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        QString key = labels[i];
        if (seen.contains(key)) {
            // The row number in zero-width characters after a word joiner: drawn as nothing.
            key += QChar(0x2060);
            for (int n = i; n > 0; n >>= 1)
                key += QChar((n & 1) ? 0x200C : 0x200B);
            while (seen.contains(key))
                key += QChar(0x200B);
        }
        seen.insert(key);
        out << key;
    }
    return out;
}

namespace {

// A bar for every row, each with its own label.
ChartData everyRow(const RowLabels &labels, QList<ChartSeries> series)
{
    ChartData d;
    d.rotated = labels.rotated();
    d.twoLine = labels.twoLine();
    d.labels.reserve(labels.rows());
    for (int r = 0; r < labels.rows(); ++r)
        d.labels << labels.label(r);
    d.keys = keysOf(d.labels);
    d.series = std::move(series);
    return d;
}

} // namespace

ChartData buildChartData(const db::Dataset &query, Side side, int tab, const ResultViewState &state)
{
    const RowLabels labels(query, side, tab);
    return everyRow(labels, seriesOf(query, side, tab, state, labels.rows()));
}

ChartData buildDrawnChart(const db::Dataset &query, Side side, int tab, const ResultViewState &state, int maxBars,
                          const std::function<double(const QString &label, bool rotated)> &extent)
{
    const RowLabels labels(query, side, tab);
    QList<ChartSeries> series = seriesOf(query, side, tab, state, labels.rows());
    std::vector<int> sign;
    if (!mergeable(series, labels.rows(), maxBars, sign))
        return everyRow(labels, std::move(series));
    const bool rotated = labels.rotated();
    ChartData out = mergedRuns(
        series, sign, labels.rows(), maxBars, [&labels](int r) { return labels.label(r); },
        [&extent, rotated](const QString &label) { return extent(label, rotated); });
    out.rotated = labels.rotated();
    out.twoLine = labels.twoLine();
    return out;
}

ChartData drawnBars(const ChartData &d, int maxBars, const std::function<double(const QString &label)> &extent)
{
    std::vector<int> sign;
    if (!mergeable(d.series, int(d.labels.size()), maxBars, sign))
        return d;
    ChartData out = mergedRuns(d.series, sign, int(d.labels.size()), maxBars, [&d](int r) { return d.labels[r]; }, extent);
    out.rotated = d.rotated;
    out.twoLine = d.twoLine;
    return out;
}

int AxisScale::ticks() const
{
    return int(std::lround((max - min) / step));
}

AxisScale niceScale(double low, double high)
{
    AxisScale a;
    double lo = std::min(0.0, std::isfinite(low) ? low : 0.0);
    double hi = std::max(0.0, std::isfinite(high) ? high : 0.0);
    if (hi - lo <= 0)
        hi = lo + 1;
    const double raw = (hi - lo) / 5;
    const int exponent = int(std::floor(std::log10(raw)));
    const double magnitude = std::pow(10.0, exponent);
    double mult = 10;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m * magnitude >= raw * (1 - 1e-12)) {
            mult = m;
            break;
        }
    }
    a.step = mult * magnitude;
    a.min = std::floor(lo / a.step + 1e-9) * a.step;
    a.max = std::ceil(hi / a.step - 1e-9) * a.step;
    a.decimals = std::max(0, -(mult == 10 ? exponent + 1 : exponent) + (mult == 2.5 ? 1 : 0));
    return a;
}

} // namespace vorn::trips::views
