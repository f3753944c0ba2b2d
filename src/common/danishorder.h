#pragma once
// Names in Danish alphabetical order: Æ, Ø, Å after Z, "Aa" as Å.
#include <QCollator>
#include <QStringList>

namespace vorn {

// The collator of that order.
QCollator danishCollator();

// Sorts names into that order; equal names keep their order.
void sortDanish(QStringList &names);

} // namespace vorn
