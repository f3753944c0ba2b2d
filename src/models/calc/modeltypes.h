#pragma once
// The types that the leg models and their parts are built on, declared for their headers.
#include "platform/platformfwd.h"

namespace vorn::calc {
class CalcContext;
}
