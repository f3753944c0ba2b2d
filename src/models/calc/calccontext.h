#pragma once
// The calculation state that one side keeps beside its trip window and that the models read:
// the factor rows of every fuel, the rows of the leg being computed, its add-on factor, two
// scratch values of the models and the road-vehicle parameter caches (cars on the passenger
// side, lorries on the freight side).
//
// Use:
//   - when the trip window becomes active: LoadPBilParm + LoadFuelTable (passenger) or
//     LoadFuelTable + LoadLbilParm (freight);
//   - for each leg, before its model: hasFuel(leg FuelID) (a leg without a fuel row is
//     incomplete), then prepare(leg, mode number);
//   - the models read the Cur* rows, AddOnFactor, UpstreamFactors[99] and the caches, and use
//     UpstreamFCUrban / UpstreamFCRural as scratch.
//
// All arrays are indexed as the tables number things: fuel ID 1..100, vehicle ID 1..104,
// element 1..11 / 1..7, emission index 1..10; index 0 is never used. Values are Single (float),
// as the models compute with them.
#include "common/side.h"
#include "models/fieldindexes.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace vorn::db {
class Connection;
class Dataset;
}

namespace vorn::ui {
class Ui;
}

namespace vorn::calc {

// Elements of a fuel factor row.
enum FuelElement {
    FfCO = 1, FfHC, FfNOx, FfCO2, FfPA, FfSO2, FfMJ, FfGCO2PerMJ, FfMJPerKg, FfVgtFylde, FfGSO2PerMJ
};

// Parameters of one speed range of a car hot-emission row, in cache order.
enum CarParm { CpA = 0, CpB, CpG, CpD, CpE, CpZ, CpI, CpT, CpRF, CpVmax, CarParmCount };

// Parameters of a lorry hot-emission row, in cache order.
enum LorryParm { LpA = 0, LpB, LpG, LpD, LpE, LpZ, LpI, LpT, LpRF, LpLoadParm, LorryParmCount };

class CalcContext {
public:
    static constexpr int MaxFuelId = 100;
    static constexpr int ElectricityFuelId = 99;
    static constexpr int MaxVehicleId = 104;
    static constexpr int CarSlots = 10;
    static constexpr int LorrySlots = 9;

    explicit CalcContext(Side side);

    Side side() const { return m_side; }

    // Emission index of a parameter row's Emis text (exact comparison): CO 1, VOC 2, NOX 3, PM 5,
    // FC 7, then car CH4 8, N2O 9, kWh 10 / lorry CH4, N2O, kWh 9; any other text 9.
    static int carEmisIndex(const QString &emis);
    static int lorryEmisIndex(const QString &emis);

    // "select * from Fuel": rows 1..99 copied, row 100 sets elements 1..7 of both rows to 1; a
    // row of another ID is kept beside the arrays. The arrays are not cleared. Throws DbError
    // when the table cannot be read.
    void LoadFuelTable(db::Connection &systemDb);
    // "select * from PBilParm" into the car cache; a vehicle ID below 1 shows "VID < 1" and is
    // skipped, one above 104 is skipped silently.
    void LoadPBilParm(db::Connection &systemDb, ui::Ui &ui);
    // "select * from LBilParm" into the lorry cache; IDs outside 1..104 are skipped.
    void LoadLbilParm(db::Connection &systemDb);

    // True when the last LoadFuelTable found a Fuel row for this ID, whatever the ID (0 stands
    // for no fuel). A leg whose FuelID fails this is incomplete: the driver does not compute it.
    bool hasFuel(int fuelId) const;

    // Prepares the per-leg values from the current row of the leg dataset: the current fuel and
    // upstream rows of its FuelID (zero rows for an ID without a row), the extra-consumption and
    // empty-running shares when their flags are set, and AddOnFactor with k = 0.036 for the
    // passenger train (passenger mode 3), 0.02 for the cargo ship (freight mode 4), else 0.
    void prepare(const db::Dataset &leg, int modeNo);

    // Fuel rows.
    float FuelFactors[MaxFuelId + 1][12] = {};
    float UpstreamFactors[MaxFuelId + 1][8] = {};
    // The rows of the leg being computed.
    float CurFuelFactors[12] = {};
    float CurUpstreamFactors[8] = {};
    float OvrForbrugShare = 0;
    float TomKorselShare = 0;
    float AddOnFactor = 0;
    // Scratch of the models: grams of fuel on which the upstream terms are computed.
    float UpstreamFCUrban = 0;
    float UpstreamFCRural = 0;

    // Car cache: [vehicle ID][emission index][speed range 0/1][parameter].
    float PBilParmArr[MaxVehicleId + 1][CarSlots + 1][2][CarParmCount] = {};
    int PBilFormelArr[MaxVehicleId + 1][CarSlots + 1][2] = {};
    bool PBilParmLoaded[MaxVehicleId + 1][CarSlots + 1] = {};

    // Lorry cache: [vehicle ID][emission index][parameter].
    float LbilParmArr[MaxVehicleId + 1][LorrySlots + 1][LorryParmCount] = {};
    int LbilFormelArr[MaxVehicleId + 1][LorrySlots + 1] = {};
    bool LbilParmLoaded[MaxVehicleId + 1][LorrySlots + 1] = {};

private:
    struct OtherFuel {
        float factors[12] = {};
        float upstream[8] = {};
    };

    Side m_side;
    QSet<int> m_fuelIds; // the IDs of the last LoadFuelTable
    QHash<int, OtherFuel> m_otherFuels; // rows outside 1..100
    models::FieldIndexes m_legFields; // of prepare()
};

} // namespace vorn::calc
