#pragma once
// The electricity production window's data: the production methods and their factors. Its view
// of StromPro belongs to the side's trip window core, so that the car model reads the same rows.
#include "platform/db/dataset.h"

namespace vorn::app {

class TElProdF {
public:
    explicit TElProdF(db::Dataset &stromPro) : StromPro(stromPro) {}
    db::Dataset &StromPro;
};

} // namespace vorn::app
