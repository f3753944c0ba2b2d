#pragma once
// The start window: the main window for the whole run. Its pictures choose the side.
#include "app/sidechoice.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QProgressBar;
class QPushButton;

namespace vorn::app {

struct AppServices;
class Startup;
class PassengerWindowSet;
class FreightWindowSet;

// A picture that reacts to a mouse press.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class TStartF : public QWidget, public ProgressSink {
    Q_OBJECT
public:
    explicit TStartF(AppServices &app, QWidget *parent = nullptr);
    ~TStartF() override;

    Startup &startup() { return *m_startup; }
    PassengerWindowSet &passengerSet() { return *m_passenger; }
    FreightWindowSet &freightSet() { return *m_freight; }
    SideChoice &sideChoice() { return *m_sideChoice; }

    // The controls, named as the handlers know them.
    PictureLabel *Image6 = nullptr; // passenger picture
    PictureLabel *Image1 = nullptr; // freight picture
    PictureLabel *Image2 = nullptr; // small corner picture (freight)
    QLabel *LogoStrip = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *BitBtn3 = nullptr; // "Luk"
    QPushButton *BitBtn4 = nullptr; // "Default settings"
    QFrame *Panel_Intro = nullptr;
    QCheckBox *VisIntroBox = nullptr;
    QPushButton *BtCloseSplash = nullptr;
    QFrame *p_Settings = nullptr;
    QCheckBox *UpstreamBox = nullptr;
    QCheckBox *OvrForbrugBox = nullptr;
    QCheckBox *TomKorselBox = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QPushButton *BtDummy = nullptr;

    void PersonClick();
    void GodsClick();
    void BtCloseSplashClick();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn3Click();
    void BtDummyClick();

    // Ends the program once "Luk" or the window's close has been let through.
    std::function<void()> endProgram = [] { QCoreApplication::exit(0); };

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void buildControls();
    void showHint();
    // The side's trip window stores its pending change and asks about legs that would be lost;
    // false when the program is to go on.
    bool mayEnd();
    // Before the other side's windows are freed, their trip window stores its pending change;
    // false when it could not.
    bool mayLeave(Side side);

    // ProgressSink
    void start(int maximum, int position) override;
    void setPosition(int position) override;
    void finish() override;

    AppServices &m_app;
    std::unique_ptr<Startup> m_startup;
    std::unique_ptr<PassengerWindowSet> m_passenger;
    std::unique_ptr<FreightWindowSet> m_freight;
    std::unique_ptr<SideChoice> m_sideChoice;
};

} // namespace vorn::app
