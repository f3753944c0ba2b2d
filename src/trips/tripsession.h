#pragma once
// The core of a trip window: its connections, the leg table, the lists it reads and the
// scenario state. The trip window (widget) wires its controls to this.
#include "app/datafolder.h"
#include "common/side.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/keyedtable.h"

namespace vorn::ui {
class Ui;
}

namespace vorn::trips {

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
    db::Dataset TilQ; // destinations
    db::Dataset ByNavneT; // PByNavne
    db::Dataset T_Redu_ME; // passenger: train technologies, MR trains
    db::Dataset T_Redu_All; // passenger: train technologies, other trains
    db::Dataset Litra; // freight: GLitra
    db::Dataset FuelT; // Fuel (freight list; the passenger fuel list)

    // Scenario state.
    QString EmptyDbPath;
    QString TempDbPath;
    QString ScenarioDir;
    QString RefusedDir;
    QString ScenarioPath;
    bool ScenarioOpen = false;

private:
    Side m_side;
    app::DataFolder m_folder;
    ui::Ui &m_ui;
};

} // namespace vorn::trips
