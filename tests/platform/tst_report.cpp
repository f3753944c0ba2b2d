// The banded report layout on the recording back end (5 mm lines, 2 mm characters): band
// order, page breaks with the group header printed again, the page footer with its number on
// every page, bands cut between lines, rows that take no room and the wrapping of texts.
#include "platform/report/report.h"

#include <QtTest>

using namespace vorn::report;

namespace {

// A page of 100 mm with 10 mm margins and a one-line footer: the body ends at 85 mm.
Document smallDocument()
{
    Document d;
    d.page = PageSetup{120, 100, 10, 10, 10, 10};
    d.pageHeader.text(0, 0, QStringLiteral("Kopf"));
    d.title.text(0, 0, QStringLiteral("Titel"), Font{12, true});
    d.columnHeader.text(0, 0, QStringLiteral("Spalter"));
    d.pageFooter.composed(0, 0, [](const PageInfo &p) { return QStringLiteral("Side %1").arg(p.number); });
    return d;
}

void addChain(Document &d, const QString &chain, int legs)
{
    d.add(Role::GroupHeader).band.text(0, 0, chain, Font{9, true});
    for (int i = 1; i <= legs; ++i)
        d.add(Role::Detail).band.text(0, 0, QStringLiteral("Ben %1").arg(i));
    d.add(Role::GroupFooter).band.text(0, 0, QStringLiteral("Afstand i alt, ") + chain, Font{9, true});
    d.add(Role::Spacer).band.minimumHeight(5);
}

QStringList legs(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("Ben %1").arg(i);
    return out;
}

double yOf(const RecordingCanvas &c, int page, const QString &text)
{
    for (const RecordingCanvas::Record &r : c.pages().value(page))
        if (r.text == text)
            return r.y;
    return -1;
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // Page 1: header, title, column header at 10, 15, 20; the chain at 25; legs 1 to 11 fill
    // 30..85. Page 2: header, column header, the chain again, legs 12 to 20, the total.
    void pageBreakRepeatsGroupHeader()
    {
        Document d = smallDocument();
        addChain(d, QStringLiteral("Kæde 1"), 20);
        RecordingCanvas c;
        QCOMPARE(render(d, c), 2);
        QCOMPARE(c.texts(0), QStringList() << "Kopf" << "Titel" << "Spalter" << "Kæde 1" << legs(1, 11) << "Side 1");
        QCOMPARE(c.texts(1), QStringList() << "Kopf" << "Spalter" << "Kæde 1" << legs(12, 20) << "Afstand i alt, Kæde 1"
                                           << "Side 2");
        QCOMPARE(yOf(c, 0, "Ben 11"), 80.0);
        QCOMPARE(yOf(c, 1, "Kæde 1"), 20.0);
        QCOMPARE(yOf(c, 1, "Ben 12"), 25.0);
        // The footer sits at the bottom of every page, the last one included.
        QCOMPARE(yOf(c, 0, "Side 1"), 85.0);
        QCOMPARE(yOf(c, 1, "Side 2"), 85.0);
        QVERIFY(c.pages()[1][2].bold);
    }

    // The second chain's header would be the last line of page 1: it goes to page 2 with its
    // first leg, and page 2 does not repeat the first chain, which ended on page 1.
    void groupHeaderKeepsItsFirstBand()
    {
        Document d = smallDocument();
        addChain(d, QStringLiteral("Kæde 1"), 9); // chain 25, legs 30..75, total 75..80, spacer 80..85
        addChain(d, QStringLiteral("Kæde 2"), 2);
        d.body.removeAt(11); // no spacer: the second chain's header would fit at 80..85 alone
        RecordingCanvas c;
        QCOMPARE(render(d, c), 2);
        QCOMPARE(c.texts(0).mid(3), QStringList() << "Kæde 1" << legs(1, 9) << "Afstand i alt, Kæde 1" << "Side 1");
        QCOMPARE(c.texts(1), QStringList() << "Kopf" << "Spalter" << "Kæde 2" << legs(1, 2) << "Afstand i alt, Kæde 2"
                                           << "Side 2");
    }

    // A chain heading is never the last line of a page: with a first leg of two lines that
    // would start on the page's last line, the heading goes with it to the next page.
    void groupHeaderKeepsItsWholeFirstDetail()
    {
        Document d = smallDocument();
        addChain(d, QStringLiteral("Kæde 1"), 8); // chain 25, legs 30..70, total 70..75, spacer 75..80
        d.body.removeAt(10); // no spacer: the second heading would fit at 75..80
        d.add(Role::GroupHeader).band.text(0, 0, QStringLiteral("Kæde 2"), Font{9, true});
        Band &first = d.add(Role::Detail).band;
        first.text(0, 0, QStringLiteral("Ben 1"));
        first.row().text(5, 0, QStringLiteral("Belægning 1"));
        d.add(Role::Child).band.text(5, 0, QStringLiteral("Øvrige 1"));
        RecordingCanvas c;
        QCOMPARE(render(d, c), 2);
        QCOMPARE(c.texts(0).mid(3), QStringList() << "Kæde 1" << legs(1, 8) << "Afstand i alt, Kæde 1" << "Side 1");
        QCOMPARE(c.texts(1), QStringList() << "Kopf" << "Spalter" << "Kæde 2" << "Ben 1" << "Belægning 1" << "Øvrige 1"
                                           << "Side 2");
    }

    // A number is never wrapped nor cut: too wide for its column, it ends at the column's right
    // edge and takes room to its left; a text beside it still wraps.
    void numberStaysWhole()
    {
        Document d = smallDocument();
        Band &b = d.add(Role::Detail).band;
        b.number(40, 20, QStringLiteral("16,8032529326718")); // 32 mm in a 20 mm column
        b.number(70, 20, QStringLiteral("12,50"));
        b.text(0, 20, QStringLiteral("Lang tekst her"));
        RecordingCanvas c;
        QCOMPARE(render(d, c), 1);
        QCOMPARE(c.texts(0).mid(3, 4), QStringList() << "16,8032529326718" << "12,50" << "Lang tekst" << "her");
        for (const RecordingCanvas::Record &r : c.pages()[0]) {
            if (r.text == QLatin1String("16,8032529326718")) {
                QCOMPARE(r.x + 32, 10.0 + 40 + 20);
                QCOMPARE(r.y, 25.0);
            }
            if (r.text == QLatin1String("12,50"))
                QCOMPARE(r.x + 10, 10.0 + 70 + 20);
        }
    }

    // A memo longer than a page is cut between two lines; a spacer at the top of a page and
    // rows whose texts are empty take no room.
    void tallBandCutAndEmptyRows()
    {
        Document d = smallDocument();
        d.add(Role::GroupHeader).band.text(0, 0, QStringLiteral("Kæde 1"));
        QStringList pieces;
        for (int i = 1; i <= 16; ++i)
            pieces << QStringLiteral("Stykke %1").arg(i);
        Band &memo = d.add(Role::Detail).band;
        memo.text(0, 0, QStringLiteral("Rute"));
        memo.row().text(0, 0, QString());
        memo.row(3).text(10, 0, pieces.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        RecordingCanvas c;
        QCOMPARE(render(d, c), 2);
        // Chain 25, "Rute" 30, the empty row nothing, pieces from 38 in 5 mm steps: 1..9 on page 1.
        QCOMPARE(yOf(c, 0, "Rute"), 30.0);
        QCOMPARE(yOf(c, 0, "Stykke 1"), 38.0);
        QCOMPARE(c.texts(0).mid(3), QStringList() << "Kæde 1" << "Rute" << pieces.mid(0, 9) << "Side 1");
        QCOMPARE(c.texts(1), QStringList() << "Kopf" << "Spalter" << "Kæde 1" << pieces.mid(9) << "Side 2");
        QCOMPARE(yOf(c, 1, "Stykke 10"), 25.0);
    }

    // A detail whose child band would land on the next page goes there with it.
    void detailKeepsItsChildren()
    {
        Document d = smallDocument();
        addChain(d, QStringLiteral("Kæde 1"), 11); // legs 30..85: leg 11 is the last line of page 1
        d.body.insert(12, BodyBand{Role::Child, Band()});
        d.body[12].band.text(5, 0, QStringLiteral("Øvrige 11"));
        d.body.insert(13, BodyBand{Role::Child, Band()}); // empty: no room
        RecordingCanvas c;
        QCOMPARE(render(d, c), 2);
        QCOMPARE(c.texts(0).mid(3), QStringList() << "Kæde 1" << legs(1, 10) << "Side 1");
        QCOMPARE(c.texts(1), QStringList() << "Kopf" << "Spalter" << "Kæde 1" << "Ben 11" << "Øvrige 11"
                                           << "Afstand i alt, Kæde 1" << "Side 2");
    }

    // A chain whose last leg ends exactly at the page's bottom: its total does not fit there, and
    // a page of the heading and the total alone would cut it off from its legs, so the last leg
    // goes with the total to the next page.
    void groupFooterKeepsTheLastDetail()
    {
        Document d = smallDocument();
        addChain(d, QStringLiteral("Kæde 1"), 11); // chain 25, legs 30..85: the page is full
        RecordingCanvas c;
        QCOMPARE(render(d, c), 2);
        QCOMPARE(c.texts(0).mid(3), QStringList() << "Kæde 1" << legs(1, 10) << "Side 1");
        QCOMPARE(c.texts(1), QStringList() << "Kopf" << "Spalter" << "Kæde 1" << "Ben 11" << "Afstand i alt, Kæde 1"
                                           << "Side 2");
    }

    // A chain of one leg whose total would open the next page: heading, leg and total go there
    // together.
    void groupHeaderKeepsAOneDetailGroupWhole()
    {
        Document d = smallDocument();
        addChain(d, QStringLiteral("Kæde 1"), 8); // chain 25, legs 30..70, total 70..75, spacer 75..80
        d.body.removeAt(10); // no spacer: the second chain's heading and leg would fill 75..85
        addChain(d, QStringLiteral("Kæde 2"), 1);
        RecordingCanvas c;
        QCOMPARE(render(d, c), 2);
        QCOMPARE(c.texts(0).mid(3), QStringList() << "Kæde 1" << legs(1, 8) << "Afstand i alt, Kæde 1" << "Side 1");
        QCOMPARE(c.texts(1), QStringList() << "Kopf" << "Spalter" << "Kæde 2" << "Ben 1" << "Afstand i alt, Kæde 2"
                                           << "Side 2");
    }

    // A last leg taller than a page is cut so that its last piece still has the total under it:
    // 23 lines give 11 on page 1, 11 on page 2 (room left for the total would take a 12th) and
    // the last with the total on page 3.
    void tallLastDetailLeavesRoomForTheFooter()
    {
        Document d = smallDocument();
        d.add(Role::GroupHeader).band.text(0, 0, QStringLiteral("Kæde 1"));
        QStringList pieces;
        for (int i = 1; i <= 23; ++i)
            pieces << QStringLiteral("Stykke %1").arg(i);
        d.add(Role::Detail).band.text(0, 0, pieces.join(QStringLiteral("\r\n")));
        d.add(Role::GroupFooter).band.text(0, 0, QStringLiteral("Afstand i alt, Kæde 1"));
        RecordingCanvas c;
        QCOMPARE(render(d, c), 3);
        QCOMPARE(c.texts(0).mid(3), QStringList() << "Kæde 1" << pieces.mid(0, 11) << "Side 1");
        QCOMPARE(c.texts(1), QStringList() << "Kopf" << "Spalter" << "Kæde 1" << pieces.mid(11, 11) << "Side 2");
        QCOMPARE(c.texts(2), QStringList() << "Kopf" << "Spalter" << "Kæde 1" << "Stykke 23" << "Afstand i alt, Kæde 1"
                                           << "Side 3");
    }

    // A spacer that does not fit on the page is dropped, not carried to a page of its own.
    void spacerAtPageEnd()
    {
        Document d = smallDocument();
        addChain(d, QStringLiteral("Kæde 1"), 10); // chain 25, legs 30..80, total 80..85
        RecordingCanvas c;
        QCOMPARE(render(d, c), 1);
        QCOMPARE(c.texts(0).mid(3), QStringList() << "Kæde 1" << legs(1, 10) << "Afstand i alt, Kæde 1" << "Side 1");
    }

    // A report with nothing to list prints no page when it says so, else its headers.
    void emptyBody()
    {
        Document d = smallDocument();
        RecordingCanvas c;
        QCOMPARE(render(d, c), 1);
        QCOMPARE(c.texts(0), QStringList() << "Kopf" << "Titel" << "Spalter" << "Side 1");
        d.printWithoutBody = false;
        RecordingCanvas none;
        QCOMPARE(render(d, none), 0);
    }

    void wrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "Motorv. by: 13,1%" << 40.0 << QStringList{"Motorv. by: 13,1%"};
        QTest::newRow("between words") << "aa bb cc dd" << 10.0 << QStringList{"aa bb", "cc dd"};
        QTest::newRow("blanks kept") << "IC3:  X, MR: Y" << 20.0 << QStringList{"IC3:  X,", "MR: Y"};
        QTest::newRow("line ends") << "A-B\r\nB-C\nC-D\r\n" << 100.0 << QStringList{"A-B", "B-C", "C-D"};
        QTest::newRow("long word cut") << "abcdefghij" << 8.0 << QStringList{"abcd", "efgh", "ij"};
        QTest::newRow("empty") << "" << 10.0 << QStringList{};
    }
    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        const RecordingCanvas measure;
        QCOMPARE(wrapText(text, width, Font{}, measure), lines);
    }
};

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
