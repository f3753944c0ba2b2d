#include "leglines.h"

#include "models/rail/gtogformulas.h"
#include "models/sea_air/bpfrg.h"
#include "models/sea_air/tpfrgf.h"
#include "platform/db/connection.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"

#include <QSqlQuery>
#include "models/calc/calccontext.h"
#include "trips/calc/legcheck.h"
#include "trips/loads/ferryloads.h"

namespace vorn::trips {

namespace {

const QString kUserChosen = QStringLiteral("Brugervalgt");
const QString kElectric = QStringLiteral("El");
// The passenger train type whose technology the MR list chooses, as the calculation knows it.
constexpr int kTypeMR = 7;

// Texts joined from pieces; a labelled clause without a value is left out, and the separator
// of the first clause that is printed goes with the ones left out before it.
class Clauses {
public:
    Clauses &add(const QString &separator, const QString &label, const QString &value, const QString &after = QString())
    {
        if (value.isEmpty())
            return *this;
        if (!m_text.isEmpty())
            m_text += separator;
        m_text += label + value + after;
        return *this;
    }
    Clauses &raw(const QString &text)
    {
        m_text += text;
        return *this;
    }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

class Fields {
public:
    Fields(const LegRecord &leg, const QLocale &locale)
        : m_leg(leg)
        , m_locale(locale)
    {
        m_locale.setNumberOptions(m_locale.numberOptions() | QLocale::OmitGroupSeparator);
    }

    QString s(const char *field) const { return m_leg.text(QLatin1String(field)); }
    bool yes(const char *field) const { return m_leg.flag(QLatin1String(field)); }
    double d(const char *field) const { return m_leg.number(QLatin1String(field)); }
    // A number in the general form; NULL prints nothing.
    QString g(const char *field) const
    {
        return m_leg.isNull(QLatin1String(field)) ? QString() : general(d(field));
    }
    // To one decimal: Int(10x + 0.5) / 10.
    QString r1(const char *field) const
    {
        return m_leg.isNull(QLatin1String(field)) ? QString() : general(numbers::roundIntHalfUp(d(field), 1));
    }
    QString general(double v) const { return numbers::general(v, m_locale); }
    QString distance() const
    {
        return m_leg.isNull(QStringLiteral("Dist")) ? QString() : numbers::formatPattern(d("Dist"), QStringLiteral("#0.00"), m_locale);
    }
    // " fra <FraBy> til <TilBy>" when the leg has a destination.
    QString route() const
    {
        if (d("TilByNr") <= 0)
            return {};
        return QStringLiteral(" fra ") + s("FraBy") + QStringLiteral(" til ") + s("TilBy");
    }
    // The road types and speeds of a road leg.
    QString roadLine(bool leadingStop) const
    {
        QString t = leadingStop ? QStringLiteral(". ") : QString();
        t += QStringLiteral("Fordeling på vejtyper og køremønstre: Motorv. by: ") + r1("DPctMotB") + QStringLiteral("% med ")
             + g("HastMotB") + QStringLiteral(" kmt, Øvr.v. by: ") + r1("DPctVejB") + QStringLiteral("% med ") + g("HastBy")
             + QStringLiteral(" kmt, Motorv. land: ") + r1("DPctMotL") + QStringLiteral("% med ") + g("HastMotL")
             + QStringLiteral(" kmt, Øvr.v. land: ") + r1("DPctVejL") + QStringLiteral("% med ") + g("HastLand")
             + QStringLiteral(" kmt");
        return t;
    }
    bool wearCounted() const { return s("SlitageMedregnet") == QLatin1String("Ja"); }
    // A count or weight worked out from stored values: at most 3 decimals.
    QString worked(double v) const { return numbers::formatPattern(v, QStringLiteral("0.###"), m_locale); }

private:
    const LegRecord &m_leg;
    QLocale m_locale;
};

} // namespace

QString LegRecord::text(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() ? QString() : v.toString();
}

std::shared_ptr<const TrainTypes> TrainTypes::read(Side side, db::Connection &system)
{
    auto types = std::make_shared<TrainTypes>();
    const bool p = side == Side::Passenger;
    try {
        QSqlQuery q = system.query(p ? QStringLiteral("SELECT ProdLitraID, \"Litra/Produkt\", Litra, Diesel FROM ProdLitr")
                                     : QStringLiteral("SELECT LitraID, Beskrivelse FROM GLitra"));
        while (q.next()) {
            Type t;
            t.id = q.value(0).toInt();
            // The freight calculation knows its diesel litras by number.
            t.diesel = p ? q.value(3).toInt() != 0 : models::GTogU::IsDieselLitra(t.id);
            t.ic3 = p && q.value(2).toString() == QLatin1String("MF");
            types->add(q.value(1).toString(), t);
        }
    } catch (const DbError &) {
        // Without the table the trains that ran are not known: the leg's own fields are shown.
        return {};
    }
    return types;
}

void TrainTypes::add(const QString &name, const Type &type)
{
    m_byName.insert(name, type);
    m_byId.insert(type.id, type);
}

std::optional<TrainTypes::Type> TrainTypes::byName(const QString &name) const
{
    const auto it = m_byName.constFind(name);
    return it == m_byName.cend() ? std::nullopt : std::optional<Type>(*it);
}

std::optional<TrainTypes::Type> TrainTypes::byId(int id) const
{
    const auto it = m_byId.constFind(id);
    return it == m_byId.cend() ? std::nullopt : std::optional<Type>(*it);
}

QStringList routeTrains(const QString &segments)
{
    QStringList out;
    for (const QString &line : segments.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QStringLiteral("; "));
        if (parts.size() >= 2)
            out << parts[1];
    }
    return out;
}

namespace {

void addTrain(TrainRun &run, Side side, const TrainTypes::Type &t)
{
    run.known = true;
    if (!t.diesel) {
        run.electric = true;
        return;
    }
    run.diesel = true;
    if (side == Side::Freight)
        return;
    if (t.id == kTypeMR)
        run.mr = true;
    else if (t.ic3)
        run.ic3 = true;
    else
        run.other = true;
}

} // namespace

TrainRun trainRun(Side side, const LegRecord &leg)
{
    TrainRun run;
    const QString type = leg.text(QStringLiteral("Type"));
    if (TransportModeNo(side, type) != 3)
        return run;
    const TrainTypes *types = leg.trainTypes();
    const bool userTrain = leg.flag(QStringLiteral("BrugerLitra"));
    const int id = int(leg.number(QStringLiteral("NavnID")));
    if (side == Side::Passenger) {
        if (electricTrain(type, leg.number(QStringLiteral("ProduktID")), leg.number(QStringLiteral("FuelID")))) {
            run.known = run.electric = true;
            return run;
        }
        if (!types)
            return run;
        if (userTrain) {
            std::optional<TrainTypes::Type> t = types->byId(id);
            if (!t)
                t = types->byName(leg.text(QStringLiteral("Litra")));
            if (t)
                addTrain(run, side, *t);
            return run;
        }
    } else {
        // A litra of its own (a user's freight train has one too) runs on every piece; the train
        // typical of each segment runs what the route lines name.
        if (id >= 1 && id <= 6) {
            addTrain(run, side, {id, models::GTogU::IsDieselLitra(id), false});
            return run;
        }
        if (userTrain)
            return run;
        if (!types)
            return run;
    }
    // A train of the network: the trains its route lines name.
    const QStringList trains = routeTrains(leg.text(QStringLiteral("Segmenter")));
    if (trains.isEmpty())
        return run;
    TrainRun found;
    for (const QString &name : trains) {
        const std::optional<TrainTypes::Type> t = types->byName(name);
        if (!t)
            return run; // a train the table does not know: not known
        addTrain(found, side, *t);
    }
    return found;
}

UsedTexts usedTexts(Side side, const LegRecord &leg, bool trains)
{
    UsedTexts out;
    const QString type = leg.text(QStringLiteral("Type"));
    const int mode = TransportModeNo(side, type);
    const bool p = side == Side::Passenger;
    // A user's train goes by its type; a user's passenger ferry, which has no description, by
    // its kind.
    if (p && mode == 3 && leg.flag(QStringLiteral("BrugerLitra")) && !leg.text(QStringLiteral("Litra")).isEmpty())
        out.vehicleType = leg.text(QStringLiteral("Litra"));
    const int ferryKind = int(leg.number(QStringLiteral("FrgType")));
    if (p && mode == 5 && leg.text(QStringLiteral("Beskrivelse")).isEmpty() && ferryKind >= 1 && ferryKind <= 5)
        out.vehicleType = QStringLiteral("Brugerdefineret: ") + QString::fromUtf8(models::passengerFerryPreset(ferryKind).description);
    // A ferry of the user's own has no boarding text: the form's kind stands for it.
    if (p && mode == 5) {
        const QString text = leg.text(QStringLiteral("Ombordtxt"));
        out.boarding = text.isEmpty() ? boardingFormText(qint64(leg.number(QStringLiteral("Ombord")))) : text;
    }
    // Electricity production only where electricity was used: a train that ran on it; a car or
    // lorry may have an electric drive; nothing else has one.
    const bool electricDrive = (p && mode == 1) || (!p && mode == 2);
    out.electricity = mode == 3 ? ranOnElectricity(leg) : electricDrive;
    if (mode != 3)
        return out;
    if (!trains)
        return out;
    const TrainRun run = trainRun(side, leg);
    out.run = run;
    if (!run.known)
        return out;
    const QString diesel = leg.text(QStringLiteral("Fuel")).isEmpty() || leg.text(QStringLiteral("Fuel")) == kElectric
                               ? QStringLiteral("Diesel")
                               : leg.text(QStringLiteral("Fuel"));
    if (p) {
        out.fuel = run.diesel && run.electric ? diesel + QStringLiteral(" og el") : run.diesel ? diesel : kElectric;
        // The calculation gives the IC3 the technology of the other trains' list.
        const QString others = leg.text(QStringLiteral("Tog_OV_R_txt"));
        out.ic3 = run.ic3 ? others : QString();
        out.mr = run.mr ? leg.text(QStringLiteral("Tog_MR_R_txt")) : QString();
        out.other = run.other ? others : QString();
    } else {
        const QString reduction = leg.text(QStringLiteral("Tog_Reduks_txt"));
        out.dieselType = run.diesel ? reduction : QString();
        out.freightTechnology = !run.diesel ? kElectric : run.electric ? reduction + QStringLiteral(" og el") : reduction;
        out.traction = run.diesel && run.electric ? QStringLiteral("Diesel og el") : run.diesel ? QStringLiteral("Diesel") : kElectric;
    }
    return out;
}

bool electricTrain(const QString &type, double produktId, double fuelId)
{
    return TransportModeNo(Side::Passenger, type) == 3
           && (produktId == 4 || produktId == 6 || fuelId == calc::CalcContext::ElectricityFuelId);
}

bool ranOnElectricity(const LegRecord &leg)
{
    // The calculation writes the electricity's figures for a train that used electricity only.
    return !leg.text(QStringLiteral("ElProdData")).isEmpty();
}

QString boardingFormText(qint64 ombord)
{
    switch (models::TPFrgF::boardingClass(ombord)) {
    case 1: return QStringLiteral("Fodgænger");
    case 2: return QStringLiteral("Bil");
    case 3: return QStringLiteral("Bus");
    default: return QString();
    }
}

LegLines passengerLegLines(const LegRecord &leg, const QLocale &locale)
{
    const Fields f(leg, locale);
    LegLines out;
    const QString type = f.s("Type");
    const UsedTexts used = usedTexts(Side::Passenger, leg);
    // A user's train goes by its type; a vessel of the user's own has no description: its name
    // stands for it.
    const QString description = used.vehicleType && TransportModeNo(Side::Passenger, type) == 3 ? *used.vehicleType
                                : f.s("Beskrivelse").isEmpty()                                  ? f.s("Navn")
                                                                                                : f.s("Beskrivelse");
    out.heading = f.s("Trip_txt") + QStringLiteral(":  ") + f.g("UserBlgPers") + QStringLiteral(" person(er) ")
                  + QStringLiteral("med ") + type + QStringLiteral(" (") + description + QStringLiteral(")") + f.route();
    out.segments = f.s("Segmenter");
    if (f.d("FrgType") > 0)
        out.vessel = f.s("FrgData");
    out.distance = f.distance();

    const QString elProd = f.s("Elprodtxt");
    const QString userElProd = elProd == kUserChosen ? f.s("ElProdData") : QString();
    switch (TransportModeNo(Side::Passenger, type)) {
    case 1: // car
        out.occupancy = f.g("BlgAbs") + QStringLiteral(" personer per ") + type;
        if (f.s("Navn").startsWith(QLatin1String("Elbil"))) {
            // An electric car has no wear, cold start or road split of its own.
            out.other = Clauses().add({}, QStringLiteral("Elproduktion: "), elProd).add({}, QStringLiteral(", : "), userElProd).text();
            break;
        }
        out.other = Clauses()
                        .add({}, QStringLiteral("Slitage: "), f.wearCounted() ? f.g("Slitage") : QString(), QStringLiteral(" km. "))
                        .raw(f.yes("Kold") ? Clauses().add({}, QStringLiteral("Koldstart medregnet ved udetemperatur: "), f.g("Temp")).text()
                                           : QStringLiteral(", Ingen koldstart"))
                        .raw(f.roadLine(true))
                        .text();
        break;
    case 2: // bus
        out.occupancy = f.g("BlgAbs") + QStringLiteral(" personer per ") + type;
        out.other = Clauses()
                        .add({}, QStringLiteral("Efterbehandling: "), f.s("Rensning"))
                        .add(QStringLiteral(", "), QStringLiteral("Brændstof: "), f.s("Fuel"))
                        .raw(f.roadLine(true))
                        .text();
        break;
    case 3: { // train
        out.occupancy = QStringLiteral("I gennemsnit  ") + f.r1("BlgAbs") + QStringLiteral(" personer per ") + type
                        + (f.yes("UserBlg") ? QStringLiteral(" (brugerspecificeret belægningsprocent)") : QString());
        // The technologies of the diesel trains that ran, and electricity where an electric one
        // ran; a leg whose trains are not known shows its own fields.
        QString technology;
        if (used.run.known) {
            technology = Clauses()
                             .add({}, QStringLiteral("IC3: "), *used.ic3)
                             .add(QStringLiteral(", "), QStringLiteral("MR: "), *used.mr)
                             .add(QStringLiteral(", "), QStringLiteral("Øvrige: "), *used.other)
                             .add(QStringLiteral(", "), {}, used.run.electric ? kElectric : QString())
                             .text();
        } else {
            technology = Clauses()
                             .add({}, QStringLiteral("IC3: "), f.s("Tog_IC3_R_txt"))
                             .add(QStringLiteral(", "), QStringLiteral("MR: "), f.s("Tog_MR_R_txt"))
                             .add(QStringLiteral(", "), QStringLiteral("Øvrige: "), f.s("Tog_OV_R_txt"))
                             .text();
        }
        Clauses other;
        if (f.yes("BrugerLitra"))
            other.add({}, QStringLiteral("Bruger defineret: "), f.s("Litra"));
        else
            other.raw(QStringLiteral("Default tog"));
        other.add(QStringLiteral(". "), QStringLiteral("Teknologi og brændstof:  "), technology);
        out.other = other.text();
        // A diesel train has no electricity production.
        if (used.electricity)
            out.beside = Clauses().add({}, QStringLiteral("Elproduktion: "), elProd).add({}, QStringLiteral(", : "), userElProd).text();
        break;
    }
    case 4: // aircraft
        out.occupancy = f.g("BlgAbs") + QStringLiteral(" personer per ") + type;
        out.other = QStringLiteral("Ingen");
        break;
    case 5: // ferry
        out.occupancy = QStringLiteral("Antal personbiler: ") + f.g("BlgOAbs") + QStringLiteral(" med ") + f.g("BlgAbsPers")
                        + QStringLiteral(" personer per bil, Antal busser: ") + f.g("BlgAbsBusO") + QStringLiteral(" med ")
                        + f.g("BlgAbsBus") + QStringLiteral(" personer per bus og, Antal landgangspassagerer: ")
                        + f.g("BlgAbsFod");
        out.other = Clauses().add({}, QStringLiteral("Ombordstigningsform: "), used.boarding.value_or(f.s("Ombordtxt"))).text();
        break;
    default:
        break;
    }
    return out;
}

LegLines freightLegLines(const LegRecord &leg, const QLocale &locale)
{
    const Fields f(leg, locale);
    LegLines out;
    const QString type = f.s("Type");
    const int mode = TransportModeNo(Side::Freight, type);
    const bool ship = mode == 4;
    out.legNumber = QStringLiteral("Del ") + f.g("Deltur") + QStringLiteral(": ");
    out.heading = f.g("UserBlgTon") + (ship ? QStringLiteral(" ton gods med ") : QStringLiteral(" ton gods  med ")) + type.toLower()
                  + QStringLiteral(" (") + f.s("Beskrivelse") + QStringLiteral(")") + f.route();
    out.segments = f.s("Segmenter");
    if (f.d("FrgType") > 1 || ship)
        out.vessel = f.s("FrgData");
    out.distance = f.distance();

    const QString capacity = QStringLiteral("Kapacitet (max last): ") + f.g("BlgMax") + QStringLiteral(" ton, belægning (last): ")
                             + f.g("BlgAbs") + QStringLiteral(" ton");
    switch (mode) {
    case 1: // van
        out.occupancy = capacity;
        out.other = (f.wearCounted() ? QStringLiteral("Slitage medregnet: ") + f.g("Slitage") + QStringLiteral(" km.  ")
                                     : QStringLiteral("Ingen slitage medregnet.  "))
                    + (f.yes("Kold") ? QStringLiteral("Koldstart medregnet ved udetemperatur: ") + f.g("Temp") + QStringLiteral(". ")
                                     : QStringLiteral("Ingen koldstart. "))
                    + f.roadLine(false);
        break;
    case 2: // lorry
        out.occupancy = capacity;
        out.other = Clauses()
                        .add({}, QStringLiteral("Brændstof: "), f.s("Fuel"))
                        .add(QStringLiteral(",  "), QStringLiteral("Efterbehandling: "), f.s("Rensning"))
                        .raw(QStringLiteral(".  "))
                        .raw(f.roadLine(false))
                        .text();
        break;
    case 3: { // freight train
        out.occupancy = QStringLiteral("Vægt på krog: ") + f.g("BlgMax") + QStringLiteral(" ton, togets belægning (last): ")
                        + f.g("BlgAbs") + QStringLiteral(" ton") + (f.yes("UserBlg") ? QStringLiteral("  (Brugerspecificeret)") : QString());
        const bool userTrain = f.yes("BrugerLitra");
        const QString elProd = f.s("ElProdTxt");
        const UsedTexts used = usedTexts(Side::Freight, leg);
        Clauses other;
        if (userTrain) {
            // Nothing writes a locomotive count: no count, no clause.
            other.add({}, QStringLiteral("Antal lokomotiver: "), f.d("Lokomotiver") > 0 ? f.g("Lokomotiver") : QString());
            other.add(QStringLiteral(". "), QStringLiteral("Drivmiddel: "), used.traction.value_or(f.s("FuelType")));
        }
        // An electric train has no diesel type, a diesel train no electricity production.
        other.add(QStringLiteral(". "), QStringLiteral("Dieseltype: "), used.dieselType.value_or(f.s("Tog_Reduks_txt")));
        const bool electric = used.electricity;
        other.add(QStringLiteral(". "), QStringLiteral("Elproduktion: "), electric ? elProd : QString(),
                  elProd == kUserChosen && electric ? QStringLiteral(": ") + f.s("ElProdData") : QString());
        out.other = other.text();
        if (!userTrain)
            out.segmentHeading = QStringLiteral("Segmenter på turen: ");
        break;
    }
    case 4: // cargo ship
        out.occupancy = capacity;
        out.other = QStringLiteral("Ingen");
        break;
    case 5: { // freight ferry
        // The lorries on board are held in car units.
        const double lorries = lorryCount(f.d("BlgOAbs"), f.d("OmbordPBE"));
        out.occupancy = f.worked(lorries) + QStringLiteral(" lastbiler med ") + f.g("BlgLbilAbs")
                        + QStringLiteral(" ton gods per lastbil, i alt ") + f.worked(lorries * f.d("BlgLbilAbs"))
                        + QStringLiteral(" ton gods på færgen");
        out.other = Clauses().add({}, QStringLiteral("Ombordstigningsform: "), f.s("Ombord")).text();
        break;
    }
    default:
        break;
    }
    return out;
}

LegLines legLines(Side side, const LegRecord &leg, const QLocale &locale)
{
    return side == Side::Passenger ? passengerLegLines(leg, locale) : freightLegLines(leg, locale);
}

} // namespace vorn::trips
