#include "roadsharesum.h"

#include <cmath>

namespace vorn::models {

namespace {

// More than Single fields add to four shares of up to 100 (a few millionths each).
constexpr double kSingleNoise = 1e-4;

} // namespace

bool roadShareSumIsRounding(double sum)
{
    return std::abs(sum - 100.0) <= RoadShareRounding + kSingleNoise;
}

double roadShareDivisor(double sum)
{
    // A sum that is 100 but for the noise of its Single fields is taken as 100.
    return roadShareSumIsRounding(sum) && std::abs(sum - 100.0) > kSingleNoise ? sum : 100.0;
}

} // namespace vorn::models
