#pragma once
// What the ferry, cargo-ship and aircraft models do alike with a leg: read the whole vessel's
// per-km values, refuse a leg whose share is 0, and write the results, all booked as rural.
#include "seaairformulas.h"

namespace vorn::db {
class Dataset;
}
namespace vorn::ui {
class Ui;
}
namespace vorn::calc {
class CalcContext;
}

namespace vorn::models {

// COmoto, HCmoto, NOxMoto, CO2Moto, PartMoto, SO2Moto, MJmoto in the pollutant order.
PollVec readVesselFields(const db::Dataset &leg);

// The leg's VehShare as a fraction. A share of 0 or less (nothing of the vehicle is the chain's)
// is refused with a message naming what the share is of ("færgen", "flyet", ...), so that no leg
// is marked computed with zeros; returns false then.
bool chainShare(ui::Ui &ui, const db::Dataset &leg, const QString &ofWhat, double &share);

// Puts the leg into edit state unless it is, writes the urban fields 0, the rural fields, DPctBy
// 0, DPctLand 1 and EmisCalc; the caller posts.
void writeRuralResults(db::Dataset &leg, const PollVec &rural);

// Where a vessel model takes the chain's share: the passenger ferry first (its fuel mass is the
// share's), the freight ferry and the cargo ship last (theirs is the whole vessel's).
enum class ShareTaken { First, Last };

// Books the chain's share of the vessel's per-km values on the leg with the context's fuel
// factors, upstream term and add-on factor, keeps the fuel mass in the context and posts the
// leg; a share of 0 is refused (chainShare) and nothing is written.
void bookVessel(ui::Ui &ui, db::Dataset &leg, calc::CalcContext &ctx, const QString &ofWhat, ShareTaken taken);

} // namespace vorn::models
