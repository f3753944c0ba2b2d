#include "calccontext.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/ui/ui.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

namespace vorn::calc {

namespace {

// Column positions of a "select *" result by name (case-insensitive, as the tables spell some
// names differently from the code); a missing column is an error.
std::vector<int> columnsOf(const QSqlRecord &rec, const QString &table, std::initializer_list<const char *> names)
{
    std::vector<int> out;
    for (const char *n : names) {
        const QString name = QLatin1String(n);
        int found = -1;
        for (int i = 0; i < rec.count() && found < 0; ++i)
            if (rec.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            throw DbError(QStringLiteral("Tabellen %1 mangler feltet %2.").arg(table, name));
        out.push_back(found);
    }
    return out;
}

float single(const QVariant &v)
{
    return static_cast<float>(v.toDouble());
}

// The leg fields prepare() reads.
enum LegField { LfFuelID, LfMedregnOvrForbrug, LfOvrForbrugPct, LfMedregnTomKorsel, LfTomkorselPct, LegFieldCount };
const char *const kLegFields[] = {"FuelID", "MedregnOvrForbrug", "OvrForbrugPct", "MedregnTomKorsel", "TomkorselPct"};
static_assert(std::size(kLegFields) == LegFieldCount);

} // namespace

CalcContext::CalcContext(Side side) : m_side(side), m_legFields(kLegFields) {}

int CalcContext::carEmisIndex(const QString &emis)
{
    if (emis == QLatin1String("CO"))
        return 1;
    if (emis == QLatin1String("VOC"))
        return 2;
    if (emis == QLatin1String("NOX"))
        return 3;
    if (emis == QLatin1String("PM"))
        return 5;
    if (emis == QLatin1String("FC"))
        return 7;
    if (emis == QLatin1String("CH4"))
        return 8;
    if (emis == QLatin1String("kWh"))
        return 10;
    return 9;
}

int CalcContext::lorryEmisIndex(const QString &emis)
{
    const int i = carEmisIndex(emis);
    return i > 7 ? 9 : i;
}

void CalcContext::LoadFuelTable(db::Connection &systemDb)
{
    QSqlQuery q = systemDb.query(QStringLiteral("select * from Fuel"));
    const QSqlRecord rec = q.record();
    const std::vector<int> id = columnsOf(rec, QStringLiteral("Fuel"), {"ID"});
    // Elements 1..11 of the factor row in their order.
    const std::vector<int> factors = columnsOf(rec, QStringLiteral("Fuel"),
        {"CO", "HC", "NOx", "CO2", "PA", "SO2", "MJ", "gCO2PerMJ", "MJPerKg", "VgtFylde", "gSO2PerMJ"});
    const std::vector<int> upstream = columnsOf(rec, QStringLiteral("Fuel"), {"uCO", "uHC", "uNOx", "uCO2", "uPA", "uSO2", "uMJ"});
    m_fuelIds.clear();
    m_otherFuels.clear();
    while (q.next()) {
        const int fuel = q.value(id[0]).toInt();
        if (fuel == 0)
            continue; // a leg without a fuel reads FuelID 0
        m_fuelIds.insert(fuel);
        if (fuel >= 1 && fuel <= 99) {
            for (int k = 0; k < 11; ++k)
                FuelFactors[fuel][k + 1] = single(q.value(factors[k]));
            for (int k = 0; k < 7; ++k)
                UpstreamFactors[fuel][k + 1] = single(q.value(upstream[k]));
        } else if (fuel != 100) {
            OtherFuel &o = m_otherFuels[fuel];
            for (int k = 0; k < 11; ++k)
                o.factors[k + 1] = single(q.value(factors[k]));
            for (int k = 0; k < 7; ++k)
                o.upstream[k + 1] = single(q.value(upstream[k]));
        } else {
            // Row 100 is the neutral fuel whatever the table holds.
            for (int k = 1; k <= 7; ++k) {
                FuelFactors[100][k] = 1.0f;
                UpstreamFactors[100][k] = 1.0f;
            }
        }
    }
    q.finish();
}

void CalcContext::LoadPBilParm(db::Connection &systemDb, ui::Ui &ui)
{
    for (auto &row : PBilParmLoaded)
        std::fill(std::begin(row), std::end(row), false);
    QSqlQuery q = systemDb.query(QStringLiteral("select * from PBilParm"));
    const QSqlRecord rec = q.record();
    const QString table = QStringLiteral("PBilParm");
    const std::vector<int> key = columnsOf(rec, table, {"ID", "Emis"});
    const std::vector<int> set1 = columnsOf(rec, table, {"A1", "B1", "G1", "D1", "E1", "Z1", "I1", "T1", "RF1", "Vmax1"});
    const std::vector<int> set2 = columnsOf(rec, table, {"A2", "B2", "G2", "D2", "E2", "Z2", "I2", "T2", "RF2", "Vmax2"});
    const std::vector<int> formula = columnsOf(rec, table, {"FormelID1", "FormelID2"});
    while (q.next()) {
        const int vid = q.value(key[0]).toInt();
        if (vid < 1) {
            ui.showMessage(QStringLiteral("VID < 1"));
            continue;
        }
        if (vid > MaxVehicleId)
            continue;
        const int slot = carEmisIndex(q.value(key[1]).toString());
        for (int p = 0; p < CarParmCount; ++p) {
            PBilParmArr[vid][slot][0][p] = single(q.value(set1[p]));
            PBilParmArr[vid][slot][1][p] = single(q.value(set2[p]));
        }
        PBilFormelArr[vid][slot][0] = q.value(formula[0]).toInt();
        PBilFormelArr[vid][slot][1] = q.value(formula[1]).toInt();
        PBilParmLoaded[vid][slot] = true;
    }
    q.finish();
}

void CalcContext::LoadLbilParm(db::Connection &systemDb)
{
    for (auto &row : LbilParmLoaded)
        std::fill(std::begin(row), std::end(row), false);
    QSqlQuery q = systemDb.query(QStringLiteral("select * from LBilParm"));
    const QSqlRecord rec = q.record();
    const QString table = QStringLiteral("LBilParm");
    const std::vector<int> key = columnsOf(rec, table, {"ID", "Emis"});
    const std::vector<int> parms = columnsOf(rec, table, {"A", "B", "G", "D", "E", "Z", "I", "T", "RF", "LoadParm"});
    const std::vector<int> formula = columnsOf(rec, table, {"FormelID"});
    while (q.next()) {
        const int vid = q.value(key[0]).toInt();
        if (vid < 1 || vid > MaxVehicleId)
            continue;
        const int slot = lorryEmisIndex(q.value(key[1]).toString());
        for (int p = 0; p < LorryParmCount; ++p)
            LbilParmArr[vid][slot][p] = single(q.value(parms[p]));
        LbilFormelArr[vid][slot] = q.value(formula[0]).toInt();
        LbilParmLoaded[vid][slot] = true;
    }
    q.finish();
}

bool CalcContext::hasFuel(int fuelId) const
{
    return fuelId != 0 && m_fuelIds.contains(fuelId);
}

void CalcContext::prepare(const db::Dataset &leg, int modeNo)
{
    m_legFields.resolve(leg);
    const models::FieldIndexes &f = m_legFields;
    const qint64 fuel = f.asInt(leg, LfFuelID);
    const auto other = m_otherFuels.constFind(int(fuel));
    if (fuel >= 1 && fuel <= MaxFuelId) {
        std::copy(std::begin(FuelFactors[fuel]), std::end(FuelFactors[fuel]), std::begin(CurFuelFactors));
        std::copy(std::begin(UpstreamFactors[fuel]), std::end(UpstreamFactors[fuel]), std::begin(CurUpstreamFactors));
    } else if (other != m_otherFuels.constEnd() && qint64(other.key()) == fuel) {
        std::copy(std::begin(other->factors), std::end(other->factors), std::begin(CurFuelFactors));
        std::copy(std::begin(other->upstream), std::end(other->upstream), std::begin(CurUpstreamFactors));
    } else {
        // No fuel chosen: nothing outside the table is read.
        std::fill(std::begin(CurFuelFactors), std::end(CurFuelFactors), 0.0f);
        std::fill(std::begin(CurUpstreamFactors), std::end(CurUpstreamFactors), 0.0f);
    }
    float k = 0.0f;
    if (m_side == Side::Passenger && modeNo == 3)
        k = 0.036f;
    else if (m_side == Side::Freight && modeNo == 4)
        k = 0.02f;
    OvrForbrugShare = f.asBool(leg, LfMedregnOvrForbrug) ? static_cast<float>(f.asDouble(leg, LfOvrForbrugPct) / 100.0) : 0.0f;
    TomKorselShare = f.asBool(leg, LfMedregnTomKorsel) ? static_cast<float>(f.asDouble(leg, LfTomkorselPct) / 100.0) : 0.0f;
    const double factor = (1.0 + double(OvrForbrugShare)) * (1.0 + double(TomKorselShare)) / (1.0 + double(k));
    AddOnFactor = static_cast<float>(factor);
}

} // namespace vorn::calc
