#include "app/appservices.h"
#include "app/gui/tstartf.h"
#include "app/texts.h"
#include "models/rail/gui/tptogicf.h"
#include "platform/errors/errors.h"
#include "platform/ui/qt/locale.h"
#include "platform/ui/qt/qtui.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN"));
    vorn::ui::useUserLocale();
    // The program speaks Danish, Qt's own buttons and file dialogs too.
    vorn::ui::useDanishQtTexts(app);

    vorn::ui::QtUi ui;
    // An install folder the user cannot write gets its working tree in the user's data folder.
    vorn::app::AppServices services(
        vorn::app::DataFolder::forProgram(QCoreApplication::applicationDirPath(),
                                          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)),
        ui);
    services.helpFile = vorn::app::texts::HelpFile;

    std::unique_ptr<vorn::app::TStartF> startF;
    try {
        startF = std::make_unique<vorn::app::TStartF>(services);
    } catch (const std::exception &e) {
        // Without its system database the program cannot start.
        ui.errorReport(vorn::errorText(e));
        return 1;
    }
    // The intercity question lives for the whole run, created after the start window.
    vorn::models::TPTogICF intercity;
    services.intercity = &intercity;
    startF->show();
    return app.exec();
}
