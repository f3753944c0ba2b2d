#include "legedit.h"

#include "app/startstate.h"
#include "app/startup.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"

namespace vorn::trips {

void EditTureT(db::Dataset &legs)
{
    // An empty table would start a new leg without a chain.
    if (!legs.isActive() || legs.isEditing() || legs.recNo() < 0)
        return;
    try {
        legs.edit();
    } catch (const Error &) {
    }
}

void PostIfEditing(db::Dataset &legs)
{
    if (!legs.isEditing())
        return;
    try {
        legs.post();
    } catch (const Error &) {
    }
}

ElProdDefault elProdDefault(const app::StartState &state)
{
    return {state.DefaultElProdNo, state.DefaultElProdTxt};
}

CalcFlags calcFlags(const app::Startup *startup)
{
    if (!startup)
        return {};
    return {startup->medregnUpstream(), startup->medregnOvrForbrug(), startup->medregnTomKorsel()};
}

void applyDefaultElProd(Side side, db::Dataset &legs, const ElProdDefault &method)
{
    if (!legs.isEditing())
        legs.edit();
    legs.setValue(QStringLiteral("Elprod"), method.number);
    legs.setValue(side == Side::Passenger ? QStringLiteral("Elprodtxt") : QStringLiteral("ElProdTxt"), method.text);
}

void applyCalcFlags(db::Dataset &legs, const CalcFlags &flags)
{
    legs.setValue(QStringLiteral("MedregnOvrForbrug"), flags.MedregnOvrForbrug);
    legs.setValue(QStringLiteral("MedregnTomKorsel"), flags.MedregnTomKorsel);
    legs.setValue(QStringLiteral("MedregnUpstream"), flags.MedregnUpstream);
}

} // namespace vorn::trips
