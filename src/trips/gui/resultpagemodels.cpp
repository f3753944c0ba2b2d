#include "resultpagemodels.h"

#include "platform/db/dataset.h"

namespace vorn::trips {

ResultGridModel::ResultGridModel(db::Dataset &query, Side side, int tab, QObject *parent)
    : QAbstractTableModel(parent)
    , m_query(query)
    , m_tab(tab)
    , m_columns(views::gridColumns(side, tab))
    , m_formatter(side, views::kInitialDecimals)
{
}

int ResultGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ResultGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ResultGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const views::GridColumn &c = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return views::cellText(m_query, m_tab, c.field, index.row(), m_formatter);
    case Qt::ToolTipRole:
        // Long chain and leg texts do not fit the first column.
        return index.column() == 0 ? views::cellText(m_query, m_tab, c.field, index.row(), m_formatter) : QVariant();
    case Qt::TextAlignmentRole: {
        // Texts to the left, numbers to the right.
        const bool text = c.field.compare(QLatin1String("GrpTxt"), Qt::CaseInsensitive) == 0
                          || c.field.endsWith(QLatin1String("_txt"), Qt::CaseInsensitive)
                          || c.field.compare(QLatin1String("TranspM"), Qt::CaseInsensitive) == 0;
        return int((text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString &caption = m_columns[section].caption;
    if (role == Qt::DisplayRole) {
        // The unit on a line of its own keeps narrow measure columns readable; copies and
        // exports take the caption from the column list.
        QString shown = caption;
        return shown.replace(QStringLiteral(" ("), QStringLiteral("\n("));
    }
    if (role == Qt::ToolTipRole)
        return caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ResultGridModel::reload(const views::ResultFormatter &formatter)
{
    beginResetModel();
    m_formatter = formatter;
    m_rows = m_query.isActive() ? m_query.recordCount() : 0;
    endResetModel();
}

AssumptionGridModel::AssumptionGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int AssumptionGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_grid.rowCount() - 1);
}

int AssumptionGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_grid.columnCount() - 1);
}

QVariant AssumptionGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_grid.cell(index.row() + 1, index.column() + 1);
    return {};
}

QVariant AssumptionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole)
        return orientation == Qt::Horizontal ? m_grid.cell(0, section + 1) : m_grid.cell(section + 1, 0);
    if (role == Qt::TextAlignmentRole && orientation == Qt::Vertical)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void AssumptionGridModel::setGrid(const views::StringGrid &grid)
{
    beginResetModel();
    m_grid = grid;
    endResetModel();
}

} // namespace vorn::trips
