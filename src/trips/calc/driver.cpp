#include "driver.h"

#include "common/legfields.h"
#include "models/calc/legmodel.h"
#include "models/road/roadsharesum.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/errors/memoryreserve.h"
#include "platform/numbers/numbers.h"
#include "platform/ui/ui.h"
#include "trips/chains.h"
#include "trips/input/roadshares.h"
#include "trips/reporting/tripreports.h"
#include "trips/reports.h"
#include "trips/tripsession.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QVector>
#include <cmath>

namespace vorn::trips {

namespace {

// Held through the walk: more than rebuilding the result tables, or the clean-up after a failed
// walk, takes. Memory that runs short runs short in the walk, which is rolled back as a whole.
constexpr size_t kRoomAfterWalk = size_t(8) << 20;

// What the field shows: NULL and the empty text show nothing; a number always shows.
bool shown(const db::Dataset &leg, const char *field)
{
    const QVariant v = leg.value(QLatin1String(field));
    return !v.isNull() && (db::isNumericValue(v) || !v.toString().isEmpty());
}

QString refusalText(const QString &turnr, const QString &deltur, const QString &reason)
{
    return QStringLiteral("Der kan ikke beregnes emissioner på tur: %1 deltur: %2. %3").arg(turnr, deltur, reason);
}

// The leg fields the run reads on every leg, by index (models::FieldIndexes).
enum DriverField {
    DfType, DfTurnr, DfDeltur, DfBrugerLitra, DfDist, DfDPctBy, DfDPctLand,
    DfPartBy, DfPartLand, DfNOxBy, DfNOxLand, DfSO2By, DfSO2Land, DfCOby, DfCOland, DfHCby, DfHCland, DfCO2By, DfCO2Land,
    DfMJBy, DfMjLand,
    DfDPctVejL, DfDPctVejB, DfDPctMotL, DfDPctMotB,
    DfNavn, DfFraByNr, DfTilByNr, DfBlgMaxFod, DfBlgAbsFod, DfEmisCalc,
    DriverFieldCount
};
const char *const kDriverFields[] = {
    "Type", "Turnr", "Deltur", "BrugerLitra", "Dist", "DPctBy", "DPctLand",
    "PartBy", "PartLand", "NOxBy", "NOxLand", "SO2By", "SO2Land", "COby", "COland", "HCby", "HCland", "CO2By", "CO2Land",
    "MJBy", "MjLand",
    "DPctVejL", "DPctVejB", "DPctMotL", "DPctMotB",
    "Navn", "FraByNr", "TilByNr", "BlgMaxFod", "BlgAbsFod", "EmisCalc",
};
static_assert(std::size(kDriverFields) == DriverFieldCount);

// The four road-type shares are numbers of 0 or more, none empty, adding up to 100 % of the
// distance but for the rounding of one-decimal shares: shares that add up to less would leave
// part of the distance out of the leg. Empty when they are; otherwise the road-share message
// that says what is wrong.
QString roadShareProblem(const db::Dataset &leg, const models::FieldIndexes &f, const QString &turnr, const QString &deltur)
{
    double sum = 0;
    int empty = -1;
    for (int k = DfDPctVejL; k <= DfDPctMotB; ++k) {
        const int at = f.index(k);
        const std::optional<double> share = at >= 0 ? filledNumber(leg, at) : std::nullopt;
        if (!share) {
            if (empty < 0)
                empty = k - DfDPctVejL;
            continue;
        }
        if (*share < 0)
            return roadShareMessage(RoadShareFault::Negative, turnr, deltur);
        sum += *share;
    }
    if (empty >= 0)
        return roadShareMessage(RoadShareFault::Empty, turnr, deltur, empty);
    if (!models::roadShareSumIsRounding(sum))
        return roadShareMessage(RoadShareFault::Sum, turnr, deltur, -1, sum);
    return QString();
}

// The leg's totals as the result table forms them (a value per km, urban and rural, times the
// distance): the name of the first that is not a finite number, or empty.
QString nonFiniteTotal(const db::Dataset &leg, const models::FieldIndexes &f)
{
    struct Measure {
        const char *name;
        int urban;
        int rural;
    };
    static const Measure measures[] = {
        {"partikler", DfPartBy, DfPartLand}, {"NOx", DfNOxBy, DfNOxLand}, {"SO2", DfSO2By, DfSO2Land},
        {"CO", DfCOby, DfCOland},           {"HC", DfHCby, DfHCland},    {"CO2", DfCO2By, DfCO2Land},
        {"energiforbruget", DfMJBy, DfMjLand},
    };
    try {
        const double dist = f.asDouble(leg, DfDist);
        const double by = f.asDouble(leg, DfDPctBy);
        const double land = f.asDouble(leg, DfDPctLand);
        if (!std::isfinite(dist * by) || !std::isfinite(dist * land))
            return QStringLiteral("afstanden");
        for (const Measure &m : measures) {
            const double total = (f.asDouble(leg, m.urban) * by + f.asDouble(leg, m.rural) * land) * dist;
            if (!std::isfinite(total))
                return QString::fromUtf8(m.name);
        }
    } catch (const DbError &) {
        return QStringLiteral("resultatet");
    }
    return QString();
}

// The leg's key and captions. The run writes them with the leg's results, so a computed leg
// is one UPDATE; a refused leg gets them alone.
struct LegNames {
    explicit LegNames(const db::Dataset &legs)
        : turnr(legs.fieldIndex(QStringLiteral("Turnr"))), deltur(legs.fieldIndex(QStringLiteral("Deltur"))),
          tripId(legs.fieldIndex(QStringLiteral("Trip_ID"))), chainText(legs.fieldIndex(QStringLiteral("Kaede_txt"))),
          legText(legs.fieldIndex(QStringLiteral("Trip_txt")))
    {
    }
    // Leaves the leg in edit state.
    void write(db::Dataset &legs, bool passenger) const
    {
        legs.edit();
        const qint64 t = legs.asInt(turnr);
        const qint64 d = legs.asInt(deltur);
        // In floating point: a key too large for its field is refused after this, not wrapped here.
        legs.setValue(tripId, double(t) * 1000.0 + double(d));
        if (legs.asString(chainText).isEmpty())
            legs.setValue(chainText, passenger ? QString::number(t) : QStringLiteral("Turkæde %1").arg(t));
        if (legs.asString(legText).isEmpty())
            legs.setValue(legText, passenger ? QStringLiteral("%1,%2").arg(t).arg(d) : QStringLiteral("Deltur %1").arg(d));
    }
    int turnr;
    int deltur;
    int tripId;
    int chainText;
    int legText;
};

} // namespace

bool UserTrainSpecified(Side side, const db::Dataset &leg)
{
    if (!leg.asBool(QStringLiteral("BrugerLitra")))
        return true;
    if (side == Side::Passenger)
        return shown(leg, "Litra") && shown(leg, "Dist") && shown(leg, "DPctBy") && shown(leg, "BlgAbs");
    return shown(leg, "Dist") && shown(leg, "BlgAbs") && shown(leg, "BlgMax");
}

namespace {

// The completeness test, with a leg that lacks only its distance, or a road leg only its rural
// share, told apart: that field is named when the leg is refused (the share by the road-share
// check, which names the first empty share).
enum class Completeness { Complete, Incomplete, NoDistance, NoRoadShare };

Completeness legCompleteness(Side side, const db::Dataset &leg, const models::FieldIndexes &f)
{
    // What the field shows: NULL and the empty text show nothing; a number always shows.
    const auto shown = [&](int k) {
        const QVariant v = f.value(leg, k);
        return !v.isNull() && (db::isNumericValue(v) || !v.toString().isEmpty());
    };
    const auto text = [&](int k) { return f.asString(leg, k); };
    const QString type = text(DfType);
    if (type.isEmpty())
        return Completeness::Incomplete;
    bool needsDistance = false;
    const bool road = side == Side::Passenger ? (type == QLatin1String("Bil") || type == QLatin1String("Bus"))
                                              : (type == QLatin1String("Varebil") || type == QLatin1String("Lastbil"));
    bool noRoadShare = false;
    if (road) {
        if (!shown(DfNavn))
            return Completeness::Incomplete;
        noRoadShare = !shown(DfDPctVejL);
        needsDistance = true;
    }
    if (side == Side::Passenger) {
        if (type == QLatin1String("Tog") && text(DfNavn) != QLatin1String("Brugervalgt")
            && (!shown(DfFraByNr) || !shown(DfTilByNr) || !shown(DfNavn)))
            return Completeness::Incomplete;
        if (type == QLatin1String("Fly") || type == QStringLiteral("Færge")) {
            if (!shown(DfNavn))
                return Completeness::Incomplete;
            needsDistance = true;
        }
        if (type == QStringLiteral("Færge")
            && (f.asDouble(leg, DfBlgMaxFod) < 0 || f.asDouble(leg, DfBlgAbsFod) < 0))
            return Completeness::Incomplete;
    } else {
        if (type == QLatin1String("Godstog") && !shown(DfNavn))
            return Completeness::Incomplete;
        if (text(DfNavn) == QLatin1String("Godstog_Default") && (!shown(DfFraByNr) || !shown(DfTilByNr)))
            return Completeness::Incomplete;
        if (type == QStringLiteral("Godsfærge") || type == QLatin1String("Fragtskib")) {
            if (!shown(DfNavn))
                return Completeness::Incomplete;
            needsDistance = true;
        }
    }
    if (needsDistance && !shown(DfDist))
        return Completeness::NoDistance;
    return noRoadShare ? Completeness::NoRoadShare : Completeness::Complete;
}

} // namespace

bool LegComplete(Side side, const db::Dataset &leg)
{
    models::FieldIndexes f(kDriverFields);
    f.resolve(leg);
    return legCompleteness(side, leg, f) == Completeness::Complete;
}

CalcDriver::CalcDriver(TripSession &session, LegPreparer &preparer, std::array<LegModel *, 6> models, DriverHooks hooks)
    : m_s(session), m_preparer(preparer), m_models(models), m_hooks(std::move(hooks)), m_check(session.side()),
      m_fields(kDriverFields)
{
}

bool CalcDriver::postOrReport()
{
    db::Dataset &legs = m_s.TureT;
    if (!legs.isEditing())
        return true;
    try {
        legs.post();
        return true;
    } catch (const db::WriteError &) {
        // The file took no more: the run stops and is rolled back as a whole.
        legs.cancel();
        throw;
    } catch (const DbError &e) {
        // Reported once per run, and the leg is not left half written.
        const QString where = QStringLiteral("Turkæde %1 deltur %2 kunne ikke gemmes.\n\n")
                                  .arg(legs.asInt(QStringLiteral("Turnr")))
                                  .arg(legs.asInt(QStringLiteral("Deltur")));
        legs.cancel();
        if (!m_postFailureShown) {
            m_postFailureShown = true;
            m_s.ui().errorReport(where + e.message());
        }
    }
    return false;
}

void CalcDriver::refuse(const QString &reason)
{
    db::Dataset &leg = m_s.TureT;
    m_s.ui().showMessage(refusalText(QString::number(leg.asInt(QStringLiteral("Turnr"))),
                                     QString::number(leg.asInt(QStringLiteral("Deltur"))), reason));
}

void CalcDriver::runModel(LegModel *model, int mode, bool userDefined)
{
    db::Dataset &leg = m_s.TureT;
    if (!model) {
        const QString type = leg.asString(QStringLiteral("Type"));
        refuse(mode == 0 ? QStringLiteral("Transportmidlet \"%1\" kendes ikke af beregningen.").arg(type)
                         : QStringLiteral("Der er endnu ingen beregning for transportmidlet \"%1\".").arg(type));
        return;
    }
    // Readable numbers were checked before the leg's completeness.
    const QString wrong = m_check.checkRules(leg, mode);
    if (!wrong.isEmpty()) {
        refuse(wrong);
        return;
    }
    // What the leg holds before its model runs, to give it back if the result is refused after
    // the model stored it.
    const db::Dataset::RowSnapshot before = leg.snapshot();
    // The leg is in edit when its model starts, so what the model did shows afterwards: results
    // it posted, or results it left in the edit.
    if (!leg.isEditing())
        leg.edit();
    try {
        if (userDefined)
            model->GetEmissionsBrugerDef();
        else
            model->GetEmissions();
        const QString total = nonFiniteTotal(leg, m_fields);
        if (!total.isEmpty()) {
            restore(before);
            refuse(QStringLiteral("Resultatet for %1 bliver ikke et endeligt tal med turens tal. Ret afstand, last og andele.").arg(total));
        } else {
            m_wrote = modelWroteResults();
        }
    } catch (const DataError &e) {
        // A condition of this leg's data: the leg is refused, the run goes on.
        dropModelEdits();
        refuse(e.message());
    } catch (const MathError &e) {
        // The leg's numbers passed their check, so what fails is how they meet the vehicle's
        // parameters: this leg is refused, the run goes on.
        dropModelEdits();
        refuse(e.message());
    }
}

bool CalcDriver::modelWroteResults() const
{
    const db::Dataset &leg = m_s.TureT;
    const int at = m_fields.index(DfEmisCalc);
    if (at < 0)
        return false;
    // Posted by the model, which posts only its results.
    if (!leg.isEditing())
        return leg.asBool(at);
    // Left in the edit: the flag is the model's when the edit holds it (the run sets only the
    // leg's key and captions).
    double stored = 0;
    return !leg.storedNumber(at, stored) && leg.asBool(at);
}

void CalcDriver::dropModelEdits()
{
    db::Dataset &leg = m_s.TureT;
    if (!leg.isEditing())
        return;
    // The key and captions the run put into the edit are kept; they are written with the leg.
    leg.cancel();
    LegNames(leg).write(leg, m_s.passenger());
}

void CalcDriver::restore(const db::Dataset::RowSnapshot &before)
{
    db::Dataset &leg = m_s.TureT;
    if (leg.isEditing())
        leg.cancel();
    bool same = true;
    for (int i = 0; i < leg.fieldCount() && same; ++i)
        same = leg.value(i) == leg.snapshotValue(before, i);
    if (same)
        return;
    leg.edit();
    for (int i = 0; i < leg.fieldCount(); ++i)
        if (leg.value(i) != leg.snapshotValue(before, i))
            leg.setValue(i, leg.snapshotValue(before, i));
    leg.post();
}

void CalcDriver::CalcEmis()
{
    db::Dataset &leg = m_s.TureT;
    m_wrote = false;
    m_fields.resolve(leg);
    const int mode = TransportModeNo(m_s.side(), m_fields.asString(leg, DfType));
    m_preparer.prepare(leg, mode);
    // Only the messages show them.
    const auto turnr = [&] { return QString::number(m_fields.asInt(leg, DfTurnr)); };
    const auto deltur = [&] { return QString::number(m_fields.asInt(leg, DfDeltur)); };
    LegModel *model = mode >= 1 && mode <= 5 ? m_models[mode] : nullptr;
    switch (mode) {
    case 1:
    case 2: {
        const QString shares = roadShareProblem(leg, m_fields, turnr(), deltur());
        if (shares.isEmpty())
            runModel(model, mode, false);
        else
            m_s.ui().showMessage(shares);
        break;
    }
    case 3:
        if (!m_fields.asBool(leg, DfBrugerLitra)) {
            runModel(model, mode, false);
        } else if (UserTrainSpecified(m_s.side(), leg)) {
            runModel(model, mode, true);
        } else {
            const QString tail =
                m_s.passenger()
                    ? QStringLiteral("Når \"Anvend brugerdefineret togtype og -tur\" er markeret skal \"Togtype\", "
                                     "\"Afstand\" og \"%\" belægning angives under avancerede indstillinger før turen "
                                     "kan beregnes.")
                    : QStringLiteral("Når \"Anvend brugerdefineret togtype og -tur\" er markeret skal \"Togtype\", "
                                     "\"Lokomotiver\", \"Afstand\", \"Last\" og \"Last og vogne\" angives af brugeren "
                                     "før turen kan beregnes.");
            m_s.ui().showMessage(QStringLiteral("Turkædenr ") + turnr() + QStringLiteral(" delturnr ") + deltur()
                                 + QStringLiteral(" kan ikke beregnes på grund af manglende specifikationer. ")
                                 + QStringLiteral("\r\r") + tail);
        }
        break;
    default:
        // Modes 4 and 5; a mode without a model, mode 0 included, is refused, never skipped.
        runModel(model, mode, false);
        break;
    }
    // A leg whose results could not be stored is not computed.
    if (m_s.passenger() && !postOrReport())
        m_wrote = false;
}

void CalcDriver::reloadLegs()
{
    db::Dataset &legs = m_s.TureT;
    try {
        if (legs.isEditing())
            legs.cancel();
        if (legs.isActive())
            legs.refresh();
    } catch (const std::exception &e) {
        m_s.ui().errorReport(QStringLiteral("Turtabellen kan ikke læses igen fra filen %1.\n\n%2")
                                 .arg(QDir::toNativeSeparators(m_s.VORNUser.databasePath()), errorText(e)));
    }
}

void CalcDriver::endRun(const QVariantList &remembered)
{
    db::Dataset &legs = m_s.TureT;
    legs.enableControls();
    m_s.tripView = true;
    if (m_s.passenger() && !remembered.isEmpty() && legs.isActive())
        legs.gotoKey(remembered);
    if (m_s.updateTripView)
        m_s.updateTripView();
}

void CalcDriver::Alleture1Click()
{
    m_outcome = Outcome::NotRun;
    m_handed = 0;
    m_computed = 0;
    m_walked = 0;
    if (NoTourDefined(m_s))
        return;
    db::Dataset &legs = m_s.TureT;
    legs.checkBrowseMode();
    const QVariantList remembered = m_s.passenger() ? legs.currentKey() : QVariantList();
    m_s.tripView = false;
    const int n = legs.recordCount();
    m_postFailureShown = false;
    const LegNames names(legs);
    m_fields.resolve(legs);
    const int typeAt = legs.fieldIndex(QStringLiteral("Type"));
    const int fuelAt = legs.fieldIndex(QStringLiteral("FuelID"));

    {
        ui::WaitCursor wait(m_s.ui());
        legs.disableControls();
        // The run changes no reference row: what the models read once they may keep.
        db::Connection::StableReads stable(m_s.VORNData);
        // One transaction for the walk: every result is durable when it commits, and a run that
        // ends on an error keeps the legs computed before it.
        MemoryReserve room;
        try {
            room.hold(kRoomAfterWalk);
            m_s.VORNUser.begin();
        } catch (const std::exception &e) {
            m_s.ui().errorReport(errorText(e));
            m_outcome = Outcome::NotStored;
            endRun(remembered);
            return;
        }
        bool failed = false;
        bool writeFailed = false;
        QString why;
        // The leg being read, as its file holds it: a key that cannot be read as a number is the
        // error's own leg.
        QString turnr;
        QString deltur;
        try {
            legs.first();
            for (int i = 0; i < n; ++i) {
                if (i > 0)
                    legs.next();
                ++m_walked;
                turnr = legKeyText(legs.value(names.turnr));
                deltur = legKeyText(legs.value(names.deltur));
                // Posted with the model's results, or alone when the leg is not computed.
                names.write(legs, m_s.passenger());

                const int mode = TransportModeNo(m_s.side(), legs.asString(typeAt));
                // A text or a non-finite number where a number belongs refuses the leg before
                // anything reads it as a number.
                const QString unreadable = m_check.checkReadable(legs);
                if (!unreadable.isEmpty()) {
                    refuse(unreadable);
                    postOrReport();
                    continue;
                }
                const bool fuelKnown = mode == 0 || m_preparer.hasFuel(int(legs.asInt(fuelAt)));
                const Completeness complete = legCompleteness(m_s.side(), legs, m_fields);
                if (complete == Completeness::Incomplete || !fuelKnown) {
                    m_s.ui().showMessage(QStringLiteral("Der kan ikke beregnes emissioner på tur: %1 deltur: %2 på grund af "
                                                        "mangelfuld specifikation af transportmiddel eller rute")
                                             .arg(turnr, deltur));
                    postOrReport();
                    continue;
                }
                if (complete == Completeness::NoDistance) {
                    refuse(QStringLiteral("Feltet %1 er tomt, men skal udfyldes.").arg(legFieldCaption(m_s.side(), mode, QStringLiteral("Dist"))));
                    postOrReport();
                    continue;
                }
                CalcEmis();
                ++m_handed;
                if (postOrReport() && m_wrote)
                    ++m_computed;
            }
        } catch (const std::exception &e) {
            room.release();
            failed = true;
            // A refused write, memory that ran out, or SQLite ending the transaction itself, may
            // have taken part of the run with it: then none of it is kept.
            writeFailed = dynamic_cast<const db::WriteError *>(&e) != nullptr || isOutOfMemory(e) || m_s.VORNUser.transactionLost();
            why = errorText(e);
            // The leg in progress is dropped, never half written.
            if (legs.isEditing())
                legs.cancel();
            if (!writeFailed)
                m_s.ui().errorReport(QStringLiteral("Beregningen stoppede ved tur: %1 deltur: %2.\n\n").arg(turnr, deltur) + why);
        }
        // What was computed is kept after an error of a leg's data or a model. A write the file
        // refused, or a commit that fails, rolls the whole run back: the file is as before it.
        bool stored = !writeFailed;
        if (writeFailed) {
            try {
                m_s.VORNUser.rollback();
            } catch (const std::exception &) {
            }
        } else {
            try {
                m_s.VORNUser.commit();
            } catch (const std::exception &e) {
                stored = false;
                why = errorText(e);
            }
        }
        if (!stored)
            m_s.ui().errorReport(QStringLiteral("Beregningens resultater kunne ikke gemmes i filen %1%2.\n\n%3\n\n"
                                                "Hele beregningen er rullet tilbage: filen er, som den var før beregningen.")
                                     .arg(QDir::toNativeSeparators(m_s.VORNUser.databasePath()),
                                          writeFailed ? QStringLiteral(" (ved tur: %1 deltur: %2)").arg(turnr, deltur) : QString(),
                                          why));
        // A run rolled back wrote no leg's results.
        if (!stored)
            m_computed = 0;
        if (!stored || m_postFailureShown)
            reloadLegs();
        if (failed || !stored) {
            m_outcome = stored ? Outcome::Stopped : Outcome::NotStored;
            endRun(remembered);
            return;
        }
    }

    if (m_handed == 0) {
        m_outcome = Outcome::NothingCounted;
        endRun(remembered);
        return;
    }
    try {
        ui::WaitCursor wait(m_s.ui());
        if (m_hooks.buildResults)
            m_hooks.buildResults();
    } catch (const std::exception &e) {
        m_s.ui().errorReport(errorText(e));
        m_outcome = Outcome::ResultsFailed;
        endRun(remembered);
        return;
    }
    m_outcome = Outcome::Completed;
    m_s.tripView = true;
    legs.enableControls();
    if (m_hooks.enableResultButtons)
        m_hooks.enableResultButtons();
    if (m_s.passenger() && !remembered.isEmpty())
        legs.gotoKey(remembered);
    const QString when = reportDateTime(m_hooks.now ? m_hooks.now() : QDateTime::currentDateTime());
    for (ResultReport *r : {m_s.models.resultReport, static_cast<ResultReport *>(m_s.models.assumptionsReport)}) {
        if (r) {
            r->BeregnetDate = when;
            r->VersionLabel = m_hooks.versionText;
        }
    }
    if (m_s.updateTripView)
        m_s.updateTripView();
    if (m_hooks.showResults)
        m_hooks.showResults();
}

} // namespace vorn::trips
