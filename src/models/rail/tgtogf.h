#pragma once
// The freight train model: a freight leg by train over the rail network between two freight
// stations, or a user-defined train over a typed distance. Holds the rail network and the freight
// train tables.
#include "gtogformulas.h"
#include "railnetwork.h"

#include "models/calc/legmodel.h"
#include "models/calc/modeltypes.h"
#include "platform/db/dataset.h"

#include <memory>

namespace vorn::models {

class TGTogF : public calc::LegModel {
public:
    // leg: the freight leg table, its current row the leg to compute.
    TGTogF(ui::Ui &ui, db::Connection &system, db::Dataset &leg, calc::CalcContext &ctx);
    ~TGTogF() override;

    // The leg's route between its two stations, piece by piece.
    void GetEmissions() override;
    // A user-defined train: the leg's own distance, urban share and weights, one locomotive.
    void GetEmissionsBrugerDef() override;

    // Keyed reads of the freight tables; a missing row is a data error (thrown).
    int GetDefaultLitra(int SegmentID);
    int GetVaegtPaaKrog(int SegmentID, bool Diesel);
    int GetGodsvaegt(int SegmentID, bool Diesel);
    // The leg's technology (Tog_ReduksID) for the diesel litras 1, 3 and 5, else 0.
    int GetReduksID(int LitraID);
    // The kept share 1 - GEmisRedu of each emission of the litra with the technology, in the
    // pollutant order; all 1 for a technology or litra below 1. Throws Refusal without a row.
    GTogU::Kept GetReduktion(int ReduksID, int LitraID);
    // The place is a station that freight trains serve (its Godstog_Default flag).
    bool IsFreightStation(int ByNr);

    // The network tables (segmente, shrlknud, Segmentf, hrldist), read by key.
    RailNetwork network;
    db::Dataset GTogEmis;
    db::Dataset DefLitra;
    db::Dataset AvrWght;
    db::Dataset EmisReduktioner;
    db::Dataset Litra;
    db::Dataset StromPro;

    // A leg the model cannot compute: its message, nothing written.
    struct Refusal {
        QString message;
    };

private:
    void open();
    QString beskrivelse(int LitraID);
    void computeRoute();
    void computeUserDefined();
    // The fuel-based results of one diesel locomotive for Fu and Fr kg of fuel; coPerKg and
    // so2PerKg the grams of CO and SO2 per kg of fuel.
    UrbanRural singleDiesel(double Fu, double Fr, double coPerKg, double so2PerKg);
    int electricityMethod() const;
    // The electricity's emissions of K kWh by method p, with its upstream when u is 1.
    PollVec electricityEmissions(int p, double u, double K) const;
    QString refusal(const QString &ending) const;
    // The refusal of a leg whose train has no parameters for its litra; detail: which are missing.
    QString noParameters(const QString &detail) const;
    // Writes the per-km results for the chain's share x over the parts' km (neither 0), their
    // fractions of km, VehShare and EmisCalc.
    void write(const UrbanRural &amounts, double urbanKm, double ruralKm, double km, double x);

    ui::Ui &m_ui;
    db::Connection &m_db;
    db::Dataset &m_leg;
    calc::CalcContext &m_ctx;
    struct Readers;
    std::unique_ptr<Readers> m_read;
};

} // namespace vorn::models
