// The leg area of the trip page: means of transport, vehicle and places, the vehicle share,
// the route details or the explanation, the advanced settings and the notes.
#include "trippage.h"

#include "explanations.h"
#include "pagelayout.h"

#include "platform/ui/qt/bindings.h"
#include "trips/tripsession.h"

#include "models/rail/tptogf.h"
#include "models/road/tlbilf.h"
#include "models/road/tpbilf.h"
#include "models/road/tpbusf.h"
#include "models/road/tvbilf.h"
#include "models/sea_air/tfskbf.h"
#include "models/sea_air/tgfrgf.h"
#include "models/sea_air/tpflyf.h"
#include "models/sea_air/tpfrgf.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace vorn::trips {

using namespace page;

namespace {

// A note's text: as high as its lines where the page has room, scrolled where a tall view leaves
// it three lines.
class NoteText : public QTextBrowser {
public:
    explicit NoteText(const QString &text)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(0);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        setPlainText(text);
    }
    QSize sizeHint() const override
    {
        m_hintHeight = textHeight();
        return {QTextBrowser::sizeHint().width(), m_hintHeight + 2 * frameWidth()};
    }
    QSize minimumSizeHint() const override
    {
        return {QTextBrowser::minimumSizeHint().width(), 3 * fontMetrics().lineSpacing() + 2 * frameWidth()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTextBrowser::resizeEvent(event);
        // Another width wraps the text into another number of lines: the page lays out again
        // once the layout that gave this width is done.
        if (textHeight() != m_hintHeight)
            QMetaObject::invokeMethod(this, [this] {
                updateGeometry();
                for (QWidget *w = parentWidget(); w; w = w->parentWidget())
                    if (w->layout())
                        w->layout()->invalidate();
            }, Qt::QueuedConnection);
    }

private:
    int textHeight() const { return int(std::ceil(document()->size().height())); }
    mutable int m_hintHeight = -1;
};

// The route and the settings take any height the page has to spare, but ask for no more than
// they need: a note below gets room for its lines first.
class LowerRow : public QWidget {
public:
    QSize sizeHint() const override { return minimumSizeHint(); }
};

} // namespace

void TripDefinitionPage::buildLegArea()
{
    LegArea = new QFrame(this);
    LegArea->setObjectName(QStringLiteral("LegArea"));
    auto *v = new QVBoxLayout(LegArea);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(buildTransportBox());

    // The two toggles: route details and advanced settings.
    auto *toggles = new QHBoxLayout;
    toggles->setContentsMargins(2, 0, 2, 0);
    toggles->setSpacing(4);
    RouteCaption = label(QStringLiteral("Vis turforløb"));
    QFont bold = RouteCaption->font();
    bold.setBold(true);
    RouteCaption->setFont(bold);
    AfstShowBt = arrowLabel(QStringLiteral("Vis detaljerede afstande og hastigheder"), Qt::RightArrow, this);
    AfstHideBt = arrowLabel(QStringLiteral("Gem detaljerede afstandsdata"), Qt::DownArrow, this);
    AdvShowBt = arrowLabel(QStringLiteral("Vis avancerede indstillinger"), Qt::RightArrow, this);
    AdvHideBt = arrowLabel(QStringLiteral("Gem avancerede indstillinger"), Qt::DownArrow, this);
    AfstShowBt->setObjectName(QStringLiteral("AfstShowBt"));
    AfstHideBt->setObjectName(QStringLiteral("AfstHideBt"));
    AdvShowBt->setObjectName(QStringLiteral("AdvShowBt"));
    AdvHideBt->setObjectName(QStringLiteral("AdvHideBt"));
    AfstHideBt->hide();
    AdvHideBt->hide();
    toggles->addWidget(RouteCaption);
    toggles->addWidget(AfstShowBt);
    toggles->addWidget(AfstHideBt);
    toggles->addStretch(1);
    toggles->addWidget(AdvShowBt);
    toggles->addWidget(AdvHideBt);
    v->addLayout(toggles);

    auto *lowerRow = new LowerRow;
    auto *lower = new QHBoxLayout(lowerRow);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(8);
    lower->addWidget(buildRouteBox(), 1);
    lower->addWidget(buildAdvancedPanel());
    v->addWidget(lowerRow, 1);
    v->addWidget(buildNotes());
}

QWidget *TripDefinitionPage::buildTransportBox()
{
    const bool p = passenger();
    auto *box = new QGroupBox(QStringLiteral("Transport på denne deltur"));
    auto *g = new QGridLayout(box);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);

    eType = new ui::LookupComboBox;
    eType->setObjectName(QStringLiteral("eType"));
    eType->setToolTip(QStringLiteral("Tryk her for at vælge transportform"));
    eType->addItem(QString());
    if (p)
        eType->addItems({QStringLiteral("Bil"), QStringLiteral("Bus"), QStringLiteral("Tog"), QStringLiteral("Færge"),
                         QStringLiteral("Fly")});
    else
        eType->addItems({QStringLiteral("Varebil"), QStringLiteral("Lastbil"), QStringLiteral("Godstog"),
                         QStringLiteral("Godsfærge"), QStringLiteral("Fragtskib")});
    eType->setMinimumWidth(150);
    new ui::ComboBoxLink(eType, m_s.TureT, QStringLiteral("Type"), eType);
    eType->installEventFilter(this);
    g->addWidget(label(QStringLiteral("Transportform")), 0, 0);
    g->addWidget(eType, 0, 1);

    // The vehicle lists share one place; the trip view shows the one of the leg's mode.
    TripSession *s = &m_s;
    auto *lists = new QWidget;
    auto *lh = new QHBoxLayout(lists);
    lh->setContentsMargins(0, 0, 0, 0);
    m_noVehicleList = new QComboBox;
    m_noVehicleList->setEnabled(false);
    lh->addWidget(m_noVehicleList);
    const QString navn = QStringLiteral("Navn");
    const QString beskrivelse = QStringLiteral("Beskrivelse");
    if (p) {
        eNavnPBil = list(QStringLiteral("eNavnPBil"), navn, [s]() -> db::Dataset * { return s->models.PBilF ? &s->models.PBilF->e : nullptr; },
                         beskrivelse, beskrivelse, QStringLiteral("Vælg hvilken bil der skal anvendes i beregningen"));
        eNavnPbus = list(QStringLiteral("eNavnPbus"), navn, [s]() -> db::Dataset * { return s->models.PBusF ? &s->models.PBusF->e : nullptr; },
                         beskrivelse, beskrivelse, QStringLiteral("Vælg hvilken bus der skal anvendes i beregningen"));
        eNavnPTog = list(QStringLiteral("eNavnPTog"), navn,
                         [s]() -> db::Dataset * { return s->models.PTogF ? &s->models.PTogF->ProduktT : nullptr; }, navn, navn,
                         QStringLiteral("Tryk her for at vælge hvilket produkt der er tale om"));
        eNavnPTog->setMaxVisibleItems(10);
        eNavnPfly = list(QStringLiteral("eNavnPfly"), navn, [s]() -> db::Dataset * { return s->models.PflyF ? &s->models.PflyF->e : nullptr; },
                         QStringLiteral("RuteNavn"), QStringLiteral("RuteNavn"),
                         QStringLiteral("Vælg hvilken flytype der skal anvendes i beregningen"));
        eNavnPfrg = list(QStringLiteral("eNavnPfrg"), navn, [s]() -> db::Dataset * { return s->models.PFrgF ? &s->models.PFrgF->e : nullptr; },
                         navn, navn, QStringLiteral("Vælg hvilken færge der skal anvendes i beregningen"));
        vehicleLists = {nullptr, eNavnPBil, eNavnPbus, eNavnPTog, eNavnPfly, eNavnPfrg};
    } else {
        eNavnVBil = list(QStringLiteral("eNavnVBil"), navn, [s]() -> db::Dataset * { return s->models.VBilF ? &s->models.VBilF->e : nullptr; },
                         beskrivelse, beskrivelse, QStringLiteral("Tryk her for at vælge varebil"));
        eNavnLbil = list(QStringLiteral("eNavnLbil"), navn, [s]() -> db::Dataset * { return s->models.LbilF ? &s->models.LbilF->e : nullptr; },
                         beskrivelse, beskrivelse, QStringLiteral("Tryk her for at vælge lastbil"));
        eNavnGtog = list(QStringLiteral("eNavnGtog"), navn, [s]() -> db::Dataset * { return &s->Litra; }, navn, navn);
        eNavnFskb = list(QStringLiteral("eNavnFskb"), navn, [s]() -> db::Dataset * { return s->models.FskbF ? &s->models.FskbF->e : nullptr; },
                         navn, navn, QStringLiteral("Tryk her for at vælge fragtskib"));
        eNavnGfrg = list(QStringLiteral("eNavnGfrg"), navn, [s]() -> db::Dataset * { return s->models.GFrgF ? &s->models.GFrgF->e : nullptr; },
                         navn, navn, QStringLiteral("Tryk her for at vælge godsfærge og rute"));
        vehicleLists = {nullptr, eNavnVBil, eNavnLbil, eNavnGtog, eNavnFskb, eNavnGfrg};
    }
    for (size_t i = 1; i < vehicleLists.size(); ++i) {
        vehicleLists[i]->hide();
        lh->addWidget(vehicleLists[i]);
    }
    g->addWidget(label(QStringLiteral("Type")), 0, 2);
    g->addWidget(lists, 0, 3);

    // Places: a display each, replaced by its list while the user picks.
    FraLabel = label(QStringLiteral("Fra"));
    TilLabel = label(QStringLiteral("Til"));
    VisFraBy = new PlaceDisplay;
    VisFraBy->setObjectName(QStringLiteral("VisFraBy"));
    VisFraBy->setToolTip(QStringLiteral("Tryk her for at angive hvorfra denne deltur starter"));
    m_links.emplace_back(VisFraBy, new ui::LineEditLink(VisFraBy, m_s.TureT, QStringLiteral("FraBy"), VisFraBy));
    VisTilBy = new PlaceDisplay;
    VisTilBy->setObjectName(QStringLiteral("VisTilBy"));
    VisTilBy->setToolTip(QStringLiteral("Tryk her for at angive hvor denne deltur ender"));
    m_links.emplace_back(VisTilBy, new ui::LineEditLink(VisTilBy, m_s.TureT, QStringLiteral("TilBy"), VisTilBy));
    // The place lists are not bound: the window fills them with the rows of the place lists and
    // carries out their close-ups itself.
    FraLookup = new ui::LookupComboBox;
    FraLookup->setObjectName(QStringLiteral("FraLookup"));
    TilLookup = new ui::LookupComboBox;
    TilLookup->setObjectName(QStringLiteral("TilLookup"));
    for (ui::LookupComboBox *l : {FraLookup, TilLookup}) {
        l->setMaxVisibleItems(20);
        l->setMinimumContentsLength(8);
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->hide();
        l->setEnabled(false);
    }
    FraByNrE = edit(QStringLiteral("FraByNrE"), QStringLiteral("FraByNr"), QString(), true);
    TilByNrE = edit(QStringLiteral("TilByNrE"), QStringLiteral("TilByNr"), QString(), true);
    FraByNrE->hide();
    TilByNrE->hide();
    auto cell = [](QWidget *display, QWidget *lookup, QWidget *hidden) {
        auto *w = new QWidget;
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(display);
        h->addWidget(lookup);
        h->addWidget(hidden);
        return w;
    };
    g->addWidget(FraLabel, 1, 0);
    g->addWidget(cell(VisFraBy, FraLookup, FraByNrE), 1, 1);
    g->addWidget(TilLabel, 1, 2);
    g->addWidget(cell(VisTilBy, TilLookup, TilByNrE), 1, 3);
    if (!p) {
        VisFraBy->installEventFilter(this);
        SailingPanel = new QWidget;
        auto *sh = new QHBoxLayout(SailingPanel);
        sh->setContentsMargins(0, 0, 0, 0);
        SejlDistance = edit(QStringLiteral("SejlDistance"), QStringLiteral("Dist"), QStringLiteral("Angiv sejldistance (km)"));
        sh->addWidget(label(QStringLiteral("Angiv sejldistance (km)")));
        sh->addWidget(SejlDistance);
        sh->addStretch(1);
        SailingPanel->hide();
        g->addWidget(SailingPanel, 2, 0, 1, 4);
    }
    g->addWidget(buildShareRow(), 3, 0, 1, 4);
    g->setColumnStretch(3, 1);
    g->setColumnMinimumWidth(1, 170);
    return box;
}

QWidget *TripDefinitionPage::buildShareRow()
{
    const bool p = passenger();
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 2, 0, 0);
    v->setSpacing(0);

    auto value = [](const QString &name) {
        auto *e = new QLineEdit;
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(numberWidth(e));
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        return e;
    };

    Panel_VehShare1 = new QWidget;
    Panel_VehShare1->setObjectName(QStringLiteral("Panel_VehShare1"));
    auto *h1 = new QHBoxLayout(Panel_VehShare1);
    h1->setContentsMargins(0, 0, 0, 0);
    h1->setSpacing(6);
    VehShare1Value = value(QStringLiteral("VehShare1Value"));
    VehShare1Label = label(QStringLiteral("transportmidlets energiforbrug og emissioner"));
    VehShareHelp1 = helpButton(this);
    h1->addWidget(label(QStringLiteral("Denne deltur indregner ")));
    h1->addWidget(VehShare1Value);
    h1->addWidget(label(QStringLiteral("% af")));
    h1->addWidget(VehShare1Label);
    h1->addWidget(VehShareHelp1);
    h1->addStretch(1);

    Panel_VehShare2 = new QWidget;
    Panel_VehShare2->setObjectName(QStringLiteral("Panel_VehShare2"));
    if (p)
        Panel_VehShare2->setToolTip(QStringLiteral(
            "Dette felt angiver hvor mange transportmidler der skal sendes afsted for at klare transporten. BEMÆRK for "
            "færger med blandede transportformer ombord angiver feltet hvor mange færger emissionerne fra denne "
            "transport svarer til."));
    auto *h2 = new QHBoxLayout(Panel_VehShare2);
    h2->setContentsMargins(0, 0, 0, 0);
    h2->setSpacing(6);
    VehShare2Value = value(QStringLiteral("VehShare2Value"));
    VehShare2Label = label(QStringLiteral("transportmidler"));
    VehShareHelp2 = helpButton(this);
    h2->addWidget(label(p ? QStringLiteral("Personerne på denne deltur fordeles på")
                          : QStringLiteral("Lasten på denne deltur fordeles på")));
    h2->addWidget(VehShare2Value);
    h2->addWidget(VehShare2Label);
    h2->addWidget(VehShareHelp2);
    h2->addStretch(1);

    Panel_VehShare1->hide();
    Panel_VehShare2->hide();
    v->addWidget(Panel_VehShare1);
    v->addWidget(Panel_VehShare2);
    // Keep the row's height whichever panel shows, so that the page does not jump.
    w->setMinimumHeight(28);
    return w;
}

QGroupBox *TripDefinitionPage::buildRouteBox()
{
    RouteBox = new QGroupBox(QStringLiteral("Forklaring"));
    RouteBox->setObjectName(QStringLiteral("RouteBox"));
    auto *v = new QVBoxLayout(RouteBox);
    v->setSpacing(6);

    ExplanationPanel = new QWidget;
    auto *ev = new QVBoxLayout(ExplanationPanel);
    ev->setContentsMargins(0, 0, 0, 0);
    ExplanationMemo = new QTextBrowser;
    ExplanationMemo->setObjectName(QStringLiteral("ExplanationMemo"));
    ExplanationMemo->setFrameShape(QFrame::NoFrame);
    ExplanationMemo->setFocusPolicy(Qt::NoFocus);
    QPalette pal = ExplanationMemo->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    ExplanationMemo->setPalette(pal);
    ev->addWidget(ExplanationMemo);
    v->addWidget(ExplanationPanel, 1);

    RoutePanel = new QWidget;
    RoutePanel->setObjectName(QStringLiteral("RoutePanel"));
    auto *rv = new QVBoxLayout(RoutePanel);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(8);

    DistancePanel = new QWidget;
    auto *dh = new QHBoxLayout(DistancePanel);
    dh->setContentsMargins(0, 0, 0, 0);
    D_edit = edit(QStringLiteral("D_edit"), QStringLiteral("Dist"), QStringLiteral("Angiv afstand i km"));
    dh->addWidget(label(QStringLiteral("Afstand (km)")));
    dh->addWidget(D_edit);
    dh->addStretch(1);
    rv->addWidget(DistancePanel);

    SegmentPanel = new QWidget;
    auto *sv = new QVBoxLayout(SegmentPanel);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(2);
    SegmentMemo = new QPlainTextEdit;
    SegmentMemo->setObjectName(QStringLiteral("SegmentMemo"));
    SegmentMemo->setReadOnly(true);
    sv->addWidget(label(QStringLiteral("Togets rute")));
    sv->addWidget(SegmentMemo, 1);
    rv->addWidget(SegmentPanel, 1);

    // Road types: share of the distance (one of them the residual) and driving pattern.
    RoadTypePanel = new QWidget;
    RoadTypePanel->setObjectName(QStringLiteral("RoadTypePanel"));
    auto *g = new QGridLayout(RoadTypePanel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    const bool p = passenger();
    const QString residualHint = QStringLiteral(
        "Fordelingerne skal summe til 100 (%). Det sikres ved at det ene af de fire felter beregnes som residualen (= "
        "100 minus summen af de tre øvrige). Hvilket felt der beregnes som residual bestemmer brugeren ved at markere "
        "til højre for det ønskede felt.");
    // Each road type's share and speed edits: object name, leg field and hint.
    struct RoadType {
        const char16_t *name;
        const char *share, *shareField;
        const char16_t *shareHint;
        const char *speed, *speedField;
        const char16_t *speedHint;
        const char *mark;
    };
    const RoadType types[] = {
        {u"Øvrige veje, Land", "S1", "DPctVejL", u"Angiv andel af kørslen på ikke motorveje udenfor byområder", "H1_edit",
         "HastLand", u"Angiv køremønster (gennemsnitshastighed) på ikke motorveje udenfor byområder", "Cs1"},
        {u"Øvrige veje, By", "S2", "DPctVejB", u"Angiv andel af kørslen på ikke motorveje i byområder", "H2_edit", "HastBy",
         u"Angiv køremønster (gennemsnitshastighed) på ikke motorveje i byområder", "Cs2"},
        {u"Motorveje, Land", "S3", "DPctMotL", u"Angiv andel af kørslen på motorveje udenfor byområder", "H3_edit",
         "HastMotL", u"Angiv køremønster (gennemsnitshastighed) på motorveje udenfor byområder", "Cs3"},
        {u"Motorveje, By", "S4", "DPctMotB", u"Angiv andel af kørslen på motorveje i byområder", "H4_edit", "HastMotB",
         p ? u"Angiv køremønster (gennemsnitshastighed) på motorveje i byområder (normalt køres der med samme "
             u"hastighed på motorveje uanset om motorvejen passerer et byområde) "
           : u"Angiv køremønster (gennemsnitshastighed) på motorveje i byområder",
         "cs4"},
    };
    RoadShareHelp = helpButton(this);
    SpeedHelp = helpButton(this);
    auto head = [](const QString &text, QToolButton *help) {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(heading(text));
        h->addWidget(help);
        h->addStretch(1);
        return h;
    };
    // Each "?" beside its column's unit, under the column's caption: the columns stay as narrow
    // as their numbers.
    g->addWidget(label(QStringLiteral("Vejtype")), 0, 0);
    g->addWidget(label(QStringLiteral("Fordeling")), 0, 1, 1, 2);
    g->addWidget(label(QStringLiteral("Køremønstre")), 0, 3, 1, 2);
    g->addLayout(head(QStringLiteral("%"), RoadShareHelp), 1, 1, 1, 2);
    g->addLayout(head(QStringLiteral("km/t"), SpeedHelp), 1, 3, 1, 2);
    auto *marks = new QButtonGroup(RoadTypePanel);
    std::array<QLineEdit *, 4> shares{};
    std::array<QLineEdit *, 4> speeds{};
    std::array<QRadioButton *, 4> radios{};
    for (int i = 0; i < 4; ++i) {
        const RoadType &t = types[i];
        shares[size_t(i)] = edit(QLatin1String(t.share), QLatin1String(t.shareField), QString::fromUtf16(t.shareHint));
        speeds[size_t(i)] = edit(QLatin1String(t.speed), QLatin1String(t.speedField), QString::fromUtf16(t.speedHint));
        auto *r = new QRadioButton;
        r->setObjectName(QLatin1String(t.mark));
        r->setToolTip(residualHint);
        marks->addButton(r, i);
        radios[size_t(i)] = r;
        g->addWidget(label(QString::fromUtf16(t.name)), i + 2, 0);
        g->addWidget(shares[size_t(i)], i + 2, 1);
        g->addWidget(r, i + 2, 2);
        g->addWidget(speeds[size_t(i)], i + 2, 3, Qt::AlignLeft);
        shares[size_t(i)]->setFixedWidth(shortNumberWidth(shares[size_t(i)]));
        speeds[size_t(i)]->setFixedWidth(shortNumberWidth(speeds[size_t(i)]));
    }
    S1 = shares[0];
    S2 = shares[1];
    S3 = shares[2];
    S4 = shares[3];
    H1_edit = speeds[0];
    H2_edit = speeds[1];
    H3_edit = speeds[2];
    H4_edit = speeds[3];
    Cs1 = radios[0];
    Cs2 = radios[1];
    Cs3 = radios[2];
    cs4 = radios[3];
    // The rural motorway share is the residual until the user marks another.
    Cs3->setChecked(true);
    S3->setEnabled(false);
    g->setColumnStretch(4, 1);
    rv->addWidget(RoadTypePanel);
    rv->addStretch(0);
    RoutePanel->hide();
    v->addWidget(RoutePanel, 1);
    return RouteBox;
}

QGroupBox *TripDefinitionPage::buildAdvancedPanel()
{
    AdvPanel = new QGroupBox(QStringLiteral("Avancerede indstillinger"));
    AdvPanel->setObjectName(QStringLiteral("AdvPanel"));
    auto *v = new QVBoxLayout(AdvPanel);
    v->setSpacing(4);
    AdvNoMode = label(QStringLiteral("Vælg først en transportform for denne deltur."));
    AdvNoMode->setWordWrap(true);
    v->addWidget(AdvNoMode);
    if (passenger())
        advSubPanels = {nullptr, buildCarPanel(), buildBusPanel(), buildTrainPanel(), buildAircraftPanel(), buildFerryPanel()};
    else
        advSubPanels = {nullptr, buildVanPanel(), buildLorryPanel(), buildFreightTrainPanel(), buildCargoShipPanel(),
                        buildFreightFerryPanel()};
    for (size_t i = 1; i < advSubPanels.size(); ++i)
        v->addWidget(advSubPanels[i], 1);
    v->addStretch(0);
    // As wide as the widest sub-panel needs, whichever shows: the route beside it keeps its
    // width when the means of transport changes.
    int widest = 0;
    AdvNoMode->hide();
    for (size_t i = 1; i < advSubPanels.size(); ++i) {
        for (size_t j = 1; j < advSubPanels.size(); ++j)
            advSubPanels[j]->setVisible(i == j);
        v->invalidate();
        widest = std::max(widest, AdvPanel->sizeHint().width());
    }
    for (size_t i = 1; i < advSubPanels.size(); ++i)
        advSubPanels[i]->hide();
    AdvNoMode->show();
    AdvPanel->setFixedWidth(widest);
    AdvPanel->hide();
    return AdvPanel;
}

QWidget *TripDefinitionPage::buildNotes()
{
    auto *w = new QWidget;
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto note = [&](ExplanationNote which, QToolButton *&close) {
        auto *f = new QFrame;
        f->setFrameShape(QFrame::StyledPanel);
        f->setAutoFillBackground(true);
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xE6));
        pal.setColor(QPalette::Base, QColor(0xFF, 0xFB, 0xE6));
        f->setPalette(pal);
        auto *h = new QHBoxLayout(f);
        h->setContentsMargins(8, 6, 6, 6);
        h->addWidget(new NoteText(noteText(m_side, which)), 1);
        close = new QToolButton;
        close->setText(QStringLiteral("X"));
        close->setAutoRaise(true);
        h->addWidget(close, 0, Qt::AlignTop);
        f->hide();
        v->addWidget(f);
        return f;
    };
    VehShareNote = note(ExplanationNote::VehicleShare, VehShareNoteClose);
    RoadDistanceNote = note(ExplanationNote::RoadDistances, RoadDistanceNoteClose);
    DrivingPatternNote = note(ExplanationNote::DrivingPatterns, DrivingPatternNoteClose);
    if (!passenger())
        LightGoodsNote = note(ExplanationNote::LightGoods, LightGoodsNoteClose);
    return w;
}

} // namespace vorn::trips
