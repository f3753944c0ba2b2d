#pragma once
// The contract between the calculation driver and the model of a means of transport. Before a
// call the side's current leg is the leg to compute, the calculation context is prepared for it
// and the model's catalogue stands on the leg's vehicle. A model that computes the leg writes its
// per-km results, the urban and rural fractions and EmisCalc into the leg and posts it; a model
// that refuses shows its message and writes nothing. An error (a missing reference row, a
// division by zero) is thrown and ends the run.
namespace vorn::trips {

class LegModel {
public:
    virtual ~LegModel() = default;
    virtual void GetEmissions() = 0;
    // User-defined trains; other models have none.
    virtual void GetEmissionsBrugerDef() {}
};

} // namespace vorn::trips
