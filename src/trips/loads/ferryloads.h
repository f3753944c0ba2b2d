#pragma once
// What is on board a ferry besides the chain: the passenger ferry panel's defaults and the
// freight ferry panel's confirmation, from which the leg's vehicle share follows.
#include <QString>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips {

// PTureU.FillEmptyFerryFields: every empty maximum of the passenger ferry panel (BlgMaxPers,
// BlgOMax, BlgMaxBusO, BlgMaxBus, BlgMaxFod, BlgMax) becomes 1 and every empty number
// (BlgAbsPers, BlgOAbs, BlgAbsBusO, BlgAbsBus, BlgAbsFod, BlgAbs) 0; the goods row is left
// alone. The leg must be in edit state.
void FillEmptyFerryFields(db::Dataset &legs);

// Lorries on a freight ferry are held in car units: their count is the car units over the car
// units of one lorry of the kind on board (OmbordPBE); 0 when that is not above 0.
double lorryCount(double carUnits, double carUnitsPerLorry);

// A percentage of the other traffic on a freight ferry, to one decimal: Int(abs / max * 1000 +
// 0.5) / 10; 0 when there is no capacity.
double trafficPercent(double abs, double max);

// The freight ferry panel's OK button: posts the leg and edits it again, counts the lorries on
// board in car units (at least the chain's own vehicle, OmbordPBE), writes the ferry's load in
// tonnes (BlgMax, BlgAbs: lorries times the load per lorry, BlgPct), the percentages of the
// panel's rows (lorries, load per lorry, other traffic), Ombord := ombordText (the text the
// "Ombord" choice shows) and the share
//   UserBlgTon / BlgLbilAbs * n / (BlgAbsBil + n) * OmbordPBE / n
// (percentages of a capacity of 0 are 0), then posts. Values are read in single precision.
// Nothing is worked out, and the OK button stays, when BlgOMax is 0 (applied false, no message)
// or when a count or load is below 0 or the load per lorry is 0 (applied false and the message
// for the user): the share cannot be worked out from them. A failed post throws (DbError).
struct FreightFerryOk {
    bool applied = false;
    QString message;
};
FreightFerryOk applyFreightFerryLoads(db::Dataset &legs, const QString &ombordText);

} // namespace vorn::trips
