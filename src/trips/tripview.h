#pragma once
// The trip view: which panels, lists, explanations and buttons the current leg needs, and the
// colour of its numbers. A pure function of the leg, its position and the window's flags; the
// trip window applies the result to its controls.
#include "common/side.h"

#include <QString>
#include <optional>

namespace vorn::db {
class Dataset;
}

namespace vorn::trips {

class TripSession;

// What the view reads from the current leg.
struct TripLeg {
    QString type; // Type
    QString fuelType; // FuelType
    QString navn; // Navn: the chosen vehicle, route or train
    QString beskrivelse; // Beskrivelse
    qint64 fuelId = 0; // FuelID
    bool emisCalc = false; // EmisCalc
    bool brugerLitra = false; // BrugerLitra: a user-defined train
    bool userBlg = false; // UserBlg: the user's occupancy (passenger) or own load (freight)
    bool weightShown = false; // freight: the weight-on-hook control (BlgMax) shows a value
};
// The current leg of the dataset (an empty leg when there is none).
TripLeg tripLegOf(const db::Dataset &legs);

// Where the current leg stands among all legs.
struct TripPosition {
    int count = 0; // legs in the table
    int index = -1; // 0-based position of the current leg, -1 when none
    bool hasLeg() const { return count > 0 && index >= 0 && index < count; }
    bool atFirst() const { return index <= 0; }
    bool atLast() const { return index >= count - 1; }
};
TripPosition tripPositionOf(const db::Dataset &legs);

// The window's flags.
struct TripViewFlags {
    bool advanced = false; // the advanced settings are shown
    bool routeDetails = false; // the route panel is shown in place of the mode explanation
};

// The explanation text shown for the leg's means of transport.
enum class ExplanationMemo {
    NoneChosen,
    Car,
    ElectricCar,
    Bus,
    Train,
    Aircraft,
    Ferry,
    Van,
    Lorry,
    FreightTrain,
    CargoShip,
    FreightFerry,
};

struct TripViewState {
    bool hasLeg = false; // without a leg nothing on the leg page can be edited
    int mode = 0; // mode number of Type (1..5, 0 for none)

    // Vehicle-share panels: the tail of panel 1 ("bilens energiforbrug og emissioner") and of
    // panel 2 ("biler"); empty optionals leave the labels as they are.
    std::optional<QString> shareLabel;
    std::optional<QString> vehiclesLabel;

    bool roadTypePanel = false; // road-type shares and speeds
    bool distancePanel = false; // the typed distance (D_edit)
    bool segmentPanel = false; // the train's route segments
    bool distanceEnabled = true; // D_edit
    bool routePanel = false; // route details shown ...
    bool routeExplanation = true; // ... or the mode explanation in their place
    ExplanationMemo memo = ExplanationMemo::NoneChosen;
    bool advancedPanel = false;
    int advancedSubPanel = 0; // the mode whose sub-panel is shown, 0 for none

    // Buttons of the chain area.
    bool firstPriorEnabled = false; // "Første", "Forrige"
    bool nextLastEnabled = false; // "Næste", "Sidste"
    bool legButtonsEnabled = false; // "Slet deltur", "Kopier kæde", "Ny deltur", "Nulstil deltur"

    bool placesVisible = true; // From and To (VisFraBy, VisTilBy)
    bool placesEnabled = false;
    bool sailingPanel = false; // freight: the cargo ship's sailing distance in place of the places

    bool calculated = false; // chain and leg numbers green, else red
    int vehicleList = 0; // the vehicle list shown (1..5 in the order of the modes), 0 for none
    bool odometerVisible = true; // PbilSlitage / VbilSlitage
    bool busFuelEnabled = true; // passenger bus fuel and after-treatment (grey when disabled)

    // Passenger train settings, set for a "Tog" leg only.
    struct PassengerTrain {
        bool userTrainEnabled = false; // user-train list, its distance and urban share
        bool productEnabled = true; // train product list (the place controls follow placesEnabled)
        bool occupancyEnabled = false; // TogBlgPct
        bool occupancyBoxEnabled = true; // SetUserBlg
    };
    std::optional<PassengerTrain> passengerTrain;

    // Freight train settings, set for a "Godstog" leg only.
    struct FreightTrain {
        bool ownLoadBoxEnabled = false; // the UserBlg check box
        bool userTrainEnabled = false; // fuel, locomotives, distance, urban share
        bool loadWeightEnabled = false; // load and weight on the hook
    };
    std::optional<FreightTrain> freightTrain;
};

TripViewState TripView(Side side, const TripLeg &leg, const TripPosition &position, const TripViewFlags &flags);

// PTureU.UpdateTripView / GTureU.UpdateTripView: refreshes the window's view from the current
// leg; does nothing while the session's trip-view flag is off (during a calculation run).
void UpdateTripView(TripSession &s);

} // namespace vorn::trips
