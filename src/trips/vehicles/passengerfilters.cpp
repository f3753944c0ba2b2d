#include "passengerfilters.h"

#include "platform/db/dataset.h"
#include "trips/tripsession.h"

namespace vorn::trips {

QString filterQuoted(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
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
    return QStringLiteral("TRMType=") + filterQuoted(type) + QStringLiteral(" and FuelType=") + filterQuoted(fuelType);
}

namespace {

// The flag of a column, matched without regard to case as the database does; absent is False.
bool flagOf(const QVariantMap &row, const QString &column)
{
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return !it.value().isNull() && it.value().toLongLong() != 0;
    return false;
}

} // namespace

PossibleSubtypesFinder::PossibleSubtypesFinder(TripSession &session) : m_s(session) {}

PossibleSubtypesFinder::~PossibleSubtypesFinder() = default;

QVariantMap PossibleSubtypesFinder::placeFlags(qint64 byNr)
{
    if (!m_places)
        m_places = std::make_unique<db::KeyedLookup>(m_s.VORNData, QStringLiteral("PByNavne"), QStringList{QStringLiteral("ByNr")});
    return m_places->find({byNr});
}

QVariantMap PossibleSubtypesFinder::connectionFlags(qint64 fra, qint64 til)
{
    if (!m_connections)
        m_connections = std::make_unique<db::KeyedLookup>(m_s.VORNData, QStringLiteral("PForbnd"),
                                                          QStringList{QStringLiteral("Fra"), QStringLiteral("Til")});
    return m_connections->find({fra, til});
}

QString PossibleSubtypesFinder::PossibleSubtypes(const QStringList &subtypes)
{
    const db::Dataset &leg = m_s.TureT;
    QVariantMap flags;
    if (!leg.asString(QStringLiteral("TilBy")).isEmpty())
        flags = connectionFlags(leg.asInt(QStringLiteral("FraByNr")), leg.asInt(QStringLiteral("TilByNr")));
    // A pair with no connection row (places set by a ferry or flight route) is judged by its
    // From place.
    if (flags.isEmpty() && !leg.asString(QStringLiteral("FraBy")).isEmpty())
        flags = placeFlags(leg.asInt(QStringLiteral("FraByNr")));
    if (flags.isEmpty())
        return {};
    QStringList terms;
    for (const QString &subtype : subtypes)
        if (flagOf(flags, subtype))
            terms << QStringLiteral("Subtype=") + filterQuoted(subtype);
    return terms.join(QStringLiteral(" or "));
}

} // namespace vorn::trips
