#pragma once
// The rail network of both train models (PTogU and GTogU routines, one implementation): segments
// between junctions, stations inside segments, a stored route for every ordered pair of junctions,
// and the walk of a leg's route piece by piece. Every value is one keyed read of the system
// database at the time of use.
//
// The side's policy: the rural share of a segment (freight LandLaengde, passenger 1 - ByLaengde).
// A leg whose route ends have no stored route at all gets the message "Not found" and no route on
// both sides.
#include "models/calc/modeltypes.h"

#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vorn::models {

// A route string parsed into its 20 slots, -1 after the last segment.
constexpr int kRouteSlots = 20;
using ParsedRoute = std::array<int, kRouteSlots>;

// "12_7_33_" -> 12, 7, 33, -1, ...: digits make a number, "_" ends it, other characters are
// skipped, digits after the last "_" are dropped. An empty number or more than 20 numbers is a
// data error (thrown).
ParsedRoute ParseSegmentfolge(const QString &s);
// Segments before the first -1.
int CountSegments(const ParsedRoute &route);
int Min4(int A, int B, int C, int D);

// The pair of junctions a leg's route runs between; (-1, -1) when both stations lie inside one
// segment.
struct RouteEnds {
    int start = -1;
    int end = -1;
    bool inOneSegment() const { return start == -1 && end == -1; }
    bool operator==(const RouteEnds &o) const { return start == o.start && end == o.end; }
};

// The ranking of the four combinations (F1,T1), (F1,T2), (F2,T1), (F2,T2) by the number of
// segments of their stored routes: the last one with the fewest wins. A combination without a
// stored route (count < 0) cannot be reached; nullopt when none can.
std::optional<RouteEnds> RankRouteEnds(const std::array<RouteEnds, 4> &combinations, const std::array<int, 4> &counts);

enum class RailSide { Passenger, Freight };

// One piece of a walked route: a part of one segment.
struct RoutePiece {
    enum Kind { Single, First, Whole, Last };
    Kind kind = Whole;
    int segment = 0;
    double km = 0;
    double fraction = 1; // of the segment covered
    double urbanShare = 0; // ByLaengde of the segment
    double ruralShare = 0; // the side's rural share of the segment
    double urbanKm = 0;
    double ruralKm = 0;
    QString from; // names of the line, in travel order
    QString to;
};

struct WalkedRoute {
    std::vector<RoutePiece> pieces;
    double km = 0;
    double urbanKm = 0;
    double ruralKm = 0;
};

class RailNetwork {
public:
    // The tables are checked by open(), not read; the readers prepare on first use.
    RailNetwork(db::Connection &system, ui::Ui &ui, RailSide side);
    ~RailNetwork();
    RailNetwork(const RailNetwork &) = delete;
    RailNetwork &operator=(const RailNetwork &) = delete;

    // Throws DbError when a table or a field of the network is missing.
    void open();

    RailSide side() const { return m_side; }

    // Keyed look-ups; a missing row or an empty value is a data error (thrown).
    QString GetByNavn(int ByNr);
    // A node without a row counts as a junction.
    bool IsSegmentKnude(int KnudeID);
    int GetKnudeSegment(int KnudeID);
    std::pair<int, int> GetSegmentEnder(int SegmentID);
    double GetSegmentLgd(int SegmentID);
    double GetByLaengde(int SegmentID);
    double GetLandLaengde(int SegmentID);
    // The stored route string; "" without a look-up when K1 = K2; nullopt when the pair has none.
    std::optional<QString> GetSegmentfolge(int K1, int K2);

    // The route ends of a leg between two stations; nullopt when no pair of ends has a route.
    std::optional<RouteEnds> GetNearestSegmentEnds(int From, int To);
    // Km between two nodes of one segment; "segment error" or "Dist Error: Begge er
    // segmentknuder" (shown) give 0.
    double CalcDistInSegment(int A, int B);
    double CalcSegmentFraction(int A, int B);

    // The route of a leg in pieces; nullopt after "Not found" when no pair of route ends has a
    // stored route.
    std::optional<WalkedRoute> walk(int From, int To);

    // name1 + " - " + name2 + "; " + type + "; " + km + tail + CR LF.
    static QString routeLine(const RoutePiece &piece, const QString &typeText, const QString &tail);
    // Km as texts show them: at most 3 decimals, rounded, in the locale's decimal form (a km
    // summed from pieces carries binary noise in its last digits).
    static QString kmText(double km);

private:
    double distFromLowerEnd(int segment, int station);
    // The part of a station's segment between the station and an end junction.
    RoutePiece endPiece(RoutePiece::Kind kind, int station, int junction);
    void addPiece(WalkedRoute &r, RoutePiece p);

    db::Connection &m_db;
    ui::Ui &m_ui;
    RailSide m_side;
    struct Readers;
    std::unique_ptr<Readers> m_read;
};

} // namespace vorn::models
