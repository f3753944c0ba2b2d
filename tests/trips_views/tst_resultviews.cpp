// The result views without widgets: decimals and their formats, grid column widths, the
// measures a tick shows, titles and suffixes per unit and side, chart labels, the assumption
// grid and the tool bar.
#include "resultfixture.h"
#include "testsupport.h"

#include "platform/db/dataset.h"
#include "trips/results/resultqueries.h"
#include "trips/results/resulttable.h"
#include "trips/views/assumptiongrid.h"
#include "trips/views/resultchart.h"
#include "trips/views/resultformat.h"
#include "trips/views/resultgrid.h"
#include "trips/views/resultviewstate.h"

#include <QtTest>

using namespace vorn;
using namespace vorn::trips::views;
using RQ = vorn::trips::resultsql::ResultQuery;

Q_DECLARE_METATYPE(vorn::Side)
Q_DECLARE_METATYPE(vorn::trips::resultsql::ResultQuery)

namespace {

struct Rebuilt {
    explicit Rebuilt(Side side, const QList<test::FixtureLeg> &legs = test::standardLegs())
        : f(side, legs)
        , q(side, f.system, f.user)
    {
        trips::rebuildResults(side, f.system, f.user);
        q.openAll();
    }
    test::ResultFixture f;
    trips::ResultQueries q;
};

using Boxes = std::array<bool, 6>;

Boxes boxes(std::initializer_list<int> ticked)
{
    std::array<bool, 6> b{};
    for (int i : ticked)
        b[i] = true;
    return b;
}

} // namespace

Q_DECLARE_METATYPE(Boxes)

class TestResultViews : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void decimalsFormat_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("format");
        const QStringList expected = {"0", "0", "0", "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000",
                                      "0.0000000", "0.00000000", "0.000000000", "0"};
        for (int n = -2; n <= 10; ++n)
            QTest::addRow("%d", n) << n << expected[n + 2];
    }
    void decimalsFormat()
    {
        QFETCH(int, n);
        QFETCH(QString, format);
        QCOMPARE(DecimalsFormat(n), format);
    }

    // N decimals for the measures, two fewer for CO2; the passenger distance with N, the
    // freight one in the general form; the passenger urban shares "#.#"; no grouping.
    void cellFormats_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<RQ>("query");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("n");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        const Side P = Side::Passenger;
        const Side G = Side::Freight;
        QTest::newRow("part N2") << P << RQ::T3 << "part" << 2 << QVariant(1234.5678) << "1234,57";
        QTest::newRow("part N0") << P << RQ::T3 << "part" << 0 << QVariant(1234.5678) << "1235";
        QTest::newRow("part N9") << G << RQ::T1 << "part" << 9 << QVariant(0.125) << "0,125000000";
        QTest::newRow("co2 N0") << P << RQ::T1 << "co2" << 0 << QVariant(1234.5678) << "1235";
        QTest::newRow("co2 N1") << P << RQ::T1 << "co2" << 1 << QVariant(1234.5678) << "1235";
        QTest::newRow("co2 N2") << P << RQ::T2 << "CO2" << 2 << QVariant(1234.5678) << "1235";
        QTest::newRow("co2 N3") << G << RQ::T3 << "co2" << 3 << QVariant(1234.5678) << "1234,6";
        QTest::newRow("co2 N9") << G << RQ::T3 << "co2" << 9 << QVariant(0.5) << "0,5000000";
        QTest::newRow("no grouping") << P << RQ::T3 << "MJ" << 2 << QVariant(123456.789) << "123456,79";
        QTest::newRow("negative zero") << P << RQ::T3 << "nox" << 2 << QVariant(-0.001) << "0,00";
        QTest::newRow("P dist") << P << RQ::T1 << "dist" << 2 << QVariant(100.0) << "100,00";
        QTest::newRow("P PersKm") << P << RQ::T1 << "PersKm" << 1 << QVariant(380.0) << "380,0";
        QTest::newRow("G dist") << G << RQ::T1 << "dist" << 2 << QVariant(100.0) << "100";
        QTest::newRow("G TonKm") << G << RQ::T3 << "tonkm" << 2 << QVariant(1234.5) << "1234,5";
        QTest::newRow("P urban") << P << RQ::T4 << "Part" << 5 << QVariant(33.3333) << "33,3";
        QTest::newRow("P urban co2") << P << RQ::T4 << "CO2" << 5 << QVariant(12.0) << "12";
        QTest::newRow("G urban") << G << RQ::T4 << "Part" << 3 << QVariant(33.3333) << "33,333";
        QTest::newRow("G urban co2") << G << RQ::T4 << "CO2" << 3 << QVariant(33.3333) << "33,3";
        QTest::newRow("empty") << P << RQ::T3 << "part" << 2 << QVariant() << "";
        QTest::newRow("text") << P << RQ::T3 << "GrpTxt" << 2 << QVariant("1, 1,1") << "1, 1,1";
        QTest::newRow("leg id") << P << RQ::T5 << "TurID" << 2 << QVariant(12.003) << "12,003";
        QTest::newRow("leg id 10") << G << RQ::T5 << "TurID" << 2 << QVariant(3.01) << "3,010";
        QTest::newRow("cold start") << P << RQ::T5 << "koldstart" << 2 << QVariant(1) << "Ja";
        QTest::newRow("no cold start") << G << RQ::T5 << "koldstart" << 2 << QVariant(0) << "Nej";
        QTest::newRow("assumption number") << P << RQ::T5 << "distance" << 2 << QVariant(12.5) << "12,5";
    }
    void cellFormats()
    {
        QFETCH(Side, side);
        QFETCH(RQ, query);
        QFETCH(QString, field);
        QFETCH(int, n);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(ResultFormatter(side, n).text(query, field, value), text);
    }

    // The buttons stop at 9 and 0; CO2 follows two behind.
    void decimalBounds()
    {
        ResultViewState s(Side::Passenger);
        QCOMPARE(s.decimals(), 2);
        int steps = 0;
        while (s.increaseDecimals())
            ++steps;
        QCOMPARE(steps, 7);
        QCOMPARE(s.decimals(), 9);
        QVERIFY(!s.increaseDecimals());
        QCOMPARE(s.formatter().pattern(RQ::T3, QStringLiteral("co2")), QStringLiteral("0.0000000"));
        while (s.decreaseDecimals())
            ++steps;
        QCOMPARE(s.decimals(), 0);
        QCOMPARE(steps, 16);
        QVERIFY(!s.decreaseDecimals());
        QCOMPARE(s.decimals(), 0);
    }

    // The grids, the dataset's own display texts and so the export show the same digits.
    void gridAgreesWithDataset_data() { test::addSideRows(); }
    void gridAgreesWithDataset()
    {
        QFETCH(Side, side);
        Rebuilt r(side);
        const ResultFormatter fmt(side, 3);
        fmt.applyTo(r.q);
        for (int tab = 0; tab < kViewTabCount; ++tab) {
            const db::Dataset &ds = r.q.query(queryOfTab(tab));
            const QList<GridColumn> cols = gridColumns(side, tab);
            const QList<QStringList> rows = gridRows(side, tab, ds, fmt);
            QCOMPARE(rows.size(), ds.recordCount());
            QVERIFY(!rows.isEmpty());
            for (int i = 0; i < rows.size(); ++i)
                for (int c = 0; c < cols.size(); ++c)
                    QCOMPARE(rows[i][c], ds.displayTextAt(i, cols[c].field));
        }
        // Leg 1,1 has 14000 g CO2 and 225 MJ: one and three decimals.
        QCOMPARE(cellText(r.q.T3Query(), TabLegs, QStringLiteral("co2"), 0, fmt), QStringLiteral("14000,0"));
        QCOMPARE(cellText(r.q.T3Query(), TabLegs, QStringLiteral("MJ"), 0, fmt), QStringLiteral("225,000"));
    }

    void columnWidth_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("chars");
        QTest::addColumn<int>("width");
        QTest::newRow("P 7 chars") << Side::Passenger << 7 << 55;
        QTest::newRow("P 8 chars") << Side::Passenger << 8 << 56;
        QTest::newRow("G 10 chars") << Side::Freight << 10 << 75;
        QTest::newRow("G 11 chars") << Side::Freight << 11 << 77;
        QTest::newRow("P 12 chars") << Side::Passenger << 12 << 84;
        QTest::newRow("G 12 chars") << Side::Freight << 12 << 84;
        QTest::newRow("P empty") << Side::Passenger << 0 << 55;
    }
    void columnWidth()
    {
        QFETCH(Side, side);
        QFETCH(int, chars);
        QFETCH(int, width);
        QCOMPARE(vorn::trips::views::columnWidth(side, chars), width);
    }

    // The per-leg grid at 9 decimals: the longest texts are 2,500000000 (particles),
    // 50,000000000 (NOx), 0,125000000 (SO2), 125,000000000 (CO), 12,500000000 (HC),
    // 14000,0000000 (CO2, 7 decimals) and 225,000000000 (MJ); at 2 decimals all are short.
    void gridWidths_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("P N9") << Side::Passenger << 9 << QList<int>{185, 77, 84, 77, 91, 84, 91, 91};
        QTest::newRow("G N9") << Side::Freight << 9 << QList<int>{185, 77, 84, 77, 91, 84, 91, 91};
        QTest::newRow("P N2") << Side::Passenger << 2 << QList<int>{185, 55, 55, 55, 55, 55, 55, 55};
        QTest::newRow("G N2") << Side::Freight << 2 << QList<int>{185, 75, 75, 75, 75, 75, 75, 75};
    }
    void gridWidths()
    {
        QFETCH(Side, side);
        QFETCH(int, n);
        QFETCH(QList<int>, widths);
        Rebuilt r(side);
        QCOMPARE(columnWidths(side, TabLegs, r.q.T3Query(), ResultFormatter(side, n)), widths);
    }

    // The grid layout sizes a column by every text it shows, the longest in characters and the
    // widest in pixels: negative values, values that round up to one more digit and empty cells
    // included, in a font whose digits are all alike and in one where they differ.
    void gridWidthsFollowEveryText_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("evenDigits");
        for (Side side : {Side::Passenger, Side::Freight})
            for (int n : {0, 2, 5})
                for (bool even : {true, false})
                    QTest::addRow("%s N%d %s", side == Side::Passenger ? "P" : "G", n, even ? "even" : "uneven")
                        << side << n << even;
    }
    void gridWidthsFollowEveryText()
    {
        QFETCH(Side, side);
        QFETCH(int, n);
        QFETCH(bool, evenDigits);
        QList<test::FixtureLeg> legs = test::standardLegs();
        // 9.9996 rounds to 10,000 at three decimals; the negative leg is the widest at most N.
        legs.append({4, 1, "Retur", "Minus", "Bil", 10, 0.5, 0.5, 50, 2, 1, true,
                     {-0.7, -12.5, -0.0004, -1, -0.2, -900, -3}, {-0.7, -12.5, -0.0004, -1, -0.2, -900, -3}});
        legs.append({4, 2, "Retur", "Op", "Bil", 1, 1, 0, 50, 2, 1, true,
                     {9.9996, 99.996, 0.0996, 9.99996, 999.5, 99999.6, 9.99996}, {}});
        // Values of one length whose digits differ: the widest text need not be the largest.
        for (int i = 1; i <= 12; ++i) {
            const double v = (i * 3373 % 10000) / 1000.0 + 1;
            legs.append({5, i, "Mange", "Ben", "Bil", 1, 1, 0, 50, 2, 1, true, {v, v, v / 100, v, v, v * 100, v}, {}});
        }
        Rebuilt r(side, legs);
        const ResultFormatter fmt(side, n);
        const TextWidth measure = [evenDigits](const QString &text) {
            int w = 0;
            for (QChar c : text)
                w += c.isDigit() ? (evenDigits ? 7 : c == QLatin1Char('3') ? 30 : 4) : c == QLatin1Char('-') ? 4 : 3;
            return w;
        };
        for (int tab = TabModes; tab <= TabUrban; ++tab) {
            if (!laidOut(side, tab))
                continue;
            const db::Dataset &ds = r.q.query(queryOfTab(tab));
            const QList<QStringList> rows = gridRows(side, tab, ds, fmt);
            QVERIFY(rows.size() > 2);
            // The widths from the rows first to first + count - 1 (count -1: to the end).
            const auto widthsOf = [&](int first, int count) {
                QList<int> expected{kFirstColumnWidth};
                QList<int> byChars{kFirstColumnWidth};
                const int end = count < 0 ? int(rows.size()) : std::min(int(rows.size()), first + count);
                for (int c = 1; c < rows[0].size(); ++c) {
                    int chars = 0;
                    int pixels = 0;
                    for (int r = first; r < end; ++r) {
                        chars = std::max(chars, int(rows[r][c].size()));
                        pixels = std::max(pixels, measure(rows[r][c]) + kCellMargin);
                    }
                    expected << std::max(vorn::trips::views::columnWidth(side, chars), pixels);
                    byChars << vorn::trips::views::columnWidth(side, chars);
                }
                return std::pair{expected, byChars};
            };
            const auto [expected, byChars] = widthsOf(0, -1);
            QCOMPARE(columnWidths(side, tab, ds, fmt, measure), expected);
            QCOMPARE(columnWidths(side, tab, ds, fmt), byChars);
            // The rows a grid has in view: a part, a part running past the end, none.
            const int n = int(rows.size());
            for (const RowSpan span : {RowSpan{1, 2}, RowSpan{n - 2, 5}, RowSpan{0, 0}}) {
                const auto [inView, inViewByChars] = widthsOf(span.first, span.count);
                QCOMPARE(columnWidths(side, tab, ds, fmt, measure, span), inView);
                QCOMPARE(columnWidths(side, tab, ds, fmt, {}, span), inViewByChars);
            }
        }
    }

    // Item i of a check list drives series 6 - i; a new page shows CO2 alone on every chart.
    void tickedSeries_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("title");
        const QStringList titles = {"Partikler (g)", "CO2 (g)", "VOC (g)", "NOx (g)", "SO2 (g)", "CO (g)", "Energi (MJ)"};
        for (int i = 0; i < 7; ++i)
            QTest::addRow("item %d", i) << i << 6 - i << titles[6 - i];
    }
    void tickedSeries()
    {
        QFETCH(int, item);
        QFETCH(int, series);
        QFETCH(QString, title);
        ResultViewState s(Side::Passenger);
        for (int tab = 0; tab < kViewTabCount; ++tab)
            for (int sr = 0; sr < 7; ++sr)
                QCOMPARE(s.seriesShown(tab, sr), sr == 1);
        s.setItemChecked(TabModes, 5, false); // CO2 off
        s.setItemChecked(TabModes, item, true);
        for (int sr = 0; sr < 7; ++sr)
            QCOMPARE(s.seriesShown(TabModes, sr), sr == series);

        // The chart of tab 1 has that one series, with the Bil row's total (legs 1,1 and 2,1).
        const QList<double> bil = {3.5, 19000, 22.5, 70, 0.185, 205, 305}; // series order
        Rebuilt r(Side::Passenger);
        const ChartData d = buildChartData(r.q.T1Query(), Side::Passenger, TabModes, s);
        QCOMPARE(d.labels, QStringList({"Bil", "Bus", "Færge", "Tog"}));
        QCOMPARE(d.series.size(), 1);
        QCOMPARE(d.series[0].series, series);
        QCOMPARE(d.series[0].title, title);
        QCOMPARE(d.series[0].values.size(), 4);
        QVERIFY(qFuzzyCompare(d.series[0].values[0], bil[series]));
    }

    // Several ticks: the series come in series order whatever the order of the ticks.
    void severalSeries()
    {
        ResultViewState s(Side::Freight);
        s.setItemChecked(TabUrban, 0, true); // MJ
        s.setItemChecked(TabUrban, 6, true); // Partikler
        Rebuilt r(Side::Freight);
        const ChartData d = buildChartData(r.q.T4Query(), Side::Freight, TabUrban, s);
        QCOMPARE(d.series.size(), 3);
        QCOMPARE(d.series[0].title, QStringLiteral("Partikler"));
        QCOMPARE(d.series[1].title, QStringLiteral("CO2"));
        QCOMPARE(d.series[2].title, QStringLiteral("MJ"));
        // Leg 1,1: CO2 urban 200 x 0.25 against 200 x 0.25 + 120 x 0.75 = 140 of 50+90: 50/140.
        QVERIFY(qFuzzyCompare(d.series[1].values[0], 100.0 * 50 / 140));
    }

    void titles_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("suffix");
        const Side P = Side::Passenger;
        const Side G = Side::Freight;
        const QString e = QStringLiteral("Emission(g) og Energi(MJ) ");
        for (int tab : {TabModes, TabChains}) {
            QTest::addRow("P%d u0", tab) << P << tab << 0 << e + "for angivne personer" << "";
            QTest::addRow("P%d u1", tab) << P << tab << 1 << e + "for angivne personer per km" << "/km";
            QTest::addRow("P%d u2", tab) << P << tab << 2 << e + "per person" << "/Person";
            QTest::addRow("P%d u3", tab) << P << tab << 3 << e + "per personkm" << "/Personkm";
            QTest::addRow("G%d u0", tab) << G << tab << 0 << e + "for brugerlasten" << "";
            QTest::addRow("G%d u1", tab) << G << tab << 1 << e + "for brugerlasten per km" << "/km";
            QTest::addRow("G%d u2", tab) << G << tab << 2 << e + "per ton" << "/ton";
            QTest::addRow("G%d u3", tab) << G << tab << 3 << e + "per tonkm" << "/tonkm";
        }
        QTest::newRow("P legs u0") << P << int(TabLegs) << 0 << e + "for hele transportmidlet" << "";
        QTest::newRow("G legs u0") << G << int(TabLegs) << 0 << e + "for hele transportmidlet" << "";
        QTest::newRow("P legs u1") << P << int(TabLegs) << 1 << e + "per transportmiddelkm" << "/km";
        QTest::newRow("G legs u1") << G << int(TabLegs) << 1 << e + "per transportmiddelkm" << "/km";
        QTest::newRow("P legs u2") << P << int(TabLegs) << 2 << e + "for angivne personer " << "";
        QTest::newRow("G legs u2") << G << int(TabLegs) << 2 << e + "for brugerlasten" << "";
        QTest::newRow("P legs u3") << P << int(TabLegs) << 3 << e + "per person" << "/person";
        QTest::newRow("G legs u3") << G << int(TabLegs) << 3 << e + "per ton" << "/ton";
        QTest::newRow("P legs u4") << P << int(TabLegs) << 4 << e + "per personkm" << "/personkm";
        QTest::newRow("G legs u4") << G << int(TabLegs) << 4 << e + "per tonkm" << "/tonkm";
        QTest::newRow("P urban") << P << int(TabUrban) << 0 << "% af samlet emission" << "";
        QTest::newRow("G urban") << G << int(TabUrban) << 0 << "%" << "";
    }
    void titles()
    {
        QFETCH(Side, side);
        QFETCH(int, tab);
        QFETCH(int, unit);
        QFETCH(QString, title);
        QFETCH(QString, suffix);
        ResultViewState s(side);
        if (tab != TabUrban)
            s.setUnit(tab, unit);
        QCOMPARE(s.axisTitle(tab), title);
        QCOMPARE(s.unitSuffix(tab), suffix);
    }

    // A new page has units 0, 0 and 2 and their titles already.
    void initialTitles()
    {
        ResultViewState p(Side::Passenger);
        QCOMPARE(p.unit(TabModes), 0);
        QCOMPARE(p.unit(TabChains), 0);
        QCOMPARE(p.unit(TabLegs), 2);
        QCOMPARE(p.axisTitle(TabLegs), QStringLiteral("Emission(g) og Energi(MJ) for angivne personer "));
        ResultViewState g(Side::Freight);
        QCOMPARE(g.axisTitle(TabModes), QStringLiteral("Emission(g) og Energi(MJ) for brugerlasten"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.setUnit(TabModes, 4));
        QCOMPARE(g.unit(TabModes), 0);
    }

    void labelRules_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("longest");
        QTest::addColumn<bool>("rotated");
        // 8 chains: 90 / 9 + 1 = 11.
        QTest::newRow("8 rows, 11 chars") << 8 << 11 << false;
        QTest::newRow("8 rows, 12 chars") << 8 << 12 << true;
        // 44 legs: 90 / 45 + 1 = 3.
        QTest::newRow("44 rows, 3 chars") << 44 << 3 << false;
        QTest::newRow("44 rows, 4 chars") << 44 << 4 << true;
        // 5 rows: 16.
        QTest::newRow("5 rows, 16 chars") << 5 << 16 << false;
        QTest::newRow("5 rows, 17 chars") << 5 << 17 << true;
    }
    void labelRules()
    {
        QFETCH(int, rows);
        QFETCH(int, longest);
        QFETCH(bool, rotated);
        QCOMPARE(labelsRotated(rows, longest), rotated);
    }

    void twoLines_data()
    {
        QTest::addColumn<bool>("rotated");
        QTest::addColumn<int>("sum");
        QTest::addColumn<bool>("twoLine");
        QTest::newRow("turned, 20") << true << 20 << false;
        QTest::newRow("turned, 21") << true << 21 << true;
        QTest::newRow("flat, 5") << false << 5 << true;
    }
    void twoLines()
    {
        QFETCH(bool, rotated);
        QFETCH(int, sum);
        QFETCH(bool, twoLine);
        QCOMPARE(twoLineLabels(rotated, sum), twoLine);
    }

    // The per-leg chart of the fixture (5 legs, threshold 16, longest text 16 characters):
    // flat labels on two lines, escaped for the axis.
    void legLabels()
    {
        Rebuilt r(Side::Passenger);
        r.f.execUser(QStringLiteral("UPDATE Pture SET Trip_txt = 'Fra <A> & B' WHERE Turnr = 2 AND Deltur = 2"));
        trips::rebuildResults(Side::Passenger, r.f.system, r.f.user);
        r.q.reopen(RQ::T3);
        const ChartData d = buildChartData(r.q.T3Query(), Side::Passenger, TabLegs, ResultViewState(Side::Passenger));
        QVERIFY(!d.rotated);
        QVERIFY(d.twoLine);
        QCOMPARE(d.labels.size(), 5);
        QCOMPARE(d.labels[0], QStringLiteral("Pendling\nKøbenhavn-Odense"));
        QCOMPARE(d.keys[0], QStringLiteral("Pendling<br>København-Odense"));
        QCOMPARE(d.keys[3], QStringLiteral("Weekend<br>Fra &lt;A&gt; &amp; B"));
    }

    // Equal chain texts (a copied chain) keep one category each; the shown text is the same.
    void repeatedLabels()
    {
        QList<test::FixtureLeg> legs = test::standardLegs();
        for (test::FixtureLeg &l : legs)
            l.kaede = "Pendling";
        Rebuilt r(Side::Freight, legs);
        const ChartData d = buildChartData(r.q.T2Query(), Side::Freight, TabChains, ResultViewState(Side::Freight));
        QCOMPARE(d.labels, QStringList({"Pendling", "Pendling", "Pendling"}));
        QCOMPARE(QSet<QString>(d.keys.begin(), d.keys.end()).size(), 3);
        for (const QString &k : d.keys)
            QVERIFY(k.startsWith(QStringLiteral("Pendling")));
        QCOMPARE(uniqueKeys({"a", "b", "a", "a"}).size(), 4);
        const QStringList keys = uniqueKeys({"a", "b", "a", "a"});
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 4);
    }

    // The chart as drawn straight from the query is the chart of every row merged into runs:
    // the same labels, keys, turn, lines and values on every tab, merged or not.
    void drawnChartFromTheQuery_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("maxBars");
        for (Side side : {Side::Passenger, Side::Freight})
            for (int maxBars : {0, 2, 3, 100}) {
                const QString name = QStringLiteral("%1 %2").arg(side == Side::Passenger ? "passenger" : "freight").arg(maxBars);
                QTest::newRow(qPrintable(name)) << side << maxBars;
            }
    }
    void drawnChartFromTheQuery()
    {
        QFETCH(Side, side);
        QFETCH(int, maxBars);
        QList<test::FixtureLeg> legs = test::standardLegs();
        legs << test::FixtureLeg{4, 1, "En lang kæde", "Et ben med en meget lang tekst", "Bil", 10, 0.5, 0.5, 50, 2, 1, true,
                                 {0.01, 0.1, 0.001, 0.1, 0.01, 100, 1}, {0.01, 0.1, 0.001, 0.1, 0.01, 100, 1}};
        Rebuilt r(side, legs);
        ResultViewState state(side);
        const auto extent = [](const QString &label, bool rotated) {
            double room = 0;
            for (const QString &line : label.split(QLatin1Char('\n')))
                room = rotated ? std::max(room, double(line.size())) : room + 1;
            return room;
        };
        for (int tab = 0; tab < kViewTabCount; ++tab) {
            state.setItemChecked(tab, 0, true); // energy beside CO2
            const db::Dataset &query = r.q.query(queryOfTab(tab));
            const ChartData all = buildChartData(query, side, tab, state);
            const ChartData expected =
                vorn::trips::views::drawnBars(all, maxBars, [&](const QString &l) { return extent(l, all.rotated); });
            const ChartData got = buildDrawnChart(query, side, tab, state, maxBars, extent);
            QCOMPARE(got.merged, maxBars > 0 && maxBars < all.labels.size());
            QCOMPARE(got.merged, expected.merged);
            QCOMPARE(got.rotated, expected.rotated);
            QCOMPARE(got.twoLine, expected.twoLine);
            QCOMPARE(got.labels, expected.labels);
            QCOMPARE(got.keys, expected.keys);
            QCOMPARE(got.series.size(), 2);
            for (int s = 0; s < got.series.size(); ++s) {
                QCOMPARE(got.series[s].series, expected.series[s].series);
                QCOMPARE(got.series[s].title, expected.series[s].title);
                QCOMPARE(got.series[s].values, expected.series[s].values);
            }
        }
    }

    // More rows than bars to draw: runs of neighbouring rows become one bar each with the run's
    // extreme value and the label that needs the most room; a series of both signs, or rows
    // enough for a bar each, are drawn as they are. Seven rows in three runs: 0-1, 2-3, 4-6.
    void drawnBars_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("maxBars");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<QList<double>>("drawn");
        QTest::addColumn<QStringList>("labels");
        const QList<double> up = {1, 5, 2, 2, 0, 9, 3};
        const QStringList all = {"a", "bbb", "cc", "d", "eeee", "f", "gg"};
        QTest::newRow("largest") << up << 3 << true << QList<double>{5, 2, 9} << QStringList{"bbb", "cc", "eeee"};
        QTest::newRow("smallest below zero") << QList<double>{-1, -5, -2, -2, 0, -9, -3} << 3 << true
                                             << QList<double>{-5, -2, -9} << QStringList{"bbb", "cc", "eeee"};
        QTest::newRow("both signs") << QList<double>{1, -5, 2, 2, 0, 9, 3} << 3 << false
                                    << QList<double>{1, -5, 2, 2, 0, 9, 3} << all;
        QTest::newRow("a bar each") << up << 7 << false << up << all;
    }
    void drawnBars()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, maxBars);
        QFETCH(bool, merged);
        QFETCH(QList<double>, drawn);
        QFETCH(QStringList, labels);
        ChartData d;
        d.labels = {"a", "bbb", "cc", "d", "eeee", "f", "gg"};
        d.keys = d.labels;
        d.rotated = true;
        d.series = {{1, QStringLiteral("CO2 (g)"), values}, {6, QStringLiteral("Energi (MJ)"), {7, 6, 5, 4, 3, 2, 1}}};
        const ChartData out = vorn::trips::views::drawnBars(d, maxBars, [](const QString &l) { return double(l.size()); });
        QCOMPARE(out.merged, merged);
        QCOMPARE(out.rotated, true);
        QCOMPARE(out.labels, labels);
        QCOMPARE(out.keys.size(), labels.size());
        QCOMPARE(out.series.size(), 2);
        QCOMPARE(out.series[0].series, 1);
        QCOMPARE(out.series[0].title, QStringLiteral("CO2 (g)"));
        QCOMPARE(out.series[0].values, drawn);
        const QList<double> energy = merged ? QList<double>{7, 5, 3} : QList<double>{7, 6, 5, 4, 3, 2, 1};
        QCOMPARE(out.series[1].values, energy);
    }

    void axisScale_data()
    {
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("decimals");
        QTest::newRow("14000") << 14000.0 << 15000.0 << 5000.0 << 0;
        QTest::newRow("0.9") << 0.9 << 1.0 << 0.2 << 1;
        QTest::newRow("11") << 11.0 << 12.5 << 2.5 << 1;
        QTest::newRow("nothing") << 0.0 << 1.0 << 0.2 << 1;
    }
    void axisScale()
    {
        QFETCH(double, high);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(int, decimals);
        const AxisScale a = niceScale(0, high);
        QCOMPARE(a.min, 0.0);
        QVERIFY(qFuzzyCompare(a.max, max));
        QVERIFY(qFuzzyCompare(a.step, step));
        QCOMPARE(a.decimals, decimals);
    }

    void segmentPieces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("three") << "Kh-Ro\r\nRo-Ny\r\nNy-Od\r\n" << QStringList{"Kh-Ro", "Ro-Ny", "Ny-Od"};
        QTest::newRow("last unended") << "Kh-Ro\r\nRo-Ny" << QStringList{"Kh-Ro", "Ro-Ny"};
        QTest::newRow("one char") << "x" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void segmentPieces()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(vorn::trips::views::segmentPieces(text), pieces);
    }

    // Two legs, the second a train leg with three route pieces: three "Togsegment" rows after
    // the others, only when the train group is shown.
    void assumptionGrid_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<Boxes>("ticked");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("pieces");
        const Side P = Side::Passenger;
        const Side G = Side::Freight;
        QTest::newRow("P none") << P << boxes({}) << 11 << 0;
        QTest::newRow("P Fly") << P << boxes({5}) << 11 << 0;
        // Elproduktion, three technologies and the litra.
        QTest::newRow("P Tog") << P << boxes({3}) << 16 << 3;
        // Cold start, temperature, wear, wear counted, fuel, eight road columns, electricity.
        QTest::newRow("P Personbil") << P << boxes({1}) << 25 << 0;
        QTest::newRow("P Bus and Færge") << P << boxes({2, 4}) << 27 << 0;
        // All 36 captioned columns (the vehicle name never shows).
        QTest::newRow("P Alle") << P << boxes({0}) << 36 << 3;
        QTest::newRow("P Alle overrides") << P << boxes({0, 5}) << 36 << 3;
        QTest::newRow("G Godstog") << G << boxes({3}) << 13 << 3;
        QTest::newRow("G Fragtskib") << G << boxes({5}) << 12 << 0;
        QTest::newRow("G Godsfærge") << G << boxes({4}) << 15 << 0;
        QTest::newRow("G Alle") << G << boxes({0}) << 30 << 3;
    }
    void assumptionGrid()
    {
        QFETCH(Side, side);
        QFETCH(Boxes, ticked);
        QFETCH(int, shown);
        QFETCH(int, pieces);
        QList<test::FixtureLeg> legs = test::standardLegs().mid(0, 2);
        legs[1].passengerType = "Tog";
        test::ResultFixture f(side, legs);
        f.execUser(QStringLiteral("UPDATE %1 SET Segmenter = NULL WHERE Deltur = 1").arg(legTableName(side)));
        f.execUser(QStringLiteral("UPDATE %1 SET Segmenter = ? WHERE Deltur = 2").arg(legTableName(side)),
                   {QStringLiteral("Kh-Ro\r\nRo-Ny\r\nNy-Od\r\n")});
        trips::ResultQueries q(side, f.system, f.user);
        q.open(RQ::T5);
        const StringGrid g = buildAssumptionGrid(side, q.T5Query(), ticked, ResultFormatter(side, 2));
        QCOMPARE(g.columnCount(), 3);
        QCOMPARE(g.rowCount(), shown + pieces);
        const bool p = side == Side::Passenger;
        QCOMPARE(g.row(0), QStringList({p ? "Kædenr, Delturnr" : "Turkæde, Deltur", "1,001", "1,002"}));
        QCOMPARE(g.row(1), QStringList({"Turkæde", "Pendling", "Pendling"}));
        QCOMPARE(g.row(5)[2], test::modeText(side, "Tog"));
        QCOMPARE(g.row(8), QStringList({"Distance (km)", "100", "50"}));
        for (int i = 0; i < pieces; ++i) {
            const QStringList row = g.row(shown + i);
            QCOMPARE(row[0], QStringLiteral("Togsegment %1").arg(i + 1));
            QCOMPARE(row[1], QString());
            QCOMPARE(row[2], QStringList({"Kh-Ro", "Ro-Ny", "Ny-Od"})[i]);
        }
        for (int r = 0; r < shown; ++r)
            QVERIFY(!g.cell(r, 0).startsWith(QStringLiteral("Togsegment")));
    }

    // With every group shown, the cold start reads Ja / Nej and the captions follow the query.
    void assumptionValues()
    {
        test::ResultFixture f(Side::Passenger, test::standardLegs().mid(0, 3));
        f.execUser(QStringLiteral("UPDATE Pture SET Kold = 0 WHERE Turnr = 2"));
        trips::ResultQueries q(Side::Passenger, f.system, f.user);
        q.open(RQ::T5);
        const StringGrid g = buildAssumptionGrid(Side::Passenger, q.T5Query(), boxes({0}), ResultFormatter(Side::Passenger, 2));
        QCOMPARE(g.row(11), QStringList({"Koldstartstillæg", "Ja", "Ja", "Nej"}));
        QCOMPARE(g.row(14), QStringList({"Brændstof", "Diesel", "Diesel", "Diesel"}));
        QCOMPARE(g.row(35), QStringList({"evt. brugerspecificeret litra", "", "", ""}));
    }

    // Train legs with every group shown: an S-train (product 4) or metro (6) leg, whose rows
    // carry the product's "Diesel", shows as electric with no engine technology, and so does a
    // user-defined electric intercity type (product 2), which the vehicle choice gave the
    // electricity fuel (99); a diesel intercity leg keeps its texts.
    void assumptionElectricTrains_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("fuelId");
        QTest::addColumn<QStringList>("shown"); // Brændstof, the three technologies
        QTest::newRow("S-train") << 4 << 20 << QStringList{"El", "", "", ""};
        QTest::newRow("metro") << 6 << 20 << QStringList{"El", "", "", ""};
        QTest::newRow("intercity") << 2 << 20 << QStringList{"Diesel", "Diesel", "Diesel", "Diesel"};
        QTest::newRow("user-defined electric intercity type") << 2 << 99 << QStringList{"El", "", "", ""};
    }
    void assumptionElectricTrains()
    {
        QFETCH(int, product);
        QFETCH(int, fuelId);
        QFETCH(QStringList, shown);
        QList<test::FixtureLeg> legs = test::standardLegs().mid(0, 1);
        legs[0].passengerType = "Tog";
        test::ResultFixture f(Side::Passenger, legs);
        f.execUser(QStringLiteral("UPDATE Pture SET ProduktID = ?, FuelID = ?, Fuel = 'Diesel', Tog_IC3_R_txt = 'Diesel', "
                                  "Tog_MR_R_txt = 'Diesel', Tog_OV_R_txt = 'Diesel'"),
                   {product, fuelId});
        trips::ResultQueries q(Side::Passenger, f.system, f.user);
        q.open(RQ::T5);
        const StringGrid g = buildAssumptionGrid(Side::Passenger, q.T5Query(), boxes({0}), ResultFormatter(Side::Passenger, 2));
        QStringList got;
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.cell(r, 0) == QStringLiteral("Brændstof") || g.cell(r, 0).startsWith(QStringLiteral("Teknologi")))
                got << g.cell(r, 1);
        QCOMPARE(got, shown);
    }

    // Every row says what the leg's calculation used: an intercity leg answered "ER - elektrisk
    // togsæt" ran the IR4 on electricity, not the IC3 or the product's diesel; a user's train is
    // its type, a user's passenger ferry its kind; a freight train's diesel type and electricity
    // follow its traction. A route piece shows whole, with its km.
    void assumptionsSayWhatRan_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("set"); // the leg's fields
        QTest::addColumn<QVariantHash>("shown"); // caption -> cell
        const QString tech = "Tog_IC3_R_txt = 'Diesel', Tog_MR_R_txt = 'Diesel', Tog_OV_R_txt = 'Diesel', ";
        QTest::newRow("P intercity answered ER")
            << Side::Passenger << "Tog"
            << tech + "ProduktID = 2, FuelID = 20, Fuel = 'Diesel', BrugerLitra = 0, Beskrivelse = 'Intercitytog', "
                      "Elprodtxt = 'Gennemsnit', ElProdData = '6,6 MJ', "
                      "Segmenter = 'Odense - Slagelse; IR4, 1 togsæt; 81,3 km; Blg 120; Max 227' || char(13, 10)"
            << QVariantHash{{"Transportmiddeltype", "Intercitytog"}, {"Brændstof", "El"}, {"Teknologi, IC3 tog", ""},
                            {"Teknologi, MR tog", ""}, {"Teknologi, øvrige tog", ""}, {"Elproduktion", "Gennemsnit"},
                            {"Togsegment 1", "Odense - Slagelse; IR4, 1 togsæt; 81,3 km; Blg 120; Max 227"}};
        QTest::newRow("P intercity answered IC3")
            << Side::Passenger << "Tog"
            << tech + "ProduktID = 2, FuelID = 20, Fuel = 'Diesel', BrugerLitra = 0, Beskrivelse = 'Intercitytog', "
                      "Elprodtxt = 'Gennemsnit', ElProdData = '', "
                      "Segmenter = 'Odense - Slagelse; IC3, 2 togsæt; 81,3 km; Blg 153; Max 288' || char(13, 10)"
            << QVariantHash{{"Brændstof", "Diesel"}, {"Teknologi, IC3 tog", "Diesel"}, {"Teknologi, MR tog", ""},
                            {"Teknologi, øvrige tog", ""}, {"Elproduktion", ""}};
        QTest::newRow("P user-defined train")
            << Side::Passenger << "Tog"
            << tech + "ProduktID = 1, FuelID = 20, Fuel = 'Diesel', BrugerLitra = 1, NavnID = 7, Beskrivelse = 'Regionaltog', "
                      "Litra = 'ME med 4 dobbeltdækkervogne', Elprodtxt = 'Gennemsnit', ElProdData = NULL"
            << QVariantHash{{"Transportmiddeltype", "ME med 4 dobbeltdækkervogne"}, {"Brændstof", "Diesel"},
                            {"Teknologi, IC3 tog", ""}, {"Teknologi, MR tog", "Diesel"}, {"Teknologi, øvrige tog", ""},
                            {"Elproduktion", ""}, {"evt. brugerspecificeret litra", "ME med 4 dobbeltdækkervogne"}};
        QTest::newRow("P user's ferry")
            << Side::Passenger << "Færge" << "Beskrivelse = NULL, Navn = 'Konventionel_faerge 1', FrgType = 1"
            << QVariantHash{{"Transportmiddeltype", "Brugerdefineret: Konventionel færge"}};
        QTest::newRow("G electric freight train")
            << Side::Freight << "Tog"
            << "NavnID = 2, BrugerLitra = 0, Tog_Reduks_txt = 'Svovlfattig diesel', ElProdTxt = 'Gennemsnit', "
               "ElProdData = '3,6 MJ'"
            << QVariantHash{{"Teknologi og brændstof", "El"}, {"Elproduktion", "Gennemsnit"}};
        QTest::newRow("G diesel freight train")
            << Side::Freight << "Tog"
            << "NavnID = 1, BrugerLitra = 0, Tog_Reduks_txt = 'Svovlfattig diesel', ElProdTxt = 'Gennemsnit', ElProdData = ''"
            << QVariantHash{{"Teknologi og brændstof", "Svovlfattig diesel"}, {"Elproduktion", ""}};
    }
    void assumptionsSayWhatRan()
    {
        QFETCH(Side, side);
        QFETCH(QString, mode);
        QFETCH(QString, set);
        QFETCH(QVariantHash, shown);
        QList<test::FixtureLeg> legs = test::standardLegs().mid(0, 1);
        const QByteArray type = mode.toUtf8();
        legs[0].passengerType = type.constData();
        test::ResultFixture f(side, legs);
        f.execUser(QStringLiteral("UPDATE %1 SET ").arg(legTableName(side)) + set);
        auto types = std::make_shared<trips::TrainTypes>();
        types->add("IC3, 2 togsæt", {2, true, true});
        types->add("IR4, 1 togsæt", {4, false, false});
        types->add("ME med 4 dobbeltdækkervogne", {7, true, false});
        trips::ResultQueries q(side, f.system, f.user);
        q.open(RQ::T5);
        const StringGrid g = buildAssumptionGrid(side, q.T5Query(), boxes({0}), ResultFormatter(side, 2), types);
        QVariantHash got;
        for (int r = 0; r < g.rowCount(); ++r)
            if (shown.contains(g.cell(r, 0)))
                got.insert(g.cell(r, 0), g.cell(r, 1));
        QCOMPARE(got, shown);
    }

    // Numbers show at most three decimals (speeds one), never cut: a share of 21,860671 %
    // reads 21,861, a route of 81,34999999 km 81,35.
    void assumptionNumbersRounded()
    {
        QList<test::FixtureLeg> legs = test::standardLegs().mid(0, 1);
        test::ResultFixture f(Side::Passenger, legs);
        f.execUser(QStringLiteral("UPDATE Pture SET DPctVejB = 21.860671, Dist = 81.34999999, HastBy = 43.25"));
        trips::ResultQueries q(Side::Passenger, f.system, f.user);
        q.open(RQ::T5);
        const StringGrid g = buildAssumptionGrid(Side::Passenger, q.T5Query(), boxes({0}), ResultFormatter(Side::Passenger, 2));
        QVariantHash got;
        for (int r = 0; r < g.rowCount(); ++r)
            got.insert(g.cell(r, 0), g.cell(r, 1));
        QCOMPARE(got.value("% km, øvrige veje i by").toString(), QString("21,861"));
        QCOMPARE(got.value("Distance (km)").toString(), QString("81,35"));
        QCOMPARE(got.value("Km/t,  øvrige veje i by").toString(), QString("43,3"));
    }

    // A freight ferry holds its lorries in car units; the grid counts lorries: 38,5 car units of
    // 40 t lorries (4 car units each) are 9,625 lorries, 15,9 of trailers (3,11, held in single
    // precision) 5,113 to three decimals; without the car units of one lorry, no count.
    void assumptionLorriesOnAFerry_data()
    {
        QTest::addColumn<double>("carUnits");
        QTest::addColumn<QVariant>("perLorry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("40 t lorries") << 38.5 << QVariant(4.0) << "9,625";
        QTest::newRow("trailers") << 15.9 << QVariant(double(3.11f)) << "5,113";
        QTest::newRow("no car units per lorry") << 38.5 << QVariant(0.0) << "";
    }
    void assumptionLorriesOnAFerry()
    {
        QFETCH(double, carUnits);
        QFETCH(QVariant, perLorry);
        QFETCH(QString, shown);
        QList<test::FixtureLeg> legs = test::standardLegs().mid(0, 1);
        legs[0].passengerType = "Færge";
        test::ResultFixture f(Side::Freight, legs);
        f.execUser(QStringLiteral("UPDATE Gture SET BlgOAbs = ?, OmbordPBE = ?"), {carUnits, perLorry});
        trips::ResultQueries q(Side::Freight, f.system, f.user);
        q.open(RQ::T5);
        const StringGrid g = buildAssumptionGrid(Side::Freight, q.T5Query(), boxes({4}), ResultFormatter(Side::Freight, 2));
        int row = -1;
        for (int r = 0; r < g.rowCount(); ++r)
            if (g.cell(r, 0) == QStringLiteral("Antal lastbiler på færge"))
                row = r;
        QVERIFY(row >= 0);
        QCOMPARE(g.cell(row, 1), shown);
    }

    // No legs: the captions alone.
    void assumptionGridWithoutLegs()
    {
        test::ResultFixture f(Side::Freight, {});
        trips::ResultQueries q(Side::Freight, f.system, f.user);
        q.open(RQ::T5);
        const StringGrid g = buildAssumptionGrid(Side::Freight, q.T5Query(), boxes({3}), ResultFormatter(Side::Freight, 2));
        QCOMPARE(g.columnCount(), 1);
        QCOMPARE(g.rowCount(), 13);
        QCOMPARE(g.cell(12, 0), QStringLiteral("Teknologi og brændstof"));
    }

    void toolbar_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("chart");
        QTest::addColumn<bool>("tableButton");
        QTest::addColumn<bool>("chartButton");
        QTest::addColumn<bool>("exportCopy");
        for (int tab = 0; tab < kViewTabCount; ++tab) {
            QTest::addRow("tab %d table", tab + 1) << tab << false << false << true << true;
            QTest::addRow("tab %d chart", tab + 1) << tab << true << true << false << false;
        }
        QTest::newRow("tab 5") << int(TabAssumptions) << false << false << false << true;
    }
    void toolbar()
    {
        QFETCH(int, tab);
        QFETCH(bool, chart);
        QFETCH(bool, tableButton);
        QFETCH(bool, chartButton);
        QFETCH(bool, exportCopy);
        ResultViewState s(Side::Freight);
        // The other tabs' views do not matter.
        for (int t = 0; t < kViewTabCount; ++t)
            s.showChart(t, !chart);
        if (tab < kViewTabCount)
            s.showChart(tab, chart);
        s.setActiveTab(tab);
        const ResultToolbar t = s.toolbar();
        QCOMPARE(t.tableButtonVisible, tableButton);
        QCOMPARE(t.chartButtonVisible, chartButton);
        QCOMPARE(t.exportEnabled, exportCopy);
        QCOMPARE(t.copyEnabled, exportCopy);
        QVERIFY(t.printEnabled);
        QVERIFY(!t.helpVisible);
    }

    // Entering the page: tables everywhere, "Delture" active; the rest survives.
    void enterPage()
    {
        ResultViewState s(Side::Passenger);
        for (int t = 0; t < kViewTabCount; ++t)
            s.showChart(t, true);
        s.setActiveTab(TabModes);
        s.increaseDecimals();
        s.setUnit(TabLegs, 4);
        s.setChainFilter(3);
        s.removeExplanations();
        s.enterPage();
        for (int t = 0; t < kViewTabCount; ++t)
            QVERIFY(!s.chartShown(t));
        QCOMPARE(s.activeTab(), int(TabLegs));
        QCOMPARE(s.decimals(), 3);
        QCOMPARE(s.unit(TabLegs), 4);
        QCOMPARE(s.chainFilter(), std::optional<int>(3));
        QVERIFY(!s.explanationShown(TabModes));
    }

    // "OK" on one unit explanation hides all three; "?" shows the tab's own.
    void explanations()
    {
        ResultViewState s(Side::Freight);
        for (int t = 0; t < 3; ++t)
            QVERIFY(s.explanationShown(t));
        s.removeExplanations();
        s.showExplanation(TabChains);
        QVERIFY(!s.explanationShown(TabModes));
        QVERIFY(s.explanationShown(TabChains));
        QVERIFY(!s.explanationShown(TabLegs));
    }
};

QTEST_GUILESS_MAIN(TestResultViews)
#include "tst_resultviews.moc"
