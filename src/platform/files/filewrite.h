#pragma once
// Writing a whole file at once: writeFile, beside the file copies that work the same way.
#include "filecopy.h"
