#pragma once
// The lorry model: holds the lorry catalogue.
#include "platform/db/dataset.h"

namespace vorn::models {

class TLbilF {
public:
    explicit TLbilF(db::Connection &system) : e(system) { e.setTable(QStringLiteral("Lbil")); }
    db::Dataset e; // Lbil
};

} // namespace vorn::models
