// Freight train legs: the train types of the list in turn (one to three diesel or electric
// locomotives, the trip window's own weights), between freight stations from the place lists,
// 50 to 480 t a chain (the default train carries 480 t); every eighth a user-defined train of one
// diesel or one electric locomotive over a typed distance with a typed urban share.
#include "make.h"

#include "platform/db/dataset.h"
#include "trips/modes/legedit.h"
#include "trips/places/placelists.h"
#include "trips/tripsession.h"
#include "trips/vehicles/freightchoice.h"

#include <stdexcept>

namespace vorn::bench {
namespace {

void writeFreightTrainLeg(LegMaker &m, int i)
{
    m.chooseMode(QStringLiteral("Godstog"));
    db::Dataset &litra = m.session().Litra;
    m.freight().eNavnGtogDropDown();
    const bool user = i % 8 == 7;
    if (user) {
        // Only the single-locomotive types have a model of their own.
        if (!litra.locate(QStringLiteral("LitraID"), 1 + (i / 8) % 2))
            throw std::runtime_error("godstog af litra 1 og 2 mangler");
        trips::EditTureT(m.leg());
        m.leg().setValue(QStringLiteral("Navn"), litra.value(QStringLiteral("Navn")));
    } else {
        m.pickRow(litra, i, QStringLiteral("Navn"));
    }
    m.freight().eNavnGtogCloseUp(litra.asString(QStringLiteral("Navn")));
    if (user) {
        // The box of the user-defined train, then its distance and urban share.
        trips::EditTureT(m.leg());
        m.leg().setValue(QStringLiteral("BrugerLitra"), true);
        m.freight().AdvTogSettingsMouseUp();
        const double share = LegMaker::draw(i, 5, 5) / 10.0;
        m.leg().setValue(QStringLiteral("Dist"), double(20 + LegMaker::draw(i, 4, 381)));
        m.leg().setValue(QStringLiteral("DPctBy"), share);
        m.leg().setValue(QStringLiteral("DPctLand"), 1 - share);
        return;
    }
    // A train has no road distance: any station the lists offer will do.
    trips::PlaceLists &places = m.places();
    if (m.leg().asString(QStringLiteral("FraBy")).isEmpty()) {
        const auto from = places.openFromList();
        if (!from || from->isEmpty())
            throw std::runtime_error("ingen godsstationer at starte fra");
        places.FraLookupCloseUp(LegMaker::draw(i, 1, int(from->size())));
    }
    const auto to = places.openToList();
    if (!to || to->isEmpty())
        throw std::runtime_error("ingen godsstationer at køre til");
    places.TilLookupCloseUp(LegMaker::draw(i, 2, int(to->size())));
}

double tonnes(int c)
{
    return 50 + (c * 37) % 431;
}

} // namespace
} // namespace vorn::bench

CALC_BENCH_WRITER(vorn::Side::Freight, "Godstog", vorn::bench::writeFreightTrainLeg, vorn::bench::tonnes)
