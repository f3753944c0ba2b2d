// Train legs: the five products in turn (regional, intercity, high-speed, S-train, metro), each
// between a From station of the product's list and a To station of its connections that the
// product computes, and sixth a user-defined train of a type from its list over a typed
// distance; one to four persons a chain.
#include "make.h"

#include "models/rail/tptogf.h"
#include "platform/db/dataset.h"
#include "trips/modes/legedit.h"
#include "trips/tripsession.h"
#include "trips/vehicles/passengervehicles.h"

namespace vorn::bench {
namespace {

const char *const kProducts[] = {"Regionaltog", "Intercitytog", "Lyntog", "Stog", "Metro"};

// The box of the user-defined train, then a type of its list and a distance of 20 to 400 km.
void writeUserTrainLeg(LegMaker &m, int i)
{
    trips::EditTureT(m.leg());
    m.leg().setValue(QStringLiteral("BrugerLitra"), true);
    m.passenger().SetBrugerLitraMouseUp();
    db::Dataset &types = m.session().models.PTogF->PTog;
    m.passenger().VisBrugerLitraDropDown();
    m.pickRow(types, i, QStringLiteral("Navn"));
    m.leg().setValue(QStringLiteral("Litra"), types.value(QStringLiteral("Navn")));
    m.passenger().VisBrugerLitraCloseUp();
    trips::EditTureT(m.leg());
    m.leg().setValue(QStringLiteral("Dist"), double(20 + LegMaker::draw(i, 4, 381)));
}

void writeTrainLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Tog"));
    if (i % 6 == 5) {
        writeUserTrainLeg(m, i);
        return;
    }
    db::Dataset &products = m.session().models.PTogF->ProduktT;
    m.passenger().eNavnPTogDropDown();
    // A leg that continues its chain gets the products its station offers: the turn's product
    // when it is among them, else the first.
    if (!products.locate(QStringLiteral("Navn"), QString::fromUtf8(kProducts[i % 6])))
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
