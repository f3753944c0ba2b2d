#include "ferryloads.h"

#include "common/side.h"
#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"
#include "vehshare.h"

#include <cmath>

namespace vorn::trips {

void FillEmptyFerryFields(db::Dataset &legs)
{
    static const char *const maxima[] = {"BlgMaxPers", "BlgOMax", "BlgMaxBusO", "BlgMaxBus", "BlgMaxFod", "BlgMax"};
    static const char *const numbers[] = {"BlgAbsPers", "BlgOAbs", "BlgAbsBusO", "BlgAbsBus", "BlgAbsFod", "BlgAbs"};
    for (const char *f : maxima)
        if (legs.isNull(QLatin1String(f)))
            legs.setValue(QLatin1String(f), 1.0);
    for (const char *f : numbers)
        if (legs.isNull(QLatin1String(f)))
            legs.setValue(QLatin1String(f), 0.0);
}

double lorryCount(double carUnits, double carUnitsPerLorry)
{
    return carUnitsPerLorry > 0 ? carUnits / carUnitsPerLorry : 0.0;
}

double trafficPercent(double abs, double max)
{
    if (!(max > 0))
        return 0;
    return std::trunc(abs / max * 1000 + 0.5) / 10;
}

namespace {

float singleField(const db::Dataset &legs, const char *name)
{
    return static_cast<float>(legs.asDouble(QLatin1String(name)));
}

// a / b in single precision, 0 when the divisor is 0 or less.
float ratio(float a, float b)
{
    return b > 0 ? a / b : 0.0f;
}

} // namespace

FreightFerryOk applyFreightFerryLoads(db::Dataset &legs, const QString &ombordText)
{
    FreightFerryOk out;
    if (legs.isEditing())
        legs.post();
    legs.edit();

    const float maxO = singleField(legs, "BlgOMax");
    if (maxO == 0)
        return out;
    const float lorries = singleField(legs, "BlgOAbs");
    const float lbilMax = singleField(legs, "BlgLBilMax");
    const float lbilAbs = singleField(legs, "BlgLbilAbs");
    const float tonnes = singleField(legs, "UserBlgTon");
    const float others = singleField(legs, "BlgAbsBil");
    if (lorries < 0 || others < 0 || lbilMax < 0 || lbilAbs < 0) {
        out.message = QStringLiteral("Antal og last på færgen kan ikke være negative. Ret tallene og tryk OK igen.");
        return out;
    }
    // The share counts the chain's lorry loads: without a load per lorry there is none.
    if (!(lbilAbs > 0)) {
        out.message = QStringLiteral("Angiv lastbilernes last (ton per lastbil) større end 0 og tryk OK igen.");
        return out;
    }
    float n = maxO * ratio(lorries, maxO);
    const float pbe = singleField(legs, "OmbordPBE");
    if (n < pbe)
        n = pbe;

    legs.setValue(QStringLiteral("BlgOAbs"), double(n));
    legs.setValue(QStringLiteral("BlgOPct"), double(ratio(100 * n, maxO)));
    legs.setValue(QStringLiteral("Ombord"), ombordText);
    legs.setValue(QStringLiteral("BlgMax"), double(lbilMax) * lorryCount(maxO, pbe));
    legs.setValue(QStringLiteral("BlgAbs"), double(lbilAbs) * lorryCount(n, pbe));
    legs.setValue(QStringLiteral("BlgPct"), double(ratio(lbilAbs * n * 100, lbilMax * maxO)));
    legs.setValue(QStringLiteral("OmbordPBE"), double(pbe));
    // The load per lorry and the other traffic typed with the lorries show their percentages too.
    legs.setValue(QStringLiteral("BlgLbilPct"), numbers::percent(legs.asDouble(QStringLiteral("BlgLbilAbs")),
                                                                 legs.asDouble(QStringLiteral("BlgLBilMax"))));
    legs.setValue(QStringLiteral("BlgPctBil"), trafficPercent(legs.asDouble(QStringLiteral("BlgAbsBil")),
                                                              legs.asDouble(QStringLiteral("BlgMaxBil"))));

    // f and n are singles; the share itself is computed in double.
    const float f = ratio(n, others + n);
    const double share = n > 0 ? double(tonnes) / lbilAbs * f * pbe / n : 0.0;
    SetVehShare(Side::Freight, legs, share);
    legs.post();
    out.applied = true;
    return out;
}

} // namespace vorn::trips
