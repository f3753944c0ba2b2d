// Flight legs: the routes of the catalogue that their aircraft serve, in turn (the places come
// with the route), one to four persons a chain.
#include "make.h"

#include "models/sea_air/tpflyf.h"
#include "platform/db/dataset.h"
#include "trips/tripsession.h"
#include "trips/vehicles/passengervehicles.h"

namespace vorn::bench {
namespace {

void writeFlightLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Fly"));
    db::Dataset &routes = m.session().models.PflyF->e;
    routes.setFilter(QStringLiteral("Beflyvning=1"));
    routes.setFiltered(true);
    m.pickRow(routes, i, QStringLiteral("RuteNavn"));
    m.passenger().eNavnPflyCloseUp(true);
    routes.setFiltered(false);
}

double persons(int c)
{
    return 1 + c % 4;
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Passenger, "Fly", vorn::bench::writeFlightLeg, vorn::bench::persons)
