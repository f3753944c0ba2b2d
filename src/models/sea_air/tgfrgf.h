#pragma once
// The freight ferry model: holds the freight ferry catalogue and the kinds of vehicle on board.
#include "platform/db/dataset.h"

namespace vorn::models {

class TGFrgF {
public:
    explicit TGFrgF(db::Connection &system) : e(system), ModeT(system)
    {
        e.setTable(QStringLiteral("Gfrg"));
        ModeT.setTable(QStringLiteral("GfrgMode"));
    }
    db::Dataset e; // Gfrg
    db::Dataset ModeT; // GfrgMode
};

} // namespace vorn::models
