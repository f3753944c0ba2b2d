#include "wrappedlabel.h"

#include <QEvent>

namespace vorn::ui {

namespace {

// Layouts ask a handful of widths; a label that is resized step by step keeps only the latest.
constexpr int kRemembered = 16;

} // namespace

WrappedLabel::WrappedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
}

WrappedLabel::Basis WrappedLabel::basis() const
{
    return {text(), font(), margin(), indent(), int(alignment()), int(textFormat()), wordWrap(), contentsMargins()};
}

int WrappedLabel::heightForWidth(int width) const
{
    const Basis now = basis();
    if (!(now == m_basis)) {
        m_basis = now;
        m_heights.clear();
    }
    for (const auto &[w, h] : m_heights)
        if (w == width)
            return h;
    const int h = QLabel::heightForWidth(width);
    if (m_heights.size() >= kRemembered)
        m_heights.removeFirst();
    m_heights.append({width, h});
    return h;
}

void WrappedLabel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutDirectionChange:
        m_heights.clear();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

} // namespace vorn::ui
