#pragma once
// The editors of user-defined ferries and cargo ships.

namespace vorn::models {

class TBPFrgF {};
class TBGFrgF {};
class TBFskbF {};

} // namespace vorn::models
