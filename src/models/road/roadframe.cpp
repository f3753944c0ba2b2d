#include "roadframe.h"

#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"
#include "roadsharesum.h"

namespace vorn::models {

FieldIndexes roadLegFields()
{
    static const char *const names[] = {
        "DPctVejB", "DPctVejL", "DPctMotB", "DPctMotL", "HastBy", "HastLand", "HastMotB", "HastMotL", "Dist",
        "COby", "HCby", "NOxBy", "CO2By", "PartBy", "SO2By", "MJBy",
        "COland", "HCland", "NOxLand", "CO2Land", "PartLand", "SO2Land", "MjLand",
        "DPctBy", "DPctLand", "EmisCalc", "VehShare", "UserBlgTon", "BlgAbs", "ElProdData",
        "VID", "FuelType", "MedregnUpstream", "BlgPct", "Elprod", "Kold", "Temp", "Slitage",
        "Anv_L100Km", "L100Km", "D_L100Km", "EURO56Correction", "Anv_ElPerKm", "ElPerKm", "D_ElPerKm",
        "Anv_HybridKmEL", "HybridKmEL", "D_HybridKmEL",
    };
    static_assert(std::size(names) == LegFieldCount);
    return FieldIndexes(names);
}

RoadTypes readRoadTypes(const db::Dataset &leg, const FieldIndexes &f)
{
    RoadTypes r;
    std::array<double, 4> percent{};
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        percent[i] = f.asDouble(leg, LfDPctVejB + i);
        sum += percent[i];
        r.speed[i] = f.asDouble(leg, LfHastBy + i);
    }
    // One-decimal shares adding up to a little more or less than 100 cover the whole distance:
    // they are scaled to add up to 100 (the leg keeps them as they are).
    const double divisor = roadShareDivisor(sum);
    for (int i = 0; i < 4; ++i)
        r.share[i] = percent[i] / divisor;
    r.dist = f.asDouble(leg, LfDist);
    return r;
}

QString refusalStart(const db::Dataset &leg)
{
    return QStringLiteral("Der kan ikke beregnes emissioner på tur: %1 deltur: %2")
        .arg(leg.asInt(QStringLiteral("Turnr")))
        .arg(leg.asInt(QStringLiteral("Deltur")));
}

QString noParametersRefusal(const db::Dataset &leg, const QString &vehicle, const QString &detail)
{
    return noParametersRefusal(leg, vehicle, detail, leg.asString(QStringLiteral("Navn")));
}

QString noParametersRefusal(const db::Dataset &leg, const QString &vehicle, const QString &detail, const QString &name)
{
    QString text = refusalStart(leg) + QStringLiteral(". Der findes ikke parametre for ") + vehicle + QStringLiteral(" \"") + name
                   + QStringLiteral("\" i databasen.");
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    return text;
}

bool checkCatalogueRow(ui::Ui &ui, const db::Dataset &leg, const db::Dataset &catalogue, const QString &ending,
                       const QString &catalogueField)
{
    return checkCatalogueRow(ui, leg, catalogue, ending, QStringLiteral("Beskrivelse"), catalogueField);
}

bool checkCatalogueRow(ui::Ui &ui, const db::Dataset &leg, const db::Dataset &catalogue, const QString &ending,
                       const QString &keyField, const QString &catalogueField)
{
    const bool onRow = !catalogue.isEmpty();
    const QString legName = leg.asString(QStringLiteral("Navn"));
    const QString catalogueName = onRow ? catalogue.asString(keyField) : QString();
    if (onRow && catalogueName == legName)
        return true;
    ui.showMessage(refusalStart(leg) + ending);
    ui.showMessage(QStringLiteral("I turtabellen står der: ") + legName + QStringLiteral("\nI transportmiddeldatabasen står der: ")
                   + (onRow ? catalogue.asString(catalogueField) : QString()));
    return false;
}

bool checkCodeRows(ui::Ui &ui, const db::Dataset &leg, const QString &vehicle, const QStringList &codes,
                   const std::function<ParameterRow(int i)> &check)
{
    for (int i = 0; i < codes.size(); ++i) {
        const ParameterRow row = check(i);
        if (row.state == ParameterRow::Usable)
            continue;
        if (row.state == ParameterRow::Missing) {
            ui.showMessage(noParametersRefusal(leg, vehicle, row.detail));
        } else {
            // "bussen" -> "Bussens"
            const QString owner = vehicle.left(1).toUpper() + vehicle.mid(1) + QLatin1Char('s');
            ui.showMessage(refusalStart(leg) + QStringLiteral(". ") + owner + QStringLiteral(" parametre for ") + codes.at(i)
                           + QStringLiteral(" kan ikke bruges.\n") + row.detail);
        }
        return false;
    }
    return true;
}

void UrbanRural::scale(double f)
{
    for (int k = 0; k < PollutantCount; ++k) {
        urban[k] *= f;
        rural[k] *= f;
    }
}

void setFuelValues(PollVec &p, double fc, const calc::CalcContext &ctx)
{
    p[PMJ] = fc * ctx.CurFuelFactors[calc::FfMJPerKg] / 1000.0;
    p[PCO2] = p[PMJ] * ctx.CurFuelFactors[calc::FfGCO2PerMJ];
    p[PSO2] = p[PMJ] * ctx.CurFuelFactors[calc::FfGSO2PerMJ];
}

UrbanRural foldRoadTypes(const std::array<PollVec, 4> &x, const RoadTypes &roads)
{
    UrbanRural out;
    const double u = roads.urbanShare();
    const double w = roads.ruralShare();
    for (int k = 0; k < PollutantCount; ++k) {
        out.urban[k] = u > 0 ? (x[0][k] * roads.share[0] + x[2][k] * roads.share[2]) / u : 0.0;
        out.rural[k] = w > 0 ? (x[1][k] * roads.share[1] + x[3][k] * roads.share[3]) / w : 0.0;
    }
    return out;
}

void setUpstreamFuelMass(calc::CalcContext &ctx, bool countUpstream, double mjUrban, double mjRural)
{
    if (countUpstream) {
        const double mjPerKg = ctx.CurFuelFactors[calc::FfMJPerKg];
        ctx.UpstreamFCUrban = static_cast<float>(numbers::checkedDiv(mjUrban * 1000.0, mjPerKg));
        ctx.UpstreamFCRural = static_cast<float>(numbers::checkedDiv(mjRural * 1000.0, mjPerKg));
    } else {
        ctx.UpstreamFCUrban = 0.0f;
        ctx.UpstreamFCRural = 0.0f;
    }
}

void applyFuelAndUpstream(calc::CalcContext &ctx, bool countUpstream, UrbanRural &values, FuelBooking booking)
{
    setUpstreamFuelMass(ctx, countUpstream, values.urban[PMJ], values.rural[PMJ]);
    const bool road = booking == FuelBooking::Road;
    const double addOn = road ? double(ctx.AddOnFactor) : 1.0;
    for (int k = 0; k < PollutantCount; ++k) {
        const double factor = k == PMJ && !road ? 1.0 : double(ctx.CurFuelFactors[k + 1]);
        const double upstream = ctx.CurUpstreamFactors[k + 1];
        values.urban[k] = (values.urban[k] * factor + double(ctx.UpstreamFCUrban) * upstream) * addOn;
        values.rural[k] = (values.rural[k] * factor + double(ctx.UpstreamFCRural) * upstream) * addOn;
    }
}

namespace {

// set(k, value) writes field k of the LegField numbering.
template <class Set>
void writeResultsWith(db::Dataset &leg, const UrbanRural &values, double dpctBy, double dpctLand, Set set)
{
    // Nothing non-finite reaches the leg row.
    for (int k = 0; k < PollutantCount; ++k) {
        numbers::checkedFinite(values.urban[k]);
        numbers::checkedFinite(values.rural[k]);
    }
    numbers::checkedFinite(dpctBy);
    numbers::checkedFinite(dpctLand);
    if (!leg.isEditing())
        leg.edit();
    for (int k = 0; k < PollutantCount; ++k) {
        set(LfCOby + k, values.urban[k]);
        set(LfCOland + k, values.rural[k]);
    }
    set(LfDPctBy, dpctBy);
    set(LfDPctLand, dpctLand);
    set(LfEmisCalc, true);
}

} // namespace

void writeResults(db::Dataset &leg, const UrbanRural &values, double dpctBy, double dpctLand)
{
    static const FieldIndexes names = roadLegFields();
    writeResultsWith(leg, values, dpctBy, dpctLand, [&](int k, const QVariant &v) { leg.setValue(names.name(k), v); });
}

void writeResults(db::Dataset &leg, const FieldIndexes &f, const UrbanRural &values, double dpctBy, double dpctLand)
{
    writeResultsWith(leg, values, dpctBy, dpctLand, [&](int k, const QVariant &v) { f.setValue(leg, k, v); });
}

ElectricFactors readElectricFactors(const StromProView &stromPro, int prodId)
{
    const double co = stromPro.value(QStringLiteral("mgCO/kWh"), prodId);
    const double hc = stromPro.value(QStringLiteral("mgHC/kWh"), prodId);
    const double nox = stromPro.value(QStringLiteral("mgNOx/kWh"), prodId);
    const double co2 = stromPro.value(QStringLiteral("gCO2/kWh"), prodId);
    const double pm = stromPro.value(QStringLiteral("mgPartikler/kWh"), prodId);
    const double so2 = stromPro.value(QStringLiteral("mgSO2/kWh"), prodId);
    ElectricFactors f;
    f.gPerKWh = {co / 1000.0, hc / 1000.0, nox / 1000.0, co2, pm / 1000.0, so2 / 1000.0};
    f.text = stromPro.perKWhText(prodId);
    return f;
}

const ElectricFactors &KeptElectricFactors::get(const StromProView &stromPro, const db::Connection &systemDb, int prodId)
{
    if (!systemDb.readsStable()) {
        m_read = readElectricFactors(stromPro, prodId);
        return m_read;
    }
    if (m_epoch != systemDb.readEpoch()) {
        m_kept.clear();
        m_epoch = systemDb.readEpoch();
    }
    auto it = m_kept.find(prodId);
    if (it == m_kept.end())
        it = m_kept.emplace(prodId, readElectricFactors(stromPro, prodId)).first;
    return it->second;
}

ElectricPart electricPart(const ElectricFactors &factors, const calc::CalcContext &ctx, bool upstream,
                          const std::array<double, 4> &kWh, const RoadTypes &roads)
{
    constexpr double kMJPerKWh = 3.6;
    constexpr double kElectricityUpstreamShare = 0.0735;
    const std::array<double, 6> &g = factors.gPerKWh;
    const float *u99 = ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId];
    const double up = upstream ? 1.0 : 0.0;
    ElectricPart el;
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < 6; ++i)
            el.perKm[i] += (kWh[r] * g[i] + up * kWh[r] * u99[i + 1]) * roads.share[r];
        el.perKm[PMJ] += (kMJPerKWh * kWh[r] + up * kWh[r] * kMJPerKWh * kElectricityUpstreamShare) * roads.share[r];
    }
    el.text = factors.text;
    return el;
}

void writeByLoad(db::Dataset &leg, const FieldIndexes &f, UrbanRural values, double dpctBy, double dpctLand)
{
    const double share = numbers::checkedDiv(f.asDouble(leg, LfUserBlgTon), f.asDouble(leg, LfBlgAbs));
    values.scale(share);
    writeResults(leg, f, values, dpctBy, dpctLand);
    f.setValue(leg, LfVehShare, 100.0 * share);
    leg.post();
}

} // namespace vorn::models
