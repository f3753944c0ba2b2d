#include "tpflyf.h"

#include "vesselleg.h"

#include "models/calc/calccontext.h"
#include "platform/ui/ui.h"

namespace vorn::models {

TPflyF::TPflyF(ui::Ui &ui, db::Connection &system, db::Dataset &legs, calc::CalcContext &ctx)
    : m_ui(ui), m_legs(legs), m_ctx(ctx), e(system)
{
    e.setTable(QStringLiteral("PFly"));
}

void TPflyF::GetEmissions()
{
    db::Dataset &leg = m_legs;
    if (!checkCatalogueRow(m_ui, leg, e, QStringLiteral(". Den valgte bil findes ikke i databasen"), QStringLiteral("RuteNavn"),
                           QStringLiteral("RuteNavn")))
        return;
    FlightRoute route;
    route.dist = e.asDouble(QStringLiteral("Dist"));
    route.mj = e.asDouble(QStringLiteral("Mj"));
    route.co = e.asDouble(QStringLiteral("CO"));
    route.hc = e.asDouble(QStringLiteral("HC"));
    route.nox = e.asDouble(QStringLiteral("Nox"));
    route.co2 = e.asDouble(QStringLiteral("CO2"));
    // The route's totals are spread over its distance: a route without one cannot be computed.
    if (!(route.dist > 0)) {
        m_ui.showMessage(refusalStart(leg) + QStringLiteral(". Flyruten \"") + e.asString(QStringLiteral("RuteNavn"))
                         + QStringLiteral("\" har ingen afstand i transportmiddeldatabasen."));
        return;
    }
    double share = 0;
    if (!chainShare(m_ui, leg, QStringLiteral("flyet"), share))
        return;

    const VesselValues v = flightValues(flightPerKm(route), FuelTerms::of(m_ctx), leg.asBool(QStringLiteral("MedregnUpstream")));
    m_ctx.UpstreamFCRural = static_cast<float>(v.upstreamFuel);
    PollVec rural = v.rural;
    for (double &x : rural)
        x *= share;
    const double energi = flightEnergi(route.dist, v.rural[PMJ]);
    writeRuralResults(leg, rural);
    leg.setValue(QStringLiteral("Energi"), energi);
    leg.setValue(QStringLiteral("Dist"), route.dist);
    leg.post();
}

} // namespace vorn::models
