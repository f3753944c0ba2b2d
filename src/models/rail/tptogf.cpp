#include "tptogf.h"

#include "intercitychooser.h"
#include "trainformulas.h"

#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "models/keyedrow.h"
#include "models/road/roadframe.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"

namespace vorn::models {

namespace {

enum Product { Regional = 1, Intercity = 2, HighSpeed = 3, STrain = 4, Metro = 6 };
// Train types the model knows by number.
constexpr int kTypeMR = 7;
constexpr int kTypeER = 4; // the electric intercity set, run when the intercity question says so
constexpr int kTypeSTrain = 14;
constexpr int kTypeMetro = 23;
// A part of the route without length is counted with this many km, so that its per-km values
// times the part's share of the distance give back what was booked to it.
constexpr double kEmptyPartKm = 0.00001;
constexpr double kTypicalRegionalKm = 40.0;

enum StationColumn { ErIcMulig = 0, IntercityServed, HighSpeedServed, STrainStation };
enum TypicalColumn { TypRegional = 0, TypIntercity, TypHighSpeed };
enum SegEmisColumn { HOccupancy = 0, HSeats, HKWh, HMJ, HCO2, HCO, HHC, HNOx, HSO2, HPM };
enum TypeColumn { TName = 0, TDiesel, TSeats };
enum STrainColumn { SKWhPerKm = 0, SOccupancyPct, SSeats };
enum SeatKmColumn { PKWh = 0, PMJPerSeatKm, PFirstEmission };
// User-defined trains: a share of the distance of exactly 0 counts as this share.
constexpr double kEmptyShare = 0.001;

// The reduction fields of PEmisRed in the pollutant order CO, HC, NOx, CO2, PM, SO2.
const char *const kReductionFields[6] = {"CO", "HC", "Nox", "CO2", "Partikler", "SO2"};

QString legNumber(const db::Dataset &leg, const char *field)
{
    return QString::number(leg.asInt(QLatin1String(field)));
}

} // namespace

struct TPTogF::Readers {
    Readers(db::Connection &db)
        : stations(db, QStringLiteral("PByNavne"), {QStringLiteral("ByNr")},
                   {QStringLiteral("ER/ICMulig"), QStringLiteral("Intercitytog"), QStringLiteral("Lyntog"), QStringLiteral("Stog")}),
          typical(db, QStringLiteral("TypiskLi"), {QStringLiteral("SegmentID")},
                  {QStringLiteral("RegionaltogID"), QStringLiteral("IntercitytogID"), QStringLiteral("LyntogID")}),
          // The train types' own rows: a missing one refuses the leg (MissingParameters).
          segemis(db, QStringLiteral("hrlemis"), {QStringLiteral("SegmentID"), QStringLiteral("ProdLitraID")},
                  {QStringLiteral("Belægning_%_"), QStringLiteral("Kapacitet"), QStringLiteral("Elforbrug_kWh_"), QStringLiteral("Energi_MJ_"),
                   QStringLiteral("CO2_g_"), QStringLiteral("CO_g_"), QStringLiteral("HC_g_"), QStringLiteral("Nox_g_"),
                   QStringLiteral("SO2_g_"), QStringLiteral("Partikler_g_")},
                  KeyedRow::RowKind::VehicleParameters),
          types(db, QStringLiteral("ProdLitr"), {QStringLiteral("ProdLitraID")},
                {QStringLiteral("Litra/Produkt"), QStringLiteral("Diesel"), QStringLiteral("Kapacitet")},
                KeyedRow::RowKind::VehicleParameters),
          reductions(db, QStringLiteral("PEmisRed"), {QStringLiteral("LitraID"), QStringLiteral("ReduksID")},
                     {QString::fromLatin1(kReductionFields[0]), QString::fromLatin1(kReductionFields[1]),
                      QString::fromLatin1(kReductionFields[2]), QString::fromLatin1(kReductionFields[3]),
                      QString::fromLatin1(kReductionFields[4]), QString::fromLatin1(kReductionFields[5])},
                     KeyedRow::RowKind::VehicleParameters),
          seatKm(db, QStringLiteral("PtogEmis"), {QStringLiteral("LitraID")},
                 {QStringLiteral("Elforbrug_kWh/plkm"), QStringLiteral("Energi_MJ/plkm"), QStringLiteral("CO_g/plkm"),
                  QStringLiteral("HC_g/plkm"), QStringLiteral("NOx_g/plkm"), QStringLiteral("CO2_g/plkm"),
                  QStringLiteral("Partikler_g/plkm"), QStringLiteral("SO2_g/plkm")},
                 KeyedRow::RowKind::VehicleParameters),
          strains(db, QStringLiteral("stogenrg"), {QStringLiteral("ProdLitraID")},
                  {QStringLiteral("kWh/km"), QStringLiteral("Belaegning_%_"), QStringLiteral("Kapacitet")}),
          strainDist(db, QStringLiteral("stogdist"), {QStringLiteral("Bynr1"), QStringLiteral("ByNr2")}, {QStringLiteral("dist")}),
          metroDist(db, QStringLiteral("metrodist"), {QStringLiteral("ByNr1"), QStringLiteral("ByNr2")}, {QStringLiteral("dist")})
    {
    }
    KeyedRow stations;
    KeyedRow typical;
    KeyedRow segemis;
    KeyedRow types;
    KeyedRow reductions;
    KeyedRow seatKm; // PtogEmis: kWh, MJ, then the emissions in the pollutant order
    KeyedRow strains;
    KeyedRow strainDist;
    KeyedRow metroDist;
};

// The running totals of a network leg.
struct TPTogF::NetworkLeg {
    UrbanRural amounts; // g, and the fuel's MJ in PMJ
    double kWhUrban = 0;
    double kWhRural = 0;
    double km = 0;
    double urbanKm = 0;
    double ruralKm = 0;
    double personKm = 0;
    double seatKm = 0;
    QString text;
    bool replaced = false; // a product that does not serve an end station gave way to the regional train
    bool unreasonable = false;
};

TPTogF::TPTogF(ui::Ui &ui, db::Connection &system, db::Dataset &legs, calc::CalcContext &ctx, IntercityChooser *chooser)
    : network(system, ui, RailSide::Passenger), ProduktT(system), PTog(system), PtogEmis(system), StromPro(system), m_ui(ui),
      m_db(system), m_legs(legs), m_ctx(ctx), m_chooser(chooser)
{
    ProduktT.setTable(QStringLiteral("Produkt"));
    PTog.setTable(QStringLiteral("PTog"));
    PtogEmis.setTable(QStringLiteral("PtogEmis"));
    StromPro.setTable(QStringLiteral("StromPro"));
}

TPTogF::~TPTogF() = default;

void TPTogF::openTables()
{
    network.open();
    if (!m_read)
        m_read = std::make_unique<Readers>(m_db);
}

// -------------------------------------------------------------------------------------------
// Look-ups

bool TPTogF::stationFlag(int ByNr, int column)
{
    openTables();
    return m_read->stations.require({ByNr}).number(column) != 0;
}

bool TPTogF::IsERICMulig(int ByNr)
{
    return stationFlag(ByNr, ErIcMulig);
}

bool TPTogF::IsStationServed(int ByNr, int Produkt)
{
    if (Produkt == Regional)
        return true;
    return stationFlag(ByNr, Produkt == Intercity ? IntercityServed : HighSpeedServed);
}

bool TPTogF::IsStogStation(int ByNr)
{
    return stationFlag(ByNr, STrainStation);
}

int TPTogF::GetKapacitet(int ProdLitraID)
{
    openTables();
    return int(m_read->types.require({ProdLitraID}).number(TSeats));
}

bool TPTogF::IsDieselProdLitra(int ProdLitraID)
{
    openTables();
    return m_read->types.require({ProdLitraID}).number(TDiesel) != 0;
}

double TPTogF::GetReduktion(int ReduksID, int LitraID, const QString &Felt)
{
    if (ReduksID < 1)
        return 1.0;
    openTables();
    const KeyedValues v = m_read->reductions.require({LitraID, ReduksID});
    for (int i = 0; i < 6; ++i)
        if (Felt.compare(QLatin1String(kReductionFields[i]), Qt::CaseInsensitive) == 0)
            return 1.0 - v.number(i);
    throw DbError(QStringLiteral("Feltet %1 findes ikke i tabellen PEmisRed.").arg(Felt));
}

int TPTogF::GetReduksID(int LitraID)
{
    return int(m_legs.asInt(LitraID == kTypeMR ? QStringLiteral("Tog_MR_ReduksID") : QStringLiteral("Tog_OV_ReduksID")));
}

int TPTogF::GetTypiskProdLitra(int SegmentID, int Produkt)
{
    if (Produkt == STrain)
        return kTypeSTrain;
    openTables();
    const KeyedValues v = m_read->typical.require({SegmentID});
    const int R = int(v.number(TypRegional));
    int I = int(v.number(TypIntercity));
    int L = int(v.number(TypHighSpeed));
    if (I == 0)
        I = R;
    if (L == 0)
        L = I;
    return Produkt == Regional ? R : Produkt == Intercity ? I : L;
}

bool TPTogF::hasOwnIntercity(int SegmentID)
{
    openTables();
    return int(m_read->typical.require({SegmentID}).number(TypIntercity)) != 0;
}

// -------------------------------------------------------------------------------------------
// The calculation

void TPTogF::refuse(const QString &ending)
{
    m_ui.showMessage(refusalStart(m_legs) + ending);
}

void TPTogF::GetEmissions()
{
    // The intercity answer belongs to one calculation; a leg that asks nothing has none.
    m_intercityAnswer = IntercityChooser::None;
    const int product = int(m_legs.asInt(QStringLiteral("ProduktID")));
    if (product != Regional && product != Intercity && product != HighSpeed && product != STrain && product != Metro) {
        // Never the old results as if computed: the product is refused.
        refuse(QStringLiteral(". Togproduktet \"") + m_legs.asString(QStringLiteral("Navn"))
               + QStringLiteral("\" kan ikke beregnes; vælg et af produkterne i listen."));
        return;
    }
    openTables();
    // The reference rows of one leg are read under one lock of the system database.
    ReadScope reading(m_db);
    try {
        if (product == STrain || product == Metro)
            stogMetroLeg(product);
        else
            networkLeg(product);
    } catch (const MissingParameters &e) {
        // Found before the results are written: the leg keeps what it had.
        m_ui.showMessage(noParametersRefusal(m_legs, QStringLiteral("toget"), e.message()));
    }
}

TPTogF::PieceRun TPTogF::segmentRun(const RoutePiece &piece, int t)
{
    const int s = piece.segment;
    const KeyedValues h = m_read->segemis.require({s, t});
    const auto value = [&h](int column) { return h.number(column); };
    const double f = piece.fraction;
    PieceRun run;
    run.occupancy = value(HOccupancy);
    run.seats = value(HSeats);
    run.kWh = f * value(HKWh);
    run.mj = f * value(HMJ);
    const int fields[6] = {HCO, HHC, HNOx, HCO2, HPM, HSO2};
    for (int k = 0; k < 6; ++k)
        run.emissions[k] = f * value(fields[k]);
    return run;
}

TPTogF::PieceRun TPTogF::electricSetRun(const RoutePiece &piece, int intercityType)
{
    // The set at the occupancy of the intercity train it replaces on the segment.
    const double occupancy = segmentRun(piece, intercityType).occupancy;
    std::vector<double> own;
    if (m_read->segemis.find({piece.segment, kTypeER}, own)) {
        PieceRun run = segmentRun(piece, kTypeER);
        run.occupancy = occupancy;
        return run;
    }
    // A segment without figures of its own for the set: its figures per seat-km over its seats.
    const KeyedValues v = m_read->seatKm.require({kTypeER});
    PieceRun run;
    run.occupancy = occupancy;
    run.seats = GetKapacitet(kTypeER);
    const double seatKm = run.seats * piece.km;
    run.kWh = v.number(PKWh) * seatKm;
    run.mj = v.number(PMJPerSeatKm) * seatKm;
    // PtogEmis holds the emissions in the order CO, HC, NOx, CO2, PM, SO2.
    for (int k = 0; k < 6; ++k)
        run.emissions[k] = v.number(PFirstEmission + k) * seatKm;
    return run;
}

void TPTogF::addPiece(NetworkLeg &acc, const RoutePiece &piece, int t, const PieceRun &run)
{
    const int s = piece.segment;
    if ((s == 19 && t == 5) || (s == 9 && t == 6) || (s == 11 && t == 6))
        acc.unreasonable = true;
    const double cap = run.seats;
    const double persons = m_legs.asBool(QStringLiteral("UserBlg")) ? m_legs.asDouble(QStringLiteral("BlgPct")) * cap / 100.0
                                                                    : cap * run.occupancy;
    const double b = piece.urbanShare;
    const int reduksId = GetReduksID(t);
    for (int k = 0; k < 6; ++k) {
        const double x = run.emissions[k] * GetReduktion(reduksId, t, QLatin1String(kReductionFields[k]));
        acc.amounts.urban[k] += b * x;
        acc.amounts.rural[k] += (1.0 - b) * x;
    }
    acc.amounts.urban[PMJ] += b * run.mj;
    acc.amounts.rural[PMJ] += (1.0 - b) * run.mj;
    acc.kWhUrban += b * run.kWh;
    acc.kWhRural += (1.0 - b) * run.kWh;
    acc.km += piece.km;
    acc.urbanKm += piece.urbanKm;
    acc.ruralKm += piece.ruralKm;
    acc.personKm += piece.km * persons;
    acc.seatKm += piece.km * cap;

    const QString typeName = m_read->types.require({t})[TName].toString();
    acc.text += RailNetwork::routeLine(piece, typeName, QStringLiteral(" km; Blg ") + personsText(persons) + QStringLiteral("; Max ")
                                                            + numbers::general(cap));
}

void TPTogF::networkLeg(int product)
{
    db::Dataset &leg = m_legs;
    const int from = int(leg.asInt(QStringLiteral("FraByNr")));
    const int to = int(leg.asInt(QStringLiteral("TilByNr")));

    if (product == Intercity && IsERICMulig(from) && IsERICMulig(to)) {
        const int turnr = int(leg.asInt(QStringLiteral("Turnr")));
        const int deltur = int(leg.asInt(QStringLiteral("Deltur")));
        m_intercityAnswer = m_chooser ? m_chooser->choose(turnr, deltur) : IntercityChooser::None;
    }

    const std::optional<WalkedRoute> route = network.walk(from, to);
    if (!route)
        return; // "Not found" has been shown: no route between the stations
    if (!(route->km > 0)) {
        refuse(QStringLiteral(". Ruten mellem ") + network.GetByNavn(from) + QStringLiteral(" og ") + network.GetByNavn(to)
               + QStringLiteral(" er 0 km lang."));
        return;
    }

    // The answer ER runs the electric set wherever the leg runs an intercity train of its own.
    const bool electricSet = m_intercityAnswer == IntercityChooser::ER;
    NetworkLeg acc;
    for (const RoutePiece &piece : route->pieces) {
        int t = GetTypiskProdLitra(piece.segment, product);
        bool regional = false;
        switch (piece.kind) {
        case RoutePiece::Single:
            regional = !IsStationServed(from, product) || !IsStationServed(to, product);
            break;
        case RoutePiece::First:
        case RoutePiece::Last:
            regional = !IsStationServed(piece.kind == RoutePiece::First ? from : to, product);
            acc.replaced = acc.replaced || regional;
            break;
        case RoutePiece::Whole:
            break;
        }
        if (regional)
            t = GetTypiskProdLitra(piece.segment, Regional);
        if (electricSet && !regional && hasOwnIntercity(piece.segment))
            addPiece(acc, piece, kTypeER, electricSetRun(piece, t));
        else
            addPiece(acc, piece, t, segmentRun(piece, t));
    }

    // Occupancy of the leg: the user's, or the averages over the pieces.
    const bool userBlg = leg.asBool(QStringLiteral("UserBlg"));
    const double blgMax = roundOccupancy(numbers::checkedDiv(acc.seatKm, acc.km));
    const double blgPct = roundOccupancy(numbers::checkedDiv(100.0 * acc.personKm, acc.seatKm));
    const double blgAbs = userBlg ? leg.asDouble(QStringLiteral("BlgAbs")) : roundOccupancy(acc.personKm / acc.km);
    if (!(blgAbs > 0)) {
        refuse(QStringLiteral(". Der er ingen personer i toget (belægning 0), så turens andel af toget kan ikke beregnes."));
        return;
    }

    // Fuel factors and the fuel's upstream term.
    const bool upstream = leg.asBool(QStringLiteral("MedregnUpstream"));
    const double u = upstream ? 1.0 : 0.0;
    UrbanRural &a = acc.amounts;
    const double mjUrban = a.urban[PMJ];
    const double mjRural = a.rural[PMJ];
    applyFuelAndUpstream(m_ctx, upstream, a, FuelBooking::Train);

    // Electricity, all its emissions and its upstream energy booked as rural; the fuel's upstream
    // energy is then not part of the leg's energy.
    const StromProView stromPro(StromPro);
    const int p = trainProductionMethod(int(leg.asInt(QStringLiteral("Elprod"))));
    const double K = acc.kWhUrban + acc.kWhRural;
    if (K > 0) {
        const double F = stromPro.value(QStringLiteral("Energiforhold"), p);
        const ElectricityTerms el =
            electricityTerms(stromPro, p, K, u, m_ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId]);
        a.urban[PMJ] = F * acc.kWhUrban + mjUrban;
        a.rural[PMJ] = F * acc.kWhRural + mjRural + el.upstreamEnergy;
        for (int k = 0; k < 6; ++k)
            a.rural[k] += el.emissions[k];
    }
    // The electricity's figures only for a leg that used electricity.
    const QString elText = K > 0 ? stromPro.perKWhText(p) : QString();

    // Per km of each part for the chain's persons.
    const double x = numbers::checkedDiv(leg.asDouble(QStringLiteral("UserBlgPers")), blgAbs);
    const double urbanKm = acc.urbanKm == 0 ? kEmptyPartKm : acc.urbanKm;
    const double ruralKm = acc.ruralKm == 0 ? kEmptyPartKm : acc.ruralKm;
    const double addOn = m_ctx.AddOnFactor;
    UrbanRural perKm;
    for (int k = 0; k < PollutantCount; ++k) {
        perKm.urban[k] = a.urban[k] / urbanKm * x * addOn;
        perKm.rural[k] = a.rural[k] / ruralKm * x * addOn;
    }
    writeResults(leg, perKm, urbanKm / acc.km, ruralKm / acc.km);
    leg.setValue(QStringLiteral("Slitage"), 0);
    if (!userBlg) {
        leg.setValue(QStringLiteral("BlgMax"), blgMax);
        leg.setValue(QStringLiteral("BlgPct"), blgPct);
        leg.setValue(QStringLiteral("BlgAbs"), blgAbs);
    }
    leg.setValue(QStringLiteral("ElProdData"), elText);
    leg.setValue(QStringLiteral("VehShare"), 100.0 * x);
    leg.setValue(QStringLiteral("Dist"), acc.km);
    leg.setValue(QStringLiteral("Segmenter"), acc.text);

    // Advice, after the results are in the leg.
    const QString start = QStringLiteral("Tur nr.: ") + legNumber(leg, "Turnr") + QStringLiteral(", deltur nr.: ")
                          + legNumber(leg, "Deltur") + QStringLiteral(" : ");
    if (product == Regional && acc.km > kTypicalRegionalKm)
        m_ui.showMessage(start + QStringLiteral("Den typiske regionaltogstur er på 40 km. Den definerede deltur med regionaltog er på ")
                         + RailNetwork::kmText(acc.km) + QStringLiteral(". Benyt evt. Intercitytog eller lyntog på strækningen."));
    if (acc.replaced)
        m_ui.showMessage(start + QStringLiteral("Det valgte togtype (Intercity eller Lyntog) kører ikke på hele strækningen, og der er "
                                                "derfor valgt regionaltog, hvor nødvendigt. Se turforløb"));
    if ((product == Intercity || product == HighSpeed) && acc.replaced && (IsStogStation(from) || IsStogStation(to)))
        m_ui.showMessage(start + QStringLiteral("Der indgår en S-togs station på delturen. Del evt. delturen op i en S-togs tur og en "
                                                "Intercity- eller lyntogstur."));
    if (acc.unreasonable)
        m_ui.showMessage(start + QStringLiteral("Den valgte litra på den valgte strækning kan ikke betjenes ad en rimelig rute. Det "
                                                "anbefales derfor at vælge en anden litra på strækningen."));
}

void TPTogF::stogMetroLeg(int product)
{
    db::Dataset &leg = m_legs;
    const int from = int(leg.asInt(QStringLiteral("FraByNr")));
    const int to = int(leg.asInt(QStringLiteral("TilByNr")));
    const bool metro = product == Metro;
    const int t = metro ? kTypeMetro : kTypeSTrain;
    const auto missing = [&] {
        refuse((metro ? QStringLiteral(". Der er ingen metroafstand mellem ") : QStringLiteral(". Der er ingen S-togsafstand mellem "))
               + network.GetByNavn(from) + QStringLiteral(" og ") + network.GetByNavn(to) + QStringLiteral("."));
    };
    std::vector<double> train;
    std::vector<double> dist;
    if (!m_read->strains.find({t}, train) || !(metro ? m_read->metroDist : m_read->strainDist).find({from, to}, dist)) {
        missing();
        return;
    }
    const double W = train[SKWhPerKm];
    const double km = dist[0];
    if (!(km > 0)) {
        missing();
        return;
    }
    const bool userBlg = leg.asBool(QStringLiteral("UserBlg"));
    const double cap = train[SSeats];
    const double occ = train[SOccupancyPct];
    const double blgAbs = userBlg ? leg.asDouble(QStringLiteral("BlgAbs")) : roundOccupancy(cap * occ / 100.0);
    if (!(blgAbs > 0)) {
        refuse(QStringLiteral(". Der er ingen personer i toget (belægning 0), så turens andel af toget kan ikke beregnes."));
        return;
    }

    const StromProView stromPro(StromPro);
    const int p = trainProductionMethod(int(leg.asInt(QStringLiteral("Elprod"))));
    const double u = leg.asBool(QStringLiteral("MedregnUpstream")) ? 1.0 : 0.0;
    const ElectricityTerms el = electricityTerms(stromPro, p, W, u, m_ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId]);
    const double x = numbers::checkedDiv(leg.asDouble(QStringLiteral("UserBlgPers")), blgAbs);
    const double addOn = m_ctx.AddOnFactor;
    // One train-km; everything is booked as rural.
    UrbanRural perKm;
    for (int k = 0; k < 6; ++k)
        perKm.rural[k] = el.emissions[k] * x * addOn;
    perKm.rural[PMJ] = (el.energy + el.upstreamEnergy) * x * addOn;
    writeResults(leg, perKm, 0.0, 1.0);
    leg.setValue(QStringLiteral("Slitage"), 0);
    if (!userBlg) {
        leg.setValue(QStringLiteral("BlgMax"), roundOccupancy(cap));
        leg.setValue(QStringLiteral("BlgPct"), roundOccupancy(occ));
        leg.setValue(QStringLiteral("BlgAbs"), blgAbs);
    }
    leg.setValue(QStringLiteral("ElProdData"), stromPro.perKWhText(p));
    leg.setValue(QStringLiteral("VehShare"), 100.0 * x);
    leg.setValue(QStringLiteral("Dist"), km);
}

// -------------------------------------------------------------------------------------------
// User-defined trains

void TPTogF::GetEmissionsBrugerDef()
{
    const int litra = int(m_legs.asInt(QStringLiteral("NavnID")));
    const bool seatType = (litra >= 1 && litra <= 12) || (litra >= 19 && litra <= 21);
    const bool sTrainType = litra >= 13 && litra <= 16;
    if (!seatType && !sTrainType) {
        // Never the old results as if computed.
        refuse(QStringLiteral(". Togtypen \"") + m_legs.asString(QStringLiteral("Litra"))
               + QStringLiteral("\" kan ikke beregnes som brugerdefineret tog; vælg en anden togtype."));
        return;
    }
    if (!(m_legs.asDouble(QStringLiteral("Dist")) > 0)) {
        refuse(QStringLiteral(". Afstanden skal være over 0 km."));
        return;
    }
    if (!(m_legs.asDouble(QStringLiteral("BlgAbs")) > 0)) {
        refuse(QStringLiteral(". Der er ingen personer i toget (belægning 0), så turens andel af toget kan ikke beregnes."));
        return;
    }
    openTables();
    ReadScope reading(m_db);
    try {
        if (seatType)
            userSeatType(litra);
        else
            userSTrainType(litra);
    } catch (const MissingParameters &e) {
        // Found before the results are written: the leg keeps what it had.
        m_ui.showMessage(
            noParametersRefusal(m_legs, QStringLiteral("togtypen"), e.message(), m_legs.asString(QStringLiteral("Litra"))));
    }
}

void TPTogF::userSeatType(int litra)
{
    db::Dataset &leg = m_legs;
    std::vector<double> v;
    if (!m_read->seatKm.find({litra}, v))
        throw MissingParameters(m_read->seatKm.noRowText({litra}));
    const double D = leg.asDouble(QStringLiteral("Dist"));
    double b = leg.asDouble(QStringLiteral("DPctBy"));
    double r = 1.0 - b;
    if (r == 0)
        r = kEmptyShare;
    if (b == 0)
        b = kEmptyShare;
    const double cap = GetKapacitet(litra);
    const double urbanKm = b * D;
    const double ruralKm = r * D;
    const bool upstream = leg.asBool(QStringLiteral("MedregnUpstream"));
    const StromProView stromPro(StromPro);
    const int p = trainProductionMethod(int(leg.asInt(QStringLiteral("Elprod"))));

    UrbanRural a;
    const bool diesel = IsDieselProdLitra(litra);
    if (diesel) {
        const int reduksId = GetReduksID(litra);
        const double S[2] = {urbanKm * cap, ruralKm * cap};
        PollVec *part[2] = {&a.urban, &a.rural};
        for (int i = 0; i < 2; ++i) {
            (*part[i])[PMJ] = v[PMJPerSeatKm] * S[i];
            for (int k = 0; k < 6; ++k)
                (*part[i])[k] = GetReduktion(reduksId, litra, QLatin1String(kReductionFields[k])) * S[i] * v[PFirstEmission + k];
        }
        applyFuelAndUpstream(m_ctx, upstream, a, FuelBooking::Train);
    } else {
        // The whole leg's electricity, booked as rural, without upstream energy.
        const double K = v[PKWh] * cap * D;
        const ElectricityTerms el =
            electricityTerms(stromPro, p, K, upstream ? 1.0 : 0.0, m_ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId]);
        for (int k = 0; k < 6; ++k)
            a.rural[k] = el.emissions[k];
        a.rural[PMJ] = el.energy;
    }

    const double x = numbers::checkedDiv(leg.asDouble(QStringLiteral("UserBlgPers")), leg.asDouble(QStringLiteral("BlgAbs")));
    const double addOn = m_ctx.AddOnFactor;
    UrbanRural perKm;
    for (int k = 0; k < PollutantCount; ++k) {
        perKm.urban[k] = a.urban[k] / urbanKm * x * addOn;
        perKm.rural[k] = a.rural[k] / ruralKm * x * addOn;
    }
    // The distance and its shares stay as the trip window set them; but an electric type's
    // electricity, all booked as rural, would drop out of the totals with no rural share, so
    // there the share of the rural km it was divided by is written.
    double dpctBy = leg.asDouble(QStringLiteral("DPctBy"));
    double dpctLand = leg.asDouble(QStringLiteral("DPctLand"));
    if (!diesel && dpctLand == 0) {
        dpctBy = 1.0 - r;
        dpctLand = r;
    }
    writeResults(leg, perKm, dpctBy, dpctLand);
    leg.setValue(QStringLiteral("BlgMax"), cap);
    leg.setValue(QStringLiteral("ElProdData"), diesel ? QString() : stromPro.perKWhText(p));
    leg.setValue(QStringLiteral("VehShare"), 100.0 * x);
    leg.setValue(QStringLiteral("Segmenter"), QString());
}

void TPTogF::userSTrainType(int litra)
{
    db::Dataset &leg = m_legs;
    std::vector<double> train;
    if (!m_read->strains.find({litra}, train))
        throw MissingParameters(m_read->strains.noRowText({litra}));
    const StromProView stromPro(StromPro);
    const int p = trainProductionMethod(int(leg.asInt(QStringLiteral("Elprod"))));
    const double u = leg.asBool(QStringLiteral("MedregnUpstream")) ? 1.0 : 0.0;
    const ElectricityTerms el =
        electricityTerms(stromPro, p, train[SKWhPerKm], u, m_ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId]);
    const double x = numbers::checkedDiv(leg.asDouble(QStringLiteral("UserBlgPers")), leg.asDouble(QStringLiteral("BlgAbs")));
    const double addOn = m_ctx.AddOnFactor;
    // Per train-km, all of it rural, and the whole distance booked as rural as for an S-train
    // leg over its own network: a typed urban share would drop that part of the electricity.
    UrbanRural perKm;
    for (int k = 0; k < 6; ++k)
        perKm.rural[k] = el.emissions[k] * x * addOn;
    perKm.rural[PMJ] = el.energy * x * addOn;
    writeResults(leg, perKm, 0.0, 1.0);
    leg.setValue(QStringLiteral("ElProdData"), stromPro.perKWhText(p));
    leg.setValue(QStringLiteral("VehShare"), 100.0 * x);
    leg.setValue(QStringLiteral("Segmenter"), QString());
}

} // namespace vorn::models
