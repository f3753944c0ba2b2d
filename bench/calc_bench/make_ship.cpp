// Cargo-ship legs: every ship of the catalogue in turn over the default sailing distance, 5 to
// 500 t a chain.
#include "make.h"

#include "models/sea_air/tfskbf.h"
#include "platform/db/dataset.h"
#include "trips/tripsession.h"
#include "trips/vehicles/freightchoice.h"

namespace vorn::bench {
namespace {

void writeShipLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Fragtskib"));
    db::Dataset &ships = m.session().models.FskbF->e;
    ships.setFiltered(false);
    m.pickRow(ships, i, QStringLiteral("Navn"));
    m.freight().eNavnFskbCloseUp(ships.asString(QStringLiteral("Navn")));
}

double tonnes(int c)
{
    return 5.0 * (1 + (c * 13) % 100);
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Freight, "Fragtskib", vorn::bench::writeShipLeg, vorn::bench::tonnes)
