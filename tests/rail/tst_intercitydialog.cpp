// The intercity train-type question offscreen: OK needs a choice, the window's close gives none,
// the choice stays for the next leg, and the numbers shown are the leg's.
#include "models/rail/gui/tptogicf.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace vorn::models;

class TestIntercityDialog : public QObject {
    Q_OBJECT
private slots:
    void okNeedsAChoiceAndTheChoiceStays()
    {
        TPTogICF dialog;
        bool openAfterOk = false;
        QTimer::singleShot(0, &dialog, [&] {
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            openAfterOk = dialog.isVisible();
            QCOMPARE(dialog.turnr->text(), QStringLiteral("3"));
            QCOMPARE(dialog.delturnr->text(), QStringLiteral("2"));
            dialog.IC3Button->click();
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        });
        QCOMPARE(dialog.choose(3, 2), int(IntercityChooser::IC3));
        QVERIFY(openAfterOk);

        // The next leg starts with the last answer: OK closes at once.
        QTimer::singleShot(0, &dialog, [&] {
            QCOMPARE(dialog.delturnr->text(), QStringLiteral("5"));
            QVERIFY(dialog.IC3Button->isChecked());
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        });
        QCOMPARE(dialog.choose(4, 5), int(IntercityChooser::IC3));
    }

    void closeWithoutChoiceGivesNone()
    {
        TPTogICF dialog;
        QCOMPARE(dialog.turnr->text(), QStringLiteral("Tur:"));
        QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
        QCOMPARE(dialog.choose(1, 1), int(IntercityChooser::None));
    }
};

QTEST_MAIN(TestIntercityDialog)
#include "tst_intercitydialog.moc"
