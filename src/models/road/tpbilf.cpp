#include "tpbilf.h"

#include "carformulas.h"
#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "models/keyedrow.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"
#include "roadframe.h"

namespace vorn::models {

namespace {

// The trip of the cold-distance formula.
constexpr double kTripKm = 9.0;

// The cache slots of the codes (calc::CalcContext::carEmisIndex).
enum CarSlot { SlotCO = 1, SlotVOC = 2, SlotNOX = 3, SlotPM = 5, SlotFC = 7, SlotKWh = 10 };

} // namespace

TPBilF::TPBilF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &leg, calc::CalcContext &ctx, const StromProView &stromPro)
    : m_ui(ui), m_systemDb(systemDb), m_leg(leg), m_ctx(ctx), m_stromPro(stromPro), e(systemDb),
      m_extras(ColdMileageEvap::Vehicle::Car, ui, systemDb,
               [this](int id, const QString &emis, float v) { return CalcHot(id, emis, v); })
{
    e.setTable(QStringLiteral("Pbil"));
}

TPBilF::~TPBilF() = default;

void TPBilF::openTables()
{
    e.open();
}

double TPBilF::CalcHot(int ID, const QString &Emis, float V)
{
    return hot(ID, calc::CalcContext::carEmisIndex(Emis), V);
}

ParameterRow TPBilF::hotRow(int ID, int slot) const
{
    if (ID >= 1 && ID <= calc::CalcContext::MaxVehicleId && m_ctx.PBilParmLoaded[ID][slot])
        return {};
    return {ParameterRow::Missing, QStringLiteral("Der er ikke indlæst parametre til denne bil") + QString::number(ID) + QLatin1Char(' ')
                                       + QString::number(slot)};
}

double TPBilF::hot(int ID, int slot, float V)
{
    if (const ParameterRow row = hotRow(ID, slot); row.state != ParameterRow::Usable) {
        m_ui.showMessage(row.detail);
        return 0.0;
    }
    const int range = carSpeedRange(m_ctx.PBilParmArr[ID][slot][0], V);
    const std::optional<double> value = carHotFormula(m_ctx.PBilFormelArr[ID][slot][range], m_ctx.PBilParmArr[ID][slot][range], V);
    if (!value) {
        m_ui.showMessage(QStringLiteral("Fejl i TPBilF.CalcHot: Formel ikke fundet. Check tabel med formelnumre"));
        return 0.0;
    }
    return *value;
}

void TPBilF::GetEmissions()
{
    if (!checkCatalogueRow(m_ui, m_leg, e, QStringLiteral(". Den valgte bil findes ikke i databasen."), QStringLiteral("Navn")))
        return;

    m_fields.resolve(m_leg);
    const QString fuelType = m_fields.asString(m_leg, LfFuelType);
    const bool combustionOnly = fuelType == QLatin1String("Benzin") || fuelType == QLatin1String("Diesel");
    const bool hybrid = fuelType == QLatin1String("Hybrid");
    const bool electric = fuelType == QLatin1String("El");
    if (!combustionOnly && !hybrid && !electric) {
        // A drive the model does not know is refused, not silently left with old results.
        m_ui.showMessage(refusalStart(m_leg) + QStringLiteral(". Bilens drivmiddel \"") + fuelType
                         + QStringLiteral("\" kendes ikke af beregningen."));
        return;
    }

    // The reference rows of one leg are read under one lock of the system database.
    ReadScope reading(m_systemDb);
    const RoadTypes roads = readRoadTypes(m_leg, m_fields);
    const int vid = int(m_fields.asInt(m_leg, LfVID));
    const bool upstream = m_fields.asBool(m_leg, LfMedregnUpstream);
    const double vehShare = m_fields.asDouble(m_leg, LfVehShare) / 100.0;
    const double u = roads.urbanShare();
    const double w = roads.ruralShare();

    // A missing parameter row would leave a value out of a leg marked computed: the leg is
    // refused once instead, before anything of it is formed.
    static const QStringList combustionCodes{QStringLiteral("CO"), QStringLiteral("VOC"), QStringLiteral("NOX"), QStringLiteral("PM"),
                                             QStringLiteral("FC")};
    const QString car = QStringLiteral("bilen");
    const auto hotRows = [&](int i) { return hotRow(vid, calc::CalcContext::carEmisIndex(combustionCodes.at(i))); };
    const auto coldRows = [&](int i) { return m_extras.coldRow(vid, combustionCodes.at(i)); };
    if (!electric
        && (!checkCodeRows(m_ui, m_leg, car, combustionCodes, hotRows) || !checkCodeRows(m_ui, m_leg, car, combustionCodes, coldRows)))
        return;
    if (!combustionOnly && !checkCodeRows(m_ui, m_leg, car, {QStringLiteral("kWh")}, [&](int) { return hotRow(vid, SlotKWh); }))
        return;

    // Combustion part, per km of the whole car, up to the fuel factors and the add-on factor.
    UrbanRural combustion;
    if (combustionOnly || hybrid) {
        const float fL = m_fields.asBool(m_leg, LfAnvL100Km)
            ? static_cast<float>(numbers::checkedDiv(m_fields.asDouble(m_leg, LfL100Km), m_fields.asDouble(m_leg, LfDL100Km)))
            : 1.0f;
        const float fE = static_cast<float>(m_fields.asDouble(m_leg, LfEURO56Correction));
        const double mjPerKg = m_ctx.CurFuelFactors[calc::FfMJPerKg];
        const double gCO2PerMJ = m_ctx.CurFuelFactors[calc::FfGCO2PerMJ];
        const double gSO2PerMJ = m_ctx.CurFuelFactors[calc::FfGSO2PerMJ];
        const float mileage = static_cast<float>(m_fields.asDouble(m_leg, LfSlitage));
        const double tempC = m_fields.asDouble(m_leg, LfTemp);
        const float temp = static_cast<float>(tempC);
        const bool cold = m_fields.asBool(m_leg, LfKold);
        const double factor = double(fE) * double(fL);

        std::array<PollVec, 4> x{};
        for (int r = 0; r < 4; ++r) {
            const float v = static_cast<float>(roads.speed[r]);
            PollVec &p = x[r];
            p[PCO] = hot(vid, SlotCO, v) * factor;
            p[PHC] = hot(vid, SlotVOC, v) * factor;
            p[PNOx] = hot(vid, SlotNOX, v) * factor;
            p[PPM] = hot(vid, SlotPM, v) * factor;
            p[PMJ] = hot(vid, SlotFC, v) * mjPerKg / 1000.0 * factor;
            p[PCO2] = p[PMJ] * gCO2PerMJ;
            p[PSO2] = p[PMJ] * gSO2PerMJ;
            m_extras.applyMileage(vid, v, mileage, p);
        }

        // Evaporation per trip, from the warm-start columns when the engine starts warm.
        const double evaporation = m_extras.evaporationPerKm(vid, cold, temp, roads.dist);
        for (PollVec &p : x)
            p[PHC] += evaporation;

        // Cold distance of a 9 km trip at this temperature, at most the leg.
        float dc = static_cast<float>((0.6474 - 0.02545 * kTripKm - (0.00974 - 0.000385 * kTripKm) * tempC) * kTripKm);
        if (dc > roads.dist)
            dc = static_cast<float>(roads.dist);
        const PollVec excess = m_extras.coldExcess(vid, QStringLiteral("VOC"), temp, dc, m_ctx);
        const double k = cold ? 1.0 : 0.0;
        for (PollVec &p : x)
            for (int i = 0; i < PollutantCount; ++i)
                p[i] += k * numbers::checkedDiv(excess[i], roads.dist);

        combustion = foldRoadTypes(x, roads);
        applyFuelAndUpstream(m_ctx, upstream, combustion);
        combustion.scale(vehShare);
    }

    if (combustionOnly) {
        writeResults(m_leg, m_fields, combustion, u, w);
        m_leg.post();
        return;
    }

    // Electric part: electricity by speed, the production method's factors, all booked as rural.
    ElectricPart el;
    {
        const float fEl = m_fields.asBool(m_leg, LfAnvElPerKm)
            ? static_cast<float>(numbers::checkedDiv(m_fields.asDouble(m_leg, LfElPerKm), m_fields.asDouble(m_leg, LfDElPerKm)))
            : 1.0f;
        std::array<double, 4> kWh{};
        for (int r = 0; r < 4; ++r)
            kWh[r] = hot(vid, SlotKWh, static_cast<float>(roads.speed[r])) * fEl;
        el = electricPart(m_electric.get(m_stromPro, m_systemDb, int(m_fields.asInt(m_leg, LfElprod))), m_ctx, upstream, kWh, roads);
        for (double &v : el.perKm)
            v *= vehShare;
    }

    UrbanRural result;
    double dpctBy = 0.0;
    double dpctLand = 1.0;
    if (electric) {
        result.rural = el.perKm;
    } else {
        // Plug-in hybrid: e is the share of the distance driven on electricity. The combustion
        // part is counted once, through the fractions; the rural fields carry both parts.
        const double elKm = m_fields.asBool(m_leg, LfAnvHybridKmEL) ? m_fields.asDouble(m_leg, LfHybridKmEL)
                                                                             : m_fields.asDouble(m_leg, LfDHybridKmEL);
        const float e = roads.dist > elKm ? static_cast<float>(numbers::checkedDiv(elKm, roads.dist)) : 1.0f;
        const double oneMinusE = static_cast<float>(1.0f - e);
        dpctBy = u * oneMinusE;
        dpctLand = w * oneMinusE + double(e);
        for (int k = 0; k < PollutantCount; ++k) {
            result.urban[k] = e < 1.0f ? combustion.urban[k] : 0.0;
            result.rural[k] = dpctLand > 0 ? (w * oneMinusE * combustion.rural[k] + double(e) * el.perKm[k]) / dpctLand : 0.0;
        }
    }
    writeResults(m_leg, m_fields, result, dpctBy, dpctLand);
    m_fields.setValue(m_leg, LfElProdData, el.text);
    m_leg.post();
}

} // namespace vorn::models
