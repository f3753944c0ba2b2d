#include "roadshares.h"

#include "rangecheck.h"

#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"

#include <cmath>

namespace vorn::trips {

namespace {

const std::array<const char16_t *, 4> kRoadTypeNames{u"Øvrige veje, Land", u"Øvrige veje, By", u"Motorveje, Land",
                                                     u"Motorveje, By"};

} // namespace

QString negativeResidualMessage(int residual)
{
    return QStringLiteral("Residualen i feltet: \"") + QString::fromUtf16(kRoadTypeNames[size_t(residual)])
           + QStringLiteral("\" er mindre end 0, hvilket ikke er tilladt.\n\nReducer tallet i et af de tre øvrige "
                            "felter.");
}

QString roadShareMessage(RoadShareFault fault, const QString &turnr, const QString &deltur, int field, double sum)
{
    QString what;
    switch (fault) {
    case RoadShareFault::Negative:
        what = QStringLiteral("er der angivet negative værdier for et af de fire felter");
        break;
    case RoadShareFault::Empty:
        what = QStringLiteral("er feltet \"") + QString::fromUtf16(kRoadTypeNames[size_t(field)]) + QStringLiteral("\" tomt");
        break;
    case RoadShareFault::Sum:
        // The sum as the shares were typed, without the noise of their Single fields.
        what = QStringLiteral("summer de fire felter til %1 og ikke til 100").arg(numbers::general(std::round(sum * 1e4) / 1e4));
        break;
    }
    return QStringLiteral("Fejlagtig fordeling på vejtyper. I Turkædenr ") + turnr + QStringLiteral(" delturnr ") + deltur
           + QLatin1Char(' ') + what
           + QStringLiteral(". Derfor kan der ikke beregnes energiforbrug og emissioner på denne tur.\n\nRet felterne så alle er "
                            "større end eller lig med 0, og så de fire felter summer til 100.");
}

std::optional<double> SetLastShare(ui::Ui &ui, db::Dataset &legs, int residual, int changed)
{
    if (changed == residual || residual < 0 || residual > 3)
        return std::nullopt;
    if (!legs.isEditing())
        legs.edit();
    double others = 0;
    for (int i = 0; i < 4; ++i) {
        const QString field = QLatin1String(RoadShareFields[size_t(i)]);
        if (legs.isNull(field))
            legs.setValue(field, 0.0);
        if (i != residual)
            others += legs.asDouble(field);
    }
    // The rest without the noise of binary fractions (100 - 33.3 - 33.3 - 33.3).
    const double rest = std::round((100 - others) * 1e6) / 1e6;
    legs.setValue(QLatin1String(RoadShareFields[size_t(residual)]), rest);
    if (rest < 0)
        ui.information(negativeResidualMessage(residual));
    // Typed shares no longer belong to a route between two places.
    ClearFraTil(legs);
    return rest;
}

} // namespace vorn::trips
