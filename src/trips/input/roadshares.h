#pragma once
// The four road-type shares of a road leg, one of which is always the rest to 100 %.
#include "platform/platformfwd.h"

#include <QString>
#include <array>
#include <optional>

namespace vorn::trips {

// The share fields in the order of the edits S1..S4 and of the marks Cs1, Cs2, Cs3, cs4.
inline constexpr std::array<const char *, 4> RoadShareFields{"DPctVejL", "DPctVejB", "DPctMotL", "DPctMotB"};

// The message for a negative rest in the share of road type `residual` (0..3).
QString negativeResidualMessage(int residual);

// Why a road leg's shares are not computed.
enum class RoadShareFault { Negative, Empty, Sum };
// "Fejlagtig fordeling på vejtyper. ..." for chain turnr, leg deltur: a negative share, the empty
// share of road type `field` (0..3, the order of RoadShareFields), or shares adding up to sum.
QString roadShareMessage(RoadShareFault fault, const QString &turnr, const QString &deltur, int field = -1, double sum = 0);

// SetLastShare, once share `changed` (0..3) holds its typed value: every empty share becomes 0,
// the residual share gets 100 minus the other three, a negative rest is told (information, OK)
// and left for the user to correct, and the leg's From and To places are cleared. Puts the leg
// into edit state. Returns the rest; nothing happens when `changed` is the residual itself.
std::optional<double> SetLastShare(ui::Ui &ui, db::Dataset &legs, int residual, int changed);

} // namespace vorn::trips
