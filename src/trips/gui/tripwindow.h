#pragma once
// The trip window of a side: one implementation for both sides.
#include "common/side.h"
#include "trips/panelstate.h"

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace vorn::app {
struct AppServices;
}
namespace vorn::ui {
class LineEditLink;
class LookupComboBox;
struct NumberRule;
}

namespace vorn::trips {

class TripSession;
class ScenarioService;
class StaleResults;
class TripDefinitionPage;
class ResultPage;
class ResultOutput;
class ResultQueries;
class PlaceLists;
class ModeChoice;
class PassengerVehicleChoice;
class FreightVehicleChoice;
struct ChoiceOutcome;
enum class NavMove;

class TripWindow : public QWidget {
    Q_OBJECT
public:
    TripWindow(Side side, app::AppServices &app, QWidget *parent = nullptr);
    ~TripWindow() override;

    Side side() const { return m_side; }
    TripSession &session() { return *m_session; }
    ScenarioService &scenario() { return *m_scenario; }
    PlaceLists &places() { return *m_places; }
    ResultQueries &resultQueries() { return *m_queries; }

    // Shows the window at an outer size (frame included), in front.
    void showAtOuterSize(const QSize &outer);

    // Runs on every activation, but not while it is already running or while a scenario
    // operation holds the database closed (every dialog re-activates the window).
    void FormActivate();

    // Tool bar (hidden while the results are shown: the result page has its own).
    QWidget *ScenarioBar = nullptr;
    QToolButton *OpenBt = nullptr;
    QToolButton *SaveAsBt = nullptr;
    QToolButton *SaveBt = nullptr;
    QToolButton *CloseBt = nullptr;
    QPushButton *BitBtn3 = nullptr; // "Luk"
    // Pages: the trip definition and the results.
    QStackedWidget *Pages = nullptr;
    TripDefinitionPage *TripPage = nullptr;
    trips::ResultPage *ResultPage = nullptr;
    // Copy, export and print of the results, and the assumptions print.
    ResultOutput *Output = nullptr;
    QFrame *ChainArea = nullptr;
    QFrame *LegArea = nullptr;

    // The vessel editors of the side's set, shown by the editor buttons after their notes.
    std::function<void()> showFerryEditor;
    std::function<void()> showShipEditor;
    // After a vessel editor's OK: the legs on its vessels take them anew (passenger ferries,
    // freight ferries, cargo ships).
    void Bt_OpdatPfrgClick();
    void Bt_OpdatGfrgClick();
    void Bt_OpdatFskbClick();
    // Ends the program once "Luk" or the window's close has been confirmed.
    std::function<void()> endProgram = [] { QCoreApplication::exit(0); };

    // "Beregn emissioner" (CalcBt) runs this (the calculation driver's run over the side's
    // models, which exist only once the side's set is built).
    std::function<void()> calculate;

    void OpenBtClick();
    void SaveAsBtClick();
    void SaveBtClick();
    void CloseBtClick();

    // The chain area's buttons.
    void NavNyTurBtClick();
    void NavNyDelturBtClick();
    void NavKopierBtClick();
    void NavDeleteBtClick();
    void NavResetBtClick(); // passenger: on the mouse button going down
    void NavFirstBtClick();
    void NavigateTure(NavMove move);
    void BtEditKaedeTxtMouseUp();
    void Alleture1Click();
    // "Vis resultater": the result page in place of the trip definition.
    void VisResultaterClick();
    // Back from the result page.
    void showTripDefinition();
    // "Luk": closes the window and ends the program, after asking when legs would be lost.
    void quit();

    // What became of the current leg's pending change when it was stored on the way out.
    enum class PendingEdit {
        Stored, // posted, as moving to another leg posts it (or there was none)
        Refused, // a typed text was refused, with its message; the rest of the change is posted
        Failed, // the post failed, with the error report; the change is still pending
    };
    // Stores what the user typed and the current leg's pending change, as moving to another leg
    // does. Every way out of the window (closing it, ending the program, another side, closing
    // the scenario) does this first.
    PendingEdit storePendingEdit();
    // Stores the pending change, then: false when a typed text was refused (the window stays to
    // be put right), or when legs only the working database holds (or a change that could not be
    // stored) would be lost and the user answers "Nej" to going on.
    bool mayClose();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Applies the scenario state (caption, buttons) to the controls.
    void applyScenarioView();
    // Runs a command of the window: what the user typed is stored first, and an error becomes the
    // general error report. False when it failed.
    bool act(const std::function<void()> &action);

private:
    // The handlers of the page's controls, by subject (tripwindowwiring.cpp).
    void wireCalculation();
    void wireResults();
    void wirePlaces();
    void wireModeChoice();
    void wirePassengerChoice();
    void wireFreightChoice();
    void wirePanels();
    void wireRoadTypes();
    // Connects the lists registered with onList whose binding exists by now.
    void wireLists();
    // A list's drop-down (run before its entries are reloaded) and close-up (run once the pick
    // is written; picked is false when the list closed without a choice).
    void onList(ui::LookupComboBox *combo, std::function<void()> dropDown, std::function<void(bool picked)> closeUp);
    void applyOutcome(const ChoiceOutcome &outcome);
    void openFromList();
    void openToList();
    void fromListClosed();
    void toListClosed();
    void lockPlaces();
    void showElProdWindow();
    // A command of the panels; the notes and the trip view follow.
    void panelAction(PanelAction action);
    void setLastShare(int changed);
    void shareFinished(int changed, const QString &text);
    // A finished text of an edit with its own rule: a number goes to use (in edit state; an empty
    // text is 0), anything else gets its message and the edit shows its field again.
    void typedNumber(ui::LineEditLink *link, const QString &text, const ui::NumberRule &rule,
                     const std::function<void(double)> &use);

    // A list registered with onList.
    struct ListEvents {
        ui::LookupComboBox *combo = nullptr;
        std::function<void()> dropDown;
        std::function<void(bool)> closeUp;
        bool positionsList = true;
        bool wired = false;
        bool picked = false; // a pick since the list last dropped down
    };

protected:
    Side m_side;
    app::AppServices &m_app;
    std::unique_ptr<TripSession> m_session;
    std::unique_ptr<ScenarioService> m_scenario;
    std::unique_ptr<ResultQueries> m_queries;
    std::unique_ptr<PlaceLists> m_places;
    std::unique_ptr<FreightVehicleChoice> m_freightChoice;
    std::unique_ptr<PassengerVehicleChoice> m_passengerChoice;
    std::unique_ptr<ModeChoice> m_modes;
    std::vector<std::unique_ptr<ListEvents>> m_listEvents;
    std::unique_ptr<StaleResults> m_stale;
    PanelState m_panels{m_side};
    int m_residual = 2; // the road-type share computed as the rest (S3 at creation)
    bool m_activating = false;
    bool m_activationFailed = false; // until the window is shown again
    bool m_quitting = false; // the close was asked for already
    bool m_metroNoteShown = false; // the train occupancy note, once per window
};

class TPTureF : public TripWindow {
    Q_OBJECT
public:
    explicit TPTureF(app::AppServices &app, QWidget *parent = nullptr) : TripWindow(Side::Passenger, app, parent) {}
};

class TGTureF : public TripWindow {
    Q_OBJECT
public:
    explicit TGTureF(app::AppServices &app, QWidget *parent = nullptr) : TripWindow(Side::Freight, app, parent) {}
};

} // namespace vorn::trips
