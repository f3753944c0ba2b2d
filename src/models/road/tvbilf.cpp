#include "tvbilf.h"

#include "models/calc/calccontext.h"
#include "models/keyedrow.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"
#include "roadframe.h"

namespace vorn::models {

namespace {

const QString kNoRow = QStringLiteral("Varebil ikke fundet i VBilParm");
const QString kNoFormula = QStringLiteral("Fejl i TVBilF.CalcHot: Formel ikke fundet. Check tabel med formelnumre");

struct Code {
    Pollutant pollutant;
    const char *emis;
};
constexpr Code kCodes[] = {{PCO, "CO"}, {PHC, "HC"}, {PNOx, "NOX"}, {PPM, "PM"}, {PMJ, "FC"}};

} // namespace

bool vanFormulaKnown(int formula)
{
    return formula >= 1 && formula <= 3;
}

std::optional<double> vanHotValue(const VanParmRow &row, double V)
{
    if (row.VMax > 0 && V > row.VMax)
        V = row.VMax;
    const double q = row.A * V * V + row.B * V + row.C;
    switch (row.FormelID) {
    case 1:
    case 2:
        return q * (1 - row.D);
    case 3:
        return numbers::checkedDiv(q, row.F);
    default:
        return std::nullopt;
    }
}

float vanColdDistance(double dist, double temp)
{
    const float l = static_cast<float>(dist < 9 ? dist : 9.0);
    return static_cast<float>((0.6474 - 0.02545 * l - (0.00974 - 0.000385 * l) * temp) * l);
}

TVBilF::TVBilF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &leg, calc::CalcContext &ctx)
    : e(systemDb), m_ui(ui), m_systemDb(systemDb), m_leg(leg), m_ctx(ctx),
      m_extras(ColdMileageEvap::Vehicle::Van, ui, systemDb,
               [this](int id, const QString &emis, float v) { return CalcHot(id, emis, 0, v); })
{
    e.setTable(QStringLiteral("Vbil"));
}

TVBilF::~TVBilF() = default;

std::optional<VanParmRow> TVBilF::parmRow(int ID, const QString &Emis, int Load)
{
    if (!m_parm)
        m_parm = std::make_unique<KeyedRow>(
            m_systemDb, QStringLiteral("VBilParm"),
            QStringList{QStringLiteral("ID"), QStringLiteral("Emis"), QStringLiteral("Load")},
            QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("F"),
                        QStringLiteral("FormelID"), QStringLiteral("VMax")});
    // The model's own codes at load 0 or 1 are kept by a plain number while reads are stable.
    int code = -1;
    for (size_t i = 0; i < std::size(kCodes) && code < 0; ++i)
        if (Emis == QLatin1String(kCodes[i].emis))
            code = int(i);
    const auto key = [&] { return QVariantList{ID, Emis, Load}; };
    const double *v = nullptr;
    if (code >= 0 && (Load == 0 || Load == 1))
        v = m_kept.find(*m_parm, (quint64(quint32(ID)) << 8) | quint64(code * 2 + Load), key);
    else
        v = m_parm->find(key(), m_read) ? m_read.data() : nullptr;
    if (!v)
        return std::nullopt;
    return VanParmRow{v[0], v[1], v[2], v[3], v[4], int(v[5]), v[6]};
}

std::optional<VanParmRow> TVBilF::usableRow(int ID, const QString &Emis, int Load, ParameterRow &why)
{
    const std::optional<VanParmRow> row = parmRow(ID, Emis, Load);
    if (!row)
        why = {ParameterRow::Missing, kNoRow};
    else if (!vanFormulaKnown(row->FormelID))
        why = {ParameterRow::Unusable, kNoFormula};
    else
        return row;
    return std::nullopt;
}

double TVBilF::CalcHot(int ID, const QString &Emis, int Load, float V)
{
    ParameterRow why;
    const std::optional<VanParmRow> row = usableRow(ID, Emis, Load, why);
    if (!row) {
        m_ui.showMessage(why.detail);
        return 0.0;
    }
    return *vanHotValue(*row, V);
}

void TVBilF::GetEmissions()
{
    if (!checkCatalogueRow(m_ui, m_leg, e, QStringLiteral(". Den valgte bil findes ikke i databasen"), QStringLiteral("Navn")))
        return;

    m_fields.resolve(m_leg);
    ReadScope reading(m_systemDb);
    const RoadTypes roads = readRoadTypes(m_leg, m_fields);
    const int vid = int(m_fields.asInt(m_leg, LfVID));
    const float mileage = static_cast<float>(m_fields.asDouble(m_leg, LfSlitage));
    const double tempC = m_fields.asDouble(m_leg, LfTemp);
    const float temp = static_cast<float>(tempC);
    const bool cold = m_fields.asBool(m_leg, LfKold);

    // A missing warm or cold-start row would leave a value out of a leg marked computed, and
    // formula 3 with F = 0 has no value: the leg is refused instead.
    VanParmRow rows[std::size(kCodes)];
    static const QStringList codes = codeNames(kCodes);
    const QString van = QStringLiteral("varebilen");
    const bool usable = checkCodeRows(m_ui, m_leg, van, codes, [&](int i) {
        ParameterRow why;
        const std::optional<VanParmRow> row = usableRow(vid, codes.at(i), 0, why);
        if (row && row->FormelID == 3 && row->F == 0)
            return ParameterRow{ParameterRow::Unusable,
                                QStringLiteral("Rækken for %1 i tabellen VBilParm har formel 3 med F = 0: der kan ikke divideres med 0.")
                                    .arg(m_parm->keyText({vid, codes.at(i), 0}))};
        if (row)
            rows[i] = *row;
        return why;
    });
    if (!usable || !checkCodeRows(m_ui, m_leg, van, codes, [&](int i) { return m_extras.coldRow(vid, codes.at(i)); }))
        return;

    std::array<PollVec, 4> x{};
    for (int r = 0; r < 4; ++r) {
        // A road type the leg does not use counts 0 and is not evaluated.
        if (!(roads.share[r] > 0))
            continue;
        const float v = static_cast<float>(roads.speed[r]);
        PollVec &p = x[r];
        for (size_t i = 0; i < std::size(kCodes); ++i)
            p[kCodes[i].pollutant] = *vanHotValue(rows[i], v);
        setFuelValues(p, p[PMJ], m_ctx);
        m_extras.applyMileage(vid, v, mileage, p);
    }

    // Evaporation per trip, from the warm-start columns when the engine starts warm.
    const double evaporation = m_extras.evaporationPerKm(vid, cold, temp, roads.dist);
    for (PollVec &p : x)
        p[PHC] += evaporation;

    // Cold-start excess over the cold distance of this leg, counted only for a cold start.
    const float dc = vanColdDistance(roads.dist, tempC);
    const PollVec excess = m_extras.coldExcess(vid, QStringLiteral("HC"), temp, dc, m_ctx);
    const double k = cold ? 1.0 : 0.0;
    for (PollVec &p : x)
        for (int i = 0; i < PollutantCount; ++i)
            p[i] += k * numbers::checkedDiv(excess[i], roads.dist);

    UrbanRural values = foldRoadTypes(x, roads);
    applyFuelAndUpstream(m_ctx, m_fields.asBool(m_leg, LfMedregnUpstream), values);
    writeByLoad(m_leg, m_fields, values, roads.urbanShare(), roads.ruralShare());
}

} // namespace vorn::models
