#include "freightchoice.h"

#include "passengerfilters.h"

#include "app/elprod.h"
#include "models/road/tlbilf.h"
#include "models/road/tvbilf.h"
#include "models/rail/gtogformulas.h"
#include "models/sea_air/tfskbf.h"
#include "models/sea_air/tgfrgf.h"
#include "models/sea_air/vesselstate.h"
#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"
#include "trips/loads/ferryloads.h"
#include "trips/loads/vehshare.h"
#include "trips/tripsession.h"
#include "trips/vehicles/storedvesselname.h"

namespace vorn::trips {

namespace freighttexts {

QString ferryEditorInfo()
{
    return QStringLiteral("I det følgende vindue kan der tilføjes nye godsfærger. Hvis der allerede er tilføjet færger "
                          "kan disse færger ændres.\n\n"
                          "Nye færger kan vælges på samme måde som de foruddefinerede færger ved opstillingen af de "
                          "enkelte ture.\n\n"
                          "Færgedata og turscenario er uafhængige. Derfor skal emissionstallene i turscenario opdateres "
                          "med eventuelt ændrede færgedata.");
}

QString shipEditorInfo()
{
    return QStringLiteral("I det følgende vindue kan der tilføjes nye fragtskibe. Hvis der allerede er tilføjet "
                          "fragtskibe kan disse skibe ændres.\n\n"
                          "Nye fragtskibe kan vælges på samme måde som de foruddefinerede fragtskibe ved opstillingen "
                          "af de enkelte ture.\n\n"
                          "Færgedata og turscenario er uafhængige. Derfor skal emissionstallene i turscenario opdateres "
                          "med eventuelt ændrede skibsdata.");
}

QString noFerryKind(const QString &kind, const QString &ferry)
{
    return QStringLiteral("Færgen \"") + ferry + QStringLiteral("\" har lastbiltypen \"") + kind
           + QStringLiteral("\" ombord, som ikke findes i tabellen over lastbiltyper. Færgen kan ikke vælges.");
}

QString noFerryShare(const QString &ferry)
{
    return QStringLiteral("Færgen \"") + ferry
           + QStringLiteral("\" har ingen lastbiler eller last ombord, så turens andel af færgen kan ikke beregnes. "
                            "Andelen er sat til 0. Angiv lastbiler og last under \"Antal lastbiler (pbe)\" og "
                            "\"Last på lastbil\" og tryk OK.");
}

QString noLoadOnKind(const QString &kind)
{
    return QStringLiteral("Lastbiltypen \"") + kind
           + QStringLiteral("\" har ingen last, så turens andel af færgen kan ikke beregnes. Vælg en anden lastbiltype.");
}

} // namespace freighttexts

namespace {

// The catalogue row as it stood when the close-up began: the leg's edits below may move the
// catalogue (it follows the leg's fields). A snapshot, not a copy of every field.
class Row {
public:
    explicit Row(const db::Dataset &cat) : m_cat(cat), m_row(cat.snapshot()) {}
    QVariant v(const char *name) const
    {
        const int i = m_cat.fieldIndex(QLatin1String(name));
        return i < 0 ? QVariant() : m_cat.snapshotValue(m_row, i);
    }
    double d(const char *name) const { return v(name).toDouble(); } // NULL reads 0
    QString s(const char *name) const { return v(name).toString(); }
    float f(const char *name) const { return static_cast<float>(d(name)); }

private:
    const db::Dataset &m_cat;
    db::Dataset::RowSnapshot m_row;
};

bool hasRow(const db::Dataset *cat)
{
    return cat && cat->isActive() && cat->recNo() >= 0;
}

// Puts the leg into edit state; false when it cannot be edited.
bool editLeg(db::Dataset &legs)
{
    EditTureT(legs);
    return legs.isEditing();
}

// A catalogue row to copy and a leg to copy it into.
bool canCopy(const db::Dataset *cat, db::Dataset &legs)
{
    return hasRow(cat) && editLeg(legs);
}

void set(db::Dataset &legs, const char *field, const QVariant &value)
{
    legs.setValue(QString::fromUtf8(field), value);
}

void setNames(db::Dataset &legs, const QVariant &navn, const QVariant &beskrivelse, const QString &tripText)
{
    set(legs, "Navn", navn);
    set(legs, "Beskrivelse", beskrivelse);
    set(legs, "Trip_txt", tripText);
}

// A vessel or train type goes by its name alone.
void setNames(db::Dataset &legs, const Row &row)
{
    setNames(legs, row.v("Navn"), row.v("Navn"), first20(row.s("Navn")));
}

// A road vehicle's load and the leg's share of it; the results go stale.
void setRoadLoad(db::Dataset &legs, const Row &row)
{
    set(legs, "EmisCalc", false);
    set(legs, "BlgMax", row.v("BlgMax"));
    set(legs, "BlgAbs", row.v("BlgAbs"));
    set(legs, "BlgPct", row.v("BlgPct"));
    SetVehShare(Side::Freight, legs, shareOf(chainLoad(Side::Freight, legs), row.d("BlgAbs")));
}

// A vessel's per-km energy and emissions (partField: the catalogue's particle column).
void setMotorValues(db::Dataset &legs, const Row &row, const char *partField)
{
    set(legs, "MJmoto", row.d("MJ"));
    set(legs, "CO2Moto", row.d("CO2"));
    set(legs, "COmoto", row.d("CO"));
    set(legs, "NOxMoto", row.d("NOx"));
    set(legs, "HCmoto", row.d("HC"));
    set(legs, "SO2Moto", row.d("SO2"));
    set(legs, "PartMoto", row.d(partField));
}

// Mileage correction counts when the short description's sixth character is "B" (petrol) and
// its last is not "0" (Euro 0).
QString slitageMedregnet(const QString &beskrivelse)
{
    const bool yes = beskrivelse.size() >= 6 && beskrivelse.at(5) == QLatin1Char('B') && !beskrivelse.endsWith(QLatin1Char('0'));
    return yes ? QStringLiteral("Ja") : QStringLiteral("Nej");
}

void setSpeeds(db::Dataset &legs, double by, double land, double motB, double motL)
{
    set(legs, "HastBy", by);
    set(legs, "HastLand", land);
    set(legs, "HastMotB", motB);
    set(legs, "HastMotL", motL);
}

} // namespace

FreightVehicleChoice::FreightVehicleChoice(TripSession &session, std::function<CalcFlags()> preferences,
                                           std::function<ElProdDefault()> elProd, FreightChoiceHooks hooks)
    : m_s(session), m_preferences(std::move(preferences)), m_elProd(std::move(elProd)), m_hooks(std::move(hooks))
{
}

void FreightVehicleChoice::refreshTripView()
{
    if (m_s.tripView && m_s.updateTripView)
        m_s.updateTripView();
}

void FreightVehicleChoice::shareChanged()
{
    if (m_hooks.shareChanged)
        m_hooks.shareChanged();
}

void FreightVehicleChoice::copyCommon(const db::Dataset &cat)
{
    const Row row(cat);
    db::Dataset &legs = m_s.TureT;
    set(legs, "FuelID", row.v("FuelID"));
    set(legs, "OvrForbrugPct", numbers::single(row.d("OvrForbrugPct")));
    set(legs, "TomkorselPct", numbers::single(row.d("TomKorselPct")));
    applyCalcFlags(legs, m_preferences ? m_preferences() : CalcFlags{});
}

void FreightVehicleChoice::eNavnVBilCloseUp()
{
    const db::Dataset *cat = m_s.models.VBilF ? &m_s.models.VBilF->e : nullptr;
    db::Dataset &legs = m_s.TureT;
    if (!canCopy(cat, legs))
        return;
    const Row row(*cat);
    const QString shortText = first20(row.s("Navn"));
    setNames(legs, row.v("Beskrivelse"), shortText, shortText);
    set(legs, "VID", row.v("ID"));
    set(legs, "Fuel", row.v("Fuel"));
    set(legs, "FuelType", row.v("FuelType"));
    copyCommon(*cat);
    set(legs, "Slitage", row.v("sKM"));
    set(legs, "SlitageMedregnet", slitageMedregnet(shortText));
    set(legs, "Kold", false);
    set(legs, "Temp", 8.5);
    setSpeeds(legs, 30, 70, 110, 120);
    setRoadLoad(legs, row);
    refreshTripView();
}

void FreightVehicleChoice::eNavnLbilCloseUp()
{
    const db::Dataset *cat = m_s.models.LbilF ? &m_s.models.LbilF->e : nullptr;
    db::Dataset &legs = m_s.TureT;
    if (!canCopy(cat, legs))
        return;
    const Row row(*cat);
    setNames(legs, row.v("Beskrivelse"), row.v("Navn"), first20(row.s("Navn")));
    set(legs, "VID", row.v("ID"));
    set(legs, "Rensning", row.v("Rensning"));
    set(legs, "Fuel", row.v("Fuel"));
    set(legs, "FuelType", row.v("Fueltype"));
    copyCommon(*cat);
    set(legs, "Kold", false);
    setSpeeds(legs, 25, 70, 80, 80);
    setRoadLoad(legs, row);
    refreshTripView();
}

void FreightVehicleChoice::eNavnGtogDropDown()
{
    db::Dataset &litra = m_s.Litra;
    if (!litra.isActive())
        return;
    litra.setFilter(QStringLiteral("LitraID<7"));
    litra.setFiltered(true);
}

void FreightVehicleChoice::eNavnGtogCloseUp(const QString &shownText)
{
    db::Dataset &litra = m_s.Litra;
    db::Dataset &legs = m_s.TureT;
    if (!canCopy(&litra, legs))
        return;
    const Row row(litra);
    setNames(legs, row);
    set(legs, "NavnID", row.v("LitraID"));
    set(legs, "Subtype", row.v("Subtype"));
    // The settings show the drive the calculation gives the litra: a locomotive of its own runs
    // on diesel or on electricity; the trains typical of a route run on both, their diesel listed.
    const qint64 id = row.v("LitraID").toLongLong();
    const bool electric = id >= 1 && id <= 6 && !models::GTogU::IsDieselLitra(int(id));
    set(legs, "FuelType", electric ? QStringLiteral("El") : QStringLiteral("Diesel"));
    copyCommon(litra);
    // The fuel list shows the fuel by its name.
    const db::Dataset &fuels = m_s.FuelT;
    const QVariant fuel =
        fuels.isActive() ? fuels.lookup(QStringLiteral("ID"), row.v("FuelID"), QStringLiteral("Fuel")) : QVariant();
    if (!fuel.isNull())
        set(legs, "Fuel", fuel);
    applyDefaultElProd(Side::Freight, legs, m_elProd ? m_elProd() : ElProdDefault{});
    set(legs, "Tog_ReduksID", 4);
    set(legs, "Tog_Reduks_txt", QStringLiteral("Svovlfattig diesel"));
    set(legs, "BrugerLitra", false);
    if (id == 1 || id == 2 || id == 7) {
        set(legs, "BlgMax", 750.0);
        set(legs, "BlgAbs", 480.0);
    }
    set(legs, "BlgPct", 100.0);
    // The train's own load is used only with a weight on the hook and a load to go by; without
    // them the segments' typical weights apply (a weight of 0 cannot be computed).
    set(legs, "UserBlg", legs.asDouble(QStringLiteral("BlgMax")) > 0 && legs.asDouble(QStringLiteral("BlgAbs")) > 0);
    litra.setFiltered(false);
    if (shownText == QLatin1String("Brugerdefineret")) {
        set(legs, "BrugerLitra", true);
        set(legs, "Subtype", QStringLiteral("Brugerdefineret"));
        set(legs, "Beskrivelse", QStringLiteral("Brugerdefineret"));
        set(legs, "Dist", 100.0);
        set(legs, "DPctBy", 0.0);
    }
    refreshTripView();
}

void FreightVehicleChoice::eNavnFskbCloseUp(const QString &shownText)
{
    const db::Dataset *cat = m_s.models.FskbF ? &m_s.models.FskbF->e : nullptr;
    db::Dataset &legs = m_s.TureT;
    if (shownText.isEmpty() || !canCopy(cat, legs))
        return;
    // A ship changed since its last calculation holds the old ship's per-km values.
    if (models::markedNotCalculated(*cat, models::VesselTable::CargoShips)) {
        m_s.ui().information(models::notCalculatedMessage(models::VesselTable::CargoShips, cat->asString(QStringLiteral("Navn"))));
        keepStoredVesselName(legs);
        return;
    }
    const Row row(*cat);
    setNames(legs, row);
    set(legs, "Fuel", row.v("Fuel"));
    set(legs, "FuelType", row.v("FuelType"));
    copyCommon(*cat);
    set(legs, "FrgData", row.v("FrgData"));
    set(legs, "Dist", 100.0);
    setMotorValues(legs, row, "PART");
    set(legs, "EmisCalc", false);
    set(legs, "BlgMax", row.d("BlgMax"));
    set(legs, "BlgAbs", row.d("BlgAbs"));
    set(legs, "BlgPct", numbers::percent(row.d("BlgAbs"), row.d("BlgMax")));
    SetVehShare(Side::Freight, legs, shareOf(chainLoad(Side::Freight, legs), row.d("BlgAbs")));
    if (m_hooks.cargoShipChosen)
        m_hooks.cargoShipChosen();
    refreshTripView();
}

void FreightVehicleChoice::eNavnGfrgDropDown(const QString &fraByShown)
{
    db::Dataset &legs = m_s.TureT;
    FraByNrAtOpen = int(legs.asInt(QStringLiteral("FraByNr")));
    db::Dataset *cat = m_s.models.GFrgF ? &m_s.models.GFrgF->e : nullptr;
    if (!cat || !cat->isActive())
        return;
    if (fraByShown.isEmpty()) {
        cat->setFiltered(false);
        return;
    }
    cat->setFilter(QStringLiteral("FraNr=%1 or TilNr=%1").arg(FraByNrAtOpen));
    cat->setFiltered(true);
}

void FreightVehicleChoice::eNavnGfrgCloseUp(const QString &shownText)
{
    db::Dataset *cat = m_s.models.GFrgF ? &m_s.models.GFrgF->e : nullptr;
    db::Dataset *modes = m_s.models.GFrgF ? &m_s.models.GFrgF->ModeT : nullptr;
    db::Dataset &legs = m_s.TureT;
    if (!cat || !cat->isActive())
        return;
    if (shownText.isEmpty() || !hasRow(cat)) {
        cat->setFiltered(false);
        return;
    }
    const Row row(*cat);
    const QString kind = row.s("Ombord");
    const QVariant pba = modes && modes->isActive() ? modes->lookup(QStringLiteral("TrMode"), kind, QStringLiteral("pba")) : QVariant();
    if (pba.isNull()) {
        cat->setFiltered(false);
        m_s.ui().information(freighttexts::noFerryKind(kind, row.s("Navn")));
        return;
    }
    if (!editLeg(legs)) {
        cat->setFiltered(false);
        return;
    }
    if (models::markedNotCalculated(*cat, models::VesselTable::FreightFerries)) {
        const QString name = row.s("Navn");
        cat->setFiltered(false);
        m_s.ui().information(models::notCalculatedMessage(models::VesselTable::FreightFerries, name));
        keepStoredVesselName(legs);
        return;
    }
    const double pbe = pba.toDouble();
    set(legs, "Ombord", kind);
    set(legs, "FrgType", row.v("Type"));
    set(legs, "SkbAlder", row.v("AlderText"));
    set(legs, "FrgMaxLast", row.d("MaxLast"));
    setNames(legs, row);
    set(legs, "OmbordPBE", numbers::single(pbe));
    copyCommon(*cat);
    set(legs, "Rute", row.v("RuteNavn"));
    set(legs, "FrgData", row.v("FrgData"));
    set(legs, "Dist", row.d("Dist"));
    set(legs, "DPctBy", 0.0);
    set(legs, "DPctLand", 1.0);

    // Other traffic on board, in car units.
    const double bilKap = row.f("BilKap"), busKap = row.f("BusKap"), passKap = row.f("PassKap");
    const double bilBlg = row.f("BilBlg"), busBlg = row.f("BusBlg"), passBlg = row.f("PassBlg");
    set(legs, "BlgMaxBil", bilKap);
    set(legs, "BlgMaxBus", busKap);
    set(legs, "BlgMaxFod", passKap);
    set(legs, "BlgAbsBil", bilBlg);
    set(legs, "BlgAbsBus", busBlg);
    set(legs, "BlgAbsFod", passBlg);
    set(legs, "BlgPctBil", trafficPercent(bilBlg, bilKap));
    set(legs, "BlgPctBus", trafficPercent(busBlg, busKap));
    set(legs, "BlgPctFod", trafficPercent(passBlg, passKap));

    // As the route names it when the leg had no From place (unless that would move its To).
    const int routeFrom = row.v("FraNr").toInt();
    const int legTo = int(legs.asInt(QStringLiteral("TilByNr")));
    const bool stored = FraByNrAtOpen == 0 ? (legTo == 0 || routeFrom != legTo) : routeFrom == FraByNrAtOpen;
    set(legs, "FraBy", row.v(stored ? "Fra" : "Til"));
    set(legs, "TilBy", row.v(stored ? "Til" : "Fra"));
    set(legs, "FraByNr", row.v(stored ? "FraNr" : "TilNr"));
    set(legs, "TilByNr", row.v(stored ? "TilNr" : "FraNr"));

    const qint64 type = row.v("Type").toLongLong();
    if (type == 1)
        set(legs, "UserDefShip", false);

    // Lorries on board in car units: a reference ferry holds them so (one car unit at least); a
    // user-defined ferry counts lorries of its kind, converted with the kind's car units.
    double max = 0;
    double n = 0;
    if (type <= 1) {
        max = row.d("pbeMax");
        n = row.d("BlgAbs");
        if (n == 0)
            n = 1;
    } else {
        max = row.d("BlgMax") * pbe;
        n = row.d("BlgAbs") * pbe;
    }
    // A reference ferry's percentage is its data's; a user's ferry row keeps the one it was made
    // with, so it is worked out from the counts the editor left.
    set(legs, "BlgOPct", type <= 1 ? row.d("BlgPct") : numbers::percent(n, max));
    set(legs, "BlgOMax", max);
    set(legs, "BlgOAbs", n);
    set(legs, "BlgMaxFod", n);
    const double perLorryMax = row.d("BlgOMax");
    const double perLorry = row.d("BlgOAbs");
    set(legs, "BlgLBilMax", perLorryMax);
    set(legs, "BlgLbilAbs", perLorry);
    set(legs, "BlgLbilPct", numbers::percent(perLorry, perLorryMax));
    set(legs, "BlgMax", lorryCount(max, pbe) * perLorryMax);
    set(legs, "BlgAbs", lorryCount(n, pbe) * perLorry);

    // The lorry loads the chain needs, times the car units of one such vehicle, over all car
    // units on board.
    const double onBoard = (n + bilBlg) * perLorry;
    double share = 0;
    if (onBoard > 0)
        share = chainLoad(Side::Freight, legs) * pbe / onBoard;
    else
        m_s.ui().information(freighttexts::noFerryShare(row.s("Navn")));
    SetVehShare(Side::Freight, legs, share);
    shareChanged();

    setMotorValues(legs, row, "PM");
    cat->setFiltered(false);
    if (m_hooks.ferryChosen)
        m_hooks.ferryChosen();
}

bool FreightVehicleChoice::OmbordCloseUp(const QString &ombordText, const QString &ferryShownText)
{
    db::Dataset &legs = m_s.TureT;
    PostIfEditing(legs);
    if (!editLeg(legs))
        return false;
    const double maxO = legs.asDouble(QStringLiteral("BlgOMax"));
    if (maxO == 0 || ferryShownText.isEmpty())
        return false;
    db::Dataset *modes = m_s.models.GFrgF ? &m_s.models.GFrgF->ModeT : nullptr;
    if (!modes || !modes->isActive() || !modes->locate(QStringLiteral("TrMode"), ombordText))
        return false;
    const Row kind(*modes);
    const double m = kind.d("BlgMax");
    const double a = kind.d("BlgAbs");
    const double p = kind.d("BlgPct");
    const double pba = kind.d("pba");
    if (!(a > 0) || !(pba > 0)) {
        m_s.ui().information(freighttexts::noLoadOnKind(ombordText));
        return false;
    }
    double n = legs.asDouble(QStringLiteral("BlgMaxFod"));
    if (n < pba)
        n = pba;
    const double cars = legs.asDouble(QStringLiteral("BlgAbsBil"));

    set(legs, "BlgOAbs", n);
    set(legs, "BlgOPct", 100 * n / maxO);
    set(legs, "BlgLBilMax", m);
    set(legs, "BlgLbilAbs", a);
    set(legs, "BlgLbilPct", p);
    set(legs, "Ombord", ombordText);
    set(legs, "BlgMax", m * lorryCount(maxO, pba));
    set(legs, "BlgAbs", a * lorryCount(n, pba));
    set(legs, "BlgPct", numbers::percent(a * n, m * maxO));
    set(legs, "OmbordPBE", pba);
    const double share = cars + n > 0 ? chainLoad(Side::Freight, legs) / a * (n / (cars + n)) * pba / n : 0.0;
    SetVehShare(Side::Freight, legs, share);
    shareChanged();
    PostIfEditing(legs);
    return true;
}

void FreightVehicleChoice::FuelDropDown()
{
    db::Dataset &fuel = m_s.FuelT;
    if (!fuel.isActive())
        return;
    const db::Dataset &legs = m_s.TureT;
    fuel.setFilter(fuelFilter(legs.asString(QStringLiteral("Type")), legs.asString(QStringLiteral("FuelType"))));
    fuel.setFiltered(true);
}

void FreightVehicleChoice::FuelCloseUp()
{
    db::Dataset &fuel = m_s.FuelT;
    db::Dataset &legs = m_s.TureT;
    if (!fuel.isActive())
        return;
    if (canCopy(&fuel, legs)) {
        set(legs, "Fuel", fuel.value(QStringLiteral("Fuel")));
        set(legs, "FuelID", fuel.value(QStringLiteral("ID")));
    }
    fuel.setFiltered(false);
}

void FreightVehicleChoice::VaelgElProdCloseUp()
{
    // The list writes the picked method into Elprod and leaves the view's cursor alone: the
    // electricity window may be editing a row of it. The text is read by key.
    const db::Dataset *methods = m_s.models.ElProdF ? &m_s.models.ElProdF->StromPro : nullptr;
    db::Dataset &legs = m_s.TureT;
    if (!methods || !methods->isActive() || !legs.isActive() || legs.isEmpty())
        return;
    const QVariant id = legs.value(QStringLiteral("Elprod"));
    const QVariant text = methods->lookup(QStringLiteral("ProdID"), id, QStringLiteral("ProduktionsMetode"));
    if (id.isNull() || text.isNull() || !editLeg(legs))
        return;
    set(legs, "ElProdTxt", text);
    set(legs, "Elprod", id);
}

void FreightVehicleChoice::AdvTogSettingsMouseUp()
{
    db::Dataset &legs = m_s.TureT;
    if (!editLeg(legs))
        return;
    for (const char *field : {"FraBy", "FraByNr", "TilBy", "TilByNr"})
        set(legs, field, QVariant());
}

void FreightVehicleChoice::SpeedButton1Click()
{
    m_s.ui().information(freighttexts::ferryEditorInfo());
}

void FreightVehicleChoice::SpeedButton2Click()
{
    m_s.ui().information(freighttexts::shipEditorInfo());
}

} // namespace vorn::trips
