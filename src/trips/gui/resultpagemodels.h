#pragma once
// Item models of the result page: the grid of a result tab over its query, and the transposed
// assumption grid, whose first row and column are the views' headers so they stay in place
// while the grid scrolls.
#include "common/side.h"
#include "trips/views/assumptiongrid.h"
#include "trips/views/resultformat.h"
#include "trips/views/resultgrid.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QStyledItemDelegate>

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

// The grids' delegate. While the page sizes a grid's rows or columns to their contents, a text
// is measured once per pass, and in a pass over rows a one-line text that the grid's font draws
// by itself is as high as any other such text: the view asks for a size of every cell it looks
// at, and laying out each text again dominated the showing of many legs.
class SizingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    enum class Pass { None, Rows, Columns };
    // A sizing pass for as long as it lives; the view asks its sizes inside it.
    class Scope {
    public:
        Scope(SizingDelegate &delegate, Pass pass);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        SizingDelegate &m_delegate;
    };

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Whether the text lays out as one line in the font's own glyphs.
    bool plainLine(const QString &text, const QFont &font) const;

    Pass m_pass = Pass::None;
    mutable QFont m_font; // the font the remembered sizes hold for
    mutable QHash<QString, QSize> m_sizes;
    mutable int m_lineHeight = -1; // of a plain line, -1 until measured
    mutable QRawFont m_rawFont; // the font's own glyphs, without fallbacks
    mutable QHash<char16_t, bool> m_inFont;
};

} // namespace vorn::trips
