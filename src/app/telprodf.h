#pragma once
// The electricity production window as the rest of the program reaches it: its core, with the
// view StromPro and showWindow(). The widget itself is gui/telprodf.h.
#include "elprod.h"
