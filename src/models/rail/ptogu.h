#pragma once
// Electricity factors for the passenger train models, read from the train model's own view of
// StromPro (TPTogF.StromPro). The callers take an Elprod outside 1..3 as 1 first.
#include "app/elprodlookup.h"

namespace vorn::models::PTogU {

inline double GetStromProValue(const db::Dataset &StromPro, const QString &FieldName, int ProdID)
{
    return app::stromProValue(StromPro, FieldName, ProdID);
}

inline double GetEnergiforhold(const db::Dataset &StromPro, int ProdID)
{
    return app::stromProEnergiforhold(StromPro, ProdID);
}

} // namespace vorn::models::PTogU
