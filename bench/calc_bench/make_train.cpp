// Train legs: the five products in turn (regional, intercity, high-speed, S-train, metro), each
// between a From station of the product's list and a To station of its connections that the
// product computes; one to four persons a chain.
#include "make.h"

#include "models/rail/tptogf.h"
#include "platform/db/dataset.h"
#include "trips/modes/legedit.h"
#include "trips/tripsession.h"
#include "trips/vehicles/passengervehicles.h"

namespace vorn::bench {
namespace {

const char *const kProducts[] = {"Regionaltog", "Intercitytog", "Lyntog", "Stog", "Metro"};

void writeTrainLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Tog"));
    db::Dataset &products = m.session().models.PTogF->ProduktT;
    m.passenger().eNavnPTogDropDown();
    // A leg that continues its chain gets the products its station offers: the turn's product
    // when it is among them, else the first.
    if (!products.locate(QStringLiteral("Navn"), QString::fromUtf8(kProducts[i % 5])))
        products.first();
    const QString product = products.asString(QStringLiteral("Navn"));
    trips::EditTureT(m.leg());
    m.leg().setValue(QStringLiteral("Navn"), product);
    m.passenger().eNavnPTogCloseUp();
    // The intercity and high-speed To lists offer every train station; the network products
    // compute between stations on the network only.
    const bool network = products.asInt(QStringLiteral("ProduktID")) <= 3;
    m.choosePlaces(i, [&m, network] {
        if (!network)
            return true;
        const QVariant to = m.leg().value(QStringLiteral("TilByNr"));
        const db::Dataset &places = m.session().ByNavneT;
        return places.lookup(QStringLiteral("ByNr"), to, QStringLiteral("Regionaltog")).toBool()
               || places.lookup(QStringLiteral("ByNr"), to, QStringLiteral("HRLtog")).toBool();
    });
}

double persons(int c)
{
    return 1 + c % 4;
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Passenger, "Tog", vorn::bench::writeTrainLeg, vorn::bench::persons)
