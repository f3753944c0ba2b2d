#pragma once
// The passenger ferry model: holds the ferry catalogue and the boarding forms.
#include "platform/db/dataset.h"

namespace vorn::models {

class TPFrgF {
public:
    explicit TPFrgF(db::Connection &system) : e(system), PFrgOmbo(system)
    {
        e.setTable(QStringLiteral("Pfrg"));
        PFrgOmbo.setTable(QStringLiteral("PFrgOmbo"));
    }
    db::Dataset e; // Pfrg
    db::Dataset PFrgOmbo;
};

} // namespace vorn::models
