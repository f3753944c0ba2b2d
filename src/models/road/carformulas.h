#pragma once
// The seven speed formulas of the passenger car's hot emissions.
#include "models/calc/calccontext.h"

#include <optional>

namespace vorn::models {

// The value of formula 1..7 at speed V with the parameters of one speed range (indexed by
// calc::CarParm). nullopt for another formula number. Throws MathError where the formula is
// undefined (V <= 0 in formulas 1 and 2, a zero divisor) or its value is not finite.
std::optional<double> carHotFormula(int formula, const float *parms, double V);

// The speed range (0 or 1) used at speed V: the second one above the first range's Vmax.
int carSpeedRange(const float *firstRange, double V);

} // namespace vorn::models
