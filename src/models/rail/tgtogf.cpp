#include "tgtogf.h"

#include "gtogu.h"
#include "trainformulas.h"

#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "models/keyedrow.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"

#include <cmath>
#include <map>

namespace vorn::models {

using numbers::roundHalfEven;

namespace {

const QString kNoStation = QStringLiteral("Vælg fra by eller angiv brugerspecificeret afstand");
const QString kNoWeight = QStringLiteral("Fejl: Vægt på krogen er 0");

// Whole tonnes in a route line: no decimals at four significant digits, larger weights in
// exponent form.
QString tonnes(double t)
{
    if (std::fabs(t) < 10000)
        return QString::number(qint64(t)); // whole tonnes: no separator to place
    return numbers::general(QString::number(t, 'e', 3).toDouble());
}

bool shown(const QVariant &v)
{
    return !v.isNull() && !v.toString().isEmpty();
}

} // namespace

TGTogF::TGTogF(ui::Ui &ui, db::Connection &system, db::Dataset &leg, calc::CalcContext &ctx)
    : network(system, ui, RailSide::Freight), GTogEmis(system), DefLitra(system), AvrWght(system), EmisReduktioner(system),
      Litra(system), StromPro(system), m_ui(ui), m_db(system), m_leg(leg), m_ctx(ctx)
{
    GTogEmis.setTable(QStringLiteral("GTogEmis"));
    DefLitra.setTable(QStringLiteral("GtogDefL"));
    AvrWght.setTable(QStringLiteral("AvrWght"));
    EmisReduktioner.setTable(QStringLiteral("GEmisRedu"));
    Litra.setTable(QStringLiteral("GLitra"));
    StromPro.setTable(QStringLiteral("StromPro"));
}

TGTogF::~TGTogF() = default;

// The freight tables, checked together on first use.
struct TGTogF::Readers {
    explicit Readers(db::Connection &db)
        : defaultLitra(db, QStringLiteral("GtogDefL"), {QStringLiteral("SegmentID")}, {QStringLiteral("DefaultLitra")}),
          weights(db, QStringLiteral("AvrWght"), {QStringLiteral("SegmentID")},
                  {QStringLiteral("Godsvaegt_diesel_ton"), QStringLiteral("Godsvaegt_el_ton"), QStringLiteral("Vaegt_paa_krog_diesel_ton"),
                   QStringLiteral("Vaegt_paa_krog_el_ton")}),
          // In the pollutant order CO, HC, NOx, CO2, particles, SO2.
          reductions(db, QStringLiteral("GEmisRedu"), {QStringLiteral("LitraID"), QStringLiteral("ReduksID")},
                     {QStringLiteral("CO"), QStringLiteral("HC"), QStringLiteral("Nox"), QStringLiteral("CO2"), QStringLiteral("Partikler"),
                      QStringLiteral("SO2")}),
          litras(db, QStringLiteral("GLitra"), {QStringLiteral("LitraID")}, {QStringLiteral("Beskrivelse")},
                 KeyedRow::RowKind::VehicleParameters),
          freightPlaces(db, QStringLiteral("PByNavne"), {QStringLiteral("ByNr")}, {QStringLiteral("Godstog_Default")})
    {
    }
    KeyedRow defaultLitra;
    KeyedRow weights;
    KeyedRow reductions;
    KeyedRow litras;
    KeyedRow freightPlaces;
};

void TGTogF::open()
{
    if (!m_read)
        m_read = std::make_unique<Readers>(m_db);
}

int TGTogF::GetDefaultLitra(int SegmentID)
{
    open();
    return int(m_read->defaultLitra.require({SegmentID})[0].toDouble());
}

int TGTogF::GetVaegtPaaKrog(int SegmentID, bool Diesel)
{
    open();
    return int(m_read->weights.require({SegmentID})[Diesel ? 2 : 3].toDouble());
}

int TGTogF::GetGodsvaegt(int SegmentID, bool Diesel)
{
    open();
    return int(roundHalfEven(m_read->weights.require({SegmentID})[Diesel ? 0 : 1].toDouble()));
}

int TGTogF::GetReduksID(int LitraID)
{
    return GTogU::IsDieselLitra(LitraID) ? int(m_leg.asInt(QStringLiteral("Tog_ReduksID"))) : 0;
}

GTogU::Kept TGTogF::GetReduktion(int ReduksID, int LitraID)
{
    GTogU::Kept kept;
    kept.fill(1.0);
    if (ReduksID < 1 || LitraID < 1)
        return kept;
    open();
    std::vector<double> v;
    if (!m_read->reductions.find({LitraID, ReduksID}, v))
        throw Refusal{noParameters(QStringLiteral("Der er ingen emissionsreduktioner for teknologi %1 på godstog af litra %2.")
                                       .arg(ReduksID)
                                       .arg(LitraID))};
    for (size_t k = 0; k < kept.size(); ++k)
        kept[k] = 1.0 - v[k];
    return kept;
}

bool TGTogF::IsFreightStation(int ByNr)
{
    open();
    std::vector<double> v;
    return m_read->freightPlaces.find({ByNr}, v) && v[0] != 0;
}

QString TGTogF::beskrivelse(int LitraID)
{
    open();
    return m_read->litras.require({LitraID})[0].toString();
}

QString TGTogF::refusal(const QString &ending) const
{
    return refusalStart(m_leg) + ending;
}

QString TGTogF::noParameters(const QString &detail) const
{
    return noParametersRefusal(m_leg, QStringLiteral("godstoget"), detail);
}

int TGTogF::electricityMethod() const
{
    return trainProductionMethod(int(m_leg.asInt(QStringLiteral("Elprod"))));
}

PollVec TGTogF::electricityEmissions(int p, double u, double K) const
{
    return electricityTerms(StromProView(StromPro), p, K, u, m_ctx.UpstreamFactors[calc::CalcContext::ElectricityFuelId]).emissions;
}

UrbanRural TGTogF::singleDiesel(double Fu, double Fr, double coPerKg, double so2PerKg)
{
    const bool upstream = m_leg.asBool(QStringLiteral("MedregnUpstream"));
    m_ctx.UpstreamFCUrban = upstream ? float(Fu * 1000.0) : 0.0f;
    m_ctx.UpstreamFCRural = upstream ? float(Fr * 1000.0) : 0.0f;
    // Grams per kg of fuel in the pollutant order CO, HC, NOx, CO2, particles, SO2.
    const double perKg[6] = {coPerKg, 4.9, 55.0, 3170.0, 1.5, so2PerKg};
    const float *cf = m_ctx.CurFuelFactors;
    const float *cu = m_ctx.CurUpstreamFactors;
    UrbanRural r;
    for (int k = 0; k < 6; ++k) {
        r.urban[k] = perKg[k] * Fu * cf[k + 1] + double(m_ctx.UpstreamFCUrban) * cu[k + 1];
        r.rural[k] = perKg[k] * Fr * cf[k + 1] + double(m_ctx.UpstreamFCRural) * cu[k + 1];
    }
    r.urban[PMJ] = double(m_ctx.UpstreamFCUrban) * cu[calc::FfMJ] + 42.7 * Fu;
    r.rural[PMJ] = double(m_ctx.UpstreamFCRural) * cu[calc::FfMJ] + 42.7 * Fr;
    return r;
}

void TGTogF::write(const UrbanRural &amounts, double urbanKm, double ruralKm, double km, double x)
{
    const double addOn = m_ctx.AddOnFactor;
    UrbanRural perKm;
    for (int k = 0; k < PollutantCount; ++k) {
        perKm.urban[k] = amounts.urban[k] / urbanKm * x * addOn;
        perKm.rural[k] = amounts.rural[k] / ruralKm * x * addOn;
    }
    writeResults(m_leg, perKm, urbanKm / km, ruralKm / km);
    m_leg.setValue(QStringLiteral("VehShare"), 100.0 * x);
}

void TGTogF::GetEmissions()
{
    // One read lock on the system database for the many keyed reads of a route.
    ReadScope reading(m_db);
    try {
        computeRoute();
    } catch (const Refusal &r) {
        m_ui.showMessage(r.message);
    } catch (const MissingParameters &e) {
        m_ui.showMessage(noParameters(e.message()));
    }
}

void TGTogF::GetEmissionsBrugerDef()
{
    try {
        computeUserDefined();
    } catch (const Refusal &r) {
        m_ui.showMessage(r.message);
    }
}

void TGTogF::computeRoute()
{
    // Both stations before any route is looked for.
    const QVariant fromNr = m_leg.value(QStringLiteral("FraByNr"));
    const QVariant toNr = m_leg.value(QStringLiteral("TilByNr"));
    if (!shown(fromNr) || !shown(toNr)) {
        m_ui.showMessage(kNoStation);
        return;
    }
    const int from = fromNr.toInt();
    const int to = toNr.toInt();
    for (const auto &[nr, field] : {std::pair{from, "FraBy"}, std::pair{to, "TilBy"}})
        if (!IsFreightStation(nr))
            throw Refusal{refusal(QStringLiteral(". Der kører ikke godstog til og fra %1.").arg(m_leg.asString(QLatin1String(field))))};
    const int litra = int(m_leg.asInt(QStringLiteral("NavnID")));
    const int n = GTogU::GetAntalLok(litra);
    if (n == 0)
        throw Refusal{noParameters(QStringLiteral("Godstog af litra %1 findes ikke.").arg(litra))};

    const std::optional<WalkedRoute> route = network.walk(from, to);
    if (!route)
        return; // "Not found" was shown
    if (route->km <= 0)
        throw Refusal{refusal(QStringLiteral(". Ruten fra %1 til %2 er 0 km.")
                                  .arg(m_leg.asString(QStringLiteral("FraBy")), m_leg.asString(QStringLiteral("TilBy"))))};

    const bool userBlg = m_leg.asBool(QStringLiteral("UserBlg"));
    const double userW = roundHalfEven(m_leg.asDouble(QStringLiteral("BlgMax")));
    const double userG = roundHalfEven(m_leg.asDouble(QStringLiteral("BlgAbs")));
    const bool single = route->pieces.size() == 1 && route->pieces.front().kind == RoutePiece::Single;
    GTogU::Accumulator acc;
    double gross = 0;
    double net = 0;
    double W = 0;
    double G = 0;
    int current = litra;
    QString lines;
    // A leg's pieces share their litras: their rows are read once per call.
    std::map<int, GTogU::Kept> kept;
    std::map<int, QString> texts;
    for (const RoutePiece &p : route->pieces) {
        if (litra == 7)
            current = GetDefaultLitra(p.segment);
        const bool diesel = GTogU::IsDieselLitra(current);
        W = userBlg ? userW : GetVaegtPaaKrog(p.segment, diesel);
        G = userBlg ? userG : GetGodsvaegt(p.segment, diesel);
        const int reductionLitra = GTogU::ReductionLitra(n, diesel);
        if (!kept.count(reductionLitra))
            kept[reductionLitra] = GetReduktion(GetReduksID(reductionLitra), reductionLitra);
        if (!texts.count(current))
            texts[current] = beskrivelse(current);
        if (GTogU::AddSegmentEmis(acc, n, diesel, p.km, p.urbanShare, p.ruralShare, W, kept[reductionLitra]))
            m_ui.showMessage(kNoWeight);
        if (single) {
            gross = roundHalfEven(p.km) * W;
            net = roundHalfEven(p.km) * G;
        } else {
            gross += roundHalfEven(p.km * W);
            net += roundHalfEven(p.km * G);
        }
        lines += RailNetwork::routeLine(p, texts[current],
                                        QStringLiteral(" km; Last ") + tonnes(G) + QStringLiteral(" ton; VPK ") + tonnes(W)
                                            + QStringLiteral(" ton"));
    }

    const double km = route->km;
    const double blgAbs = userBlg ? m_leg.asDouble(QStringLiteral("BlgAbs")) : roundHalfEven(net / km);
    if (blgAbs <= 0)
        throw Refusal{refusal(QStringLiteral(". Toget har ingen last, så turkædens andel af toget kan ikke beregnes."))};
    const double x = numbers::checkedDiv(m_leg.asDouble(QStringLiteral("UserBlgTon")), blgAbs);

    const double u = m_leg.asBool(QStringLiteral("MedregnUpstream")) ? 1.0 : 0.0;
    const int p = electricityMethod();
    // The last piece's weight on the hook, 10 t for none as on the pieces.
    const double lastW = W == 0 ? 10.0 : W;
    UrbanRural amounts = acc.amounts;
    QString elText;
    if (current == 1) {
        amounts = singleDiesel(GTogU::SingleDieselFuelKg(lastW, route->urbanKm), GTogU::SingleDieselFuelKg(lastW, route->ruralKm),
                               8.2, 0.1);
    } else if (current == 2 || acc.kWhUrban + acc.kWhRural > 0) {
        // One electric locomotive by its own model, the others (and electric pieces of a litra-7
        // leg) by the power law, all with the electricity of the production method.
        double kWhU = acc.kWhUrban;
        double kWhR = acc.kWhRural;
        if (current == 2) {
            kWhU = GTogU::SingleElectricKWh(lastW, route->urbanKm);
            kWhR = GTogU::SingleElectricKWh(lastW, route->ruralKm);
        }
        const double F = GTogU::GetEnergiforhold(StromPro, p);
        const double surcharge = 1.0 + GTogU::kElectricityUpstreamShare * u;
        const PollVec el = electricityEmissions(p, u, kWhU + kWhR);
        if (current == 2) {
            amounts.urban[PMJ] = (F * kWhU + acc.amounts.urban[PMJ]) * surcharge;
            amounts.rural[PMJ] = (F * kWhR + acc.amounts.rural[PMJ]) * surcharge;
            for (int k = 0; k < 6; ++k)
                amounts.rural[k] = el[k];
        } else {
            amounts.urban[PMJ] += F * kWhU * surcharge;
            amounts.rural[PMJ] += F * kWhR * surcharge;
            for (int k = 0; k < 6; ++k)
                amounts.rural[k] += el[k];
        }
        elText = GTogU::ElectricityText(StromPro, p);
    }

    const double urbanKm = route->urbanKm == 0 ? 0.00001 : route->urbanKm;
    const double ruralKm = route->ruralKm == 0 ? 0.00001 : route->ruralKm;
    write(amounts, urbanKm, ruralKm, km, x);
    m_leg.setValue(QStringLiteral("Dist"), km);
    m_leg.setValue(QStringLiteral("ElProdData"), elText);
    if (!userBlg) {
        m_leg.setValue(QStringLiteral("BlgAbs"), blgAbs);
        m_leg.setValue(QStringLiteral("BlgMax"), roundHalfEven(gross / km));
    }
    m_leg.setValue(QStringLiteral("Segmenter"), lines);
    m_leg.post();
}

void TGTogF::computeUserDefined()
{
    const int litra = int(m_leg.asInt(QStringLiteral("NavnID")));
    if (litra != 1 && litra != 2)
        throw Refusal{refusal(QStringLiteral(". Et brugerdefineret godstog kan kun beregnes med ét lokomotiv: vælg \"Godstog, 1 "
                                             "diesellok\" eller \"Godstog, 1 ellok\"."))};
    const double D = m_leg.asDouble(QStringLiteral("Dist"));
    const double by = m_leg.asDouble(QStringLiteral("DPctBy"));
    double urbanKm = D * by;
    double ruralKm = D * (1.0 - by);
    const double total = urbanKm + ruralKm;
    if (!(total > 0))
        throw Refusal{refusal(QStringLiteral(". Afstanden skal være over 0 km."))};
    if (urbanKm == 0)
        urbanKm = 0.001;
    if (ruralKm == 0)
        ruralKm = 0.001;
    const double W = roundHalfEven(m_leg.asDouble(QStringLiteral("BlgMax")));
    if (!(W > 0))
        throw Refusal{refusal(QStringLiteral(". Vægten af last og vogne skal være over 0 ton."))};
    const double blgAbs = m_leg.asDouble(QStringLiteral("BlgAbs"));
    if (!(blgAbs > 0))
        throw Refusal{refusal(QStringLiteral(". Toget har ingen last, så turkædens andel af toget kan ikke beregnes."))};
    const double x = numbers::checkedDiv(m_leg.asDouble(QStringLiteral("UserBlgTon")), blgAbs);

    UrbanRural amounts;
    QString elText;
    if (litra == 1) {
        // Grams of SO2 per kg of fuel from the fuel's sulphur; the user-defined train's diesel
        // counts no CO of its own.
        const double so2PerKg = m_ctx.CurFuelFactors[calc::FfMJPerKg] * m_ctx.CurFuelFactors[calc::FfGSO2PerMJ];
        amounts = singleDiesel(GTogU::SingleDieselFuelKg(W, urbanKm), GTogU::SingleDieselFuelKg(W, ruralKm), 0.0, so2PerKg);
    } else {
        const int p = electricityMethod();
        const double kWhU = GTogU::SingleElectricKWh(W, urbanKm);
        const double kWhR = GTogU::SingleElectricKWh(W, ruralKm);
        const double F = GTogU::GetEnergiforhold(StromPro, p);
        const PollVec el = electricityEmissions(p, m_leg.asBool(QStringLiteral("MedregnUpstream")) ? 1.0 : 0.0, kWhU + kWhR);
        for (int k = 0; k < 6; ++k)
            amounts.rural[k] = el[k];
        amounts.urban[PMJ] = F * kWhU;
        amounts.rural[PMJ] = F * kWhR;
        elText = GTogU::ElectricityText(StromPro, p);
    }
    write(amounts, urbanKm, ruralKm, total, x);
    m_leg.setValue(QStringLiteral("Dist"), total);
    m_leg.setValue(QStringLiteral("ElProdData"), elText);
    m_leg.post();
}

} // namespace vorn::models
