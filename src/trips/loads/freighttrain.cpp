#include "freighttrain.h"

#include "common/side.h"
#include "platform/db/dataset.h"
#include "platform/ui/ui.h"
#include "vehshare.h"

namespace vorn::trips {

namespace {

void correct(db::Dataset &legs, const char *field, double value)
{
    if (!legs.isEditing())
        legs.edit();
    legs.setValue(QLatin1String(field), value);
}

} // namespace

bool GTogExitCheck(ui::Ui &ui, db::Dataset &legs, GTogEdit leaving)
{
    if (legs.isNull(QStringLiteral("BlgMax")) || legs.isNull(QStringLiteral("BlgAbs")))
        return false;
    const bool fromVpk = leaving == GTogEdit::VaegtPaaKrog;
    double vpk = legs.asDouble(QStringLiteral("BlgMax"));
    double load = legs.asDouble(QStringLiteral("BlgAbs"));

    if (vpk > 0 && load / vpk > 0.8001) {
        ui.information(fromVpk ? QStringLiteral("Der er angivet for meget last i forhold til togets vægt. Forøg togets vægt eller reducer last og prøv igen. ")
                               : QStringLiteral("Der er angivet for meget last i forhold til togets vægt (maks 80% af VPK). Forøg togets vægt eller reducer last og prøv igen. "));
        load = 0.8 * vpk;
        correct(legs, "BlgAbs", load);
    }
    if (vpk > 3000) {
        ui.information(QStringLiteral("Der er angivet for høj \"vægt af last og vogne\", max 3000 ton. Reducer \"vægt af last og vogne\" og prøv igen. "));
        vpk = 3000;
        correct(legs, "BlgMax", vpk);
    }
    if (fromVpk) {
        if (vpk < 1) {
            ui.information(QStringLiteral("Der er angivet for lav \"vægt af last og vogne\", min 1 ton. Forøg \"vægt af last og vogne\" og prøv igen. "));
            correct(legs, "BlgMax", 1);
        }
        return false;
    }
    if (load < 1) {
        ui.information(QStringLiteral("Der er angivet for lav \"vægt af last\", min 1 ton. Forøg \"vægt af last\" og prøv igen. "));
        load = 1;
        correct(legs, "BlgAbs", load);
    }
    SetVehShare(Side::Freight, legs, shareOf(chainLoad(Side::Freight, legs), load));
    return true;
}

} // namespace vorn::trips
