#pragma once
// The assumptions of tab 5 as a transposed string grid: column 0 the captions of the shown
// columns of the assumption query, column k the values of leg k. The six check boxes pick
// column groups; the train route pieces of a leg go into rows of their own, "Togsegment 1" ...
#include "resultformat.h"

#include "common/side.h"
#include "trips/reporting/leglines.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips::views {

struct AssumptionColumn {
    const char *field; // alias in the assumption query
    QString caption; // empty: never shown
    unsigned boxes; // bit b: shown when check box b is ticked; 0: always shown
    bool segments = false; // the train route, one row per piece
};

// The check boxes, in order: "Alle" first, which shows every group.
QStringList assumptionBoxCaptions(Side side);
// The assumption query's columns in the order of its SELECT, with their captions and groups.
const QList<AssumptionColumn> &assumptionColumns(Side side);
bool columnShown(const AssumptionColumn &column, const std::array<bool, 6> &boxes);

// The pieces of a leg's route text: one per line, each ended by CR LF; a last line without
// CR LF is kept; a text shorter than two characters has none.
QStringList segmentPieces(const QString &segments);

class StringGrid {
public:
    StringGrid(int rows = 0, int columns = 0);
    // A grid whose cells come from source when asked, except those set: a grid over many legs
    // keeps no text per cell.
    using CellSource = std::function<QString(int row, int column)>;
    StringGrid(int rows, int columns, CellSource source);
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_cols; }
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    QStringList row(int r) const;

private:
    int m_rows;
    int m_cols;
    QStringList m_cells; // every cell, row by row, when there is no source
    CellSource m_source;
    QHash<qint64, QString> m_set; // the cells set over a source
};

// The grid of the assumption query (every row, from the first) for the ticked boxes: row 0
// holds the chain and leg numbers. The cells of the legs are formatted from the query when read:
// the grid is valid while the query stays open with the same rows. The route pieces follow the other rows, so none of them is
// overwritten; the grid has as many rows as shown columns plus the most pieces of any leg.
// Without legs only the caption column is left.
// The rows that say what a leg's calculation used (a train's fuel, technologies and electricity;
// a user's train or ferry by its type, a passenger ferry's boarding by its form; electricity
// only where it was used) show that rather than the field, as the report does; trains: the
// side's train types, without which the trains a network leg ran are not known.
StringGrid buildAssumptionGrid(Side side, const db::Dataset &query, const std::array<bool, 6> &boxes,
                               const ResultFormatter &formatter, std::shared_ptr<const TrainTypes> trains = {});

} // namespace vorn::trips::views
