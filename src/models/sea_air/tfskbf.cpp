#include "tfskbf.h"

#include "vesselleg.h"

namespace vorn::models {

TFskbF::TFskbF(ui::Ui &ui, db::Connection &system, db::Dataset &legs, calc::CalcContext &ctx)
    : m_ui(ui), m_legs(legs), m_ctx(ctx), e(system)
{
    e.setTable(QStringLiteral("Fskb"));
}

void TFskbF::GetEmissions()
{
    db::Dataset &leg = m_legs;
    if (!checkCatalogueRow(m_ui, leg, e, QStringLiteral(". Det valgte fragtskib findes ikke i databasen."), QStringLiteral("Navn"),
                           QStringLiteral("Navn")))
        return;
    bookVessel(m_ui, leg, m_ctx, QStringLiteral("skibet"), ShareTaken::Last);
}

} // namespace vorn::models
