#pragma once
// The places of a leg, read from the town table PByNavne and the connection table PForbnd of the
// system database: the From and To lists, the availability of modes and products at the leg's
// place or connection, and the road distance with its split into the four road types (Pafstand).
//
// Flag column names come from data (the mode text, a product or freight Subtype); they are
// matched against the table's columns before any SQL is built and quoted as identifiers.
#include "common/side.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::db {
class Connection;
class Dataset;
class KeyedTable;
} // namespace vorn::db

namespace vorn::trips {

// One entry of a place list.
struct PlaceRow {
    int ByNr = 0;
    QString ByNavn;
    bool operator==(const PlaceRow &) const = default;
};

// The leg fields the place routines read; an empty place number is nullopt.
struct PlaceLeg {
    std::optional<int> FraByNr;
    QString FraBy;
    std::optional<int> TilByNr;
    QString TilBy;
    QString Type;
    QString Subtype;
    QString Navn;
};
PlaceLeg placeLeg(const db::Dataset &legs);

// Freight mode text -> its network column: "varebil"/"lastbil" "bil", "godstog" "tog",
// "godsfærge" "godsfærge", "fragtskib" "fragtskib" (case ignored); any other text "".
QString TypeToNetField(const QString &modeText);

// The non-empty items joined with the separator.
QString JoinNonEmpty(const QStringList &items, const QString &separator);

// The column of table that name means, spelled as the table has it (names match without regard
// to case, Æ Ø Å included); empty when the table has no such column.
QString flagColumn(const QStringList &tableColumns, const QString &name);

// The flag column each list filters on, as the leg names it (not yet checked against the table).
// From list: by the mode list's text and the leg's Subtype. To list: by the leg's Type, Subtype
// and Navn. "Alle" when every place is offered.
QString fromListColumn(Side side, const QString &modeText, const QString &subtype);
QString toListColumn(Side side, const PlaceLeg &leg);

// The message for a list whose column the table does not have.
QString unknownColumnMessage(const QString &name);

struct PlaceList {
    QList<PlaceRow> rows; // in Danish alphabetical order
    QString message; // set when the column is unknown: no rows, no SQL was run
};

// Danish alphabetical order: Æ, Ø, Å after Z, "Aa" as Å.
void sortDanish(QList<PlaceRow> &rows);

// MuligeFra: the From list. FraQ is an SQL dataset on the system database; it is reopened with
// the list's statement (or left closed when the column is unknown).
// tableColumns: the columns of PByNavne when the caller knows them; empty reads them.
PlaceList MuligeFra(db::Dataset &FraQ, Side side, const QString &modeText, const PlaceLeg &leg,
                    const QStringList &tableColumns = {});
// MuligeTil: the To list, the places that PForbnd connects to the leg's From place by the leg's
// mode or product. TilQ is reopened with the statement, the From place bound as its parameter.
// tableColumns: the columns of PForbnd when the caller knows them; empty reads them.
PlaceList MuligeTil(db::Dataset &TilQ, Side side, const PlaceLeg &leg, const QStringList &tableColumns = {});

// The To list's statement: one parameter, the From place number. column must be checked.
QString toListSql(const QString &column);

// --- Road distance --------------------------------------------------------------------------

// A place pair's road lengths (tenths of a km) as the leg's distance and road-type shares.
struct RoadSplit {
    double DPctVejL = 0; // other roads, rural (Land)
    double DPctVejB = 0; // other roads, urban (By)
    double DPctMotL = 0; // motorway, rural (Motor)
    double DPctMotB = 0; // motorway, urban (MotorB): the residual to 100
    double Dist = 0; // km
    bool operator==(const RoadSplit &) const = default;
};
// Shares rounded to one decimal as Int(10x + 0.5) / 10, the urban motorways the rest to 100 (when
// the other three round up past 100, the largest of them gives the excess back); a total of 0
// gives the default split 40/35/20/5 and 0 km; a negative total changes nothing (nullopt).
std::optional<RoadSplit> splitRoadDistance(double Land, double By, double Motor, double MotorB);
// Writes the split into the current leg (in edit state).
void writeRoadSplit(db::Dataset &legs, const RoadSplit &split);

enum class RoadDistance {
    Written, // distance and shares set from the table
    Unchanged, // the lengths add up to less than 0
    NoRow, // no Pafstand row for the pair, or a row with an empty length: nothing written
    NoPlace, // a place number of the leg is empty: nothing looked up
};
// The road-distance step of the To close-up on the current leg (in edit state): the Pafstand row
// of (FraByNr, TilByNr) split into the leg.
RoadDistance fillRoadDistance(db::Dataset &legs, db::KeyedTable &VejAfstandT);
QString noRoadDistanceMessage(const QString &from, const QString &to);

// --- Availability ---------------------------------------------------------------------------

// "To" when TilBy is not empty, else "From" when FraBy is not empty, else "None".
enum class PlaceState { None, From, To };
PlaceState placeState(const PlaceLeg &leg);

// The flags of the columns at the leg's connection (PForbnd, state To) or From place (PByNavne,
// state From). A To pair without a PForbnd row is tested at its From place; nullopt when nothing
// is known (state None, or a From place without a PByNavne row). A column the table does not
// have reads False.
std::optional<QList<bool>> placeFlags(db::Connection &system, const PlaceLeg &leg, const QStringList &columns);

// PossibleTypes: item i is names[i] when columns[i] is set at the leg's place or connection, else
// empty; every name when nothing is known. The passenger side passes the names as columns.
QStringList PossibleTypes(db::Connection &system, const PlaceLeg &leg, const QStringList &names,
                          const QStringList &columns);
// PossibleSubtypes: the catalogue filter "Subtype='a' or Subtype='b'" over the subtypes set at
// the leg's place or connection; empty when nothing is known or none is set.
QString PossibleSubtypes(db::Connection &system, const PlaceLeg &leg, const QStringList &subtypes);

} // namespace vorn::trips
