#include "report.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace vorn::report {

namespace {

constexpr double kRuleHeight = 1.5;
constexpr double kEpsilon = 1e-6;
constexpr double kSmallestPoints = 6;

struct LaidItem {
    Placed placed; // y from the band's top, x from the paper's edge
    std::function<QString(const PageInfo &)> compose;
};

struct Laid {
    double height = 0;
    QList<LaidItem> items;
};

Laid lay(const Band &band, const Measure &measure, const PageSetup &page)
{
    Laid out;
    double y = 0;
    for (const Row &row : band.rows) {
        double rowHeight = 0;
        QList<LaidItem> items;
        for (const Element &e : row.elements) {
            const double width = e.width > 0 ? e.width : page.contentWidth() - e.x;
            LaidItem base;
            base.placed.kind = e.kind;
            base.placed.x = page.left + e.x;
            base.placed.width = width;
            base.placed.font = e.font;
            base.placed.align = e.align;
            if (e.kind == Element::Rule) {
                base.placed.height = kRuleHeight;
                items.append(base);
                rowHeight = std::max(rowHeight, kRuleHeight);
                continue;
            }
            const double line = measure.lineHeight(e.font);
            if (e.compose) {
                base.compose = e.compose;
                base.placed.height = line;
                items.append(base);
                rowHeight = std::max(rowHeight, line);
                continue;
            }
            if (e.whole && e.text.isEmpty())
                continue;
            if (e.whole) {
                // A number never wraps: a smaller font first, then room taken to the left.
                Font font = e.font;
                while (measure.textWidth(e.text, font) > width + kEpsilon && font.pointSize > kSmallestPoints + kEpsilon)
                    font.pointSize = std::max(kSmallestPoints, font.pointSize - 0.5);
                const double needed = measure.textWidth(e.text, font);
                LaidItem item = base;
                item.placed.font = font;
                item.placed.text = e.text;
                if (needed > width) {
                    item.placed.x -= needed - width;
                    item.placed.width = needed;
                }
                const double h = measure.lineHeight(font);
                item.placed.height = h;
                items.append(item);
                rowHeight = std::max(rowHeight, h);
                continue;
            }
            const QStringList lines = wrapText(e.text, width, e.font, measure);
            for (int i = 0; i < lines.size(); ++i) {
                LaidItem item = base;
                item.placed.y = i * line;
                item.placed.height = line;
                item.placed.text = lines[i];
                items.append(item);
            }
            rowHeight = std::max(rowHeight, lines.size() * line);
        }
        if (rowHeight <= 0)
            continue;
        y += row.gapAbove;
        for (LaidItem &item : items) {
            item.placed.y += y;
            out.items.append(item);
        }
        y += rowHeight;
    }
    if (y > 0)
        y += band.below;
    out.height = std::max(y, band.minHeight);
    return out;
}

// Cuts a band at height cut: what lies wholly above stays, the rest moves up to start at 0.
std::pair<Laid, Laid> cutAt(const Laid &laid, double cut)
{
    Laid first;
    Laid rest;
    for (const LaidItem &item : laid.items) {
        if (item.placed.y + item.placed.height <= cut + kEpsilon)
            first.items.append(item);
        else
            rest.items.append(item);
    }
    double top = laid.height;
    for (const LaidItem &item : rest.items)
        top = std::min(top, item.placed.y);
    for (const LaidItem &item : first.items)
        first.height = std::max(first.height, item.placed.y + item.placed.height);
    for (LaidItem &item : rest.items)
        item.placed.y -= top;
    rest.height = laid.height - top;
    return {first, rest};
}

class Paginator {
public:
    Paginator(const Document &d, const Measure &m)
        : m_doc(d)
        , m_measure(m)
        , m_header(lay(d.pageHeader, m, d.page))
        , m_title(lay(d.title, m, d.page))
        , m_columns(lay(d.columnHeader, m, d.page))
        , m_footer(lay(d.pageFooter, m, d.page))
    {
        m_limit = d.page.height - d.page.bottom - m_footer.height;
    }

    QList<Page> run()
    {
        if (m_doc.body.isEmpty() && !m_doc.printWithoutBody)
            return {};
        startPage();
        QList<Laid> laid;
        for (const BodyBand &b : m_doc.body)
            laid.append(lay(b.band, m_measure, m_doc.page));
        for (int i = 0; i < m_doc.body.size(); ++i) {
            const Role role = m_doc.body[i].role;
            Laid band = laid[i];
            if (band.height <= 0)
                continue;
            // No spacing at the top of a page, nor a page for spacing alone.
            if (role == Role::Spacer && (atBodyTop() || m_y + band.height > m_limit + kEpsilon))
                continue;
            double need = band.height;
            // A group header keeps its first band with it (a detail with its child bands, and the
            // group footer when that detail is the last), or at least that band's first line
            // when they do not fit on a page together.
            if (role == Role::GroupHeader) {
                if (const int j = nextBand(laid, i); j >= 0) {
                    const double first = keptHeight(laid, j, m_limit - freshTop() - band.height);
                    if (band.height + first <= m_limit - freshTop() + kEpsilon)
                        need += first;
                    else
                        need += std::min(laid[j].height, firstLineHeight(laid[j]));
                }
            }
            // A detail keeps its child bands with it, and the last band of a group keeps the
            // group footer, when they fit on a page together.
            if (role == Role::Detail || role == Role::Child)
                need = keptHeight(laid, i, m_limit - freshTop());
            // A band that does not fit here goes to the next page, unless it would not fit on
            // a whole page either: then it is cut here.
            if (m_y + need > m_limit + kEpsilon && !atBodyTop()) {
                if (role == Role::GroupHeader)
                    m_group.reset();
                if (band.height <= m_limit - freshTop() + kEpsilon || role == Role::GroupHeader)
                    startPage();
            }
            if (role == Role::GroupHeader)
                m_group = band;
            // A band too tall to move whole: cut between lines, its last piece leaving room for
            // the group footer that goes with it.
            const double footer = role == Role::GroupHeader ? 0.0 : footerAfter(laid, i);
            while (m_y + band.height + footer > m_limit + kEpsilon) {
                const bool fits = m_y + band.height <= m_limit + kEpsilon;
                auto [first, rest] = cutAt(band, m_limit - m_y - (fits ? footer : 0.0));
                if (first.items.isEmpty() || rest.items.isEmpty()) {
                    if (fits)
                        break; // no line to move with the footer
                    if (!atBodyTop()) {
                        startPage();
                        continue;
                    }
                    break; // one line taller than a page: it goes where it is
                }
                place(first);
                startPage();
                band = rest;
            }
            place(band);
            if (role == Role::GroupFooter)
                m_group.reset();
        }
        // The footers, now that every page is known.
        for (int p = 0; p < m_pages.size(); ++p)
            placeOn(m_pages[p], m_footer, m_doc.page.height - m_doc.page.bottom - m_footer.height, p + 1);
        return m_pages;
    }

private:
    // The next band after i that takes room; -1 when none.
    static int nextBand(const QList<Laid> &laid, int i)
    {
        for (int j = i + 1; j < laid.size(); ++j)
            if (laid[j].height > 0)
                return j;
        return -1;
    }

    // The height of the group footer that follows band i (with nothing that takes room between
    // them), 0 when the next band is not a footer.
    double footerAfter(const QList<Laid> &laid, int i) const
    {
        const int j = nextBand(laid, i);
        return j >= 0 && m_doc.body[j].role == Role::GroupFooter ? laid[j].height : 0.0;
    }

    // The height that must stand on one page with the start of band i: a detail with the child
    // bands that follow it, then the group footer after the last of them, as far as room allows
    // (the footer first gives way, then the child bands).
    double keptHeight(const QList<Laid> &laid, int i, double room) const
    {
        double h = laid[i].height;
        int last = i;
        if (m_doc.body[i].role == Role::Detail)
            for (int j = i + 1; j < laid.size() && m_doc.body[j].role == Role::Child; ++j) {
                h += laid[j].height;
                if (laid[j].height > 0)
                    last = j;
            }
        const double footer = footerAfter(laid, last);
        if (h + footer <= room + kEpsilon)
            return h + footer;
        return h <= room + kEpsilon ? h : laid[i].height;
    }

    static double firstLineHeight(const Laid &l)
    {
        double h = l.height;
        for (const LaidItem &item : l.items)
            if (item.placed.y <= kEpsilon)
                h = std::min(h, item.placed.height);
        return h;
    }

    bool atBodyTop() const { return m_y <= m_bodyTop + kEpsilon; }

    // Where the body starts on a page after the first.
    double freshTop() const
    {
        return m_doc.page.top + m_header.height + m_columns.height + (m_group ? m_group->height : 0.0);
    }

    void startPage()
    {
        m_pages.append(Page());
        m_y = m_doc.page.top;
        place(m_header);
        if (m_pages.size() == 1)
            place(m_title);
        place(m_columns);
        if (m_group)
            place(*m_group);
        m_bodyTop = m_y;
    }

    void place(const Laid &l)
    {
        placeOn(m_pages.last(), l, m_y, int(m_pages.size()));
        m_y += l.height;
    }

    static void placeOn(Page &page, const Laid &l, double top, int number)
    {
        for (const LaidItem &item : l.items) {
            Placed p = item.placed;
            p.y += top;
            if (item.compose)
                p.text = item.compose(PageInfo{number});
            page.items.append(p);
        }
    }

    const Document &m_doc;
    const Measure &m_measure;
    Laid m_header;
    Laid m_title;
    Laid m_columns;
    Laid m_footer;
    double m_limit = 0;
    double m_y = 0;
    double m_bodyTop = 0;
    std::optional<Laid> m_group;
    QList<Page> m_pages;
};

} // namespace

Row &Band::current()
{
    if (rows.isEmpty())
        rows.append(Row());
    return rows.last();
}

Band &Band::row(double gapAbove)
{
    Row r;
    r.gapAbove = gapAbove;
    rows.append(r);
    return *this;
}

Band &Band::text(double x, double width, const QString &text, Font font, Align align)
{
    Element e;
    e.x = x;
    e.width = width;
    e.text = text;
    e.font = font;
    e.align = align;
    current().elements.append(e);
    return *this;
}

Band &Band::number(double x, double width, const QString &value, Font font)
{
    text(x, width, value, font, Align::Right);
    current().elements.last().whole = true;
    return *this;
}

Band &Band::composed(double x, double width, std::function<QString(const PageInfo &)> make, Font font, Align align)
{
    Element e;
    e.x = x;
    e.width = width;
    e.font = font;
    e.align = align;
    e.compose = std::move(make);
    current().elements.append(e);
    return *this;
}

Band &Band::rule(double x, double width)
{
    Element e;
    e.kind = Element::Rule;
    e.x = x;
    e.width = width;
    current().elements.append(e);
    return *this;
}

Band &Band::minimumHeight(double mm)
{
    minHeight = mm;
    return *this;
}

Band &Band::spaceBelow(double mm)
{
    below = mm;
    return *this;
}

QStringList wrapText(const QString &text, double width, const Font &font, const Measure &measure)
{
    QStringList out;
    if (text.isEmpty())
        return out;
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList paragraphs = text.split(lineEnd);
    if (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    for (const QString &para : paragraphs) {
        if (measure.textWidth(para, font) <= width + kEpsilon) {
            out << para;
            continue;
        }
        // Greedy, word by word; the blanks between words are kept as they are.
        const QStringList words = para.split(QLatin1Char(' '));
        QString line;
        bool started = false;
        for (const QString &word : words) {
            const QString candidate = started ? line + QLatin1Char(' ') + word : word;
            if (!started || measure.textWidth(candidate, font) <= width + kEpsilon) {
                line = candidate;
                started = true;
                if (measure.textWidth(line, font) <= width + kEpsilon)
                    continue;
            } else {
                out << line;
                line = word;
            }
            // A word wider than the column is cut.
            while (measure.textWidth(line, font) > width + kEpsilon && line.size() > 1) {
                int n = int(line.size()) - 1;
                while (n > 1 && measure.textWidth(line.left(n), font) > width + kEpsilon)
                    --n;
                out << line.left(n);
                line = line.mid(n);
            }
        }
        out << line;
    }
    return out;
}

QList<Page> paginate(const Document &document, const Measure &measure)
{
    return Paginator(document, measure).run();
}

int render(const Document &document, Canvas &canvas)
{
    const QList<Page> pages = paginate(document, canvas);
    for (int p = 0; p < pages.size(); ++p) {
        canvas.beginPage(p + 1);
        for (const Placed &item : pages[p].items)
            canvas.draw(item);
        canvas.endPage();
    }
    return int(pages.size());
}

void RecordingCanvas::draw(const Placed &item)
{
    Record r;
    r.y = item.y;
    r.bold = item.font.bold;
    r.rule = item.kind == Element::Rule;
    r.text = item.text;
    const double w = textWidth(item.text, item.font);
    switch (item.align) {
    case Align::Left:
        r.x = item.x;
        break;
    case Align::Right:
        r.x = item.x + item.width - w;
        break;
    case Align::Center:
        r.x = item.x + (item.width - w) / 2;
        break;
    }
    m_pages.last().append(r);
}

QStringList RecordingCanvas::texts(int page) const
{
    QStringList out;
    for (const Record &r : m_pages.value(page))
        if (!r.rule)
            out << r.text;
    return out;
}

} // namespace vorn::report
