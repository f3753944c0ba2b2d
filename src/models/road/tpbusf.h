#pragma once
// The bus model: holds the bus catalogue.
#include "platform/db/dataset.h"

namespace vorn::models {

class TPBusF {
public:
    explicit TPBusF(db::Connection &system) : e(system) { e.setTable(QStringLiteral("PBus")); }
    db::Dataset e; // PBus
};

} // namespace vorn::models
