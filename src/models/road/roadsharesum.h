#pragma once
// What four road-type shares of a leg add up to: they are stored with one decimal, so they add up
// to 100 only within the rounding of each.
namespace vorn::models {

// Four one-decimal shares add up to 99.8 to 100.2.
inline constexpr double RoadShareRounding = 0.2;
// Four shares adding up to sum add up to 100 but for their rounding (and the noise of the Single
// fields that hold them).
bool roadShareSumIsRounding(double sum);
// What a leg's shares are divided by to give fractions of its distance: their sum when it is off
// 100 by rounding, so that the fractions add up to 1; 100 otherwise.
double roadShareDivisor(double sum);

} // namespace vorn::models
