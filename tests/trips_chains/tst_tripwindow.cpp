// The trip windows offscreen: chains and legs made through the buttons, and the view that
// follows the current leg.
#include "app/appservices.h"
#include "common/legfields.h"
#include "models/road/tpbilf.h"
#include "platform/db/dataset.h"
#include "platform/ui/numberinput.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/calc/legcheck.h"
#include "trips/gui/trippage.h"
#include "trips/gui/tripwindow.h"
#include "trips/scenario.h"
#include "trips/tripsession.h"
#include "trips/tripview.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <QCheckBox>

using namespace vorn;
using namespace vorn::trips;

Q_DECLARE_METATYPE(vorn::Side)

namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

struct Window {
    explicit Window(Side side) : app(app::DataFolder(tree.root()), ui)
    {
        test::createLegDatabase(app.folder.workingDb(side), side);
        if (side == Side::Passenger)
            w = std::make_unique<TPTureF>(app);
        else
            w = std::make_unique<TGTureF>(app);
        w->show();
        // Active, as under the user's hand: focus changes finish edits.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->FormActivate();
        page = w->TripPage;
    }

    db::Dataset &legs() { return w->session().TureT; }

    // A new chain through its button: its name, then its persons or tonnes.
    void newChain(const QString &name, const QString &load)
    {
        ui.answerText(name);
        ui.answerText(load);
        QTest::mouseClick(page->NavNyTurBt, Qt::LeftButton);
    }

    // Chain area buttons that can be pressed, by name.
    QStringList enabledButtons() const
    {
        QStringList out;
        for (QPushButton *b : {page->NavNyTurBt, page->BtEditKaedeTxt, page->NavKopierBt, page->NavNyDelturBt,
                               page->NavResetBt, page->NavDeleteBt, page->NavFirstBt, page->NavPriorBt,
                               page->NavNextBt, page->NavLastBt})
            if (b->isEnabled())
                out << b->objectName();
        return out;
    }

    QColor numberColour() const { return page->eDelTur->palette().color(QPalette::Text); }

    test::DataTree tree;
    ui::ScriptedUi ui;
    app::AppServices app;
    std::unique_ptr<TripWindow> w;
    TripDefinitionPage *page = nullptr;
};

// The mode's entry in the mode list, as a user picks it.
void chooseMode(TripDefinitionPage *page, const QString &type)
{
    const int i = page->eType->findText(type);
    QVERIFY(i >= 0);
    page->eType->setCurrentIndex(i);
    emit page->eType->activated(i);
}

// A passenger car leg for two persons, posted, with its settings shown; in a scenario file
// saved as plan.VPDat when asked. The database file that holds the leg.
QString carLegForTwo(Window &f, bool scenario)
{
    f.newChain("Ud", "2");
    f.legs().edit();
    test::setValues(f.legs(), {{"Type", "Bil"}, {"BlgMax", 5.0}, {"BlgAbs", 2.0}, {"L100Km", 6.5}});
    f.legs().post();
    f.page->advancedSettings = true;
    UpdateTripView(f.w->session());
    if (!scenario)
        return f.app.folder.workingDb(Side::Passenger);
    const QString plan = f.tree.path("brugerdata/person/plan.VPDat");
    f.ui.answerText(plan);
    f.w->SaveAsBtClick();
    return plan;
}

// Types text into an edit of the window, finished by Tab or left in the edit.
void typeInto(QLineEdit *e, const QString &text, bool tab)
{
    QVERIFY2(e->isVisible() && e->isEnabled(), qPrintable(e->objectName()));
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    if (tab)
        QTest::keyClick(e, Qt::Key_Tab);
}

const QString kUnsaved = "Der er turkæder, som ikke er gemt i et scenario. Vil du afslutte alligevel?";

} // namespace

class TestTripWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void chainsAndLegsThroughTheButtons_data()
    {
        test::addSideRows(test::SideColumn{"load", "2", "12,5"}, test::SideColumn{"type", "Bus", "Lastbil"},
                          test::SideColumn{"list", 2, 2});
    }
    void chainsAndLegsThroughTheButtons()
    {
        QFETCH(Side, side);
        QFETCH(QString, load);
        QFETCH(QString, type);
        QFETCH(int, list);
        Window f(side);
        TripDefinitionPage *p = f.page;
        QCOMPARE(f.enabledButtons(), (QStringList{"NavNyTurBt", "BtEditKaedeTxt"}));

        f.ui.answerText("Hjem");
        f.ui.answerText(load);
        QTest::mouseClick(p->NavNyTurBt, Qt::LeftButton);
        QCOMPARE(f.legs().recordCount(), 1);
        QCOMPARE(p->eTurnr->text(), QString("1"));
        QCOMPARE(p->eDelTur->text(), QString("1"));
        QCOMPARE(p->DBEditKaede_txt->text(), QString("Hjem"));
        QCOMPARE(p->ChainLoadEdit->text(), load);
        QCOMPARE(f.numberColour(), kRed);
        QCOMPARE(f.enabledButtons(),
                 (QStringList{"NavNyTurBt", "BtEditKaedeTxt", "NavKopierBt", "NavNyDelturBt", "NavResetBt", "NavDeleteBt"}));
        QCOMPARE(f.w->focusWidget(), static_cast<QWidget *>(p->eType));

        QTest::mouseClick(p->NavNyDelturBt, Qt::LeftButton);
        QCOMPARE(f.legs().recordCount(), 2);
        QCOMPARE(p->eDelTur->text(), QString("2"));
        QVERIFY(p->NavFirstBt->isEnabled() && p->NavPriorBt->isEnabled());
        QVERIFY(!p->NavNextBt->isEnabled() && !p->NavLastBt->isEnabled());

        QTest::mouseClick(p->NavFirstBt, Qt::LeftButton);
        QCOMPARE(p->eDelTur->text(), QString("1"));
        QVERIFY(!p->NavFirstBt->isEnabled() && !p->NavPriorBt->isEnabled());
        QVERIFY(p->NavNextBt->isEnabled() && p->NavLastBt->isEnabled());

        // A computed leg shows green numbers; the next one is still red.
        f.legs().edit();
        f.legs().setValue("EmisCalc", true);
        f.legs().post();
        UpdateTripView(f.w->session());
        QCOMPARE(f.numberColour(), kGreen);
        QCOMPARE(p->eTurnr->palette().color(QPalette::Text), kGreen);
        QTest::mouseClick(p->NavNextBt, Qt::LeftButton);
        QCOMPARE(p->eDelTur->text(), QString("2"));
        QCOMPARE(f.numberColour(), kRed);

        // The mode's vehicle list is the one shown, after the move as well.
        chooseMode(p, type);
        QTest::mouseClick(p->NavPriorBt, Qt::LeftButton);
        QVERIFY(p->vehicleLists[size_t(list)]->isHidden());
        QTest::mouseClick(p->NavLastBt, Qt::LeftButton);
        QCOMPARE(f.legs().asString("Type"), type);
        for (size_t i = 1; i < p->vehicleLists.size(); ++i)
            QCOMPARE(p->vehicleLists[i]->isHidden(), int(i) != list);
        QVERIFY(!p->RoadTypePanel->isHidden());

        // "Slet deltur" removes the current leg; the passenger results no longer match.
        f.w->scenario().view().resultEnabled = true;
        QTest::mouseClick(p->NavDeleteBt, Qt::LeftButton);
        QCOMPARE(f.legs().recordCount(), 1);
        QCOMPARE(p->eDelTur->text(), QString("1"));
        QCOMPARE(f.w->scenario().view().resultEnabled, side != Side::Passenger);
        QVERIFY(!p->NavFirstBt->isEnabled() && !p->NavLastBt->isEnabled());
        QVERIFY(f.ui.messages().isEmpty());
    }

    void renameAndCopyThroughTheButtons()
    {
        Window f(Side::Passenger);
        TripDefinitionPage *p = f.page;
        f.ui.answerText("Ud");
        f.ui.answerText("3");
        QTest::mouseClick(p->NavNyTurBt, Qt::LeftButton);
        f.ui.answerText("Ferie");
        QTest::mouseClick(p->BtEditKaedeTxt, Qt::LeftButton);
        QCOMPARE(p->DBEditKaede_txt->text(), QString("Ferie"));
        QTest::mouseClick(p->NavKopierBt, Qt::LeftButton);
        QCOMPARE(f.legs().recordCount(), 2);
        QCOMPARE(p->eTurnr->text(), QString("2"));
        QCOMPARE(p->DBEditKaede_txt->text(), QString("Ferie"));
        QCOMPARE(f.w->focusWidget(), static_cast<QWidget *>(p->BtEditKaedeTxt));
    }

    // The passenger "Nulstil deltur" acts as the mouse button goes down and keeps the From place.
    void resetOnMouseDown()
    {
        Window f(Side::Passenger);
        TripDefinitionPage *p = f.page;
        f.ui.answerText("Ud");
        f.ui.answerText("1");
        QTest::mouseClick(p->NavNyTurBt, Qt::LeftButton);
        f.legs().edit();
        f.legs().setValue("FraBy", "Odense");
        f.legs().setValue("TilBy", "Nyborg");
        f.legs().setValue("Type", "Bil");
        f.legs().post();
        QTest::mousePress(p->NavResetBt, Qt::LeftButton);
        QCOMPARE(p->VisFraBy->text(), QString("Odense"));
        QCOMPARE(p->VisTilBy->text(), QString());
        QCOMPARE(p->eType->currentText(), QString());
        QVERIFY(!f.legs().isEditing());
        QTest::mouseRelease(p->NavResetBt, Qt::LeftButton);
    }

    // Without a leg the means of transport cannot be chosen: the user is sent to "Ny turkæde".
    void noChainWhenChoosingAMode()
    {
        Window f(Side::Freight);
        TripDefinitionPage *p = f.page;
        QTest::mouseClick(p->eType, Qt::LeftButton);
        QCOMPARE(f.ui.messages(),
                 QStringList{"Klik på knappen \"Ny turkæde\" til venstre på skærmen for at oprette en ny tur."});
        QVERIFY(f.legs().isEmpty());
        QVERIFY(!f.legs().isEditing());
        QCOMPARE(f.w->focusWidget(), static_cast<QWidget *>(p->NavNyTurBt));
    }

    // A typed distance goes through the range check into the leg and replaces the route, once
    // the edit is finished: nothing is checked while it is being typed.
    void typedDistance()
    {
        Window f(Side::Passenger);
        TripDefinitionPage *p = f.page;
        f.ui.answerText("Ud");
        f.ui.answerText("1");
        QTest::mouseClick(p->NavNyTurBt, Qt::LeftButton);
        f.legs().edit();
        f.legs().setValue("FraBy", "Odense");
        f.legs().setValue("TilBy", "Nyborg");
        f.legs().setValue("Dist", 30.0);
        f.legs().post();
        p->routeDetails = true;
        UpdateTripView(f.w->session());
        p->D_edit->setFocus();
        p->D_edit->selectAll();
        QTest::keyClicks(p->D_edit, "35.5");
        QCOMPARE(p->D_edit->text(), QString("35,5"));
        QCOMPARE(f.legs().asDouble("Dist"), 30.0);
        QCOMPARE(p->VisFraBy->text(), QString("Odense"));
        QTest::keyClick(p->D_edit, Qt::Key_Return);
        QCOMPARE(f.ui.shown().size(), 2); // the two questions of the new chain
        QCOMPARE(f.legs().asDouble("Dist"), 35.5);
        QVERIFY(f.legs().isNull("FraBy"));
        QCOMPARE(p->VisFraBy->text(), QString());
        // Moving on stores it.
        QTest::mouseClick(p->NavNyDelturBt, Qt::LeftButton);
        QVERIFY(!f.legs().isEditing());
        f.legs().refresh();
        QCOMPARE(f.legs().valueAt(0, "Dist").toDouble(), 35.5);
    }

    // Every kind of number edit of the page, typed key by key and finished: "." is the decimal
    // comma, nothing typed is dropped, a range check asks only once the number is whole, and a
    // text the field cannot take is answered while the leg keeps its value.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("shown"); // messages, and the titles of number dialogs
        const QString nan = "Der skal tastes et tal.";
        const QStringList none;
        QTest::newRow("speed typed in full") << "H1_edit" << "80" << none << "HastLand" << QVariant(80.0) << none;
        QTest::newRow("speed out of range") << "H1_edit" << "140" << QStringList{"90"} << "HastLand" << QVariant(90.0)
                                            << QStringList{"Hastigheden er sat til  140"};
        QTest::newRow("distance with a point") << "D_edit" << "1.5" << none << "Dist" << QVariant(1.5) << none;
        QTest::newRow("distance in letters") << "D_edit" << "abc" << QStringList{"20"} << "Dist" << QVariant(20.0)
                                             << QStringList{"Afstanden er sat til  abc"};
        QTest::newRow("frost") << "BilTemp" << "-5" << none << "Temp" << QVariant(-5.0) << none;
        QTest::newRow("too warm") << "BilTemp" << "25" << QStringList{"15"} << "Temp" << QVariant(15.0)
                                  << QStringList{"Udetemperaturen er sat til  25"};
        QTest::newRow("electricity per km") << "ElPerKm" << "0.17" << none << "ElPerKm" << QVariant(double(0.17f)) << none;
        QTest::newRow("negative extra consumption")
            << "Mode1OvrForbrugPct" << "-5" << none << "OvrForbrugPct" << QVariant(4.0)
            << QStringList{"Feltet \"Ekstra forbrug (%)\" kan ikke være -5. Der skal tastes et tal mellem 0 og 100."};
        QTest::newRow("odometer above its limit") << "PbilSlitage" << "200000" << none << "Slitage" << QVariant(160000.0)
                                                  << none;
        QTest::newRow("odometer in letters") << "PbilSlitage" << "12a" << none << "Slitage" << QVariant(9000.0)
                                             << QStringList{nan};
        QTest::newRow("negative share")
            << "S1" << "-5" << none << "DPctVejL" << QVariant(0.0)
            << QStringList{"Feltet \"Øvrige veje, Land (%)\" kan ikke være -5. Der skal tastes et tal mellem 0 og 100."};
    }
    void typedNumbers()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, answers);
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        QFETCH(QStringList, shown);
        Window f(Side::Passenger);
        TripDefinitionPage *p = f.page;
        f.newChain("Ud", "1");
        f.legs().edit();
        f.legs().setValue("Type", "Bil");
        f.legs().setValue("OvrForbrugPct", 4.0);
        f.legs().setValue("Slitage", 9000.0);
        for (const char *share : {"DPctVejL", "DPctVejB", "DPctMotL", "DPctMotB"})
            f.legs().setValue(share, 0.0);
        f.legs().post();
        p->routeDetails = true;
        p->advancedSettings = true;
        UpdateTripView(f.w->session());
        f.ui.clear();
        for (const QString &a : answers)
            f.ui.answerText(a);

        auto *e = p->findChild<QLineEdit *>(edit);
        QVERIFY(e && e->isVisible());
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, typed);
        QVERIFY(f.ui.shown().isEmpty()); // nothing asked while typing
        QCOMPARE(e->text(), QString(typed).replace('.', ','));
        QTest::keyClick(e, Qt::Key_Return);
        QStringList seen;
        for (const ui::Shown &x : f.ui.shown())
            seen << (x.kind == ui::Shown::InputBox ? x.title : x.text);
        QCOMPARE(seen, shown);
        QCOMPARE(f.legs().asDouble(field), stored.toDouble());
        QCOMPARE(f.ui.unusedAnswers(), 0);
    }

    // One road-type share is the rest to 100: typed shares recompute it and the route between
    // two places no longer holds.
    void roadTypeShareRest_data()
    {
        QTest::addColumn<QString>("mark"); // the residual's mark, clicked first ("" keeps Cs3)
        QTest::addColumn<QStringList>("typing"); // edit=text, in order
        QTest::addColumn<QString>("restField");
        QTest::addColumn<double>("rest");
        QTest::addColumn<QStringList>("messages");
        const QString negative = "Residualen i feltet: \"Motorveje, Land\" er mindre end 0, hvilket ikke er tilladt.\n\n"
                                 "Reducer tallet i et af de tre øvrige felter.";
        QTest::newRow("motorway rural is the rest") << "" << QStringList{"S1=30", "S2=10", "S4=20"} << "DPctMotL" << 40.0
                                                    << QStringList{};
        QTest::newRow("a negative rest is told") << "" << QStringList{"S1=60", "S2=30", "S4=20"} << "DPctMotL" << -10.0
                                                 << QStringList{negative};
        QTest::newRow("urban motorway marked") << "cs4" << QStringList{"S1=50", "S3=12,5"} << "DPctMotB" << 37.5
                                               << QStringList{};
    }
    void roadTypeShareRest()
    {
        QFETCH(QString, mark);
        QFETCH(QStringList, typing);
        QFETCH(QString, restField);
        QFETCH(double, rest);
        QFETCH(QStringList, messages);
        Window f(Side::Passenger);
        TripDefinitionPage *p = f.page;
        f.newChain("Ud", "1");
        f.legs().edit();
        for (const char *field : {"DPctVejL", "DPctVejB", "DPctMotL", "DPctMotB"})
            f.legs().setValue(field, 0.0);
        f.legs().setValue("FraBy", "Odense");
        f.legs().setValue("TilBy", "Nyborg");
        f.legs().setValue("Type", "Bil");
        f.legs().post();
        p->routeDetails = true;
        UpdateTripView(f.w->session());
        f.ui.clear();
        if (!mark.isEmpty())
            QTest::mouseClick(p->findChild<QRadioButton *>(mark), Qt::LeftButton);
        for (const QString &step : typing) {
            auto *edit = p->findChild<QLineEdit *>(step.section('=', 0, 0));
            QVERIFY(edit && edit->isEnabled());
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, step.section('=', 1));
            QTest::keyClick(edit, Qt::Key_Return); // on to the next share
        }
        QCOMPARE(f.legs().asDouble(restField), rest);
        QVERIFY(!p->findChild<QLineEdit *>(mark == "cs4" ? "S4" : "S3")->isEnabled());
        QVERIFY(f.legs().isNull("FraBy") && f.legs().isNull("TilBy"));
        QCOMPARE(f.ui.messages(), messages);
        // Moving on stores the typed shares with the rest.
        QTest::mouseClick(p->NavNyDelturBt, Qt::LeftButton);
        f.legs().refresh();
        QCOMPARE(f.legs().valueAt(0, restField).toDouble(), rest);
        QCOMPARE(f.legs().valueAt(0, "DPctVejL").toDouble(), typing.first().section('=', 1).toDouble());
    }

    // The freight ferry's loads count once confirmed: typing shows "OK", which works out the
    // share; without lorry room on the ferry nothing is worked out and "OK" stays.
    // 10 car units of lorries, 20 t each, 5 car units of other traffic, 2 car units per lorry of
    // the kind on board and a chain of 15 t: 15 / 20 * 10 / (5 + 10) * 2 / 10 = 0.1.
    void freightFerryLoadsCountOnOk_data()
    {
        QTest::addColumn<double>("lorryRoom"); // BlgOMax
        QTest::addColumn<bool>("okStays");
        QTest::addColumn<double>("share");
        QTest::newRow("no lorry room") << 0.0 << true << 0.0;
        QTest::newRow("ferry with lorries") << 40.0 << false << 10.0;
    }
    void freightFerryLoadsCountOnOk()
    {
        QFETCH(double, lorryRoom);
        QFETCH(bool, okStays);
        QFETCH(double, share);
        Window f(Side::Freight);
        TripDefinitionPage *p = f.page;
        f.newChain("Færgen", "15");
        f.legs().edit();
        f.legs().setValue("Type", "Godsfærge");
        f.legs().setValue("Navn", "Færgen");
        f.legs().setValue("BlgOMax", lorryRoom);
        f.legs().setValue("BlgLBilMax", 25.0);
        f.legs().setValue("BlgLbilAbs", 20.0);
        f.legs().setValue("BlgAbsBil", 5.0);
        f.legs().setValue("OmbordPBE", 2.0);
        f.legs().post();
        QTest::mouseClick(p->AdvShowBt, Qt::LeftButton);
        QLineEdit *lorries = p->ferryRows[0].abs;
        QVERIFY(lorries->isVisible() && !p->BitBtn9->isVisible());
        lorries->setFocus();
        QTest::keyClicks(lorries, "10");
        QVERIFY(p->BitBtn9->isVisible());
        QCOMPARE(f.legs().asDouble("VehShare"), 0.0); // not before OK
        QTest::mouseClick(p->BitBtn9, Qt::LeftButton);
        QCOMPARE(p->BitBtn9->isVisible(), okStays);
        // Worked out in single precision, as the panel always has.
        QVERIFY2(qAbs(f.legs().asDouble("VehShare") - share) < 1e-5, qPrintable(f.legs().displayText("VehShare")));
        QVERIFY(f.ui.messages().isEmpty());
    }

    // "Luk" and the window's own close ask first when legs would be lost with the working
    // database; "Nej" keeps the window, "Ja" ends the program.
    void closingAsksWhenLegsWouldBeLost_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<bool>("legs");
        QTest::addColumn<bool>("scenario");
        QTest::addColumn<bool>("byButton"); // "Luk", else the window manager's close
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("ends");
        QTest::newRow("no legs") << Side::Passenger << false << false << true << 0 << false << true;
        QTest::newRow("legs, Nej") << Side::Passenger << true << false << true << int(ui::No) << true << false;
        QTest::newRow("legs, Ja") << Side::Passenger << true << false << true << int(ui::Yes) << true << true;
        QTest::newRow("freight window closed, Nej") << Side::Freight << true << false << false << int(ui::No) << true
                                                    << false;
        QTest::newRow("legs saved in a scenario") << Side::Freight << true << true << true << 0 << false << true;
    }
    void closingAsksWhenLegsWouldBeLost()
    {
        QFETCH(Side, side);
        QFETCH(bool, legs);
        QFETCH(bool, scenario);
        QFETCH(bool, byButton);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, ends);
        Window f(side);
        int ended = 0;
        f.w->endProgram = [&ended] { ++ended; };
        if (legs) {
            f.newChain("Hjem", "2");
        }
        if (scenario) {
            f.ui.answerText(f.tree.path("brugerdata/gods/plan.VGDat"));
            f.w->SaveAsBtClick();
        }
        f.ui.clear();
        if (answer)
            f.ui.answerButton(ui::Button(answer));
        if (byButton)
            QTest::mousePress(f.w->BitBtn3, Qt::LeftButton);
        else
            f.w->close();
        QCOMPARE(f.ui.messages(), asked ? QStringList{"Der er turkæder, som ikke er gemt i et scenario. Vil du afslutte "
                                                     "alligevel?"}
                                        : QStringList{});
        if (asked)
            QCOMPARE(f.ui.shown().first().buttons, int(ui::Yes | ui::No));
        QCOMPARE(ended, ends ? 1 : 0);
        QCOMPARE(f.w->isVisible(), !ends);
    }

    // Every way out of the window stores a change of the current leg first, as moving to
    // another leg does, also a number still in its edit; the question about legs that are not
    // saved comes only when the working database holds them.
    void closingStoresThePendingEdit_data()
    {
        QTest::addColumn<QString>("way"); // "Luk", the window's own close, or "Luk scenario"
        QTest::addColumn<bool>("scenario");
        QTest::addColumn<bool>("tab"); // the number finished by Tab, else still in its edit
        QTest::addColumn<int>("answer"); // to the question, 0 when none is asked
        QTest::addColumn<bool>("ends");
        QTest::newRow("Luk, scenario") << "Luk" << true << true << 0 << true;
        QTest::newRow("Luk, scenario, no Tab") << "Luk" << true << false << 0 << true;
        QTest::newRow("window closed, scenario") << "close" << true << true << 0 << true;
        QTest::newRow("window closed, scenario, no Tab") << "close" << true << false << 0 << true;
        QTest::newRow("Luk scenario") << "scenario" << true << false << 0 << false;
        QTest::newRow("Luk, working database, Ja") << "Luk" << false << true << int(ui::Yes) << true;
        QTest::newRow("Luk, working database, Nej") << "Luk" << false << true << int(ui::No) << false;
        QTest::newRow("window closed, working database, Nej") << "close" << false << false << int(ui::No) << false;
    }
    void closingStoresThePendingEdit()
    {
        QFETCH(QString, way);
        QFETCH(bool, scenario);
        QFETCH(bool, tab);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        Window f(Side::Passenger);
        int ended = 0;
        f.w->endProgram = [&ended] { ++ended; };
        const QString file = carLegForTwo(f, scenario);
        f.ui.clear();
        typeInto(f.page->findChild<QLineEdit *>("BilBlgAbs"), "3", tab);
        if (answer)
            f.ui.answerButton(ui::Button(answer));
        if (way == "Luk")
            QTest::mousePress(f.w->BitBtn3, Qt::LeftButton);
        else if (way == "close")
            f.w->close();
        else
            QTest::mouseClick(f.w->CloseBt, Qt::LeftButton);
        QCOMPARE(f.ui.messages(), answer ? QStringList{kUnsaved} : QStringList{});
        QCOMPARE(ended, ends ? 1 : 0);
        QCOMPARE(f.w->isVisible(), !ends);
        QCOMPARE(test::storedLegField(file, Side::Passenger, 1, 1, "BlgAbs").toDouble(), 3.0);
        if (way == "scenario")
            QVERIFY(f.legs().isEmpty()); // back on the emptied working database
    }

    // A change that cannot be stored on the way out is not lost unseen: a typed text the field
    // refuses gets its message and the window stays; a failing post is reported and the user is
    // asked whether to end all the same.
    void closingWithAChangeThatCannotBeStored_data()
    {
        QTest::addColumn<bool>("postFails");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("text refused") << false << 0 << false;
        QTest::newRow("post fails, Nej") << true << int(ui::No) << false;
        QTest::newRow("post fails, Ja") << true << int(ui::Yes) << true;
    }
    void closingWithAChangeThatCannotBeStored()
    {
        QFETCH(bool, postFails);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        Window f(Side::Passenger);
        int ended = 0;
        f.w->endProgram = [&ended] { ++ended; };
        const QString file = carLegForTwo(f, true);
        f.ui.clear();
        if (postFails) {
            test::execSql(file, "CREATE TRIGGER nej BEFORE UPDATE ON Pture BEGIN SELECT RAISE(ABORT, 'skrivebeskyttet'); END");
            typeInto(f.page->findChild<QLineEdit *>("BilBlgAbs"), "3", true);
        } else {
            typeInto(f.page->findChild<QLineEdit *>("L100Km"), "abc", false);
        }
        if (postFails)
            f.ui.answerButton(ui::Ok); // the error report
        if (answer)
            f.ui.answerButton(ui::Button(answer));
        f.w->close();
        if (postFails) {
            QCOMPARE(f.ui.messages().size(), 2);
            QCOMPARE(f.ui.shown().first().messageKind, ui::MessageKind::Error);
            QVERIFY2(f.ui.messages().first().contains("skrivebeskyttet"), qPrintable(f.ui.messages().first()));
            QCOMPARE(f.ui.messages().last(), kUnsaved);
        } else {
            QCOMPARE(f.ui.messages(), QStringList{"Der skal tastes et tal."});
            QCOMPARE(f.page->findChild<QLineEdit *>("L100Km")->text(), QString("6,5"));
        }
        QCOMPARE(ended, ends ? 1 : 0);
        QCOMPARE(f.w->isVisible(), !ends);
        QCOMPARE(test::storedLegField(file, Side::Passenger, 1, 1, "BlgAbs").toDouble(), 2.0);
        QCOMPARE(test::storedLegField(file, Side::Passenger, 1, 1, "L100Km").toDouble(), 6.5);
        if (ends)
            return;
        // Still there to be put right; closed again, the window goes.
        if (postFails) {
            QCOMPARE(f.legs().state(), db::DsState::Edit);
            QCOMPARE(f.legs().asDouble("BlgAbs"), 3.0);
            test::execSql(file, "DROP TRIGGER nej");
        }
        f.ui.clear();
        f.w->close();
        QCOMPARE(f.ui.messages(), QStringList{});
        QCOMPARE(ended, 1);
        QCOMPARE(test::storedLegField(file, Side::Passenger, 1, 1, "BlgAbs").toDouble(), postFails ? 3.0 : 2.0);
    }

    // A number that its field cannot hold (beyond a Single, or beyond a whole-number type), or
    // that the run would refuse in it, is refused in the edit, and the leg keeps its value: every
    // number edit of either window bound to a Single or a whole-number field. The message names
    // the field's caption, the number typed and the range.
    void numbersBeyondTheirFieldAreRefused_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // the number in the message; empty: a text that is no number
        QTest::addColumn<bool>("singleTakes");
        QTest::addColumn<bool>("wholeTakes");
        for (Side side : {Side::Passenger, Side::Freight}) {
            const QString s = side == Side::Passenger ? "passenger " : "freight ";
            auto row = [&](const char *name) { return &QTest::newRow(qPrintable(s + name)); };
            *row("1e308") << side << "1e308" << "1E308" << false << false;
            *row("-1e39") << side << "-1e39" << "-1E39" << false << false;
            *row("3.5e38") << side << "3.5e38" << "3,5E38" << false << false;
            *row("3.4e38") << side << "3.4e38" << "3,4E38" << false << false;
            *row("beyond a Long") << side << "3000000000" << "3000000000" << false << false;
            *row("largest Long") << side << "2147483647" << "2147483647" << false << true;
            *row("largest the run takes") << side << "1e9" << "" << true << true;
            *row("beyond a double") << side << "1e999" << "" << false << false;
        }
    }
    void numbersBeyondTheirFieldAreRefused()
    {
        QFETCH(Side, side);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, singleTakes);
        QFETCH(bool, wholeTakes);
        // Each edit's caption and the most its field takes.
        const QMap<QString, std::pair<QString, QString>> edits{
            {"L100Km", {"Brændstof (l/100 km)", "1000000000"}},
            {"ElPerKm", {"El (kWh/km)", "1000000000"}},
            {"HybridKmEL", {"Hybrid, el-km", "1000000000"}},
            {"GTogLokomotiver", {"Lokomotiver", "2147483647"}},
        };
        Window f(side);
        TripDefinitionPage *p = f.page;
        f.newChain("Ud", "2");
        f.legs().edit();
        f.legs().setValue("Type", side == Side::Passenger ? "Bil" : "Godstog");
        f.legs().post();
        QStringList checked;
        for (QLineEdit *e : p->findChildren<QLineEdit *>()) {
            ui::LineEditLink *link = p->linkOf(e);
            if (!link || e->isReadOnly())
                continue;
            const int at = legFieldPosition(side, link->field());
            QVERIFY(at >= 0);
            const LegFieldType type = legFields(side)[size_t(at)].type;
            if (type != LegFieldType::Single && type != LegFieldType::Long)
                continue;
            QVERIFY2(edits.contains(e->objectName()), qPrintable(e->objectName()));
            checked << e->objectName();
            f.legs().edit();
            f.legs().setValue(link->field(), 7.0);
            f.legs().post();
            f.ui.clear();
            // Typed and finished (the edit may be on a panel that is not shown).
            e->setText(ui::typedNumberText(typed));
            emit e->textEdited(e->text());
            emit e->editingFinished();
            const bool whole = type == LegFieldType::Long;
            const bool takes = whole ? wholeTakes : singleTakes;
            const auto [caption, most] = edits.value(e->objectName());
            const QString message = takes ? QString()
                                    : shown.isEmpty()
                                        ? QString("Der skal tastes et tal.")
                                        : QString("Feltet \"%1\" kan ikke være %2. Der skal tastes et %3tal mellem 0 og %4.")
                                              .arg(caption, shown, whole ? "helt " : "", most);
            QCOMPARE(f.ui.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
            const double v = ui::readTypedNumber(typed).value;
            const double expected = !takes ? 7.0 : type == LegFieldType::Single ? double(float(v)) : v;
            QVERIFY2(f.legs().asDouble(link->field()) == expected,
                     qPrintable(e->objectName() + ": " + f.legs().displayText(link->field())));
            if (!takes)
                QCOMPARE(e->text(), QString("7"));
            f.legs().post();
        }
        const QStringList expected = side == Side::Passenger ? QStringList{"L100Km", "ElPerKm", "HybridKmEL"}
                                                              : QStringList{"GTogLokomotiver"};
        for (const QString &name : expected)
            QVERIFY2(checked.contains(name), qPrintable(checked.join(", ")));
    }

    // Every number edit whose field the run bounds takes the largest number the run takes and
    // refuses the first one beyond at once, naming its caption and the range, while the leg keeps
    // its value; the run, given the refused number as a file may hold it, refuses it too, and
    // prints it as it was typed.
    void editsTakeWhatTheRunTakes_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QVariantMap>("leg"); // the leg's values before typing
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message"); // the edit's answer to the refused number
        QTest::addColumn<QString>("run"); // the run's refusal of the refused number
        const Side P = Side::Passenger;
        const Side G = Side::Freight;
        const QVariantMap petrol{{"Type", "Bil"}, {"FuelType", "Benzin"}, {"Anv_L100Km", true}};
        const QVariantMap electric{{"Type", "Bil"}, {"FuelType", "El"}, {"Anv_ElPerKm", true}};
        const QVariantMap hybrid{{"Type", "Bil"}, {"FuelType", "Hybrid"}, {"Anv_HybridKmEL", true}};
        const QVariantMap car{{"Type", "Bil"}, {"MedregnOvrForbrug", true}};
        const QVariantMap bus{{"Type", "Bus"}, {"MedregnTomKorsel", true}};
        const QVariantMap train{{"Type", "Tog"}, {"BrugerLitra", true}};
        const QVariantMap ship{{"Type", "Fragtskib"}};
        const QVariantMap van{{"Type", "Varebil"}};
        const QVariantMap lorry{{"Type", "Lastbil"}, {"MedregnOvrForbrug", true}};
        const QVariantMap goodsTrain{{"Type", "Godstog"}, {"BrugerLitra", true}};
        const QVariantMap ferry{{"Type", "Godsfærge"}};
        const QString fuel = "Feltet \"Brændstof (l/100 km)\" ";
        const QString toBillion = "Der skal tastes et tal mellem 0 og 1000000000.";
        const QString toHundred = "Der skal tastes et tal mellem 0 og 100.";
        QTest::newRow("fuel use, largest") << P << petrol << "L100Km" << "1e9" << "1.0000001e9"
                                           << fuel + "kan ikke være 1000000100. " + toBillion
                                           << fuel + "er 1000000100, men må højst være 1000000000.";
        QTest::newRow("fuel use 1e30") << P << petrol << "L100Km" << "6.5" << "1e30" << fuel + "kan ikke være 1E30. " + toBillion
                                       << fuel + "er 1E30, men må højst være 1000000000.";
        QTest::newRow("fuel use below 0") << P << petrol << "L100Km" << "0" << "-5" << fuel + "kan ikke være -5. " + toBillion
                                          << fuel + "er -5, men må ikke være negativt.";
        QTest::newRow("electricity per km") << P << electric << "ElPerKm" << "1e9" << "1e10"
                                            << "Feltet \"El (kWh/km)\" kan ikke være 10000000000. " + toBillion
                                            << "Feltet \"El (kWh/km)\" er 10000000000, men må højst være 1000000000.";
        QTest::newRow("hybrid electric km") << P << hybrid << "HybridKmEL" << "0" << "-0.5"
                                            << "Feltet \"Hybrid, el-km\" kan ikke være -0,5. " + toBillion
                                            << "Feltet \"Hybrid, el-km\" er -0,5, men må ikke være negativt.";
        QTest::newRow("extra consumption") << P << car << "Mode1OvrForbrugPct" << "100" << "100.01"
                                           << "Feltet \"Ekstra forbrug (%)\" kan ikke være 100,01. " + toHundred
                                           << "Feltet \"Ekstra forbrug (%)\" er 100,01, men skal ligge mellem 0 og 100.";
        QTest::newRow("empty running of a bus") << P << bus << "Mode2TomkorselPct" << "0" << "-0.5"
                                                << "Feltet \"Tomkørsel (%)\" kan ikke være -0,5. " + toHundred
                                                << "Feltet \"Tomkørsel (%)\" er -0,5, men skal ligge mellem 0 og 100.";
        QTest::newRow("road share") << P << car << "S1" << "100" << "100.5"
                                    << "Feltet \"Øvrige veje, Land (%)\" kan ikke være 100,5. " + toHundred
                                    << "Feltet \"Øvrige veje, Land (%)\" er 100,5, men skal ligge mellem 0 og 100.";
        QTest::newRow("odometer") << P << car << "PbilSlitage" << "160000" << "-1"
                                  << "Feltet \"Kilometerstand (km)\" kan ikke være -1. Der skal tastes et tal mellem 0 og 160000."
                                  << "Feltet \"Kilometerstand (km)\" er -1, men må ikke være negativt.";
        QTest::newRow("persons before the car") << P << car << "BilBlgAbs" << "5" << "6"
                                                << "Feltet \"Personer i bilen\" kan ikke være 6. Der skal tastes et tal mellem 1 og 5."
                                                << "Feltet \"Personer i bilen\" er 6, men skal ligge mellem 1 og 5.";
        QTest::newRow("user-defined train") << P << train << "Dist_tog" << "1e9" << "1000000001"
                                            << "Feltet \"Afstand (km)\" kan ikke være 1000000001. Der skal tastes et tal mellem 1 og 1000000000."
                                            << "Feltet \"Afstand (km)\" er 1000000001, men må højst være 1000000000.";
        QTest::newRow("sailing distance") << G << ship << "SejlDistance" << "1e9" << "1000000001"
                                          << "Feltet \"Sejldistance (km)\" kan ikke være 1000000001. Der skal tastes et tal større end 0 og højst 1000000000."
                                          << "Feltet \"Sejldistance (km)\" er 1000000001, men må højst være 1000000000.";
        QTest::newRow("sailing no distance") << G << ship << "SejlDistance" << "0.001" << "0"
                                             << "Feltet \"Sejldistance (km)\" kan ikke være 0. Der skal tastes et tal større end 0 og højst 1000000000."
                                             << "Feltet \"Sejldistance (km)\" er 0, men skal være større end 0.";
        QTest::newRow("user-defined freight train") << G << goodsTrain << "dist_tog" << "1e9" << "1e308"
                                                    << "Feltet \"Afstand (km)\" kan ikke være 1E308. Der skal tastes et tal mellem 1 og 1000000000."
                                                    << "Feltet \"Afstand (km)\" er 1E308, men må højst være 1000000000.";
        QTest::newRow("van odometer") << G << van << "VbilSlitage" << "0" << "-1e39"
                                      << "Feltet \"Kilometerstand (km)\" kan ikke være -1E39. Der skal tastes et tal mellem 0 og 160000."
                                      << "Feltet \"Kilometerstand (km)\" er -1E39, men må ikke være negativt.";
        QTest::newRow("lorry extra consumption") << G << lorry << "Mode2OvrForbrugPct" << "100" << "101"
                                                 << "Feltet \"Ekstra forbrug (%)\" kan ikke være 101. " + toHundred
                                                 << "Feltet \"Ekstra forbrug (%)\" er 101, men skal ligge mellem 0 og 100.";
        QTest::newRow("lorry road share") << G << lorry << "S4" << "0" << "-5"
                                          << "Feltet \"Motorveje, By (%)\" kan ikke være -5. " + toHundred
                                          << "Feltet \"Motorveje, By (%)\" er -5, men skal ligge mellem 0 og 100.";
        QTest::newRow("lorries on a ferry") << G << ferry << "FrgBlgAbsO" << "1e9" << "1.5e9"
                                            << "Feltet \"Antal lastbiler (pbe)\" kan ikke være 1500000000. " + toBillion
                                            << "Feltet \"Antal lastbiler (pbe)\" er 1500000000, men må højst være 1000000000.";
        QTest::newRow("load per lorry on a ferry") << G << ferry << "frgBlgAbs" << "0" << "-5"
                                                   << "Feltet \"Last på lastbil\" kan ikke være -5. " + toBillion
                                                   << "Feltet \"Last på lastbil\" er -5, men må ikke være negativt.";
        QTest::newRow("locomotives") << G << goodsTrain << "GTogLokomotiver" << "2147483647" << "2147483648"
                                     << "Feltet \"Lokomotiver\" kan ikke være 2147483648. Der skal tastes et helt tal mellem 0 og 2147483647."
                                     << "Feltet \"Lokomotiver\" holder et tal, som feltet ikke kan rumme.";
    }
    void editsTakeWhatTheRunTakes()
    {
        QFETCH(Side, side);
        QFETCH(QVariantMap, leg);
        QFETCH(QString, edit);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        QFETCH(QString, run);
        Window f(side);
        db::Dataset &legs = f.legs();
        f.newChain("Ud", "2");
        legs.edit();
        for (auto it = leg.cbegin(); it != leg.cend(); ++it)
            legs.setValue(it.key(), it.value());
        legs.post();
        auto *e = f.page->findChild<QLineEdit *>(edit);
        QVERIFY(e);
        ui::LineEditLink *link = f.page->linkOf(e);
        QVERIFY(link);
        const QString field = link->field();
        const bool single = legFields(side)[size_t(legFieldPosition(side, field))].type == LegFieldType::Single;
        const auto held = [single](const QString &typed) {
            const double v = ui::readTypedNumber(typed).value;
            return single ? double(float(v)) : v;
        };
        // Typed and finished (the edit may be on a panel that is not shown).
        const auto finish = [&f, e](const QString &typed) {
            f.ui.clear();
            e->setText(ui::typedNumberText(typed));
            emit e->textEdited(e->text());
            emit e->editingFinished();
        };
        const int mode = TransportModeNo(side, leg.value("Type").toString());
        LegNumberCheck check(side);

        finish(accepted);
        QCOMPARE(f.ui.messages(), QStringList{});
        QCOMPARE(legs.asDouble(field), held(accepted));
        QCOMPARE(check.checkField(legs, mode, field), QString());

        finish(refused);
        QCOMPARE(f.ui.messages(), QStringList{message});
        QCOMPARE(legs.asDouble(field), held(accepted));
        QCOMPARE(e->text(), legs.displayText(field));

        legs.edit();
        legs.setValue(field, ui::readTypedNumber(refused).value);
        QCOMPARE(check.checkField(legs, mode, field), run);
        legs.cancel();
    }

    // A failing activation (here the working database has no leg table) is told once; the
    // window steps back, and showing it again tries once more.
    void anActivationErrorIsShownOnce()
    {
        test::DataTree tree;
        ui::ScriptedUi ui;
        app::AppServices app(app::DataFolder(tree.root()), ui);
        QFile db(app.folder.workingDb(Side::Passenger));
        QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate)); // a database without tables
        db.close();
        TPTureF w(app);
        w.show();
        w.FormActivate();
        QCOMPARE(ui.messages().size(), 1);
        QVERIFY(!w.isVisible());
        w.FormActivate(); // the activation that closing the message box brings
        QCOMPARE(ui.messages().size(), 1);
        w.show();
        w.FormActivate();
        QCOMPARE(ui.messages().size(), 2);
    }

    // The user's occupancy box of a train acts on its click: the metro note the first time, and
    // the occupancy edit follows the box at once.
    void trainOccupancyBoxActsOnItsClick()
    {
        Window f(Side::Passenger);
        TripDefinitionPage *p = f.page;
        f.newChain("Ud", "1");
        f.ui.clear();
        p->SetUserBlg->click();
        QVERIFY(f.legs().asBool("UserBlg"));
        QVERIFY(p->TogBlgPct->isEnabled());
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().startsWith("Belægningsgrad i Metro medregner både sidde- og ståpladser."));
        p->SetUserBlg->click();
        QVERIFY(!f.legs().asBool("UserBlg"));
        QVERIFY(!p->TogBlgPct->isEnabled());
        p->SetUserBlg->click();
        QVERIFY(p->TogBlgPct->isEnabled());
        QCOMPARE(f.ui.messages().size(), 1); // once per window
    }

    // The freight train's own-load box enables its two edits at once, when the weight on the
    // hook shows a value.
    void freightTrainLoadBoxActsOnItsClick()
    {
        Window f(Side::Freight);
        TripDefinitionPage *p = f.page;
        f.newChain("Ud", "100");
        p->GTogUserBlg->setEnabled(true);
        p->GTogUserBlg->click();
        QVERIFY(f.legs().asBool("UserBlg"));
        QVERIFY(!p->GTogVaegtPaaKrog->isEnabled()); // no weight shown yet
        p->GTogUserBlg->click();
        f.legs().edit();
        f.legs().setValue("BlgMax", 750.0);
        p->GTogUserBlg->click();
        QVERIFY(p->GTogVaegtPaaKrog->isEnabled());
        QVERIFY(p->GTogBrugerLast->isEnabled());
        p->GTogUserBlg->click();
        QVERIFY(!p->GTogVaegtPaaKrog->isEnabled());
        QVERIFY(!p->GTogBrugerLast->isEnabled());
        QVERIFY(f.ui.messages().isEmpty());
    }

    // Without a chain a click on a place display sends the user to "Ny turkæde", once.
    void placesWithoutAChain_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<bool>("to");
        QTest::newRow("passenger from") << Side::Passenger << false;
        QTest::newRow("passenger to") << Side::Passenger << true;
        QTest::newRow("freight from") << Side::Freight << false;
        QTest::newRow("freight to") << Side::Freight << true;
    }
    void placesWithoutAChain()
    {
        QFETCH(Side, side);
        QFETCH(bool, to);
        Window f(side);
        PlaceDisplay *display = to ? f.page->VisTilBy : f.page->VisFraBy;
        QVERIFY(display->isEnabled());
        QTest::mouseClick(display, Qt::LeftButton);
        QCOMPARE(f.ui.messages().size(), 1);
        QVERIFY(f.ui.messages().first().startsWith("Klik på knappen \"Ny turkæde\""));
        QVERIFY(display->isVisible());
    }

    // Number displays are wide enough for their values.
    void numbersShowWhole()
    {
        Window f(Side::Passenger);
        f.ui.answerText("Stor");
        f.ui.answerText("9999999");
        f.ui.answerButton(ui::Yes); // more than 5 persons
        QTest::mouseClick(f.page->NavNyTurBt, Qt::LeftButton);
        QLineEdit *e = f.page->ChainLoadEdit;
        QCOMPARE(e->text(), QString("9999999"));
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
        const QRect text = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
        QVERIFY2(e->fontMetrics().horizontalAdvance(e->text()) <= text.width() - 4,
                 qPrintable(QString("%1 in %2").arg(e->fontMetrics().horizontalAdvance(e->text())).arg(text.width())));
    }

    // A train's urban share, as a network route writes it, shows to three decimals and whole in
    // its edit; the stored share keeps every digit.
    void urbanShareShowsWhole_data() { test::addSideRows(); }
    void urbanShareShowsWhole()
    {
        QFETCH(Side, side);
        Window f(side);
        f.newChain("Ud", "2");
        f.legs().edit();
        test::setValues(f.legs(), {{"Type", side == Side::Passenger ? "Tog" : "Godstog"}, {"DPctBy", 0.21860671}});
        f.legs().post();
        f.page->advancedSettings = true;
        UpdateTripView(f.w->session());
        QLineEdit *e = f.page->findChild<QLineEdit *>("AndelByZone");
        QVERIFY(e);
        QCOMPARE(e->text(), QString("0,219"));
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
        const QRect text = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
        QVERIFY(e->fontMetrics().horizontalAdvance(e->text()) <= text.width() - 4);
        // Leaving the edit untouched writes nothing back.
        if (e->isVisible() && e->isEnabled()) {
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Tab);
        }
        QCOMPARE(f.legs().asDouble("DPctBy"), 0.21860671);
    }

    // The panels through their own buttons on both windows: the arrows swap, the advanced
    // settings show the leg's sub-panel, the route details take the explanation's place, and the
    // notes open and close by the rules of their side.
    void panelsThroughTheirButtons_data()
    {
        test::addSideRows(test::SideColumn{"type", "Bil", "Lastbil"});
    }
    void panelsThroughTheirButtons()
    {
        QFETCH(Side, side);
        QFETCH(QString, type);
        Window f(side);
        TripDefinitionPage *p = f.page;
        f.newChain("Ud", "2");
        f.legs().edit();
        f.legs().setValue("Type", type);
        f.legs().post();
        auto visible = [p] {
            QString out;
            for (QFrame *n : {p->VehShareNote, p->RoadDistanceNote, p->DrivingPatternNote, p->LightGoodsNote})
                out += n && n->isVisible() ? "1" : "0";
            return out;
        };
        QVERIFY(!p->AdvPanel->isVisible() && p->ExplanationPanel->isVisible());
        QCOMPARE(visible(), QString("0000"));

        p->AdvShowBt->click();
        QVERIFY(p->AdvPanel->isVisible() && p->advSubPanels[size_t(type == "Bil" ? 1 : 2)]->isVisible());
        QVERIFY(p->AdvHideBt->isVisible() && !p->AdvShowBt->isVisible());
        p->AfstShowBt->click();
        QVERIFY(p->RoutePanel->isVisible() && !p->ExplanationPanel->isVisible());
        QCOMPARE(p->RouteCaption->text(), QString("Vis forklaring"));

        p->SpeedHelp->click();
        QCOMPARE(visible(), QString("0010"));
        p->VehShareHelp1->click(); // alone, on both sides
        QCOMPARE(visible(), QString("1000"));
        p->RoadShareHelp->click();
        QCOMPARE(visible(), QString("0100"));
        p->RoadDistanceNoteClose->click();
        QCOMPARE(visible(), QString("0000"));
        if (side == Side::Freight) {
            p->LightGoodsHelp->click();
            p->VehShareHelp2->click(); // the second share "?" toggles alone
            QCOMPARE(visible(), QString("1001"));
            p->VehShareHelp1->click(); // the first closes the light goods, and its own note
            QCOMPARE(visible(), QString("0000"));
            p->LightGoodsHelp->click();
            p->AdvHideBt->click(); // hiding the settings hides the light goods
            QCOMPARE(visible(), QString("0000"));
        } else {
            p->VehShareHelp2->click();
            p->AdvHideBt->click();
            QCOMPARE(visible(), QString("1000"));
            p->AdvShowBt->click(); // showing the settings hides the share note
            QCOMPARE(visible(), QString("0000"));
            p->AdvHideBt->click();
        }
        QVERIFY(!p->AdvPanel->isVisible() && p->AdvShowBt->isVisible());
        p->AfstHideBt->click();
        QVERIFY(!p->RoutePanel->isVisible() && p->ExplanationPanel->isVisible());
        QCOMPARE(p->RouteCaption->text(), QString("Vis turforløb"));
        QVERIFY(f.ui.messages().isEmpty());
    }

    // The vehicle lists bind to their catalogues once the side's model windows exist.
    void listsBindWhenTheirCataloguesExist()
    {
        Window f(Side::Passenger);
        TripDefinitionPage *p = f.page;
        QVERIFY(p->listLink(p->BilDiesel));
        QVERIFY(!p->listLink(p->eNavnPBil));
        trips::TripSession &s = f.w->session();
        models::TPBilF bil(f.ui, f.app.system, s.TureT, s.calc, s.stromProView);
        f.w->session().models.PBilF = &bil;
        f.w->FormActivate();
        QVERIFY(p->listLink(p->eNavnPBil));
        QCOMPARE(&p->listLink(p->eNavnPBil)->list(), &bil.e);
    }
};

QTEST_MAIN(TestTripWindow)
#include "tst_tripwindow.moc"
