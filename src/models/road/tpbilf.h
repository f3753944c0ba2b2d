#pragma once
// The passenger car model: a leg by car, petrol or diesel (hot emissions by speed, Euro 5/6 and
// user fuel-use corrections, mileage correction, evaporation, cold start), electric (the
// electricity use by speed and the leg's electricity production method) or plug-in hybrid (both,
// mixed by the share of the distance driven on electricity).
#include "coldmileageevap.h"
#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "platform/db/dataset.h"

namespace vorn {
class StromProView;
}

namespace vorn::models {

class TPBilF : public calc::LegModel {
public:
    // leg: the passenger leg table, its current row the leg to compute; stromPro: the electricity
    // window's view of StromPro. The catalogue e (table Pbil) is opened by openTables().
    TPBilF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &leg, calc::CalcContext &ctx, const StromProView &stromPro);
    ~TPBilF() override;

    void openTables();

    void GetEmissions() override;

    // Hot per-km value of technology ID for code Emis ("CO", "VOC", "NOX", "PM", "FC", "kWh") at
    // speed V, from the car parameter cache of the context.
    double CalcHot(int ID, const QString &Emis, float V);
    double CalcCold(int ID, const QString &Emis, float V, float T) { return m_extras.CalcCold(ID, Emis, V, T); }
    double CalcMC(int ID, const QString &Emis, float V, float M) { return m_extras.CalcMC(ID, Emis, V, M); }
    double CalcRunLoss(int ID, int ColdStart, float T) { return m_extras.CalcRunLoss(ID, ColdStart, T); }
    double CalcHotSoak(int ID, int ColdStart, float T) { return m_extras.CalcHotSoak(ID, ColdStart, T); }

private:
    // CalcHot of the cache slot of the code (calc::CalcContext::carEmisIndex).
    double hot(int ID, int slot, float V);
    // Whether the cache holds the row of the slot; why not in CalcHot's words.
    ParameterRow hotRow(int ID, int slot) const;

    ui::Ui &m_ui;
    db::Connection &m_systemDb;
    db::Dataset &m_leg;
    calc::CalcContext &m_ctx;
    const StromProView &m_stromPro;

public:
    // The car catalogue (Pbil); core code keeps it on the current leg's car.
    db::Dataset e;

private:
    ColdMileageEvap m_extras;
    FieldIndexes m_fields = roadLegFields();
    KeptElectricFactors m_electric;
};

} // namespace vorn::models
