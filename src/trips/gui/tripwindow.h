#pragma once
// The trip window of a side: one implementation for both sides.
#include "common/side.h"

#include <QWidget>
#include <functional>
#include <memory>

class QFrame;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace vorn::app {
struct AppServices;
}

namespace vorn::trips {

class TripSession;
class ScenarioService;
class TripDefinitionPage;
enum class NavMove;

class TripWindow : public QWidget {
    Q_OBJECT
public:
    TripWindow(Side side, app::AppServices &app, QWidget *parent = nullptr);
    ~TripWindow() override;

    Side side() const { return m_side; }
    TripSession &session() { return *m_session; }
    ScenarioService &scenario() { return *m_scenario; }

    // Shows the window at an outer size (frame included), in front.
    void showAtOuterSize(const QSize &outer);

    // Runs on every activation, but not while it is already running or while a scenario
    // operation holds the database closed (every dialog re-activates the window).
    void FormActivate();

    // Tool bar.
    QToolButton *OpenBt = nullptr;
    QToolButton *SaveAsBt = nullptr;
    QToolButton *SaveBt = nullptr;
    QToolButton *CloseBt = nullptr;
    QPushButton *BitBtn3 = nullptr; // "Luk"
    // Pages: the trip definition and the results.
    QStackedWidget *Pages = nullptr;
    TripDefinitionPage *TripPage = nullptr;
    QWidget *ResultPage = nullptr;
    QFrame *ChainArea = nullptr;
    QFrame *LegArea = nullptr;

    // "Beregn emissioner" (CalcBt) runs this (the calculation driver's run).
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

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Applies the scenario state (caption, buttons) to the controls.
    void applyScenarioView();
    // Runs a command of the window: what the user typed is stored first, and an error becomes the
    // general error report. False when it failed.
    bool act(const std::function<void()> &action);

    Side m_side;
    app::AppServices &m_app;
    std::unique_ptr<TripSession> m_session;
    std::unique_ptr<ScenarioService> m_scenario;
    bool m_activating = false;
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
