#pragma once
// The aircraft model: holds the flight catalogue and books a leg by air from its route's totals.
#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "platform/db/dataset.h"

namespace vorn::models {

class TPflyF : public calc::LegModel {
public:
    // legs: the passenger trip window's leg dataset, its current row the leg; ctx: the side's
    // calculation state. The catalogue is opened by the side choice.
    TPflyF(ui::Ui &ui, db::Connection &system, db::Dataset &legs, calc::CalcContext &ctx);

    // Refused with messages when the catalogue is not on the leg's route (RuteNavn), when the
    // route has no distance or when the chain's share is 0; otherwise the route's per-km values
    // with the fuel factors, the upstream term and the add-on factor, times the share, all rural;
    // Energi the whole flight's energy and Dist the route's distance. Posted.
    void GetEmissions() override;

private:
    ui::Ui &m_ui;
    db::Dataset &m_legs;
    calc::CalcContext &m_ctx;

public:
    db::Dataset e; // PFly
};

} // namespace vorn::models
