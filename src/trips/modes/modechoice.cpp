#include "modechoice.h"

#include "trips/chains.h"
#include "trips/places/places.h"

#include "common/legfields.h"
#include "models/road/tlbilf.h"
#include "models/road/tpbilf.h"
#include "models/road/tpbusf.h"
#include "models/road/tvbilf.h"
#include "platform/db/dataset.h"
#include "platform/ui/ui.h"
#include "trips/loads/vehshare.h"
#include "trips/tripsession.h"
#include "trips/vehicles/freightchoice.h"

namespace vorn::trips {

const std::vector<ModeInfo> &modeTable(Side side)
{
    static const std::vector<ModeInfo> passenger{{QStringLiteral("Bil"), QStringLiteral("Bil")},
                                                 {QStringLiteral("Bus"), QStringLiteral("Bus")},
                                                 {QStringLiteral("Tog"), QStringLiteral("Tog")},
                                                 {QStringLiteral("Fly"), QStringLiteral("Fly")},
                                                 {QStringLiteral("Færge"), QStringLiteral("Færge")}};
    // The cargo ship is offered where ferries call.
    static const std::vector<ModeInfo> freight{{QStringLiteral("Varebil"), QStringLiteral("bil")},
                                               {QStringLiteral("Lastbil"), QStringLiteral("bil")},
                                               {QStringLiteral("Godstog"), QStringLiteral("Godstog_Default")},
                                               {QStringLiteral("Fragtskib"), QStringLiteral("Færge")},
                                               {QStringLiteral("Godsfærge"), QStringLiteral("Godsfærge")}};
    return side == Side::Passenger ? passenger : freight;
}

QStringList modeCandidates(Side side, double persons)
{
    QStringList out;
    for (const ModeInfo &m : modeTable(side))
        if (!(side == Side::Passenger && m.text == QLatin1String("Bil") && persons > 5))
            out << m.text;
    return out;
}

QStringList initialModeEntries(Side side)
{
    if (side == Side::Passenger)
        return {QString(), QStringLiteral("Bil"), QStringLiteral("Bus"), QStringLiteral("Tog"), QStringLiteral("Færge"),
                QStringLiteral("Fly")};
    return {QString(), QStringLiteral("Varebil"), QStringLiteral("Lastbil"), QStringLiteral("Godstog"),
            QStringLiteral("Godsfærge"), QStringLiteral("Fragtskib")};
}

QStringList fullModeEntries(Side side)
{
    QStringList out{QString()};
    for (const ModeInfo &m : modeTable(side))
        out << m.text;
    return out;
}

QString noDefaultVehicle(const QString &mode)
{
    return QStringLiteral("Der er ikke angivet et standardkøretøj for \"") + mode
           + QStringLiteral("\" i databasen. Vælg køretøjet på listen.");
}

QString noRoadDistance(const QString &from, const QString &to)
{
    return QStringLiteral("Der findes ingen vejafstand mellem ") + from + QStringLiteral(" og ") + to
           + QStringLiteral(". Afstanden er ikke ændret.");
}

void roadDistanceOfPlaces(TripSession &s)
{
    db::Dataset &legs = s.TureT;
    EditTureT(legs);
    if (!legs.isEditing())
        return;
    ui::WaitCursor wait(s.ui());
    const RoadDistance r = fillRoadDistance(legs, s.VejAfstandT);
    if (r == RoadDistance::NoRow || r == RoadDistance::NoPlace)
        s.ui().information(noRoadDistance(legs.asString(QStringLiteral("FraBy")), legs.asString(QStringLiteral("TilBy"))));
}

ModeChoice::ModeChoice(TripSession &session, std::function<ElProdDefault()> elProd, FreightVehicleChoice *freight,
                       ModeChoiceHooks hooks)
    : m_s(session), m_side(session.side()), m_elProd(std::move(elProd)), m_freight(freight), m_hooks(std::move(hooks)),
      m_availability(session.VORNData)
{
}

void ModeChoice::refreshTripView()
{
    if (m_s.tripView && m_s.updateTripView)
        m_s.updateTripView();
}

QString ModeChoice::defaultVehicle(db::Dataset &catalogue)
{
    if (!catalogue.isActive())
        return {};
    // A filter a list left on must not hide the default (lifting it keeps the current row).
    if (catalogue.isFiltered())
        catalogue.setFiltered(false);
    for (int i = 0; i < catalogue.recordCount(); ++i)
        if (catalogue.valueAt(i, QStringLiteral("Default")).toBool()) {
            const QVariant name = catalogue.valueAt(i, QStringLiteral("Beskrivelse"));
            catalogue.setRecNo(i);
            return name.toString();
        }
    return {};
}

QStringList ModeChoice::eTypeDropDown()
{
    db::Dataset &legs = m_s.TureT;
    if (!legs.isActive() || legs.recNo() < 0)
        return {QString()};
    const bool freight = m_side == Side::Freight;
    const QVariant tonnes = freight ? legs.value(QStringLiteral("UserBlgTon")) : QVariant();
    if (m_hooks.resetLeg)
        m_hooks.resetLeg(14);
    else
        ResetLeg(m_s, 14);
    if (freight && legs.value(QStringLiteral("UserBlgTon")) != tonnes) {
        EditTureT(legs);
        if (legs.isEditing())
            legs.setValue(QStringLiteral("UserBlgTon"), tonnes);
    }
    PostIfEditing(legs);
    if (m_side == Side::Passenger)
        refreshTripView();

    const QStringList candidates = modeCandidates(m_side, freight ? 0.0 : legs.asDouble(QStringLiteral("UserBlgPers")));
    QStringList columns;
    for (const QString &c : candidates)
        for (const ModeInfo &m : modeTable(m_side))
            if (m.text == c)
                columns << (m_side == Side::Passenger ? m.text : m.column);
    QStringList entries{QString()};
    for (const QString &item : m_availability.PossibleTypes(legs, candidates, columns))
        if (!item.isEmpty())
            entries << item;
    return entries;
}

void ModeChoice::clearDistance()
{
    db::Dataset &legs = m_s.TureT;
    for (const char *f : {"Dist", "DPctVejL", "DPctVejB", "DPctMotL", "DPctMotB"})
        legs.setValue(QString::fromUtf8(f), QVariant());
}

void ModeChoice::roadMode(db::Dataset *catalogue, const QString &mode, double dist, const std::function<void()> &closeUp)
{
    db::Dataset &legs = m_s.TureT;
    const QString vehicle = catalogue ? defaultVehicle(*catalogue) : QString();
    legs.setValue(QStringLiteral("Navn"), vehicle.isEmpty() ? QVariant() : QVariant(vehicle));
    if (legs.asString(QStringLiteral("TilBy")).isEmpty()) {
        legs.setValue(QStringLiteral("DPctVejL"), 44.0);
        legs.setValue(QStringLiteral("DPctVejB"), 32.0);
        legs.setValue(QStringLiteral("DPctMotL"), 17.0);
        legs.setValue(QStringLiteral("DPctMotB"), 7.0);
        legs.setValue(QStringLiteral("Dist"), dist);
    } else if (m_hooks.tilLookupCloseUpKeepingTo) {
        m_hooks.tilLookupCloseUpKeepingTo();
    } else {
        roadDistanceOfPlaces(m_s);
    }
    if (m_hooks.focusVehicleList)
        m_hooks.focusVehicleList();
    if (vehicle.isEmpty()) {
        if (catalogue)
            m_s.ui().information(noDefaultVehicle(mode));
        return;
    }
    // The list positions the catalogue when Navn changes; a catalogue whose list is not wired
    // stands on the default already.
    catalogue->locate(QStringLiteral("Beskrivelse"), vehicle);
    if (closeUp)
        closeUp();
}

void ModeChoice::freightTrain()
{
    db::Dataset &legs = m_s.TureT;
    clearDistance();
    legs.setValue(QStringLiteral("UserBlg"), false);
    legs.setValue(QStringLiteral("Tog_ReduksID"), 4);
    legs.setValue(QStringLiteral("Tog_Reduks_txt"), QStringLiteral("Svovlfattig diesel"));
    if (!m_freight || !m_s.Litra.isActive())
        return;
    m_freight->eNavnGtogDropDown();
    if (m_s.Litra.isEmpty())
        return;
    m_s.Litra.first();
    const QString name = m_s.Litra.asString(QStringLiteral("Navn"));
    legs.setValue(QStringLiteral("Navn"), name);
    m_s.Litra.locate(QStringLiteral("Navn"), name);
    m_freight->eNavnGtogCloseUp(name);
}

void ModeChoice::eTypeChange(const QString &text)
{
    db::Dataset &legs = m_s.TureT;
    PostIfEditing(legs);
    refreshTripView();
    EditTureT(legs);
    if (!legs.isEditing())
        return;
    QString mode; // the mode as the table spells it
    for (const ModeInfo &m : modeTable(m_side))
        if (m_side == Side::Passenger ? m.text == text : m.text.toLower() == text.toLower())
            mode = m.text;
    // A typed freight mode is stored as the list spells it, so the calculation knows it.
    const QString type = mode.isEmpty() ? text : mode;
    if (legs.asString(QStringLiteral("Type")) != type)
        legs.setValue(QStringLiteral("Type"), type.isEmpty() ? QVariant() : QVariant(type));
    if (m_side == Side::Passenger)
        legs.setValue(QStringLiteral("Subtype"), QVariant());
    if (m_hooks.hideVehicleLists)
        m_hooks.hideVehicleLists();
    applyDefaultElProd(m_side, legs, m_elProd ? m_elProd() : ElProdDefault{});
    if (mode.isEmpty())
        return;
    if (m_hooks.showVehicleList)
        m_hooks.showVehicleList(mode);

    SideModels &models = m_s.models;
    if (m_side == Side::Passenger) {
        if (mode == QLatin1String("Bil")) {
            roadMode(models.PBilF ? &models.PBilF->e : nullptr, mode, 40, m_hooks.eNavnPBilCloseUp);
        } else if (mode == QLatin1String("Bus")) {
            roadMode(models.PBusF ? &models.PBusF->e : nullptr, mode, 20, m_hooks.eNavnPbusCloseUp);
        } else {
            clearDistance();
            if (mode == QLatin1String("Tog")) {
                legs.setValue(QStringLiteral("BrugerLitra"), false);
                for (const char *f : {"Tog_IC3_ReduksID", "Tog_MR_ReduksID", "Tog_OV_ReduksID"})
                    legs.setValue(QString::fromUtf8(f), 0);
                for (const char *f : {"Tog_IC3_R_txt", "Tog_MR_R_txt", "Tog_OV_R_txt"})
                    legs.setValue(QString::fromUtf8(f), QStringLiteral("diesel"));
            }
        }
        return;
    }
    if (mode == QLatin1String("Varebil")) {
        roadMode(models.VBilF ? &models.VBilF->e : nullptr, mode, 40, [this] {
            if (m_freight)
                m_freight->eNavnVBilCloseUp();
        });
    } else if (mode == QLatin1String("Lastbil")) {
        roadMode(models.LbilF ? &models.LbilF->e : nullptr, mode, 40, [this] {
            if (m_freight)
                m_freight->eNavnLbilCloseUp();
        });
    } else if (mode == QLatin1String("Godstog")) {
        freightTrain();
    } else {
        clearDistance();
    }
}

} // namespace vorn::trips
