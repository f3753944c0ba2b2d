// The trip page itself: its layout of the two areas, the controls bound to leg fields, the place
// displays and the keys that move on.
#include "trippage.h"

#include "pagelayout.h"

#include "common/legfields.h"
#include "platform/db/dataset.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/qt/numberedit.h"
#include "platform/ui/ui.h"
#include "trips/calc/legcheck.h"
#include "trips/chains.h"
#include "trips/tripsession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

namespace vorn::trips {

using namespace page;

namespace {

const LegField *catalogueField(Side side, const QString &field)
{
    const int pos = legFieldPosition(side, field);
    return pos < 0 ? nullptr : &legFields(side)[size_t(pos)];
}

// The number edits that take a value below 0: the user-defined train's distance and urban share,
// each of which puts such a number into its range by its own rule.
bool negativeAllowed(const QString &name)
{
    static const QStringList names{QStringLiteral("AndelByZone"), QStringLiteral("Dist_tog"), QStringLiteral("dist_tog")};
    return names.contains(name);
}

} // namespace

PlaceDisplay::PlaceDisplay(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setCursor(Qt::PointingHandCursor);
}

void PlaceDisplay::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    emit pressed();
}

void PlaceDisplay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    emit keyPressed(event->key());
}

void PlaceDisplay::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit entered();
}

TripDefinitionPage::TripDefinitionPage(TripSession &session, QWidget *parent)
    : QWidget(parent), m_s(session), m_side(session.side())
{
    setObjectName(QStringLiteral("TripPage"));
    // Percentages shown rounded, with the zero before the comma (0,5, not ,5): occupancies and
    // extra consumption with one decimal, road-type shares with two. A share computed from two
    // numbers (73,333...) or read from a single-precision value (80,800003...) never shows its tail.
    QStringList oneDecimal{QStringLiteral("BlgOPct"), QStringLiteral("BlgPct"), QStringLiteral("BlgPctBus"),
                           QStringLiteral("BlgPctFod"), QStringLiteral("TomkorselPct"), QStringLiteral("OvrForbrugPct")};
    if (passenger())
        oneDecimal << QStringLiteral("BlgPctBusO") << QStringLiteral("BlgPctPers") << QStringLiteral("BlgPctLbil");
    else
        oneDecimal << QStringLiteral("BlgLbilPct") << QStringLiteral("BlgPctBil");
    for (const QString &f : oneDecimal)
        m_s.TureT.setDisplayFormat(f, QStringLiteral("0.#"));
    for (const char *f : {"DPctVejL", "DPctVejB", "DPctMotL", "DPctMotB"})
        m_s.TureT.setDisplayFormat(QLatin1String(f), QStringLiteral("0.##"));
    // A train's urban share (0-1) as its route computed it (0,21860671...) shows three decimals.
    m_s.TureT.setDisplayFormat(QStringLiteral("DPctBy"), QStringLiteral("0.###"));
    if (!passenger()) {
        // The freight ferry's counts come from single-precision catalogue values (153,100006...).
        for (const char *f : {"VehShare", "BlgOAbs", "BlgLbilAbs", "BlgAbsBil", "BlgAbsBus", "BlgAbsFod"})
            m_s.TureT.setDisplayFormat(QLatin1String(f), QStringLiteral("0.##"));
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    buildChainArea();
    buildLegArea();
    row->addWidget(ChainArea);
    row->addWidget(LegArea, 1);

    wireRangeChecks();
    bindLists();
    m_viewsSize = measureViews();

    // Results that go stale turn the numbers red at once.
    connect(&m_s.TureT, &db::Dataset::fieldChanged, this, [this](int index) {
        db::Dataset &t = m_s.TureT;
        if (index != t.fieldIndex(QStringLiteral("EmisCalc")) || t.controlsDisabled())
            return;
        showCalculated(t.asBool(QStringLiteral("EmisCalc")));
    });
}

TripDefinitionPage::~TripDefinitionPage() = default;

QSize TripDefinitionPage::minimumSizeHint() const
{
    return QWidget::minimumSizeHint().expandedTo(m_viewsSize);
}

QSize TripDefinitionPage::measureViews()
{
    const bool p = passenger();
    // The panels the trip view shows and hides, and the notes, put back as they are.
    std::vector<QWidget *> panels{ExplanationPanel, RoutePanel,      DistancePanel,   SegmentPanel,   RoadTypePanel,
                                  AdvPanel,         AdvNoMode,       Panel_VehShare1, Panel_VehShare2};
    const std::vector<QWidget *> notes{VehShareNote, RoadDistanceNote, DrivingPatternNote, LightGoodsNote};
    for (size_t i = 1; i < advSubPanels.size(); ++i)
        panels.push_back(advSubPanels[i]);
    panels.insert(panels.end(), notes.begin(), notes.end());
    panels.push_back(SailingPanel);
    std::erase(panels, nullptr);
    std::vector<bool> hidden;
    for (QWidget *w : panels)
        hidden.push_back(w->isHidden());

    QLayout *l = layout();
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    const QList<QLayout *> layouts = findChildren<QLayout *>();
    const auto need = [l, &widgets, &layouts] {
        // The layouts and their items keep the sizes they computed last.
        for (QWidget *w : widgets)
            w->updateGeometry();
        for (QLayout *x : layouts)
            x->invalidate();
        return l->totalMinimumSize();
    };
    QSize least = need();
    // Every means of transport's view with its settings, beside its route or its explanation,
    // with or without a note.
    Panel_VehShare1->show();
    Panel_VehShare2->show();
    AdvNoMode->hide();
    AdvPanel->show();
    for (int mode = 1; mode < int(advSubPanels.size()); ++mode) {
        for (size_t i = 1; i < advSubPanels.size(); ++i)
            advSubPanels[i]->setVisible(int(i) == mode);
        // The route: a train's segments, a road vehicle's road types, the distance of the others
        // (a cargo ship sails its own distance, given above).
        const bool cargoShip = !p && mode == 4;
        SegmentPanel->setVisible(mode == 3);
        DistancePanel->setVisible(mode != 3 && !cargoShip);
        RoadTypePanel->setVisible(mode <= 2);
        if (SailingPanel)
            SailingPanel->setVisible(cargoShip);
        for (const bool route : {false, true}) {
            RoutePanel->setVisible(route);
            ExplanationPanel->setVisible(!route);
            for (QWidget *shown : notes) {
                for (QWidget *n : notes)
                    if (n)
                        n->setVisible(n == shown);
                least = least.expandedTo(need());
            }
        }
    }
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->setVisible(!hidden[i]);
    need();
    return least;
}

// ---------------------------------------------------------------------------------------------
// Bound controls

QLineEdit *TripDefinitionPage::edit(const QString &name, const QString &field, const QString &hint, bool readOnly)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    if (!hint.isEmpty())
        e->setToolTip(hint);
    e->setReadOnly(readOnly);
    if (field.isEmpty())
        return e;
    auto *link = new ui::LineEditLink(e, m_s.TureT, field, e);
    m_links.emplace_back(e, link);
    const LegField *f = catalogueField(m_side, field);
    if (f) {
        const bool numeric = f->type == LegFieldType::Long || f->type == LegFieldType::Double
                             || f->type == LegFieldType::Single;
        if (numeric) {
            e->setAlignment(Qt::AlignRight);
            e->setFixedWidth(numberWidth(e));
            // Range-checked edits and the odometer get their own commit (wireRangeChecks).
            if (!readOnly)
                ui::bindNumberEdit(*link, m_s.ui(), [this, name, field] {
                    ui::NumberRule r = numberRule(field);
                    r.negativeAllowed = negativeAllowed(name);
                    return r;
                });
        } else if (f->type == LegFieldType::Text && f->size > 0) {
            e->setMaxLength(f->size);
        }
    }
    return e;
}

QCheckBox *TripDefinitionPage::check(const QString &name, const QString &caption, const QString &field, const QString &hint)
{
    auto *c = new QCheckBox(caption);
    c->setObjectName(name);
    if (!hint.isEmpty())
        c->setToolTip(hint);
    new ui::CheckBoxLink(c, m_s.TureT, field, c);
    return c;
}

ui::LookupComboBox *TripDefinitionPage::list(const QString &name, const QString &field,
                                            std::function<db::Dataset *()> catalogue, const QString &keyField,
                                            const QString &listField, const QString &hint)
{
    auto *c = new ui::LookupComboBox;
    c->setObjectName(name);
    c->setMaxVisibleItems(20);
    c->setMinimumContentsLength(8);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (!hint.isEmpty())
        c->setToolTip(hint);
    m_lists.push_back(ListBinding{c, field, std::move(catalogue), keyField, listField, nullptr});
    return c;
}

void TripDefinitionPage::bindLists()
{
    for (ListBinding &b : m_lists) {
        if (b.link || !b.catalogue)
            continue;
        if (db::Dataset *catalogue = b.catalogue())
            bindList(b.combo, *catalogue);
    }
}

void TripDefinitionPage::bindList(ui::LookupComboBox *combo, db::Dataset &catalogue)
{
    for (ListBinding &b : m_lists) {
        if (b.combo != combo || b.link)
            continue;
        b.link = new ui::LookupComboLink(b.combo, m_s.TureT, b.field, catalogue, b.keyField, b.listField, b.combo);
        // Ship sizes read in number order (2000 t before 10000 t).
        if (combo == eNavnFskb) {
            b.link->setNaturalOrder(true);
            b.link->reloadItems();
        }
        return;
    }
}

ui::LookupComboLink *TripDefinitionPage::listLink(ui::LookupComboBox *combo) const
{
    for (const ListBinding &b : m_lists)
        if (b.combo == combo)
            return b.link;
    return nullptr;
}

void TripDefinitionPage::storeTypedText()
{
    if (m_s.TureT.isEditing())
        emit m_s.TureT.updateRecord();
}

ui::LineEditLink *TripDefinitionPage::linkOf(QLineEdit *e) const
{
    for (const auto &[edit, link] : m_links)
        if (edit == e)
            return link;
    return nullptr;
}

ui::NumberRule TripDefinitionPage::numberRule(const QString &field) const
{
    const db::Dataset &t = m_s.TureT;
    const int mode = t.isActive() && !t.isEmpty() ? TransportModeNo(m_side, t.asString(QStringLiteral("Type"))) : 0;
    const LegFieldLimits limits = legFieldLimits(m_side, mode, field);
    ui::NumberRule r;
    r.negativeAllowed = false;
    r.lowest = limits.lowest;
    r.aboveLowest = limits.aboveLowest;
    r.highest = limits.highest;
    r.name = legFieldCaption(m_side, mode, field);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Keys and entering

bool TripDefinitionPage::noChainOnEntry(QObject *watched, QEvent *event)
{
    if (m_inNoChainTest)
        return false;
    const db::Dataset &t = m_s.TureT;
    const bool noLeg = !t.isActive() || t.isEmpty();
    if (!noLeg)
        return false;
    bool entering = false;
    bool swallow = false;
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
        entering = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason
                   || r == Qt::OtherFocusReason || (r == Qt::MouseFocusReason && watched != eType);
    } else if (watched == eType && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        // Nothing may be chosen for a leg that does not exist (a click gives the focus first; the
        // test runs once, here).
        entering = true;
        swallow = true;
    }
    if (!entering)
        return false;
    m_inNoChainTest = true;
    NavNyTurBt->setFocus();
    ui::guarded(m_s.ui(), [this] { NoTourDefined(m_s); });
    m_inNoChainTest = false;
    return swallow;
}

bool TripDefinitionPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == eTurnr) {
            eDelTur->setFocus();
            return true;
        }
        if (enter && watched == eDelTur) {
            eType->setFocus();
            return true;
        }
    }
    const QEvent::Type type = event->type();
    const bool entering = type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::KeyPress;
    if (entering && (watched == eType || watched == DBEditKaede_txt || watched == DBEditTrip_txt || watched == VisFraBy)
        && noChainOnEntry(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace vorn::trips
