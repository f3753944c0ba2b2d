#pragma once
// Rebuild of a side's result table (PResult / GResult in the system database) from the legs of
// the side's user database whose EmisCalc is set.
#include "common/side.h"

namespace vorn::db {
class Connection;
}

namespace vorn::trips {

// Empties and refills the side's result table: one row per leg whose EmisCalc is non-zero.
// The legs are read through `user` (plain SQL: no dataset on the leg table moves); the rows are
// written through `system` in one transaction, so on any error the previous rows stay and a
// DbError is thrown. A value that is not finite is an error, never stored.
void rebuildResults(Side side, db::Connection &system, db::Connection &user);

} // namespace vorn::trips
