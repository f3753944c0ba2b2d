#include "vesselleg.h"

#include "models/calc/calccontext.h"
#include "platform/db/dataset.h"
#include "platform/ui/ui.h"

namespace vorn::models {

PollVec readVesselFields(const db::Dataset &leg)
{
    static const char *const fields[PollutantCount] = {"COmoto", "HCmoto", "NOxMoto", "CO2Moto", "PartMoto", "SO2Moto", "MJmoto"};
    PollVec m{};
    for (int k = 0; k < PollutantCount; ++k)
        m[k] = leg.asDouble(QLatin1String(fields[k]));
    return m;
}

bool chainShare(ui::Ui &ui, const db::Dataset &leg, const QString &ofWhat, double &share)
{
    share = leg.asDouble(QStringLiteral("VehShare")) / 100.0;
    if (share > 0)
        return true;
    ui.showMessage(refusalStart(leg) + QStringLiteral(". Turkædens andel af ") + ofWhat
                   + QStringLiteral(" er 0, så der er intet at beregne. Angiv belægningen og vælg transportmidlet igen."));
    return false;
}

void writeRuralResults(db::Dataset &leg, const PollVec &rural)
{
    UrbanRural values;
    values.rural = rural;
    writeResults(leg, values, 0.0, 1.0);
}

void bookVessel(ui::Ui &ui, db::Dataset &leg, calc::CalcContext &ctx, const QString &ofWhat, ShareTaken taken)
{
    double share = 0;
    if (!chainShare(ui, leg, ofWhat, share))
        return;
    const bool upstream = leg.asBool(QStringLiteral("MedregnUpstream"));
    const PollVec perKm = readVesselFields(leg);
    const FuelTerms fuel = FuelTerms::of(ctx);
    const VesselValues v = taken == ShareTaken::First ? passengerFerryValues(perKm, share, fuel, upstream)
                                                      : freightVesselValues(perKm, share, fuel, upstream);
    ctx.UpstreamFCRural = static_cast<float>(v.upstreamFuel);
    writeRuralResults(leg, v.rural);
    leg.post();
}

} // namespace vorn::models
