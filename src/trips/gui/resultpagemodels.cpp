#include "resultpagemodels.h"

#include "platform/db/dataset.h"

#include <QRawFont>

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

SizingDelegate::Scope::Scope(SizingDelegate &delegate, Pass pass)
    : m_delegate(delegate)
{
    m_delegate.m_pass = pass;
}

SizingDelegate::Scope::~Scope()
{
    m_delegate.m_pass = Pass::None;
    m_delegate.m_sizes.clear();
    m_delegate.m_lineHeight = -1;
}

bool SizingDelegate::plainLine(const QString &text, const QFont &font) const
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Control characters, line breaks (a newline shows as a line separator) and surrogates
        // take another path through the layout.
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029 || ch.isSurrogate())
            return false;
        // The font's own glyphs: a fallback font brings its own height, and a text wholly in
        // one lacks the font's.
        auto it = m_inFont.constFind(u);
        if (it == m_inFont.cend()) {
            if (!m_rawFont.isValid())
                m_rawFont = QRawFont::fromFont(font);
            it = m_inFont.insert(u, m_rawFont.supportsCharacter(ch));
        }
        if (!*it)
            return false;
    }
    return true;
}

QSize SizingDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (m_pass == Pass::None)
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Only a text cell: a picture or a check box has sizes of its own.
    if (opt.features != QStyleOptionViewItem::HasDisplay)
        return QStyledItemDelegate::sizeHint(option, index);
    if (!(opt.font == m_font)) {
        m_font = opt.font;
        m_sizes.clear();
        m_inFont.clear();
        m_rawFont = QRawFont();
        m_lineHeight = -1;
    }
    if (const auto it = m_sizes.constFind(opt.text); it != m_sizes.cend())
        return *it;
    if (m_pass == Pass::Rows && m_lineHeight >= 0 && plainLine(opt.text, opt.font))
        return QSize(0, m_lineHeight); // a row pass reads heights only
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    m_sizes.insert(opt.text, size);
    if (m_pass == Pass::Rows && m_lineHeight < 0 && plainLine(opt.text, opt.font))
        m_lineHeight = size.height();
    return size;
}

} // namespace vorn::trips
