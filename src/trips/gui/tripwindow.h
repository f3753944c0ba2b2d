#pragma once
// The trip window of a side: one implementation for both sides.
#include "common/side.h"

#include <QWidget>
#include <memory>

class QPushButton;

namespace vorn::app {
struct AppServices;
}

namespace vorn::trips {

class TripSession;

class TripWindow : public QWidget {
    Q_OBJECT
public:
    TripWindow(Side side, app::AppServices &app, QWidget *parent = nullptr);
    ~TripWindow() override;

    Side side() const { return m_side; }
    TripSession &session() { return *m_session; }

    // Shows the window at an outer size (frame included), in front.
    void showAtOuterSize(const QSize &outer);

    // Activation work; runs on every activation, but never while it is running or while a
    // scenario operation holds the database closed.
    void FormActivate();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    Side m_side;
    app::AppServices &m_app;
    std::unique_ptr<TripSession> m_session;
    bool m_activating = false;
    int m_activationBlocked = 0;
    QPushButton *m_quitButton = nullptr;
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
