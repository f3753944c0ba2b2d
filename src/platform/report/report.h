#pragma once
// A small banded report. Pages of a fixed size carry a page header and a page footer on every
// page, the title band on the first page only and the column header under the page header; the
// body bands (group headers, details, their child bands, group footers, spacers) follow top to
// bottom, and a band that does not fit goes to the next page, where the group header of the
// group in progress is printed again. A group header keeps its first detail with it, a detail
// its child bands, and the last of a group's bands keeps the group footer: a group breaks between
// two details, never before its first nor after its last. A band taller than a whole page is cut
// between two lines.
//
// A band is a stack of rows; a row holds texts side by side, each wrapped within its width; a
// number is never wrapped (it is set smaller, or takes room to its left). A row whose texts are
// all empty takes no room, and so does a band without any text: lines that do not apply to a
// record simply vanish.
//
// Everything is measured and drawn through a Canvas: the recording one (tests) or the QPainter
// one (preview, printer, PDF file; under qt/). Lengths are millimetres from the paper's top left.
#include <QList>
#include <QString>
#include <functional>

namespace vorn::report {

struct Font {
    double pointSize = 9;
    bool bold = false;
};

enum class Align { Left, Right, Center };

// What a text made per page knows.
struct PageInfo {
    int number = 1;
};

struct Element {
    enum Kind { Text, Rule };
    Kind kind = Text;
    double x = 0; // from the left margin
    double width = 0; // 0: to the right margin
    QString text;
    Font font;
    Align align = Align::Left;
    std::function<QString(const PageInfo &)> compose; // a text made per page
    bool whole = false; // never wrapped (a number): set smaller, or wider to the left, to fit
};

struct Row {
    QList<Element> elements;
    double gapAbove = 0; // room above the row, when the row takes room
};

class Band {
public:
    // Starts a new row below the last one.
    Band &row(double gapAbove = 0);
    // On the current row (a first row is started when there is none).
    Band &text(double x, double width, const QString &text, Font font = {}, Align align = Align::Left);
    // A number, right-aligned on one line: never wrapped nor cut.
    Band &number(double x, double width, const QString &value, Font font = {});
    Band &composed(double x, double width, std::function<QString(const PageInfo &)> make, Font font = {},
                   Align align = Align::Left);
    Band &rule(double x, double width);
    // A band that holds nothing still takes this much room (a spacer).
    Band &minimumHeight(double mm);
    // Room under the band's last row, when the band takes room at all.
    Band &spaceBelow(double mm);

    QList<Row> rows;
    double minHeight = 0;
    double below = 0;

private:
    Row &current();
};

enum class Role { GroupHeader, Detail, Child, GroupFooter, Spacer };

struct BodyBand {
    Role role = Role::Detail;
    Band band;
};

struct PageSetup {
    // A4 landscape.
    double width = 297;
    double height = 210;
    double left = 15;
    double right = 15;
    double top = 12;
    double bottom = 12;
    double contentWidth() const { return width - left - right; }
};

struct Document {
    PageSetup page;
    Band pageHeader;
    Band title; // first page only, under the page header
    Band columnHeader; // every page, under the page header (and the title)
    Band pageFooter; // every page, at the bottom
    QList<BodyBand> body;
    // Without body bands: one page of headers (true) or no page at all (false).
    bool printWithoutBody = true;

    BodyBand &add(Role role)
    {
        body.append(BodyBand{role, Band()});
        return body.last();
    }
};

// One text line or rule as it lands on a page.
struct Placed {
    Element::Kind kind = Element::Text;
    double x = 0;
    double y = 0; // top of the line
    double width = 0;
    double height = 0;
    QString text;
    Font font;
    Align align = Align::Left;
};

struct Page {
    QList<Placed> items;
};

class Measure {
public:
    virtual ~Measure() = default;
    virtual double lineHeight(const Font &font) const = 0;
    virtual double textWidth(const QString &text, const Font &font) const = 0;
};

class Canvas : public Measure {
public:
    virtual void beginPage(int number) = 0;
    virtual void draw(const Placed &item) = 0;
    virtual void endPage() {}
};

// Breaks a text into the lines it takes within width: at its own line ends (CR LF, LF or CR; a
// final line end adds no empty line) and between words; a word wider than width is cut.
QStringList wrapText(const QString &text, double width, const Font &font, const Measure &measure);

// The pages of a document, every text made and placed.
QList<Page> paginate(const Document &document, const Measure &measure);

// Paginates and draws the document; returns the number of pages.
int render(const Document &document, Canvas &canvas);

// Records what is drawn: per page, the texts with their place and weight. Lines are
// lineHeight high and every character charWidth wide, whatever the font.
class RecordingCanvas : public Canvas {
public:
    struct Record {
        double x = 0;
        double y = 0;
        QString text;
        bool bold = false;
        bool rule = false;
    };

    explicit RecordingCanvas(double lineHeight = 5, double charWidth = 2) : m_line(lineHeight), m_char(charWidth) {}

    double lineHeight(const Font &) const override { return m_line; }
    double textWidth(const QString &text, const Font &) const override { return m_char * text.size(); }
    void beginPage(int) override { m_pages.append(QList<Record>()); }
    void draw(const Placed &item) override;

    const QList<QList<Record>> &pages() const { return m_pages; }
    // The texts of a page in drawing order, rules left out.
    QStringList texts(int page) const;

private:
    double m_line;
    double m_char;
    QList<QList<Record>> m_pages;
};

} // namespace vorn::report
