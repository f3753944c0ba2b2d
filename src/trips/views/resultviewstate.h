#pragma once
// What the result page of a trip window keeps between its events: the decimals, the unit of the
// summed and per-leg tabs, the chain filter, the measures ticked per chart, table or chart per
// tab, the active tab, the unit explanations and the assumption check boxes. From it follow the
// axis titles and unit suffixes (also the title line of copies and exports and the units of the
// report) and the enabled states of the tool bar. No widgets.
#include "resultformat.h"

#include "common/side.h"
#include "trips/results/resultsql.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vorn::trips::views {

// The five tabs of the result page, in their order.
enum ResultTab : int {
    TabModes = 0, // "Transportmidler"
    TabChains = 1, // "TurKæder" / "Turkæder"
    TabLegs = 2, // "Delture"
    TabUrban = 3, // "Land/By"
    TabAssumptions = 4, // "Beregningsforudsætninger"
};
inline constexpr int kTabCount = 5;
// Tabs 1 to 4 have a table and a chart.
inline constexpr int kViewTabCount = 4;
// Seven measures per chart and check list.
inline constexpr int kSeriesCount = 7;
// Six check boxes of the assumption tab.
inline constexpr int kAssumptionBoxCount = 6;

resultsql::ResultQuery queryOfTab(int tab);
QString tabCaption(Side side, int tab);
// The page title of tabs 1 to 4 (tab 4: the note that names it).
QString tabTitle(int tab);

// Unit box items of tabs 1 to 3 (none elsewhere).
int unitCount(int tab);
QStringList unitCaptions(Side side, int tab);
// The left-axis title of a tab's chart for a unit: also the unit label of the tab and the title
// line of its copies and exports. Tab 4 has no units: "% af samlet emission" / "%".
QString axisTitle(Side side, int tab, int unit);
// The unit suffix of a tab's chart ("", "/km", "/Person", ...), read by the report.
QString unitSuffix(Side side, int tab, int unit);

// The check list of a tab, in its order; item i drives series 6 - i.
QStringList checkItems(Side side, int tab);
// Legend title of series s (0..6: particles, CO2, HC, NOx, SO2, CO, energy).
QString seriesTitle(Side side, int tab, int series);
// Field of the tab's query that series s shows.
QString seriesField(int tab, int series);
inline int seriesOfItem(int item) { return kSeriesCount - 1 - item; }

// The tool bar of the result page for the active tab and its view.
struct ResultToolbar {
    bool tableButtonVisible = false; // "Vis resultater som tabel" / "i tabel"
    bool chartButtonVisible = false; // "Vis resultater som chart" / "i chart"
    bool exportEnabled = false;
    bool copyEnabled = false;
    bool printEnabled = true;
    bool helpVisible = false; // never shown
    bool operator==(const ResultToolbar &) const = default;
};

class ResultViewState {
public:
    explicit ResultViewState(Side side);

    Side side() const { return m_side; }

    // Decimals N (0..9, initially 2). Outside the bounds a button does nothing; both return
    // whether N changed.
    int decimals() const { return m_decimals; }
    bool increaseDecimals();
    bool decreaseDecimals();
    ResultFormatter formatter() const { return ResultFormatter(m_side, m_decimals); }

    // Units of tabs 1 to 3 (initial items 0, 0, 2); throws std::out_of_range for a unit the tab
    // does not offer.
    int unit(int tab) const;
    void setUnit(int tab, int unit);
    QString axisTitle(int tab) const;
    QString unitSuffix(int tab) const;

    // Chain filter of tab 1.
    std::optional<int> chainFilter() const { return m_chain; }
    void setChainFilter(std::optional<int> turnr) { m_chain = turnr; }

    // Ticked items of the check lists of tabs 1 to 4; at creation CO2 alone.
    bool itemChecked(int tab, int item) const;
    void setItemChecked(int tab, int item, bool on);
    bool seriesShown(int tab, int series) const { return itemChecked(tab, seriesOfItem(series)); }

    // Table or chart per tab 1 to 4; tab 5 always counts as a table.
    bool chartShown(int tab) const;
    void showChart(int tab, bool chart);
    int activeTab() const { return m_activeTab; }
    void setActiveTab(int tab);
    ResultToolbar toolbar() const;

    // Entering the page: every tab in table view, "Delture" active. The rest is kept.
    void enterPage();

    // Unit explanations of tabs 1 to 3: shown at creation; "?" shows the tab's own, "OK" hides
    // all three.
    bool explanationShown(int tab) const;
    void showExplanation(int tab);
    void removeExplanations();

    // The assumption check boxes (all unticked at creation).
    const std::array<bool, kAssumptionBoxCount> &assumptionBoxes() const { return m_boxes; }
    void setAssumptionBox(int box, bool on);

private:
    Side m_side;
    int m_decimals = kInitialDecimals;
    std::array<int, 3> m_units{};
    std::optional<int> m_chain;
    std::array<std::array<bool, kSeriesCount>, kViewTabCount> m_checked{};
    std::array<bool, kViewTabCount> m_chart{};
    int m_activeTab = TabLegs;
    std::array<bool, 3> m_explain{};
    std::array<bool, kAssumptionBoxCount> m_boxes{};
};

} // namespace vorn::trips::views
