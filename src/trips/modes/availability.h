#pragma once
// Which means of transport serve a leg's places: the flags of PByNavne for the From place, or of
// PForbnd for the connection when the To place is chosen too.
#include "platform/db/keyedtable.h"

#include <QStringList>
#include <optional>

namespace vorn::db {
class Connection;
class Dataset;
} // namespace vorn::db

namespace vorn::trips {

// "To" when the leg's TilBy holds text, else "From" when FraBy does, else "None".
enum class LegPlaces { None, From, To };
LegPlaces legPlaces(const db::Dataset &legs);

class PlaceAvailability {
public:
    explicit PlaceAvailability(db::Connection &system);

    // PossibleTypes: item i is names[i] when flag column columns[i] is set for the leg's
    // connection (state "To") or From place (state "From"), else empty; state "None" returns the
    // names. A connection without a PForbnd row is judged by its From place; a place without a
    // PByNavne row, and a column the tables do not have, serve nothing.
    QStringList PossibleTypes(const db::Dataset &legs, const QStringList &names, const QStringList &columns);

private:
    // The flag row that decides, or nullopt in state "None".
    std::optional<QVariantMap> flags(const db::Dataset &legs);

    db::KeyedTable m_places; // PByNavne by ByNr
    db::KeyedTable m_pairs; // PForbnd by Fra, Til
};

} // namespace vorn::trips
