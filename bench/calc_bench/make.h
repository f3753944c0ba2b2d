#pragma once
// Scenario files for calc_bench, made as a user makes them: each leg gets its mode from the mode
// list, its places from the place lists and its vehicle from the mode's vehicle list, so every
// leg is complete and as the trip page would leave it. One writer per mode, each in its own
// make_<mode>.cpp, registered with CALC_BENCH_WRITER; a mode without a writer is refused.
#include "common/side.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace vorn::app {
struct AppServices;
class DataFolder;
class HeadlessSide;
} // namespace vorn::app

namespace vorn::db {
class Dataset;
}

namespace vorn::ui {
class ScriptedUi;
}

namespace vorn::trips {
class TripSession;
class PlaceLists;
class ModeChoice;
class PassengerVehicleChoice;
class FreightVehicleChoice;
} // namespace vorn::trips

namespace vorn::bench {

// The trip window's core on the file being written, with its lists.
class LegMaker {
public:
    LegMaker(app::AppServices &services, ui::ScriptedUi &ui, Side side, const QString &file);
    ~LegMaker();

    trips::TripSession &session();
    db::Dataset &leg();
    trips::PlaceLists &places() { return *m_places; }
    trips::ModeChoice &modes() { return *m_modes; }
    trips::PassengerVehicleChoice &passenger() { return *m_passenger; } // passenger side only
    trips::FreightVehicleChoice &freight() { return *m_freight; } // freight side only

    // The mode list: drops down and picks the mode (its default vehicle comes with it).
    void chooseMode(const QString &type);
    // The place lists: a From place (unless the leg starts where the last one ended) and a To
    // place that the From list's connections offer, both drawn from seed, keeping the first pair
    // that gets a distance. Throws when no pair does.
    void choosePlaces(int seed);
    // The same, keeping the first To place for which accept() holds (a leg without a road
    // distance, such as a train leg, says itself which pair it can compute).
    void choosePlaces(int seed, const std::function<bool()> &accept);
    // Positions the catalogue on its row seed modulo its (filtered) rows and writes the row's
    // Beskrivelse into the leg's Navn, as the list's binding does before its close-up.
    void pickRow(db::Dataset &catalogue, int seed);
    // The same for a catalogue whose list is keyed on another column (a vessel's Navn, a flight's
    // RuteNavn).
    void pickRow(db::Dataset &catalogue, int seed, const QString &keyField);

    // A spread of small numbers from a seed.
    static int draw(int seed, int salt, int count);

private:
    ui::ScriptedUi &m_ui;
    std::unique_ptr<app::HeadlessSide> m_side;
    std::unique_ptr<trips::PlaceLists> m_places;
    std::unique_ptr<trips::ModeChoice> m_modes;
    std::unique_ptr<trips::PassengerVehicleChoice> m_passenger;
    std::unique_ptr<trips::FreightVehicleChoice> m_freight;
};

// A mode's writer: makes leg i of the scenario, which is current and otherwise empty (its chain
// and load set, its From place set when it continues a chain).
using LegWriter = void (*)(LegMaker &m, int i);
// The chain's load (persons or tonnes) of chain number c (from 0).
using ChainLoad = double (*)(int c);

struct WriterEntry {
    Side side;
    QString type; // the leg's Type text
    LegWriter write;
    ChainLoad load;
};

bool registerWriter(const WriterEntry &entry);
QStringList writtenModes(Side side);

// Writes n legs of the mode in chains of four with the system data and working tree of folder;
// prints what it did. Returns the exit code.
int makeScenario(int n, const QString &file, Side side, const QString &type, const app::DataFolder &folder);

} // namespace vorn::bench

#define CALC_BENCH_WRITER(side, type, write, load)                                                                     \
    namespace {                                                                                                        \
    const bool registered_ = ::vorn::bench::registerWriter({side, QStringLiteral(type), write, load});                 \
    }
