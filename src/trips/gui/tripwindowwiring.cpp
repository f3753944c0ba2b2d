// The trip window's handlers: calculation and results, places, the mode list, the panels and the
// road-type shares (the vehicle lists are in tripwindowwiringvehicles.cpp). Every handler runs
// through act(), so that what the user typed is stored first and no exception leaves a Qt slot.
#include "tripwindow.h"
#include "tripwindowwiring.h"

#include "resultoutput.h"
#include "resultpage.h"
#include "trippage.h"

#include "app/appservices.h"
#include "app/elprod.h"
#include "models/rail/tptogf.h"
#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/numberinput.h"
#include "platform/ui/ui.h"
#include "trips/calc/driver.h"
#include "trips/calc/sidedriver.h"
#include "trips/chains.h"
#include "trips/input/rangecheck.h"
#include "trips/input/roadshares.h"
#include "trips/loads/ferryloads.h"
#include "trips/loads/freighttrain.h"
#include "trips/loads/vehshare.h"
#include "trips/modes/legedit.h"
#include "trips/modes/modechoice.h"
#include "trips/places/placelists.h"
#include "trips/results/resultqueries.h"
#include "trips/scenario.h"
#include "trips/tripsession.h"
#include "trips/tripview.h"
#include "trips/vehicles/passengervehicles.h"

#include <QAbstractButton>
#include <QLayout>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vorn::trips {

using namespace wiring;

namespace {

// A place list with no entry current, so that its index at close-up is the pick or -1.
void fillPlaceList(ui::LookupComboBox *combo, const QList<PlaceRow> &rows)
{
    const QSignalBlocker block(combo);
    combo->clear();
    for (const PlaceRow &r : rows)
        combo->addItem(r.ByNavn, r.ByNr);
    combo->setCurrentIndex(-1);
    combo->setMaxVisibleItems(20);
}

// New entries for the mode list, the leg's mode shown.
void setModeEntries(QComboBox *combo, const QStringList &entries, const QString &current)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(combo->findText(current));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lists

void TripWindow::onList(ui::LookupComboBox *combo, std::function<void()> dropDown, std::function<void(bool)> closeUp)
{
    if (!combo)
        return;
    auto e = std::make_unique<ListEvents>();
    e->combo = combo;
    e->dropDown = std::move(dropDown);
    e->closeUp = std::move(closeUp);
    m_listEvents.push_back(std::move(e));
}

void TripWindow::wireLists()
{
    for (const std::unique_ptr<ListEvents> &e : m_listEvents) {
        if (e->wired)
            continue;
        ui::LookupComboLink *link = TripPage->listLink(e->combo);
        if (!link)
            continue;
        e->wired = true;
        ListEvents *ev = e.get();
        link->setPositionsList(ev->positionsList);
        // The link has reloaded the entries; a handler that filters the catalogue reloads them
        // again, and the list stands on the leg's entry when the filter lets it through.
        connect(ev->combo, &ui::LookupComboBox::dropDown, this, [this, ev, link] {
            ev->picked = false;
            if (!ev->dropDown)
                return;
            act([&] {
                ev->dropDown();
                link->reloadItems();
                const db::Dataset &legs = link->dataset();
                if (link->positionsList() && link->list().isActive() && legs.isActive() && !legs.isEmpty()) {
                    const QVariant key = legs.value(link->field());
                    if (!key.isNull())
                        link->list().locate(link->keyField(), key);
                }
            });
        });
        // Qt closes the list before it reports the pick: a pick runs the close-up as soon as the
        // link has written it; a list closed without one runs it once the close is done.
        connect(link, &ui::LookupComboLink::picked, this, [this, ev] {
            ev->picked = true;
            act([ev] { ev->closeUp(true); });
        });
        connect(ev->combo, &ui::LookupComboBox::closeUp, this, [this, ev] {
            QTimer::singleShot(0, this, [this, ev] {
                if (ev->picked) {
                    ev->picked = false;
                    return;
                }
                act([ev] { ev->closeUp(false); });
            });
        });
    }
}

void TripWindow::applyOutcome(const ChoiceOutcome &o)
{
    if (o.sharePanels)
        TripPage->UpdateVehSharePanels();
    if (o.lockPlaces)
        lockPlaces();
    if (o.enableOccupancy)
        TripPage->TogBlgPct->setEnabled(true);
}

void TripWindow::lockPlaces()
{
    TripDefinitionPage *p = TripPage;
    p->FraLookup->hide();
    p->TilLookup->hide();
    p->VisFraBy->show();
    p->VisTilBy->show();
    p->VisFraBy->setEnabled(false);
    p->VisTilBy->setEnabled(false);
}

void TripWindow::showElProdWindow()
{
    if (app::ElProdCore *e = m_session->models.ElProdF)
        e->showWindow();
}

// ---------------------------------------------------------------------------------------------
// Calculation and results

void TripWindow::wireCalculation()
{
    // The driver is put together per run: the side's models exist only once its set is built.
    calculate = [this] {
        DriverHooks h;
        h.buildResults = [this] {
            if (m_session->passenger())
                PTureU::BuildResults(*m_queries);
            else
                GTureU::BuildResults(*m_queries);
        };
        h.enableResultButtons = [this] {
            ScenarioService::View &v = m_scenario->view();
            v.printForEnabled = true;
            v.resultEnabled = true;
            if (!m_session->passenger())
                v.saveAsEnabled = true;
            applyScenarioView();
        };
        h.showResults = [this] { VisResultaterClick(); };
        h.versionText = m_app.start.VersionText;
        SideDriver driver(*m_session, std::move(h));
        driver.Alleture1Click();
    };
}

void TripWindow::wireResults()
{
    connect(TripPage->ResultBt, &QPushButton::clicked, this, &TripWindow::VisResultaterClick);
    connect(ResultPage, &trips::ResultPage::left, this, &TripWindow::showTripDefinition);
    connect(ResultPage, &trips::ResultPage::quitRequested, this, &TripWindow::quit);
    Output = new ResultOutput(*ResultPage, *m_session, this);
    connect(TripPage->Bt_PrintFor, &QPushButton::clicked, this, [this] { act([this] { Output->printAssumptions(); }); });
}

void TripWindow::VisResultaterClick()
{
    act([this] { ResultPage->showResults(); });
    Pages->setCurrentWidget(ResultPage);
    // The result page has its own "Luk".
    ScenarioBar->hide();
}

void TripWindow::showTripDefinition()
{
    Pages->setCurrentWidget(TripPage);
    ScenarioBar->show();
    act([this] { UpdateTripView(*m_session); });
}

// ---------------------------------------------------------------------------------------------
// Places

void TripWindow::wirePlaces()
{
    TripDefinitionPage *p = TripPage;
    PlaceHooks h;
    h.modeText = [p] { return p->eType->currentText(); };
    h.focusModeList = [p] { p->eType->setFocus(); };
    h.showRoadDistancePanel = [this] { panelAction(PanelAction::RoadDistancesByItself); };
    m_places = std::make_unique<PlaceLists>(*m_session, std::move(h));

    connect(p->VisFraBy, &PlaceDisplay::pressed, this, [this] { act([this] { openFromList(); }); });
    connect(p->VisFraBy, &PlaceDisplay::keyPressed, this, [this] { act([this] { openFromList(); }); });
    connect(p->VisTilBy, &PlaceDisplay::pressed, this, [this] { act([this] { openToList(); }); });
    // A keyboard pick closes the list before the index is set: the close-up waits for it.
    connect(p->FraLookup, &ui::LookupComboBox::closeUp, this, [this] { act([this] { fromListClosed(); }); },
            Qt::QueuedConnection);
    connect(p->TilLookup, &ui::LookupComboBox::closeUp, this, [this] { act([this] { toListClosed(); }); },
            Qt::QueuedConnection);

    // Entering the To place (and the freight From list) only tells the user to make a chain.
    connect(p->VisTilBy, &PlaceDisplay::entered, this, [this] { act([this] { NoTourDefined(*m_session); }); });
    for (ui::LookupComboBox *l : {p->TilLookup, p->FraLookup}) {
        if (l == p->FraLookup && m_session->passenger())
            continue;
        new EventHook(l, [this](QEvent *e) {
            if (focusIn(e))
                act([this] { NoTourDefined(*m_session); });
            return false;
        });
    }
}

namespace {

// The list takes the display's place before it drops down; without the layout settled the popup
// opens where the hidden list last was, and the mouse release outside it closes it at once.
void showListInPlace(QComboBox *list)
{
    if (QWidget *cell = list->parentWidget(); cell && cell->layout())
        cell->layout()->activate();
    list->showPopup();
}

} // namespace

namespace {

// The click that gave a display the focus has already run the no-chain test on entering it, when
// the focus has moved on to "Ny turkæde".
bool entryTestRan(const TripSession &s, const QWidget *display)
{
    const db::Dataset &t = s.TureT;
    return (!t.isActive() || t.isEmpty()) && !display->hasFocus();
}

} // namespace

void TripWindow::openFromList()
{
    TripDefinitionPage *p = TripPage;
    if (!p->VisFraBy->isEnabled() || entryTestRan(*m_session, p->VisFraBy))
        return;
    const std::optional<QList<PlaceRow>> rows = m_places->openFromList();
    if (!rows)
        return;
    fillPlaceList(p->FraLookup, *rows);
    p->VisFraBy->hide();
    p->FraLookup->setEnabled(true);
    p->FraLookup->show();
    p->FraLookup->setFocus();
    showListInPlace(p->FraLookup);
}

void TripWindow::fromListClosed()
{
    TripDefinitionPage *p = TripPage;
    const int picked = p->FraLookup->currentIndex();
    p->FraLookup->hide();
    p->FraLookup->setEnabled(false);
    p->VisFraBy->show();
    p->VisFraBy->setFocus();
    m_places->FraLookupCloseUp(picked);
}

void TripWindow::openToList()
{
    TripDefinitionPage *p = TripPage;
    if (!p->VisTilBy->isEnabled() || entryTestRan(*m_session, p->VisTilBy))
        return;
    const std::optional<QList<PlaceRow>> rows = m_places->openToList();
    if (!rows)
        return;
    fillPlaceList(p->TilLookup, *rows);
    p->TilLookup->setEnabled(true);
    p->TilLookup->show();
    p->TilLookup->setFocus();
    p->VisTilBy->hide();
    showListInPlace(p->TilLookup);
}

void TripWindow::toListClosed()
{
    TripDefinitionPage *p = TripPage;
    const int picked = p->TilLookup->currentIndex();
    p->TilLookup->hide();
    p->TilLookup->setEnabled(false);
    p->VisTilBy->show();
    m_places->TilLookupCloseUp(picked);
}

// ---------------------------------------------------------------------------------------------
// Means of transport

void TripWindow::wireModeChoice()
{
    TripDefinitionPage *p = TripPage;
    ModeChoiceHooks h;
    h.hideVehicleLists = [p] {
        for (size_t i = 1; i < p->vehicleLists.size(); ++i)
            p->vehicleLists[i]->hide();
    };
    h.showVehicleList = [this, p](const QString &mode) {
        const int n = TransportModeNo(m_side, mode);
        if (n > 0)
            p->vehicleLists[size_t(n)]->show();
    };
    h.focusVehicleList = [this, p] {
        const int n = TransportModeNo(m_side, m_session->TureT.asString(QStringLiteral("Type")));
        if (n > 0 && p->vehicleLists[size_t(n)]->isEnabled())
            p->vehicleLists[size_t(n)]->setFocus();
    };
    h.tilLookupCloseUpKeepingTo = [this] {
        m_places->KeepTilBy = true;
        m_places->TilLookupCloseUp();
    };
    h.resetLeg = [this](int k) { ResetLeg(*m_session, k); };
    if (m_passengerChoice) {
        PassengerVehicleChoice *c = m_passengerChoice.get();
        h.eNavnPBilCloseUp = [this, c] { applyOutcome(c->eNavnPBilCloseUp()); };
        h.eNavnPbusCloseUp = [this, c] { applyOutcome(c->eNavnPbusCloseUp()); };
    }
    m_modes = std::make_unique<ModeChoice>(*m_session, [this] { return elProdDefault(m_app.start); },
                                           m_freightChoice.get(), std::move(h));

    p->eType->clear();
    p->eType->addItems(initialModeEntries(m_side));
    connect(p->eType, &ui::LookupComboBox::dropDown, this, [this, p] {
        act([this, p] {
            const QStringList entries = m_modes->eTypeDropDown();
            setModeEntries(p->eType, entries, m_session->TureT.asString(QStringLiteral("Type")));
        });
    });
    // A list narrowed to the modes of one leg's places (a harbour, a rail terminal) must not
    // blank the mode of the next leg: on another leg the list offers every mode again.
    connect(&m_session->TureT, &db::Dataset::recordChanged, this, [this, p] {
        const db::Dataset &t = m_session->TureT;
        const QString type = t.isActive() && !t.isEmpty() ? t.asString(QStringLiteral("Type")) : QString();
        if (p->eType->findText(type) < 0)
            setModeEntries(p->eType, initialModeEntries(m_side), type);
    });
    // The list's binding has written Type when this runs; a mode picked again gets its defaults
    // again (the drop-down cleared them).
    connect(p->eType, &QComboBox::activated, this, [this, p](int index) {
        act([this, p, index] {
            m_modes->eTypeChange(p->eType->itemText(index));
            UpdateTripView(*m_session);
        });
    });
    if (m_session->passenger()) {
        new EventHook(p->eType, [this, p](QEvent *e) {
            // Left for another control: the full list again (after the focus has moved, as the
            // mode change itself moves it on).
            if (focusOut(e))
                QTimer::singleShot(0, this, [this, p] {
                    if (p->eType->hasFocus())
                        return;
                    act([this, p] {
                        const db::Dataset &t = m_session->TureT;
                        const bool leg = t.isActive() && !t.isEmpty();
                        setModeEntries(p->eType, m_modes->eTypeExit(), leg ? t.asString(QStringLiteral("Type")) : QString());
                    });
                });
            return false;
        });
    }
}

// ---------------------------------------------------------------------------------------------
// Panels and explanations

void TripWindow::wirePanels()
{
    TripDefinitionPage *p = TripPage;
    auto on = [this](QAbstractButton *button, PanelAction action) {
        if (button)
            connect(button, &QAbstractButton::clicked, this, [this, action] { act([this, action] { panelAction(action); }); });
    };
    on(p->AdvShowBt, PanelAction::AdvShow);
    on(p->AdvHideBt, PanelAction::AdvHide);
    on(p->AfstShowBt, PanelAction::AfstShow);
    on(p->AfstHideBt, PanelAction::AfstHide);
    on(p->VehShareHelp1, PanelAction::VehShareHelp1);
    on(p->VehShareHelp2, PanelAction::VehShareHelp2);
    on(p->RoadShareHelp, PanelAction::RoadShareHelp);
    on(p->SpeedHelp, PanelAction::SpeedHelp);
    on(p->LightGoodsHelp, PanelAction::LightGoodsHelp);
    on(p->VehShareNoteClose, PanelAction::CloseVehicleShare);
    on(p->RoadDistanceNoteClose, PanelAction::CloseRoadDistances);
    on(p->DrivingPatternNoteClose, PanelAction::CloseDrivingPatterns);
    on(p->LightGoodsNoteClose, PanelAction::CloseLightGoods);
}

void TripWindow::panelAction(PanelAction action)
{
    TripDefinitionPage *p = TripPage;
    m_panels.act(action);
    for (auto [note, frame] : {std::pair{Note::VehicleShare, p->VehShareNote}, std::pair{Note::RoadDistances, p->RoadDistanceNote},
                               std::pair{Note::DrivingPatterns, p->DrivingPatternNote},
                               std::pair{Note::LightGoods, p->LightGoodsNote}})
        if (frame)
            frame->setVisible(m_panels.isOpen(note));
    if (p->advancedSettings != m_panels.advanced() || p->routeDetails != m_panels.routeDetails()) {
        p->advancedSettings = m_panels.advanced();
        p->routeDetails = m_panels.routeDetails();
        p->applyTripView();
    }
    // The freight ferry's loads count from what is typed after the panel is shown.
    if (action == PanelAction::AdvShow && p->BitBtn9)
        p->BitBtn9->hide();
    // Closed by the user, the road-distance note no longer opens by itself for bus legs.
    if (action == PanelAction::CloseRoadDistances && m_panels.roadDistancesClosedByUser())
        m_places->VejafstandePanelClosed = true;
}

// ---------------------------------------------------------------------------------------------
// Road-type shares, speeds and the user-defined train's distance

void TripWindow::wireRoadTypes()
{
    TripDefinitionPage *p = TripPage;
    const std::array<QLineEdit *, 4> shares{p->S1, p->S2, p->S3, p->S4};
    const std::array<QRadioButton *, 4> marks{p->Cs1, p->Cs2, p->Cs3, p->cs4};
    for (int i = 0; i < 4; ++i) {
        // The marked share is the rest to 100 and cannot be typed (marked by mouse or keys).
        connect(marks[size_t(i)], &QRadioButton::toggled, this, [this, shares, i](bool marked) {
            if (!marked)
                return;
            m_residual = i;
            for (QLineEdit *s : shares)
                s->setEnabled(true);
            shares[size_t(i)]->setEnabled(false);
        });
        // A share counts once it is typed in full.
        if (ui::LineEditLink *link = p->linkOf(shares[size_t(i)]))
            link->setCommit([this, i](const QString &text) { shareFinished(i, text); });
    }

    // Enter finishes the edit and moves on through the speeds, and through the shares that can
    // be typed.
    const std::array<QLineEdit *, 4> speeds{p->H1_edit, p->H2_edit, p->H3_edit, p->H4_edit};
    auto finish = [p](QLineEdit *edit) {
        if (ui::LineEditLink *link = p->linkOf(edit); link && link->typed())
            link->write();
    };
    for (int i = 0; i < 4; ++i) {
        new EventHook(speeds[size_t(i)], [speeds, i, finish](QEvent *e) {
            if (!enterKey(e))
                return false;
            finish(speeds[size_t(i)]);
            speeds[size_t((i + 1) % 4)]->setFocus();
            return true;
        });
        new EventHook(shares[size_t(i)], [shares, i, finish](QEvent *e) {
            if (!enterKey(e))
                return false;
            finish(shares[size_t(i)]);
            QLineEdit *next = shares[size_t((i + 1) % 4)];
            if (!next->isEnabled())
                next = shares[size_t((i + 2) % 4)];
            next->setFocus();
            return true;
        });
    }

    // The user-defined train's distance: at least 1 km, the whole of it rural until the urban
    // share says otherwise, and no longer between the places.
    QLineEdit *distance = m_session->passenger() ? p->Dist_tog : p->dist_tog;
    if (ui::LineEditLink *link = p->linkOf(distance))
        link->setCommit([this, p, link](const QString &text) {
            // A number below 1 km is 1 km; above, the edit takes what the run takes.
            const std::optional<double> typed = numbers::parse(ui::typedNumberText(text));
            const bool raised = typed && *typed < 1;
            ui::NumberRule rule = p->numberRule(link->field());
            rule.lowest = std::max(rule.lowest, 1.0);
            rule.aboveLowest = false;
            typedNumber(link, raised ? QStringLiteral("1") : text, rule, [this, link, raised](double km) {
                db::Dataset &t = m_session->TureT;
                link->store(km < 1 ? 1.0 : km);
                if (km < 1 || raised)
                    link->load();
                ClearFraTil(t);
                t.setValue(QStringLiteral("DPctBy"), 0.0);
                t.setValue(QStringLiteral("DPctLand"), 1.0);
            });
        });
    // The freight train's urban share, between 0 and 1; the rest of the distance is rural.
    if (!m_session->passenger())
        if (ui::LineEditLink *link = p->linkOf(p->AndelByZone))
            link->setCommit([this, p, link](const QString &text) {
                if (text.trimmed().isEmpty()) {
                    link->load();
                    return;
                }
                ui::NumberRule rule = p->numberRule(link->field());
                rule.negativeAllowed = true;
                typedNumber(link, text, rule, [this, link](double share) {
                    link->store(std::clamp(share, 0.0, 1.0));
                    if (share < 0 || share > 1)
                        link->load();
                    m_session->TureT.setValue(QStringLiteral("DPctLand"), 1 - std::clamp(share, 0.0, 1.0));
                });
            });
}

void TripWindow::typedNumber(ui::LineEditLink *link, const QString &text, const ui::NumberRule &rule,
                             const std::function<void(double)> &use)
{
    ui::guarded(m_app.ui, [&] {
        db::Dataset &t = m_session->TureT;
        if (!t.isActive() || t.isEmpty())
            return;
        const ui::TypedNumber n = ui::readTypedNumber(text, rule);
        if (!n.ok()) {
            m_app.ui.showMessage(n.message());
            link->refuse();
            return;
        }
        t.edit();
        use(n.value);
    });
}

void TripWindow::shareFinished(int changed, const QString &text)
{
    TripDefinitionPage *p = TripPage;
    ui::LineEditLink *link = p->linkOf(std::array<QLineEdit *, 4>{p->S1, p->S2, p->S3, p->S4}[size_t(changed)]);
    if (!link)
        return;
    typedNumber(link, text, p->numberRule(link->field()), [this, link, &text, changed](double share) {
        link->store(share);
        // An emptied share counts, and shows, as 0.
        if (text.trimmed().isEmpty())
            link->load();
        setLastShare(changed);
    });
}

void TripWindow::setLastShare(int changed)
{
    db::Dataset &t = m_session->TureT;
    if (t.isActive() && !t.isEmpty())
        SetLastShare(m_app.ui, t, m_residual, changed);
}

} // namespace vorn::trips
