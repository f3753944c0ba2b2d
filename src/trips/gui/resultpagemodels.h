#pragma once
// Item models of the result page: the grid of a result tab over its query, and the transposed
// assumption grid, whose first row and column are the views' headers so they stay in place
// while the grid scrolls.
#include "common/side.h"
#include "trips/views/assumptiongrid.h"
#include "trips/views/resultformat.h"
#include "trips/views/resultgrid.h"

#include <QAbstractTableModel>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips {

class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ResultGridModel(db::Dataset &query, Side side, int tab, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<views::GridColumn> &columns() const { return m_columns; }
    // New rows or new decimals.
    void reload(const views::ResultFormatter &formatter);

private:
    db::Dataset &m_query;
    int m_tab;
    QList<views::GridColumn> m_columns;
    views::ResultFormatter m_formatter;
    int m_rows = 0;
};

class AssumptionGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AssumptionGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setGrid(const views::StringGrid &grid);
    // The top left cell: the caption of the leg numbers.
    QString corner() const { return m_grid.cell(0, 0); }

private:
    views::StringGrid m_grid;
};

} // namespace vorn::trips
