#pragma once
// The steps that the car, bus, van and lorry models share: the catalogue row check, the four
// road types of a leg, folding them into urban and rural per-km values, the fuel factors with the
// fuel's upstream term and the add-on factor, and the write-back into the leg row.
#include "models/calc/modeltypes.h"
#include "models/fieldindexes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace vorn::db {
class Connection;
class Dataset;
}
namespace vorn {
class StromProView;
}

namespace vorn::models {

// Per km of the whole vehicle, in the pollutant order.
enum Pollutant { PCO = 0, PHC, PNOx, PCO2, PPM, PSO2, PMJ, PollutantCount };
using PollVec = std::array<double, PollutantCount>;

// Road types 1..4 (index 0..3): other roads urban, other roads rural, motorway urban, motorway
// rural; shares as fractions of the distance, speeds in km/h.
struct RoadTypes {
    std::array<double, 4> share{};
    std::array<double, 4> speed{};
    double dist = 0;
    double urbanShare() const { return share[0] + share[2]; }
    double ruralShare() const { return share[1] + share[3]; }
};

// The leg fields the road models read and write, numbered for a FieldIndexes that each model
// keeps for its leg table (roadLegFields()): the road types, the results (urban, then rural, in
// the pollutant order), then the models' own inputs.
enum LegField {
    LfDPctVejB, LfDPctVejL, LfDPctMotB, LfDPctMotL, LfHastBy, LfHastLand, LfHastMotB, LfHastMotL, LfDist,
    LfCOby, LfHCby, LfNOxBy, LfCO2By, LfPartBy, LfSO2By, LfMJBy,
    LfCOland, LfHCland, LfNOxLand, LfCO2Land, LfPartLand, LfSO2Land, LfMjLand,
    LfDPctBy, LfDPctLand, LfEmisCalc, LfVehShare, LfUserBlgTon, LfBlgAbs, LfElProdData,
    LfVID, LfFuelType, LfMedregnUpstream, LfBlgPct, LfElprod, LfKold, LfTemp, LfSlitage,
    LfAnvL100Km, LfL100Km, LfDL100Km, LfEURO56Correction, LfAnvElPerKm, LfElPerKm, LfDElPerKm,
    LfAnvHybridKmEL, LfHybridKmEL, LfDHybridKmEL,
    LegFieldCount
};
FieldIndexes roadLegFields();

// f: the model's roadLegFields(), resolved on leg.
RoadTypes readRoadTypes(const db::Dataset &leg, const FieldIndexes &f);

// "Der kan ikke beregnes emissioner på tur: <Turnr> deltur: <Deltur>", the start of every
// refusal of a leg.
QString refusalStart(const db::Dataset &leg);

// The one message of a leg whose vehicle has no parameter rows for the key it gives:
// "<refusalStart>. Der findes ikke parametre for <vehicle> "<name>" i databasen.", then detail
// (which row is missing, in the model's own words) on a line of its own. vehicle: "bilen",
// "bussen", "toget" ...; name: the leg's Navn unless given.
QString noParametersRefusal(const db::Dataset &leg, const QString &vehicle, const QString &detail);
QString noParametersRefusal(const db::Dataset &leg, const QString &vehicle, const QString &detail, const QString &name);

// True when the catalogue's current Beskrivelse is exactly the leg's Navn. Otherwise shows the
// two refusal messages (the first with the model's ending, the second naming the leg's Navn and,
// on the next line, the catalogue's value of catalogueField) and returns false.
bool checkCatalogueRow(ui::Ui &ui, const db::Dataset &leg, const db::Dataset &catalogue, const QString &ending,
                       const QString &catalogueField);
// The same with the catalogue's keyField (Navn of a vessel, RuteNavn of a flight) in place of its
// Beskrivelse.
bool checkCatalogueRow(ui::Ui &ui, const db::Dataset &leg, const db::Dataset &catalogue, const QString &ending,
                       const QString &keyField, const QString &catalogueField);

// The emission codes of a model's code table, in its order (each entry's emis).
template <class Code, size_t N>
QStringList codeNames(const Code (&codes)[N])
{
    QStringList out;
    for (const Code &c : codes)
        out << QLatin1String(c.emis);
    return out;
}

// A parameter row that a leg needs, as its model finds it; detail: the model's own message when
// the row is missing or cannot be used.
struct ParameterRow {
    enum State { Usable, Missing, Unusable };
    State state = Usable;
    QString detail;
};

// Each code's parameter row checked once, before any value of the leg is formed. The first row
// that check(i) finds missing refuses the leg with noParametersRefusal; one that cannot be used
// with "<refusalStart>. <Vehicle>s parametre for <code> kan ikke bruges." and the detail on the
// next line. One message, whatever the number of codes, road types and loads; false then.
// vehicle: "bilen", "bussen", "varebilen", "lastbilen".
bool checkCodeRows(ui::Ui &ui, const db::Dataset &leg, const QString &vehicle, const QStringList &codes,
                   const std::function<ParameterRow(int i)> &check);

struct UrbanRural {
    PollVec urban{};
    PollVec rural{};
    void scale(double f);
};

// Energy, CO2 and SO2 of fc grams of fuel per km, from the current fuel's constants.
void setFuelValues(PollVec &p, double fc, const calc::CalcContext &ctx);

// The values of an empty (load 0) and a full (load 1) vehicle.
struct LoadPair {
    double empty = 0;
    double full = 0;
};

// The per-road-type values of a bus or lorry at occupancy or load l (a fraction, not limited to
// 0..1): for the i-th of pollutants, l x full + (1 - l) x empty of value(i, V) (a LoadPair) at the
// road type's speed V (float); a PMJ entry is grams of fuel and gives energy, CO2 and SO2. Road
// types without a share stay 0 and are not evaluated.
template <class LoadValues>
std::array<PollVec, 4> loadInterpolated(const RoadTypes &roads, double l, std::span<const Pollutant> pollutants,
                                        LoadValues &&value, const calc::CalcContext &ctx)
{
    std::array<PollVec, 4> x{};
    for (int r = 0; r < 4; ++r) {
        if (!(roads.share[r] > 0))
            continue;
        const float v = static_cast<float>(roads.speed[r]);
        for (size_t i = 0; i < pollutants.size(); ++i) {
            const LoadPair pair = value(i, v);
            const double y = l * pair.full + (1 - l) * pair.empty;
            if (pollutants[i] == PMJ)
                setFuelValues(x[r], y, ctx);
            else
                x[r][pollutants[i]] = y;
        }
    }
    return x;
}

// Per-km averages over the urban road types (1, 3) and over the rural ones (2, 4), weighted by
// their shares; 0 where a group has no share.
UrbanRural foldRoadTypes(const std::array<PollVec, 4> &x, const RoadTypes &roads);

// The grams of fuel of the upstream term from the fuel's MJ (0 when the leg does not count
// upstream), into the context's UpstreamFCUrban and UpstreamFCRural (Single).
void setUpstreamFuelMass(calc::CalcContext &ctx, bool countUpstream, double mjUrban, double mjRural);

// How the fuel's factors are booked: a road vehicle's values all take their factor and the leg's
// add-on factor; a train's energy keeps its MJ (the upstream energy added) and its values get the
// add-on factor later, per km.
enum class FuelBooking { Road, Train };

// The fuel mass of the upstream term (when the leg counts upstream), then every value times the
// fuel's factor plus the upstream term, times the add-on factor.
void applyFuelAndUpstream(calc::CalcContext &ctx, bool countUpstream, UrbanRural &values, FuelBooking booking = FuelBooking::Road);

// Puts the leg into edit state unless it is, and writes the 14 per-km fields, the fractions and
// EmisCalc. The caller writes its own further fields and posts.
void writeResults(db::Dataset &leg, const UrbanRural &values, double dpctBy, double dpctLand);
void writeResults(db::Dataset &leg, const FieldIndexes &f, const UrbanRural &values, double dpctBy, double dpctLand);

// A production method's factors in grams per kWh in the pollutant order CO, HC, NOx, CO2,
// particles, SO2, and its factors as the leg's ElProdData shows them, from StromPro.
struct ElectricFactors {
    std::array<double, 6> gPerKWh{};
    QString text;
};
ElectricFactors readElectricFactors(const StromProView &stromPro, int prodId);

// The methods' factors kept while the system database's reads are stable (a calculation run, in
// which StromPro does not change); otherwise read at every call.
class KeptElectricFactors {
public:
    const ElectricFactors &get(const StromProView &stromPro, const db::Connection &systemDb, int prodId);

private:
    std::unordered_map<int, ElectricFactors> m_kept; // growing it throws when memory runs out
    quint64 m_epoch = 0;
    ElectricFactors m_read;
};

// The electricity of a leg: kWh[r] per km of road type r, the production method's factors per kWh
// (and, when upstream is counted, fuel row 99's upstream per kWh and 7.35 % of the energy), summed
// over the road types by their shares; per km of the whole vehicle. text: the method's factors as
// the leg's ElProdData shows them.
struct ElectricPart {
    PollVec perKm{};
    QString text;
};
ElectricPart electricPart(const ElectricFactors &factors, const calc::CalcContext &ctx, bool upstream,
                          const std::array<double, 4> &kWh, const RoadTypes &roads);

// Van and lorry: the chain's share X = UserBlgTon / BlgAbs of the vehicle scales every value, the
// results are written with VehShare = 100 X, and the leg is posted.
void writeByLoad(db::Dataset &leg, const FieldIndexes &f, UrbanRural values, double dpctBy, double dpctLand);

} // namespace vorn::models
