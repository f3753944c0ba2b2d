#pragma once
// The explanation texts of the trip page: one per means of transport, shown in place of the
// route details, and the notes along the bottom of the page.
#include "common/side.h"
#include "trips/tripview.h"

#include <QString>

namespace vorn::trips {

QString explanationText(Side side, ExplanationMemo memo);

enum class ExplanationNote { VehicleShare, RoadDistances, DrivingPatterns, LightGoods };
QString noteText(Side side, ExplanationNote note);

} // namespace vorn::trips
