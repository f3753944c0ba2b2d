// The range-checked edits of the trip page and the odometer: each checks its text when it is
// finished, and a refused text leaves the leg as it was.
#include "trippage.h"

#include "platform/db/dataset.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/qt/numberedit.h"
#include "platform/ui/ui.h"
#include "trips/chains.h"
#include "trips/tripsession.h"

#include <QSignalBlocker>

#include <algorithm>

namespace vorn::trips {

namespace {

bool isOdometer(const QString &name)
{
    return name == QLatin1String("PbilSlitage") || name == QLatin1String("VbilSlitage");
}

} // namespace

void TripDefinitionPage::wireRangeChecks()
{
    for (const auto &[e, link] : m_links) {
        QLineEdit *ed = e;
        const QString name = ed->objectName();
        if (ed->isReadOnly())
            continue;
        if (findRangeField(m_side, name)) {
            m_rangeEdits.push_back(ed);
            ui::makeNumberEdit(ed);
            link->setCommit([this, ed](const QString &text) { rangeFinished(ed, text); });
        } else if (isOdometer(name)) {
            link->setCommit([this, ed](const QString &text) { odometerFinished(ed, text); });
            // A loaded reading is checked too: an empty one shows 0, one above the limit the limit.
            link->setLoadFilter([](const QString &shown) {
                const OdometerCheck c = checkOdometer(shown);
                return ui::LineEditLink::Shown{c.text, c.value && !shown.isEmpty() && c.changed};
            });
        }
    }
}

bool TripDefinitionPage::chosenCheck(ChosenGuard guard, QLineEdit *asking)
{
    ui::LookupComboBox *choice = nullptr;
    switch (guard) {
    case ChosenGuard::Ferry:
        choice = eNavnPfrg;
        break;
    case ChosenGuard::Aircraft:
        choice = eNavnPfly;
        break;
    case ChosenGuard::Van:
        choice = eNavnVBil;
        break;
    case ChosenGuard::Lorry:
        choice = eNavnLbil;
        break;
    case ChosenGuard::CargoShip:
        choice = eNavnFskb;
        break;
    case ChosenGuard::None:
        return true;
    }
    // The list shows the leg's vehicle (Navn), chosen from its catalogue.
    const bool shown = !m_s.TureT.asString(QStringLiteral("Navn")).isEmpty();
    if (ChosenCheck(m_s.ui(), guard, shown))
        return true;
    if (choice && choice->isEnabled() && choice->isVisible())
        choice->setFocus();
    else
        eType->setFocus();
    // The typed text goes; the leg keeps its value.
    if (ui::LineEditLink *link = linkOf(asking))
        link->refuse();
    asking->clear();
    return false;
}

void TripDefinitionPage::rangeFinished(QLineEdit *e, const QString &typed)
{
    ui::LineEditLink *link = linkOf(e);
    ui::guarded(m_s.ui(), [&] {
        db::Dataset &t = m_s.TureT;
        if (!t.isActive() || t.isEmpty() || !link)
            return;
        const QString text = ui::typedNumberText(typed);
        RangeCheckHooks hooks;
        hooks.chosenCheck = [this, e](ChosenGuard g) { return chosenCheck(g, e); };
        if (ferryShare)
            hooks.ferryShare = ferryShare;
        hooks.updateVehSharePanels = [this] { UpdateVehSharePanels(); };
        RangeCheck check(m_s.ui(), m_side, hooks);
        const RangeOutcome out = check.edited(t, e->objectName(), text);
        switch (out.status) {
        case RangeOutcome::Written:
            link->load();
            break;
        case RangeOutcome::Refused:
            link->refuse();
            break;
        case RangeOutcome::NotChecked: {
            // The guard has emptied the edit; the leg keeps its value.
            if (out.guarded)
                break;
            // Nothing to check against yet (no capacity): a number the run takes goes in as typed.
            const ui::TypedNumber n = ui::readTypedNumber(text, ui::fieldRule(t.fieldInfo(link->field()), numberRule(link->field())));
            if (!n.ok()) {
                m_s.ui().showMessage(n.message());
                link->refuse();
                break;
            }
            t.edit();
            link->store(n.status == ui::TypedNumber::Empty ? QVariant() : QVariant(n.value));
            break;
        }
        }
    });
}

void TripDefinitionPage::odometerFinished(QLineEdit *e, const QString &typed)
{
    ui::LineEditLink *link = linkOf(e);
    ui::guarded(m_s.ui(), [&] {
        db::Dataset &t = m_s.TureT;
        if (!t.isActive() || t.isEmpty() || !link)
            return;
        const OdometerCheck c = checkOdometer(ui::typedNumberText(typed).trimmed());
        if (!c.value) {
            m_s.ui().showMessage(ui::notANumberText());
            link->refuse();
            return;
        }
        // A reading above the limit is the limit; one below what the run takes is refused.
        ui::NumberRule rule = numberRule(link->field());
        rule.highest = std::min(rule.highest, kOdometerLimit);
        if (const ui::TypedNumber n = ui::readTypedNumber(c.text, rule); !n.ok()) {
            m_s.ui().showMessage(n.message());
            link->refuse();
            return;
        }
        t.edit();
        link->store(*c.value);
        const QSignalBlocker block(e);
        e->setText(c.text);
    });
}

} // namespace vorn::trips
