#pragma once
// Electricity factors for electric lorries, read from the freight train model's view of
// StromPro (TGTogF.StromPro). The caller takes an Elprod of 0 as 2 first.
#include "common/stromproview.h"

#include <QString>

namespace vorn::db {
class Dataset;
}

namespace vorn::models::LbilU {

inline double StromProLookup(const db::Dataset &StromPro, const QString &FieldName, int ProdID)
{
    return StromProView(StromPro).value(FieldName, ProdID);
}

} // namespace vorn::models::LbilU
