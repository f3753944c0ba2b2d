#pragma once
// The lorry model: a freight leg by lorry, warm emissions by speed from the lorry parameter
// cache, between an empty and a full lorry by its load, for the chain's share of the lorry. An
// electric lorry (none is shipped) is computed from its "kWh" rows and the leg's electricity
// production method, booked as rural like the electric car.
#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "models/exactmemo.h"
#include "platform/db/dataset.h"
#include "roadframe.h"

namespace vorn {
class StromProView;
}

namespace vorn::models {

class TLbilF : public calc::LegModel {
public:
    // leg: the freight leg table, its current row the leg to compute; the parameters are read
    // from the context's lorry cache; stromPro: the electricity window's view of StromPro.
    TLbilF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &leg, calc::CalcContext &ctx, const StromProView &stromPro);

    void GetEmissions() override;

    // Warm per-km value of lorry technology ID for cache slot Slot (1 CO, 2 VOC, 3 NOX, 5 PM,
    // 7 FC, 9 kWh) at load 0 or 1 and speed V, without a speed limit; 0 with a message when the cache
    // has no row or the formula is unknown.
    double CalcHot(int ID, int Slot, int Load, float V);

    // The lorry catalogue (Lbil); core code keeps it on the current leg's lorry.
    db::Dataset e;

private:
    // Whether the cache holds a row with a known formula; why not in CalcHot's words.
    ParameterRow parameterRow(int ID, int Slot) const;
    // CalcHot for a row that parameterRow() has passed.
    double hotValue(int ID, int Slot, int Load, float V);
    // Both loads of it.
    LoadPair hotValues(int ID, int Slot, float V);
    // The row's formula at speed V, before the load correction.
    double formulaValue(int ID, int Slot, float V);
    void electric(int vid);

    ui::Ui &m_ui;
    db::Connection &m_systemDb;
    db::Dataset &m_leg;
    calc::CalcContext &m_ctx;
    FieldIndexes m_fields = roadLegFields();
    KeptElectricFactors m_electric;
    // Keyed by the formula number, the speed and the row's nine parameters.
    using HotMemo = ExactMemo<11, 4096>;
    HotMemo m_memo;
    const StromProView &m_stromPro;
};

} // namespace vorn::models
