#include "tpbusf.h"

#include "models/calc/calccontext.h"
#include "models/keyedrow.h"
#include "platform/ui/ui.h"
#include "roadframe.h"

namespace vorn::models {

namespace {

const QString kNoRow = QStringLiteral("Busteknologi ikke fundet i PBilParm");
const QString kNoFormula = QStringLiteral("Fejl i TPBusF.CalcHot: Formel ikke fundet. Check tabel med formelnumre");
constexpr int kBusFormulas = 11;

struct Code {
    Pollutant pollutant;
    const char *emis;
};
// The hot codes and where their values go; "FC" gives the energy, CO2 and SO2.
constexpr Code kCodes[] = {{PCO, "CO"}, {PHC, "VOC"}, {PNOx, "NOx"}, {PPM, "PM"}, {PMJ, "FC"}};

// busHotValue at both loads of a row with a known formula; the formula is evaluated once.
LoadPair busHotValues(const BusParmRow &row, float V)
{
    const float v = clampSpeed(V, row.VMin, row.VMax);
    const double value = *hdvFormula(row.FormelID, row.p, v, kBusFormulas);
    return LoadPair{loadCorrected(value, row.LoadParm, 0), loadCorrected(value, row.LoadParm, 1)};
}

} // namespace

std::optional<double> busHotValue(const BusParmRow &row, int Load, float V)
{
    const float v = clampSpeed(V, row.VMin, row.VMax);
    const std::optional<double> value = hdvFormula(row.FormelID, row.p, v, kBusFormulas);
    if (!value)
        return std::nullopt;
    return loadCorrected(*value, row.LoadParm, Load);
}

TPBusF::TPBusF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &leg, calc::CalcContext &ctx)
    : e(systemDb), m_ui(ui), m_systemDb(systemDb), m_leg(leg), m_ctx(ctx)
{
    e.setTable(QStringLiteral("PBus"));
}

TPBusF::~TPBusF() = default;

std::optional<BusParmRow> TPBusF::parmRow(int ID, const QString &Emis)
{
    if (!m_parm)
        m_parm = std::make_unique<KeyedRow>(
            m_systemDb, QStringLiteral("PBusParm"), QStringList{QStringLiteral("ID"), QStringLiteral("Emis")},
            QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("E"),
                        QStringLiteral("Z"), QStringLiteral("I"), QStringLiteral("T"), QStringLiteral("RF"),
                        QStringLiteral("FormelID"), QStringLiteral("LoadParm"), QStringLiteral("VMax"), QStringLiteral("VMin")});
    // The model's own codes are kept by a plain number while reads are stable.
    int code = -1;
    for (size_t i = 0; i < std::size(kCodes) && code < 0; ++i)
        if (Emis == QLatin1String(kCodes[i].emis))
            code = int(i);
    const auto key = [&] { return QVariantList{ID, Emis}; };
    const double *v = nullptr;
    if (code >= 0)
        v = m_kept.find(*m_parm, (quint64(quint32(ID)) << 8) | quint64(code), key);
    else
        v = m_parm->find(key(), m_read) ? m_read.data() : nullptr;
    if (!v)
        return std::nullopt;
    BusParmRow r;
    r.p = HdvParams{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
    r.FormelID = int(v[9]);
    r.LoadParm = v[10];
    r.VMax = v[11];
    r.VMin = v[12];
    return r;
}

std::optional<BusParmRow> TPBusF::usableRow(int ID, const QString &Emis, ParameterRow &why)
{
    const std::optional<BusParmRow> row = parmRow(ID, Emis);
    if (!row)
        why = {ParameterRow::Missing, kNoRow};
    else if (!hdvFormulaKnown(row->FormelID, kBusFormulas))
        why = {ParameterRow::Unusable, kNoFormula};
    else
        return row;
    return std::nullopt;
}

double TPBusF::CalcHot(int ID, const QString &Emis, int Load, float V)
{
    ParameterRow why;
    const std::optional<BusParmRow> row = usableRow(ID, Emis, why);
    if (!row) {
        m_ui.showMessage(why.detail);
        return 0.0;
    }
    return *busHotValue(*row, Load, V);
}

void TPBusF::GetEmissions()
{
    if (!checkCatalogueRow(m_ui, m_leg, e, QStringLiteral(". Den valgte bil findes ikke i databasen"), QStringLiteral("Beskrivelse")))
        return;

    m_fields.resolve(m_leg);
    ReadScope reading(m_systemDb);
    const RoadTypes roads = readRoadTypes(m_leg, m_fields);
    const int vid = int(m_fields.asInt(m_leg, LfVID));
    const double l = m_fields.asDouble(m_leg, LfBlgPct) / 100.0;

    // Each code's row once per leg. A missing row or formula would leave a value out of a leg
    // marked computed: the leg is refused instead.
    std::vector<BusParmRow> rows;
    std::vector<Pollutant> pollutants;
    static const QStringList codes = codeNames(kCodes);
    const bool usable = checkCodeRows(m_ui, m_leg, QStringLiteral("bussen"), codes, [&](int i) {
        ParameterRow why;
        if (const std::optional<BusParmRow> row = usableRow(vid, codes.at(i), why)) {
            rows.push_back(*row);
            pollutants.push_back(kCodes[i].pollutant);
        }
        return why;
    });
    if (!usable)
        return;
    const auto x = loadInterpolated(roads, l, pollutants, [&rows](size_t i, float v) { return busHotValues(rows[i], v); },
                                    m_ctx);

    UrbanRural values = foldRoadTypes(x, roads);
    applyFuelAndUpstream(m_ctx, m_fields.asBool(m_leg, LfMedregnUpstream), values);
    values.scale(m_fields.asDouble(m_leg, LfVehShare) / 100.0);
    writeResults(m_leg, m_fields, values, roads.urbanShare(), roads.ruralShare());
    m_leg.post();
}

} // namespace vorn::models
