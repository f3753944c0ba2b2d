#pragma once
// The core of a trip window: its connections, the leg table, the lists it reads and the
// scenario state. The trip window (widget) wires its controls to this.
#include "app/datafolder.h"
#include "common/side.h"
#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/keyedtable.h"
#include "sidemodels.h"

#include <functional>
#include <memory>

namespace vorn::ui {
class Ui;
}

namespace vorn::trips {

class CataloguePositioner;

class TripSession {
public:
    TripSession(Side side, const app::DataFolder &folder, db::Connection &system, ui::Ui &ui);
    ~TripSession();
    TripSession(const TripSession &) = delete;
    TripSession &operator=(const TripSession &) = delete;

    Side side() const { return m_side; }
    bool passenger() const { return m_side == Side::Passenger; }
    ui::Ui &ui() const { return m_ui; }
    const app::DataFolder &folder() const { return m_folder; }

    // The window's creation: points VORNUser at the working database (no copy); the freight
    // window opens its leg table at once, the passenger window at its first activation.
    void FormCreate();
    // Opens the leg table (connecting its database when needed) and the lists read at activation.
    void openAtActivation();
    // The window closes: the leg table is closed.
    void FormClose();

    db::Connection &VORNData;
    db::Connection VORNUser;
    db::Dataset TureT; // Pture or Gture

    // Lists of the trip window in the system database.
    db::KeyedTable VejAfstandT; // Pafstand, read by key
    db::Dataset TilQ; // the To list: PForbnd of the From place joined with PByNavne
    db::Dataset ByNavneT; // PByNavne
    db::Dataset T_Redu_ME; // passenger: train technologies, MR trains
    db::Dataset T_Redu_All; // passenger: train technologies, other trains
    db::Dataset Litra; // freight: GLitra
    db::Dataset FuelT; // Fuel (freight list; the passenger fuel list)

    // The electricity window's view of StromPro: the car model reads it and sees a stored
    // user-defined row at once.
    db::Dataset ElProdStromPro;
    StromProView stromProView{ElProdStromPro};

    // The calculation context of the side, reloaded at every activation.
    calc::CalcContext calc;

    // While a scenario operation holds the user database closed, activation must not reopen it.
    class Busy {
    public:
        explicit Busy(TripSession &s) : m_s(s) { ++m_s.m_busy; }
        ~Busy() { --m_s.m_busy; }
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        TripSession &m_s;
    };
    bool busy() const { return m_busy > 0; }

    // False during a calculation run: the trip view is not refreshed at every move.
    bool tripView = true;

    // The side's other windows.
    SideModels models;
    // Keeps the models' catalogues on the current leg's vehicle.
    std::unique_ptr<CataloguePositioner> positioner;

    // Window hooks the core operations call; empty when there is no window.
    std::function<void()> focusNewChain; // focus to "Ny turkæde"
    std::function<void()> updateTripView; // refresh the trip view from the current leg

    // Scenario state.
    QString EmptyDbPath;
    QString TempDbPath;
    QString ScenarioDir;
    QString RefusedDir;
    QString ScenarioPath;
    bool ScenarioOpen = false;

private:
    Side m_side;
    int m_busy = 0;
    app::DataFolder m_folder;
    ui::Ui &m_ui;
};

} // namespace vorn::trips
