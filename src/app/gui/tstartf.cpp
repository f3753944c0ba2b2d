#include "tstartf.h"

#include "app/appservices.h"
#include "app/startup.h"
#include "app/texts.h"
#include "windowsets.h"

#include "platform/db/dataset.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/ui.h"
#include "trips/gui/tripwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The pictures are compiled into a static library: register them explicitly.
static void initImages()
{
    Q_INIT_RESOURCE(images);
}

namespace vorn::app {

namespace {

const QString kIntroText = QStringLiteral(
    "Velkommen til VORN!\n\n"
    "VORN beregner energiforbrug og emissioner fra transportmidler under forskellige forudsætninger.\n\n"
    "En tur bringer et antal personer eller en mængde gods fra et sted til et andet. En tur kan deles op "
    "i delture, som hver foregår med sit transportmiddel: bil, bus, tog, fly eller færge for personer; "
    "varebil, lastbil, godstog, fragtskib eller godsfærge for gods.\n\n"
    "Vælg persontransport eller godstransport ved at trykke på et af de to billeder.");

const QString kUpstreamHint = QStringLiteral(
    "Marker her hvis du ønsker at der default skal medregnes upstream emissioner hver gang du opretter en ny tur. "
    "Efter turen er oprettet  kan upstream emissioner slås til og fra under avancerede instillinger.");
const QString kOvrForbrugHint = QStringLiteral(
    "Marker her hvis du ønsker at der default skal medregnes øvrigt forbrug hver gang du opretter en ny tur. "
    "Efter turen er oprettet  kan øvrigt forbrug slås til og fra under avancerede instillinger.");
const QString kTomKorselHint = QStringLiteral(
    "Marker her hvis du ønsker at der default skal medregnes tomkørsel hver gang du opretter en ny tur. "
    "Efter turen er oprettet  kan tomkørsel slås til og fra under avancerede instillinger.");

QPixmap picture(const char *name)
{
    return QPixmap(QStringLiteral(":/images/%1").arg(QLatin1String(name)));
}

} // namespace

void PictureLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit clicked();
}

TStartF::TStartF(AppServices &app, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app)
{
    setWindowTitle(QStringLiteral("VORN"));
    setFixedSize(950, 694);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFocusPolicy(Qt::StrongFocus);
    initImages();

    m_startup = std::make_unique<Startup>(app.folder, app.system, app.ui, app.start);
    app.startup = m_startup.get();
    m_passenger = std::make_unique<PassengerWindowSet>(app, this);
    m_freight = std::make_unique<FreightWindowSet>(app, this);
    m_sideChoice = std::make_unique<SideChoice>(app.start, *m_passenger, *m_freight, *this, app.ui);

    FormCreate();
    buildControls();
}

TStartF::~TStartF()
{
    // The trip windows go before the models whose tables they read.
    m_passenger.reset();
    m_freight.reset();
}

void TStartF::FormCreate()
{
    m_startup->run();
}

void TStartF::buildControls()
{
    auto *title = new QLabel(texts::Title, this);
    QFont tf = title->font();
    tf.setPointSize(28);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #1e2a3c;"));
    title->setGeometry(130, 20, 500, 50);

    auto *version = new QLabel(texts::VersionLine, this);
    version->setGeometry(134, 72, 400, 20);

    Image2 = new PictureLabel(this);
    Image2->setPixmap(picture("hjoerne.jpg"));
    Image2->setGeometry(20, 20, 96, 72);
    Image2->setCursor(Qt::PointingHandCursor);

    Image6 = new PictureLabel(this);
    Image6->setPixmap(picture("persontransport.jpg"));
    Image6->setGeometry(50, 130, 400, 300);
    Image6->setCursor(Qt::PointingHandCursor);
    Image6->setToolTip(QStringLiteral("Persontransport"));

    Image1 = new PictureLabel(this);
    Image1->setPixmap(picture("godstransport.jpg"));
    Image1->setGeometry(500, 130, 400, 300);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("Godstransport"));

    QFont lf = font();
    lf.setPointSize(16);
    lf.setBold(true);
    auto *pLabel = new QLabel(QStringLiteral("Persontransport"), this);
    pLabel->setFont(lf);
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setGeometry(50, 436, 400, 30);
    auto *gLabel = new QLabel(QStringLiteral("Godstransport"), this);
    gLabel->setFont(lf);
    gLabel->setAlignment(Qt::AlignCenter);
    gLabel->setGeometry(500, 436, 400, 30);

    LogoStrip = new QLabel(this);
    LogoStrip->setPixmap(picture("logo.jpg"));
    LogoStrip->setGeometry(20, 610, 300, 48);

    BitBtn4 = new QPushButton(QStringLiteral("Default settings"), this);
    BitBtn4->setGeometry(640, 620, 150, 32);
    BitBtn3 = new QPushButton(QStringLiteral("Luk"), this);
    BitBtn3->setGeometry(810, 620, 110, 32);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(0, 674, 950, 20);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    BtDummy = new QPushButton(QStringLiteral(" "), this);
    BtDummy->setGeometry(0, 0, 1, 1);
    BtDummy->setFlat(true);

    db::Dataset &userReg = m_startup->userReg();
    const bool prefs = m_startup->hasPreferences();

    // Introduction panel.
    Panel_Intro = new QFrame(this);
    Panel_Intro->setFrameShape(QFrame::Box);
    Panel_Intro->setAutoFillBackground(true);
    Panel_Intro->setGeometry(215, 140, 520, 320);
    auto *introLayout = new QVBoxLayout(Panel_Intro);
    auto *memo = new QPlainTextEdit(kIntroText, Panel_Intro);
    memo->setReadOnly(true);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    introLayout->addWidget(memo);
    VisIntroBox = new QCheckBox(QStringLiteral("Vis dette startbillede næste gang VORN starter"), Panel_Intro);
    introLayout->addWidget(VisIntroBox);
    BtCloseSplash = new QPushButton(QStringLiteral("OK"), Panel_Intro);
    BtCloseSplash->setDefault(true);
    introLayout->addWidget(BtCloseSplash, 0, Qt::AlignRight);
    if (prefs)
        new ui::CheckBoxLink(VisIntroBox, userReg, QStringLiteral("VisIntro"));
    else
        VisIntroBox->setEnabled(false);

    // Default-settings panel.
    p_Settings = new QFrame(this);
    p_Settings->setFrameShape(QFrame::Box);
    p_Settings->setAutoFillBackground(true);
    p_Settings->setGeometry(560, 470, 360, 140);
    auto *setLayout = new QVBoxLayout(p_Settings);
    UpstreamBox = new QCheckBox(QStringLiteral("Upstream emissioner"), p_Settings);
    OvrForbrugBox = new QCheckBox(QStringLiteral("Medregn øvr. forbrug"), p_Settings);
    TomKorselBox = new QCheckBox(QStringLiteral("Medregn tom kørsel"), p_Settings);
    const struct {
        QCheckBox *box;
        const char *field;
        const QString &hint;
    } settings[] = {{UpstreamBox, "MedregnUpstream", kUpstreamHint},
                    {OvrForbrugBox, "MedregnOvrForbrug", kOvrForbrugHint},
                    {TomKorselBox, "MedregnTomKorsel", kTomKorselHint}};
    for (const auto &s : settings) {
        s.box->setToolTip(s.hint);
        s.box->setToolTipDuration(10000);
        setLayout->addWidget(s.box);
        if (prefs)
            new ui::CheckBoxLink(s.box, userReg, QLatin1String(s.field));
        else
            s.box->setEnabled(false);
    }
    BitBtn5 = new QPushButton(QStringLiteral("OK"), p_Settings);
    setLayout->addWidget(BitBtn5, 0, Qt::AlignRight);
    p_Settings->hide();

    Panel_Intro->setVisible(m_app.start.ShowIntro);

    connect(Image6, &PictureLabel::clicked, this, &TStartF::PersonClick);
    connect(Image1, &PictureLabel::clicked, this, &TStartF::GodsClick);
    connect(Image2, &PictureLabel::clicked, this, &TStartF::GodsClick);
    connect(BtCloseSplash, &QPushButton::clicked, this, &TStartF::BtCloseSplashClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TStartF::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TStartF::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TStartF::BitBtn3Click);
    connect(BtDummy, &QPushButton::clicked, this, &TStartF::BtDummyClick);
}

void TStartF::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (Panel_Intro->isVisible())
        BtCloseSplash->setFocus();
    else
        setFocus();
}

void TStartF::PersonClick()
{
    if (mayLeave(Side::Freight))
        m_sideChoice->PersonClick();
}

void TStartF::GodsClick()
{
    if (mayLeave(Side::Passenger))
        m_sideChoice->GodsClick();
}

bool TStartF::mayLeave(Side side)
{
    trips::TripWindow *w = side == Side::Passenger ? static_cast<trips::TripWindow *>(m_passenger->PTureF.get())
                                                   : static_cast<trips::TripWindow *>(m_freight->GTureF.get());
    return !w || w->storePendingEdit() == trips::TripWindow::PendingEdit::Stored;
}

bool TStartF::mayEnd()
{
    for (trips::TripWindow *w : {static_cast<trips::TripWindow *>(m_passenger->PTureF.get()),
                                 static_cast<trips::TripWindow *>(m_freight->GTureF.get())})
        if (w && !w->mayClose())
            return false;
    return true;
}

void TStartF::BtCloseSplashClick()
{
    Panel_Intro->hide();
    ui::guarded(m_app.ui, [this] { m_startup->closeIntro(); });
    VisIntroBox->hide();
    setFocus();
}

void TStartF::BitBtn4Click()
{
    if (ui::guarded(m_app.ui, [this] { m_startup->openSettings(); }))
        p_Settings->show();
}

void TStartF::BitBtn5Click()
{
    p_Settings->hide();
    ui::guarded(m_app.ui, [this] { m_startup->closeSettings(); });
}

void TStartF::BitBtn3Click()
{
    if (mayEnd() && endProgram)
        endProgram();
}

void TStartF::showHint()
{
    m_app.ui.message(ui::MessageKind::Custom, texts::ClickAPicture, ui::Ok);
}

void TStartF::BtDummyClick()
{
    showHint();
}

void TStartF::keyPressEvent(QKeyEvent *event)
{
    // Only a key that the window itself gets: a key that a control passes on (Enter on the
    // introduction's text, a letter on a button) is not the window's.
    const QWidget *focus = focusWidget();
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || (focus && focus != this)) {
        QWidget::keyPressEvent(event);
        return;
    }
    showHint();
    BtDummy->setFocus();
}

void TStartF::closeEvent(QCloseEvent *event)
{
    // The window manager's close ends the program like "Luk".
    if (!mayEnd()) {
        event->ignore();
        return;
    }
    event->accept();
    if (endProgram)
        endProgram();
}

void TStartF::start(int maximum, int position)
{
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(position);
    ProgressBar1->show();
    ProgressBar1->repaint();
}

void TStartF::setPosition(int position)
{
    ProgressBar1->setValue(position);
    ProgressBar1->repaint();
}

void TStartF::finish()
{
    ProgressBar1->hide();
}

} // namespace vorn::app
