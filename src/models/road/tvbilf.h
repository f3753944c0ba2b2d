#pragma once
// The van model: a freight leg by van, warm emissions by speed with mileage correction,
// evaporation and cold start as for the petrol and diesel car, for the chain's share of the van
// by its load.
#include "coldmileageevap.h"
#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "models/keyedrow.h"
#include "platform/db/dataset.h"
#include "roadframe.h"

#include <memory>
#include <optional>

namespace vorn::models {

// One VBilParm row.
struct VanParmRow {
    double A = 0, B = 0, C = 0, D = 0, F = 0;
    int FormelID = 0;
    double VMax = 0; // top of the row's speed range; 0: no limit
};

// Formulas 1 and 2: (A V^2 + B V + C)(1 - D); 3: (A V^2 + B V + C) / F; nullopt for others.
// Above VMax the row gives its value at VMax: its source function holds only up to there.
std::optional<double> vanHotValue(const VanParmRow &row, double V);
// Whether vanHotValue knows the formula number.
bool vanFormulaKnown(int formula);

// Cold distance (km) of a leg: l = the leg's distance up to 9 km, then
// (0.6474 - 0.02545 l - (0.00974 - 0.000385 l) T) l, not capped.
float vanColdDistance(double dist, double temp);

class TVBilF : public calc::LegModel {
public:
    // leg: the freight leg table, its current row the leg to compute.
    TVBilF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &leg, calc::CalcContext &ctx);
    ~TVBilF() override;

    void GetEmissions() override;

    // Warm per-km value of van technology ID for code Emis ("CO", "HC", "NOX", "PM", "FC") at
    // load Load and speed V, from VBilParm as it is now; 0 with a message when the row or its
    // formula is missing.
    double CalcHot(int ID, const QString &Emis, int Load, float V);
    double CalcCold(int ID, const QString &Emis, float V, float T) { return m_extras.CalcCold(ID, Emis, V, T); }
    double CalcMC(int ID, const QString &Emis, float V, float M) { return m_extras.CalcMC(ID, Emis, V, M); }
    double CalcRunLoss(int ID, int ColdStart, float T) { return m_extras.CalcRunLoss(ID, ColdStart, T); }
    double CalcHotSoak(int ID, int ColdStart, float T) { return m_extras.CalcHotSoak(ID, ColdStart, T); }

    // The van catalogue (Vbil); core code keeps it on the current leg's van.
    db::Dataset e;

private:
    std::optional<VanParmRow> parmRow(int ID, const QString &Emis, int Load);
    // The row when it exists and its formula is known; otherwise nothing, and why in CalcHot's
    // words.
    std::optional<VanParmRow> usableRow(int ID, const QString &Emis, int Load, ParameterRow &why);

    ui::Ui &m_ui;
    db::Connection &m_systemDb;
    db::Dataset &m_leg;
    calc::CalcContext &m_ctx;
    FieldIndexes m_fields = roadLegFields();
    std::unique_ptr<KeyedRow> m_parm;
    KeptNumbers m_kept;
    std::vector<double> m_read;
    ColdMileageEvap m_extras;
};

} // namespace vorn::models
