#include "assumptioncolumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace vorn::trips {

namespace {

// Kept with the view; knows which columns of the present grid are sized.
class ColumnFit : public QObject {
public:
    explicit ColumnFit(QTableView *view)
        : QObject(view)
        , m_view(view)
    {
        setObjectName(QStringLiteral("vornColumnFit"));
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnFit::fitShown);
        view->viewport()->installEventFilter(this);
    }

    void reset(int minimum)
    {
        m_minimum = minimum;
        m_fitted.assign(std::size_t(std::max(0, m_view->model() ? m_view->model()->columnCount() : 0)), false);
        fitShown();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fitShown();
        return QObject::eventFilter(watched, event);
    }

private:
    void fitShown()
    {
        QHeaderView *header = m_view->horizontalHeader();
        if (!m_view->isVisible() || m_fitted.empty())
            return;
        const int width = m_view->viewport()->width();
        const int first = std::max(0, header->visualIndexAt(0));
        // Each column widened moves the next ones: their places are read as the loop goes.
        for (int v = first; v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            if (header->sectionViewportPosition(c) >= width)
                break;
            if (c < 0 || std::size_t(c) >= m_fitted.size() || m_fitted[std::size_t(c)] || header->isSectionHidden(c))
                continue;
            m_fitted[std::size_t(c)] = true;
            m_view->setColumnWidth(c, std::max({m_minimum, static_cast<const QAbstractItemView *>(m_view)->sizeHintForColumn(c), header->sectionSizeHint(c)}));
        }
    }

    QTableView *m_view;
    int m_minimum = 0;
    std::vector<bool> m_fitted;
};

} // namespace

void fitColumnsAsShown(QTableView *view, int minimum)
{
    // The view's one fit, found by its name.
    auto *fit = static_cast<ColumnFit *>(view->findChild<QObject *>(QStringLiteral("vornColumnFit"), Qt::FindDirectChildrenOnly));
    if (!fit)
        fit = new ColumnFit(view);
    fit->reset(minimum);
}

} // namespace vorn::trips
