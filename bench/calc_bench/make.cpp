#include "make.h"

#include "app/appservices.h"
#include "app/sideset.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/ui/scriptedui.h"
#include "trips/chains.h"
#include "trips/modes/legedit.h"
#include "trips/modes/modechoice.h"
#include "trips/places/placelists.h"
#include "trips/tripsession.h"
#include "trips/vehicles/freightchoice.h"
#include "trips/vehicles/passengervehicles.h"

#include <QFile>
#include <QLocale>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace vorn::bench {

namespace {

std::vector<WriterEntry> &writers()
{
    static std::vector<WriterEntry> all;
    return all;
}

const WriterEntry *findWriter(Side side, const QString &type)
{
    for (const WriterEntry &w : writers())
        if (w.side == side && w.type == type)
            return &w;
    return nullptr;
}

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

} // namespace

bool registerWriter(const WriterEntry &entry)
{
    writers().push_back(entry);
    return true;
}

QStringList writtenModes(Side side)
{
    QStringList out;
    for (const WriterEntry &w : writers())
        if (w.side == side)
            out << w.type;
    return out;
}

int LegMaker::draw(int seed, int salt, int count)
{
    if (count <= 0)
        return -1;
    // A multiplicative hash spreads neighbouring legs over the whole list.
    const quint32 h = quint32(seed) * 2654435761u + quint32(salt) * 40503u;
    return int((h >> 8) % quint32(count));
}

LegMaker::LegMaker(app::AppServices &services, ui::ScriptedUi &ui, Side side, const QString &file) : m_ui(ui)
{
    // As choosing a side in the start window does.
    services.start.DefaultElProdNo = 2;
    services.start.DefaultElProdTxt = QStringLiteral("Gennemsnit");
    m_side = std::make_unique<app::HeadlessSide>(side, services);
    m_side->open();
    trips::TripSession &s = m_side->session();
    s.tripView = false;
    s.TureT.close();
    s.VORNUser.close();
    s.VORNUser.setDatabasePath(file);
    s.TureT.open();

    m_places = std::make_unique<trips::PlaceLists>(s);
    // The maker changes no place table of the system database: each list is built once.
    m_places->KeepLists = true;
    const auto elProd = [&services] { return trips::elProdDefault(services.start); };
    trips::ModeChoiceHooks hooks;
    if (side == Side::Passenger) {
        m_passenger = std::make_unique<trips::PassengerVehicleChoice>(
            trips::PassengerChoiceContext{s, ui, services.start, services.startup});
        hooks.eNavnPBilCloseUp = [this] { m_passenger->eNavnPBilCloseUp(); };
        hooks.eNavnPbusCloseUp = [this] { m_passenger->eNavnPbusCloseUp(); };
    } else {
        m_freight = std::make_unique<trips::FreightVehicleChoice>(
            s, [&services] { return trips::calcFlags(services.startup); }, elProd);
    }
    hooks.tilLookupCloseUpKeepingTo = [this] {
        m_places->KeepTilBy = true;
        m_places->TilLookupCloseUp();
    };
    m_modes = std::make_unique<trips::ModeChoice>(s, elProd, m_freight.get(), std::move(hooks));
}

LegMaker::~LegMaker() = default;

trips::TripSession &LegMaker::session()
{
    return m_side->session();
}

db::Dataset &LegMaker::leg()
{
    return session().TureT;
}

void LegMaker::chooseMode(const QString &type)
{
    const QStringList offered = m_modes->eTypeDropDown();
    if (!offered.contains(type))
        fail(QStringLiteral("%1 tilbydes ikke her").arg(type));
    m_modes->eTypeChange(type);
}

void LegMaker::choosePlaces(int seed)
{
    choosePlaces(seed, [this] { return leg().asDouble(QStringLiteral("Dist")) > 0; });
}

void LegMaker::choosePlaces(int seed, const std::function<bool()> &accept)
{
    db::Dataset &t = leg();
    const int shown = int(m_ui.shown().size());
    if (t.asString(QStringLiteral("FraBy")).isEmpty()) {
        const std::optional<QList<trips::PlaceRow>> from = m_places->openFromList();
        if (!from || from->isEmpty())
            fail(QStringLiteral("ingen steder at starte fra"));
        m_places->FraLookupCloseUp(draw(seed, 1, int(from->size())));
    }
    const std::optional<QList<trips::PlaceRow>> to = m_places->openToList();
    if (!to || to->isEmpty())
        fail(QStringLiteral("ingen steder at køre til fra %1").arg(t.asString(QStringLiteral("FraBy"))));
    const int n = int(to->size());
    const int first = draw(seed, 2, n);
    for (int k = 0; k < n; ++k) {
        m_places->TilLookupCloseUp((first + k) % n);
        if (m_ui.shown().size() == shown && accept())
            return;
        m_ui.clear();
    }
    fail(QStringLiteral("ingen afstand fra %1").arg(t.asString(QStringLiteral("FraBy"))));
}

void LegMaker::pickRow(db::Dataset &catalogue, int seed)
{
    pickRow(catalogue, seed, QStringLiteral("Beskrivelse"));
}

void LegMaker::pickRow(db::Dataset &catalogue, int seed, const QString &keyField)
{
    const int row = draw(seed, 3, catalogue.recordCount());
    if (row < 0)
        fail(QStringLiteral("tom liste %1").arg(catalogue.tableName()));
    catalogue.setRecNo(row);
    trips::EditTureT(leg());
    leg().setValue(QStringLiteral("Navn"), catalogue.value(keyField));
}

int makeScenario(int n, const QString &file, Side side, const QString &type, const app::DataFolder &folder)
{
    const WriterEntry *writer = findWriter(side, type);
    if (!writer) {
        const QStringList known = writtenModes(side);
        std::fprintf(stderr, "calc_bench kan endnu ikke skrive ben af typen \"%s\" (%s); kendte: %s\n", qPrintable(type),
                     side == Side::Passenger ? "P" : "G", qPrintable(known.join(QStringLiteral(", "))));
        return 1;
    }
    ui::ScriptedUi ui;
    app::AppServices services(folder, ui);
    QFile::remove(file);
    if (!QFile::copy(services.folder.templateDb(side), file)) {
        std::fprintf(stderr, "kan ikke skrive %s\n", qPrintable(file));
        return 1;
    }
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    try {
        services.system.setDatabasePath(services.folder.systemDb());
        services.system.open();
        LegMaker m(services, ui, side, file);
        db::Dataset &legs = m.leg();
        db::Transaction t(m.session().VORNUser);
        for (int i = 0; i < n; ++i) {
            if (i % 4 == 0) {
                ui.answerText(QStringLiteral("Kæde %1").arg(i / 4 + 1));
                ui.answerText(QLocale().toString(writer->load(i / 4)));
                if (!trips::NewTripChain(m.session()))
                    fail(QStringLiteral("ny turkæde blev afvist"));
            } else if (!trips::AppendLeg(m.session())) {
                fail(QStringLiteral("ny deltur blev afvist"));
            }
            ui.clear();
            writer->write(m, i);
            trips::PostIfEditing(legs);
            if (!ui.messages().isEmpty())
                fail(QStringLiteral("ben %1: %2").arg(i + 1).arg(ui.messages().join(QLatin1Char('\n'))));
        }
        t.commit();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(errorText(e)));
        QFile::remove(file);
        return 1;
    }
    std::printf("%d ben (%s) skrevet i %s\n", n, qPrintable(type), qPrintable(file));
    return 0;
}

} // namespace vorn::bench
