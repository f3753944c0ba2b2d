#include "legcheck.h"

#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"
#include "trips/input/rangecheck.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vorn::trips {

namespace {

using R = LegRule;

// The road legs: distance and speeds as their edits allow, the four road-type shares (an empty
// share passes here: the road-share check refuses it by name) and the vehicle.
#define ROAD_LEG                                                                                                  \
    LegNumberRule{"Dist", R::Range, nullptr, "D_edit"},                                                           \
        LegNumberRule{.field = "DPctVejB", .rule = R::Percent, .emptyHasValue = true},                           \
        LegNumberRule{.field = "DPctVejL", .rule = R::Percent, .emptyHasValue = true},                           \
        LegNumberRule{.field = "DPctMotB", .rule = R::Percent, .emptyHasValue = true},                           \
        LegNumberRule{.field = "DPctMotL", .rule = R::Percent, .emptyHasValue = true},                           \
        LegNumberRule{"HastLand", R::Range, nullptr, "H1_edit"}, LegNumberRule{"HastBy", R::Range, nullptr, "H2_edit"}, \
        LegNumberRule{"HastMotL", R::Range, nullptr, "H3_edit"}, LegNumberRule{"HastMotB", R::Range, nullptr, "H4_edit"}, \
        LegNumberRule{"VID", R::Number}

// An emptied odometer reading is 0 km.
#define ODOMETER LegNumberRule{.field = "Slitage", .rule = R::NotNegative, .emptyHasValue = true}

// Petrol and diesel cars and the hybrid's engine read the temperature, the Euro 5/6 factor and
// the fuel use; electric cars and the hybrid's motor the electricity use and production method.
const std::array kCar{
    ROAD_LEG,
    LegNumberRule{.field = "Temp", .rule = R::Range, .rangeEdit = "BilTemp", .drives = CarDrive::Combustion},
    LegNumberRule{"BlgAbs", R::Range, nullptr, "BilBlgAbs"},
    ODOMETER,
    LegNumberRule{"VehShare", R::Positive},
    LegNumberRule{.field = "EURO56Correction", .rule = R::NotNegative, .drives = CarDrive::Combustion},
    LegNumberRule{.field = "L100Km", .rule = R::NotNegative, .onlyIf = "Anv_L100Km", .drives = CarDrive::Combustion},
    LegNumberRule{.field = "D_L100Km", .rule = R::Positive, .onlyIf = "Anv_L100Km", .drives = CarDrive::Combustion},
    LegNumberRule{.field = "ElPerKm", .rule = R::NotNegative, .onlyIf = "Anv_ElPerKm", .drives = CarDrive::Electricity},
    LegNumberRule{.field = "D_ElPerKm", .rule = R::Positive, .onlyIf = "Anv_ElPerKm", .drives = CarDrive::Electricity},
    LegNumberRule{.field = "Elprod", .rule = R::Number, .drives = CarDrive::Electricity},
    LegNumberRule{.field = "HybridKmEL", .rule = R::NotNegative, .onlyIf = "Anv_HybridKmEL", .drives = CarDrive::Hybrid},
    LegNumberRule{.field = "D_HybridKmEL", .rule = R::NotNegative, .unless = "Anv_HybridKmEL", .drives = CarDrive::Hybrid},
};

const std::array kBus{
    ROAD_LEG,
    LegNumberRule{"BlgAbs", R::Range, nullptr, "BusBlgAbs"},
    LegNumberRule{"BlgPct", R::Percent},
    LegNumberRule{"VehShare", R::Positive},
};

// A train's production method other than 1, 2 or 3 is method 1, an empty one too; a reduction
// technology below 1 is none.
#define TRAIN_METHOD LegNumberRule{.field = "Elprod", .rule = R::Number, .emptyHasValue = true}

const std::array kPassengerTrain{
    LegNumberRule{"UserBlgPers", R::NotNegative},
    LegNumberRule{"BlgPct", R::Range, "UserBlg", "TogBlgPct"},
    LegNumberRule{.field = "ProduktID", .rule = R::Number, .unless = "BrugerLitra"},
    LegNumberRule{.field = "BlgAbs", .rule = R::Number, .onlyIf = "UserBlg"},
    LegNumberRule{"Dist", R::Positive, "BrugerLitra"},
    LegNumberRule{"BlgAbs", R::Positive, "BrugerLitra"},
    LegNumberRule{"NavnID", R::Number, "BrugerLitra"},
    LegNumberRule{"DPctBy", R::Number, "BrugerLitra"},
    LegNumberRule{"DPctLand", R::Number, "BrugerLitra"},
    TRAIN_METHOD,
    LegNumberRule{.field = "Tog_MR_ReduksID", .rule = R::Number, .emptyHasValue = true},
    LegNumberRule{.field = "Tog_OV_ReduksID", .rule = R::Number, .emptyHasValue = true},
};

const std::array kAircraft{
    LegNumberRule{"VehShare", R::NotNegative},
};

// The chosen vessel's values per km, copied into the leg.
#define VESSEL_FIELDS                                                                                             \
    LegNumberRule{"COmoto", R::NotNegative}, LegNumberRule{"HCmoto", R::NotNegative},                             \
        LegNumberRule{"NOxMoto", R::NotNegative}, LegNumberRule{"CO2Moto", R::NotNegative},                       \
        LegNumberRule{"PartMoto", R::NotNegative}, LegNumberRule{"SO2Moto", R::NotNegative},                      \
        LegNumberRule{"MJmoto", R::NotNegative}

const std::array kPassengerFerry{
    LegNumberRule{"Dist", R::Positive},
    LegNumberRule{"UserBlgPers", R::NotNegative},
    LegNumberRule{"VehShare", R::NotNegative},
    LegNumberRule{"Ombord", R::Number},
    VESSEL_FIELDS,
};

// The load is what the vehicle carries: at most its capacity (the load edits' ranges).
const std::array kVan{
    ROAD_LEG,
    LegNumberRule{"Temp", R::Range, nullptr, "VBilTemp"},
    ODOMETER,
    LegNumberRule{"UserBlgTon", R::NotNegative},
    LegNumberRule{"BlgAbs", R::Positive},
    LegNumberRule{"BlgAbs", R::Range, nullptr, "VbilBlgAbs"},
};

// An electric lorry's empty production method is method 2.
const std::array kLorry{
    ROAD_LEG,
    LegNumberRule{"BlgPct", R::Percent},
    LegNumberRule{"UserBlgTon", R::NotNegative},
    LegNumberRule{"BlgAbs", R::Positive},
    LegNumberRule{"BlgAbs", R::Range, nullptr, "LbilBlgAbs"},
    LegNumberRule{.field = "Elprod", .rule = R::Number, .emptyHasValue = true},
};

// The stations of a train over the network are the model's own to check.
const std::array kFreightTrain{
    LegNumberRule{"UserBlgTon", R::NotNegative},
    LegNumberRule{"NavnID", R::Number},
    LegNumberRule{"BlgMax", R::Range, "UserBlg", "GTogVaegtPaaKrog"},
    LegNumberRule{"BlgAbs", R::Positive, "UserBlg"},
    LegNumberRule{"BlgAbs", R::Range, "UserBlg", "GTogBrugerLast"},
    LegNumberRule{"Dist", R::Positive, "BrugerLitra"},
    LegNumberRule{"DPctBy", R::Number, "BrugerLitra"},
    LegNumberRule{"BlgAbs", R::Positive, "BrugerLitra"},
    LegNumberRule{"BlgMax", R::Positive, "BrugerLitra"},
    TRAIN_METHOD,
    LegNumberRule{.field = "Tog_ReduksID", .rule = R::Number, .emptyHasValue = true},
};

const std::array kCargoShip{
    LegNumberRule{"Dist", R::Positive},
    LegNumberRule{"VehShare", R::NotNegative},
    VESSEL_FIELDS,
};

// The weight on board: the lorries (in car units) with their loads, and what the ferry takes.
const std::array kFreightFerry{
    LegNumberRule{"Dist", R::Positive},
    LegNumberRule{"VehShare", R::NotNegative},
    VESSEL_FIELDS,
    LegNumberRule{"OmbordPBE", R::Number},
    LegNumberRule{"BlgOAbs", R::NotNegative},
    LegNumberRule{"BlgLbilAbs", R::NotNegative},
    LegNumberRule{"FrgMaxLast", R::Number},
};

#undef ROAD_LEG
#undef ODOMETER
#undef TRAIN_METHOD
#undef VESSEL_FIELDS

// Rules of every mode: the shares the context reads when their flags are set.
const std::array kEveryMode{
    LegNumberRule{"OvrForbrugPct", R::Percent, "MedregnOvrForbrug"},
    LegNumberRule{"TomkorselPct", R::Percent, "MedregnTomKorsel"},
};

// A number as the user would type it; a Single with the digits it holds.
QString number(double v, bool single = false)
{
    return single ? numbers::generalSingle(v) : numbers::general(v);
}

struct Caption {
    Side side;
    int mode; // 0: every mode
    const char *field;
    const char *caption;
};

// The captions of the trip window's fields, where the field has its own: the label beside its
// edit, with the column's heading where a row has several. A mode's own caption comes first.
const Caption kCaptions[] = {
    {Side::Passenger, 0, "Dist", "Afstand (km)"},
    {Side::Passenger, 0, "Temp", "Udetemperatur (°C)"},
    {Side::Passenger, 0, "Slitage", "Kilometerstand (km)"},
    {Side::Passenger, 0, "UserBlgPers", "Antal personer"},
    {Side::Passenger, 1, "BlgAbs", "Personer i bilen"},
    {Side::Passenger, 2, "BlgAbs", "Personer i bussen"},
    {Side::Passenger, 4, "BlgAbs", "Personer i flyet"},
    {Side::Passenger, 3, "BlgPct", "Belægning (%)"},
    {Side::Passenger, 0, "L100Km", "Brændstof (l/100 km)"},
    {Side::Passenger, 0, "D_L100Km", "Brændstof (l/100 km), katalog"},
    {Side::Passenger, 0, "ElPerKm", "El (kWh/km)"},
    {Side::Passenger, 0, "D_ElPerKm", "El (kWh/km), katalog"},
    {Side::Passenger, 0, "HybridKmEL", "Hybrid, el-km"},
    {Side::Passenger, 0, "D_HybridKmEL", "Hybrid, el-km, katalog"},
    {Side::Freight, 4, "Dist", "Sejldistance (km)"},
    {Side::Freight, 0, "Dist", "Afstand (km)"},
    {Side::Freight, 0, "Temp", "Udetemperatur (°C)"},
    {Side::Freight, 0, "Slitage", "Kilometerstand (km)"},
    {Side::Freight, 0, "UserBlgTon", "Brugerlast (ton)"},
    {Side::Freight, 0, "BlgAbs", "Last (ton)"},
    {Side::Freight, 3, "BlgMax", "Last og vogne (ton)"},
    {Side::Freight, 0, "Lokomotiver", "Lokomotiver"},
    {Side::Freight, 3, "DPctBy", "Andel i byzone (0-1)"},
    {Side::Freight, 5, "BlgOAbs", "Antal lastbiler (pbe)"},
    {Side::Freight, 5, "BlgLbilAbs", "Last på lastbil"},
    {Side::Freight, 5, "BlgAbsBil", "Persontransport (pbe)"},
};

struct SharedCaption {
    const char *field;
    const char *caption;
};

// The captions both windows share: the settings of every means of transport and the road types.
const SharedCaption kBothSides[] = {
    {"OvrForbrugPct", "Ekstra forbrug (%)"},
    {"TomkorselPct", "Tomkørsel (%)"},
    {"DPctVejL", "Øvrige veje, Land (%)"},
    {"DPctVejB", "Øvrige veje, By (%)"},
    {"DPctMotL", "Motorveje, Land (%)"},
    {"DPctMotB", "Motorveje, By (%)"},
    {"HastLand", "Øvrige veje, Land (km/t)"},
    {"HastBy", "Øvrige veje, By (km/t)"},
    {"HastMotL", "Motorveje, Land (km/t)"},
    {"HastMotB", "Motorveje, By (km/t)"},
};

QString quoted(const char *caption)
{
    return QLatin1Char('"') + QString::fromUtf8(caption) + QLatin1Char('"');
}

} // namespace

QString legFieldCaption(Side side, int mode, const QString &field)
{
    const auto named = [&field](const char *name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    for (const Caption &c : kCaptions)
        if (c.side == side && (c.mode == 0 || c.mode == mode) && named(c.field))
            return quoted(c.caption);
    for (const SharedCaption &c : kBothSides)
        if (named(c.field))
            return quoted(c.caption);
    return field;
}

std::optional<double> filledNumber(const db::Dataset &leg, int field)
{
    double v = 0;
    // Any number but 0 is there; a 0 may be what an empty field reads as.
    if (leg.storedNumber(field, v) && v != 0)
        return v;
    const QVariant held = leg.value(field);
    if (held.isNull() || (held.typeId() == QMetaType::QString && held.toString().trimmed().isEmpty()))
        return std::nullopt;
    return leg.asDouble(field);
}

LegFieldLimits legFieldLimits(Side side, int mode, const QString &field)
{
    LegFieldLimits out;
    const auto narrow = [&out](double lowest, bool aboveLowest, double highest) {
        if (lowest > out.lowest) {
            out.lowest = lowest;
            out.aboveLowest = aboveLowest;
        } else if (lowest == out.lowest) {
            out.aboveLowest = out.aboveLowest || aboveLowest;
        }
        out.highest = std::min(out.highest, highest);
    };
    for (std::span<const LegNumberRule> rules : {std::span<const LegNumberRule>(kEveryMode), legNumberRules(side, mode)}) {
        for (const LegNumberRule &r : rules) {
            if (field.compare(QLatin1String(r.field), Qt::CaseInsensitive) != 0)
                continue;
            switch (r.rule) {
            case LegRule::Number:
                break;
            case LegRule::Positive:
                narrow(0, true, kLargestLegNumber);
                break;
            case LegRule::NotNegative:
                narrow(0, false, kLargestLegNumber);
                break;
            case LegRule::Percent:
                narrow(0, false, 100);
                break;
            case LegRule::Range:
                if (const RangeField *f = findRangeField(side, QLatin1String(r.rangeEdit)); f && f->kind == RangeKind::Fixed)
                    narrow(f->min, false, f->max);
                break;
            }
        }
    }
    return out;
}

std::span<const LegNumberRule> legNumberRules(Side side, int mode)
{
    if (side == Side::Passenger) {
        switch (mode) {
        case 1: return kCar;
        case 2: return kBus;
        case 3: return kPassengerTrain;
        case 4: return kAircraft;
        case 5: return kPassengerFerry;
        default: return {};
        }
    }
    switch (mode) {
    case 1: return kVan;
    case 2: return kLorry;
    case 3: return kFreightTrain;
    case 4: return kCargoShip;
    case 5: return kFreightFerry;
    default: return {};
    }
}

void LegNumberCheck::resolve(const db::Dataset &leg)
{
    m_resolvedFor = &leg;
    m_resolvedFields = leg.fieldCount();
    m_numeric.clear();
    m_typeField = leg.fieldIndex(QLatin1String("Type"));
    m_fuelTypeField = leg.fieldIndex(QLatin1String("FuelType"));
    for (int i = 0; i < leg.fieldCount(); ++i) {
        const db::FieldInfo &f = leg.fieldInfo(i);
        if (f.isNumeric())
            m_numeric.push_back({i, f.type == db::FieldType::Integer, f.type == db::FieldType::Single});
    }
    for (int mode = 0; mode <= 5; ++mode) {
        std::vector<Resolved> &out = m_rules[mode];
        out.clear();
        for (std::span<const LegNumberRule> rules : {std::span<const LegNumberRule>(kEveryMode), legNumberRules(m_side, mode)}) {
            for (const LegNumberRule &r : rules) {
                Resolved x;
                x.rule = &r;
                x.field = leg.fieldIndex(QLatin1String(r.field));
                x.onlyIf = r.onlyIf ? leg.fieldIndex(QLatin1String(r.onlyIf)) : -1;
                x.unless = r.unless ? leg.fieldIndex(QLatin1String(r.unless)) : -1;
                x.range = r.rule == LegRule::Range ? findRangeField(m_side, QLatin1String(r.rangeEdit)) : nullptr;
                x.single = x.field >= 0 && leg.fieldInfo(x.field).type == db::FieldType::Single;
                // A rule on a field this table does not have, or bound to a flag it lacks, is void.
                if (x.field < 0 || (r.onlyIf && x.onlyIf < 0) || (r.unless && x.unless < 0))
                    continue;
                out.push_back(x);
            }
        }
    }
}

QString LegNumberCheck::checkReadable(const db::Dataset &leg)
{
    if (m_resolvedFor != &leg || m_resolvedFields != leg.fieldCount())
        resolve(leg);
    for (const NumberField &n : m_numeric)
        if (const QString refusal = unreadable(leg, n); !refusal.isEmpty())
            return refusal;
    return QString();
}

QString LegNumberCheck::unreadable(const db::Dataset &leg, const NumberField &n) const
{
    const int mode = 0;
    // What a Long holds.
    constexpr double kLowest = std::numeric_limits<qint32>::min();
    constexpr double kHighest = std::numeric_limits<qint32>::max();
    const int i = n.index;
    // A finite number or nothing, what a number field holds on almost every leg, passes as
    // it is stored; anything else takes the full path below.
    double held = 0;
    if (leg.storedNumber(i, held) && std::isfinite(held) && (!n.integer || (held >= kLowest && held <= kHighest)))
        return QString();
    double v = 0;
    try {
        // A text in a number field is never the number it may look like ("1,5"): a number
        // typed or computed is stored as a number.
        const QVariant stored = leg.value(i);
        if (stored.typeId() == QMetaType::QString && !stored.toString().trimmed().isEmpty())
            throw DbError(QString());
        v = leg.asDouble(i);
    } catch (const DbError &) {
        return QStringLiteral("Feltet %1 indeholder \"%2\", som ikke er et tal.")
            .arg(legFieldCaption(m_side, mode, leg.fieldInfo(i).name), leg.value(i).toString().trimmed());
    }
    const QString name = legFieldCaption(m_side, mode, leg.fieldInfo(i).name);
    // A Single beyond its range reads as infinite. The number itself is not shown: a Long
    // read from beyond 64 bits is not the number stored.
    if ((n.single && !std::isfinite(v)) || (n.integer && !(v >= kLowest && v <= kHighest)))
        return QStringLiteral("Feltet %1 holder et tal, som feltet ikke kan rumme.").arg(name);
    if (!std::isfinite(v))
        return QStringLiteral("Feltet %1 er ikke et endeligt tal.").arg(name);
    return QString();
}

QString LegNumberCheck::checkField(const db::Dataset &leg, int mode, const QString &field)
{
    if (m_resolvedFor != &leg || m_resolvedFields != leg.fieldCount())
        resolve(leg);
    const int index = leg.fieldIndex(field);
    if (index < 0)
        return QString();
    for (const NumberField &n : m_numeric)
        if (n.index == index)
            if (const QString refusal = unreadable(leg, n); !refusal.isEmpty())
                return refusal;
    return checkRules(leg, mode, index);
}

QString LegNumberCheck::check(const db::Dataset &leg, int mode)
{
    const QString unreadable = checkReadable(leg);
    return unreadable.isEmpty() ? checkRules(leg, mode) : unreadable;
}

unsigned LegNumberCheck::carDrive(const db::Dataset &leg) const
{
    if (m_fuelTypeField < 0)
        return 0;
    const QString fuelType = leg.asString(m_fuelTypeField);
    if (fuelType == QLatin1String("Benzin"))
        return CarDrive::Petrol;
    if (fuelType == QLatin1String("Diesel"))
        return CarDrive::Diesel;
    if (fuelType == QLatin1String("Hybrid"))
        return CarDrive::Hybrid;
    if (fuelType == QLatin1String("El"))
        return CarDrive::Electric;
    // A drive the car model does not know is its own to refuse.
    return 0;
}

QString LegNumberCheck::checkRules(const db::Dataset &leg, int mode, int onlyField)
{
    if (m_resolvedFor != &leg || m_resolvedFields != leg.fieldCount())
        resolve(leg);
    // Read once for the leg's speeds, each of which would read it again.
    QString type;
    bool typeRead = false;
    unsigned drive = 0;
    bool driveRead = false;
    for (const Resolved &r : m_rules[mode >= 0 && mode <= 5 ? mode : 0]) {
        if (onlyField >= 0 && r.field != onlyField)
            continue;
        if (r.onlyIf >= 0 && !leg.asBool(r.onlyIf))
            continue;
        if (r.unless >= 0 && leg.asBool(r.unless))
            continue;
        if (r.rule->drives) {
            if (!driveRead) {
                drive = carDrive(leg);
                driveRead = true;
            }
            if (!(drive & r.rule->drives))
                continue;
        }
        // The caption only goes into a refusal, so it is formed only then.
        const auto name = [&] { return legFieldCaption(m_side, mode, leg.fieldInfo(r.field).name); };
        const std::optional<double> filled = filledNumber(leg, r.field);
        if (!filled && !r.rule->emptyHasValue)
            return QStringLiteral("Feltet %1 er tomt, men skal udfyldes.").arg(name());
        // An empty field with a value of its own reads as 0.
        const double v = filled.value_or(0.0);
        switch (r.rule->rule) {
        case LegRule::Number:
            break;
        case LegRule::Positive:
            if (!(v > 0))
                return QStringLiteral("Feltet %1 er %2, men skal være større end 0.").arg(name(), number(v, r.single));
            if (v > kLargestLegNumber)
                return QStringLiteral("Feltet %1 er %2, men må højst være %3.").arg(name(), number(v, r.single), number(kLargestLegNumber));
            break;
        case LegRule::NotNegative:
            if (v < 0)
                return QStringLiteral("Feltet %1 er %2, men må ikke være negativt.").arg(name(), number(v, r.single));
            if (v > kLargestLegNumber)
                return QStringLiteral("Feltet %1 er %2, men må højst være %3.").arg(name(), number(v, r.single), number(kLargestLegNumber));
            break;
        case LegRule::Percent:
            if (v < 0 || v > 100)
                return QStringLiteral("Feltet %1 er %2, men skal ligge mellem 0 og 100.").arg(name(), number(v, r.single));
            break;
        case LegRule::Range: {
            const RangeField *f = r.range;
            if (!f)
                break;
            if (f->kind == RangeKind::Speed && !typeRead && m_typeField >= 0) {
                type = leg.asString(m_typeField);
                typeRead = true;
            }
            const auto [min, max] = rangeLimits(*f, leg, typeRead ? &type : nullptr);
            // The tolerance of the trip window's own check.
            if (!(v > min - 0.0001 && v < max + 0.0001))
                return QStringLiteral("Feltet %1 er %2, men skal ligge mellem %3 og %4.").arg(name(), number(v, r.single), number(min), number(max));
            break;
        }
        }
    }
    return QString();
}

int TransportModeNo(Side side, const QString &type)
{
    static const QStringList passenger{"Bil", "Bus", "Tog", "Fly", "Færge"};
    static const QStringList freight{"Varebil", "Lastbil", "Godstog", "Fragtskib", "Godsfærge"};
    const QStringList &names = side == Side::Passenger ? passenger : freight;
    const int i = int(names.indexOf(type));
    return i < 0 ? 0 : i + 1;
}

} // namespace vorn::trips
