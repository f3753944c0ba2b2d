#include "coldmileageevap.h"

#include "models/calc/calccontext.h"
#include "models/keyedrow.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"

#include <vector>

namespace vorn::models {

namespace {

QString table(ColdMileageEvap::Vehicle v, const char *what)
{
    return QLatin1String(v == ColdMileageEvap::Vehicle::Car ? "Pbil" : "Vbil") + QLatin1String(what);
}

// The evaporation columns' classes 1 (warmest) .. 4; the two terms differ only in where the
// coldest class begins.
int temperatureClass(float T, float coldestBelow)
{
    if (T < coldestBelow)
        return 4;
    if (T < 12.5f)
        return 3;
    if (T < 22.5f)
        return 2;
    return 1;
}

// The codes the steps ask for, numbered for the kept rows.
enum Code { CodeCO = 0, CodeHC, CodeVOC, CodeNOX, CodePM, CodeFC, CodeCount };

const QString &codeText(int code)
{
    static const QString texts[CodeCount] = {QStringLiteral("CO"), QStringLiteral("HC"), QStringLiteral("VOC"),
                                             QStringLiteral("NOX"), QStringLiteral("PM"), QStringLiteral("FC")};
    return texts[code];
}

int codeOf(const QString &emis)
{
    for (int c = 0; c < CodeCount; ++c)
        if (emis == codeText(c))
            return c;
    return -1;
}

// Column order of the cold rows: the four coefficient sets, then bc.
enum { T1V1 = 0, T2V1 = 3, T1V2 = 6, T2V2 = 9, Bc = 12 };

} // namespace

ColdMileageEvap::ColdMileageEvap(Vehicle vehicle, ui::Ui &ui, db::Connection &systemDb, WarmValue warm)
    : m_vehicle(vehicle), m_ui(ui), m_db(systemDb), m_warm(std::move(warm))
{
}

ColdMileageEvap::~ColdMileageEvap() = default;

KeyedRow &ColdMileageEvap::coldRows()
{
    if (!m_cold)
        m_cold = std::make_unique<KeyedRow>(m_db, table(m_vehicle, "ParmCold"), QStringList{QStringLiteral("ID"), QStringLiteral("Emis")},
            QStringList{QStringLiteral("At1v1"), QStringLiteral("Bt1v1"), QStringLiteral("Ct1v1"), QStringLiteral("At2v1"),
                        QStringLiteral("Bt2v1"), QStringLiteral("Ct2v1"), QStringLiteral("At1v2"), QStringLiteral("Bt1v2"),
                        QStringLiteral("Ct1v2"), QStringLiteral("At2v2"), QStringLiteral("Bt2v2"), QStringLiteral("Ct2v2"),
                        QStringLiteral("bc")});
    return *m_cold;
}

KeyedRow &ColdMileageEvap::mileageRows()
{
    if (!m_mileage)
        m_mileage = std::make_unique<KeyedRow>(m_db, table(m_vehicle, "ParmMC"), QStringList{QStringLiteral("ID"), QStringLiteral("Emis")},
            QStringList{QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2"), QStringLiteral("B2"), QStringLiteral("Max")});
    return *m_mileage;
}

KeyedRow &ColdMileageEvap::evapRows()
{
    if (!m_evap) {
        QStringList cols;
        for (const char *prefix : {"RLc", "RLh", "HSc", "HSh"})
            for (int c = 1; c <= 4; ++c)
                cols << QLatin1String(prefix) + QString::number(c);
        m_evap = std::make_unique<KeyedRow>(m_db, table(m_vehicle, "ParmEvap"), QStringList{QStringLiteral("ID")}, cols);
    }
    return *m_evap;
}

const double *ColdMileageEvap::keptRow(KeyedRow &rows, KeptNumbers &kept, int ID, int code, const QString &Emis)
{
    const auto key = [&] { return QVariantList{ID, Emis}; };
    if (code < 0)
        return rows.find(key(), m_uncached) ? m_uncached.data() : nullptr;
    return kept.find(rows, (quint64(quint32(ID)) << 8) | quint64(code), key);
}

double ColdMileageEvap::CalcCold(int ID, const QString &Emis, float V, float T)
{
    return cold(ID, codeOf(Emis), Emis, V, T);
}

double ColdMileageEvap::cold(int ID, int code, const QString &Emis, float V, float T)
{
    if (m_vehicle == Vehicle::Car && ID >= 42)
        return 0.0;
    const double *row = keptRow(coldRows(), m_keptCold, ID, code, Emis);
    double a = 0, b = 0, c = 1, bc = 1;
    if (!row) {
        m_ui.showMessage(noColdRow(ID, Emis));
        if (m_vehicle == Vehicle::Van)
            return 0.0;
    } else {
        // Four tests in this order; a later match overrides an earlier one.
        int set = -1;
        if (V < 26 && T <= 15)
            set = T1V1;
        if (V < 26 && T > 15)
            set = T2V1;
        if (V > 25 && T <= 15)
            set = T1V2;
        if (V > 25 && T > 15)
            set = T2V2;
        if (set >= 0) {
            a = row[set];
            b = row[set + 1];
            c = row[set + 2];
        }
        bc = row[Bc];
    }
    const double warm = static_cast<float>(m_warm(ID, Emis, V));
    const double ratio = static_cast<float>(a * V + b * T + c);
    return (ratio - 1.0) * warm * bc;
}

QString ColdMileageEvap::noColdRow(int ID, const QString &Emis) const
{
    if (m_vehicle == Vehicle::Van)
        return QStringLiteral("cold Personbilteknologi ikke fundet i PBilParm");
    return QStringLiteral("Cold emisions: ") + QString::number(ID) + QLatin1Char(' ') + Emis + QLatin1Char(' ')
           + QStringLiteral(" Personbilteknologi ikke fundet i PBilParm");
}

ParameterRow ColdMileageEvap::coldRow(int ID, const QString &Emis)
{
    if (m_vehicle == Vehicle::Car && ID >= 42)
        return {};
    if (keptRow(coldRows(), m_keptCold, ID, codeOf(Emis), Emis))
        return {};
    return {ParameterRow::Missing, noColdRow(ID, Emis)};
}

double ColdMileageEvap::CalcMC(int ID, const QString &Emis, float V, float M)
{
    return mileage(ID, codeOf(Emis), Emis, V, M);
}

double ColdMileageEvap::mileage(int ID, int code, const QString &Emis, float V, float M)
{
    const double *row = keptRow(mileageRows(), m_keptMileage, ID, code, Emis);
    if (!row)
        return 1.0;
    enum { A1 = 0, B1, A2, B2, Max };
    double m = M;
    if (m > row[Max])
        m = row[Max];
    const double f19 = static_cast<float>(row[A1] * m + row[B1]);
    const double f63 = static_cast<float>(row[A2] * m + row[B2]);
    if (V < 19)
        return f19;
    if (V > 63)
        return f63;
    return f19 + (f63 - f19) * (double(V) - 19.0) / 44.0;
}

void ColdMileageEvap::applyMileage(int ID, float V, float M, PollVec &p)
{
    p[PCO] *= mileage(ID, CodeCO, codeText(CodeCO), V, M);
    p[PHC] *= mileage(ID, CodeHC, codeText(CodeHC), V, M);
    p[PNOx] *= mileage(ID, CodeNOX, codeText(CodeNOX), V, M);
}

double ColdMileageEvap::evaporationPerKm(int ID, bool coldStart, float T, double dist)
{
    const int c = coldStart ? 1 : 0;
    return numbers::checkedDiv(CalcHotSoak(ID, c, T), dist) + numbers::checkedDiv(CalcRunLoss(ID, c, T), dist);
}

PollVec ColdMileageEvap::coldExcess(int ID, const QString &hcCode, float T, float dc, const calc::CalcContext &ctx)
{
    constexpr float coldSpeed = 30.0f;
    PollVec excess{};
    excess[PCO] = cold(ID, CodeCO, codeText(CodeCO), coldSpeed, T) * dc;
    excess[PHC] = cold(ID, codeOf(hcCode), hcCode, coldSpeed, T) * dc;
    excess[PNOx] = cold(ID, CodeNOX, codeText(CodeNOX), coldSpeed, T) * dc;
    excess[PPM] = cold(ID, CodePM, codeText(CodePM), coldSpeed, T) * dc;
    excess[PMJ] = cold(ID, CodeFC, codeText(CodeFC), coldSpeed, T) * dc * ctx.CurFuelFactors[calc::FfMJPerKg] / 1000.0;
    excess[PCO2] = excess[PMJ] * ctx.CurFuelFactors[calc::FfGCO2PerMJ];
    excess[PSO2] = excess[PMJ] * ctx.CurFuelFactors[calc::FfGSO2PerMJ];
    return excess;
}

int ColdMileageEvap::runLossClass(float T)
{
    return temperatureClass(T, -2.5f);
}

int ColdMileageEvap::hotSoakClass(float T)
{
    return temperatureClass(T, 5.0f);
}

double ColdMileageEvap::evaporation(int ID, int ColdStart, int tempClass, bool runLoss)
{
    const double *row = m_keptEvap.find(evapRows(), quint64(quint32(ID)), [ID] { return QVariantList{ID}; });
    if (!row)
        return 0.0;
    // Columns: RLc1..4, RLh1..4, HSc1..4, HSh1..4.
    const int base = runLoss ? 0 : 8;
    if (ColdStart == 1)
        return row[base + tempClass - 1];
    if (ColdStart == 0)
        return row[base + 4 + tempClass - 1];
    return 0.0;
}

double ColdMileageEvap::CalcRunLoss(int ID, int ColdStart, float T)
{
    return evaporation(ID, ColdStart, runLossClass(T), true);
}

double ColdMileageEvap::CalcHotSoak(int ID, int ColdStart, float T)
{
    return evaporation(ID, ColdStart, hotSoakClass(T), false);
}

} // namespace vorn::models
