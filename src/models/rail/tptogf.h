#pragma once
// The passenger train model: regional, intercity and high-speed train legs over the rail network
// with the typical train type of each segment, S-train and metro legs between two stations of
// their own networks. Holds the products, the user-selectable train types and the passenger rail
// tables; the keyed tables are read afresh at every use.
#include "railnetwork.h"

#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "platform/db/dataset.h"

#include <memory>

namespace vorn::models {

class IntercityChooser;

class TPTogF : public calc::LegModel {
public:
    // legs: the passenger leg table, its current row the leg to compute; chooser: the intercity
    // question (none: the question is not asked and the answer is none).
    TPTogF(ui::Ui &ui, db::Connection &system, db::Dataset &legs, calc::CalcContext &ctx, IntercityChooser *chooser = nullptr);
    ~TPTogF() override;

    // The window's creation opens the user-selectable train types.
    void FormCreate() { PTog.open(); }
    // Checks the keyed tables (throws DbError on a missing table or field).
    void openTables();

    // Products 1-3 over the network, 4 and 6 between two stations of their own network; any
    // other product is refused with a message. Leaves the leg in edit state for the driver to
    // post; a refused leg gets nothing written.
    void GetEmissions() override;
    // A user-defined train (the leg's NavnID a train type of PTog) over the leg's own distance
    // and urban share: the seat types per seat-km from PtogEmis, the S-train types per train-km
    // from stogenrg; any other type is refused with a message. Leaves the leg in edit state.
    void GetEmissionsBrugerDef() override;

    // The answer of the last intercity question of a calculation (IntercityChooser::Answer).
    int intercityAnswer() const { return m_intercityAnswer; }

    // Keyed look-ups of the model.
    bool IsERICMulig(int ByNr);
    bool IsStationServed(int ByNr, int Produkt);
    bool IsStogStation(int ByNr);
    int GetKapacitet(int ProdLitraID);
    bool IsDieselProdLitra(int ProdLitraID);
    // 1 - the reduced share of the emission field for the train type; 1 when ReduksID < 1.
    double GetReduktion(int ReduksID, int LitraID, const QString &Felt);
    int GetReduksID(int LitraID);
    int GetTypiskProdLitra(int SegmentID, int Produkt);

    // The network tables (segmente, shrlknud, Segmentf, hrldist), read by key.
    RailNetwork network;
    db::Dataset ProduktT;
    db::Dataset PTog; // user-selectable train types, listed by the trip window
    db::Dataset PtogEmis;
    db::Dataset StromPro; // the model's own view of the electricity production methods

private:
    struct Readers;
    struct NetworkLeg;
    // What one train of a type books over a piece, and its seats and occupancy (a fraction).
    struct PieceRun {
        double occupancy = 0;
        double seats = 0;
        double kWh = 0;
        double mj = 0;
        double emissions[6] = {}; // g, in the pollutant order CO, HC, NOx, CO2, PM, SO2
    };

    void networkLeg(int product);
    void stogMetroLeg(int product);
    void userSeatType(int litra);
    void userSTrainType(int litra);
    bool stationFlag(int ByNr, int column);
    // The piece's part of the segment's figures for train type t.
    PieceRun segmentRun(const RoutePiece &piece, int t);
    // The electric intercity set on the piece, at the occupancy of the intercity type it replaces:
    // the segment's own figures for the set, else the set's figures per seat-km.
    PieceRun electricSetRun(const RoutePiece &piece, int intercityType);
    bool hasOwnIntercity(int SegmentID);
    void addPiece(NetworkLeg &acc, const RoutePiece &piece, int t, const PieceRun &run);
    void refuse(const QString &ending);

    ui::Ui &m_ui;
    db::Connection &m_db;
    db::Dataset &m_legs;
    calc::CalcContext &m_ctx;
    IntercityChooser *m_chooser;
    std::unique_ptr<Readers> m_read;
    int m_intercityAnswer = -1;
};

} // namespace vorn::models
