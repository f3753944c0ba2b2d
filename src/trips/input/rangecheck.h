#pragma once
// The range-checked edits of the trip windows: a typed number is checked when its edit is
// finished, a value out of range or a text that is not a number goes through GetCorrectValue, and
// the accepted value is written into the leg with the edit's follow-up.
//
// Contract with the window: call RangeCheck::edited once the user has finished typing into the
// edit (Enter, the focus leaves it, or a command stores the typed text); checking every keystroke
// would open the dialog on a partly typed number. Values loaded with another leg or set by code
// must not reach it; they pass unchecked. The check reads the other values it
// needs (maxima, the chain's persons or tonnes, the leg's Type) from the leg row, so the window
// writes any pending typed text of those edits into the row first.
#include "common/side.h"
#include "platform/platformfwd.h"

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace vorn::trips {

// The choice lists that must show a vessel, aircraft or vehicle before its load is typed.
enum class ChosenGuard {
    None,
    Ferry, // PTureU.FerryChosenCheck, eNavnPfrg
    Aircraft, // PTureU.AircraftChosenCheck, eNavnPfly
    Van, // GTureU.TransportChosenCheck on eNavnVBil
    Lorry, // GTureU.TransportChosenCheck on eNavnLbil
    CargoShip, // GTureU.TransportChosenCheck on eNavnFskb
};

// The guard's message.
QString chosenCheckMessage(ChosenGuard guard);
// PTureU.FerryChosenCheck / AircraftChosenCheck / GTureU.TransportChosenCheck without the widgets:
// true when the guarded list shows a choice; otherwise the message (information, OK) and false,
// after which the window gives the focus to the list (or to eType when the list is disabled) and
// empties the edit that asked.
bool ChosenCheck(ui::Ui &ui, ChosenGuard guard, bool choiceShown);

// What follows when the value has been written.
enum class RangeFollowUp {
    None,
    ClearFraTil, // a typed distance replaces the town-to-town route
    VehicleLoad, // BlgPct to `decimals` decimals, then the share
    TrainOccupancy, // persons on board from the occupancy, then the share
    FreightTrain, // VPK and load checked together, then the share
    FerryShare, // FillEmptyFerryFields, then the share from the passenger ferry model
};

// How the range depends on the leg.
enum class RangeKind {
    Fixed, // min, max, starts and prompt as given
    MaxFromField, // max = the leg's maxField; the prompt ends with its text
    Speed, // max and default by the leg's Type; the prompt names both
    FreightTrainLoad, // max = 0.8 * VPK (BlgMax); start when out of range Int(0.4587 * VPK * 10 + 0.5) / 10
};

struct RangeField {
    const char *edit; // control name
    const char *field; // leg field written
    RangeKind kind;
    const char *title; // title sentence (GetCorrectValue's MyCaption1)
    const char *prompt; // the prompt, or its beginning when the maximum's text follows
    double startNotANumber; // start value when the text is not a number
    double startOutOfRange; // start value when the number is out of range
    bool startOutOfRangeTyped; // ... or the typed number itself
    double min;
    double max;
    const char *maxField = nullptr; // MaxFromField
    ChosenGuard guard = ChosenGuard::None;
    const char *needsField = nullptr; // nothing is checked while this leg field is empty
    RangeFollowUp followUp = RangeFollowUp::None;
    int decimals = 0; // VehicleLoad: decimals of BlgPct
    const char *carType = nullptr; // Speed: the Type with the car's range ("Bil", "Varebil")
    double carMax = 0, carDefault = 0, otherMax = 0, otherDefault = 0; // Speed
    const char *emptyRangeMessage = nullptr; // MaxFromField: shown when the maximum is below the minimum
};

// The checked edits of a side's trip window.
std::span<const RangeField> rangeFields(Side side);
const RangeField *findRangeField(Side side, const QString &edit);

// A check's dialog parameters for the current leg.
struct ResolvedRange {
    QString title; // title sentence
    QString prompt;
    double start = 0;
    double min = 0;
    double max = 0;
};
// The minimum and maximum of a check for the current leg. type: the leg's Type read already, for a
// check of many fields of one leg (null: read here when needed).
std::pair<double, double> rangeLimits(const RangeField &f, const db::Dataset &legs, const QString *type = nullptr);

enum class RangeBranch { NotANumber, OutOfRange };
// typed: the number typed, the start value of a startOutOfRangeTyped check.
ResolvedRange resolveRange(const RangeField &f, const db::Dataset &legs, RangeBranch branch, double typed = 0);

struct RangeCheckHooks {
    // The window's guard (focus, emptying the edit); it may call ChosenCheck. Unset: passes.
    std::function<bool(ChosenGuard)> chosenCheck;
    // TPFrgF::GetVehShare for the current leg, in %. Unset: the ferry share is not touched.
    std::function<double()> ferryShare;
    // Shows the share panel that fits the leg (vehShareDisplay); after every share set here.
    std::function<void()> updateVehSharePanels;
};

struct RangeOutcome {
    enum Status {
        NotChecked, // not a checked edit, a guard refused (guarded), or a needed field is empty
        Written, // the value (and the follow-up) is in the leg
        Refused, // empty range: its message was shown and the leg field kept; reload the edit
    } status = NotChecked;
    double value = 0; // the accepted number; the ferry share may still cut it in the leg
    bool placesCleared = false; // FraBy, FraByNr, TilBy, TilByNr were emptied
    bool shareSet = false; // the share fields were set (panels already refreshed through the hook)
    bool guarded = false; // NotChecked: the guard refused (its message shown, the edit emptied)
};

class RangeCheck {
public:
    RangeCheck(ui::Ui &ui, Side side, RangeCheckHooks hooks = {});

    // The change event of a checked edit (see the contract above): the edit's name and its text.
    // Puts the leg into edit state; nothing is posted.
    RangeOutcome edited(db::Dataset &legs, const QString &edit, const QString &text);

private:
    // The in-place test and the dialogs; nullopt when the range is empty.
    std::optional<double> checkedValue(const RangeField &f, const db::Dataset &legs, const QString &text);
    void setShare(db::Dataset &legs, double share, RangeOutcome &out);
    void shareWasSet(RangeOutcome &out);

    ui::Ui &m_ui;
    Side m_side;
    RangeCheckHooks m_hooks;
};

// PTureU.ClearFraTil / GTureU.ClearFraTil: empties TilBy, FraBy, TilByNr and FraByNr (in edit state).
void ClearFraTil(db::Dataset &legs);

// PTureU.GetEditFloat / GTureU.GetEditFloat: the text as a number, 0 when it is not one.
double GetEditFloat(const QString &text);

// The highest odometer reading, km.
inline constexpr double kOdometerLimit = 160000;

// The odometer edits (PbilSlitage, VbilSlitage), on every change: an empty text becomes "0" and a
// reading above kOdometerLimit becomes that limit; no lower bound here (the window refuses a
// reading the run would refuse), no dialog. A text that is not a number
// gives no value: the window keeps the text and writes nothing.
struct OdometerCheck {
    QString text; // what the edit shows afterwards
    bool changed = false; // text differs from what was typed: set it
    std::optional<double> value; // the reading for Slitage
};
OdometerCheck checkOdometer(const QString &text);

} // namespace vorn::trips
