#pragma once
// The formulas the passenger train models share: the electricity production method of a leg,
// the electricity terms of an amount of kWh, the occupancy rounding and the persons text of a
// route line.
#include "models/road/roadframe.h"

#include <QString>

namespace vorn {
class StromProView;
}

namespace vorn::models {

// An Elprod of 1, 2 or 3 as it is; any other value is method 1.
int trainProductionMethod(int elprod);

// The electricity of K kWh with production method p and the upstream switch u (0 or 1): the
// emissions (g, in the pollutant order; PMJ unused) from the method's factors plus K·u times the
// upstream factors of electricity (u99, indexed 1..6 as the fuel rows), the upstream energy
// K·u·uCO2/73.01281168 MJ and the energy of the electricity itself, Energiforhold·K MJ.
struct ElectricityTerms {
    PollVec emissions{};
    double upstreamEnergy = 0;
    double energy = 0;
};
ElectricityTerms electricityTerms(const StromProView &stromPro, int p, double K, double u, const float *u99);

// A value rounded to 2 decimals, 100 × value rounded to an integer with halves to even.
double roundOccupancy(double value);

// The persons of a route line: a whole number, rounded half away from zero.
QString personsText(double persons);

} // namespace vorn::models
