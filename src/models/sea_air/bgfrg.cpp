#include "bgfrg.h"

#include "vesselcurves.h"

#include "platform/db/connection.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>

namespace vorn::models {

namespace {

const std::array<FreightFerryPreset, 2> kPresets{{
    {2, "Lastbilfærge", "¤Lastbilfaerge", "Lanemeter", "Lanemeter", "Kapacitet i ton", 700, 3500, 10, "Trailer", 1.068,
     9000, 3000, 14, 160, 6, 24, 18, 21.5, 1.655, {0.2, 0.061, 1.5, 74, 0.054, 0.74}},
    {3, "Bilfærge", "¤Bilfaerge_med_lastbil", "PbilKapacitet", "Personbilkapacitet", "Personbilkapacitet", 15, 1000, 20,
     "40t lastbil", 1.159, 432, 160, 18, 5, 16, 24, 18, 14.6, 10.063, {0.2, 0.061, 1.5, 74, 0.029, 0.25}},
}};

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

const FreightFerryPreset &freightFerryPreset(int type)
{
    if (type != 2 && type != 3)
        throw Error(QStringLiteral("Ukendt godsfærgetype %1.").arg(type));
    return kPresets[type - 2];
}

namespace BGFrgU {

Sizing lorryFerrySize(double lm, double lorryLength)
{
    Sizing z;
    z.laneMetres = lm;
    z.maxLast = 3 * lm;
    z.length = (lm - 1000) / 25 + 110;
    z.designSpeed = (z.length - 90) * 0.065 + 15;
    z.lorriesMax = std::trunc(numbers::checkedDiv(lm, lorryLength));
    z.lorries = std::trunc(z.lorriesMax * 0.75);
    return z;
}

Sizing carFerrySize(double c, double lorryLength, double tare, double load)
{
    Sizing z;
    if (c < 100)
        z.laneMetres = 1.6 * c;
    else if (c < 400)
        z.laneMetres = (c - 100) / 15 * 42 + 160;
    else
        z.laneMetres = 2.5 * c;
    // Sized as the conventional passenger ferry.
    const FerryHull hull = conventionalFerryHull(c);
    z.length = hull.length;
    z.designSpeed = hull.designSpeed;
    z.maxLast = (3 - z.length / 200 * 0.75) * z.laneMetres;
    z.lorriesMax = std::min(std::trunc(numbers::checkedDiv(z.maxLast, load + tare)),
                            std::trunc(numbers::checkedDiv(z.laneMetres, lorryLength)));
    z.lorries = std::max(1.0, std::trunc(z.lorriesMax * 62.5 / 100));
    return z;
}

double weightUtilisation(double lorries, double load, double tare, double maxLast)
{
    return numbers::checkedDiv(lorries * (load + tare), maxLast) * 100;
}

double energyPerTonneKm(const EnergyInput &in)
{
    const VesselCurveSet &set = vesselCurves(in.type == 2 ? VesselType::LorryFerry : VesselType::CarFerryForLorries);
    const double e = vesselEnergy(set, {in.capacity, in.utilisation, in.designSpeed, in.speed})
                     * manoeuvringFactor(in.speed, in.distance);
    return e * numbers::checkedDiv(in.load + in.tare, in.load) * in.ageFactor;
}

QString ferryDescription(int type, const Description &d)
{
    using numbers::general;
    const QString head = type == 2 ? QStringLiteral("Brugerdefineret lastbilfærge, Kapacitet: ") + general(d.capacity)
                                         + QStringLiteral(" lanemeter, Belægning: ")
                                   : QStringLiteral("Brugerdefineret personbilfærge til lastbiltransport, Kapacitet: ")
                                         + general(d.capacity) + QStringLiteral(" personbiler, Belægning: ");
    return (head + general(d.lorries) + QLatin1Char(' ') + d.ombord + QStringLiteral("(er), med ") + general(d.load)
            + QStringLiteral(" , ton per bil, Hastighed: ") + general(numbers::roundIntHalfUp(d.speed, 2))
            + QStringLiteral(" knob, Afstand: ") + general(d.distance) + QStringLiteral(" km, Alder: ") + d.ageText)
        .left(255);
}

} // namespace BGFrgU

// ---------------------------------------------------------------------------------------------
// The controller

BGFrgCore::BGFrgCore(ui::Ui &ui, db::Connection &system, db::Dataset &modelCatalogue)
    : VesselEditorCore(ui, system, modelCatalogue, QStringLiteral("Gfrg"), QStringLiteral("ID"), false), Gfrg(m_data),
      FrgByer(m_ports), GfrgMode(system)
{
    GfrgMode.setTable(QStringLiteral("GfrgMode"), {QStringLiteral("ID")});
    m_kind = 3;
}

bool BGFrgCore::editableRow() const
{
    return Gfrg.isActive() && Gfrg.recNo() >= 0 && Gfrg.asBool(QStringLiteral("FerryCreated"));
}

void BGFrgCore::FormShow()
{
    SelectKind(m_kind == 2 ? 2 : 3); // the car ferries first
}

void BGFrgCore::SelectKind(int kind)
{
    freightFerryPreset(kind);
    if (!GfrgMode.isActive())
        GfrgMode.open();
    selectType(kind);
}

void BGFrgCore::createDefault(int lastNumber)
{
    const FreightFerryPreset &p = preset();
    db::Dataset &r = Gfrg;
    setField("Navn", s(p.prefix) + QLatin1Char(' ') + QString::number(lastNumber + 1));
    setField("Type", p.type);
    setField("FerryCreated", true);
    setField("AlderKorr", p.ageFactor);
    setField("AlderText", s(kFleetAverage));
    setField("Dist", 50.0);
    setField("Ombord", s(p.ombord));
    setField("PbaVb", 1.5);
    setField("PbaLb6", 2.0);
    setField("PbaLb10", 3.0);
    setField("PbaLb24", 4.0);
    setField("PbilKapacitet", 100.0);
    setField("Lanemeter", p.laneMetres);
    setField("MaxLast", p.maxLast);
    setField("lbilLgd", p.lorryLength);
    const double lorriesMax = std::trunc(p.laneMetres / p.lorryLength);
    setField("BlgMax", lorriesMax);
    setField("pbeMax", lorriesMax * p.lorryLength / 4.5);
    setField("BlgAbs", p.lorries);
    setField("BlgPct", p.lorries / lorriesMax * 100);
    setField("LbilEvgt", p.tare);
    setField("BlgOMax", p.loadMax);
    setField("BlgOAbs", p.load);
    setField("BlgOPct", p.load / p.loadMax * 100);
    setField("Speed", p.speed);
    setField("NotDefaultSpeed", false);
    setField("Userspeed", p.speed);
    setField("MJTonKm", p.mjTonKm);
    // The freight ferries' marine fuel, and 0 in every count the editor does not keep, so a leg
    // on the new ferry has emissions from the start.
    const VesselFuel fuel = vesselFuel(m_system, QStringLiteral("Godsfærge"));
    setField("FuelID", fuel.id);
    setField("Fuel", fuel.fuel);
    setField("FuelType", fuel.fuelType);
    for (const char *zero : {"OvrForbrugPct", "TomKorselPct", "PassKap", "PassBlg", "BusKap", "BusBlg", "BilKap", "BilBlg",
                             "LbilLast", "PbilerBlg", "Dybgang"})
        setField(zero, 0.0);
    setEmissions(p.load * p.lorries, p.mjTonKm);
    setField("FrgData", description());
    r.post();
    SetLimitsAndHints();
}

QString BGFrgCore::description() const
{
    const db::Dataset &r = Gfrg;
    return BGFrgU::ferryDescription(m_kind, {num(preset().capacityField), num("BlgAbs"), num("BlgOAbs"), num("Userspeed"),
                                             num("Dist"), r.asString(QStringLiteral("Ombord")),
                                             r.asString(QStringLiteral("AlderText"))});
}

void BGFrgCore::setEmissions(double tonnes, double perTonneKm)
{
    writeEmissions(m_system, Gfrg, perTonneKm * tonnes, preset().gPerMJ);
}

double BGFrgCore::utilisation() const
{
    const db::Dataset &r = Gfrg;
    return BGFrgU::weightUtilisation(r.asDouble(QStringLiteral("BlgAbs")), r.asDouble(QStringLiteral("BlgOAbs")),
                                     r.asDouble(QStringLiteral("LbilEvgt")), r.asDouble(QStringLiteral("MaxLast")));
}

void BGFrgCore::SetLimitsAndHints()
{
    if (!Gfrg.isActive() || Gfrg.recNo() < 0)
        return;
    const double byLength = std::trunc(numbers::checkedDiv(num("Lanemeter"), num("lbilLgd")));
    if (m_kind == 2) {
        m_limits.lorries = {std::trunc(0.2 * byLength), byLength};
    } else {
        const double max =
            std::min(std::trunc(numbers::checkedDiv(num("MaxLast"), num("BlgOAbs") + num("LbilEvgt"))), byLength);
        m_limits.lorries = {std::max(1.0, std::trunc(0.1 * max)), max};
    }
    m_limits.speed = speedLimits(num("Speed"));
    m_limits.load = {1, num("BlgOMax")};
}

QString BGFrgCore::lorriesHint() const
{
    return rangeHint(QStringLiteral("Antal lastbiler, "), m_limits.lorries, false);
}

QString BGFrgCore::speedHint() const
{
    return rangeHint(QStringLiteral("Færgens hastighed målt i knob, "), m_limits.speed, true);
}

QString BGFrgCore::loadHint() const
{
    return rangeHint(QStringLiteral("Last på lastbilerne, "), m_limits.load, false);
}

QString BGFrgCore::capacityHint() const
{
    return m_kind == 2 ? QStringLiteral("Godsfærgens kapacitet målt i lanemeter, minimum, 700,  maksimum: 3500.")
                       : QStringLiteral("Bilfærgens kapacitet målt i personbiler. min 15 , max 1000 biler");
}

bool BGFrgCore::enterField(Field field)
{
    return enterEditable(field == Field::Name);
}

void BGFrgCore::invalidateEnergy()
{
    editIfBrowsing(Gfrg);
    Gfrg.setValue(QStringLiteral("MJTonKm"), -1.0);
    postIfEditing(Gfrg);
    emit changed();
}

std::optional<double> BGFrgCore::clamp(const QString &text, const QString &label, NumberRange range)
{
    // A value taken from a limit marks the energy only where it changes the field.
    return rangeClamp(m_ui, text, label, range, false);
}

void BGFrgCore::capacityFinished(const QString &text, bool enterKey)
{
    if (!editable()) {
        emit changed();
        return;
    }
    const FreightFerryPreset &p = preset();
    const std::optional<double> c =
        clamp(text, s(enterKey ? p.capacityEnterLabel : p.capacityLabel), {p.capacityMin, p.capacityMax});
    if (!c || holds(p.capacityField, *c)) {
        emit changed();
        return;
    }
    size(*c);
}

void BGFrgCore::size(double capacity)
{
    db::Dataset &r = Gfrg;
    const BGFrgU::Sizing z = m_kind == 2 ? BGFrgU::lorryFerrySize(capacity, num("lbilLgd"))
                                         : BGFrgU::carFerrySize(capacity, num("lbilLgd"), num("LbilEvgt"),
                                                                num("BlgOAbs"));
    editIfBrowsing(r);
    r.setValue(QString::fromUtf8(preset().capacityField), capacity);
    r.setValue(QStringLiteral("MJTonKm"), -1.0);
    r.setValue(QStringLiteral("Speed"), z.designSpeed);
    r.setValue(QStringLiteral("Lanemeter"), z.laneMetres);
    r.setValue(QStringLiteral("MaxLast"), z.maxLast);
    r.setValue(QStringLiteral("BlgMax"), z.lorriesMax);
    r.setValue(QStringLiteral("pbeMax"), z.lorriesMax * num("Pbe"));
    r.setValue(QStringLiteral("BlgAbs"), z.lorries);
    r.setValue(QStringLiteral("BlgVgtFrgPct"), utilisation());
    r.setValue(QStringLiteral("NotDefaultSpeed"), false);
    r.setValue(QStringLiteral("Userspeed"), z.designSpeed);
    r.post();
    SetLimitsAndHints();
    emit changed();
}

void BGFrgCore::lorriesFinished(const QString &text)
{
    if (!startFinishedEdit())
        return;
    const std::optional<double> v = clamp(text, QStringLiteral(" antal lastbiler "), m_limits.lorries);
    if (!v || holds("BlgAbs", *v)) {
        emit changed();
        return;
    }
    editIfBrowsing(Gfrg);
    Gfrg.setValue(QStringLiteral("BlgAbs"), *v);
    Gfrg.setValue(QStringLiteral("BlgVgtFrgPct"), utilisation());
    Gfrg.post();
    invalidateEnergy();
    // The car ferry's energy follows its lorries at once.
    if (m_kind == 3) {
        if (const std::optional<CalcProblem> p = calcEnergy())
            showProblem(*p);
    }
    emit changed();
}

void BGFrgCore::loadFinished(const QString &text)
{
    if (!startFinishedEdit())
        return;
    const std::optional<double> v = clamp(text, QStringLiteral("lastbilernes last"), m_limits.load);
    if (!v || holds("BlgOAbs", *v)) {
        emit changed();
        return;
    }
    editIfBrowsing(Gfrg);
    Gfrg.setValue(QStringLiteral("BlgOAbs"), *v);
    Gfrg.setValue(QStringLiteral("BlgVgtFrgPct"), utilisation());
    Gfrg.post();
    SetLimitsAndHints();
    invalidateEnergy();
}

void BGFrgCore::speedFinished(const QString &text)
{
    if (!startFinishedEdit())
        return;
    setUserSpeed(text, m_limits.speed);
}

void BGFrgCore::lorryKindChosen(const QString &kind)
{
    if (!editable() || kind == Gfrg.asString(QStringLiteral("Ombord")) || !GfrgMode.isActive()
        || !GfrgMode.locate(QStringLiteral("TrMode"), kind)) {
        emit changed();
        return;
    }
    db::Dataset &r = Gfrg;
    editIfBrowsing(r);
    r.setValue(QStringLiteral("Ombord"), kind);
    r.setValue(QStringLiteral("lbilLgd"), GfrgMode.value(QStringLiteral("Lgd")));
    r.setValue(QStringLiteral("LbilEvgt"), GfrgMode.value(QStringLiteral("Evgt")));
    r.setValue(QStringLiteral("BlgOMax"), GfrgMode.value(QStringLiteral("BlgMax")));
    r.setValue(QStringLiteral("BlgOAbs"), GfrgMode.value(QStringLiteral("BlgAbs")));
    r.setValue(QStringLiteral("Pbe"), GfrgMode.value(QStringLiteral("pba")));
    r.post();
    size(r.asDouble(QString::fromUtf8(preset().capacityField)));
}

void BGFrgCore::ageChosen(const QString &text)
{
    if (editable() && text != Gfrg.asString(QStringLiteral("AlderText"))) {
        editIfBrowsing(Gfrg);
        Gfrg.setValue(QStringLiteral("AlderText"), text);
        Gfrg.setValue(QStringLiteral("AlderKorr"), text == QLatin1String(kNewShip) ? 1.0 : preset().ageFactor);
        Gfrg.setValue(QStringLiteral("MJTonKm"), -1.0);
    }
    emit changed();
}

std::optional<VesselEditorCore::CalcProblem> BGFrgCore::calculateCurrent()
{
    db::Dataset &r = Gfrg;
    editIfBrowsing(r);
    r.setValue(QStringLiteral("BlgVgtFrgPct"), utilisation());
    r.setValue(QStringLiteral("BlgOPct"),
               numbers::checkedDiv(r.asDouble(QStringLiteral("BlgOAbs")), r.asDouble(QStringLiteral("BlgOMax"))) * 100);
    r.setValue(QStringLiteral("NotDefaultSpeed"), false);
    r.setValue(QStringLiteral("FrgData"), description());
    r.post();
    return calcEnergy();
}

std::optional<VesselEditorCore::CalcProblem> BGFrgCore::calcEnergy()
{
    db::Dataset &r = Gfrg;
    // A distance of 0 or less leaves the manoeuvring energy undefined, like an empty one.
    if (r.isNull(QStringLiteral("Dist")) || !(num("Dist") > 0))
        return CalcProblem{vesseltexts::distanceMissing(), ui::MessageKind::Plain};
    postIfEditing(r);
    const double u = num("BlgVgtFrgPct");
    const double perTonneKm = curveValue([&] {
        return BGFrgU::energyPerTonneKm({m_kind, num(preset().capacityField), u, num("Userspeed"), num("Speed"),
                                         num("Dist"), num("BlgOAbs"), num("LbilEvgt"), num("AlderKorr")});
    });
    r.edit();
    r.setValue(QStringLiteral("MJTonKm"), perTonneKm);
    setEmissions(num("BlgAbs") * num("BlgOAbs"), perTonneKm);
    // The description a leg copies goes with the values the energy was computed for.
    r.setValue(QStringLiteral("FrgData"), description());
    r.post();
    if (u < preset().utilisationMin || u > 100) {
        r.edit();
        r.setValue(QStringLiteral("MJTonKm"), -1.0);
        r.post();
        return CalcProblem{QStringLiteral("Udnyttelsesgraden af færgen falder uden for de tilladte værdier. Der kan ikke "
                                          "beregnes emissioner."),
                           ui::MessageKind::Information};
    }
    return std::nullopt;
}

} // namespace vorn::models
