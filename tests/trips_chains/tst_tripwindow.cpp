// The trip windows offscreen: chains and legs made through the buttons, and the view that
// follows the current leg.
#include "app/appservices.h"
#include "models/road/tpbilf.h"
#include "platform/db/dataset.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/gui/trippage.h"
#include "trips/gui/tripwindow.h"
#include "trips/scenario.h"
#include "trips/tripsession.h"
#include "trips/tripview.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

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
        w->FormActivate();
        page = w->TripPage;
    }

    db::Dataset &legs() { return w->session().TureT; }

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

} // namespace

class TestTripWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void chainsAndLegsThroughTheButtons_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("list");
        QTest::newRow("passenger") << Side::Passenger << "2" << "Bus" << 2;
        QTest::newRow("freight") << Side::Freight << "12,5" << "Lastbil" << 2;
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

    // A typed distance goes through the range check into the leg and replaces the route.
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
        QTest::keyClicks(p->D_edit, "35,5");
        QCOMPARE(f.ui.shown().size(), 2); // the two questions of the new chain
        QCOMPARE(p->D_edit->text(), QString("35,5"));
        QCOMPARE(f.legs().asDouble("Dist"), 35.5);
        QVERIFY(f.legs().isNull("FraBy"));
        QCOMPARE(p->VisFraBy->text(), QString());
        // Moving on stores it.
        QTest::mouseClick(p->NavNyDelturBt, Qt::LeftButton);
        QVERIFY(!f.legs().isEditing());
        f.legs().refresh();
        QCOMPARE(f.legs().valueAt(0, "Dist").toDouble(), 35.5);
    }

    // A number edit without a range check keeps out what its field cannot hold, so that no
    // later store of the leg fails on it.
    void numberEditsTakeNumbersOnly()
    {
        Window f(Side::Freight);
        TripDefinitionPage *p = f.page;
        f.ui.answerText("Ud");
        f.ui.answerText("1");
        QTest::mouseClick(p->NavNyTurBt, Qt::LeftButton);
        p->routeDetails = true;
        UpdateTripView(f.w->session());
        p->S1->setFocus();
        QTest::keyClicks(p->S1, "4x0,5.");
        QCOMPARE(p->S1->text(), QString("40,5"));
        QTest::mouseClick(p->NavNyDelturBt, Qt::LeftButton);
        f.legs().refresh();
        QCOMPARE(f.legs().valueAt(0, "DPctVejL").toDouble(), 40.5);
        QVERIFY(f.ui.messages().isEmpty());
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
        f.ui.answerText("Ud");
        f.ui.answerText("1");
        QTest::mouseClick(p->NavNyTurBt, Qt::LeftButton);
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
        f.ui.answerText("Færgen");
        f.ui.answerText("15");
        QTest::mouseClick(p->NavNyTurBt, Qt::LeftButton);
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
