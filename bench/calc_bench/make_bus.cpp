// Passenger bus legs: the buses the list offers at the leg's places (city buses and coaches),
// one to 30 persons a chain.
#include "make.h"

#include "models/road/tpbusf.h"
#include "platform/db/dataset.h"
#include "trips/tripsession.h"
#include "trips/vehicles/passengervehicles.h"

namespace vorn::bench {
namespace {

void writeBusLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Bus"));
    m.choosePlaces(i);
    m.passenger().eNavnPbusEnter();
    m.pickRow(m.session().models.PBusF->e, i);
    m.passenger().eNavnPbusCloseUp();
}

double persons(int c)
{
    return 1 + (c * 7) % 30;
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Passenger, "Bus", vorn::bench::writeBusLeg, vorn::bench::persons)
