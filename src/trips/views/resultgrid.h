#pragma once
// The data grids of result tabs 1 to 4: their columns, the texts they show and the column
// widths of the grid layout. The copy and export of a tab read the same captions and texts.
#include "resultformat.h"

#include "common/side.h"

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips::views {

struct GridColumn {
    QString field;
    QString caption;
};

// Columns of the grid of tab 1 to 4, in order.
QList<GridColumn> gridColumns(Side side, int tab);

inline constexpr int kFirstColumnWidth = 185;
// Pixels per character of a column's longest text.
inline constexpr int kPixelsPerChar = 7;
// The narrowest a measure column gets: 55 (passenger) or 75 (freight).
int minimumColumnWidth(Side side);
// Width of a measure column whose longest shown text has `chars` characters.
int columnWidth(Side side, int chars);

// Whether the grid layout sizes the tab's columns (it leaves the passenger urban-share grid alone).
bool laidOut(Side side, int tab);
// Pixels a text takes in the grid's font; the grid adds its cell margins.
using TextWidth = std::function<int(const QString &)>;
inline constexpr int kCellMargin = 12;
// Rows first to first + count - 1 of a query; every row when count is negative.
struct RowSpan {
    int first = 0;
    int count = -1;
};
// Widths of the grid layout: the first column 185, columns 1 to 7 from the longest text each
// shows in the rows (the rows a grid has in view; every row by default). With a measure, a
// column also fits its widest text in pixels: a number is never cut. Empty when the tab is not
// laid out.
QList<int> columnWidths(Side side, int tab, const db::Dataset &query, const ResultFormatter &formatter,
                        const TextWidth &measure = {}, RowSpan span = {});

// The text a grid cell shows (empty when the query is closed or the row does not exist).
QString cellText(const db::Dataset &query, int tab, const QString &field, int row, const ResultFormatter &formatter);
// Every row of the grid as shown, in the query's order.
QList<QStringList> gridRows(Side side, int tab, const db::Dataset &query, const ResultFormatter &formatter);

} // namespace vorn::trips::views
