#include "panelstate.h"

#include <algorithm>

namespace vorn::trips {

QList<Note> PanelState::openNotes() const
{
    QList<Note> out = m_open;
    std::sort(out.begin(), out.end());
    return out;
}

void PanelState::show(Note note)
{
    if (!m_open.contains(note))
        m_open << note;
}

void PanelState::toggle(Note note, std::initializer_list<Note> hideFirst)
{
    for (Note n : hideFirst)
        hide(n);
    if (isOpen(note))
        hide(note);
    else
        show(note);
}

void PanelState::act(PanelAction action)
{
    const bool passenger = m_side == Side::Passenger;
    switch (action) {
    case PanelAction::AdvShow:
        hide(Note::VehicleShare);
        if (passenger)
            hide(Note::RoadDistances);
        m_advanced = true;
        break;
    case PanelAction::AdvHide:
        hide(Note::LightGoods);
        m_advanced = false;
        break;
    case PanelAction::AfstShow:
        m_routeDetails = true;
        break;
    case PanelAction::AfstHide:
        m_routeDetails = false;
        break;
    case PanelAction::VehShareHelp1:
        // Each "?" shows its note alone; on the freight side the first share "?" closes the
        // light-goods note as well, the second one toggles alone.
        if (passenger)
            toggle(Note::VehicleShare, {Note::RoadDistances, Note::DrivingPatterns});
        else
            toggle(Note::VehicleShare, {Note::RoadDistances, Note::DrivingPatterns, Note::LightGoods});
        break;
    case PanelAction::VehShareHelp2:
        if (passenger)
            toggle(Note::VehicleShare, {Note::RoadDistances, Note::DrivingPatterns});
        else
            toggle(Note::VehicleShare, {});
        break;
    case PanelAction::RoadShareHelp:
        toggle(Note::RoadDistances, {Note::VehicleShare, Note::DrivingPatterns});
        break;
    case PanelAction::SpeedHelp:
        toggle(Note::DrivingPatterns, {Note::VehicleShare, Note::RoadDistances});
        break;
    case PanelAction::LightGoodsHelp:
        if (!passenger)
            show(Note::LightGoods);
        break;
    case PanelAction::CloseVehicleShare:
        hide(Note::VehicleShare);
        break;
    case PanelAction::CloseRoadDistances:
        hide(Note::RoadDistances);
        if (passenger)
            m_roadDistancesClosed = true;
        break;
    case PanelAction::CloseDrivingPatterns:
        hide(Note::DrivingPatterns);
        break;
    case PanelAction::CloseLightGoods:
        hide(Note::LightGoods);
        break;
    case PanelAction::RoadDistancesByItself:
        if (!m_roadDistancesClosed)
            show(Note::RoadDistances);
        break;
    }
}

} // namespace vorn::trips
