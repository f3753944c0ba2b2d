#pragma once
// Operations on the trip chains of a trip window.
namespace vorn::trips {

class TripSession;

// True when the side's leg table holds no leg; then it tells the user to make a chain first
// and moves the focus to "Ny turkæde".
bool NoTourDefined(TripSession &s);

} // namespace vorn::trips
