#include "paintercanvas.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace vorn::report {

PainterCanvas::PainterCanvas(QPainter &painter, QPagedPaintDevice &device, const QFont &base)
    : m_painter(painter)
    , m_device(device)
    , m_base(base)
    , m_dotsPerMm(device.logicalDpiX() / 25.4)
{
}

QFont PainterCanvas::qfont(const Font &font) const
{
    QFont f = m_base;
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    return f;
}

double PainterCanvas::lineHeight(const Font &font) const
{
    return QFontMetricsF(qfont(font), &m_device).lineSpacing() / m_dotsPerMm;
}

double PainterCanvas::textWidth(const QString &text, const Font &font) const
{
    return QFontMetricsF(qfont(font), &m_device).horizontalAdvance(text) / m_dotsPerMm;
}

void PainterCanvas::beginPage(int number)
{
    if (number > 1)
        m_device.newPage();
}

void PainterCanvas::draw(const Placed &item)
{
    const QRectF box(px(item.x), px(item.y), px(item.width), px(item.height));
    if (item.kind == Element::Rule) {
        m_painter.setPen(QPen(Qt::black, px(0.25)));
        m_painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        return;
    }
    m_painter.setPen(Qt::black);
    m_painter.setFont(qfont(item.font));
    // The layout measured the line; a rounding difference must not wrap or drop its last
    // letters: the box grows on the side away from its alignment.
    Qt::Alignment align = Qt::AlignTop;
    QRectF room = box;
    switch (item.align) {
    case Align::Left:
        align |= Qt::AlignLeft;
        room.setRight(box.right() + px(2));
        break;
    case Align::Right:
        align |= Qt::AlignRight;
        room.setLeft(box.left() - px(2));
        break;
    case Align::Center:
        align |= Qt::AlignHCenter;
        room.adjust(-px(1), 0, px(1), 0);
        break;
    }
    m_painter.drawText(room, int(align) | Qt::TextSingleLine | Qt::TextDontClip, item.text);
}

void setUpPage(QPagedPaintDevice &device, const Document &document)
{
    const bool landscape = document.page.width > document.page.height;
    const QPageSize size(QSizeF(landscape ? document.page.height : document.page.width,
                                landscape ? document.page.width : document.page.height),
                         QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    device.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

int paint(const Document &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    PainterCanvas canvas(painter, device);
    const int pages = render(document, canvas);
    painter.end();
    return pages;
}

} // namespace vorn::report
