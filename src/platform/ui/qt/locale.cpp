#include "locale.h"

#include <QLocale>

namespace vorn::ui {

void useUserLocale()
{
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::Danish, QLocale::Denmark);
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);
}

} // namespace vorn::ui
