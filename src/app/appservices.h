#pragma once
// What lives for the whole run: the data folder, the system database, the start-up state and
// the dialogs.
#include "datafolder.h"
#include "startstate.h"

#include "platform/db/connection.h"

namespace vorn::ui {
class Ui;
}
namespace vorn::models {
class IntercityChooser;
}

namespace vorn::app {

class Startup;

struct AppServices {
    AppServices(const DataFolder &f, ui::Ui &u) : folder(f), system(QStringLiteral("VORNData")), ui(u) {}
    DataFolder folder;
    db::Connection system;
    StartState start;
    ui::Ui &ui;
    Startup *startup = nullptr; // the preferences
    QString helpFile; // kept as a setting; there are no help files to show
    models::IntercityChooser *intercity = nullptr; // the intercity question, created once at start
};

} // namespace vorn::app
