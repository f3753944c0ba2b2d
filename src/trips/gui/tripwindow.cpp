#include "tripwindow.h"

#include "app/appservices.h"
#include "models/sea_air/tpfrgf.h"
#include "platform/ui/ui.h"
#include "trips/scenario.h"
#include "trips/tripsession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::trips {

namespace {

QToolButton *toolButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TripWindow::TripWindow(Side side, app::AppServices &app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_side(side), m_app(app),
      m_session(std::make_unique<TripSession>(side, app.folder, app.system, app.ui))
{
    const bool p = side == Side::Passenger;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(950, 694);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 6);
    outer->setSpacing(4);

    auto *bar = new QHBoxLayout;
    OpenBt = toolButton(this, QStyle::SP_DialogOpenButton, p ? QStringLiteral("Åbn scenario") : QStringLiteral("Åben scenario"));
    SaveAsBt = toolButton(this, QStyle::SP_DriveFDIcon, QStringLiteral("Gem scenario under et nyt navn"));
    SaveBt = toolButton(this, QStyle::SP_DialogSaveButton, QStringLiteral("Gem ændringer (i dette scenario)"));
    CloseBt = toolButton(this, QStyle::SP_DialogCloseButton, QStringLiteral("Luk scenario"));
    for (QToolButton *b : {SaveAsBt, OpenBt, SaveBt, CloseBt})
        bar->addWidget(b);
    bar->addStretch(1);
    BitBtn3 = new QPushButton(QStringLiteral("Luk"), this);
    bar->addWidget(BitBtn3);
    outer->addLayout(bar);

    Pages = new QStackedWidget(this);
    TripPage = new QWidget(Pages);
    auto *tripLayout = new QHBoxLayout(TripPage);
    tripLayout->setContentsMargins(0, 0, 0, 0);
    ChainArea = new QFrame(TripPage);
    ChainArea->setFrameShape(QFrame::StyledPanel);
    ChainArea->setFixedWidth(230);
    LegArea = new QFrame(TripPage);
    LegArea->setFrameShape(QFrame::StyledPanel);
    tripLayout->addWidget(ChainArea);
    tripLayout->addWidget(LegArea, 1);
    ResultPage = new QWidget(Pages);
    Pages->addWidget(TripPage);
    Pages->addWidget(ResultPage);
    outer->addWidget(Pages, 1);

    m_scenario = std::make_unique<ScenarioService>(*m_session);
    m_scenario->changed = [this] { applyScenarioView(); };

    connect(OpenBt, &QToolButton::clicked, this, &TripWindow::OpenBtClick);
    connect(SaveAsBt, &QToolButton::clicked, this, &TripWindow::SaveAsBtClick);
    connect(SaveBt, &QToolButton::clicked, this, &TripWindow::SaveBtClick);
    connect(CloseBt, &QToolButton::clicked, this, &TripWindow::CloseBtClick);
    // "Luk" reacts to the button going down, not to a click; it asks nothing.
    connect(BitBtn3, &QPushButton::pressed, this, [this] {
        close();
        QCoreApplication::exit(0);
    });

    ui::guarded(m_app.ui, [this] { m_session->FormCreate(); });
    applyScenarioView();
}

TripWindow::~TripWindow()
{
    m_scenario.reset();
}

void TripWindow::applyScenarioView()
{
    const ScenarioService::View &v = m_scenario->view();
    setWindowTitle(v.caption);
    SaveBt->setEnabled(v.saveEnabled);
    SaveAsBt->setEnabled(v.saveAsEnabled);
}

void TripWindow::showAtOuterSize(const QSize &outer)
{
    show();
    const QSize frame = frameGeometry().size() - geometry().size();
    setFixedSize(outer - frame);
    raise();
    activateWindow();
}

void TripWindow::FormActivate()
{
    if (m_activating || m_session->busy())
        return;
    m_activating = true;
    ui::guarded(m_app.ui, [this] {
        m_session->openAtActivation();
        if (m_session->passenger() && m_session->models.PFrgF)
            m_session->models.PFrgF->PFrgOmbo.open();
    });
    m_activating = false;
}

void TripWindow::OpenBtClick()
{
    ui::guarded(m_app.ui, [this] { m_scenario->OpenBtClick(); });
}

void TripWindow::SaveAsBtClick()
{
    ui::guarded(m_app.ui, [this] { m_scenario->SaveAsBtClick(); });
}

void TripWindow::SaveBtClick()
{
    ui::guarded(m_app.ui, [this] { m_scenario->SaveBtClick(); });
}

void TripWindow::CloseBtClick()
{
    ui::guarded(m_app.ui, [this] { m_scenario->CloseBtClick(); });
}

void TripWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void TripWindow::closeEvent(QCloseEvent *event)
{
    m_session->FormClose();
    QWidget::closeEvent(event);
}

} // namespace vorn::trips
