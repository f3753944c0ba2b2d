#pragma once
// The QPainter back end of the report layer: draws a report on a printer (the print preview)
// or into a PDF file, on A4 landscape paper.
#include "platform/report/report.h"

#include <QFont>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace vorn::report {

class PainterCanvas : public Canvas {
public:
    // painter is active on device; base: the family the report's fonts are made from.
    PainterCanvas(QPainter &painter, QPagedPaintDevice &device, const QFont &base = QFont());

    double lineHeight(const Font &font) const override;
    double textWidth(const QString &text, const Font &font) const override;
    void beginPage(int number) override;
    void draw(const Placed &item) override;

private:
    QFont qfont(const Font &font) const;
    double px(double mm) const { return mm * m_dotsPerMm; }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    QFont m_base;
    double m_dotsPerMm;
};

// Sets the device to the document's paper (A4 landscape, no margins of its own).
void setUpPage(QPagedPaintDevice &device, const Document &document);

// Draws the document on a printer or PDF writer whose page is set up; returns the pages drawn.
int paint(const Document &document, QPagedPaintDevice &device);

} // namespace vorn::report
