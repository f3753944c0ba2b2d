#pragma once
// The car model: holds the car catalogue.
#include "platform/db/dataset.h"

namespace vorn::models {

class TPBilF {
public:
    explicit TPBilF(db::Connection &system) : e(system) { e.setTable(QStringLiteral("Pbil")); }
    db::Dataset e; // Pbil
};

} // namespace vorn::models
