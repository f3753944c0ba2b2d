// The two reports of a trip window on the recording back end (5 mm lines, 2 mm characters):
// the assumptions report of a run's chains with its totals, page breaks and footers, and the
// results report's headings and units.
#include "resultfixture.h"
#include "testsupport.h"

#include "platform/db/dataset.h"
#include "trips/reporting/tripreports.h"
#include "trips/results/resultqueries.h"
#include "trips/views/resultformat.h"
#include "trips/views/resultviewstate.h"

#include <QtTest>
#include <algorithm>

using namespace vorn;
using report::RecordingCanvas;
namespace views = vorn::trips::views;

Q_DECLARE_METATYPE(vorn::Side)

namespace {

const QDateTime kPrinted(QDate(2024, 3, 5), QTime(14, 7, 9));

trips::ReportStamp stamp()
{
    return trips::ReportStamp{QStringLiteral("Århus plan"), QStringLiteral("04.03.2024 10.00.00"),
                              QStringLiteral("Beregnet på VORN2015, version 1.0"), kPrinted};
}

void build(test::ResultFixture &f, trips::ResultQueries &q)
{
    if (f.side == Side::Passenger)
        trips::PTureU::BuildResults(q);
    else
        trips::GTureU::BuildResults(q);
}

test::FixtureLeg leg(int turnr, int deltur, const char *chain, double dist, int emisCalc = 1)
{
    return test::FixtureLeg{turnr, deltur, chain, "Et ben", "Bil", dist, 0.5, 0.5, 100, 2, emisCalc, true,
                            {0.04, 0.5, 0.001, 1, 0.1, 150, 2}, {0.04, 0.5, 0.001, 1, 0.1, 150, 2}};
}

QStringList allTexts(const RecordingCanvas &c)
{
    QStringList out;
    for (int p = 0; p < c.pages().size(); ++p)
        out << c.texts(p);
    return out;
}

} // namespace

class TestTripReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void sides_data() { test::addSideRows(); }

    // Legs of 12.5 and 7.25 km and one without a distance total 19,75; a chain that is not in
    // the last run is not printed, one that is lists every leg it has now.
    void assumptionsTotals_data() { sides_data(); }
    void assumptionsTotals()
    {
        QFETCH(Side, side);
        test::ResultFixture f(side, {leg(1, 1, "Pendling", 12.5), leg(1, 2, "Pendling", 7.25), leg(1, 3, "Pendling", 3, 0),
                                     leg(2, 1, "Ikke beregnet", 40, 0)});
        f.execUser(QStringLiteral("UPDATE %1 SET Dist = NULL WHERE Deltur = 3").arg(legTableName(side)));
        trips::ResultQueries q(side, f.system, f.user);
        build(f, q);

        const QList<trips::ReportChain> chains = trips::assumptionsReportData(side, f.system, f.user);
        QCOMPARE(chains.size(), 1);
        QCOMPARE(chains[0].legs.size(), 3);
        RecordingCanvas c;
        QCOMPARE(report::render(trips::assumptionsReport(side, chains, stamp()), c), 1);
        const QStringList t = c.texts(0);
        const QString title = QStringLiteral("Forudsætninger for energi- og emissionsberegninger");
        QCOMPARE(t.mid(0, 6), QStringList() << "Scenario" << "Århus plan" << title << "Århus plan" << title << "Pendling");
        QVERIFY(t.contains("12,50") && t.contains("7,25"));
        const int total = int(t.indexOf("Afstand i alt, Pendling"));
        QVERIFY(total > 0);
        QCOMPARE(t.mid(total, 3), QStringList() << "Afstand i alt, Pendling" << "19,75" << "km");
        const QString calculated = side == Side::Passenger ? QStringLiteral("Beregnet:") : QStringLiteral("Beregnet");
        QCOMPARE(t.mid(t.size() - 5), QStringList() << calculated << "04.03.2024 10.00.00"
                                                    << "Udskrevet: " + trips::reportDateTime(kPrinted)
                                                    << "Beregnet på VORN2015, version 1.0" << "Side 1");
        QVERIFY(!t.contains("Ikke beregnet"));
    }

    // Many legs: every page after the first starts with the chain again under the page header;
    // the total closes the last page, every page has its number.
    void assumptionsPageBreaks()
    {
        QList<test::FixtureLeg> legs;
        for (int i = 1; i <= 12; ++i)
            legs << leg(3, i, "Rundrejse", 10);
        test::ResultFixture f(Side::Passenger, legs);
        trips::ResultQueries q(Side::Passenger, f.system, f.user);
        build(f, q);
        RecordingCanvas c;
        const int pages = report::render(
            trips::assumptionsReport(Side::Passenger, trips::assumptionsReportData(Side::Passenger, f.system, f.user), stamp()), c);
        QVERIFY(pages >= 2);
        for (int p = 0; p < pages; ++p) {
            const QStringList t = c.texts(p);
            QCOMPARE(t.last(), QStringLiteral("Side %1").arg(p + 1));
            if (p > 0) {
                QCOMPARE(t.mid(0, 4), QStringList() << "Scenario" << "Århus plan"
                                                    << "Forudsætninger for energi- og emissionsberegninger" << "Rundrejse");
                for (const RecordingCanvas::Record &r : c.pages()[p])
                    if (r.text == QLatin1String("Rundrejse"))
                        QVERIFY(r.bold);
            }
        }
        QVERIFY(c.texts(pages - 1).contains("Afstand i alt, Rundrejse"));
        QVERIFY(c.texts(pages - 1).contains("120,00"));
        // Every leg once, none lost or doubled by a break.
        QCOMPARE(allTexts(c).count(QStringLiteral("Et ben:  2 person(er) med Bil ()")), 12);
    }

    // Chains of 1 to 9 legs one after the other: wherever a page ends, a chain's heading is
    // followed on its page by its first leg, never by the page footer.
    void assumptionsHeadingKeepsFirstLeg()
    {
        static const char *names[] = {"Kæde 1", "Kæde 2", "Kæde 3", "Kæde 4", "Kæde 5",
                                      "Kæde 6", "Kæde 7", "Kæde 8", "Kæde 9"};
        QList<test::FixtureLeg> legs;
        for (int c = 1; c <= 9; ++c)
            for (int i = 1; i <= 10 - c; ++i)
                legs << leg(c, i, names[c - 1], 10);
        test::ResultFixture f(Side::Passenger, legs);
        trips::ResultQueries q(Side::Passenger, f.system, f.user);
        build(f, q);
        RecordingCanvas c;
        const int pages = report::render(
            trips::assumptionsReport(Side::Passenger, trips::assumptionsReportData(Side::Passenger, f.system, f.user), stamp()), c);
        QVERIFY(pages >= 3);
        int headings = 0;
        for (int p = 0; p < pages; ++p) {
            const QStringList t = c.texts(p);
            for (int i = 3; i < t.size(); ++i) {
                if (!t[i].startsWith(QStringLiteral("Kæde ")))
                    continue;
                ++headings;
                QVERIFY2(t.value(i + 1).startsWith(QLatin1String("Et ben")), qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(t[i])));
            }
        }
        QVERIFY(headings >= 9);
    }

    // A chain "Storby" of 1 to 8 legs whose last leg has 0 to 12 route lines: wherever that leg
    // ends (also exactly at a page's bottom, where the total no longer fits), the total stands on
    // a page with a leg of the chain, never with the chain's heading alone; and some of them break
    // the page right before the last leg, so the case is met.
    void assumptionsTotalKeepsLastLeg_data() { sides_data(); }
    void assumptionsTotalKeepsLastLeg()
    {
        QFETCH(Side, side);
        QList<test::FixtureLeg> legs;
        for (int i = 1; i <= 8; ++i)
            legs << leg(2, i, "Storby", 10);
        test::ResultFixture f(side, legs);
        trips::ResultQueries q(side, f.system, f.user);
        build(f, q);
        const QList<trips::ReportChain> all = trips::assumptionsReportData(side, f.system, f.user);
        QCOMPARE(all.size(), 1);
        const QString total = QStringLiteral("Afstand i alt, Storby");
        const auto isLeg = [side](const QString &t) {
            return t.startsWith(side == Side::Passenger ? QLatin1String("Et ben:") : QLatin1String("Del "));
        };
        int lastLegAlone = 0;
        for (int n = 1; n <= 8; ++n) {
            QString route;
            for (int lines = 0; lines <= 12; ++lines) {
                QList<trips::ReportChain> chains = all;
                chains[0].legs = all[0].legs.mid(0, n);
                chains[0].legs.last().set(QStringLiteral("Segmenter"), route);
                route += QStringLiteral("Sted %1 - Sted %2; 5 km\r\n").arg(lines).arg(lines + 1);
                RecordingCanvas c;
                const int pages = report::render(trips::assumptionsReport(side, chains, stamp()), c);
                const QStringList last = c.texts(pages - 1);
                const qsizetype at = last.indexOf(total);
                const QString which = QStringLiteral("%1 legs, %2 route lines").arg(n).arg(lines);
                QVERIFY2(at > 0, qPrintable(which));
                const qsizetype legsBefore = std::count_if(last.cbegin(), last.cbegin() + at, isLeg);
                QVERIFY2(legsBefore > 0, qPrintable(which + QStringLiteral(": the total alone on page %1").arg(pages)));
                if (pages > 1 && legsBefore == 1)
                    ++lastLegAlone;
            }
        }
        QVERIFY(lastLegAlone > 0);
    }

    // A distance or measure far wider than its column prints whole on one line.
    void resultsNumbersWhole()
    {
        trips::ResultsReportData d;
        d.side = Side::Freight;
        d.tab = views::TabUrban;
        d.explanation = QStringLiteral("% af samlet emission");
        const QStringList row{"Kæde 1, Rostock-Høje Taastrup", "123456789,123456789", "16,8032529326718",
                              "2481941180,000000000", "0,5", "50", "50", "50", "50", "50"};
        d.rows = {row};
        RecordingCanvas c;
        QCOMPARE(report::render(trips::resultsReport(d, stamp()), c), 1);
        const QStringList t = c.texts(0);
        for (int i = 1; i < row.size(); ++i)
            QVERIFY2(t.contains(row[i]), qPrintable(row[i]));
    }

    // No chain in the result table: no page.
    void assumptionsWithoutChains()
    {
        test::ResultFixture f(Side::Freight, {});
        RecordingCanvas c;
        QCOMPARE(report::render(trips::assumptionsReport(Side::Freight, trips::assumptionsReportData(Side::Freight, f.system, f.user),
                                                         stamp()),
                                c),
                 0);
    }

    // Headings and units: "Per personkm" on the per-leg tab gives MJ/personkm and g/personkm,
    // the urban shares print "%", and the rows carry the displayed texts.
    void resultsHeadingsAndUnits_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("energyUnit");
        QTest::addColumn<QString>("massUnit");
        QTest::addColumn<QStringList>("firstRow");
        // The leg 1,1: 100 km, 2 persons (or tonnes), the same per-km values urban and rural,
        // gives particles 4, NOx 50, SO2 0.1, CO 100, HC 10, CO2 15000, MJ 200 and 200
        // person-km; per personkm that is /200, per ton /2.
        QTest::newRow("P legs per personkm")
            << Side::Passenger << 2 << 4 << "Emissioner og energiforbrug fordelt på delture"
            << "Emission(g) og Energi(MJ) per personkm" << "MJ/personkm" << "g/personkm"
            << QStringList{"Pendling, Et ben", "200,00", "100,00", "1,00", "0,00", "75", "0,50", "0,05", "0,25", "0,02"};
        QTest::newRow("P modes per Personkm")
            << Side::Passenger << 0 << 3 << "Emissioner og energiforbrug fordelt på transportmidler"
            << "Emission(g) og Energi(MJ) per personkm" << "MJ/Personkm" << "g/Personkm"
            << QStringList{"Bil", "200,00", "100,00", "1,00", "0,00", "75", "0,50", "0,05", "0,25", "0,02"};
        QTest::newRow("G chains per ton")
            << Side::Freight << 1 << 2 << "Emissioner og energiforbrug fordelt på turkæder"
            << "Emission(g) og Energi(MJ) per ton" << "MJ/ton" << "g/ton"
            << QStringList{"Pendling", "200", "100", "100,00", "0,05", "7500", "50,00", "5,00", "25,00", "2,00"};
        QTest::newRow("P urban shares")
            << Side::Passenger << 3 << 0 << "Andel af emissioner i byområder" << "% af samlet emission" << "%" << "%"
            << QStringList{"Pendling, Et ben", "", "", "50", "50", "50", "50", "50", "50", "50"};
    }
    void resultsHeadingsAndUnits()
    {
        QFETCH(Side, side);
        QFETCH(int, tab);
        QFETCH(int, unit);
        QFETCH(QString, title);
        QFETCH(QString, explanation);
        QFETCH(QString, energyUnit);
        QFETCH(QString, massUnit);
        QFETCH(QStringList, firstRow);
        test::ResultFixture f(side, {leg(1, 1, "Pendling", 100)});
        trips::ResultQueries q(side, f.system, f.user);
        build(f, q);
        views::ResultViewState state(side);
        if (tab < 3) {
            q.setUnit(views::queryOfTab(tab), unit);
            state.setUnit(tab, unit);
        }
        state.formatter().applyTo(q);
        q.open(views::queryOfTab(tab));

        trips::ResultsReportData d;
        d.side = side;
        d.tab = tab;
        d.explanation = state.axisTitle(tab);
        d.suffix = state.unitSuffix(tab);
        d.rows = trips::resultsReportRows(side, tab, q.query(views::queryOfTab(tab)), state.formatter());
        QCOMPARE(d.rows.size(), 1);
        QCOMPARE(d.rows[0], firstRow);
        RecordingCanvas c;
        QCOMPARE(report::render(trips::resultsReport(d, stamp()), c), 1);
        const QStringList load = {side == Side::Passenger ? "Person-kilometer" : "Tonkilometer"};
        QCOMPARE(c.texts(0).mid(0, 18), QStringList() << "Scenario" << "Århus plan" << title << "Århus plan" << title
                                                      << "--------------" << explanation << "--------------" << "Beskrivelse"
                                                      << load << "Afstand (km)" << "Energi" << "SO2" << "CO2" << "CO" << "HC"
                                                      << "NOx" << "PM10");
        QCOMPARE(c.texts(0).mid(18, 7), QStringList() << energyUnit << massUnit << massUnit << massUnit << massUnit << massUnit
                                                      << massUnit);
        // An empty text leaves no trace.
        QStringList printed = firstRow;
        printed.removeAll(QString());
        QCOMPARE(c.texts(0).mid(25, printed.size()), printed);
        QCOMPARE(c.texts(0).value(25 + printed.size()), QString("Beregnet"));
    }
};

QTEST_GUILESS_MAIN(TestTripReports)
#include "tst_tripreports.moc"
