// Van legs: every van of the catalogue in turn, 0.1 to 0.8 t a chain.
#include "make.h"

#include "models/road/tvbilf.h"
#include "platform/db/dataset.h"
#include "trips/tripsession.h"
#include "trips/vehicles/freightchoice.h"

namespace vorn::bench {
namespace {

void writeVanLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Varebil"));
    m.choosePlaces(i);
    m.pickRow(m.session().models.VBilF->e, i);
    m.freight().eNavnVBilCloseUp();
}

double tonnes(int c)
{
    return 0.1 * (1 + c % 8);
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Freight, "Varebil", vorn::bench::writeVanLeg, vorn::bench::tonnes)
