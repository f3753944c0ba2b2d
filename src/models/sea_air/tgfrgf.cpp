#include "tgfrgf.h"

#include "vesselleg.h"
#include "vesselstate.h"

#include "models/calc/calccontext.h"
#include "platform/ui/ui.h"

namespace vorn::models {

TGFrgF::TGFrgF(ui::Ui &ui, db::Connection &system, db::Dataset &legs, calc::CalcContext &ctx)
    : m_ui(ui), m_legs(legs), m_ctx(ctx), e(system), ModeT(system)
{
    e.setTable(QStringLiteral("Gfrg"));
    ModeT.setTable(QStringLiteral("GfrgMode"));
}

void TGFrgF::GetEmissions()
{
    db::Dataset &leg = m_legs;
    if (!checkCatalogueRow(m_ui, leg, e, QStringLiteral(". Den valgte godsfærge findes ikke i databasen."), QStringLiteral("Navn"),
                           QStringLiteral("Navn")))
        return;
    // A vessel changed since its last calculation has whole-vessel values of the vessel it was.
    if (markedNotCalculated(e, VesselTable::FreightFerries)) {
        m_ui.showMessage(refusalStart(leg) + QStringLiteral(". ") + notCalculatedMessage(VesselTable::FreightFerries, e.asString(QStringLiteral("Navn"))));
        return;
    }

    // The lorries on board are held in car units; the weight counts vehicles.
    const double perVehicle = leg.asDouble(QStringLiteral("OmbordPBE"));
    if (!(perVehicle > 0)) {
        m_ui.showMessage(refusalStart(leg) + QStringLiteral(". Køretøjstypen om bord (\"") + leg.asString(QStringLiteral("Ombord"))
                         + QStringLiteral("\") har ingen størrelse i personbilenheder. Vælg køretøjstypen om bord igen."));
        return;
    }
    const double weight = weightOnBoard(leg.asString(QStringLiteral("Ombord")), leg.asDouble(QStringLiteral("BlgLbilAbs")),
                                        leg.asDouble(QStringLiteral("BlgOAbs")), perVehicle);
    if (!withinLoadLimit(weight, leg.asDouble(QStringLiteral("FrgMaxLast")))) {
        m_ui.showMessage(refusalStart(leg) + QStringLiteral(". Lastbiler og last vejer mere end færgen kan laste. Reducer antal "
                                                            "lastbiler eller lasten på lastbilerne og prøv igen."));
        return;
    }
    bookVessel(m_ui, leg, m_ctx, QStringLiteral("færgen"), ShareTaken::Last);
}

} // namespace vorn::models
