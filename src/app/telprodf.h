#pragma once
// The electricity production window's data: the production methods and their factors.
#include "platform/db/dataset.h"

namespace vorn::app {

class TElProdF {
public:
    explicit TElProdF(db::Connection &system) : StromPro(system) { StromPro.setTable(QStringLiteral("StromPro")); }
    db::Dataset StromPro;
};

} // namespace vorn::app
