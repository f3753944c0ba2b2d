#include "rangecheck.h"

#include "common/arrays.h"
#include "common/getcorrectvalue.h"
#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/numberinput.h"
#include "platform/ui/ui.h"
#include "trips/loads/ferryloads.h"
#include "trips/loads/vehshare.h"

#include <array>
#include <tuple>

namespace vorn::trips {

namespace {

constexpr const char *kFerryFull = "Antal passagerer overstiger færgens kapacitet.";
constexpr const char *kVehicleTooSmall = "Transportmidlets kapacitet er mindre end den mindste tilladte værdi. Vælg et andet transportmiddel.";

#define BETWEEN "Der skal indtastes en værdi mellem  "

constexpr RangeField kDistance{.edit = "D_edit", .field = "Dist", .kind = RangeKind::Fixed,
                           .title = "Afstanden er sat til ", .prompt = "Tast en værdi mellem 1 og 100000",
                           .startNotANumber = 20, .startOutOfRange = 20, .startOutOfRangeTyped = false,
                           .min = 1, .max = 100000, .followUp = RangeFollowUp::ClearFraTil};

// The out-of-range dialog of the temperature starts from the typed value: typing 25 shows 25 and
// OK or Cancel bring the dialog back, where the distance and speed dialogs start from a default.
constexpr RangeField temperature(const char *edit)
{
    return RangeField{.edit = edit, .field = "Temp", .kind = RangeKind::Fixed,
                      .title = "Udetemperaturen er sat til ", .prompt = BETWEEN "-10 og 20",
                      .startNotANumber = 8.5, .startOutOfRange = 8.5, .startOutOfRangeTyped = true,
                      .min = -10, .max = 20};
}

constexpr RangeField speed(const char *edit, const char *field, const char *carType, double carMax, double carDefault,
                           double otherMax, double otherDefault)
{
    return RangeField{.edit = edit, .field = field, .kind = RangeKind::Speed, .title = "Hastigheden er sat til ",
                      .prompt = "Tast en værdi mellem ", .startNotANumber = 0, .startOutOfRange = 0,
                      .startOutOfRangeTyped = false, .min = 10, .max = 0, .carType = carType, .carMax = carMax,
                      .carDefault = carDefault, .otherMax = otherMax, .otherDefault = otherDefault};
}

constexpr RangeField ferryCount(const char *edit, const char *field, const char *title, const char *maxField)
{
    return RangeField{.edit = edit, .field = field, .kind = RangeKind::MaxFromField, .title = title,
                      .prompt = BETWEEN "0 og ", .startNotANumber = 1, .startOutOfRange = 1,
                      .startOutOfRangeTyped = false, .min = 0, .max = 0, .maxField = maxField,
                      .guard = ChosenGuard::Ferry, .followUp = RangeFollowUp::FerryShare,
                      .emptyRangeMessage = kFerryFull};
}

constexpr RangeField ferryFixed(const char *edit, const char *field, const char *title, const char *prompt,
                                double startNotANumber, double startOutOfRange, double max)
{
    return RangeField{.edit = edit, .field = field, .kind = RangeKind::Fixed, .title = title, .prompt = prompt,
                      .startNotANumber = startNotANumber, .startOutOfRange = startOutOfRange,
                      .startOutOfRangeTyped = false, .min = 0, .max = max, .guard = ChosenGuard::Ferry,
                      .followUp = RangeFollowUp::FerryShare};
}

constexpr RangeField persons(const char *edit, const char *title, const char *prompt, double max)
{
    return RangeField{.edit = edit, .field = "BlgAbs", .kind = RangeKind::Fixed, .title = title, .prompt = prompt,
                      .startNotANumber = 1, .startOutOfRange = 1, .startOutOfRangeTyped = false, .min = 1,
                      .max = max, .needsField = "BlgMax", .followUp = RangeFollowUp::VehicleLoad, .decimals = 1};
}

constexpr RangeField tonnes(const char *edit, const char *title, const char *prompt, double start, double min,
                            ChosenGuard guard, int decimals)
{
    return RangeField{.edit = edit, .field = "BlgAbs", .kind = RangeKind::MaxFromField, .title = title,
                      .prompt = prompt, .startNotANumber = start, .startOutOfRange = start,
                      .startOutOfRangeTyped = false, .min = min, .max = 0, .maxField = "BlgMax", .guard = guard,
                      .followUp = RangeFollowUp::VehicleLoad, .decimals = decimals,
                      .emptyRangeMessage = kVehicleTooSmall};
}

// The edits of every road leg: the distance, the temperature and the four speeds. A speed goes
// up to 130 on the side's car type, up to otherMax with its own defaults on the other road types.
constexpr std::array<RangeField, 6> roadEdits(const char *temperatureEdit, const char *carType, double otherMax,
                                              const std::array<double, 4> &otherDefaults)
{
    return {kDistance,
            temperature(temperatureEdit),
            speed("H1_edit", "HastLand", carType, 130, 70, otherMax, otherDefaults[0]),
            speed("H2_edit", "HastBy", carType, 130, 30, otherMax, otherDefaults[1]),
            speed("H3_edit", "HastMotL", carType, 130, 110, otherMax, otherDefaults[2]),
            speed("H4_edit", "HastMotB", carType, 130, 110, otherMax, otherDefaults[3])};
}

constexpr auto kPassenger = joined(roadEdits("BilTemp", "Bil", 100, {50, 20, 80, 80}), std::array{
    persons("BilBlgAbs", "Personer per bil er sat til ", BETWEEN "1 og 5", 5),
    // Up to the chosen bus's places, so that no bus is booked fuller than it is.
    RangeField{.edit = "BusBlgAbs", .field = "BlgAbs", .kind = RangeKind::MaxFromField,
               .title = "Personer per bus er sat til ", .prompt = BETWEEN "1 og ", .startNotANumber = 1,
               .startOutOfRange = 1, .startOutOfRangeTyped = false, .min = 1, .max = 0, .maxField = "BlgMax",
               .needsField = "BlgMax", .followUp = RangeFollowUp::VehicleLoad, .decimals = 1,
               .emptyRangeMessage = kVehicleTooSmall},
    RangeField{.edit = "FlyBlgAbs", .field = "BlgAbs", .kind = RangeKind::MaxFromField,
               .title = "Personer i flyet er sat til ", .prompt = BETWEEN "1 og ", .startNotANumber = 1,
               .startOutOfRange = 1, .startOutOfRangeTyped = false, .min = 1, .max = 0, .maxField = "BlgMax",
               .guard = ChosenGuard::Aircraft, .needsField = "BlgMax", .followUp = RangeFollowUp::VehicleLoad,
               .decimals = 1, .emptyRangeMessage = kVehicleTooSmall},
    // One bound for the in-place test, both dialogs and both prompts: 150 %, so that standing
    // passengers can be counted above the seats.
    RangeField{.edit = "TogBlgPct", .field = "BlgPct", .kind = RangeKind::Fixed,
               .title = "Belægningsprocenten i toget er sat til ", .prompt = BETWEEN "1 og 150",
               .startNotANumber = 1, .startOutOfRange = 1, .startOutOfRangeTyped = false, .min = 1, .max = 150,
               .needsField = "BlgMax", .followUp = RangeFollowUp::TrainOccupancy},
    ferryCount("FrgBlgAbsO", "BlgOAbs", "Antal biler på færgen er sat til ", "BlgOMax"),
    // 0 persons per car is accepted although the prompt names 1: it stands for a count not given,
    // which the ferry share then asks for.
    ferryFixed("FrgBlgAbs", "BlgAbsPers", "Antal personer per bil er sat til ", BETWEEN "1 og 5", 0, 1, 5),
    ferryCount("FrgBlgAbsFod", "BlgAbsFod", "Antal landgangspassagerer er sat til ", "BlgMaxFod"),
    ferryCount("FrgBlgAbsLBil", "BlgAbsLbil", "Antal lastbiler på færgen er sat til ", "BlgMaxLbil"),
    ferryCount("frgBlgAbsBus", "BlgAbsBusO", "Antal busser på færgen er sat til ", "BlgMaxBusO"),
    ferryFixed("frgBlgAbsBusO", "BlgAbsBus", "Antal personer per bus er sat til ", BETWEEN "0 og 54", 27, 27, 54),
});

constexpr auto kFreight = joined(roadEdits("VBilTemp", "Varebil", 90, {70, 25, 80, 80}), std::array{
    tonnes("VbilBlgAbs", "Last (ton) på varebilen er sat til ", BETWEEN "0,1 og ", 0.25, 0.1, ChosenGuard::Van, 2),
    tonnes("LbilBlgAbs", "Last (ton) på lastbilen er sat til ", BETWEEN "1 og ", 1, 1, ChosenGuard::Lorry, 2),
    // The cargo ship's dialog starts below its own minimum, as it always has: OK alone asks again.
    tonnes("FskbBlgAbs", "Last (ton) på fragtskibet er sat til ", BETWEEN "1 og ", 0.25, 1, ChosenGuard::CargoShip, 1),
    RangeField{.edit = "GTogVaegtPaaKrog", .field = "BlgMax", .kind = RangeKind::Fixed,
               .title = "Vægt af last og vogne (VPK) er sat til ", .prompt = BETWEEN "100 og 3000",
               .startNotANumber = 750, .startOutOfRange = 750, .startOutOfRangeTyped = false, .min = 100,
               .max = 3000, .followUp = RangeFollowUp::FreightTrain},
    RangeField{.edit = "GTogBrugerLast", .field = "BlgAbs", .kind = RangeKind::FreightTrainLoad,
               .title = "Vægt af brugerlast er sat til ", .prompt = BETWEEN "1 og ", .startNotANumber = 700,
               .startOutOfRange = 0, .startOutOfRangeTyped = false, .min = 1, .max = 0,
               .followUp = RangeFollowUp::FreightTrain},
});

#undef BETWEEN

QString text(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

QString chosenCheckMessage(ChosenGuard guard)
{
    switch (guard) {
    case ChosenGuard::Ferry:
        return QStringLiteral("Vælg en færge i feltet type før du angiver værdier her");
    case ChosenGuard::Aircraft:
        return QStringLiteral("Vælg et fly i feltet \"type\" før du angiver værdier her");
    case ChosenGuard::Van:
    case ChosenGuard::Lorry:
    case ChosenGuard::CargoShip:
        return QStringLiteral("Vælg en transportmiddel i feltet type før du angiver værdier her");
    case ChosenGuard::None:
        break;
    }
    return QString();
}

bool ChosenCheck(ui::Ui &ui, ChosenGuard guard, bool choiceShown)
{
    if (choiceShown || guard == ChosenGuard::None)
        return true;
    ui.information(chosenCheckMessage(guard));
    return false;
}

std::span<const RangeField> rangeFields(Side side)
{
    if (side == Side::Passenger)
        return kPassenger;
    return kFreight;
}

const RangeField *findRangeField(Side side, const QString &edit)
{
    for (const RangeField &f : rangeFields(side))
        if (edit == QLatin1String(f.edit))
            return &f;
    return nullptr;
}

std::pair<double, double> rangeLimits(const RangeField &f, const db::Dataset &legs, const QString *type)
{
    switch (f.kind) {
    case RangeKind::Fixed:
        break;
    case RangeKind::MaxFromField:
        return {f.min, legs.asDouble(QLatin1String(f.maxField))};
    case RangeKind::Speed:
        return {f.min, (type ? *type : legs.asString(QStringLiteral("Type"))) == QLatin1String(f.carType) ? f.carMax : f.otherMax};
    case RangeKind::FreightTrainLoad:
        return {f.min, 0.8 * legs.asDouble(QStringLiteral("BlgMax"))};
    }
    return {f.min, f.max};
}

ResolvedRange resolveRange(const RangeField &f, const db::Dataset &legs, RangeBranch branch, double typed)
{
    const bool nan = branch == RangeBranch::NotANumber;
    ResolvedRange r;
    r.title = text(f.title);
    std::tie(r.min, r.max) = rangeLimits(f, legs);
    r.prompt = text(f.prompt);
    r.start = nan ? f.startNotANumber : (f.startOutOfRangeTyped ? typed : f.startOutOfRange);
    switch (f.kind) {
    case RangeKind::Fixed:
        break;
    case RangeKind::MaxFromField:
        r.prompt += numbers::general(r.max);
        break;
    case RangeKind::Speed: {
        const bool car = legs.asString(QStringLiteral("Type")) == QLatin1String(f.carType);
        r.start = car ? f.carDefault : f.otherDefault;
        r.prompt += numbers::general(r.min) + QStringLiteral(" og ") + numbers::general(r.max)
                    + (nan ? QStringLiteral("  (Default er ") : QStringLiteral(" (Default er "))
                    + numbers::general(r.start) + QLatin1Char(')');
        break;
    }
    case RangeKind::FreightTrainLoad: {
        const double vpk = legs.asDouble(QStringLiteral("BlgMax"));
        r.prompt += numbers::general(r.max);
        if (!nan)
            r.start = numbers::roundIntHalfUp(0.4587 * vpk, 1);
        break;
    }
    }
    return r;
}

RangeCheck::RangeCheck(ui::Ui &ui, Side side, RangeCheckHooks hooks)
    : m_ui(ui), m_side(side), m_hooks(std::move(hooks))
{
}

std::optional<double> RangeCheck::checkedValue(const RangeField &f, const db::Dataset &legs, const QString &typed)
{
    const ResolvedRange nn = resolveRange(f, legs, RangeBranch::NotANumber);
    if (isEmptyRange(nn.min, nn.max)) {
        m_ui.showMessage(text(f.emptyRangeMessage ? f.emptyRangeMessage : kFerryFull));
        return std::nullopt;
    }
    double value = 0;
    if (const auto v = numbers::parse(ui::typedNumberText(typed)))
        value = *v;
    else
        value = GetCorrectValue(m_ui, nn.title, typed, nn.prompt, nn.start, nn.min, nn.max, true);
    // No tolerance here: a value the dialog let through within 0.0001 is asked for once more.
    if (value > nn.max || value < nn.min) {
        const ResolvedRange o = resolveRange(f, legs, RangeBranch::OutOfRange, value);
        value = GetCorrectValue(m_ui, o.title, numbers::general(value), o.prompt, o.start, o.min, o.max, true);
    }
    return value;
}

void RangeCheck::setShare(db::Dataset &legs, double share, RangeOutcome &out)
{
    SetVehShare(m_side, legs, share);
    shareWasSet(out);
}

void RangeCheck::shareWasSet(RangeOutcome &out)
{
    out.shareSet = true;
    if (m_hooks.updateVehSharePanels)
        m_hooks.updateVehSharePanels();
}

RangeOutcome RangeCheck::edited(db::Dataset &legs, const QString &edit, const QString &typed)
{
    RangeOutcome out;
    const RangeField *f = findRangeField(m_side, edit);
    if (!f)
        return out;
    if (f->guard != ChosenGuard::None && m_hooks.chosenCheck && !m_hooks.chosenCheck(f->guard)) {
        out.guarded = true;
        return out;
    }
    if (f->needsField && legs.isNull(QLatin1String(f->needsField)))
        return out;
    if (!legs.isEditing())
        legs.edit();

    if (f->followUp == RangeFollowUp::FreightTrain) {
        // A change of either edit checks the weight on the hook, then the load against it.
        const RangeField *vpkField = findRangeField(m_side, QStringLiteral("GTogVaegtPaaKrog"));
        const RangeField *loadField = findRangeField(m_side, QStringLiteral("GTogBrugerLast"));
        const QString vpkText = f == vpkField ? typed : legs.displayText(QStringLiteral("BlgMax"));
        const auto vpk = checkedValue(*vpkField, legs, vpkText);
        if (!vpk) {
            out.status = RangeOutcome::Refused;
            return out;
        }
        legs.setValue(QStringLiteral("BlgMax"), *vpk);
        const QString loadText = f == loadField ? typed : legs.displayText(QStringLiteral("BlgAbs"));
        const auto load = checkedValue(*loadField, legs, loadText);
        if (!load) {
            out.status = RangeOutcome::Refused;
            return out;
        }
        legs.setValue(QStringLiteral("BlgAbs"), *load);
        out.status = RangeOutcome::Written;
        out.value = f == vpkField ? *vpk : *load;
        setShare(legs, shareOf(chainLoad(m_side, legs), *load), out);
        return out;
    }

    // Empty maxima of the ferry panel read as 1 before the range is taken from them.
    if (f->followUp == RangeFollowUp::FerryShare)
        FillEmptyFerryFields(legs);

    const auto value = checkedValue(*f, legs, typed);
    if (!value) {
        out.status = RangeOutcome::Refused;
        return out;
    }
    legs.setValue(QLatin1String(f->field), *value);
    out.status = RangeOutcome::Written;
    out.value = *value;

    switch (f->followUp) {
    case RangeFollowUp::None:
    case RangeFollowUp::FreightTrain:
        break;
    case RangeFollowUp::ClearFraTil:
        ClearFraTil(legs);
        out.placesCleared = true;
        break;
    case RangeFollowUp::VehicleLoad:
        applyVehicleLoad(m_side, legs, f->decimals);
        shareWasSet(out);
        break;
    case RangeFollowUp::TrainOccupancy:
        applyTrainOccupancy(legs);
        shareWasSet(out);
        break;
    case RangeFollowUp::FerryShare:
        FillEmptyFerryFields(legs);
        if (m_hooks.ferryShare)
            setShare(legs, m_hooks.ferryShare() / 100, out);
        break;
    }
    return out;
}

void ClearFraTil(db::Dataset &legs)
{
    for (const char *f : {"TilBy", "FraBy", "TilByNr", "FraByNr"})
        legs.clearField(QLatin1String(f));
}

double GetEditFloat(const QString &text)
{
    return numbers::parse(ui::typedNumberText(text)).value_or(0.0);
}

OdometerCheck checkOdometer(const QString &typed)
{
    OdometerCheck c;
    c.text = typed;
    if (typed.isEmpty())
        c.text = QStringLiteral("0");
    c.value = numbers::parse(ui::typedNumberText(c.text));
    if (c.value && *c.value > kOdometerLimit) {
        c.value = kOdometerLimit;
        c.text = numbers::general(kOdometerLimit);
    }
    c.changed = c.text != typed;
    return c;
}

} // namespace vorn::trips
