#include "tripwindow.h"

#include "app/appservices.h"
#include "models/rail/tptogf.h"
#include "models/sea_air/tpfrgf.h"
#include "platform/db/dataset.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/ui.h"
#include "platform/files/filecopy.h"
#include "trips/chains.h"
#include "trips/gui/resultpage.h"
#include "trips/input/staleresults.h"
#include "trips/gui/trippage.h"
#include "trips/modes/modechoice.h"
#include "trips/places/placelists.h"
#include "trips/results/resultqueries.h"
#include "trips/scenario.h"
#include "trips/vehicles/freightchoice.h"
#include "trips/vehicles/passengervehicles.h"
#include "trips/tripview.h"
#include "trips/tripsession.h"

#include <QAbstractItemView>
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

const QString kUnsavedQuestion =
    QStringLiteral("Der er turkæder, som ikke er gemt i et scenario. Vil du afslutte alligevel?");

// Legs that only the working database holds (it is emptied at the next start) are lost when the
// program ends; a scenario file holds every posted change already.
bool unsavedLegs(TripSession &s)
{
    const db::Dataset &t = s.TureT;
    return t.isActive() && !t.isEmpty() && files::samePath(s.VORNUser.databasePath(), s.TempDbPath);
}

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

    ScenarioBar = new QWidget(this);
    auto *bar = new QHBoxLayout(ScenarioBar);
    bar->setContentsMargins(0, 0, 0, 0);
    OpenBt = toolButton(ScenarioBar, QStyle::SP_DialogOpenButton, p ? QStringLiteral("Åbn scenario") : QStringLiteral("Åben scenario"));
    SaveAsBt = toolButton(ScenarioBar, QStyle::SP_DriveFDIcon, QStringLiteral("Gem scenario under et nyt navn"));
    SaveBt = toolButton(ScenarioBar, QStyle::SP_DialogSaveButton, QStringLiteral("Gem ændringer (i dette scenario)"));
    CloseBt = toolButton(ScenarioBar, QStyle::SP_DialogCloseButton, QStringLiteral("Luk scenario"));
    for (QToolButton *b : {SaveAsBt, OpenBt, SaveBt, CloseBt})
        bar->addWidget(b);
    bar->addStretch(1);
    BitBtn3 = new QPushButton(QStringLiteral("Luk"), ScenarioBar);
    bar->addWidget(BitBtn3);
    outer->addWidget(ScenarioBar);

    // The result queries outlive the result page that shows them.
    m_queries = std::make_unique<ResultQueries>(side, m_session->VORNData, m_session->VORNUser);
    Pages = new QStackedWidget(this);
    TripPage = new TripDefinitionPage(*m_session, Pages);
    ChainArea = TripPage->ChainArea;
    LegArea = TripPage->LegArea;
    ResultPage = new trips::ResultPage(*m_queries, app.ui, Pages);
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
    connect(BitBtn3, &QPushButton::pressed, this, &TripWindow::quit);

    // The trip view follows the current leg.
    m_session->focusNewChain = [this] { TripPage->NavNyTurBt->setFocus(); };
    m_session->updateTripView = [this] {
        if (m_session->tripView)
            TripPage->applyTripView();
    };
    TripPage->ferryShare = [this] {
        return m_session->models.PFrgF ? m_session->models.PFrgF->GetVehShare() : 0.0;
    };
    for (auto signal : {&db::Dataset::afterScroll, &db::Dataset::afterOpen, &db::Dataset::afterClose,
                        &db::Dataset::afterDelete})
        connect(&m_session->TureT, signal, this, [this] { UpdateTripView(*m_session); });
    m_stale = std::make_unique<StaleResults>(*m_session);

    const TripDefinitionPage *page = TripPage;
    connect(page->NavNyTurBt, &QPushButton::clicked, this, &TripWindow::NavNyTurBtClick);
    connect(page->NavNyDelturBt, &QPushButton::clicked, this, &TripWindow::NavNyDelturBtClick);
    connect(page->NavKopierBt, &QPushButton::clicked, this, &TripWindow::NavKopierBtClick);
    connect(page->NavDeleteBt, &QPushButton::clicked, this, &TripWindow::NavDeleteBtClick);
    // The passenger reset acts when the mouse button goes down, the freight one on a click.
    if (p)
        connect(page->NavResetBt, &QPushButton::pressed, this, &TripWindow::NavResetBtClick);
    else
        connect(page->NavResetBt, &QPushButton::clicked, this, &TripWindow::NavResetBtClick);
    connect(page->NavFirstBt, &QPushButton::clicked, this, &TripWindow::NavFirstBtClick);
    connect(page->NavPriorBt, &QPushButton::clicked, this, [this] { NavigateTure(NavMove::Prior); });
    connect(page->NavNextBt, &QPushButton::clicked, this, [this] { NavigateTure(NavMove::Next); });
    connect(page->NavLastBt, &QPushButton::clicked, this, [this] { NavigateTure(NavMove::Last); });
    // "..." acts when the mouse button comes up.
    connect(page->BtEditKaedeTxt, &QPushButton::released, this, &TripWindow::BtEditKaedeTxtMouseUp);
    connect(page->CalcBt, &QPushButton::clicked, this, &TripWindow::Alleture1Click);

    wireCalculation();
    wireResults();
    wirePlaces();
    if (p)
        wirePassengerChoice();
    else
        wireFreightChoice();
    wireModeChoice();
    wirePanels();
    wireRoadTypes();
    wireLists();

    ui::guarded(m_app.ui, [this] { m_session->FormCreate(); });
    TripPage->applyTripView();
    applyScenarioView();
}

TripWindow::~TripWindow()
{
    // The session closes its leg table as it goes; the page is not told any more.
    disconnect(&m_session->TureT, nullptr, this, nullptr);
    m_session->updateTripView = nullptr;
    m_session->focusNewChain = nullptr;
    // The pages' controls are bound to the session's leg table and the result queries: they go
    // first, then what their handlers used.
    delete ResultPage;
    ResultPage = nullptr;
    delete TripPage;
    TripPage = nullptr;
    ChainArea = nullptr;
    LegArea = nullptr;
    m_listEvents.clear();
    m_stale.reset();
    m_modes.reset();
    m_passengerChoice.reset();
    m_freightChoice.reset();
    m_places.reset();
    m_queries.reset();
    m_scenario.reset();
}

// ---------------------------------------------------------------------------------------------
// The chain area. Each handler calls the chain operation, then refreshes the view, sets the
// buttons and moves the focus; an error becomes the general error report.

void TripWindow::NavNyTurBtClick()
{
    act([this] {
        if (!NewTripChain(*m_session))
            return;
        if (!m_session->passenger())
            TripPage->DBEditTrip_txt->setEnabled(false);
        TripPage->eType->setFocus();
        UpdateTripView(*m_session);
        TripPage->NavDeleteBt->setEnabled(true);
    });
}

void TripWindow::NavNyDelturBtClick()
{
    act([this] {
        if (NoTourDefined(*m_session) || !AppendLeg(*m_session))
            return;
        TripPage->eType->setFocus();
        UpdateTripView(*m_session);
    });
}

void TripWindow::NavKopierBtClick()
{
    act([this] {
        if (NoTourDefined(*m_session) || CopyChain(*m_session) == 0)
            return;
        UpdateTripView(*m_session);
        // Passenger: the copy wants a name of its own.
        if (m_session->passenger())
            TripPage->BtEditKaedeTxt->setFocus();
        else
            TripPage->eType->setFocus();
    });
}

void TripWindow::NavDeleteBtClick()
{
    act([this] {
        if (NoTourDefined(*m_session))
            return;
        DeleteLeg(*m_session);
        UpdateTripView(*m_session);
        if (m_session->passenger()) {
            // The results no longer match the legs.
            m_scenario->view().resultEnabled = false;
            m_scenario->view().printForEnabled = false;
            applyScenarioView();
        }
    });
}

void TripWindow::NavResetBtClick()
{
    act([this] {
        if (NoTourDefined(*m_session))
            return;
        if (m_session->passenger() && TripPage->eNavnPTog->view()->isVisible()) {
            TripPage->eNavnPTog->hidePopup();
            if (m_session->models.PTogF)
                m_session->models.PTogF->ProduktT.setFiltered(false);
        }
        ResetCurrentLeg(*m_session);
    });
}

void TripWindow::NavFirstBtClick()
{
    NavigateTure(NavMove::First);
}

void TripWindow::NavigateTure(NavMove move)
{
    act([this, move] {
        if (NoTourDefined(*m_session))
            return;
        trips::NavigateTure(*m_session, move);
    });
}

void TripWindow::BtEditKaedeTxtMouseUp()
{
    act([this] {
        RenameChain(*m_session);
        UpdateTripView(*m_session);
    });
}

void TripWindow::Alleture1Click()
{
    if (calculate)
        act(calculate);
}

void TripWindow::quit()
{
    BitBtn3->setDown(false);
    if (!mayClose())
        return;
    m_quitting = true;
    close();
    if (endProgram)
        endProgram();
}

TripWindow::PendingEdit TripWindow::storePendingEdit()
{
    db::Dataset &t = m_session->TureT;
    if (!t.isActive() || !t.isEditing())
        return PendingEdit::Stored;
    // A typed text that its edit refuses goes with a message; the window stays so that the user
    // sees what was kept.
    bool refused = false;
    QObject watch;
    for (ui::LineEditLink *link : TripPage->findChildren<ui::LineEditLink *>())
        connect(link, &ui::LineEditLink::refused, &watch, [&refused] { refused = true; });
    if (!ui::guarded(m_app.ui, [&t] { t.checkBrowseMode(); }))
        return PendingEdit::Failed;
    return refused ? PendingEdit::Refused : PendingEdit::Stored;
}

bool TripWindow::mayClose()
{
    const PendingEdit pending = storePendingEdit();
    if (pending == PendingEdit::Refused)
        return false;
    bool unsaved = pending == PendingEdit::Failed;
    if (!unsaved)
        ui::guarded(m_app.ui, [this, &unsaved] { unsaved = unsavedLegs(*m_session); });
    return !unsaved || m_app.ui.message(ui::MessageKind::Confirmation, kUnsavedQuestion, ui::Yes | ui::No) == ui::Yes;
}

bool TripWindow::act(const std::function<void()> &action)
{
    return ui::guarded(m_app.ui, [&] {
        TripPage->storeTypedText();
        action();
    });
}

void TripWindow::applyScenarioView()
{
    const ScenarioService::View &v = m_scenario->view();
    setWindowTitle(v.caption);
    SaveBt->setEnabled(v.saveEnabled);
    SaveAsBt->setEnabled(v.saveAsEnabled);
    TripPage->ResultBt->setEnabled(v.resultEnabled);
    TripPage->Bt_PrintFor->setEnabled(v.printForEnabled);
}

void TripWindow::showAtOuterSize(const QSize &outer)
{
    show();
    // No smaller than the pages need in any of their views, whichever page shows: the window's
    // own minimum, which its layout keeps (the layout's value again would stay the layout's).
    const QSize least = minimumSizeHint();
    setMinimumSize(0, 0);
    setMinimumSize(least);
    const QSize frame = frameGeometry().size() - geometry().size();
    resize((outer - frame).expandedTo(minimumSize()));
    raise();
    activateWindow();
}

void TripWindow::FormActivate()
{
    if (m_activating || m_activationFailed || m_session->busy())
        return;
    m_activating = true;
    const bool ok = ui::guarded(m_app.ui, [this] {
        m_session->openAtActivation();
        if (m_session->passenger() && m_session->models.PFrgF)
            m_session->models.PFrgF->PFrgOmbo.open();
        TripPage->bindLists();
        if (m_session->passenger() && m_session->models.PTogF && !TripPage->listLink(TripPage->VisBrugerLitra))
            TripPage->bindList(TripPage->VisBrugerLitra, m_session->models.PTogF->PTog);
        wireLists();
        UpdateTripView(*m_session);
    });
    m_activating = false;
    if (ok)
        return;
    // The error is shown once (its box re-activates the window): the window steps back behind
    // the start window, from which the side can be chosen again or the program ended.
    m_activationFailed = true;
    hide();
    if (QWidget *start = parentWidget()) {
        start->raise();
        start->activateWindow();
    }
}

void TripWindow::showEvent(QShowEvent *event)
{
    // Shown again: the next activation tries once more.
    m_activationFailed = false;
    QWidget::showEvent(event);
}

void TripWindow::OpenBtClick()
{
    act([this] { m_scenario->OpenBtClick(); });
}

void TripWindow::SaveAsBtClick()
{
    act([this] { m_scenario->SaveAsBtClick(); });
}

void TripWindow::SaveBtClick()
{
    act([this] { m_scenario->SaveBtClick(); });
}

void TripWindow::CloseBtClick()
{
    // What the scenario file is to keep goes into it before it is let go.
    if (storePendingEdit() != PendingEdit::Stored)
        return;
    act([this] { m_scenario->CloseBtClick(); });
}

void TripWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QWidget::changeEvent(event);
}

void TripWindow::closeEvent(QCloseEvent *event)
{
    // Closed by the window manager: as "Luk", asked first and the end of the program.
    const bool byUser = !m_quitting && isVisible();
    if (byUser && !mayClose()) {
        event->ignore();
        return;
    }
    m_quitting = true;
    ui::guarded(m_app.ui, [this] { m_session->FormClose(); });
    QWidget::closeEvent(event);
    if (byUser && endProgram)
        endProgram();
}

} // namespace vorn::trips
