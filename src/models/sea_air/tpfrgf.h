#pragma once
// The passenger ferry model: holder of the ferry catalogue (Pfrg) and the boarding forms
// (PFrgOmbo), the share of a ferry that the chain's persons take, and a leg by ferry.
#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "platform/db/dataset.h"

namespace vorn::models {

class TPFrgF : public calc::LegModel {
public:
    // systemDb: the system database holding Pfrg and PFrgOmbo (the datasets are opened by the
    // side choice, not here); legs: the passenger trip window's leg dataset, whose current row is
    // the leg; ctx: the side's calculation state.
    TPFrgF(ui::Ui &ui, db::Connection &systemDb, db::Dataset &legs, calc::CalcContext &ctx);

    // The leg's share of the ferry's per-km values (COmoto .. MJmoto) with the fuel factors, the
    // upstream term and the add-on factor, all booked as rural. Refused with messages when the
    // catalogue is not on the leg's ferry, when the leg's boarding form has no class or when the
    // chain's share is 0.
    void GetEmissions() override;

    // The boarding class of a PFrgOmbo.ID: 1 on foot, 2 by car, 3 by bus; 0 for an ID outside 1..10.
    static int boardingClass(qint64 ombord);

    // The chain's share of the ferry in %, from the ferry occupancy of the current leg (BlgOAbs,
    // BlgOMax, BlgAbsBusO, BlgAbsFod, BlgAbsLbil, BlgAbsPers, BlgMaxPers, BlgAbsBus, BlgMaxBus,
    // BlgMax, UserBlgPers; empty values read as 0), its Ombord, Subtype and Navn, and MaxBusser of
    // the catalogue's current row. Cuts counts above the ferry's capacities, fills in the counts
    // the boarding form needs (asking for the persons per car), reports overbooking, and writes
    // the counts, maxima and percentages into the leg (again after a count filled in), which it
    // puts into edit state; nothing is posted. 0 when the leg names no ferry or has no boarding
    // class, and wherever the share would divide by nothing or by less.
    double GetVehShare();

private:
    ui::Ui &m_ui;
    db::Dataset &m_legs;
    calc::CalcContext &m_ctx;

public:
    // The ferry catalogue, kept by the trip window's ferry list on the leg's ferry.
    db::Dataset e; // Pfrg
    db::Dataset PFrgOmbo;
};

} // namespace vorn::models
