// The chain area of the trip page: the chain, the leg, moving through the legs, the
// calculation and its outputs.
#include "trippage.h"

#include "pagelayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vorn::trips {

using namespace page;

void TripDefinitionPage::buildChainArea()
{
    const bool p = passenger();
    ChainArea = new QFrame(this);
    ChainArea->setObjectName(QStringLiteral("ChainArea"));
    ChainArea->setFixedWidth(kChainWidth);
    auto *v = new QVBoxLayout(ChainArea);
    v->setContentsMargins(0, 0, 0, 0);
    // The column sets the window's least height: it fits the start window's height.
    v->setSpacing(6);

    auto button = [](const QString &caption, const QString &hint = QString()) {
        auto *b = new QPushButton(caption);
        if (!hint.isEmpty())
            b->setToolTip(hint);
        b->setAutoDefault(false);
        return b;
    };
    QFont bold = font();
    bold.setBold(true);
    const QString greenHint = QStringLiteral("Grøn når emissionsberegninger er opdaterede");

    // The chain.
    auto *chainBox = new QGroupBox(QStringLiteral("Turkæde"));
    auto *cg = new QGridLayout(chainBox);
    cg->setHorizontalSpacing(6);
    cg->setVerticalSpacing(6);
    NavNyTurBt = button(QStringLiteral("Ny turkæde"), QStringLiteral("Opretter en ny turkæde"));
    NavNyTurBt->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    NavNyTurBt->setMinimumHeight(30);
    cg->addWidget(NavNyTurBt, 0, 0, 1, 3);
    eTurnr = edit(QStringLiteral("eTurnr"), QStringLiteral("Turnr"), greenHint, true);
    eTurnr->setFont(bold);
    eTurnr->setFocusPolicy(Qt::StrongFocus);
    cg->addWidget(label(QStringLiteral("Nummer")), 1, 0);
    cg->addWidget(eTurnr, 1, 1, 1, 2, Qt::AlignLeft);
    ChainLoadEdit = edit(p ? QStringLiteral("UserBlgPers") : QStringLiteral("UserBlgTon"),
                         p ? QStringLiteral("UserBlgPers") : QStringLiteral("UserBlgTon"),
                         p ? QStringLiteral("Antal personer der transporteres i turkæden")
                           : QStringLiteral("Antal ton der transporteres i turkæden"),
                         true);
    cg->addWidget(label(p ? QStringLiteral("Antal personer") : QStringLiteral("Brugerlast (ton)")), 2, 0);
    cg->addWidget(ChainLoadEdit, 2, 1, 1, 2, Qt::AlignLeft);
    DBEditKaede_txt = edit(QStringLiteral("DBEditKaede_txt"), QStringLiteral("Kaede_txt"),
                           QStringLiteral("Skriv en kort beskrivende tekst til de ture der hører til denne turkæde"), true);
    BtEditKaedeTxt = button(QStringLiteral("..."),
                            p ? QStringLiteral("Tryk på denne knap for at ændre navnet på turkæden")
                              : QStringLiteral("Tryk her for at ændre teksten til denne turkæde"));
    BtEditKaedeTxt->setFixedWidth(30);
    cg->addWidget(label(QStringLiteral("Navn")), 3, 0, 1, 3);
    cg->addWidget(DBEditKaede_txt, 4, 0, 1, 2);
    cg->addWidget(BtEditKaedeTxt, 4, 2);
    NavKopierBt = button(QStringLiteral("Kopier kæde"), QStringLiteral("Kopierer denne turkæde til en ny turkæde"));
    NavKopierBt->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cg->addWidget(NavKopierBt, 5, 0, 1, 3);
    cg->setColumnMinimumWidth(0, 96);
    cg->setColumnStretch(1, 1);
    v->addWidget(chainBox);

    // The leg.
    auto *legBox = new QGroupBox(QStringLiteral("Deltur"));
    auto *lg = new QGridLayout(legBox);
    lg->setHorizontalSpacing(6);
    lg->setVerticalSpacing(6);
    NavNyDelturBt = button(p ? QStringLiteral("Ny deltur   ") : QStringLiteral("Ny deltur"),
                           QStringLiteral("Indsæt ny deltur efter den sidste deltur i denne turkæde"));
    NavNyDelturBt->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    lg->addWidget(NavNyDelturBt, 0, 0, 1, 2);
    eDelTur = edit(QStringLiteral("eDelTur"), QStringLiteral("Deltur"), greenHint, true);
    eDelTur->setFont(bold);
    eDelTur->setFocusPolicy(Qt::StrongFocus);
    lg->addWidget(label(QStringLiteral("Nummer")), 1, 0);
    lg->addWidget(eDelTur, 1, 1, Qt::AlignLeft);
    DBEditTrip_txt = edit(QStringLiteral("DBEditTrip_txt"), QStringLiteral("Trip_txt"),
                          QStringLiteral("Skriv en kort beskrivende tekst til denne deltur (maks. 20 tegn)"), true);
    lg->addWidget(label(QStringLiteral("Tekst")), 2, 0, 1, 2);
    lg->addWidget(DBEditTrip_txt, 3, 0, 1, 2);
    NavResetBt = button(p ? QStringLiteral("  Nulstil deltur   ") : QStringLiteral("Nulstil deltur"));
    NavResetBt->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    NavDeleteBt = button(p ? QStringLiteral("Slet deltur ") : QStringLiteral("Slet deltur"));
    NavDeleteBt->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    lg->addWidget(NavResetBt, 4, 0, 1, 2);
    lg->addWidget(NavDeleteBt, 5, 0, 1, 2);
    lg->setColumnMinimumWidth(0, 96);
    lg->setColumnStretch(1, 1);
    v->addWidget(legBox);

    // Moving through all legs of all chains.
    auto *navBox = new QGroupBox(QStringLiteral("Gå til deltur"));
    auto *ng = new QGridLayout(navBox);
    ng->setHorizontalSpacing(6);
    ng->setVerticalSpacing(6);
    NavFirstBt = button(QStringLiteral("Første"));
    NavPriorBt = button(QStringLiteral("Forrige"));
    NavNextBt = button(QStringLiteral("Næste"));
    NavLastBt = button(QStringLiteral("Sidste"));
    NavFirstBt->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    NavPriorBt->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    NavNextBt->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    NavLastBt->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    NavNextBt->setLayoutDirection(Qt::RightToLeft);
    NavLastBt->setLayoutDirection(Qt::RightToLeft);
    ng->addWidget(NavFirstBt, 0, 0);
    ng->addWidget(NavPriorBt, 0, 1);
    ng->addWidget(NavNextBt, 1, 0);
    ng->addWidget(NavLastBt, 1, 1);
    v->addWidget(navBox);

    v->addStretch(1);
    CalcBt = button(QStringLiteral("Beregn emissioner"), QStringLiteral("Beregn emissioner"));
    CalcBt->setObjectName(QStringLiteral("CalcBt"));
    CalcBt->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    CalcBt->setMinimumHeight(40);
    CalcBt->setFont(bold);
    v->addWidget(CalcBt);
    ResultBt = button(QStringLiteral("Vis resultater"), QStringLiteral("Vis resultater"));
    ResultBt->setObjectName(QStringLiteral("ResultBt"));
    ResultBt->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ResultBt->setMinimumHeight(30);
    ResultBt->setEnabled(false); // a calculation run enables it
    v->addWidget(ResultBt);
    const QString printFor = m_side == Side::Passenger ? QStringLiteral("Udskriv beregningsforudsætninger")
                                                       : QStringLiteral("Print beregningsforudsætninger");
    // The caption is longer than the chain column is wide: it takes two lines.
    Bt_PrintFor = button(QString(printFor).replace(printFor.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n')), printFor);
    Bt_PrintFor->setMinimumHeight(40);
    Bt_PrintFor->setObjectName(QStringLiteral("Bt_PrintFor"));
    Bt_PrintFor->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Bt_PrintFor->setEnabled(false); // a calculation run enables it
    v->addWidget(Bt_PrintFor);

    for (QPushButton *b : {NavNyTurBt, BtEditKaedeTxt, NavKopierBt, NavNyDelturBt, NavResetBt, NavDeleteBt, NavFirstBt,
                           NavPriorBt, NavNextBt, NavLastBt})
        b->setObjectName(b == NavNyTurBt        ? QStringLiteral("NavNyTurBt")
                         : b == BtEditKaedeTxt  ? QStringLiteral("BtEditKaedeTxt")
                         : b == NavKopierBt     ? QStringLiteral("NavKopierBt")
                         : b == NavNyDelturBt   ? QStringLiteral("NavNyDelturBt")
                         : b == NavResetBt      ? QStringLiteral("NavResetBt")
                         : b == NavDeleteBt     ? QStringLiteral("NavDeleteBt")
                         : b == NavFirstBt      ? QStringLiteral("NavFirstBt")
                         : b == NavPriorBt      ? QStringLiteral("NavPriorBt")
                         : b == NavNextBt       ? QStringLiteral("NavNextBt")
                                                : QStringLiteral("NavLastBt"));

    // Enter moves on: chain number -> leg number -> means of transport.
    eTurnr->installEventFilter(this);
    eDelTur->installEventFilter(this);
    // Entering the texts runs the no-chain test.
    DBEditKaede_txt->installEventFilter(this);
    DBEditTrip_txt->installEventFilter(this);
}

} // namespace vorn::trips
