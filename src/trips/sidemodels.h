#pragma once
// The other windows of a side's set, as the trip window reaches them. Filled in by the side's
// window set as it creates them; null until then.
namespace vorn::models {
class TPBusF;
class TPBilF;
class TPflyF;
class TPFrgF;
class TPTogF;
class TVBilF;
class TLbilF;
class TGFrgF;
class TFskbF;
class TGTogF;
} // namespace vorn::models

namespace vorn::app {
class ElProdCore;
}

namespace vorn::trips {

class ResultReport;
class AssumptionsReport;

struct SideModels {
    models::TPBusF *PBusF = nullptr;
    models::TPBilF *PBilF = nullptr;
    models::TPflyF *PflyF = nullptr;
    models::TPFrgF *PFrgF = nullptr;
    models::TPTogF *PTogF = nullptr;
    models::TVBilF *VBilF = nullptr;
    models::TLbilF *LbilF = nullptr;
    models::TGFrgF *GFrgF = nullptr;
    models::TFskbF *FskbF = nullptr;
    models::TGTogF *GTogF = nullptr;
    app::ElProdCore *ElProdF = nullptr; // the electricity window: its StromPro view, showWindow()
    ResultReport *resultReport = nullptr;
    AssumptionsReport *assumptionsReport = nullptr;
};

} // namespace vorn::trips
