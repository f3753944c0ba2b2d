#pragma once
// The mode list of a leg (eType, both sides): which means of transport serve the leg's places,
// the leg reset when the list opens, and the defaults a chosen mode gives the leg (default
// vehicle, road split and distance, electricity method, train settings), after which the
// mode's vehicle close-up copies the default vehicle.
#include "availability.h"
#include "legedit.h"

#include "common/side.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips {

class TripSession;
class FreightVehicleChoice;

// A means of transport as the mode list offers it: the leg's Type text and the flag column of
// PByNavne/PForbnd that tells whether it serves a place or connection.
struct ModeInfo {
    QString text;
    QString column;
};
// In the order the modes are offered.
const std::vector<ModeInfo> &modeTable(Side side);

// The modes a chain may use: all of the side's, but no passenger car for more than 5 persons.
QStringList modeCandidates(Side side, double persons);

// The list's entries as the window is created, and (passenger) after the field is left.
QStringList initialModeEntries(Side side);
QStringList fullModeEntries(Side side);


// The road distance of a road leg whose places are both chosen (Pafstand), as the To list's
// close-up gives it when it keeps the To place. A pair without a row is reported, naming both
// places, and changes nothing.
void roadDistanceOfPlaces(TripSession &s);

// Message for a road catalogue without a default vehicle.
QString noDefaultVehicle(const QString &mode);
QString noRoadDistance(const QString &from, const QString &to);

struct ModeChoiceHooks {
    std::function<void()> hideVehicleLists; // the five vehicle lists of the side
    std::function<void(const QString &mode)> showVehicleList; // the list of a mode (Type text)
    std::function<void()> focusVehicleList; // the focus to the mode's list (road modes)
    // KeepTilBy := True, then TilLookupCloseUp; empty: roadDistanceOfPlaces.
    std::function<void()> tilLookupCloseUpKeepingTo;
    // The leg reset from a position; empty: ResetLeg of the chain operations.
    std::function<void(int k)> resetLeg;
    // The passenger close-ups run for the default car and bus (passenger vehicle choice).
    std::function<void()> eNavnPBilCloseUp;
    std::function<void()> eNavnPbusCloseUp;
};

class ModeChoice {
public:
    // freight: the freight vehicle choice whose close-ups a freight mode runs (null on the
    // passenger side).
    ModeChoice(TripSession &session, std::function<ElProdDefault()> elProd, FreightVehicleChoice *freight,
               ModeChoiceHooks hooks = {});

    // eTypeDropDown: resets the leg from Subtype on (the places, distance, Type and the chain's
    // load stay), posts it, and returns the entries: an empty one, then the candidates that serve
    // the leg's To connection, else its From place, else all.
    QStringList eTypeDropDown();
    // eTypeChange: the chosen mode text (as the list shows it) is written into Type and its
    // defaults are set; empty or unknown text sets Type only.
    void eTypeChange(const QString &text);
    // eTypeExit (passenger): the full list.
    QStringList eTypeExit() const { return fullModeEntries(m_side); }

    // Positions a road catalogue on its first default vehicle (the list's filter lifted) and
    // returns its Beskrivelse; empty when there is none.
    static QString defaultVehicle(db::Dataset &catalogue);

private:
    void refreshTripView();
    void clearDistance();
    void roadMode(db::Dataset *catalogue, const QString &mode, double dist, const std::function<void()> &closeUp);
    void freightTrain();

    TripSession &m_s;
    Side m_side;
    std::function<ElProdDefault()> m_elProd;
    FreightVehicleChoice *m_freight;
    ModeChoiceHooks m_hooks;
    PlaceAvailability m_availability;
};

} // namespace vorn::trips
