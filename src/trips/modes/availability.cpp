#include "availability.h"

#include "platform/db/dataset.h"

namespace vorn::trips {

namespace {

// A place number as the leg's field text reads: a whole number, else none.
std::optional<int> placeNumber(const db::Dataset &legs, const QString &field)
{
    bool ok = false;
    const int n = legs.asString(field).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool flagSet(const QVariantMap &row, const QString &column)
{
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return !it.value().isNull() && it.value().toDouble() != 0;
    return false;
}

} // namespace

LegPlaces legPlaces(const db::Dataset &legs)
{
    if (!legs.asString(QStringLiteral("TilBy")).isEmpty())
        return LegPlaces::To;
    if (!legs.asString(QStringLiteral("FraBy")).isEmpty())
        return LegPlaces::From;
    return LegPlaces::None;
}

PlaceAvailability::PlaceAvailability(db::Connection &system)
    : m_places(system, QStringLiteral("PByNavne"), {QStringLiteral("ByNr")}),
      m_pairs(system, QStringLiteral("PForbnd"), {QStringLiteral("Fra"), QStringLiteral("Til")})
{
}

std::optional<QVariantMap> PlaceAvailability::flags(const db::Dataset &legs)
{
    const LegPlaces state = legPlaces(legs);
    if (state == LegPlaces::None)
        return std::nullopt;
    const std::optional<int> from = placeNumber(legs, QStringLiteral("FraByNr"));
    if (state == LegPlaces::To) {
        const std::optional<int> to = placeNumber(legs, QStringLiteral("TilByNr"));
        if (from && to) {
            const QVariantMap pair = m_pairs.find({*from, *to});
            if (!pair.isEmpty())
                return pair;
        }
    }
    if (!from)
        return QVariantMap();
    return m_places.find({*from});
}

QStringList PlaceAvailability::PossibleTypes(const db::Dataset &legs, const QStringList &names, const QStringList &columns)
{
    const std::optional<QVariantMap> row = flags(legs);
    if (!row)
        return names;
    QStringList out;
    for (int i = 0; i < names.size(); ++i)
        out << (flagSet(*row, columns.value(i)) ? names[i] : QString());
    return out;
}

} // namespace vorn::trips
