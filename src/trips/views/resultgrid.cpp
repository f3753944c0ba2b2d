#include "resultgrid.h"

#include "resultviewstate.h"

#include "platform/db/dataset.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vorn::trips::views {

QList<GridColumn> gridColumns(Side side, int tab)
{
    const bool p = side == Side::Passenger;
    if (tab == TabUrban) {
        if (p) {
            // The passenger grid shows its field names as captions.
            QList<GridColumn> cols;
            for (const char *f : {"Trip_txt", "GrpTxt", "Kaede_txt", "Part", "NOx", "SO2", "CO", "HC", "CO2", "MJ"})
                cols.append({QLatin1String(f), QLatin1String(f)});
            return cols;
        }
        // Percentages: the particle column is not captioned in grams.
        return {{QStringLiteral("GrpTxt"), QStringLiteral("Tur tekst")}, {QStringLiteral("Part"), QStringLiteral("Partikler")},
                {QStringLiteral("NOx"), QStringLiteral("NOx")},         {QStringLiteral("SO2"), QStringLiteral("SO2")},
                {QStringLiteral("CO"), QStringLiteral("CO")},           {QStringLiteral("HC"), QStringLiteral("HC")},
                {QStringLiteral("CO2"), QStringLiteral("CO2")},         {QStringLiteral("MJ"), QStringLiteral("Energi")}};
    }
    GridColumn first;
    switch (tab) {
    case TabModes:
        first = {QStringLiteral("TranspM"), QStringLiteral("Transportmiddel")};
        break;
    case TabChains:
        first = {QStringLiteral("GrpTxt"), p ? QStringLiteral("Kæde") : QStringLiteral("TurkædeTekst")};
        break;
    case TabLegs:
        first = {QStringLiteral("GrpTxt"), QStringLiteral("Tur tekst")};
        break;
    default:
        throw std::out_of_range("no grid on this tab");
    }
    const bool voc = p && tab == TabModes;
    return {first,
            {QStringLiteral("part"), QStringLiteral("Partikler (g)")},
            {QStringLiteral("nox"), QStringLiteral("NOx (g)")},
            {QStringLiteral("so2"), QStringLiteral("SO2 (g)")},
            {QStringLiteral("co"), QStringLiteral("CO (g)")},
            {QStringLiteral("hc"), voc ? QStringLiteral("VOC (g)") : QStringLiteral("HC (g)")},
            {QStringLiteral("co2"), QStringLiteral("CO2 (g)")},
            {QStringLiteral("MJ"), QStringLiteral("Energi (MJ)")}};
}

int minimumColumnWidth(Side side)
{
    return side == Side::Passenger ? 55 : 75;
}

int columnWidth(Side side, int chars)
{
    const int w = kPixelsPerChar * chars;
    return w > minimumColumnWidth(side) ? w : minimumColumnWidth(side);
}

bool laidOut(Side side, int tab)
{
    return tab >= TabModes && tab <= TabLegs ? true : tab == TabUrban && side == Side::Freight;
}

namespace {

// Whether every digit takes the same width: then a number's width follows from its length and
// sign alone.
bool evenDigits(const TextWidth &measure)
{
    const int zero = measure(QStringLiteral("0"));
    for (char d = '1'; d <= '9'; ++d)
        if (measure(QString(QLatin1Char(d))) != zero)
            return false;
    return true;
}

// A pattern of whole digits and a fixed number of decimals ("0", "0.00"): the text of such a
// number gets no shorter as the number moves away from zero on either side, so the longest
// texts of a column are those of its smallest and its largest value.
bool fixedDecimals(const QString &pattern)
{
    static const QRegularExpression re(QStringLiteral("^0(\\.0+)?$"));
    return re.match(pattern).hasMatch();
}

bool plainNumber(const QVariant &v)
{
    return isNumeric(v) && std::isfinite(v.toDouble());
}

} // namespace

QList<int> columnWidths(Side side, int tab, const db::Dataset &query, const ResultFormatter &formatter,
                        const TextWidth &measure, RowSpan span)
{
    if (!laidOut(side, tab))
        return {};
    const QList<GridColumn> cols = gridColumns(side, tab);
    const auto q = queryOfTab(tab);
    const int all = query.isActive() ? query.recordCount() : 0;
    const int first = std::clamp(span.first, 0, all);
    const int end = span.count < 0 ? all : std::min(all, first + span.count);
    const int rows = end - first;
    const bool even = !measure || evenDigits(measure);
    QList<int> widths{kFirstColumnWidth};
    for (int c = 1; c < cols.size(); ++c) {
        const QString &field = cols[c].field;
        const int index = rows > 0 ? query.fieldIndex(field) : -1;
        int longest = 0;
        int widest = 0;
        const auto consider = [&](const QString &text) {
            longest = std::max(longest, int(text.size()));
            if (measure)
                widest = std::max(widest, measure(text) + kCellMargin);
        };
        // A row without the field shows nothing.
        if (rows > 0 && index < 0)
            consider(QString());
        // Numbers of a fixed pattern are measured at the column's extremes only; anything else
        // (NULL, text, Yes/No) is measured as it shows.
        const bool extremes = even && index >= 0 && fixedDecimals(formatter.pattern(q, field))
                              && !ResultFormatter::isYesNo(q, field);
        double low = 0;
        double high = 0;
        bool any = false;
        for (int r = first; index >= 0 && r < end; ++r) {
            const QVariant v = query.valueAt(r, index);
            if (extremes && plainNumber(v)) {
                const double d = v.toDouble();
                low = any ? std::min(low, d) : d;
                high = any ? std::max(high, d) : d;
                any = true;
            } else {
                consider(formatter.text(q, field, v));
            }
        }
        if (any) {
            consider(formatter.text(q, field, QVariant(low)));
            consider(formatter.text(q, field, QVariant(high)));
        }
        widths << std::max(columnWidth(side, longest), widest);
    }
    return widths;
}

QString cellText(const db::Dataset &query, int tab, const QString &field, int row, const ResultFormatter &formatter)
{
    if (!query.isActive() || row < 0 || row >= query.recordCount() || !query.hasField(field))
        return {};
    return formatter.text(queryOfTab(tab), field, query.valueAt(row, field));
}

QList<QStringList> gridRows(Side side, int tab, const db::Dataset &query, const ResultFormatter &formatter)
{
    const QList<GridColumn> cols = gridColumns(side, tab);
    QList<QStringList> out;
    const int rows = query.isActive() ? query.recordCount() : 0;
    out.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        for (const GridColumn &c : cols)
            line << cellText(query, tab, c.field, r, formatter);
        out << line;
    }
    return out;
}

} // namespace vorn::trips::views
