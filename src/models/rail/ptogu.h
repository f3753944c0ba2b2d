#pragma once
// Electricity factors for the passenger train models, read from the train model's own view of
// StromPro (TPTogF.StromPro). The callers take an Elprod outside 1..3 as 1 first.
#include "common/stromproview.h"

#include <QString>

namespace vorn::db {
class Dataset;
}

namespace vorn::models::PTogU {

inline double GetStromProValue(const db::Dataset &StromPro, const QString &FieldName, int ProdID)
{
    return StromProView(StromPro).value(FieldName, ProdID);
}

inline double GetEnergiforhold(const db::Dataset &StromPro, int ProdID)
{
    return StromProView(StromPro).value(QStringLiteral("Energiforhold"), ProdID);
}

} // namespace vorn::models::PTogU
