#include "tripwindow.h"

#include "app/appservices.h"
#include "platform/ui/ui.h"
#include "trips/tripsession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPushButton>

namespace vorn::trips {

TripWindow::TripWindow(Side side, app::AppServices &app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_side(side), m_app(app),
      m_session(std::make_unique<TripSession>(side, app.folder, app.system, app.ui))
{
    setWindowTitle(side == Side::Passenger ? QStringLiteral("Person") : QStringLiteral("Godstransport"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(950, 694);

    m_quitButton = new QPushButton(QStringLiteral("Luk"), this);
    m_quitButton->setGeometry(860, 650, 80, 30);
    // Reacts to the button going down, not to a click.
    connect(m_quitButton, &QPushButton::pressed, this, [this] {
        close();
        QCoreApplication::exit(0);
    });

    ui::guarded(m_app.ui, [this] { m_session->FormCreate(); });
}

TripWindow::~TripWindow() = default;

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
    if (m_activating || m_activationBlocked > 0)
        return;
    m_activating = true;
    ui::guarded(m_app.ui, [this] { m_session->openAtActivation(); });
    m_activating = false;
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
