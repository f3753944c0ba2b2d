#include "danishorder.h"

#include <QLocale>
#include <algorithm>

namespace vorn {

QCollator danishCollator()
{
    return QCollator{QLocale(QLocale::Danish, QLocale::Denmark)};
}

void sortDanish(QStringList &names)
{
    const QCollator collator = danishCollator();
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

} // namespace vorn
