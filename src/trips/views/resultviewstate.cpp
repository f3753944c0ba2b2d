#include "resultviewstate.h"

#include <stdexcept>

namespace vorn::trips::views {

namespace {

using RQ = resultsql::ResultQuery;

void checkTab(int tab, int count)
{
    if (tab < 0 || tab >= count)
        throw std::out_of_range("no such result tab");
}

void checkItem(int item)
{
    if (item < 0 || item >= kSeriesCount)
        throw std::out_of_range("no such measure");
}

const QString kEmission = QStringLiteral("Emission(g) og Energi(MJ) ");

} // namespace

resultsql::ResultQuery queryOfTab(int tab)
{
    switch (tab) {
    case TabModes:
        return RQ::T1;
    case TabChains:
        return RQ::T2;
    case TabLegs:
        return RQ::T3;
    case TabUrban:
        return RQ::T4;
    case TabAssumptions:
        return RQ::T5;
    }
    throw std::out_of_range("no such result tab");
}

QString tabCaption(Side side, int tab)
{
    switch (tab) {
    case TabModes:
        return QStringLiteral("Transportmidler");
    case TabChains:
        return side == Side::Passenger ? QStringLiteral("TurKæder") : QStringLiteral("Turkæder");
    case TabLegs:
        return QStringLiteral("Delture");
    case TabUrban:
        return QStringLiteral("Land/By");
    case TabAssumptions:
        return QStringLiteral("Beregningsforudsætninger");
    }
    throw std::out_of_range("no such result tab");
}

QString tabTitle(int tab)
{
    switch (tab) {
    case TabModes:
        return QStringLiteral("Emissioner og Energiforbrug fordelt på transportmidler");
    case TabChains:
        return QStringLiteral("Emissioner og Energiforbrug fordelt på turkæder");
    case TabLegs:
        return QStringLiteral("Emissioner og Energiforbrug fordelt på delture");
    case TabUrban:
        return QStringLiteral("Andel af emissioner der sker i byområder");
    case TabAssumptions:
        return QStringLiteral("Beregningsforudsætninger");
    }
    throw std::out_of_range("no such result tab");
}

int unitCount(int tab)
{
    return tab >= TabModes && tab <= TabLegs ? resultsql::unitCount(queryOfTab(tab)) : 0;
}

QStringList unitCaptions(Side side, int tab)
{
    const bool p = side == Side::Passenger;
    if (tab == TabModes || tab == TabChains)
        return p ? QStringList{QStringLiteral("For angivne personer"), QStringLiteral("For angivne pers. per km"),
                               QStringLiteral("Per person"), QStringLiteral("Per personkm")}
                 : QStringList{QStringLiteral("For brugerlasten"), QStringLiteral("For brugerlasten per km"),
                               QStringLiteral("Per ton"), QStringLiteral("Per tonkm")};
    if (tab == TabLegs)
        return {QStringLiteral("For hele transportmidlet"), QStringLiteral("Per transportmiddelkm"),
                p ? QStringLiteral("For angivne personer") : QStringLiteral("For brugerlasten"),
                p ? QStringLiteral("Per person") : QStringLiteral("Per ton"),
                p ? QStringLiteral("Per personkm") : QStringLiteral("Per tonkm")};
    return {};
}

QString axisTitle(Side side, int tab, int unit)
{
    const bool p = side == Side::Passenger;
    if (tab == TabUrban)
        return p ? QStringLiteral("% af samlet emission") : QStringLiteral("%");
    if (unit < 0 || unit >= unitCount(tab))
        throw std::out_of_range("unit not offered by this tab");
    const QString one = p ? QStringLiteral("person") : QStringLiteral("ton");
    if (tab == TabModes || tab == TabChains) {
        switch (unit) {
        case 0:
            return kEmission + (p ? QStringLiteral("for angivne personer") : QStringLiteral("for brugerlasten"));
        case 1:
            return kEmission + (p ? QStringLiteral("for angivne personer per km") : QStringLiteral("for brugerlasten per km"));
        case 2:
            return kEmission + QStringLiteral("per ") + one;
        case 3:
            return kEmission + QStringLiteral("per ") + one + QStringLiteral("km");
        }
    }
    switch (unit) {
    case 0:
        return kEmission + QStringLiteral("for hele transportmidlet");
    case 1:
        return kEmission + QStringLiteral("per transportmiddelkm");
    case 2:
        // The passenger text ends in a blank.
        return kEmission + (p ? QStringLiteral("for angivne personer ") : QStringLiteral("for brugerlasten"));
    case 3:
        return kEmission + QStringLiteral("per ") + one;
    case 4:
        return kEmission + QStringLiteral("per ") + one + QStringLiteral("km");
    }
    return {};
}

QString unitSuffix(Side side, int tab, int unit)
{
    const bool p = side == Side::Passenger;
    if (tab == TabUrban)
        return {};
    if (unit < 0 || unit >= unitCount(tab))
        throw std::out_of_range("unit not offered by this tab");
    if (tab == TabModes || tab == TabChains) {
        switch (unit) {
        case 1:
            return QStringLiteral("/km");
        case 2:
            return p ? QStringLiteral("/Person") : QStringLiteral("/ton");
        case 3:
            return p ? QStringLiteral("/Personkm") : QStringLiteral("/tonkm");
        default:
            return {};
        }
    }
    switch (unit) {
    case 1:
        return QStringLiteral("/km");
    case 3:
        return p ? QStringLiteral("/person") : QStringLiteral("/ton");
    case 4:
        return p ? QStringLiteral("/personkm") : QStringLiteral("/tonkm");
    default:
        return {};
    }
}

QStringList checkItems(Side side, int tab)
{
    const bool voc = side == Side::Passenger && tab == TabModes;
    return {QStringLiteral("MJ"), QStringLiteral("CO"), QStringLiteral("SO2"), QStringLiteral("NOx"),
            voc ? QStringLiteral("VOC") : QStringLiteral("HC"), QStringLiteral("CO2"), QStringLiteral("Partikler")};
}

QString seriesTitle(Side side, int tab, int series)
{
    if (tab == TabUrban) {
        static const char *const shortTitles[] = {"Partikler", "CO2", "HC", "NOx", "SO2", "CO", "MJ"};
        checkItem(series);
        return QLatin1String(shortTitles[series]);
    }
    switch (series) {
    case 0:
        return QStringLiteral("Partikler (g)");
    case 1:
        return QStringLiteral("CO2 (g)");
    case 2:
        return side == Side::Passenger && tab == TabModes ? QStringLiteral("VOC (g)") : QStringLiteral("HC (g)");
    case 3:
        return QStringLiteral("NOx (g)");
    case 4:
        return QStringLiteral("SO2 (g)");
    case 5:
        return QStringLiteral("CO (g)");
    case 6:
        return QStringLiteral("Energi (MJ)");
    }
    throw std::out_of_range("no such measure");
}

QString seriesField(int tab, int series)
{
    static const char *const fields[] = {"part", "co2", "hc", "nox", "so2", "co", "MJ"};
    static const char *const urban[] = {"Part", "CO2", "HC", "NOx", "SO2", "CO", "MJ"};
    checkItem(series);
    return QLatin1String(tab == TabUrban ? urban[series] : fields[series]);
}

ResultViewState::ResultViewState(Side side)
    : m_side(side)
{
    for (int t = 0; t < 3; ++t)
        m_units[t] = resultsql::initialUnit(queryOfTab(t));
    // Every chart starts with the CO2 series alone.
    for (auto &items : m_checked)
        items[5] = true;
    m_explain.fill(true);
}

bool ResultViewState::increaseDecimals()
{
    if (m_decimals >= kMaxDecimals)
        return false;
    ++m_decimals;
    return true;
}

bool ResultViewState::decreaseDecimals()
{
    if (m_decimals < 1)
        return false;
    --m_decimals;
    return true;
}

int ResultViewState::unit(int tab) const
{
    if (unitCount(tab) == 0)
        throw std::out_of_range("tab without units");
    return m_units[tab];
}

void ResultViewState::setUnit(int tab, int unit)
{
    if (unit < 0 || unit >= unitCount(tab))
        throw std::out_of_range("unit not offered by this tab");
    m_units[tab] = unit;
}

QString ResultViewState::axisTitle(int tab) const
{
    return views::axisTitle(m_side, tab, tab == TabUrban ? 0 : unit(tab));
}

QString ResultViewState::unitSuffix(int tab) const
{
    return views::unitSuffix(m_side, tab, tab == TabUrban ? 0 : unit(tab));
}

bool ResultViewState::itemChecked(int tab, int item) const
{
    checkTab(tab, kViewTabCount);
    checkItem(item);
    return m_checked[tab][item];
}

void ResultViewState::setItemChecked(int tab, int item, bool on)
{
    checkTab(tab, kViewTabCount);
    checkItem(item);
    m_checked[tab][item] = on;
}

bool ResultViewState::chartShown(int tab) const
{
    checkTab(tab, kTabCount);
    return tab < kViewTabCount && m_chart[tab];
}

void ResultViewState::showChart(int tab, bool chart)
{
    checkTab(tab, kViewTabCount);
    m_chart[tab] = chart;
}

void ResultViewState::setActiveTab(int tab)
{
    checkTab(tab, kTabCount);
    m_activeTab = tab;
}

ResultToolbar ResultViewState::toolbar() const
{
    ResultToolbar t;
    const bool table = !chartShown(m_activeTab);
    // Copies and exports are made of tables only; the assumptions always count as one.
    t.exportEnabled = table;
    t.copyEnabled = table;
    if (m_activeTab != TabAssumptions) {
        t.tableButtonVisible = !table;
        t.chartButtonVisible = table;
    }
    return t;
}

void ResultViewState::enterPage()
{
    m_chart.fill(false);
    m_activeTab = TabLegs;
}

bool ResultViewState::explanationShown(int tab) const
{
    checkTab(tab, 3);
    return m_explain[tab];
}

void ResultViewState::showExplanation(int tab)
{
    checkTab(tab, 3);
    m_explain[tab] = true;
}

void ResultViewState::removeExplanations()
{
    m_explain.fill(false);
}

void ResultViewState::setAssumptionBox(int box, bool on)
{
    checkTab(box, kAssumptionBoxCount);
    m_boxes[box] = on;
}

} // namespace vorn::trips::views
