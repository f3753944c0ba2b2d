#pragma once
// Electricity factors for the freight train models, read from the freight train model's view
// of StromPro (TGTogF.StromPro). The callers take an Elprod outside 1..3 as 1 first.
#include "common/stromproview.h"

#include <QString>

namespace vorn::db {
class Dataset;
}

namespace vorn::models::GTogU {

inline double GetStromProValue(const db::Dataset &StromPro, const QString &FieldName, int ProdID)
{
    return StromProView(StromPro).value(FieldName, ProdID);
}

inline double GetEnergiforhold(const db::Dataset &StromPro, int ProdID)
{
    return StromProView(StromPro).value(QStringLiteral("Energiforhold"), ProdID);
}

} // namespace vorn::models::GTogU
