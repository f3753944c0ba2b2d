#pragma once
// Keyed reads of the electricity production factors (table StromPro). Every model that charges
// a leg with its electricity reads them through here: the trains, the lorry and the car.
#include <QString>

namespace vorn::db {
class Dataset;
}

namespace vorn::app {

// The value of column fieldName in the row whose ProdID is prodId, as a double (the integer
// columns come back as whole numbers). The view's current row does not move, and a pending
// edit of the view is not read: a model gets what is stored.
// Throws DbError when the column is not a numeric column of the view (the name never reaches
// SQL unchecked), when the method has no row or the value is empty: a calculation cannot go
// on without it.
double stromProValue(const db::Dataset &stromPro, const QString &fieldName, int prodId);

// Energiforhold (MJ per kWh) of the method.
double stromProEnergiforhold(const db::Dataset &stromPro, int prodId);

} // namespace vorn::app
