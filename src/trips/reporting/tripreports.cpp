#include "tripreports.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"
#include "trips/reports.h"
#include "trips/views/resultformat.h"
#include "trips/views/resultviewstate.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vorn::trips {

namespace {

using report::Align;
using report::Band;
using report::Font;

const Font kSmall{8, false};
const Font kText{9, false};
const Font kBold{9, true};
const Font kHeading{8, true};
const Font kGroup{10, true};
const Font kTitle{13, true};

const QString kAssumptionsTitle = QStringLiteral("Forudsætninger for energi- og emissionsberegninger");

// Results report columns (millimetres from the left margin): description, person- or
// tonne-km, distance, then the seven measures.
constexpr double kDescWidth = 50;
constexpr double kLoadX = 50;
constexpr double kLoadWidth = 33;
constexpr double kDistX = 83;
constexpr double kDistWidth = 24;
constexpr double kMeasureX = 107;

double measureWidth(const report::PageSetup &page)
{
    return (page.contentWidth() - kMeasureX) / 7;
}

void pageHeader(Band &b, const report::PageSetup &page, const QString &scenario, const QString &title)
{
    b.text(0, 18, QStringLiteral("Scenario"), kSmall).text(18, 110, scenario, kSmall);
    b.text(130, page.contentWidth() - 130, title, kSmall, Align::Right);
    b.row(1).rule(0, page.contentWidth());
    b.spaceBelow(2);
}

void titleBand(Band &b, const QString &scenario, const QString &title)
{
    b.text(0, 0, scenario, kTitle);
    b.row(1).text(0, 0, title, kTitle);
    b.spaceBelow(4);
}

void pageFooter(Band &b, const report::PageSetup &page, const QString &calculatedCaption, const ReportStamp &stamp,
                const QLocale &locale)
{
    const double w = page.contentWidth();
    b.rule(0, w);
    b.row(0.5)
        .text(0, 20, calculatedCaption, kSmall)
        .text(20, 48, stamp.calculated, kSmall)
        .text(70, 65, QStringLiteral("Udskrevet: ") + reportDateTime(stamp.printed, locale), kSmall)
        .text(140, 90, stamp.version, kSmall)
        .composed(w - 30, 30, [](const report::PageInfo &p) { return QStringLiteral("Side ") + QString::number(p.number); },
                  kSmall, Align::Right);
}

QString distanceText(double km, const QLocale &locale)
{
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return numbers::formatPattern(km, QStringLiteral("#0.00"), l);
}

} // namespace

QString reportDateTime(const QDateTime &when, const QLocale &locale)
{
    // The long time format without its time zone.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    const QString time = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') + locale.toString(when.time(), time);
}

ReportStamp reportStamp(const ResultReport &labels, const QDateTime &printed)
{
    return ReportStamp{labels.ScenarieName, labels.BeregnetDate, labels.VersionLabel, printed};
}

QString resultsReportTitle(int tab)
{
    switch (tab) {
    case views::TabChains:
        return QStringLiteral("Emissioner og energiforbrug fordelt på turkæder");
    case views::TabLegs:
        return QStringLiteral("Emissioner og energiforbrug fordelt på delture");
    case views::TabUrban:
        return QStringLiteral("Andel af emissioner i byområder");
    default:
        return QStringLiteral("Emissioner og energiforbrug fordelt på transportmidler");
    }
}

QStringList resultsReportFields(Side side)
{
    return {QStringLiteral("GrpTxt"), side == Side::Passenger ? QStringLiteral("PersKm") : QStringLiteral("tonkm"),
            QStringLiteral("dist"), QStringLiteral("MJ"), QStringLiteral("so2"), QStringLiteral("co2"),
            QStringLiteral("co"), QStringLiteral("hc"), QStringLiteral("nox"), QStringLiteral("part")};
}

QList<QStringList> resultsReportRows(Side side, int tab, const db::Dataset &query, const views::ResultFormatter &formatter)
{
    QList<QStringList> rows;
    if (!query.isActive())
        return rows;
    const QStringList fields = resultsReportFields(side);
    const auto q = views::queryOfTab(tab);
    for (int r = 0; r < query.recordCount(); ++r) {
        QStringList row;
        for (const QString &f : fields)
            row << (query.hasField(f) ? formatter.text(q, f, query.valueAt(r, f)) : QString());
        rows << row;
    }
    return rows;
}

report::Document resultsReport(const ResultsReportData &data, const ReportStamp &stamp, const QLocale &locale)
{
    report::Document d;
    const report::PageSetup &page = d.page;
    const QString title = resultsReportTitle(data.tab);
    const double mw = measureWidth(page);
    pageHeader(d.pageHeader, page, stamp.scenario, title);
    titleBand(d.title, stamp.scenario, title);

    // The explanatory text between two rules over the measures, the headings, the units.
    Band &h = d.columnHeader;
    const double span = 7 * mw;
    h.text(kMeasureX, 30, QStringLiteral("--------------"), kSmall)
        .text(kMeasureX + 30, span - 60, data.explanation, kSmall, Align::Center)
        .text(kMeasureX + span - 30, 30, QStringLiteral("--------------"), kSmall, Align::Right);
    h.row(1)
        .text(0, kDescWidth, QStringLiteral("Beskrivelse"), kHeading)
        .text(kLoadX, kLoadWidth, data.side == Side::Passenger ? QStringLiteral("Person-kilometer") : QStringLiteral("Tonkilometer"),
              kHeading, Align::Right)
        .text(kDistX, kDistWidth, QStringLiteral("Afstand (km)"), kHeading, Align::Right);
    const QStringList measures = {QStringLiteral("Energi"), QStringLiteral("SO2"), QStringLiteral("CO2"), QStringLiteral("CO"),
                                  QStringLiteral("HC"),     QStringLiteral("NOx"), QStringLiteral("PM10")};
    for (int i = 0; i < measures.size(); ++i)
        h.text(kMeasureX + i * mw, mw, measures[i], kHeading, Align::Right);
    // The urban shares are percentages whatever the unit.
    const bool percent = data.tab == views::TabUrban;
    h.row();
    for (int i = 0; i < measures.size(); ++i) {
        const QString unit = percent ? QStringLiteral("%") : (i == 0 ? QStringLiteral("MJ") : QStringLiteral("g")) + data.suffix;
        h.text(kMeasureX + i * mw, mw, unit, kSmall, Align::Right);
    }
    h.row(0.5).rule(0, page.contentWidth());

    for (const QStringList &row : data.rows) {
        Band &b = d.add(report::Role::Detail).band;
        b.row(0.6).text(0, kDescWidth - 2, row.value(0), kText);
        b.number(kLoadX, kLoadWidth, row.value(1), kText);
        b.number(kDistX, kDistWidth, row.value(2), kText);
        for (int i = 0; i < 7; ++i)
            b.number(kMeasureX + i * mw, mw, row.value(3 + i), kText);
    }

    pageFooter(d.pageFooter, page, QStringLiteral("Beregnet"), stamp, locale);
    return d;
}

QList<ReportChain> assumptionsReportData(Side side, db::Connection &system, db::Connection &user)
{
    QList<ReportChain> chains;
    QSqlQuery master = system.query(QStringLiteral("SELECT Turnr, Kaede_Txt FROM %1 GROUP BY Turnr, Kaede_Txt ORDER BY Turnr")
                                        .arg(resultTableName(side)));
    while (master.next())
        chains.append(ReportChain{master.value(0), master.value(1).toString(), {}});
    master.finish();
    // The train types the route lines name, so that a train leg says which trains ran.
    const std::shared_ptr<const TrainTypes> trains = chains.isEmpty() ? nullptr : TrainTypes::read(side, system);
    for (ReportChain &c : chains) {
        QSqlQuery legs = user.query(QStringLiteral("SELECT * FROM %1 WHERE Turnr = ? ORDER BY Deltur").arg(legTableName(side)),
                                    {c.turnr});
        while (legs.next()) {
            const QSqlRecord rec = legs.record();
            LegRecord leg;
            for (int i = 0; i < rec.count(); ++i)
                leg.set(rec.fieldName(i), rec.value(i));
            leg.setTrainTypes(trains);
            c.legs.append(leg);
        }
        legs.finish();
    }
    return chains;
}

report::Document assumptionsReport(Side side, const QList<ReportChain> &chains, const ReportStamp &stamp, const QLocale &locale)
{
    report::Document d;
    d.printWithoutBody = false;
    const report::PageSetup &page = d.page;
    const double w = page.contentWidth();
    const bool p = side == Side::Passenger;
    pageHeader(d.pageHeader, page, stamp.scenario, kAssumptionsTitle);
    titleBand(d.title, stamp.scenario, kAssumptionsTitle);

    // The distance at the right of a leg and of a chain's total.
    const double kmX = w - 12;
    const double distX = kmX - 26;
    const double textWidth = distX - 4;
    constexpr double indent = 6;
    constexpr double inner = 12;

    for (const ReportChain &chain : chains) {
        d.add(report::Role::GroupHeader).band.row(1).text(0, textWidth, chain.text, kGroup);
        double total = 0;
        for (const LegRecord &leg : chain.legs) {
            const LegLines lines = legLines(side, leg, locale);
            if (!leg.isNull(QStringLiteral("Dist")))
                total += leg.number(QStringLiteral("Dist"));

            Band &detail = d.add(report::Role::Detail).band;
            detail.row(1.5);
            if (p) {
                detail.text(0, textWidth, lines.heading, kBold);
            } else {
                detail.text(0, 14, lines.legNumber, kBold).text(14, textWidth - 14, lines.heading, kBold);
            }
            detail.number(distX, 24, lines.distance, kText).text(kmX, 12, QStringLiteral("km"), kText);
            if (!lines.occupancy.isEmpty()) {
                detail.row(0.5).text(indent, textWidth - indent, QStringLiteral("Transportmiddelbelægning:"), kText);
                detail.row().text(inner, textWidth - inner, lines.occupancy, kText);
            }

            Band &other = d.add(report::Role::Child).band;
            if (!lines.other.isEmpty() || !lines.beside.isEmpty()) {
                other.row(0.5).text(indent, textWidth - indent, QStringLiteral("Øvrige beregningsforudsætninger"), kText);
                if (lines.beside.isEmpty()) {
                    other.row().text(inner, w - inner, lines.other, kText);
                } else {
                    const double split = inner + (w - inner) * 0.62;
                    other.row().text(inner, split - inner - 4, lines.other, kText).text(split, w - split, lines.beside, kText);
                }
            }

            Band &route = d.add(report::Role::Child).band;
            if (!lines.segments.trimmed().isEmpty()) {
                route.row(0.5).text(inner, w - inner, lines.segmentHeading + lines.segments, kText);
            }
            if (!lines.vessel.isEmpty())
                route.row(0.5).text(inner, w - inner, lines.vessel, kText);
        }
        Band &footer = d.add(report::Role::GroupFooter).band;
        footer.row(1.5).rule(0, w);
        footer.row(0.5)
            .text(0, textWidth, QStringLiteral("Afstand i alt, ") + chain.text, kBold)
            .number(distX, 24, distanceText(total, locale), kBold)
            .text(kmX, 12, QStringLiteral("km"), kBold);
        d.add(report::Role::Spacer).band.minimumHeight(6);
    }

    pageFooter(d.pageFooter, page, p ? QStringLiteral("Beregnet:") : QStringLiteral("Beregnet"), stamp, locale);
    return d;
}

} // namespace vorn::trips
