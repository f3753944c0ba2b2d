#include "passengervehicles.h"

#include "trips/modes/legedit.h"
#include "trips/chains.h"
#include "common/legfields.h"

#include "app/elprod.h"
#include "app/startstate.h"
#include "app/startup.h"
#include "models/calc/calccontext.h"
#include "models/rail/tptogf.h"
#include "models/road/tpbilf.h"
#include "models/road/tpbusf.h"
#include "models/sea_air/tpflyf.h"
#include "models/sea_air/tpfrgf.h"
#include "models/sea_air/vesselstate.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"
#include "trips/loads/vehshare.h"
#include "trips/tripsession.h"
#include "trips/vehicles/storedvesselname.h"

#include <cmath>

namespace vorn::trips {

namespace {

const QString kNavn = QStringLiteral("Navn");
const QString kBrugervalgt = QStringLiteral("Brugervalgt");
const QString kDiesel = QStringLiteral("Diesel");
const QString kElectricity = QStringLiteral("El");

} // namespace

QString slitageMedregnet(const QString &beskrivelse)
{
    const bool ja = beskrivelse.size() >= 6 && !beskrivelse.endsWith(QLatin1Char('0')) && beskrivelse.at(5) == QLatin1Char('B');
    return ja ? QStringLiteral("Ja") : QStringLiteral("Nej");
}

PassengerVehicleChoice::PassengerVehicleChoice(PassengerChoiceContext ctx, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_subtypes(ctx.session)
{
    TripSession &s = m_ctx.session;
    m_lists = {
        {[this] { return pbil(); }, QStringLiteral("Beskrivelse"), kNavn},
        {[this] { return pbus(); }, QStringLiteral("Beskrivelse"), kNavn},
        {[this] { return produkt(); }, kNavn, kNavn},
        {[this] { return pfly(); }, QStringLiteral("RuteNavn"), kNavn},
        {[this] { return pfrg(); }, kNavn, kNavn},
        {[this] { return pfrgOmbo(); }, QStringLiteral("ID"), QStringLiteral("Ombord")},
        {[this] { return ptog(); }, kNavn, QStringLiteral("Litra")},
        {[&s] { return &s.FuelT; }, QStringLiteral("ID"), QStringLiteral("FuelID")},
    };
    connect(&s.TureT, &db::Dataset::afterScroll, this, &PassengerVehicleChoice::liftListFilters);
}

PassengerVehicleChoice::~PassengerVehicleChoice() = default;

db::Dataset &PassengerVehicleChoice::leg() const
{
    return m_ctx.session.TureT;
}

namespace {

// A model's dataset, or none while the side has not created the model.
template <class Model>
db::Dataset *partOf(Model *m, db::Dataset Model::*part)
{
    return m ? &(m->*part) : nullptr;
}

// The train technologies a new train leg starts from: none, on diesel.
void resetTrainTechnologies(db::Dataset &l)
{
    for (const char *f : {"Tog_IC3_ReduksID", "Tog_MR_ReduksID", "Tog_OV_ReduksID"})
        l.setValue(QLatin1String(f), 0);
    for (const char *f : {"Tog_IC3_R_txt", "Tog_MR_R_txt", "Tog_OV_R_txt"})
        l.setValue(QLatin1String(f), kDiesel);
}

} // namespace

db::Dataset *PassengerVehicleChoice::pbil() const { return partOf(m_ctx.session.models.PBilF, &models::TPBilF::e); }
db::Dataset *PassengerVehicleChoice::pbus() const { return partOf(m_ctx.session.models.PBusF, &models::TPBusF::e); }
db::Dataset *PassengerVehicleChoice::produkt() const { return partOf(m_ctx.session.models.PTogF, &models::TPTogF::ProduktT); }
db::Dataset *PassengerVehicleChoice::ptog() const { return partOf(m_ctx.session.models.PTogF, &models::TPTogF::PTog); }
db::Dataset *PassengerVehicleChoice::pfly() const { return partOf(m_ctx.session.models.PflyF, &models::TPflyF::e); }
db::Dataset *PassengerVehicleChoice::pfrg() const { return partOf(m_ctx.session.models.PFrgF, &models::TPFrgF::e); }
db::Dataset *PassengerVehicleChoice::pfrgOmbo() const { return partOf(m_ctx.session.models.PFrgF, &models::TPFrgF::PFrgOmbo); }

db::Dataset *PassengerVehicleChoice::stromPro() const
{
    const SideModels &m = m_ctx.session.models;
    if (m.ElProdF)
        return &m.ElProdF->StromPro;
    return m.PTogF ? &m.PTogF->StromPro : nullptr;
}

bool PassengerVehicleChoice::EditTureT()
{
    // Without a leg there is nothing to edit (an edit would start a new, keyless row).
    db::Dataset &l = leg();
    trips::EditTureT(l);
    return l.isEditing();
}

void PassengerVehicleChoice::copyCalcFlags()
{
    const app::Startup *u = m_ctx.startup;
    db::Dataset &l = leg();
    l.setValue(QStringLiteral("MedregnOvrForbrug"), u && u->medregnOvrForbrug());
    l.setValue(QStringLiteral("MedregnTomkorsel"), u && u->medregnTomKorsel());
    l.setValue(QStringLiteral("MedregnUpstream"), u && u->medregnUpstream());
}

void PassengerVehicleChoice::copyFuel(const db::Dataset &row, bool withFuelType)
{
    db::Dataset &l = leg();
    l.setValue(QStringLiteral("Fuel"), row.value(QStringLiteral("Fuel")));
    if (withFuelType)
        l.setValue(QStringLiteral("FuelType"), row.value(QStringLiteral("FuelType")));
    l.setValue(QStringLiteral("FuelID"), row.value(QStringLiteral("FuelID")));
    l.setValue(QStringLiteral("OvrForbrugPct"), numbers::single(row.asDouble(QStringLiteral("OvrForbrugPct"))));
    l.setValue(QStringLiteral("TomkorselPct"), numbers::single(row.asDouble(QStringLiteral("TomKorselPct"))));
    copyCalcFlags();
}

bool PassengerVehicleChoice::picks(db::Dataset *cat, const QString &key, bool picked)
{
    const bool on = onLegKey(cat, key, kNavn);
    return picked && on;
}

void PassengerVehicleChoice::setLoad(double places, double carried)
{
    leg().setValue(QStringLiteral("BlgMax"), places);
    leg().setValue(QStringLiteral("BlgAbs"), carried);
}

void PassengerVehicleChoice::bookShare(double carried)
{
    db::Dataset &l = leg();
    l.setValue(QStringLiteral("EmisCalc"), false);
    setShare(shareOf(chainLoad(Side::Passenger, l), carried));
}

QVariant PassengerVehicleChoice::shownElprod(const db::Dataset &stromPro) const
{
    return stromPro.lookup(QStringLiteral("ProdID"), leg().value(QStringLiteral("Elprod")), QStringLiteral("ProduktionsMetode"));
}

void PassengerVehicleChoice::setShare(double share)
{
    SetVehShare(Side::Passenger, leg(), share);
}

void PassengerVehicleChoice::refreshTripView()
{
    TripSession &s = m_ctx.session;
    if (s.tripView && s.updateTripView)
        s.updateTripView();
}

bool PassengerVehicleChoice::onLegKey(db::Dataset *cat, const QString &key, const QString &legField)
{
    if (!cat || !cat->isActive())
        return false;
    if (cat->isFiltered())
        cat->setFiltered(false);
    const QVariant v = leg().value(legField);
    if (v.isNull() || v.toString().isEmpty())
        return false;
    return cat->locate(key, v);
}

void PassengerVehicleChoice::liftListFilters()
{
    for (const ListBinding &b : m_lists) {
        db::Dataset *cat = b.catalogue();
        if (cat && cat->isActive() && cat->isFiltered())
            onLegKey(cat, b.key, b.legField);
    }
}

void PassengerVehicleChoice::applyFilter(db::Dataset &cat, const QString &filter, const QString &key, const QString &legField)
{
    if (!cat.isActive())
        cat.open();
    if (filter.isEmpty()) {
        cat.setFiltered(false);
    } else {
        cat.setFilter(filter);
        cat.setFiltered(true);
    }
    // The list stands on the leg's value when the filter lets it through.
    const QVariant v = leg().value(legField);
    if (!v.isNull() && !v.toString().isEmpty())
        cat.locate(key, v);
}

// -------------------------------------------------------------------------------------------
// Car

ChoiceOutcome PassengerVehicleChoice::eNavnPBilCloseUp(bool picked)
{
    db::Dataset *e = pbil();
    if (!picks(e, QStringLiteral("Beskrivelse"), picked) || !EditTureT())
        return {};
    db::Dataset &l = leg();
    const QString navn = e->asString(kNavn);
    l.setValue(kNavn, e->value(QStringLiteral("Beskrivelse")));
    l.setValue(QStringLiteral("Beskrivelse"), first20(navn));
    l.setValue(QStringLiteral("Trip_txt"), first20(navn));
    l.setValue(QStringLiteral("Subtype"), e->value(QStringLiteral("Subtype")));
    l.setValue(QStringLiteral("VID"), e->value(QStringLiteral("ID")));
    copyFuel(*e, true);
    l.setValue(QStringLiteral("HastBy"), e->value(QStringLiteral("HastBy")));
    l.setValue(QStringLiteral("HastLand"), e->value(QStringLiteral("HastLand")));
    l.setValue(QStringLiteral("HastMotB"), e->value(QStringLiteral("HastMotoBy")));
    l.setValue(QStringLiteral("HastMotL"), e->value(QStringLiteral("HastMoto")));
    l.setValue(QStringLiteral("Slitage"), e->value(QStringLiteral("sKM")));
    l.setValue(QStringLiteral("SlitageMedregnet"), slitageMedregnet(l.asString(QStringLiteral("Beskrivelse"))));
    l.setValue(QStringLiteral("Kold"), true);
    l.setValue(QStringLiteral("Temp"), 8.5);
    const QVariant elPerKm = e->value(QStringLiteral("D_ElPerKm"));
    const QVariant l100Km = e->value(QStringLiteral("D_l100Km"));
    const QVariant hybridKm = e->value(QStringLiteral("D_HybridKmEL"));
    l.setValue(QStringLiteral("D_ElPerKm"), elPerKm);
    l.setValue(QStringLiteral("ElPerKm"), elPerKm);
    l.setValue(QStringLiteral("D_L100Km"), l100Km);
    l.setValue(QStringLiteral("L100Km"), l100Km);
    l.setValue(QStringLiteral("D_HybridKmEL"), hybridKm);
    l.setValue(QStringLiteral("HybridKmEL"), hybridKm);
    l.setValue(QStringLiteral("EURO56Correction"), e->value(QStringLiteral("Euro56Correction")));
    for (const char *f : {"Anv_ElPerKm", "Anv_L100Km", "Anv_HybridKmEL"})
        l.setValue(QLatin1String(f), false);

    // The chain fills its own car.
    const double persons = chainLoad(Side::Passenger, l);
    setLoad(5.0, persons);
    l.setValue(QStringLiteral("BlgPct"), persons * 100 / 5);

    if (e->asInt(QStringLiteral("FuelID")) == 99) {
        applyDefaultElProd(Side::Passenger, l, elProdDefault(m_ctx.start));
        for (const char *f : {"Slitage", "SlitageMedregnet", "Kold", "Fuel", "Temp"})
            l.clearField(QLatin1String(f));
    }
    bookShare(persons);
    refreshTripView();
    return {true, true, false, false};
}

// -------------------------------------------------------------------------------------------
// Bus

QString PassengerVehicleChoice::eNavnPbusEnter()
{
    db::Dataset *e = pbus();
    if (!e)
        return {};
    const QString f = m_subtypes.PossibleSubtypes({QStringLiteral("Fjernbus"), QStringLiteral("Bybus")});
    applyFilter(*e, f, QStringLiteral("Beskrivelse"), kNavn);
    return f;
}

ChoiceOutcome PassengerVehicleChoice::eNavnPbusCloseUp(bool picked)
{
    db::Dataset *e = pbus();
    if (!picks(e, QStringLiteral("Beskrivelse"), picked) || !EditTureT())
        return {};
    db::Dataset &l = leg();
    const QString navn = e->asString(kNavn);
    l.setValue(kNavn, e->value(QStringLiteral("Beskrivelse")));
    l.setValue(QStringLiteral("Beskrivelse"), e->value(QStringLiteral("Beskrivelse")));
    l.setValue(QStringLiteral("Trip_txt"), first20(navn));
    l.setValue(QStringLiteral("Subtype"), e->value(QStringLiteral("SubType")));
    l.setValue(QStringLiteral("VID"), e->value(QStringLiteral("ID")));
    copyFuel(*e, true);
    l.setValue(QStringLiteral("Rensning"), e->value(QStringLiteral("Rensning")));
    l.setValue(QStringLiteral("HastBy"), e->value(QStringLiteral("HastBy")));
    l.setValue(QStringLiteral("HastLand"), e->value(QStringLiteral("HastLand")));
    l.setValue(QStringLiteral("HastMotB"), e->value(QStringLiteral("HastMoto")));
    l.setValue(QStringLiteral("HastMotL"), e->value(QStringLiteral("HastMoto")));

    const double places = std::trunc(e->asDouble(QStringLiteral("BlgMax")));
    const double carried = std::trunc(e->asDouble(QStringLiteral("BlgAbs")));
    setLoad(places, carried);
    l.setValue(QStringLiteral("BlgPct"), numbers::percent(carried, places));
    bookShare(carried);
    refreshTripView();
    return {true, true, false, false};
}

// -------------------------------------------------------------------------------------------
// Train product

QString PassengerVehicleChoice::eNavnPTogDropDown()
{
    db::Dataset *p = produkt();
    if (!p)
        return {};
    if (EditTureT())
        ResetLeg(m_ctx.session, legFieldPosition(Side::Passenger, QStringLiteral("Beskrivelse")));
    QString f = m_subtypes.PossibleSubtypes(
        {QStringLiteral("HRLtog"), QStringLiteral("Regionaltog"), QStringLiteral("Stog"), QStringLiteral("Metro")});
    if (f.isEmpty())
        f = QStringLiteral("Subtype<>'Bruger'");
    applyFilter(*p, f, kNavn, kNavn);
    return f;
}

ChoiceOutcome PassengerVehicleChoice::eNavnPTogCloseUp()
{
    db::Dataset *p = produkt();
    // Also after a drop-down without a choice: the drop-down cleared what the product gave.
    if (!picks(p, kNavn, true) || !EditTureT())
        return {};
    db::Dataset &l = leg();
    const QString navn = p->asString(kNavn);
    l.setValue(kNavn, navn);
    l.setValue(QStringLiteral("Beskrivelse"), navn);
    l.setValue(QStringLiteral("Trip_txt"), first20(navn));
    l.setValue(QStringLiteral("Subtype"), p->value(QStringLiteral("Subtype")));
    l.setValue(QStringLiteral("ProduktID"), p->value(QStringLiteral("ProduktID")));
    l.setValue(QStringLiteral("Fuel"), p->value(QStringLiteral("Fuel")));
    l.setValue(QStringLiteral("FuelID"), p->value(QStringLiteral("FuelID")));
    l.setValue(QStringLiteral("OvrForbrugPct"), p->asDouble(QStringLiteral("OvrForbrugPct")));
    l.setValue(QStringLiteral("TomkorselPct"), numbers::single(p->asDouble(QStringLiteral("TomKorselPct"))));
    copyCalcFlags();
    applyDefaultElProd(Side::Passenger, l, elProdDefault(m_ctx.start));
    l.setValue(QStringLiteral("BrugerLitra"), false);
    l.setValue(QStringLiteral("UserBlg"), false);
    resetTrainTechnologies(l);

    const double seats = p->asDouble(QStringLiteral("BlgMax"));
    const double occupancy = p->asDouble(QStringLiteral("BlgPct"));
    const double carried = seats * occupancy / 100;
    setLoad(seats, std::trunc(carried));
    l.setValue(QStringLiteral("BlgPct"), occupancy);
    bookShare(carried);
    refreshTripView();
    return {true, true, false, false};
}

// -------------------------------------------------------------------------------------------
// Flight

QString PassengerVehicleChoice::eNavnPflyEnter()
{
    db::Dataset *e = pfly();
    if (!e)
        return {};
    const db::Dataset &l = leg();
    FraByNrAtOpen = l.asInt(QStringLiteral("FraByNr"));
    const QString f = flightFilter(l.asString(QStringLiteral("FraBy")), l.asString(QStringLiteral("TilBy")));
    applyFilter(*e, f, QStringLiteral("RuteNavn"), kNavn);
    return f;
}

void PassengerVehicleChoice::eNavnPflyExit()
{
    onLegKey(pfly(), QStringLiteral("RuteNavn"), kNavn);
}

ChoiceOutcome PassengerVehicleChoice::eNavnPflyCloseUp(bool picked)
{
    db::Dataset *e = pfly();
    if (!picks(e, QStringLiteral("RuteNavn"), picked))
        return {};
    if (!e->asBool(QStringLiteral("Beflyvning")))
        m_ctx.ui.information(QStringLiteral("Denne flytype betjener normalt ikke denne rute. Vælg eventuelt en anden flytype.\n\n"
                                            "Se den Tekniske Rapport, kapitel 7 for information om hvilke flytyper der betjener hvilke ruter."));
    if (!EditTureT())
        return {};
    db::Dataset &l = leg();
    const QString rute = e->asString(QStringLiteral("RuteNavn"));
    l.setValue(kNavn, rute);
    l.setValue(QStringLiteral("Beskrivelse"), e->value(QStringLiteral("Beskrivelse")));
    l.setValue(QStringLiteral("Trip_txt"), first20(rute));
    l.setValue(QStringLiteral("Subtype"), l.value(kNavn));
    copyFuel(*e, false);
    l.setValue(QStringLiteral("FraBy"), e->value(QStringLiteral("Fra")));
    l.setValue(QStringLiteral("TilBy"), e->value(QStringLiteral("Til")));
    l.setValue(QStringLiteral("FraByNr"), e->value(QStringLiteral("FraNr")));
    l.setValue(QStringLiteral("TilByNr"), e->value(QStringLiteral("TilNr")));
    l.setValue(QStringLiteral("Dist"), e->value(QStringLiteral("Dist")));

    const double seats = e->asDouble(QStringLiteral("BlgMax"));
    const double carried = e->asDouble(QStringLiteral("BlgAbs"));
    setLoad(seats, carried);
    l.setValue(QStringLiteral("BlgPct"), numbers::percent(carried, seats));
    bookShare(carried);
    return {true, true, true, false};
}

// -------------------------------------------------------------------------------------------
// Ferry

QString PassengerVehicleChoice::eNavnPfrgDropDown()
{
    db::Dataset *e = pfrg();
    if (!e)
        return {};
    const db::Dataset &l = leg();
    FraByNrAtOpen = l.asInt(QStringLiteral("FraByNr"));
    const QString f = ferryFilter(!l.asString(QStringLiteral("FraBy")).isEmpty(), FraByNrAtOpen,
                                  !l.asString(QStringLiteral("TilBy")).isEmpty(), l.asInt(QStringLiteral("TilByNr")));
    applyFilter(*e, f, kNavn, kNavn);
    return f;
}

ChoiceOutcome PassengerVehicleChoice::eNavnPfrgCloseUp(bool picked)
{
    db::Dataset *e = pfrg();
    if (!picks(e, kNavn, picked) || !EditTureT())
        return {};
    db::Dataset &l = leg();
    // A ferry changed since its last calculation holds the old ferry's per-km values.
    if (models::markedNotCalculated(*e, models::VesselTable::PassengerFerries)) {
        m_ctx.ui.information(models::notCalculatedMessage(models::VesselTable::PassengerFerries, e->asString(kNavn)));
        keepStoredVesselName(l);
        return {};
    }
    auto put = [&l](const char *field, const QVariant &v) { l.setValue(QLatin1String(field), v); };
    auto row = [e](const char *field) { return e->value(QLatin1String(field)); };
    auto num = [e](const char *field) { return e->asDouble(QLatin1String(field)); };

    const QString navn = e->asString(kNavn);
    const QString subtype = e->asString(QStringLiteral("Subtype"));
    put("Navn", navn);
    put("Beskrivelse", row("Beskrivelse"));
    put("Trip_txt", first20(navn));
    put("Subtype", subtype);
    put("NavnID", row("ID"));
    copyFuel(*e, false);
    put("Ombord", row("Ombord"));
    put("Ombordtxt", row("Ombord1"));

    // Persons per car: the ferry's typical figure, or the chain's own persons when they fit in one
    // car. A larger chain takes the bus on a conventional ferry (five cars fewer on board) and
    // walks on to a small one.
    const double persons = chainLoad(Side::Passenger, l);
    double p = persons <= 5 ? persons : num("BlgOAbs");
    double k = 0;
    if (persons > 5) {
        if (subtype == QLatin1String("Konventionel")) {
            put("Ombord", 3);
            put("Ombordtxt", QStringLiteral("Bus"));
            k = 5;
        } else if (subtype == QLatin1String("Lille")) {
            put("Ombord", 7);
            put("Ombordtxt", QStringLiteral("Fodgænger"));
        }
    }

    if (db::Dataset *ombo = pfrgOmbo()) {
        if (!ombo->isActive())
            ombo->open();
        ombo->setFiltered(false);
    }

    // Loads. A user-defined ferry keeps its walk-on places in BlgMaxFod and all its passenger
    // places in MaxPass; a reference ferry keeps all its passenger places in BlgMaxFod.
    const double a = num("BlgMax");
    const double b = std::max(num("BlgAbs") - k, 0.0);
    const double perFive = std::trunc(a / 5);
    const double busMax = perFive > 1 ? perFive : 1;
    const qint64 type = e->asInt(QStringLiteral("Type"));
    const double passengerPlaces = type >= 1 && type <= 5 && num("MaxPass") > 0 ? num("MaxPass") : num("BlgMaxFod");
    const double walkOn = num("BlgAbsFod");
    const double buses = num("BusAbs");
    const double onBoard = b * p + walkOn;
    const double walkOnMax = passengerPlaces - b * p;
    put("BlgOMax", a);
    put("BlgOAbs", b);
    put("BlgOPct", numbers::percent(b, a));
    put("BlgMaxBusO", busMax);
    put("BlgAbsBusO", buses);
    put("BlgPctBusO", numbers::percent(buses, busMax));
    put("BlgMaxBus", 54.0);
    put("BlgAbsBus", 10.0);
    put("BlgPctBus", numbers::percent(10, 54));
    put("BlgMax", passengerPlaces);
    put("BlgAbs", onBoard);
    put("BlgPctPers", numbers::percent(onBoard, passengerPlaces));
    put("BlgMaxPers", 5.0);
    put("BlgAbsPers", p);
    put("BlgPct", numbers::percent(p, 5));
    put("BlgMaxFod", walkOnMax);
    put("BlgAbsFod", walkOn);
    put("BlgPctFod", numbers::percent(walkOn, walkOnMax));
    put("BlgMaxLbil", num("LbilMax"));
    put("BlgAbsLbil", num("LbilAbs"));
    put("BlgPctLbil", numbers::percent(num("LbilAbs"), num("LbilMax")));

    put("Rute", row("RuteNavn"));
    put("FrgData", row("FrgData"));
    put("FrgType", row("Type"));
    put("Dist", row("Dist"));
    put("DPctBy", 0.0);
    put("DPctLand", 1.0);

    // The route is taken in the direction that starts where the leg started when the list opened;
    // a leg without a From place takes it as the route names it, unless that would move its To.
    const qint64 routeFrom = e->asInt(QStringLiteral("FraNr"));
    const qint64 legTo = l.asInt(QStringLiteral("TilByNr"));
    const bool asNamed = FraByNrAtOpen == 0 ? (legTo == 0 || routeFrom != legTo) : routeFrom == FraByNrAtOpen;
    if (asNamed) {
        put("FraBy", row("Fra"));
        put("TilBy", row("Til"));
        put("FraByNr", row("FraNr"));
        put("TilByNr", row("TilNr"));
    } else {
        put("FraBy", row("Til"));
        put("TilBy", row("Fra"));
        put("FraByNr", row("TilNr"));
        put("TilByNr", row("FraNr"));
    }

    put("FuelType", row("FuelType"));
    put("MJmoto", row("MJ"));
    put("CO2Moto", row("CO2"));
    put("COmoto", row("CO"));
    put("NOxMoto", row("NOx"));
    put("HCmoto", row("HC"));
    put("SO2Moto", row("SO2"));
    put("PartMoto", row("PM"));
    put("EmisCalc", false);

    if (models::TPFrgF *frg = m_ctx.session.models.PFrgF)
        setShare(frg->GetVehShare() / 100);
    return {true, true, true, false};
}

// -------------------------------------------------------------------------------------------
// Boarding form

QString PassengerVehicleChoice::EditOmbordDropDown()
{
    db::Dataset *o = pfrgOmbo();
    if (!o)
        return {};
    if (!o->isActive())
        o->open();
    o->setFiltered(false);
    const db::Dataset &l = leg();
    OmbordAtOpen = o->lookup(QStringLiteral("ID"), l.value(QStringLiteral("Ombord")), QStringLiteral("OmbordTrm")).toString();
    auto showsZero = [&l](const char *field) { return l.displayText(QLatin1String(field)) == QLatin1String("0"); };
    const QString f = boardingFilter(l.asString(QStringLiteral("Subtype")), showsZero("BlgAbsBusO") || showsZero("BlgAbsBus"),
                                     showsZero("BlgAbsPers") || showsZero("BlgOAbs"));
    applyFilter(*o, f, QStringLiteral("ID"), QStringLiteral("Ombord"));
    return f;
}

ChoiceOutcome PassengerVehicleChoice::EditOmbordCloseUp()
{
    db::Dataset *o = pfrgOmbo();
    const bool on = onLegKey(o, QStringLiteral("ID"), QStringLiteral("Ombord"));
    const QString shown = on ? o->asString(QStringLiteral("OmbordTrm")) : QString();
    if (!on || shown == OmbordAtOpen)
        return {};
    if (!EditTureT())
        return {};
    db::Dataset &l = leg();
    l.setValue(QStringLiteral("Ombord"), o->value(QStringLiteral("ID")));
    l.setValue(QStringLiteral("Ombordtxt"), shown);
    l.setValue(QStringLiteral("EmisCalc"), false);
    if (models::TPFrgF *frg = m_ctx.session.models.PFrgF)
        setShare(frg->GetVehShare() / 100);
    return {true, true, false, false};
}

// -------------------------------------------------------------------------------------------
// User-defined train

QString PassengerVehicleChoice::VisBrugerLitraDropDown()
{
    db::Dataset *t = ptog();
    if (!t)
        return {};
    BrugerLitraAtOpen = leg().asString(QStringLiteral("Litra"));
    const QString f = m_subtypes.PossibleSubtypes({QStringLiteral("HRLtog"), QStringLiteral("Stog")});
    applyFilter(*t, f, kNavn, QStringLiteral("Litra"));
    return f;
}

ChoiceOutcome PassengerVehicleChoice::VisBrugerLitraCloseUp()
{
    db::Dataset *t = ptog();
    const bool on = onLegKey(t, kNavn, QStringLiteral("Litra"));
    if (!on || leg().asString(QStringLiteral("Litra")) == BrugerLitraAtOpen)
        return {};
    if (!EditTureT())
        return {};
    db::Dataset &l = leg();

    // Fuel and percentages come from the product list's row of user-defined trains.
    db::Dataset *p = produkt();
    onLegKey(p, kNavn, kNavn);
    if (p && p->isActive() && !p->isEmpty()) {
        l.setValue(QStringLiteral("OvrForbrugPct"), numbers::single(p->asDouble(QStringLiteral("OvrForbrugPct"))));
        l.setValue(QStringLiteral("TomkorselPct"), numbers::single(p->asDouble(QStringLiteral("TomKorselPct"))));
        l.setValue(QStringLiteral("Fuel"), p->value(QStringLiteral("Fuel")));
        l.setValue(QStringLiteral("FuelID"), p->value(QStringLiteral("FuelID")));
    }
    // An electric type runs on electricity, whatever fuel the product row names.
    if (electricTrainType(t->asInt(QStringLiteral("ProdLitraID")))) {
        l.setValue(QStringLiteral("FuelID"), calc::CalcContext::ElectricityFuelId);
        l.setValue(QStringLiteral("Fuel"), kElectricity);
    }
    l.setValue(kNavn, t->value(kNavn));
    l.setValue(QStringLiteral("NavnID"), t->value(QStringLiteral("ProdLitraID")));
    l.setValue(QStringLiteral("ProduktID"), t->value(QStringLiteral("ProduktID")));
    l.setValue(QStringLiteral("Beskrivelse"), t->value(QStringLiteral("Produkt")));
    l.setValue(QStringLiteral("Trip_txt"), first20(t->asString(kNavn)));
    copyCalcFlags();
    l.setValue(kNavn, kBrugervalgt);
    applyDefaultElProd(Side::Passenger, l, elProdDefault(m_ctx.start));
    resetTrainTechnologies(l);

    if (l.isNull(QStringLiteral("BlgPct")))
        l.setValue(QStringLiteral("BlgPct"), t->value(QStringLiteral("BlgPct")));
    const double seats = t->asDouble(QStringLiteral("Kapacitet"));
    const double carried = std::trunc(seats * l.asDouble(QStringLiteral("BlgPct")) / 100 + 0.001);
    setLoad(seats, carried);
    bookShare(carried);
    return {true, true, false, true};
}

bool PassengerVehicleChoice::electricTrainType(qint64 prodLitraId)
{
    auto *m = m_ctx.session.models.PTogF;
    if (!m)
        return false;
    try {
        return !m->IsDieselProdLitra(int(prodLitraId));
    } catch (const DbError &) {
        // A type without a traction keeps the product row's fuel; its calculation says why.
        return false;
    }
}

UserTrainControls PassengerVehicleChoice::userTrainControls(bool marked)
{
    UserTrainControls c;
    c.marked = marked;
    c.setUserBlgEnabled = !marked;
    c.occupancyEnabled = marked;
    c.userTrainListEnabled = marked;
    c.placesEnabled = !marked;
    return c;
}

UserTrainControls PassengerVehicleChoice::SetBrugerLitraMouseUp()
{
    db::Dataset &l = leg();
    if (!EditTureT())
        return userTrainControls(l.isActive() && l.asBool(QStringLiteral("BrugerLitra")));
    const bool marked = l.asBool(QStringLiteral("BrugerLitra"));
    if (marked) {
        l.setValue(QStringLiteral("UserBlg"), true);
        applyDefaultElProd(Side::Passenger, l, elProdDefault(m_ctx.start));
        l.setValue(kNavn, kBrugervalgt);
        l.setValue(QStringLiteral("Beskrivelse"), kBrugervalgt);
        // A leg never computed starts as a typed 100 km trip; a computed one keeps its route.
        if (!l.asBool(QStringLiteral("EmisCalc"))) {
            for (const char *f : {"FraBy", "FraByNr", "TilBy", "TilByNr"})
                l.clearField(QLatin1String(f));
            l.setValue(QStringLiteral("DPctBy"), 0.0);
            l.setValue(QStringLiteral("DPctLand"), 1.0);
            l.setValue(QStringLiteral("Dist"), 100.0);
        }
    } else {
        l.setValue(QStringLiteral("UserBlg"), false);
        for (const char *f : {"ProduktID", "Navn", "Beskrivelse", "Litra"})
            l.clearField(QLatin1String(f));
    }
    l.setValue(QStringLiteral("EmisCalc"), false);
    l.post();
    refreshTripView();
    return userTrainControls(marked);
}

// -------------------------------------------------------------------------------------------
// Fuel, electricity method and train technologies

QString PassengerVehicleChoice::FuelDropDown()
{
    TripSession &s = m_ctx.session;
    const db::Dataset &l = leg();
    const QString f = fuelFilter(l.asString(QStringLiteral("Type")), l.asString(QStringLiteral("FuelType")));
    applyFilter(s.FuelT, f, QStringLiteral("ID"), QStringLiteral("FuelID"));
    return f;
}

void PassengerVehicleChoice::FuelCloseUp()
{
    db::Dataset &fuels = m_ctx.session.FuelT;
    if (!onLegKey(&fuels, QStringLiteral("ID"), QStringLiteral("FuelID")))
        return;
    if (!EditTureT())
        return;
    db::Dataset &l = leg();
    l.setValue(QStringLiteral("FuelID"), fuels.value(QStringLiteral("ID")));
    // The leg's fuel name goes with its fuel, as the results and reports show it.
    l.setValue(QStringLiteral("Fuel"), fuels.value(QStringLiteral("Fuel")));
}

void PassengerVehicleChoice::BilElproduktionDropDown()
{
    db::Dataset *sp = stromPro();
    if (!sp)
        return;
    if (!sp->isActive())
        sp->open();
    ElprodAtOpen = shownElprod(*sp).toString();
}

void PassengerVehicleChoice::BilElproduktionCloseUp()
{
    db::Dataset *sp = stromPro();
    if (!sp || !sp->isActive())
        return;
    const QVariant shown = shownElprod(*sp);
    if (shown.isNull() || shown.toString() == ElprodAtOpen || !EditTureT())
        return;
    leg().setValue(QStringLiteral("Elprodtxt"), shown);
}

void PassengerVehicleChoice::DBLookupComboBox1CloseUp()
{
    db::Dataset *sp = stromPro();
    if (!sp)
        return;
    if (!sp->isActive())
        sp->open();
    const QVariant shown = shownElprod(*sp);
    if (shown.isNull() || !EditTureT())
        return;
    leg().setValue(QStringLiteral("Elprodtxt"), shown);
}

namespace {

void copyTechnology(db::Dataset &leg, db::Dataset &table, const QString &idField, const QString &textField)
{
    if (!leg.isActive() || leg.isEmpty())
        return;
    if (!table.isActive())
        table.open();
    const QVariant id = leg.value(idField);
    const QVariant text = table.lookup(QStringLiteral("FilterID"), id, QStringLiteral("FilterType"));
    if (text.isNull())
        return;
    if (!leg.isEditing()) {
        try {
            leg.edit();
        } catch (const Error &) {
            return;
        }
    }
    leg.setValue(idField, id);
    leg.setValue(textField, text);
}

} // namespace

void PassengerVehicleChoice::DBLookupComboBox4CloseUp()
{
    copyTechnology(leg(), m_ctx.session.T_Redu_ME, QStringLiteral("Tog_MR_ReduksID"), QStringLiteral("Tog_MR_R_txt"));
}

void PassengerVehicleChoice::DBLookupComboBox5CloseUp()
{
    copyTechnology(leg(), m_ctx.session.T_Redu_All, QStringLiteral("Tog_OV_ReduksID"), QStringLiteral("Tog_OV_R_txt"));
}

void PassengerVehicleChoice::SpeedButton2Click()
{
    m_ctx.ui.information(QStringLiteral(
        "I det følgende vindue kan der tilføjes nye færger. Hvis der allerede er tilføjet færger kan disse færger ændres.\n\n"
        "Nye færger kan vælges på samme måde som de foruddefinerede færger ved opstillingen af de enkelte ture.\n\n"
        "Færgedata og turscenario er uafhængige. Derfor skal emissionstallene i turscenariet opdateres med eventuelt ændrede færgedata."));
}

} // namespace vorn::trips
