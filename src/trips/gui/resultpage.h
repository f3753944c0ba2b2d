#pragma once
// The result page of a trip window: a tool bar and five tabs ("Transportmidler", "TurKæder" /
// "Turkæder", "Delture", "Land/By", "Beregningsforudsætninger"). Tabs 1 to 4 show their result
// query as a table or a bar chart of the ticked measures; tab 5 shows the assumptions of every
// leg as a transposed grid. The page keeps its view state (decimals, units, chain filter,
// series, assumption boxes) for as long as it lives.
#include "common/side.h"
#include "trips/views/assumptiongrid.h"
#include "trips/views/resultviewstate.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QChart;
class QChartView;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace vorn::ui {
class Ui;
}

namespace vorn::trips {

class ResultQueries;
class ResultGridModel;
class AssumptionGridModel;
class SizingDelegate;

class ResultPage : public QWidget {
    Q_OBJECT
public:
    // queries: the side's result queries (they outlive the page); ui: messages and errors.
    ResultPage(ResultQueries &queries, ui::Ui &ui, QWidget *parent = nullptr);
    ~ResultPage() override;

    Side side() const { return m_side; }
    ResultQueries &queries() const { return m_queries; }
    const views::ResultViewState &state() const { return m_state; }

    // "Vis resultater" (also pressed at the end of a calculation run): opens the queries (of
    // those with a row per leg only that of "Delture"), lays out every tab and lands on
    // "Delture" as a table. The trip window then shows this page.
    void showResults();
    // "Gå til turdefinitioner": the passenger side closes its queries; then left() asks the
    // window to show the trip definition again.
    void leave();

    // The tool bar for the active tab and view (also applied to the page's own buttons).
    views::ResultToolbar toolbar() const { return m_state.toolbar(); }

    // What the controls do.
    void TableBtClick();
    void ChartBtClick();
    void setActiveTab(int tab);
    void IncreaseDecimal();
    void DecreaseDecimal();
    void setUnit(int tab, int unit);
    void setItemChecked(int tab, int item, bool on);
    void T1EnkelteTureBtClick();
    void T1ChooseTur(int turnr);
    void T1AlleTureBtClick();
    void ShowWhich(int box, bool on);
    void ShowExplain(int tab);
    void RemoveExplain();

    // What the active tab shows, for copies, exports and reports: the title line (the chart's
    // left-axis title), the grid captions and every row as displayed.
    QString tableTitle(int tab) const { return m_state.axisTitle(tab); }
    QStringList tableCaptions(int tab) const;
    QList<QStringList> tableRows(int tab) const;
    const views::StringGrid &assumptionGrid() const { return m_assumptions; }
    // The chart of tab 1 to 4 as last drawn.
    QChart *chart(int tab) const;

    // Tool bar.
    QWidget *ToolBar = nullptr;
    QToolButton *ExportBt = nullptr;
    QToolButton *CopyBt = nullptr;
    QToolButton *PrintBt = nullptr;
    QToolButton *TableBt = nullptr;
    QToolButton *ChartBt = nullptr;
    QToolButton *HelpBt = nullptr; // never visible
    QPushButton *BackBt = nullptr; // "Gå til turdefinitioner"
    QPushButton *CloseBt = nullptr; // "Luk"
    QTabWidget *PageControl1 = nullptr;

    // Controls of tabs 1 to 4.
    struct ViewTab {
        QWidget *page = nullptr;
        QStackedWidget *area = nullptr; // the unit explanation or the views
        QFrame *explain = nullptr;
        QPushButton *explainOk = nullptr;
        QStackedWidget *views = nullptr; // table (0) or chart (1)
        QLabel *tableTitle = nullptr;
        QLabel *tableUnit = nullptr;
        QTableView *table = nullptr;
        QToolButton *moreDecimals = nullptr;
        QToolButton *fewerDecimals = nullptr;
        QLabel *chartTitle = nullptr;
        QLabel *chartUnit = nullptr;
        QChartView *chart = nullptr;
        QGroupBox *units = nullptr; // "Vælg enheder", tabs 1 to 3
        QButtonGroup *unitGroup = nullptr;
        QToolButton *explainBt = nullptr; // "?"
        QLabel *emissionsLabel = nullptr;
        QListWidget *emissions = nullptr; // "Vælg emissioner"
    };
    std::array<ViewTab, views::kViewTabCount> Tabs;

    // Chain chooser of tab 1.
    QPushButton *T1EnkelteTureBt = nullptr;
    QPushButton *T1AlleTureBt = nullptr;
    QGroupBox *T1ChooseTurGrp = nullptr;
    QButtonGroup *T1ChooseTurGroup = nullptr;

    // Tab 5.
    QTableView *T5ShowFor = nullptr;
    std::array<QCheckBox *, views::kAssumptionBoxCount> T5Boxes{};

signals:
    // Show the trip definition again.
    void left();
    // The freight "Luk" of the page: the window's quit command.
    void quitRequested();
    // The tool bar's export, copy and print, for the active tab.
    void exportRequested(int tab);
    void copyRequested(int tab);
    void printRequested(int tab);
    // The tool bar's states changed (tab, view).
    void toolbarChanged();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    QWidget *buildViewTab(int tab);
    QWidget *buildAssumptionTab();
    QWidget *buildSidePanel(int tab);
    QFrame *buildExplanation(int tab);

    // Runs what fills the page; an error becomes the general error report, and running out of
    // memory lets go of the shown results (they stay stored) and says so.
    bool showing(const std::function<void()> &action);
    // The table or the chart of the active tab.
    void showView(bool chart);
    void queryChanged(int tab);
    // The column widths from the rows the grid shows (every row while it is hidden).
    void layoutGrid(int tab);
    // Lays the grid out again whenever other rows come into view.
    void followRowsInView(int tab);
    void rebuildChart(int tab);
    void rebuildAssumptions();
    void applyViews();
    void applyUnitLabels(int tab);
    void applyToolbar();
    void applyExplanations();
    void refreshChains();
    void fillChainGroup();
    void afterDecimals();
    void pushStateToQueries();
    // The queries with a row per leg are large: of them only the shown tab's is held. The tab
    // that shows one reads it (again, with reread) and the others let theirs go; the tabs of
    // the means of transport and the chains keep what is held.
    void holdPerLegQueryOf(int tab, bool reread = false);

    Side m_side;
    ResultQueries &m_queries;
    ui::Ui &m_ui;
    views::ResultViewState m_state;
    views::StringGrid m_assumptions;
    std::array<ResultGridModel *, views::kViewTabCount> m_models{};
    AssumptionGridModel *m_assumptionModel = nullptr;
    std::array<SizingDelegate *, views::kViewTabCount> m_delegates{};
    SizingDelegate *m_assumptionDelegate = nullptr;
    std::array<bool, views::kViewTabCount> m_chartDirty{};
    // How often each tab's grid was laid out for new rows.
    std::array<int, views::kViewTabCount> m_gridLayouts{};
    // How often the assumption grid was built.
    int m_assumptionBuilds = 0;
    QList<int> m_chains;
    bool m_chooserOpen = false;
    // The results are shown: from "Vis resultater" until the passenger page is left.
    bool m_showingResults = false;
    bool m_updating = false;
    QVBoxLayout *m_chainButtons = nullptr;
};

} // namespace vorn::trips
