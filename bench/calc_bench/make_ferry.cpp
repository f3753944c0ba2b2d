// Passenger ferry legs: every ferry of the catalogue in turn with its default boarding form, one
// to four persons a chain.
#include "make.h"

#include "models/sea_air/tpfrgf.h"
#include "platform/db/dataset.h"
#include "trips/tripsession.h"
#include "trips/vehicles/passengervehicles.h"

namespace vorn::bench {
namespace {

void writeFerryLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Færge"));
    db::Dataset &ferries = m.session().models.PFrgF->e;
    ferries.setFiltered(false);
    m.pickRow(ferries, i, QStringLiteral("Navn"));
    m.passenger().eNavnPfrgCloseUp(true);
}

double persons(int c)
{
    return 1 + c % 4;
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Passenger, "Færge", vorn::bench::writeFerryLeg, vorn::bench::persons)
