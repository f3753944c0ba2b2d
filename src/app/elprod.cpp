#include "elprod.h"

#include "trips/modes/legedit.h"

#include "platform/errors/errors.h"
#include "platform/ui/ui.h"

namespace vorn::app {

namespace {

const QString kProdID = QStringLiteral("ProdID");
const QString kEnergiforhold = QStringLiteral("Energiforhold");

bool onUserRow(const db::Dataset &view)
{
    return view.isActive() && !view.isEmpty() && !view.isNull(kProdID) && view.asInt(kProdID) == UserElProd;
}

} // namespace

const QStringList &elProdMethodTexts()
{
    static const QStringList texts{QStringLiteral("Marginal elproduktion"), QStringLiteral("Gennemsnitlig elproduktion"),
                                   QStringLiteral("Brugervalgt")};
    return texts;
}

const QList<ElProdEditField> &elProdEditFields()
{
    static const QList<ElProdEditField> fields{
        {QStringLiteral("gCO2/kWh"), QStringLiteral("CO2"), QStringLiteral("g/kWh")},
        {QStringLiteral("mgCO/kWh"), QStringLiteral("CO"), QStringLiteral("mg/kWh")},
        {QStringLiteral("mgHC/kWh"), QStringLiteral("HC"), QStringLiteral("mg/kWh")},
        {QStringLiteral("mgSO2/kWh"), QStringLiteral("SO2"), QStringLiteral("mg/kWh")},
        {QStringLiteral("mgNOx/kWh"), QStringLiteral("NOx"), QStringLiteral("mg/kWh")},
        {QStringLiteral("mgPartikler/kWh"), QStringLiteral("PM10"), QStringLiteral("mg/kWh")},
        {kEnergiforhold, QStringLiteral("Faktor"), QStringLiteral("MJ/kWh")},
    };
    return fields;
}

void applyDefaultElProd(const StartState &state, db::Dataset &leg, Side side)
{
    trips::applyDefaultElProd(side, leg, trips::elProdDefault(state));
}

bool okWritesPassengerLeg(const StartState &state, const db::Dataset *passengerLeg)
{
    return state.PassengerFormsCurrent && passengerLeg && passengerLeg->isActive()
           && passengerLeg->state() == db::DsState::Edit;
}

ElProdCore::ElProdCore(StartState &state, db::Dataset &stromPro, ui::Ui &ui, db::Dataset *passengerLeg)
    : StromPro(stromPro), m_state(state), m_ui(ui), m_passengerLeg(passengerLeg),
      m_defaultText(elProdMethodTexts().at(AverageElProd - 1))
{
    // Every post of this view passes the checks, also one that a move of the cursor sets off.
    connect(&StromPro, &db::Dataset::updateRecord, this, &ElProdCore::checkRowBeforePost);
    // The edits belong to row 3 only: should anything move the view off it, they close.
    connect(&StromPro, &db::Dataset::afterScroll, this, [this] {
        if (m_editsEnabled && !onUserRow(StromPro))
            DisableEdits();
    });
    connect(&StromPro, &db::Dataset::stateChanged, this, &ElProdCore::changed);
}

void ElProdCore::RadioGroup1Click(int position)
{
    if (position < 1 || position > elProdMethodTexts().size())
        return;
    m_chosen = position;
    m_state.DefaultElProdNo = position;
    m_state.DefaultElProdTxt = elProdMethodTexts().at(position - 1);
    m_defaultText = m_state.DefaultElProdTxt;
    emit changed();
}

void ElProdCore::BitBtn1Click()
{
    if (StromPro.isActive()) {
        // A pending edit is row 3's own: stay on it rather than post it by moving.
        if (!StromPro.isEditing())
            StromPro.locate(kProdID, UserElProd);
        if (onUserRow(StromPro))
            EnableEdits();
    }
    m_explanation = false;
    m_editing = true;
    emit changed();
}

void ElProdCore::BitBtn3Click()
{
    DisableEdits();
    // Typed values that were neither stored nor dropped are dropped, so that no later post
    // stores them unchecked.
    if (StromPro.isActive() && StromPro.isEditing())
        StromPro.cancel();
    if (hide)
        hide();
    if (okWritesPassengerLeg(m_state, m_passengerLeg))
        applyDefaultElProd(m_state, *m_passengerLeg, Side::Passenger);
    emit changed();
}

void ElProdCore::ExplainShowBtClick()
{
    m_explanation = true;
    m_editing = false;
    emit changed();
}

void ElProdCore::BitBtn8Click()
{
    m_explanation = false;
    emit changed();
}

void ElProdCore::HideAdvPanelClick()
{
    m_editing = false;
    m_explanation = true;
    emit changed();
}

bool ElProdCore::storeUserRow()
{
    if (!StromPro.isActive() || !StromPro.isEditing())
        return false;
    try {
        StromPro.post();
    } catch (const Error &e) {
        m_ui.warning(e.message());
        emit changed();
        return false;
    }
    DisableEdits();
    return true;
}

void ElProdCore::cancelUserRow()
{
    if (StromPro.isActive())
        StromPro.cancel();
    DisableEdits();
}

void ElProdCore::DisableEdits()
{
    m_editsEnabled = false;
    emit changed();
}

void ElProdCore::EnableEdits()
{
    m_editsEnabled = true;
    emit changed();
}

void ElProdCore::showWindow()
{
    if (show)
        show();
}

void ElProdCore::checkRowBeforePost()
{
    if (flushEdits)
        flushEdits();
    for (const ElProdEditField &f : elProdEditFields()) {
        if (StromPro.isNull(f.field))
            throw DbError(QStringLiteral("Der mangler en værdi for %1 (%2). Alle felter skal udfyldes, før den "
                                         "brugervalgte elproduktion kan gemmes.")
                              .arg(f.label, f.unit));
        if (StromPro.asDouble(f.field) < 0)
            throw DbError(QStringLiteral("%1 (%2) må ikke være negativ.").arg(f.label, f.unit));
    }
    if (!(StromPro.asDouble(kEnergiforhold) > 0))
        throw DbError(QStringLiteral("Faktor (MJ/kWh) skal være større end 0."));
}

} // namespace vorn::app
