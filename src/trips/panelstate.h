#pragma once
// The optional parts of a trip window's leg page: the advanced settings, the route details and
// the explanation notes along the bottom, with the rules by which one command shows or hides
// the others. The window shows what this says; the trip view follows the two flags.
#include "common/side.h"

#include <QList>

namespace vorn::trips {

enum class Note {
    VehicleShare,
    RoadDistances,
    DrivingPatterns,
    LightGoods, // freight: "Volumengods ?"
};

enum class PanelAction {
    AdvShow, // "Vis avancerede indstillinger" (AdvShowBtClick)
    AdvHide, // "Gem avancerede indstillinger" (AdvHideBtClick)
    AfstShow, // "Vis detaljerede afstande og hastigheder" (AfstShowBtClick)
    AfstHide, // "Gem detaljerede afstandsdata" (AfstHideBtClick)
    VehShareHelp1, // "?" at the share in % (passenger and freight SpeedButton10)
    VehShareHelp2, // "?" at the number of vehicles (passenger SpeedButton3, freight SpeedButton11)
    RoadShareHelp, // "?" at the distribution (passenger SpeedButton11, freight SpeedButton13)
    SpeedHelp, // "?" at the driving patterns (SpeedButton12)
    LightGoodsHelp, // "Volumengods ?" (freight SpeedButton4)
    CloseVehicleShare, // the notes' "X"
    CloseRoadDistances,
    CloseDrivingPatterns,
    CloseLightGoods,
    RoadDistancesByItself, // a bus leg's destination chosen (until the user has closed that note)
};

class PanelState {
public:
    explicit PanelState(Side side) : m_side(side) {}

    void act(PanelAction action);

    bool advanced() const { return m_advanced; }
    bool routeDetails() const { return m_routeDetails; }
    bool isOpen(Note note) const { return m_open.contains(note); }
    QList<Note> openNotes() const;
    // Passenger: the user closed the road-distance note, which then no longer opens by itself.
    bool roadDistancesClosedByUser() const { return m_roadDistancesClosed; }

private:
    void toggle(Note note, std::initializer_list<Note> hideFirst);
    void hide(Note note) { m_open.removeAll(note); }
    void show(Note note);

    Side m_side;
    bool m_advanced = false;
    bool m_routeDetails = false;
    bool m_roadDistancesClosed = false;
    QList<Note> m_open;
};

} // namespace vorn::trips
