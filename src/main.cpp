#include "platform/ui/qt/locale.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VORN"));
    vorn::ui::useUserLocale();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VORN"));
    window.resize(950, 694);
    window.show();
    return app.exec();
}
