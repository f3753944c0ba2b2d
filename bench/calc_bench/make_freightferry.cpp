// Freight ferry legs: every freight ferry of the catalogue in turn with its kind of lorry, 2 to
// 30 t a chain.
#include "make.h"

#include "models/sea_air/tgfrgf.h"
#include "platform/db/dataset.h"
#include "trips/tripsession.h"
#include "trips/vehicles/freightchoice.h"

namespace vorn::bench {
namespace {

void writeFreightFerryLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Godsfærge"));
    db::Dataset &ferries = m.session().models.GFrgF->e;
    ferries.setFiltered(false);
    m.pickRow(ferries, i, QStringLiteral("Navn"));
    m.freight().eNavnGfrgCloseUp(ferries.asString(QStringLiteral("Navn")));
}

double tonnes(int c)
{
    return 2 + (c * 7) % 29;
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Freight, "Godsfærge", vorn::bench::writeFreightFerryLeg, vorn::bench::tonnes)
