#pragma once
// The aircraft model: holds the flight catalogue.
#include "platform/db/dataset.h"

namespace vorn::models {

class TPflyF {
public:
    explicit TPflyF(db::Connection &system) : e(system) { e.setTable(QStringLiteral("PFly")); }
    db::Dataset e; // PFly
};

} // namespace vorn::models
