#include "legcheck.h"

#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"
#include "trips/input/rangecheck.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace vorn::trips {

namespace {

using R = LegRule;

// The road legs: distance and speeds as their edits allow, the four road-type shares.
#define ROAD_LEG                                                                                                  \
    LegNumberRule{"Dist", R::Range, nullptr, "D_edit"}, LegNumberRule{"DPctVejB", R::Percent},                    \
        LegNumberRule{"DPctVejL", R::Percent}, LegNumberRule{"DPctMotB", R::Percent},                             \
        LegNumberRule{"DPctMotL", R::Percent}, LegNumberRule{"HastLand", R::Range, nullptr, "H1_edit"},           \
        LegNumberRule{"HastBy", R::Range, nullptr, "H2_edit"}, LegNumberRule{"HastMotL", R::Range, nullptr, "H3_edit"}, \
        LegNumberRule{"HastMotB", R::Range, nullptr, "H4_edit"}

const std::array kCar{
    ROAD_LEG,
    LegNumberRule{"Temp", R::Range, nullptr, "BilTemp"},
    LegNumberRule{"BlgAbs", R::Range, nullptr, "BilBlgAbs"},
    LegNumberRule{"Slitage", R::NotNegative},
    LegNumberRule{"VehShare", R::NotNegative},
    LegNumberRule{"EURO56Correction", R::NotNegative},
    LegNumberRule{"L100Km", R::NotNegative, "Anv_L100Km"},
    LegNumberRule{"D_L100Km", R::Positive, "Anv_L100Km"},
    LegNumberRule{"ElPerKm", R::NotNegative, "Anv_ElPerKm"},
    LegNumberRule{"D_ElPerKm", R::Positive, "Anv_ElPerKm"},
    LegNumberRule{"HybridKmEL", R::NotNegative, "Anv_HybridKmEL"},
    LegNumberRule{"D_HybridKmEL", R::NotNegative},
};

const std::array kBus{
    ROAD_LEG,
    LegNumberRule{"BlgAbs", R::Range, nullptr, "BusBlgAbs"},
    LegNumberRule{"BlgPct", R::Percent},
    LegNumberRule{"VehShare", R::NotNegative},
};

const std::array kPassengerTrain{
    LegNumberRule{"UserBlgPers", R::NotNegative},
    LegNumberRule{"BlgPct", R::Range, "UserBlg", "TogBlgPct"},
    LegNumberRule{"Dist", R::Positive, "BrugerLitra"},
    LegNumberRule{"BlgAbs", R::Positive, "BrugerLitra"},
};

const std::array kVesselOrAircraft{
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
    VESSEL_FIELDS,
};

// The load is what the vehicle carries: at most its capacity (the load edits' ranges).
const std::array kVan{
    ROAD_LEG,
    LegNumberRule{"Temp", R::Range, nullptr, "VBilTemp"},
    LegNumberRule{"Slitage", R::NotNegative},
    LegNumberRule{"UserBlgTon", R::NotNegative},
    LegNumberRule{"BlgAbs", R::Positive},
    LegNumberRule{"BlgAbs", R::Range, nullptr, "VbilBlgAbs"},
};

const std::array kLorry{
    ROAD_LEG,
    LegNumberRule{"BlgPct", R::Percent},
    LegNumberRule{"UserBlgTon", R::NotNegative},
    LegNumberRule{"BlgAbs", R::Positive},
    LegNumberRule{"BlgAbs", R::Range, nullptr, "LbilBlgAbs"},
};

const std::array kFreightTrain{
    LegNumberRule{"UserBlgTon", R::NotNegative},
    LegNumberRule{"BlgMax", R::Range, "UserBlg", "GTogVaegtPaaKrog"},
    LegNumberRule{"BlgAbs", R::Positive, "UserBlg"},
    LegNumberRule{"BlgAbs", R::Range, "UserBlg", "GTogBrugerLast"},
    LegNumberRule{"Dist", R::Positive, "BrugerLitra"},
    LegNumberRule{"BlgAbs", R::Positive, "BrugerLitra"},
    LegNumberRule{"BlgMax", R::Positive, "BrugerLitra"},
};

const std::array kShipOrFreightFerry{
    LegNumberRule{"Dist", R::Positive},
    LegNumberRule{"VehShare", R::NotNegative},
    VESSEL_FIELDS,
};

#undef ROAD_LEG
#undef VESSEL_FIELDS

// Rules of every mode: the shares the context reads when their flags are set.
const std::array kEveryMode{
    LegNumberRule{"OvrForbrugPct", R::Percent, "MedregnOvrForbrug"},
    LegNumberRule{"TomkorselPct", R::Percent, "MedregnTomKorsel"},
};

QString number(double v)
{
    return numbers::general(v);
}

struct Caption {
    Side side;
    int mode; // 0: every mode
    const char *field;
    const char *caption;
};

// The captions of the trip window's fields, where the field has its own.
const Caption kCaptions[] = {
    {Side::Passenger, 0, "Dist", "Afstand (km)"},
    {Side::Passenger, 0, "Temp", "Udetemperatur (°C)"},
    {Side::Passenger, 0, "Slitage", "Kilometerstand (km)"},
    {Side::Passenger, 0, "UserBlgPers", "Antal personer"},
    {Side::Passenger, 1, "BlgAbs", "Personer i bilen"},
    {Side::Passenger, 2, "BlgAbs", "Personer i bussen"},
    {Side::Passenger, 4, "BlgAbs", "Personer i flyet"},
    {Side::Freight, 0, "Dist", "Afstand (km)"},
    {Side::Freight, 0, "Temp", "Udetemperatur (°C)"},
    {Side::Freight, 0, "Slitage", "Kilometerstand (km)"},
    {Side::Freight, 0, "UserBlgTon", "Brugerlast (ton)"},
    {Side::Freight, 0, "BlgAbs", "Last (ton)"},
    {Side::Freight, 3, "BlgMax", "Last og vogne (ton)"},
};

} // namespace

QString legFieldCaption(Side side, int mode, const QString &field)
{
    for (const Caption &c : kCaptions)
        if (c.side == side && (c.mode == 0 || c.mode == mode) && field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0)
            return QLatin1Char('"') + QString::fromUtf8(c.caption) + QLatin1Char('"');
    return field;
}

std::span<const LegNumberRule> legNumberRules(Side side, int mode)
{
    if (side == Side::Passenger) {
        switch (mode) {
        case 1: return kCar;
        case 2: return kBus;
        case 3: return kPassengerTrain;
        case 4: return kVesselOrAircraft;
        case 5: return kPassengerFerry;
        default: return {};
        }
    }
    switch (mode) {
    case 1: return kVan;
    case 2: return kLorry;
    case 3: return kFreightTrain;
    case 4:
    case 5: return kShipOrFreightFerry;
    default: return {};
    }
}

void LegNumberCheck::resolve(const db::Dataset &leg)
{
    m_resolvedFor = &leg;
    m_resolvedFields = leg.fieldCount();
    m_numeric.clear();
    m_typeField = leg.fieldIndex(QLatin1String("Type"));
    for (int i = 0; i < leg.fieldCount(); ++i)
        if (leg.fieldInfo(i).isNumeric())
            m_numeric.push_back(i);
    for (int mode = 0; mode <= 5; ++mode) {
        std::vector<Resolved> &out = m_rules[mode];
        out.clear();
        for (std::span<const LegNumberRule> rules : {std::span<const LegNumberRule>(kEveryMode), legNumberRules(m_side, mode)}) {
            for (const LegNumberRule &r : rules) {
                Resolved x;
                x.rule = &r;
                x.field = leg.fieldIndex(QLatin1String(r.field));
                x.onlyIf = r.onlyIf ? leg.fieldIndex(QLatin1String(r.onlyIf)) : -1;
                x.range = r.rule == LegRule::Range ? findRangeField(m_side, QLatin1String(r.rangeEdit)) : nullptr;
                // A rule on a field this table does not have, or bound to a flag it lacks, is void.
                if (x.field < 0 || (r.onlyIf && x.onlyIf < 0))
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
    const int mode = 0;
    for (int i : m_numeric) {
        // A finite number or nothing, what a number field holds on almost every leg, passes as
        // it is stored; anything else takes the full path below.
        double held = 0;
        if (leg.storedNumber(i, held) && std::isfinite(held))
            continue;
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
        if (!std::isfinite(v))
            return QStringLiteral("Feltet %1 er ikke et endeligt tal.").arg(legFieldCaption(m_side, mode, leg.fieldInfo(i).name));
    }
    return QString();
}

QString LegNumberCheck::check(const db::Dataset &leg, int mode)
{
    const QString unreadable = checkReadable(leg);
    return unreadable.isEmpty() ? checkRules(leg, mode) : unreadable;
}

QString LegNumberCheck::checkRules(const db::Dataset &leg, int mode)
{
    if (m_resolvedFor != &leg || m_resolvedFields != leg.fieldCount())
        resolve(leg);
    // Read once for the leg's speeds, each of which would read it again.
    QString type;
    bool typeRead = false;
    for (const Resolved &r : m_rules[mode >= 0 && mode <= 5 ? mode : 0]) {
        if (r.onlyIf >= 0 && !leg.asBool(r.onlyIf))
            continue;
        const double v = leg.asDouble(r.field);
        // The caption only goes into a refusal, so it is formed only then.
        const auto name = [&] { return legFieldCaption(m_side, mode, leg.fieldInfo(r.field).name); };
        switch (r.rule->rule) {
        case LegRule::Positive:
            if (!(v > 0))
                return QStringLiteral("Feltet %1 er %2, men skal være større end 0.").arg(name(), number(v));
            if (v > kLargestLegNumber)
                return QStringLiteral("Feltet %1 er %2, men må højst være %3.").arg(name(), number(v), number(kLargestLegNumber));
            break;
        case LegRule::NotNegative:
            if (v < 0)
                return QStringLiteral("Feltet %1 er %2, men må ikke være negativt.").arg(name(), number(v));
            if (v > kLargestLegNumber)
                return QStringLiteral("Feltet %1 er %2, men må højst være %3.").arg(name(), number(v), number(kLargestLegNumber));
            break;
        case LegRule::Percent:
            if (v < 0 || v > 100)
                return QStringLiteral("Feltet %1 er %2, men skal ligge mellem 0 og 100.").arg(name(), number(v));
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
                return QStringLiteral("Feltet %1 er %2, men skal ligge mellem %3 og %4.").arg(name(), number(v), number(min), number(max));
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
