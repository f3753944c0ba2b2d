#pragma once
// What the calculation driver calls for a leg: the model of the leg's means of transport.
//
// Contract, for every model:
//   - before the call the side's current leg is the leg to compute, the CalcContext is prepared
//     for it and the model's catalogue stands on the leg's vehicle (core code positions it);
//   - a model that computes the leg writes its per-km results, the urban and rural fractions and
//     EmisCalc into the current leg row and posts it (passenger trains may leave it in edit
//     state for the driver to post);
//   - the leg's numbers passed the driver's check (trips/calc/legcheck.h: every number field the
//     model reads filled in and finite, the mode's fields above 0, shares within 0..100, the trip
//     window's ranges); a model that reads another number field, or relies on more, adds it to its
//     mode's list there;
//   - a model that refuses a leg shows its message(s) through the Ui and writes nothing;
//   - a condition of the leg's data that the model meets while computing (a StromPro row or a
//     route missing for the key the leg gives) is thrown as DataError with the reason, and a
//     division by zero or an invalid operation as MathError: the driver refuses that leg with a
//     message naming chain and leg, drops what the model put into it, and goes on;
//   - any other error (a reference table that cannot be read) is thrown, and the driver ends the
//     run; the model has put nothing into the leg when it throws before its write-back.
// A mode whose model is null is refused by the driver with a message; registering the model in
// sideModels (trips/calc/sidedriver.cpp) is all it takes to compute it.
namespace vorn::calc {

class LegModel {
public:
    virtual ~LegModel();
    virtual void GetEmissions() = 0;
    // User-defined trains; other models have none.
    virtual void GetEmissionsBrugerDef() {}
};

} // namespace vorn::calc
