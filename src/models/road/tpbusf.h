#pragma once
// The bus model: a passenger leg by city bus or coach, warm emissions by speed (clamped to the
// parameter row's speed range) between an empty and a full bus by the bus's occupancy.
#include "hdvformulas.h"
#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "models/keyedrow.h"
#include "platform/db/dataset.h"
#include "roadframe.h"

#include <memory>

namespace vorn::models {

// One PBusParm row.
struct BusParmRow {
    HdvParams p;
    int FormelID = 0;
    double LoadParm = 0;
    double VMax = 0;
    double VMin = 0;
};

// The warm value of a row at load 0 (empty) or 1 (full) and speed V, the speed clamped first;
// nullopt when the formula number is not one of the bus's.
std::optional<double> busHotValue(const BusParmRow &row, int Load, float V);

class TPBusF : public calc::LegModel {
public:
    // leg: the passenger leg table, its current row the leg to compute.
    TPBusF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &leg, calc::CalcContext &ctx);
    ~TPBusF() override;

    void GetEmissions() override;

    // Warm per-km value of bus technology ID for code Emis ("CO", "VOC", "NOx", "PM", "FC") at
    // load 0 or 1 and speed V, read from PBusParm as it is now; 0 with a message when the row or
    // its formula is missing.
    double CalcHot(int ID, const QString &Emis, int Load, float V);

    // The bus catalogue (PBus); core code keeps it on the current leg's bus.
    db::Dataset e;

private:
    std::optional<BusParmRow> parmRow(int ID, const QString &Emis);
    // The row when it exists and its formula is known; otherwise nothing, and why in CalcHot's
    // words.
    std::optional<BusParmRow> usableRow(int ID, const QString &Emis, ParameterRow &why);

    ui::Ui &m_ui;
    db::Connection &m_systemDb;
    db::Dataset &m_leg;
    calc::CalcContext &m_ctx;
    FieldIndexes m_fields = roadLegFields();
    std::unique_ptr<KeyedRow> m_parm;
    KeptNumbers m_kept;
    std::vector<double> m_read;
};

} // namespace vorn::models
