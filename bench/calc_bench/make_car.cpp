// Passenger car legs: every car of the catalogue in turn, one to four persons a chain.
#include "make.h"

#include "models/road/tpbilf.h"
#include "platform/db/dataset.h"
#include "trips/tripsession.h"
#include "trips/vehicles/passengervehicles.h"

namespace vorn::bench {
namespace {

void writeCarLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Bil"));
    m.choosePlaces(i);
    m.pickRow(m.session().models.PBilF->e, i);
    m.passenger().eNavnPBilCloseUp();
}

double persons(int c)
{
    return 1 + c % 4;
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Passenger, "Bil", vorn::bench::writeCarLeg, vorn::bench::persons)
