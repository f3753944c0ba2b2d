#include "passengerfilters.h"

#include "trips/places/places.h"

#include "platform/db/dataset.h"
#include "trips/tripsession.h"

namespace vorn::trips {

QString filterQuoted(const QString &text)
{
    return db::quotedFilterText(text);
}

QString flightFilter(const QString &fraBy, const QString &tilBy)
{
    if (fraBy.isEmpty())
        return {};
    QString f = QStringLiteral("Fra=") + filterQuoted(fraBy);
    if (!tilBy.isEmpty())
        f += QStringLiteral(" And Til=") + filterQuoted(tilBy);
    return f;
}

QString ferryFilter(bool fromShown, qint64 fraByNr, bool toShown, qint64 tilByNr)
{
    if (!fromShown)
        return {};
    const QString F = QString::number(fraByNr);
    if (!toShown)
        return QStringLiteral("FraNr=%1 or TilNr=%1").arg(F);
    const QString T = QString::number(tilByNr);
    return QStringLiteral("(FraNr=%1 and TilNr=%2) or (FraNr=%2 and TilNr=%1)").arg(F, T);
}

QString boardingFilter(const QString &ferrySubtype, bool noBuses, bool noCars)
{
    QStringList terms;
    for (const char *kind : {"Lille", "Konventionel", "Hurtig", "Passager"})
        if (ferrySubtype == QLatin1String(kind))
            terms << QStringLiteral("(FrgType='%1')").arg(QLatin1String(kind));
    if (noBuses)
        terms << QStringLiteral("not(OmbordTrm='Bus')");
    if (noCars)
        terms << QStringLiteral("not(OmbordTrm='Bil')");
    return terms.join(QStringLiteral(" and "));
}

QString fuelFilter(const QString &type, const QString &fuelType)
{
    // Electricity is one fuel, shared by every electric vehicle whatever its means of transport.
    if (fuelType == QLatin1String("El"))
        return QStringLiteral("FuelType=") + filterQuoted(fuelType);
    return QStringLiteral("TRMType=") + filterQuoted(type) + QStringLiteral(" and FuelType=") + filterQuoted(fuelType);
}

PossibleSubtypesFinder::PossibleSubtypesFinder(TripSession &session) : m_s(session) {}

QString PossibleSubtypesFinder::PossibleSubtypes(const QStringList &subtypes)
{
    return trips::PossibleSubtypes(m_s.VORNData, placeLeg(m_s.TureT), subtypes);
}

} // namespace vorn::trips
