// The running program offscreen: the real start window builds a side's window set on a copy of
// the built data, and a planner's trip is made through the trip window's controls, calculated
// and shown on the result page.
#include "app/appservices.h"
#include "app/elprod.h"
#include "app/gui/telprodf.h"
#include "app/gui/tstartf.h"
#include "app/gui/windowsets.h"
#include "models/sea_air/bgfrg.h"
#include "platform/db/dataset.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/gui/resultpage.h"
#include "trips/gui/trippage.h"
#include "trips/gui/tripwindow.h"
#include "trips/results/resultqueries.h"
#include "trips/tripsession.h"
#include "trips/tripview.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <cmath>

using namespace vorn;
using namespace vorn::trips;

Q_DECLARE_METATYPE(vorn::Side)

namespace {

struct Program {
    Program() : app(app::DataFolder(tree.root()), ui), start(app) { start.show(); }

    TripWindow &chooseSide(Side side)
    {
        if (side == Side::Passenger) {
            QTest::mouseClick(start.Image6, Qt::LeftButton);
            return *start.passengerSet().PTureF;
        }
        QTest::mouseClick(start.Image1, Qt::LeftButton);
        return *start.freightSet().GTureF;
    }

    test::DataTree tree;
    ui::ScriptedUi ui;
    app::AppServices app;
    app::TStartF start;
};

// Picks an entry of an open list with the keyboard: Qt closes the list first and sets the index
// after; the window finishes the close-up once the events are through.
void pickInOpenList(QComboBox *combo, const QString &text)
{
    QVERIFY2(combo->view()->isVisible(), qPrintable(combo->objectName()));
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(combo->objectName() + ": " + text));
    combo->view()->setCurrentIndex(combo->model()->index(i, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QVERIFY(!combo->view()->isVisible());
    QCoreApplication::processEvents();
}

void pick(QComboBox *combo, const QString &text)
{
    combo->showPopup();
    pickInOpenList(combo, text);
}

// A click on a place display opens its list; a long list (all towns) shows about twenty rows.
void pickPlace(PlaceDisplay *display, QComboBox *list, const QString &place, bool longList = true)
{
    const QPoint under = display->mapToGlobal(display->rect().center());
    QTest::mousePress(display, Qt::LeftButton);
    QVERIFY(display->isHidden());
    // The list drops down where the display was, under the mouse: a release there keeps it open.
    QVERIFY(list->view()->window()->geometry().contains(under));
    // About twenty rows of the long list, not the whole screen.
    QVERIFY(!longList || list->count() > 40);
    QVERIFY(list->view()->window()->height() <= 21 * list->view()->sizeHintForRow(0) + 20);
    QCOMPARE(list->currentIndex(), -1);
    pickInOpenList(list, place);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(list->isHidden());
    QCOMPARE(display->text(), place);
}

// A new chain: its name, then its persons or tonnes.
void newChain(Program &p, TripDefinitionPage *page, const QString &name, const QString &load)
{
    p.ui.answerText(name);
    p.ui.answerText(load);
    QTest::mouseClick(page->NavNyTurBt, Qt::LeftButton);
}

// A new chain with a leg of the mode from København to Odense, everything chosen in the lists.
void legToOdense(Program &p, TripDefinitionPage *page, const QString &chain, const QString &load, const QString &mode)
{
    newChain(p, page, chain, load);
    pick(page->eType, mode);
    if (QTest::currentTestFailed())
        return;
    pickPlace(page->VisFraBy, page->FraLookup, "København");
    if (QTest::currentTestFailed())
        return;
    pickPlace(page->VisTilBy, page->TilLookup, "Odense");
}

// A car leg for two persons on the passenger side, posted, with its settings shown; in a
// scenario file when asked. The database file that holds it.
QString carLegForTwo(Program &p, TripWindow &w, bool scenario)
{
    newChain(p, w.TripPage, "Ud", "2");
    db::Dataset &legs = w.session().TureT;
    legs.edit();
    test::setValues(legs, {{"Type", "Bil"}, {"BlgMax", 5.0}, {"BlgAbs", 2.0}});
    legs.post();
    w.TripPage->advancedSettings = true;
    UpdateTripView(w.session());
    if (!scenario)
        return p.app.folder.workingDb(Side::Passenger);
    const QString plan = p.tree.path("brugerdata/person/plan.VPDat");
    p.ui.answerText(plan);
    w.SaveAsBtClick();
    return plan;
}

// Text typed into an edit of the trip window and left there, not finished.
void typeInto(QLineEdit *e, const QString &text)
{
    QVERIFY2(e && e->isVisible(), qPrintable(e ? e->objectName() : QString()));
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// "Beregn emissioner" with n legs that all compute: no message, the result page with a row and
// CO2 for each.
void calculateAll(Program &p, TripWindow &w, int n)
{
    QTest::mouseClick(w.TripPage->CalcBt, Qt::LeftButton);
    QVERIFY2(p.ui.messages().isEmpty(), qPrintable(p.ui.messages().join("\n")));
    QCOMPARE(w.Pages->currentWidget(), static_cast<QWidget *>(w.ResultPage));
    db::Dataset &perLeg = w.resultQueries().T3Query();
    QCOMPARE(perLeg.recordCount(), n);
    for (int i = 0; i < n; ++i)
        QVERIFY(perLeg.valueAt(i, "co2").toDouble() > 0);
}

// Every visible control of the window lies inside it, and every caption shows whole: a label
// or button is at least as wide as its text needs.
void checkAllInside(const TripWindow &w, const QString &where)
{
    const QRect inside = w.rect();
    for (const QWidget *x : w.findChildren<QWidget *>()) {
        if (!x->isVisible() || x->window() != &w)
            continue;
        const bool control = qobject_cast<const QLineEdit *>(x) || qobject_cast<const QComboBox *>(x)
                             || qobject_cast<const QAbstractButton *>(x) || qobject_cast<const QLabel *>(x);
        if (!control)
            continue;
        const QString name = where + ": " + x->metaObject()->className() + " " + x->objectName() + " "
                             + (qobject_cast<const QLabel *>(x) ? qobject_cast<const QLabel *>(x)->text() : QString())
                             + (qobject_cast<const QAbstractButton *>(x) ? qobject_cast<const QAbstractButton *>(x)->text() : QString());
        const QRect r(x->mapTo(&w, QPoint(0, 0)), x->size());
        QVERIFY2(inside.contains(r), qPrintable(name));
        // The text's longest line (and a button's icon and margins) within the control.
        auto widest = [x](const QString &text) {
            int px = 0;
            for (const QString &line : text.split('\n'))
                px = std::max(px, x->fontMetrics().horizontalAdvance(line));
            return px;
        };
        const auto *l = qobject_cast<const QLabel *>(x);
        if (l && !l->wordWrap() && l->textFormat() != Qt::RichText)
            QVERIFY2(l->contentsRect().width() >= widest(l->text()), qPrintable(name));
        const auto *b = qobject_cast<const QPushButton *>(x);
        if (b && !b->text().isEmpty())
            QVERIFY2(b->width() >= widest(b->text()) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4) + 8,
                     qPrintable(name));
    }
}

// At the window's present size no two visible controls overlap, and each shows whole: at
// least as large as its smallest size, a caption at least as wide as its text and a wrapped
// text as high as it needs. The faults found, one a line.
QStringList layoutFaults(const QWidget &w, const QString &where)
{
    auto isControl = [](const QWidget *x) {
        return qobject_cast<const QLineEdit *>(x) || qobject_cast<const QComboBox *>(x)
               || qobject_cast<const QAbstractButton *>(x) || qobject_cast<const QLabel *>(x)
               || qobject_cast<const QAbstractScrollArea *>(x);
    };
    QList<const QWidget *> controls;
    for (const QWidget *x : w.findChildren<QWidget *>()) {
        if (!x->isVisible() || x->window() != &w || !isControl(x))
            continue;
        bool inner = false; // a part of another control (a combo's edit, a table's header)
        for (const QWidget *a = x->parentWidget(); a && a != &w; a = a->parentWidget())
            inner = inner || isControl(a);
        if (!inner)
            controls << x;
    }
    auto name = [&where](const QWidget *x) {
        QString text;
        if (const auto *l = qobject_cast<const QLabel *>(x))
            text = l->text();
        else if (const auto *b = qobject_cast<const QAbstractButton *>(x))
            text = b->text();
        return where + ": " + x->metaObject()->className() + " " + x->objectName() + " \"" + text.left(40) + "\"";
    };
    auto at = [&w](const QWidget *x) { return QRect(x->mapTo(&w, QPoint(0, 0)), x->size()); };
    QStringList faults;
    for (int i = 0; i < controls.size(); ++i) {
        const QWidget *x = controls[i];
        const QRect r = at(x);
        if (!w.rect().contains(r))
            faults << name(x) + " outside";
        for (int j = i + 1; j < controls.size(); ++j)
            if (r.intersects(at(controls[j])))
                faults << name(x) + " over " + name(controls[j]);
        const auto *l = qobject_cast<const QLabel *>(x);
        if (l && l->wordWrap()) {
            if (x->height() < l->heightForWidth(x->width()))
                faults << name(x) + " wrapped text cut";
            continue;
        }
        const QSize least = x->minimumSizeHint().boundedTo(x->maximumSize());
        const bool stretches = qobject_cast<const QLineEdit *>(x) || qobject_cast<const QComboBox *>(x)
                               || qobject_cast<const QAbstractScrollArea *>(x);
        if ((!stretches && x->width() < least.width()) || x->height() < least.height())
            faults << name(x) + QStringLiteral(" %1x%2 < %3x%4").arg(x->width()).arg(x->height()).arg(least.width()).arg(least.height());
    }
    return faults;
}

} // namespace

// A step through a helper: a failure inside it ends the test function.
#define STEP(call)                                                                                                     \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

class TestTripGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    // Both panels open at the window's default size: the route and the advanced settings of
    // every means of transport fit, their captions whole.
    void panelsFitAtDefaultSize_data() { test::addSideRows(); }
    void panelsFitAtDefaultSize()
    {
        QFETCH(Side, side);
        Program p;
        TripWindow &w = p.chooseSide(side);
        QVERIFY(w.frameGeometry().width() <= 956 && w.frameGeometry().height() <= 722);
        TripDefinitionPage *page = w.TripPage;
        newChain(p, page, "Plads", side == Side::Passenger ? "2" : "12");
        QTest::mouseClick(page->AfstShowBt, Qt::LeftButton);
        QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
        QVERIFY(page->RoutePanel->isVisible() && page->AdvPanel->isVisible());
        const QStringList modes = side == Side::Passenger
                                      ? QStringList{"Bil", "Bus", "Tog", "Færge", "Fly"}
                                      : QStringList{"Varebil", "Lastbil", "Godstog", "Godsfærge", "Fragtskib"};
        for (const QString &mode : modes) {
            STEP(pick(page->eType, mode));
            QCoreApplication::processEvents();
            STEP(checkAllInside(w, mode));
        }
    }

    // Ending the program from the start window, and choosing the other side, first store what
    // was typed into the trip window's current leg, as moving to another leg does; the question
    // about legs not saved comes only when the working database holds them.
    void leavingFromTheStartWindowStoresThePendingEdit_data()
    {
        QTest::addColumn<QString>("way"); // "Luk", the start window's close, or the freight picture
        QTest::addColumn<bool>("scenario");
        QTest::addColumn<int>("answer"); // to the question, 0 when none is asked
        QTest::addColumn<bool>("ends");
        QTest::newRow("Luk, scenario") << "Luk" << true << 0 << true;
        QTest::newRow("start window closed, scenario") << "close" << true << 0 << true;
        QTest::newRow("Luk, working database, Nej") << "Luk" << false << int(ui::No) << false;
        QTest::newRow("Luk, working database, Ja") << "Luk" << false << int(ui::Yes) << true;
        QTest::newRow("start window closed, working database, Nej") << "close" << false << int(ui::No) << false;
        QTest::newRow("freight side") << "Godstransport" << false << 0 << false;
        QTest::newRow("freight side, scenario") << "Godstransport" << true << 0 << false;
    }
    void leavingFromTheStartWindowStoresThePendingEdit()
    {
        QFETCH(QString, way);
        QFETCH(bool, scenario);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        Program p;
        int ended = 0;
        p.start.endProgram = [&ended] { ++ended; };
        TripWindow &w = p.chooseSide(Side::Passenger);
        const QString file = carLegForTwo(p, w, scenario);
        p.ui.clear();
        STEP(typeInto(w.TripPage->findChild<QLineEdit *>("BilBlgAbs"), "3"));
        if (answer)
            p.ui.answerButton(ui::Button(answer));
        if (way == "Luk")
            QTest::mouseClick(p.start.BitBtn3, Qt::LeftButton);
        else if (way == "close")
            p.start.close();
        else
            QTest::mouseClick(p.start.Image1, Qt::LeftButton);
        QCOMPARE(p.ui.messages(), answer ? QStringList{"Der er turkæder, som ikke er gemt i et scenario. Vil du "
                                                       "afslutte alligevel?"}
                                         : QStringList{});
        QCOMPARE(ended, ends ? 1 : 0);
        QCOMPARE(test::storedLegField(file, Side::Passenger, 1, 1, "BlgAbs").toDouble(), 3.0);
        const bool switched = way == "Godstransport";
        QCOMPARE(p.start.passengerSet().PTureF == nullptr, switched);
        QCOMPARE(p.start.freightSet().GTureF != nullptr, switched);
    }

    // A typed text that its edit refuses keeps the side (and the program) as it is, after its
    // message: the user sees what the leg kept. The next click goes on.
    void aRefusedTextStopsTheSwitchOnce()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Passenger);
        carLegForTwo(p, w, false);
        p.ui.clear();
        STEP(typeInto(w.TripPage->findChild<QLineEdit *>("L100Km"), "1e308"));
        QTest::mouseClick(p.start.Image1, Qt::LeftButton);
        QCOMPARE(p.ui.messages(), QStringList{"Feltet \"Brændstof (l/100 km)\" kan ikke være 1E308. Der skal tastes et "
                                              "tal mellem 0 og 1000000000."});
        QVERIFY(p.start.passengerSet().PTureF && !p.start.freightSet().GTureF);
        QVERIFY(w.session().TureT.isNull("L100Km"));
        p.ui.clear();
        QTest::mouseClick(p.start.Image1, Qt::LeftButton);
        QVERIFY(p.ui.messages().isEmpty());
        QVERIFY(!p.start.passengerSet().PTureF && p.start.freightSet().GTureF);
    }

    // A fuel use too large for its field is refused in the edit, which shows what the leg kept;
    // the user's own figure then counts and the run computes the leg.
    void aFuelUseBeyondItsFieldIsRefusedAndTheLegComputed()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Passenger);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        STEP(legToOdense(p, page, "Møde", "2", "Bil"));
        QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
        QLineEdit *fuel = page->findChild<QLineEdit *>("L100Km");
        const QVariant kept = legs.value("L100Km");
        const QString shown = fuel->text();
        STEP(typeInto(fuel, "1e308"));
        QTest::keyClick(fuel, Qt::Key_Return);
        QCOMPARE(p.ui.messages(), QStringList{"Feltet \"Brændstof (l/100 km)\" kan ikke være 1E308. Der skal tastes et "
                                              "tal mellem 0 og 1000000000."});
        QCOMPARE(legs.value("L100Km"), kept);
        QCOMPARE(fuel->text(), shown);
        p.ui.clear();
        STEP(typeInto(fuel, "6.5"));
        QTest::keyClick(fuel, Qt::Key_Return);
        QCOMPARE(legs.asDouble("L100Km"), double(6.5f));
        page->findChild<QCheckBox *>("Anv_L100Km")->click();
        QVERIFY(legs.asBool("Anv_L100Km"));
        STEP(calculateAll(p, w, 1));
        QVERIFY(legs.asBool("EmisCalc"));
    }

    // The windows' least size is what their layouts need, within the default size, and at it
    // nothing overlaps and no caption is cut: on the trip page in the view of every means of
    // transport, with its route or its explanation, its settings and a note, and on every tab of
    // the result page. The window keeps its size whichever view it shows; a note's text scrolls
    // where a tall view leaves it little room.
    void nothingOverlapsAtTheLeastSize_data() { test::addSideRows(); }
    void nothingOverlapsAtTheLeastSize()
    {
        QFETCH(Side, side);
        const bool passenger = side == Side::Passenger;
        Program p;
        TripWindow &w = p.chooseSide(side);
        TripDefinitionPage *page = w.TripPage;
        // The passenger window 956 x 722, the freight window the start window's size, outside.
        QCOMPARE(w.frameGeometry().size(), passenger ? QSize(956, 722) : p.start.frameGeometry().size());
        const QSize least = w.minimumSize();
        QCOMPARE(least, w.minimumSizeHint());
        QVERIFY2(least.width() <= w.width() && least.height() <= w.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        // Made as small as it goes: the least size, and nothing cut.
        auto check = [&w, &least](const QString &where) {
            QCoreApplication::processEvents();
            w.resize(800, 600);
            QCoreApplication::processEvents();
            QCOMPARE(w.size(), least);
            const QStringList faults = layoutFaults(w, where);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        };
        STEP(check("ingen turkæde"));

        // A ferry crossing calculated: the result page.
        newChain(p, page, "Overfart", passenger ? "2" : "12");
        STEP(pick(page->eType, passenger ? "Færge" : "Godsfærge"));
        STEP(pick(passenger ? page->eNavnPfrg : page->eNavnGfrg,
                  passenger ? "Prinsesse Benedikte, Rødbyhavn-Puttgarden" : "Gedser-Rostock, Berlin"));
        STEP(calculateAll(p, w, 1));
        ResultPage *results = w.ResultPage;
        for (bool explained : {true, false}) {
            for (int tab = 0; tab < results->PageControl1->count(); ++tab) {
                results->PageControl1->setCurrentIndex(tab);
                const QString where = QStringLiteral("fane %1%2").arg(tab).arg(explained ? " med forklaring" : "");
                STEP(check(where + " tabel"));
                if (tab < 4) {
                    QTest::mouseClick(results->ChartBt, Qt::LeftButton);
                    STEP(check(where + " diagram"));
                    QTest::mouseClick(results->TableBt, Qt::LeftButton);
                }
            }
            QTest::mouseClick(results->Tabs[0].explainOk, Qt::LeftButton);
        }
        QTest::mouseClick(results->BackBt, Qt::LeftButton);

        // A leg of each means of transport, with its route or its explanation and its settings,
        // then with each note.
        newChain(p, page, "Plads", passenger ? "2" : "12");
        QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
        const QStringList modes = passenger ? QStringList{"Bil", "Bus", "Tog", "Færge", "Fly"}
                                            : QStringList{"Varebil", "Lastbil", "Godstog", "Godsfærge", "Fragtskib"};
        for (const bool route : {false, true}) {
            QTest::mouseClick(route ? page->AfstShowBt : page->AfstHideBt, Qt::LeftButton);
            for (const QString &mode : modes) {
                STEP(pick(page->eType, mode));
                const QString where = mode + (route ? " med turforløb" : " med forklaring");
                STEP(check(where));
                for (QFrame *note : {page->VehShareNote, page->RoadDistanceNote, page->DrivingPatternNote, page->LightGoodsNote}) {
                    if (!note)
                        continue;
                    note->show();
                    STEP(check(where + " og en note"));
                    note->hide();
                }
            }
        }
        QVERIFY2(p.ui.messages().isEmpty(), qPrintable(p.ui.messages().join('\n')));
    }

    // København to Odense by car for two persons, everything chosen in the lists. The road
    // distance 1 / 87 / 1246 / 301 tenths of a km (rural, urban, motorway, urban motorway)
    // gives 163,5 km split 0,1 / 5,3 / 76,2 / 18,4 % (the last the rest to 100).
    void passengerCarLegCalculatedAndShown()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Passenger);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Møde", "2");
        QVERIFY(!page->ResultBt->isEnabled());

        STEP(pick(page->eType, "Bil"));
        QVERIFY(page->eNavnPBil->isVisible());
        QCOMPARE(legs.asString("Navn"), QString("EURO6B Benzin under 1,4 l")); // the catalogue's default
        STEP(pickPlace(page->VisFraBy, page->FraLookup, "København"));
        STEP(pickPlace(page->VisTilBy, page->TilLookup, "Odense"));
        QCOMPARE(legs.asDouble("Dist"), 163.5);
        QCOMPARE(legs.asDouble("DPctVejL"), 0.1);
        QCOMPARE(legs.asDouble("DPctVejB"), 5.3);
        QCOMPARE(legs.asDouble("DPctMotL"), 76.2);
        QCOMPARE(legs.asDouble("DPctMotB"), 18.4);

        STEP(pick(page->eNavnPBil, "EURO6D Diesel op til 2,0 l"));
        QCOMPARE(legs.asString("Navn"), QString("EURO6D Diesel op til 2,0 l"));
        QCOMPARE(legs.asString("Fuel"), QString("Diesel"));
        QCOMPARE(legs.asDouble("BlgAbs"), 2.0); // the chain fills its own car
        QCOMPARE(page->VehShare1Value->text(), QString("100"));
        QVERIFY(page->Panel_VehShare1->isVisible());
        QCOMPARE(page->VehShare1Label->text(), QString("bilens energiforbrug og emissioner"));

        QTest::mouseClick(page->CalcBt, Qt::LeftButton);
        QVERIFY2(p.ui.messages().isEmpty(), qPrintable(p.ui.messages().join("\n")));
        QVERIFY(legs.asBool("EmisCalc"));
        QCOMPARE(w.Pages->currentWidget(), static_cast<QWidget *>(w.ResultPage));
        QVERIFY(!w.ScenarioBar->isVisible()); // one "Luk" only: the page's
        QVERIFY(w.ResultPage->CloseBt->isVisible());
        db::Dataset &perLeg = w.resultQueries().T3Query();
        QCOMPARE(perLeg.recordCount(), 1);
        QVERIFY(perLeg.valueAt(0, "co2").toDouble() > 0);
        QCOMPARE(w.ResultPage->Tabs[2].table->model()->rowCount(), 1);

        // Back to the trip definition; the results can be shown again.
        QTest::mouseClick(w.ResultPage->BackBt, Qt::LeftButton);
        QCOMPARE(w.Pages->currentWidget(), static_cast<QWidget *>(page));
        QVERIFY(w.ScenarioBar->isVisible());
        QVERIFY(page->ResultBt->isEnabled());
        QTest::mouseClick(page->ResultBt, Qt::LeftButton);
        QCOMPARE(w.Pages->currentWidget(), static_cast<QWidget *>(w.ResultPage));
        QCOMPARE(perLeg.recordCount(), 1);
        QVERIFY(p.ui.messages().isEmpty());

        // A typed distance makes the leg's results stale: its numbers turn red and a later run
        // counts it only if its model computes it again.
        QTest::mouseClick(w.ResultPage->BackBt, Qt::LeftButton);
        QTest::mouseClick(page->AfstShowBt, Qt::LeftButton);
        page->D_edit->setFocus();
        page->D_edit->selectAll();
        QTest::keyClicks(page->D_edit, "200");
        QTest::keyClick(page->D_edit, Qt::Key_Return);
        QCOMPARE(legs.asDouble("Dist"), 200.0);
        QVERIFY(!legs.asBool("EmisCalc"));
        QCOMPARE(page->eDelTur->palette().color(QPalette::Text), QColor(255, 0, 0));
        QVERIFY(p.ui.messages().isEmpty());

        // A new leg shows nothing of the car: no share figure, no car in the share's text.
        QTest::mouseClick(page->NavNyDelturBt, Qt::LeftButton);
        QCOMPARE(legs.asInt("Deltur"), 2);
        QVERIFY(!page->Panel_VehShare1->isVisible() && !page->Panel_VehShare2->isVisible());
        QCOMPARE(page->VehShare1Label->text(), QString("transportmidlets energiforbrug og emissioner"));
    }

    // A coach, a van and a lorry between the same places, chosen in the lists, calculated and
    // shown on the result page.
    void roadLegsCalculatedAndShown_data()
    {
        QTest::addColumn<bool>("passenger");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("vehicle");
        QTest::newRow("coach") << true << "3" << "Bus" << "Fjernbus 2-akslet (op til 18 t), EURO VI";
        QTest::newRow("van") << false << "0,3" << "Varebil" << "EURO6D Diesel varebil N1-II (1305-1760 kg)";
        QTest::newRow("lorry") << false << "12" << "Lastbil" << "Vogntog 34-40 t, Euro V";
    }
    void roadLegsCalculatedAndShown()
    {
        QFETCH(bool, passenger);
        QFETCH(QString, load);
        QFETCH(QString, mode);
        QFETCH(QString, vehicle);
        Program p;
        TripWindow &w = p.chooseSide(passenger ? Side::Passenger : Side::Freight);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        STEP(legToOdense(p, page, "Tur", load, mode));
        QCOMPARE(legs.asDouble("Dist"), 163.5);
        QComboBox *list = mode == "Bus" ? page->eNavnPbus : mode == "Varebil" ? page->eNavnVBil : page->eNavnLbil;
        STEP(pick(list, vehicle));
        QCOMPARE(legs.asString("Navn"), vehicle);

        QTest::mouseClick(page->CalcBt, Qt::LeftButton);
        QVERIFY2(p.ui.messages().isEmpty(), qPrintable(p.ui.messages().join("\n")));
        QVERIFY(legs.asBool("EmisCalc"));
        QVERIFY(legs.asDouble("CO2Land") > 0 && legs.asDouble("MjLand") > 0);
        QCOMPARE(w.Pages->currentWidget(), static_cast<QWidget *>(w.ResultPage));
        db::Dataset &perLeg = w.resultQueries().T3Query();
        QCOMPARE(perLeg.recordCount(), 1);
        QVERIFY(perLeg.valueAt(0, "co2").toDouble() > 0);
        QCOMPARE(w.ResultPage->Tabs[2].table->model()->rowCount(), 1);
    }

    // A flight and a ferry crossing, each chosen in its list and calculated: the flight takes
    // its route's distance, the ferry the chain's share of the whole ferry.
    void passengerFlightAndFerryLegsCalculatedAndShown()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Passenger);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Rejse", "2");

        STEP(pick(page->eType, "Fly"));
        STEP(pick(page->eNavnPfly, "CPH-AAL A320"));
        QCOMPARE(legs.asString("Navn"), QString("CPH-AAL A320"));
        QCOMPARE(legs.asString("FraBy"), QString("København")); // the route's places
        QCOMPARE(legs.asString("TilBy"), QString("Aalborg"));
        QCOMPARE(legs.asDouble("Dist"), 238.3);
        QCOMPARE(legs.asDouble("BlgAbs"), 117.0);

        // A chain of its own, so that the crossing does not start where the flight ended.
        newChain(p, page, "Ferie", "2");
        STEP(pick(page->eType, "Færge"));
        STEP(pick(page->eNavnPfrg, "Prinsesse Benedikte, Rødbyhavn-Puttgarden"));
        QCOMPARE(legs.asString("Navn"), QString("Prinsesse Benedikte, Rødbyhavn-Puttgarden"));
        QVERIFY(legs.asDouble("VehShare") > 0);

        STEP(calculateAll(p, w, 2));
        legs.first();
        QVERIFY(legs.asBool("EmisCalc"));
        QCOMPARE(legs.asDouble("Dist"), 238.3);
        QVERIFY(legs.asDouble("Energi") >= 72620.9); // the route's energy, upstream included when counted
        QCOMPARE(legs.asDouble("COby"), 0.0);
        legs.next();
        QVERIFY(legs.asBool("EmisCalc"));
        QVERIFY(legs.asDouble("CO2Land") > 0);
        QCOMPARE(legs.asDouble("DPctLand"), 1.0);
    }

    // Train legs made through the lists: the product, then the stations its lists offer;
    // calculated without a message and shown, each with its distance along the rails.
    void passengerTrainLegCalculatedAndShown_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("km");
        QTest::addColumn<bool>("routeText");
        QTest::newRow("regional train") << "Regionaltog" << "København" << "Roskilde" << 31.34 << true;
        QTest::newRow("S-train") << "Stog" << "Nørreport" << "Hellerup" << 6.47 << false;
        // 0.94 km between the stations, with the M1/M2 common section scaled to its published
        // 7.69 km from the 7.00 km of the stations' distances: 0.94 x 7.69 / 7.00.
        QTest::newRow("metro") << "Metro" << "Nørreport" << "Kongens Nytorv" << 1.033 << false;
    }
    void passengerTrainLegCalculatedAndShown()
    {
        QFETCH(QString, product);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, km);
        QFETCH(bool, routeText);
        Program p;
        TripWindow &w = p.chooseSide(Side::Passenger);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Pendling", "1");

        STEP(pick(page->eType, "Tog"));
        STEP(pick(page->eNavnPTog, product));
        QCOMPARE(legs.asString("Navn"), product);
        STEP(pickPlace(page->VisFraBy, page->FraLookup, from));
        STEP(pickPlace(page->VisTilBy, page->TilLookup, to));

        STEP(calculateAll(p, w, 1));
        QVERIFY(legs.asBool("EmisCalc"));
        QVERIFY2(qAbs(legs.asDouble("Dist") - km) < 0.01, qPrintable(QString::number(legs.asDouble("Dist"))));
        QCOMPARE(legs.asString("Segmenter").startsWith(from + " - "), routeText);
    }

    // A freight ferry crossing and a cargo ship, each chosen in its list and calculated.
    void freightFerryAndShipLegsCalculatedAndShown()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Freight);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Eksport", "12");

        STEP(pick(page->eType, "Godsfærge"));
        STEP(pick(page->eNavnGfrg, "Gedser-Rostock, Berlin"));
        QCOMPARE(legs.asString("Navn"), QString("Gedser-Rostock, Berlin"));
        QVERIFY(legs.asDouble("VehShare") > 0);

        QTest::mouseClick(page->NavNyDelturBt, Qt::LeftButton);
        STEP(pick(page->eType, "Fragtskib"));
        // Ship sizes are listed in number order.
        QVERIFY(page->eNavnFskb->findText("Bulkskib 2000 t") < page->eNavnFskb->findText("Bulkskib 10000 t"));
        QVERIFY(page->eNavnFskb->findText("Bulkskib 10000 t") < page->eNavnFskb->findText("Bulkskib 150000 t"));
        STEP(pick(page->eNavnFskb, "Container 1000 TEU"));
        QCOMPARE(legs.asString("Navn"), QString("Container 1000 TEU"));

        STEP(calculateAll(p, w, 2));
        for (int i = 0; i < 2; ++i) {
            legs.setRecNo(i);
            QVERIFY(legs.asBool("EmisCalc"));
            QCOMPARE(legs.asDouble("DPctLand"), 1.0);
        }
    }

    // A freight train from Padborg to Taulov behind one electric locomotive, the train chosen in
    // its list and the stations in the freight stations' lists: the route over the network, and
    // grams of CO2 per tonne-km of the order published for European rail freight (Umweltbundesamt
    // 2018: 18 g for an average German freight train).
    void freightTrainLegCalculatedAndShown()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Freight);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Transit", "480");

        STEP(pick(page->eType, "Godstog"));
        STEP(pick(page->eNavnGtog, "Godstog, 1 ellok"));
        QCOMPARE(legs.asInt("NavnID"), 2);
        QCOMPARE(legs.asDouble("BlgMax"), 750.0); // the list's own weights
        QCOMPARE(legs.asDouble("BlgAbs"), 480.0);
        // Only the freight stations are offered.
        STEP(pickPlace(page->VisFraBy, page->FraLookup, "Padborg", false));
        QCOMPARE(page->FraLookup->count(), 14);
        STEP(pickPlace(page->VisTilBy, page->TilLookup, "Taulov", false));

        STEP(calculateAll(p, w, 1));
        QVERIFY(legs.asBool("EmisCalc"));
        QVERIFY(legs.asDouble("Dist") > 90 && legs.asDouble("Dist") < 110); // 97 km by the Padborg line
        QCOMPARE(legs.asDouble("VehShare"), 100.0);
        QVERIFY(legs.asString("Segmenter").startsWith("Padborg - "));
        QVERIFY(!legs.asString("ElProdData").isEmpty());
        const double gPerTonneKm =
            (legs.asDouble("CO2By") * legs.asDouble("DPctBy") + legs.asDouble("CO2Land") * legs.asDouble("DPctLand")) / 480;
        QVERIFY2(gPerTonneKm > 3 && gPerTonneKm < 40, qPrintable(QString::number(gPerTonneKm)));
    }

    // A user-defined train on each side, its type picked and its distance typed under the
    // advanced settings: computed over that distance without the network.
    void userDefinedTrainLegsCalculatedAndShown()
    {
        for (Side side : {Side::Passenger, Side::Freight}) {
            Program p;
            TripWindow &w = p.chooseSide(side);
            TripDefinitionPage *page = w.TripPage;
            db::Dataset &legs = w.session().TureT;
            const bool passenger = side == Side::Passenger;
            newChain(p, page, "Egen tur", passenger ? "2" : "300");
            QLineEdit *distance = passenger ? page->Dist_tog : page->dist_tog;
            if (passenger) {
                STEP(pick(page->eType, "Tog"));
                QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
                QTest::mouseClick(page->SetBrugerLitra, Qt::LeftButton);
                STEP(pick(page->VisBrugerLitra, "IC3, 1 togsæt"));
                QCOMPARE(legs.asInt("NavnID"), 1);
                QCOMPARE(legs.asDouble("BlgMax"), 144.0);
                QCOMPARE(legs.asDouble("BlgAbs"), 76.0); // 53 % of the seats, to whole persons
            } else {
                STEP(pick(page->eType, "Godstog"));
                STEP(pick(page->eNavnGtog, "Godstog, 1 diesellok"));
                QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
                QTest::mouseClick(page->AdvTogSettings, Qt::LeftButton);
            }
            QVERIFY(legs.asBool("BrugerLitra"));
            QVERIFY(distance->isVisible() && distance->isEnabled());
            distance->setFocus();
            distance->selectAll();
            QTest::keyClicks(distance, "200");
            QTest::keyClick(distance, Qt::Key_Return);
            QCOMPARE(legs.asDouble("Dist"), 200.0);

            STEP(calculateAll(p, w, 1));
            QVERIFY(legs.asBool("EmisCalc"));
            QCOMPARE(legs.asDouble("Dist"), 200.0);
            QCOMPARE(legs.asDouble("DPctLand"), 1.0);
            // Per km of the train, for the chain's share: an IC3 unit's 21.9869 g CO2 and 0.297121 MJ
            // per seat-km (1.20 l of diesel per km over 144 seats) for 2 of 76 persons, with the
            // passenger train's 3.6 % taken off; one diesel locomotive's 122.46 x 750^0.5 / 1000 kg
            // of fuel per km at 3170 g CO2 and 42.7 MJ per kg, for 300 of 480 tonnes.
            const double fuel = 122.46 * std::sqrt(750.0) / 1000;
            const double co2 = passenger ? 21.9869 * 144 * 2 / 76 / 1.036 : 3170 * fuel * 300 / 480;
            const double mj = passenger ? 0.297121 * 144 * 2 / 76 / 1.036 : 42.7 * fuel * 300 / 480;
            QVERIFY2(qAbs(legs.asDouble("CO2Land") / co2 - 1) < 1e-5, qPrintable(QString::number(legs.asDouble("CO2Land"))));
            QVERIFY2(qAbs(legs.asDouble("MjLand") / mj - 1) < 1e-5, qPrintable(QString::number(legs.asDouble("MjLand"))));
        }
    }

    // A user's freight train shows in its settings the drive its calculation uses: behind one
    // electric locomotive electricity, the one fuel its list offers, and the calculation books
    // electricity; behind one diesel locomotive diesel.
    void freightTrainSettingsShowItsDrive_data()
    {
        QTest::addColumn<QString>("train");
        QTest::addColumn<QString>("fuel");
        QTest::newRow("electric locomotive") << "Godstog, 1 ellok" << "El";
        QTest::newRow("diesel locomotive") << "Godstog, 1 diesellok" << "Diesel";
    }
    void freightTrainSettingsShowItsDrive()
    {
        QFETCH(QString, train);
        QFETCH(QString, fuel);
        Program p;
        TripWindow &w = p.chooseSide(Side::Freight);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Egen tur", "300");
        STEP(pick(page->eType, "Godstog"));
        STEP(pick(page->eNavnGtog, train));
        QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
        QTest::mouseClick(page->AdvTogSettings, Qt::LeftButton);
        QComboBox *fuels = page->DBLookupComboBox1;
        QVERIFY(fuels->isVisible() && fuels->isEnabled());
        QCOMPARE(fuels->currentText(), fuel);
        fuels->showPopup();
        QStringList offered;
        for (int i = 0; i < fuels->count(); ++i)
            offered << fuels->itemText(i);
        QCOMPARE(offered, QStringList{fuel});
        fuels->hidePopup();
        QCoreApplication::processEvents();
        QCOMPARE(fuels->currentText(), fuel);

        typeInto(page->dist_tog, "200");
        QTest::keyClick(page->dist_tog, Qt::Key_Return);
        STEP(calculateAll(p, w, 1));
        QCOMPARE(!legs.asString("ElProdData").isEmpty(), fuel == QLatin1String("El"));
    }

    // A speed and a road-type share typed on the leg page go into the next calculation: more
    // of the car's drive on rural roads at 90 km/h changes its rural emissions.
    void roadEditsRecalculated()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Passenger);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        STEP(legToOdense(p, page, "Møde", "2", "Bil"));
        STEP(calculateAll(p, w, 1));
        const double before = legs.asDouble("CO2Land");

        QTest::mouseClick(w.ResultPage->BackBt, Qt::LeftButton);
        QTest::mouseClick(page->AfstShowBt, Qt::LeftButton);
        for (auto [edit, text] : {std::pair{page->H1_edit, "90"}, std::pair{page->S1, "20"}}) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QCOMPARE(legs.asDouble("HastLand"), 90.0);
        QCOMPARE(legs.asDouble("DPctVejL"), 20.0);
        // The rural motorway share is the rest.
        QVERIFY(qAbs(legs.asDouble("DPctMotL") - (100 - 20 - legs.asDouble("DPctVejB") - legs.asDouble("DPctMotB"))) < 1e-9);
        QVERIFY(!legs.asBool("EmisCalc"));
        STEP(calculateAll(p, w, 1));
        QVERIFY(legs.asBool("EmisCalc"));
        QVERIFY(legs.asDouble("CO2Land") != before);
    }

    // The ferry's occupancy typed on the leg page (passenger: at once; freight: with its OK)
    // changes the chain's share of the ferry, and the next calculation books that share.
    void ferryLoadsRecalculated_data()
    {
        QTest::addColumn<bool>("passenger");
        QTest::addColumn<QString>("ferry");
        QTest::newRow("passenger ferry") << true << "Prinsesse Benedikte, Rødbyhavn-Puttgarden";
        QTest::newRow("freight ferry") << false << "Gedser-Rostock, Berlin";
    }
    void ferryLoadsRecalculated()
    {
        QFETCH(bool, passenger);
        QFETCH(QString, ferry);
        Program p;
        TripWindow &w = p.chooseSide(passenger ? Side::Passenger : Side::Freight);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Overfart", passenger ? "2" : "12");
        STEP(pick(page->eType, passenger ? "Færge" : "Godsfærge"));
        STEP(pick(passenger ? page->eNavnPfrg : page->eNavnGfrg, ferry));
        STEP(calculateAll(p, w, 1));
        const double shareBefore = legs.asDouble("VehShare");
        const double co2Before = legs.asDouble("CO2Land");

        QTest::mouseClick(w.ResultPage->BackBt, Qt::LeftButton);
        QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
        // Half the room for cars (passenger) or lorries (freight) taken.
        QLineEdit *onBoard = page->ferryRows[0].abs;
        QVERIFY(onBoard->isVisible());
        const QString half = QString::number(qRound(legs.asDouble("BlgOMax") / 2));
        onBoard->setFocus();
        onBoard->selectAll();
        QTest::keyClicks(onBoard, half);
        QTest::keyClick(onBoard, Qt::Key_Return);
        if (!passenger) {
            QCOMPARE(legs.asDouble("VehShare"), shareBefore); // only OK counts
            QVERIFY(page->BitBtn9->isVisible());
            QTest::mouseClick(page->BitBtn9, Qt::LeftButton);
            QVERIFY(!page->BitBtn9->isVisible());
        }
        QCOMPARE(legs.asDouble("BlgOAbs"), half.toDouble());
        const double shareAfter = legs.asDouble("VehShare");
        QVERIFY(shareAfter > 0 && shareAfter != shareBefore);
        STEP(calculateAll(p, w, 1));
        QVERIFY(legs.asBool("EmisCalc"));
        // The ferry's own emissions are the same: the chain's part follows its share.
        QVERIFY(qAbs(legs.asDouble("CO2Land") / co2Before - shareAfter / shareBefore) < 1e-4);
    }

    // The boarding list "Ombord" shows the leg's boarding by its text as soon as the leg is
    // shown, as an entry of the list, also when the list was last opened on a ferry of another
    // kind and held that kind's entries only. Seven persons on a conventional ferry board by bus.
    void boardingListShowsItsText_data() { test::addSideRows(); }
    void boardingListShowsItsText()
    {
        QFETCH(Side, side);
        Program p;
        TripWindow &w = p.chooseSide(side);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        ui::LookupComboBox *ombord = page->EditOmbord;
        QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
        if (side == Side::Freight) {
            newChain(p, page, "Overfart", "12");
            STEP(pick(page->eType, "Godsfærge"));
            STEP(pick(page->eNavnGfrg, "Gedser-Rostock, Berlin"));
            QVERIFY(ombord->isVisible());
            QVERIFY(!legs.asString("Ombord").isEmpty());
            QCOMPARE(ombord->currentText(), legs.asString("Ombord"));
            QVERIFY(ombord->currentIndex() >= 0);
            return;
        }
        newChain(p, page, "Hurtigt", "2");
        STEP(pick(page->eType, "Færge"));
        STEP(pick(page->eNavnPfrg, "Express 4, Aarhus-Sjællands Odde"));
        QVERIFY(ombord->isVisible());
        QCOMPARE(ombord->currentText(), QString("Bil"));
        ombord->showPopup();
        QCOMPARE(ombord->count(), 3); // the fast ferry's three ways on board
        ombord->hidePopup();
        QCoreApplication::processEvents();
        QCOMPARE(ombord->currentText(), QString("Bil"));

        newChain(p, page, "Gruppe", "7");
        STEP(pick(page->eType, "Færge"));
        STEP(pick(page->eNavnPfrg, "Øresundslinjen, Helsingør-Helsingborg"));
        QCOMPARE(legs.asInt("Ombord"), 3);
        QCOMPARE(ombord->currentText(), QString("Bus"));
        QVERIFY(ombord->currentIndex() >= 0);
        // Leaving the leg and coming back.
        QTest::mouseClick(page->NavFirstBt, Qt::LeftButton);
        QCOMPARE(ombord->currentText(), QString("Bil"));
        QTest::mouseClick(page->NavLastBt, Qt::LeftButton);
        QCOMPARE(ombord->currentText(), QString("Bus"));
        // Opened, the list holds the conventional ferry's entries, and "Bus" once.
        ombord->showPopup();
        QStringList entries;
        for (int i = 0; i < ombord->count(); ++i)
            entries << ombord->itemText(i);
        QCOMPARE(entries.count("Bus"), 1);
        QCOMPARE(ombord->currentText(), QString("Bus"));
        STEP(pickInOpenList(ombord, "Fodgænger"));
        QCOMPARE(legs.asInt("Ombord"), 1);
        QCOMPARE(ombord->currentText(), QString("Fodgænger"));
    }

    // Boarding on foot fills in the walk-on passenger the chain needs, and the panel's figures
    // follow it: 1 car with 1 person on a ferry of 41 passenger places leaves 40 walk-on places,
    // 1 of them taken (2,5 %), and 1 + 1 = 2 persons are on board (2 of 41: 4,9 %). The walk-on
    // passenger takes 0,1 of the 1,1 car units on board: the chain's share is 100 / 11 %.
    void walkingOnCountsInTheFerryPanel()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Passenger);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Overfart", "1");
        STEP(pick(page->eType, "Færge"));
        STEP(pick(page->eNavnPfrg, "Prinsesse Benedikte, Rødbyhavn-Puttgarden"));
        QCOMPARE(legs.asInt("Ombord"), 2); // by car
        // What is on board, as the user would have typed it.
        legs.edit();
        test::setValues(legs, {{"BlgOMax", 100.0}, {"BlgOAbs", 1.0}, {"BlgMaxPers", 5.0}, {"BlgAbsPers", 1.0},
                               {"BlgMax", 41.0}, {"BlgAbs", 1.0}, {"BlgMaxFod", 40.0}, {"BlgAbsFod", 0.0},
                               {"BlgAbsBusO", 0.0}, {"BlgMaxBus", 54.0}, {"BlgAbsBus", 0.0}, {"BlgAbsLbil", 0.0}});
        legs.post();
        page->advancedSettings = true;
        UpdateTripView(w.session());
        QVERIFY(page->EditOmbord->isVisible());
        p.ui.clear();
        STEP(pick(page->EditOmbord, "Fodgænger"));

        QCOMPARE(p.ui.messages(), QStringList{"Der er valgt ombordstigning som fodgænger, men der er angivet \"0\" "
                                              "landgangspassagerer på færgen. Antal landgangspassager er ændret til 1\n\n"
                                              "Ret denne værdier til så den svarer til de faktiske forhold"});
        // Max, number and % of "Landgangspass." and "Pasagerer i alt".
        auto shown = [page](int row) {
            const LoadRow &r = page->ferryRows[size_t(row)];
            return QStringList{r.max->text(), r.abs->text(), r.pct->text()};
        };
        QCOMPARE(shown(2), (QStringList{"40", "1", "2,5"}));
        QCOMPARE(shown(3), (QStringList{"41", "2", "4,9"}));
        QVERIFY(qAbs(legs.asDouble("VehShare") - 100.0 / 11) < 1e-9);
    }

    // A user's car ferry for lorries as made (8 lorries of 40 t, 4 car units each, 5 on board) on
    // a leg: 20 of 32 car units, 62,5 %. Given 6 lorries in its editor and stored with "Ja", the
    // leg shows 24 of 32 car units, 75 %, and the tonnes of 6 lorries of 18 t of 8 of 24 t.
    void freightFerryPanelFollowsItsEditor()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Freight);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        models::BGFrgCore &editor = *p.start.freightSet().models.BGFrgF;
        editor.FormShow(); // the car ferry tab
        editor.NavInsert();
        const QString ferry = editor.Gfrg.asString("Navn");
        p.ui.answerButton(ui::Yes);
        QVERIFY(editor.ok());

        newChain(p, page, "Overfart", "18");
        STEP(pick(page->eType, "Godsfærge"));
        STEP(pick(page->eNavnGfrg, ferry));
        QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
        const LoadRow &lorries = page->ferryRows[0];
        auto shown = [&lorries] { return QStringList{lorries.max->text(), lorries.abs->text(), lorries.pct->text()}; };
        QCOMPARE(shown(), (QStringList{"32", "20", "62,5"}));

        editor.FormShow();
        QVERIFY(editor.Gfrg.locate("Navn", ferry));
        QVERIFY(editor.enterField(models::BGFrgCore::Field::Lorries));
        editor.lorriesFinished("6");
        editor.calculate();
        p.ui.clear();
        p.ui.answerButton(ui::Yes);
        QVERIFY(editor.ok());
        QCOMPARE(p.ui.messages().last(), "Følgende godsfærge(r) blev opdateret\n" + ferry + "\n");
        QVERIFY(legs.locate("Navn", ferry));
        QCOMPARE(shown(), (QStringList{"32", "24", "75"}));
        QCOMPARE(legs.asDouble("BlgMax"), 8 * 24.0);
        QCOMPARE(legs.asDouble("BlgAbs"), 6 * 18.0);
    }

    // The electricity window opens from the car's button and stays open beside the trip
    // window; picking a method in the car's list writes it into the leg without moving the
    // window's view, whose user-defined row is being edited.
    void electricityWindowAndMethodList()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Passenger);
        TripDefinitionPage *page = w.TripPage;
        db::Dataset &legs = w.session().TureT;
        newChain(p, page, "Møde", "1");
        STEP(pick(page->eType, "Bil"));
        QTest::mouseClick(page->AdvShowBt, Qt::LeftButton);
        QVERIFY(page->BilElEmissionBt->isVisible());

        app::TElProdF *elWindow = p.start.passengerSet().ElProdF.get();
        QVERIFY(!elWindow->isVisible());
        QTest::mouseClick(page->BilElEmissionBt, Qt::LeftButton);
        QVERIFY(elWindow->isVisible());
        QVERIFY(!elWindow->isModal());

        db::Dataset &view = elWindow->StromPro;
        view.setRecNo(2);
        view.edit();
        view.setValue("gCO2/kWh", 300);
        STEP(pick(page->BilElproduktion, "Marginal elproduktion"));
        QCOMPARE(legs.asInt("Elprod"), 1);
        QCOMPARE(legs.asString("Elprodtxt"), QString("Marginal elproduktion"));
        QCOMPARE(view.recNo(), 2);
        QVERIFY(view.isEditing());
        QCOMPARE(view.asInt("gCO2/kWh"), 300);
        QVERIFY(p.ui.messages().isEmpty());
    }

    // A vessel editor's button shows its note and then opens the editor; the freight train's
    // electricity button opens the electricity window with no note.
    void editorButtonsExplainThenOpen_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<bool>("ship");
        QTest::addColumn<QString>("note");
        QTest::newRow("passenger ferry") << Side::Passenger << false << "I det følgende vindue kan der tilføjes nye færger";
        QTest::newRow("freight ferry") << Side::Freight << false << "I det følgende vindue kan der tilføjes nye godsfærger";
        QTest::newRow("cargo ship") << Side::Freight << true << "I det følgende vindue kan der tilføjes nye fragtskibe";
    }

    void editorButtonsExplainThenOpen()
    {
        QFETCH(Side, side);
        QFETCH(bool, ship);
        QFETCH(QString, note);
        Program p;
        TripWindow &w = p.chooseSide(side);
        TripDefinitionPage *page = w.TripPage;
        newChain(p, page, "Rute", "1");
        p.ui.clear();
        QStringList opened; // what was open when each editor was asked for
        w.showFerryEditor = [&] { opened << "ferry after " + p.ui.messages().join("|"); };
        w.showShipEditor = [&] { opened << "ship after " + p.ui.messages().join("|"); };
        (ship ? page->CargoShipEditorBt : page->FerryEditorBt)->click();
        QCOMPARE(p.ui.messages().size(), 1);
        QVERIFY2(p.ui.messages().first().startsWith(note), qPrintable(p.ui.messages().first()));
        QCOMPARE(opened, QStringList{QString(ship ? "ship after " : "ferry after ") + p.ui.messages().first()});
    }

    void freightTrainElectricityButton()
    {
        Program p;
        TripWindow &w = p.chooseSide(Side::Freight);
        TripDefinitionPage *page = w.TripPage;
        newChain(p, page, "Gods", "10");
        p.ui.clear();
        app::TElProdF *elWindow = p.start.freightSet().ElProdF.get();
        QVERIFY(!elWindow->isVisible());
        page->GTogElEmissionBt->click();
        QVERIFY(elWindow->isVisible());
        QVERIFY(p.ui.messages().isEmpty());
    }
};

QTEST_MAIN(TestTripGui)
#include "tst_tripgui.moc"
