#pragma once
// The van model: holds the van catalogue.
#include "platform/db/dataset.h"

namespace vorn::models {

class TVBilF {
public:
    explicit TVBilF(db::Connection &system) : e(system) { e.setTable(QStringLiteral("Vbil")); }
    db::Dataset e; // Vbil
};

} // namespace vorn::models
