// The result page's controls: the tool bar, the table and chart views of tabs 1 to 4 with their
// side panels and unit explanations, and the assumption grid of tab 5.
#include "resultpage.h"

#include "resultpagemodels.h"
#include "resultpagestyle.h"
#include "resultpagetexts.h"

#include "platform/ui/qt/wrappedlabel.h"
#include "trips/views/resultgrid.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn::trips {

namespace texts = resultpagetexts;
using resultpagestyle::scaled;
using resultpagestyle::seriesColour;

namespace {

constexpr int kSidePanelWidth = 192;

enum class Glyph { Table, Chart, Copy, Export, Print };

QIcon drawnIcon(Glyph g)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    const QColor ink(0x33, 0x3d, 0x4a);
    p.setPen(QPen(ink, 1.2));
    auto sheet = [&p, &ink](QRectF r) {
        QPainterPath path;
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right() - 4, r.top());
        path.lineTo(r.right(), r.top() + 4);
        path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left(), r.bottom());
        path.closeSubpath();
        p.setBrush(Qt::white);
        p.setPen(QPen(ink, 1.2));
        p.drawPath(path);
    };
    switch (g) {
    case Glyph::Table:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 4, 18, 16));
        p.fillRect(QRectF(3.6, 4.6, 16.8, 4), QColor(0x9c, 0xc1, 0xe8));
        for (double y : {8.5, 12.5, 16.5})
            p.drawLine(QPointF(3, y), QPointF(21, y));
        p.drawLine(QPointF(9, 4), QPointF(9, 20));
        p.drawLine(QPointF(15, 4), QPointF(15, 20));
        break;
    case Glyph::Chart:
        p.drawLine(QPointF(3, 3), QPointF(3, 21));
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(seriesColour(1));
        p.drawRect(QRectF(6, 10, 4, 11));
        p.setBrush(seriesColour(6));
        p.drawRect(QRectF(11, 5, 4, 16));
        p.setBrush(seriesColour(2));
        p.drawRect(QRectF(16, 13, 4, 8));
        break;
    case Glyph::Copy:
        sheet(QRectF(3, 2, 12, 15));
        sheet(QRectF(9, 7, 12, 15));
        break;
    case Glyph::Export:
        sheet(QRectF(4, 2, 14, 19));
        p.setPen(QPen(QColor(0x2a, 0x7a, 0x3a), 2));
        p.drawLine(QPointF(9, 13), QPointF(22, 13));
        p.drawLine(QPointF(18, 9), QPointF(22, 13));
        p.drawLine(QPointF(18, 17), QPointF(22, 13));
        break;
    case Glyph::Print:
        sheet(QRectF(7, 2, 10, 8));
        p.setBrush(QColor(0xd6, 0xdb, 0xe2));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        sheet(QRectF(7, 14, 10, 8));
        break;
    }
    return QIcon(pm);
}

QToolButton *toolButton(QWidget *parent, const QIcon &icon, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    return new ui::WrappedLabel(text, parent);
}

// The grids keep the column widths of their layout (7 pixels a character): their font is the
// largest, up to the page's own, whose digits fit that.
QFont gridFont(const QFont &base)
{
    QFont f = base;
    int px = QFontInfo(base).pixelSize();
    for (; px > 9; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        // 13 digits and the cell's margins within 13 characters' width.
        if (fm.horizontalAdvance(QString(13, QLatin1Char('0'))) + 8 <= 13 * views::kPixelsPerChar)
            break;
    }
    f.setPixelSize(px);
    return f;
}

// Draws the chain and leg number caption in the corner of the assumption grid.
class CornerCaption : public QObject {
public:
    CornerCaption(QAbstractButton *corner, const AssumptionGridModel *model)
        : QObject(corner)
        , m_corner(corner)
        , m_model(model)
    {
        corner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_corner || event->type() != QEvent::Paint)
            return false;
        QPainter p(m_corner);
        QStyleOptionHeader opt;
        opt.initFrom(m_corner);
        opt.state |= QStyle::State_Raised | QStyle::State_Horizontal;
        opt.rect = m_corner->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = m_model->corner();
        opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        m_corner->style()->drawControl(QStyle::CE_Header, &opt, &p, m_corner);
        return true;
    }

private:
    QAbstractButton *m_corner;
    const AssumptionGridModel *m_model;
};

} // namespace

void ResultPage::buildToolBar()
{
    ToolBar = new QWidget(this);
    auto *bar = new QHBoxLayout(ToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(2);
    ExportBt = toolButton(ToolBar, drawnIcon(Glyph::Export), texts::exportHint(m_side));
    CopyBt = toolButton(ToolBar, drawnIcon(Glyph::Copy), texts::CopyHint);
    PrintBt = toolButton(ToolBar, drawnIcon(Glyph::Print), texts::PrintHint);
    TableBt = toolButton(ToolBar, drawnIcon(Glyph::Table), texts::tableHint(m_side));
    ChartBt = toolButton(ToolBar, drawnIcon(Glyph::Chart), texts::chartHint(m_side));
    HelpBt = toolButton(ToolBar, style()->standardIcon(QStyle::SP_DialogHelpButton), texts::HelpCaption);
    HelpBt->setVisible(false);
    for (QToolButton *b : {ExportBt, CopyBt, PrintBt})
        bar->addWidget(b);
    auto *sep = new QFrame(ToolBar);
    sep->setFrameShape(QFrame::VLine);
    sep->setFrameShadow(QFrame::Sunken);
    bar->addSpacing(4);
    bar->addWidget(sep);
    bar->addSpacing(4);
    bar->addWidget(TableBt);
    bar->addWidget(ChartBt);
    bar->addWidget(HelpBt);
    bar->addStretch(1);
    BackBt = new QPushButton(style()->standardIcon(QStyle::SP_ArrowBack), texts::BackCaption, ToolBar);
    CloseBt = new QPushButton(texts::CloseCaption, ToolBar);
    bar->addWidget(BackBt);
    bar->addWidget(CloseBt);

    connect(ExportBt, &QToolButton::clicked, this, [this] { emit exportRequested(m_state.activeTab()); });
    connect(CopyBt, &QToolButton::clicked, this, [this] { emit copyRequested(m_state.activeTab()); });
    connect(PrintBt, &QToolButton::clicked, this, [this] { emit printRequested(m_state.activeTab()); });
    connect(TableBt, &QToolButton::clicked, this, &ResultPage::TableBtClick);
    connect(ChartBt, &QToolButton::clicked, this, &ResultPage::ChartBtClick);
    connect(BackBt, &QPushButton::clicked, this, &ResultPage::leave);
    // "Luk" acts when the button goes down: the passenger page is left, the freight window quits.
    connect(CloseBt, &QPushButton::pressed, this, [this] {
        if (m_side == Side::Passenger)
            leave();
        else
            emit quitRequested();
    });
}

QFrame *ResultPage::buildExplanation(int tab)
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, QColor(0xff, 0xfb, 0xe6));
    f->setPalette(pal);
    auto *l = new QVBoxLayout(f);
    l->setContentsMargins(16, 12, 16, 12);
    auto *close = new QLabel(texts::ExplainClose, f);
    close->setFont(scaled(close->font(), 1.0, true));
    l->addWidget(close);
    l->addWidget(new QLabel(texts::ExplainAgain, f));
    l->addSpacing(6);
    auto *body = wrappedLabel(tab == views::TabLegs ? texts::legUnitsExplained(m_side) : texts::summedUnitsExplained(m_side), f);
    body->setTextFormat(Qt::RichText);
    body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    l->addWidget(body);
    l->addSpacing(10);
    auto *ok = new QPushButton(QStringLiteral("OK"), f);
    ok->setMinimumWidth(90);
    auto *row = new QHBoxLayout;
    row->addWidget(ok);
    row->addStretch(1);
    l->addLayout(row);
    l->addStretch(1);
    Tabs[tab].explainOk = ok;
    connect(ok, &QPushButton::clicked, this, &ResultPage::RemoveExplain);
    return f;
}

QWidget *ResultPage::buildSidePanel(int tab)
{
    ViewTab &t = Tabs[tab];
    auto *panel = new QWidget;
    auto *l = new QVBoxLayout(panel);
    l->setContentsMargins(4, 4, 2, 4);
    l->setSpacing(6);

    if (views::unitCount(tab) > 0) {
        t.units = new QGroupBox(texts::ChooseUnits, panel);
        auto *ul = new QVBoxLayout(t.units);
        ul->setContentsMargins(2, 6, 2, 4);
        ul->setSpacing(2);
        t.unitGroup = new QButtonGroup(t.units);
        const QStringList captions = views::unitCaptions(m_side, tab);
        for (int u = 0; u < captions.size(); ++u) {
            auto *r = new QRadioButton(captions[u], t.units);
            t.unitGroup->addButton(r, u);
            ul->addWidget(r);
        }
        t.unitGroup->button(m_state.unit(tab))->setChecked(true);
        t.explainBt = new QToolButton(t.units);
        t.explainBt->setText(QStringLiteral("?"));
        t.explainBt->setToolTip(texts::ChooseUnits);
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(t.explainBt);
        ul->addLayout(row);
        l->addWidget(t.units);
        connect(t.unitGroup, &QButtonGroup::idClicked, this, [this, tab](int u) { setUnit(tab, u); });
        connect(t.explainBt, &QToolButton::clicked, this, [this, tab] { ShowExplain(tab); });
    }

    if (tab == views::TabModes) {
        T1EnkelteTureBt = new QPushButton(texts::SingleChains, panel);
        T1AlleTureBt = new QPushButton(texts::AllChains, panel);
        T1ChooseTurGrp = new QGroupBox(texts::chainGroup(m_side), panel);
        auto *gl = new QVBoxLayout(T1ChooseTurGrp);
        gl->setContentsMargins(4, 4, 4, 4);
        auto *scroll = new QScrollArea(T1ChooseTurGrp);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        auto *inner = new QWidget;
        m_chainButtons = new QVBoxLayout(inner);
        m_chainButtons->setContentsMargins(0, 0, 0, 0);
        m_chainButtons->setSpacing(1);
        m_chainButtons->addStretch(1);
        scroll->setWidget(inner);
        gl->addWidget(scroll);
        T1ChooseTurGroup = new QButtonGroup(T1ChooseTurGrp);
        l->addWidget(T1EnkelteTureBt);
        l->addWidget(T1AlleTureBt);
        // The chooser takes the panel's free height: every chain shows while there is room.
        l->addWidget(T1ChooseTurGrp, 100);
        connect(T1EnkelteTureBt, &QPushButton::clicked, this, &ResultPage::T1EnkelteTureBtClick);
        connect(T1AlleTureBt, &QPushButton::clicked, this, &ResultPage::T1AlleTureBtClick);
        connect(T1ChooseTurGroup, &QButtonGroup::idClicked, this, &ResultPage::T1ChooseTur);
    }

    t.emissionsLabel = new QLabel(texts::ChooseEmissions, panel);
    t.emissionsLabel->setFont(scaled(t.emissionsLabel->font(), 1.0, true));
    t.emissions = new QListWidget(panel);
    const QStringList items = views::checkItems(m_side, tab);
    for (int i = 0; i < items.size(); ++i) {
        auto *it = new QListWidgetItem(items[i], t.emissions);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(m_state.itemChecked(tab, i) ? Qt::Checked : Qt::Unchecked);
    }
    t.emissions->setFixedHeight(t.emissions->sizeHintForRow(0) * items.size() + 2 * t.emissions->frameWidth() + 4);
    // Mouse and keyboard toggles alike.
    connect(t.emissions, &QListWidget::itemChanged, this, [this, tab](QListWidgetItem *it) {
        if (!m_updating)
            setItemChecked(tab, Tabs[tab].emissions->row(it), it->checkState() == Qt::Checked);
    });
    l->addWidget(t.emissionsLabel);
    l->addWidget(t.emissions);

    if (tab == views::TabUrban) {
        auto *power = wrappedLabel(texts::PowerIsRural, panel);
        power->setFont(scaled(power->font(), 1.0, true));
        l->addWidget(power);
        l->addWidget(wrappedLabel(texts::UrbanNote, panel));
    } else {
        auto *note = wrappedLabel(texts::resultNote(m_side), panel);
        note->setStyleSheet(QStringLiteral("color: #555;"));
        l->addWidget(note);
    }
    l->addStretch(1);
    // As wide as the longest unit needs, where the style draws it wider than usual.
    panel->setFixedWidth(std::max(kSidePanelWidth, l->minimumSize().width()));
    return panel;
}

QWidget *ResultPage::buildViewTab(int tab)
{
    ViewTab &t = Tabs[tab];
    t.page = new QWidget;
    auto *h = new QHBoxLayout(t.page);
    h->setContentsMargins(6, 6, 4, 4);
    h->setSpacing(6);

    t.area = new QStackedWidget(t.page);
    t.views = new QStackedWidget;

    auto *tablePage = new QWidget;
    auto *tl = new QVBoxLayout(tablePage);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(3);
    t.tableTitle = new QLabel(views::tabTitle(tab), tablePage);
    t.tableTitle->setFont(scaled(t.tableTitle->font(), 1.2, true));
    t.tableUnit = new QLabel(tablePage);
    t.table = new QTableView(tablePage);
    m_delegates[tab] = new SizingDelegate(t.table);
    t.table->setItemDelegate(m_delegates[tab]);
    t.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    t.table->setAlternatingRowColors(true);
    t.table->setWordWrap(false);
    t.table->setFont(gridFont(font()));
    t.table->horizontalHeader()->setFont(t.table->font());
    t.table->verticalHeader()->setVisible(false);
    t.table->verticalHeader()->setDefaultSectionSize(t.table->fontMetrics().height() + 6);
    t.table->horizontalHeader()->setHighlightSections(false);
    t.table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    t.fewerDecimals = new QToolButton(tablePage);
    t.fewerDecimals->setText(QStringLiteral("\u2212,0"));
    t.fewerDecimals->setToolTip(texts::FewerDecimals);
    t.moreDecimals = new QToolButton(tablePage);
    t.moreDecimals->setText(QStringLiteral("+,00"));
    t.moreDecimals->setToolTip(texts::MoreDecimals);
    auto *decimals = new QHBoxLayout;
    decimals->addWidget(t.fewerDecimals);
    decimals->addWidget(t.moreDecimals);
    if (tab != views::TabUrban) {
        auto *note = new QLabel(texts::DecimalsNote, tablePage);
        note->setStyleSheet(QStringLiteral("color: #555;"));
        decimals->addSpacing(8);
        decimals->addWidget(note);
    }
    decimals->addStretch(1);
    tl->addWidget(t.tableTitle);
    tl->addWidget(t.tableUnit);
    tl->addWidget(t.table, 1);
    tl->addLayout(decimals);
    connect(t.moreDecimals, &QToolButton::clicked, this, &ResultPage::IncreaseDecimal);
    connect(t.fewerDecimals, &QToolButton::clicked, this, &ResultPage::DecreaseDecimal);

    auto *chartPage = new QWidget;
    auto *cl = new QVBoxLayout(chartPage);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(3);
    t.chartTitle = new QLabel(views::tabTitle(tab), chartPage);
    t.chartTitle->setFont(t.tableTitle->font());
    t.chartUnit = new QLabel(chartPage);
    // The freight chart repeats the unit above the chart; the passenger one has it on its axis.
    t.chartUnit->setVisible(m_side == Side::Freight);
    auto *chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(true);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    t.chart = new QChartView(chart, chartPage);
    t.chart->setRenderHint(QPainter::Antialiasing);
    cl->addWidget(t.chartTitle);
    cl->addWidget(t.chartUnit);
    cl->addWidget(t.chart, 1);

    t.views->addWidget(tablePage);
    t.views->addWidget(chartPage);
    if (tab < 3)
        t.explain = buildExplanation(tab);
    t.area->addWidget(t.views);
    if (t.explain)
        t.area->addWidget(t.explain);

    h->addWidget(t.area, 1);
    h->addWidget(buildSidePanel(tab));
    return t.page;
}

QWidget *ResultPage::buildAssumptionTab()
{
    auto *page = new QWidget;
    auto *h = new QHBoxLayout(page);
    h->setContentsMargins(6, 6, 4, 4);
    h->setSpacing(6);
    T5ShowFor = new QTableView(page);
    m_assumptionModel = new AssumptionGridModel(this);
    T5ShowFor->setModel(m_assumptionModel);
    m_assumptionDelegate = new SizingDelegate(T5ShowFor);
    T5ShowFor->setItemDelegate(m_assumptionDelegate);
    T5ShowFor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    T5ShowFor->setWordWrap(false);
    T5ShowFor->horizontalHeader()->setDefaultSectionSize(130);
    T5ShowFor->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    T5ShowFor->horizontalHeader()->setHighlightSections(false);
    T5ShowFor->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    T5ShowFor->verticalHeader()->setDefaultSectionSize(T5ShowFor->fontMetrics().height() + 5);
    T5ShowFor->verticalHeader()->setHighlightSections(false);
    if (auto *corner = T5ShowFor->findChild<QAbstractButton *>())
        new CornerCaption(corner, m_assumptionModel);
    h->addWidget(T5ShowFor, 1);

    auto *box = new QGroupBox(texts::ChooseAssumptions, page);
    box->setFixedWidth(kSidePanelWidth + 40);
    auto *bl = new QVBoxLayout(box);
    const QStringList captions = views::assumptionBoxCaptions(m_side);
    for (int b = 0; b < captions.size(); ++b) {
        T5Boxes[b] = new QCheckBox(captions[b], box);
        bl->addWidget(T5Boxes[b]);
        connect(T5Boxes[b], &QCheckBox::toggled, this, [this, b](bool on) {
            if (!m_updating)
                ShowWhich(b, on);
        });
    }
    // The group title is long: let it wrap in a label above the boxes.
    box->setTitle(QString());
    auto *title = wrappedLabel(texts::ChooseAssumptions, box);
    title->setFont(scaled(title->font(), 1.0, true));
    bl->insertWidget(0, title);
    bl->addStretch(1);
    h->addWidget(box);
    return page;
}

} // namespace vorn::trips
