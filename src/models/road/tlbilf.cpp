#include "tlbilf.h"

#include "hdvformulas.h"
#include "models/calc/calccontext.h"
#include "platform/ui/ui.h"
#include "roadframe.h"

namespace vorn::models {

namespace {

const QString kNoFormula = QStringLiteral("Fejl i TLbilF.CalcHot: Formel ikke fundet. Check tabel med formelnumre");

struct Code {
    Pollutant pollutant;
    int slot;
    const char *emis; // the code of the slot's LBilParm rows
};
constexpr Code kCodes[] = {{PCO, 1, "CO"}, {PHC, 2, "VOC"}, {PNOx, 3, "NOX"}, {PPM, 5, "PM"}, {PMJ, 7, "FC"}};
constexpr int kWhSlot = 9;

bool loaded(const calc::CalcContext &ctx, int ID, int Slot)
{
    return ID >= 1 && ID <= calc::CalcContext::MaxVehicleId && Slot >= 1 && Slot <= calc::CalcContext::LorrySlots
           && ctx.LbilParmLoaded[ID][Slot];
}

HdvParams params(const float *a)
{
    using namespace calc;
    return HdvParams{a[LpA], a[LpB], a[LpG], a[LpD], a[LpE], a[LpZ], a[LpI], a[LpT], a[LpRF]};
}

} // namespace

TLbilF::TLbilF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &leg, calc::CalcContext &ctx, const StromProView &stromPro)
    : e(systemDb), m_ui(ui), m_systemDb(systemDb), m_leg(leg), m_ctx(ctx), m_stromPro(stromPro)
{
    e.setTable(QStringLiteral("Lbil"));
}

ParameterRow TLbilF::parameterRow(int ID, int Slot) const
{
    if (!loaded(m_ctx, ID, Slot))
        return {ParameterRow::Missing, QStringLiteral("Der er ikke indlæst parametre til denne lastbil") + QString::number(ID)
                                           + QLatin1Char(' ') + QString::number(Slot)};
    if (!hdvFormulaKnown(m_ctx.LbilFormelArr[ID][Slot]))
        return {ParameterRow::Unusable, kNoFormula};
    return {};
}

double TLbilF::CalcHot(int ID, int Slot, int Load, float V)
{
    const ParameterRow row = parameterRow(ID, Slot);
    if (row.state != ParameterRow::Usable) {
        m_ui.showMessage(row.detail);
        return 0.0;
    }
    return hotValue(ID, Slot, Load, V);
}

double TLbilF::formulaValue(int ID, int Slot, float V)
{
    const float *p = m_ctx.LbilParmArr[ID][Slot];
    const int formula = m_ctx.LbilFormelArr[ID][Slot];
    HotMemo::KeyBuilder key;
    key.add(formula).add(V);
    for (int k = calc::LpA; k <= calc::LpRF; ++k)
        key.add(p[k]);
    return m_memo.value(key.key, [&] { return *hdvFormula(formula, params(p), V); });
}

double TLbilF::hotValue(int ID, int Slot, int Load, float V)
{
    return loadCorrected(formulaValue(ID, Slot, V), m_ctx.LbilParmArr[ID][Slot][calc::LpLoadParm], Load);
}

LoadPair TLbilF::hotValues(int ID, int Slot, float V)
{
    // The formula does not depend on the load: evaluated once for both.
    const double value = formulaValue(ID, Slot, V);
    const double loadParm = m_ctx.LbilParmArr[ID][Slot][calc::LpLoadParm];
    return LoadPair{loadCorrected(value, loadParm, 0), loadCorrected(value, loadParm, 1)};
}

void TLbilF::GetEmissions()
{
    if (!checkCatalogueRow(m_ui, m_leg, e, QStringLiteral(". Den valgte lastbil findes ikke i databasen"), QStringLiteral("Navn")))
        return;
    m_fields.resolve(m_leg);
    const int vid = int(m_fields.asInt(m_leg, LfVID));
    if (m_fields.asString(m_leg, LfFuelType) == QLatin1String("El")) {
        electric(vid);
        return;
    }

    const RoadTypes roads = readRoadTypes(m_leg, m_fields);
    // A missing parameter row would leave a value out of a leg marked computed: refused instead.
    // Each row is checked once; its values then need no check.
    static const std::array<Pollutant, std::size(kCodes)> pollutants = [] {
        std::array<Pollutant, std::size(kCodes)> out{};
        for (size_t i = 0; i < std::size(kCodes); ++i)
            out[i] = kCodes[i].pollutant;
        return out;
    }();
    static const QStringList codes = codeNames(kCodes);
    if (!checkCodeRows(m_ui, m_leg, QStringLiteral("lastbilen"), codes, [&](int i) { return parameterRow(vid, kCodes[i].slot); }))
        return;
    const auto x = loadInterpolated(roads, m_fields.asDouble(m_leg, LfBlgPct) / 100.0, pollutants,
                                    [this, vid](size_t i, float v) { return hotValues(vid, kCodes[i].slot, v); }, m_ctx);

    UrbanRural values = foldRoadTypes(x, roads);
    applyFuelAndUpstream(m_ctx, m_fields.asBool(m_leg, LfMedregnUpstream), values);
    writeByLoad(m_leg, m_fields, values, roads.urbanShare(), roads.ruralShare());
}

void TLbilF::electric(int vid)
{
    const auto kWhRow = [&](int) { return parameterRow(vid, kWhSlot); };
    if (!checkCodeRows(m_ui, m_leg, QStringLiteral("lastbilen"), {QStringLiteral("kWh")}, kWhRow))
        return;
    const RoadTypes roads = readRoadTypes(m_leg, m_fields);
    const double l = m_fields.asDouble(m_leg, LfBlgPct) / 100.0;
    std::array<double, 4> kWh{};
    for (int r = 0; r < 4; ++r)
        if (roads.share[r] > 0) {
            const float v = static_cast<float>(roads.speed[r]);
            const LoadPair pair = hotValues(vid, kWhSlot, v);
            kWh[r] = l * pair.full + (1 - l) * pair.empty;
        }
    const int method = int(m_fields.asInt(m_leg, LfElprod));
    ElectricPart el = electricPart(m_electric.get(m_stromPro, m_systemDb, method == 0 ? 2 : method), m_ctx,
                                   m_fields.asBool(m_leg, LfMedregnUpstream), kWh, roads);
    // All of it rural, as for the electric car, so nothing is lost from the totals; the add-on
    // factor (extra consumption, empty running) as for a diesel lorry.
    UrbanRural values;
    for (int k = 0; k < PollutantCount; ++k)
        values.rural[k] = el.perKm[k] * m_ctx.AddOnFactor;
    if (!m_leg.isEditing())
        m_leg.edit();
    m_fields.setValue(m_leg, LfElProdData, el.text);
    writeByLoad(m_leg, m_fields, values, 0.0, 1.0);
}

} // namespace vorn::models
