#include "legmodel.h"

namespace vorn::calc {

LegModel::~LegModel() = default;

} // namespace vorn::calc
