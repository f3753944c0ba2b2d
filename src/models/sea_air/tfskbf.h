#pragma once
// The cargo-ship model: holds the ship catalogue and books a leg by cargo ship.
#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "platform/db/dataset.h"

namespace vorn::models {

class TFskbF : public calc::LegModel {
public:
    // legs: the freight trip window's leg dataset, its current row the leg; ctx: the side's
    // calculation state (its add-on factor includes the ship add-on).
    TFskbF(ui::Ui &ui, db::Connection &system, db::Dataset &legs, calc::CalcContext &ctx);

    // Refused with messages when the catalogue is not on the leg's ship or the chain's share is
    // 0; otherwise as the freight ferry, without a weight check.
    void GetEmissions() override;

private:
    ui::Ui &m_ui;
    db::Dataset &m_legs;
    calc::CalcContext &m_ctx;

public:
    db::Dataset e; // Fskb
};

} // namespace vorn::models
