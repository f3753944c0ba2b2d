// Draws the start window's pictures and writes them as JPEG files. Run by hand when the artwork
// changes: vorn_artwork <folder>.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

void sky(QPainter &p, const QRect &r, QColor top, QColor bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void wheel(QPainter &p, QPointF c, double r)
{
    p.setBrush(QColor(30, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(170, 170, 170));
    p.drawEllipse(c, r * 0.45, r * 0.45);
}

void car(QPainter &p, double x, double y, double s, QColor body)
{
    p.save();
    p.translate(x, y);
    p.scale(s, s);
    QPainterPath path;
    path.moveTo(0, 60);
    path.lineTo(0, 38);
    path.quadTo(4, 30, 20, 28);
    path.lineTo(45, 10);
    path.quadTo(50, 6, 60, 6);
    path.lineTo(110, 6);
    path.quadTo(120, 6, 128, 14);
    path.lineTo(148, 28);
    path.quadTo(168, 30, 172, 40);
    path.lineTo(172, 60);
    path.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(body);
    p.drawPath(path);
    p.setBrush(QColor(200, 230, 250));
    QPolygonF w1{{52, 14}, {84, 14}, {84, 28}, {34, 28}};
    QPolygonF w2{{92, 14}, {116, 14}, {136, 28}, {92, 28}};
    p.drawPolygon(w1);
    p.drawPolygon(w2);
    wheel(p, {38, 60}, 14);
    wheel(p, {136, 60}, 14);
    p.restore();
}

void bus(QPainter &p, double x, double y, double s)
{
    p.save();
    p.translate(x, y);
    p.scale(s, s);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(250, 200, 30));
    p.drawRoundedRect(QRectF(0, 0, 300, 90), 12, 12);
    p.setBrush(QColor(200, 230, 250));
    for (int i = 0; i < 6; ++i)
        p.drawRect(QRectF(16 + i * 44, 14, 36, 32));
    p.drawRect(QRectF(282, 14, 14, 46));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(10, 56, 30, 30));
    wheel(p, {60, 92}, 16);
    wheel(p, {240, 92}, 16);
    p.restore();
}

void lorry(QPainter &p, double x, double y, double s)
{
    p.save();
    p.translate(x, y);
    p.scale(s, s);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(QColor(235, 235, 240));
    p.drawRect(QRectF(0, 0, 250, 100)); // trailer box
    p.setBrush(QColor(20, 90, 170));
    QPainterPath cab;
    cab.moveTo(256, 100);
    cab.lineTo(256, 20);
    cab.lineTo(310, 20);
    cab.lineTo(330, 55);
    cab.lineTo(330, 100);
    cab.closeSubpath();
    p.drawPath(cab);
    p.setBrush(QColor(200, 230, 250));
    p.drawPolygon(QPolygonF{{290, 28}, {306, 28}, {322, 55}, {290, 55}});
    p.setPen(QColor(20, 90, 170));
    QFont f(QStringLiteral("Sans"), 22, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 250, 100), Qt::AlignCenter, QStringLiteral("GODS"));
    wheel(p, {40, 104}, 15);
    wheel(p, {76, 104}, 15);
    wheel(p, {200, 104}, 15);
    wheel(p, {296, 104}, 15);
    p.restore();
}

void ship(QPainter &p, double x, double y, double s)
{
    p.save();
    p.translate(x, y);
    p.scale(s, s);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    const QColor boxes[] = {QColor(200, 50, 40), QColor(30, 120, 60), QColor(240, 160, 30), QColor(30, 80, 160)};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 7; ++i) {
            p.setBrush(boxes[(i + row) % 4]);
            p.drawRect(QRectF(40 + i * 34, 20 + row * 22, 32, 20));
        }
    p.setBrush(QColor(245, 245, 245));
    p.drawRect(QRectF(290, 0, 40, 62));
    p.setBrush(QColor(30, 40, 60));
    QPainterPath hull;
    hull.moveTo(0, 62);
    hull.lineTo(360, 62);
    hull.lineTo(340, 110);
    hull.lineTo(30, 110);
    hull.closeSubpath();
    p.drawPath(hull);
    p.setBrush(QColor(190, 40, 40));
    p.drawRect(QRectF(24, 100, 322, 10));
    p.restore();
}

QImage passenger()
{
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, img.rect(), QColor(120, 180, 235), QColor(220, 240, 255));
    p.fillRect(QRect(0, 200, 400, 100), QColor(110, 160, 80));
    p.fillRect(QRect(0, 215, 400, 60), QColor(80, 80, 85));
    p.setPen(QPen(Qt::white, 4, Qt::DashLine));
    p.drawLine(0, 245, 400, 245);
    bus(p, 20, 110, 0.95);
    car(p, 210, 185, 1.0, QColor(200, 30, 40));
    return img;
}

QImage freight()
{
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, img.rect(), QColor(150, 190, 230), QColor(225, 240, 250));
    p.fillRect(QRect(0, 120, 400, 70), QColor(40, 110, 170));
    ship(p, 20, 50, 1.0);
    p.fillRect(QRect(0, 190, 400, 110), QColor(90, 90, 95));
    p.setPen(QPen(Qt::white, 4, Qt::DashLine));
    p.drawLine(0, 265, 400, 265);
    lorry(p, 20, 150, 1.05);
    return img;
}

QImage corner()
{
    QImage img(96, 72, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    sky(p, img.rect(), QColor(150, 190, 230), QColor(40, 110, 170));
    ship(p, 4, 16, 0.24);
    return img;
}

QImage logo()
{
    QImage img(300, 48, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(img.rect(), Qt::white);
    const QColor bands[] = {QColor(200, 30, 40), QColor(250, 200, 30), QColor(30, 120, 60), QColor(30, 80, 160)};
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(i * 14, 6, 12, 36), bands[i]);
    p.setPen(QColor(30, 40, 60));
    p.setFont(QFont(QStringLiteral("Sans"), 20, QFont::Bold));
    p.drawText(QRect(64, 0, 236, 48), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("VORN"));
    p.setFont(QFont(QStringLiteral("Sans"), 8));
    p.drawText(QRect(172, 0, 128, 48), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("energi og emissioner"));
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const struct {
        const char *name;
        QImage image;
    } pictures[] = {{"persontransport.jpg", passenger()}, {"godstransport.jpg", freight()},
                    {"hjoerne.jpg", corner()}, {"logo.jpg", logo()}};
    for (const auto &pic : pictures) {
        if (!pic.image.save(dir.filePath(QLatin1String(pic.name)), "JPEG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", pic.name);
            return 1;
        }
    }
    return 0;
}
