#include "sidedriver.h"

#include "models/calc/calccontext.h"
#include "models/rail/tgtogf.h"
#include "models/rail/tptogf.h"
#include "models/road/tlbilf.h"
#include "models/road/tpbilf.h"
#include "models/road/tpbusf.h"
#include "models/road/tvbilf.h"
#include "models/sea_air/tfskbf.h"
#include "models/sea_air/tgfrgf.h"
#include "models/sea_air/tpflyf.h"
#include "models/sea_air/tpfrgf.h"
#include "trips/tripsession.h"

namespace vorn::trips {

void ContextPreparer::prepare(const db::Dataset &leg, int modeNo)
{
    m_c.prepare(leg, modeNo);
}

bool ContextPreparer::hasFuel(int fuelId) const
{
    return m_c.hasFuel(fuelId);
}

std::array<LegModel *, 6> sideModels(TripSession &session)
{
    std::array<LegModel *, 6> m{};
    const SideModels &s = session.models;
    if (session.passenger()) {
        m[1] = s.PBilF;
        m[2] = s.PBusF;
        m[3] = s.PTogF;
        m[4] = s.PflyF;
        m[5] = s.PFrgF;
    } else {
        m[1] = s.VBilF;
        m[2] = s.LbilF;
        m[3] = s.GTogF;
        m[4] = s.FskbF;
        m[5] = s.GFrgF;
    }
    return m;
}

SideDriver::SideDriver(TripSession &session, DriverHooks hooks)
    : m_preparer(session.calc), m_driver(session, m_preparer, sideModels(session), std::move(hooks))
{
}

} // namespace vorn::trips
