// Lorry legs: every lorry of the catalogue in turn, 1 to 20 t a chain.
#include "make.h"

#include "models/road/tlbilf.h"
#include "platform/db/dataset.h"
#include "trips/tripsession.h"
#include "trips/vehicles/freightchoice.h"

namespace vorn::bench {
namespace {

void writeLorryLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Lastbil"));
    m.choosePlaces(i);
    m.pickRow(m.session().models.LbilF->e, i);
    m.freight().eNavnLbilCloseUp();
}

double tonnes(int c)
{
    return 1 + (c * 3) % 20;
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Freight, "Lastbil", vorn::bench::writeLorryLeg, vorn::bench::tonnes)
