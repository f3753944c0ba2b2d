#pragma once
// Cold-start excess, mileage (wear) correction and the two evaporation terms of a light road
// vehicle, once for the car (PbilParmCold, PbilParmMC, PbilParmEvap) and the van
// (VbilParmCold, VbilParmMC, VbilParmEvap). Every call reads its row by key from the table as it
// is now.
#include "models/calc/modeltypes.h"
#include "models/keyedrow.h"
#include "roadframe.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vorn::models {

class ColdMileageEvap {
public:
    enum class Vehicle { Car, Van };
    // The warm per-km value of the technology and code at speed V.
    using WarmValue = std::function<double(int id, const QString &emis, float v)>;

    ColdMileageEvap(Vehicle vehicle, ui::Ui &ui, db::Connection &systemDb, WarmValue warm);
    ~ColdMileageEvap();
    ColdMileageEvap(const ColdMileageEvap &) = delete;
    ColdMileageEvap &operator=(const ColdMileageEvap &) = delete;

    // Excess per km of cold driving at speed V and outdoor temperature T: (R - 1) x W x bc with
    // R = A V + B T + C from the row's temperature and speed class.
    double CalcCold(int ID, const QString &Emis, float V, float T);
    // Wear factor at speed V and mileage M: linear in M at 19 and 63 km/h, interpolated between.
    double CalcMC(int ID, const QString &Emis, float V, float M);
    // Grams per trip; ColdStart 1 for a cold start, 0 for a warm one.
    double CalcRunLoss(int ID, int ColdStart, float T);
    double CalcHotSoak(int ID, int ColdStart, float T);

    // The steps of a leg built on these: CO, HC and NOx times their wear factors at speed V;
    // the evaporation of one trip per km of a leg of dist km; the cold-start excess of one trip
    // over dc cold km at 30 km/h, in the pollutant order (energy, CO2 and SO2 from the fuel
    // factors of ctx), hcCode the table's hydrocarbon code.
    void applyMileage(int ID, float V, float M, PollVec &p);
    double evaporationPerKm(int ID, bool coldStart, float T, double dist);
    PollVec coldExcess(int ID, const QString &hcCode, float T, float dc, const calc::CalcContext &ctx);

    // The cold-start row of ID and Emis as CalcCold asks for it: missing, with CalcCold's message
    // for it, when the table has none (the car's technologies from 42 on ask for none). The
    // mileage and evaporation rows need no check: without one the factor is 1 and the terms 0.
    ParameterRow coldRow(int ID, const QString &Emis);

    // Temperature class of the evaporation columns (1 warmest .. 4 coldest).
    static int runLossClass(float T);
    static int hotSoakClass(float T);

private:
    // code: the number of Emis among the codes the steps use, -1 for another text.
    double cold(int ID, int code, const QString &Emis, float V, float T);
    // The message of a missing cold-start row.
    QString noColdRow(int ID, const QString &Emis) const;
    double mileage(int ID, int code, const QString &Emis, float V, float M);
    double evaporation(int ID, int ColdStart, int tempClass, bool runLoss);
    KeyedRow &coldRows();
    KeyedRow &mileageRows();
    KeyedRow &evapRows();
    // The row of ID and Emis, nullptr for none.
    const double *keptRow(KeyedRow &rows, KeptNumbers &kept, int ID, int code, const QString &Emis);

    Vehicle m_vehicle;
    ui::Ui &m_ui;
    db::Connection &m_db;
    WarmValue m_warm;
    std::unique_ptr<KeyedRow> m_cold;
    std::unique_ptr<KeyedRow> m_mileage;
    std::unique_ptr<KeyedRow> m_evap;
    KeptNumbers m_keptCold;
    KeptNumbers m_keptMileage;
    KeptNumbers m_keptEvap;
    std::vector<double> m_uncached;
};

} // namespace vorn::models
