#pragma once
// The cargo-ship model: holds the ship catalogue.
#include "platform/db/dataset.h"

namespace vorn::models {

class TFskbF {
public:
    explicit TFskbF(db::Connection &system) : e(system) { e.setTable(QStringLiteral("Fskb")); }
    db::Dataset e; // Fskb
};

} // namespace vorn::models
