#pragma once
// The calculation run of a trip window: walks all legs in key order, fills in identifiers and
// texts, tests each leg, prepares the calculation context and hands it to its model, then
// rebuilds the results.
#include "common/side.h"
#include "legcheck.h"
#include "models/fieldindexes.h"
#include "platform/db/dataset.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>

namespace vorn::calc {
class LegModel;
}

namespace vorn::trips {

class TripSession;
using calc::LegModel;

// Prepares the shared calculation state for the current leg.
class LegPreparer {
public:
    virtual ~LegPreparer() = default;
    virtual void prepare(const db::Dataset &leg, int modeNo) = 0;
    // The fuel has a row in Fuel.
    virtual bool hasFuel(int fuelId) const = 0;
};

struct DriverHooks {
    std::function<void()> buildResults; // rebuild the result tables; throws on failure
    std::function<void()> enableResultButtons; // Bt_PrintFor, ResultBt (freight also SaveAsBt)
    std::function<void()> showResults; // press ResultBt
    QString versionText;
    std::function<QDateTime()> now; // the time of the run; empty: the clock
};

// The user-defined train of the leg is completely specified (or the leg has none).
bool UserTrainSpecified(Side side, const db::Dataset &leg);
// The completeness test of a leg, on the texts its fields show.
bool LegComplete(Side side, const db::Dataset &leg);

class CalcDriver {
public:
    // models[m] is the model of mode m (1..5); null where none exists yet.
    CalcDriver(TripSession &session, LegPreparer &preparer, std::array<LegModel *, 6> models, DriverHooks hooks);

    // "Beregn emissioner".
    void Alleture1Click();
    // The per-leg calculation of the current leg, whose number fields hold numbers (checked by
    // the run before its completeness). A leg whose numbers fail their check, whose
    // mode has no model, or whose model finds a condition of its data (DataError, MathError) is
    // refused with a message naming chain and leg; any other error is thrown.
    void CalcEmis();

    // Legs of the last run whose model wrote their results (none when the run was rolled back).
    int counted() const { return m_computed; }
    // Every other leg the last run came to: incomplete, refused by a check or by its model, or
    // with results that could not be stored. counted() + refused() are the legs of the run (up
    // to the leg at which an error stopped it).
    int refused() const { return m_walked - m_computed; }

    // How the last run ended.
    enum class Outcome {
        NotRun, // no chain
        NothingCounted, // no leg was complete: nothing stored, no results rebuilt
        Completed, // results stored and rebuilt
        Stopped, // an error ended the walk; the legs computed before it are stored
        NotStored, // a write or the commit failed: the whole run was rolled back, the table read again
        ResultsFailed, // the legs are stored, the result tables could not be rebuilt
    };
    Outcome outcome() const { return m_outcome; }

private:
    void endRun(const QVariantList &remembered);
    // False when the leg was being edited and could not be stored.
    bool postOrReport();
    // After the model returned: it wrote its results into the current leg.
    bool modelWroteResults() const;
    void runModel(LegModel *model, int mode, bool userDefined);
    void refuse(const QString &reason);
    // Drops what a failing model put into the current leg, keeping the run's key and captions.
    void dropModelEdits();
    // Gives the current leg back the values it held (a stored leg is written again).
    void restore(const db::Dataset::RowSnapshot &before);
    // After a failed write: the leg table shows again what its file holds.
    void reloadLegs();

    TripSession &m_s;
    LegPreparer &m_preparer;
    std::array<LegModel *, 6> m_models;
    DriverHooks m_hooks;
    int m_handed = 0; // legs handed to CalcEmis: the results are rebuilt when there are any
    int m_computed = 0;
    int m_walked = 0;
    bool m_wrote = false; // CalcEmis: the model wrote the current leg's results
    Outcome m_outcome = Outcome::NotRun;
    bool m_postFailureShown = false;
    LegNumberCheck m_check;
    models::FieldIndexes m_fields;
};

} // namespace vorn::trips
