#pragma once
// The lines the assumptions report prints for one leg, one builder per side: the heading, the
// vehicle's occupancy, the other assumptions of its means of transport, the route pieces and
// the vessel. A line that does not belong to the leg's means of transport is empty (and takes
// no room in the report); so is a labelled clause without a value.
#include "common/side.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace vorn::db {
class Connection;
}

namespace vorn::trips {

// The train types of a side by the name a route line gives them (passenger: the type's
// "Litra/Produkt"; freight: the litra's "Beskrivelse") and by number, with their traction.
class TrainTypes {
public:
    struct Type {
        int id = 0;
        bool diesel = false;
        bool ic3 = false; // passenger: an IC3 unit (DSB class MF)
    };
    // The side's train type table of the system database; none when it cannot be read.
    static std::shared_ptr<const TrainTypes> read(Side side, db::Connection &system);
    void add(const QString &name, const Type &type);
    std::optional<Type> byName(const QString &name) const;
    std::optional<Type> byId(int id) const;

private:
    QHash<QString, Type> m_byName;
    QHash<int, Type> m_byId;
};

// One leg as read from the leg table: values by field name (any case); NULL reads as empty.
class LegRecord {
public:
    void set(const QString &field, const QVariant &value) { m_values.insert(field.toLower(), value); }
    QVariant value(const QString &field) const { return m_values.value(field.toLower()); }
    bool isNull(const QString &field) const { return value(field).isNull(); }
    QString text(const QString &field) const;
    double number(const QString &field) const { return value(field).toDouble(); }
    bool flag(const QString &field) const { return value(field).toDouble() != 0; }
    // The train types the leg's route lines name; without them the trains a network leg ran are
    // not known, and its own fields are shown.
    void setTrainTypes(std::shared_ptr<const TrainTypes> types) { m_trains = std::move(types); }
    const TrainTypes *trainTypes() const { return m_trains.get(); }

private:
    QHash<QString, QVariant> m_values;
    std::shared_ptr<const TrainTypes> m_trains;
};

// The trains a train leg ran, as far as its fields tell: its own type, or the types its route
// lines name.
struct TrainRun {
    bool known = false; // false: not a train leg, or its trains are not known
    bool electric = false; // a train ran on electricity
    bool diesel = false; // a train burnt diesel
    // Passenger diesel trains by the technology list the calculation applies to them.
    bool ic3 = false; // an IC3 (the list of the other trains)
    bool mr = false; // the ME locomotive (the MR list)
    bool other = false; // any other diesel train
};
TrainRun trainRun(Side side, const LegRecord &leg);

// The texts of a leg's assumptions that say what its calculation used where the leg's own
// fields say otherwise; nullopt: the field as it is. The assumptions grid and the report both
// show these.
struct UsedTexts {
    std::optional<QString> vehicleType; // Beskrivelse: a user's train by its type, a user's ferry by its kind
    std::optional<QString> fuel; // Fuel of a train: "El", the diesel, or both
    std::optional<QString> ic3, mr, other; // passenger technologies; empty where no such train ran
    std::optional<QString> dieselType; // freight Tog_Reduks_txt; empty where no diesel ran
    std::optional<QString> freightTechnology; // the grid's "Teknologi og brændstof" of a freight train
    std::optional<QString> traction; // freight FuelType ("Drivmiddel")
    std::optional<QString> boarding; // a passenger ferry's boarding: its text, or else its form's kind
    // false: a leg that used no electricity (no "Elproduktion"): a train that ran on diesel, and
    // every means of transport without an electric drive (bus, aircraft, van, ships and ferries).
    bool electricity = true;
    TrainRun run;
};
// trains false: without the trains that ran (the vehicle type and electricity alone; the route
// is not read).
UsedTexts usedTexts(Side side, const LegRecord &leg, bool trains = true);

// The train of each route line ("A - B; <train>; 12,3 km; ..."), in order.
QStringList routeTrains(const QString &segments);

struct LegLines {
    QString legNumber; // freight: "Del 2: " (bold)
    QString heading; // bold
    QString occupancy; // under "Transportmiddelbelægning:"
    QString other; // beside "Øvrige beregningsforudsætninger"
    QString beside; // beside the other line: the train's electricity
    QString segmentHeading; // "Segmenter på turen: " before the route of a freight default train
    QString segments; // the route, one piece per line
    QString vessel; // the vessel's data
    QString distance; // "#0.00", empty when the leg has no distance
};

// A passenger train leg that runs on electricity alone: of product S-train 4 or metro 6 (a
// user-defined S-train type belongs to product 4), or a user-defined electric train type, whose
// leg the vehicle choice gives the electricity fuel.
bool electricTrain(const QString &type, double produktId, double fuelId);
// A train leg whose calculation used electricity: it wrote the electricity's figures.
bool ranOnElectricity(const LegRecord &leg);
// The boarding form's kind of a passenger ferry's boarding form ID: "Fodgænger", "Bil", "Bus".
QString boardingFormText(qint64 ombord);

LegLines passengerLegLines(const LegRecord &leg, const QLocale &locale = QLocale());
LegLines freightLegLines(const LegRecord &leg, const QLocale &locale = QLocale());
LegLines legLines(Side side, const LegRecord &leg, const QLocale &locale = QLocale());

} // namespace vorn::trips
