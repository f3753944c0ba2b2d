#pragma once
// The freight ferry model: holds the freight ferry catalogue and the kinds of vehicle on board,
// checks the weight on board and books a leg by freight ferry.
#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "platform/db/dataset.h"

namespace vorn::models {

class TGFrgF : public calc::LegModel {
public:
    // legs: the freight trip window's leg dataset, its current row the leg; ctx: the side's
    // calculation state. The datasets are opened by the side choice.
    TGFrgF(ui::Ui &ui, db::Connection &system, db::Dataset &legs, calc::CalcContext &ctx);

    // Refused with messages when the catalogue is not on the leg's ferry, when the lorries and
    // their loads weigh more than the ferry can carry (FrgMaxLast; the lorries counted as
    // BlgOAbs car units / OmbordPBE car units each) or when the chain's share is 0; otherwise the
    // share of the ferry's per-km values with the fuel factors, the upstream term and the add-on
    // factor, all rural, written and posted.
    void GetEmissions() override;

private:
    ui::Ui &m_ui;
    db::Dataset &m_legs;
    calc::CalcContext &m_ctx;

public:
    db::Dataset e; // Gfrg
    db::Dataset ModeT; // GfrgMode
};

} // namespace vorn::models
