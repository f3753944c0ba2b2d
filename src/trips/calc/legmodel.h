#pragma once
// What the calculation driver calls for a leg: the model of the leg's means of transport.
//
// Contract, for every model:
//   - before the call the side's current leg is the leg to compute, the CalcContext is prepared
//     for it and the model's catalogue stands on the leg's vehicle (core code positions it);
//   - a model that computes the leg writes its per-km results, the urban and rural fractions and
//     EmisCalc into the current leg row and posts it (passenger trains may leave it in edit
//     state for the driver to post);
//   - a model that refuses a leg shows its message(s) through the Ui and writes nothing;
//   - an error (a reference row that a key asks for is missing, a division by zero) is thrown,
//     and the driver ends the run; the model has put nothing into the leg when it throws before
//     its write-back.
namespace vorn::calc {

class LegModel {
public:
    virtual ~LegModel();
    virtual void GetEmissions() = 0;
    // User-defined trains; other models have none.
    virtual void GetEmissionsBrugerDef() {}
};

} // namespace vorn::calc
