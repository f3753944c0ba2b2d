// Controls bound to the current row.
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/ui/qt/bindings.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorn;

class TestBindings : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_conn;
    int m_n = 0;

private slots:
    void init()
    {
        test::useDanishLocale();
        const QString file = m_dir.filePath(QStringLiteral("b%1.mdb").arg(++m_n));
        test::createLegDatabase(file, Side::Passenger);
        test::execSql(file, "INSERT INTO Pture (Turnr, Deltur, Dist, Kold) VALUES (1,1,10.5,1)");
        test::execSql(file, "INSERT INTO Pture (Turnr, Deltur, Dist, Kold) VALUES (1,2,20,0)");
        m_conn = std::make_unique<db::Connection>(QStringLiteral("b%1").arg(m_n));
        m_conn->setDatabasePath(file);
        m_conn->open();
    }
    void cleanup() { m_conn.reset(); }

    void typedTextIsWrittenByTheMoveAndLoadedRowsPassNoHandler()
    {
        db::Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        QLineEdit edit;
        QCheckBox box;
        ui::LineEditLink link(&edit, ds, "Dist");
        ui::CheckBoxLink boxLink(&box, ds, "Kold");
        int handlerCalls = 0;
        connect(&edit, &QLineEdit::textChanged, [&] { ++handlerCalls; });
        QCOMPARE(edit.text(), QString("10,5"));
        QVERIFY(box.isChecked());

        ds.next();
        QCOMPARE(edit.text(), QString("20"));
        QVERIFY(!box.isChecked());
        QCOMPARE(handlerCalls, 0);

        edit.selectAll();
        QTest::keyClicks(&edit, "7,25");
        QCOMPARE(ds.state(), db::DsState::Edit);
        box.click();
        QVERIFY(ds.asBool("Kold"));
        ds.first(); // posts the typed text first
        QSqlQuery q = m_conn->query("SELECT Dist, Kold FROM Pture WHERE Deltur=2");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 7.25);
        QCOMPARE(q.value(1).toInt(), 1);
        q.finish();
        QCOMPARE(edit.text(), QString("10,5"));
    }

    void textTypedOnlyIntoTheControlIsKeptByAMove()
    {
        db::Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        QLineEdit edit;
        ui::LineEditLink link(&edit, ds, "Dist");
        edit.selectAll();
        QTest::keyClicks(&edit, "3");
        QVERIFY(!ds.modified()); // still only in the control
        ds.next();
        QSqlQuery q = m_conn->query("SELECT Dist FROM Pture WHERE Deltur=1");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 3.0);
        q.finish();
    }

    void aTextThatIsNotANumberFailsThePostAndKeepsEdit()
    {
        db::Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        QLineEdit edit;
        ui::LineEditLink link(&edit, ds, "Dist");
        edit.selectAll();
        QTest::keyClicks(&edit, "abc");
        emit edit.editingFinished(); // leaving the control does not throw
        QVERIFY_THROWS_EXCEPTION(vorn::DbError, ds.post());
        QCOMPARE(ds.state(), db::DsState::Edit);
        ds.cancel();
        QCOMPARE(edit.text(), QString("10,5"));
    }

    // Only an open list closes up: hiding the box (another page shown) tells nothing.
    void onlyAnOpenListClosesUp()
    {
        QWidget top;
        auto *combo = new ui::LookupComboBox(&top);
        combo->addItems({"a", "b"});
        top.show();
        QSignalSpy drops(combo, &ui::LookupComboBox::dropDown);
        QSignalSpy closes(combo, &ui::LookupComboBox::closeUp);
        combo->hidePopup();
        top.hide();
        top.show();
        QCOMPARE(closes.size(), 0);
        combo->showPopup();
        combo->hidePopup();
        combo->hidePopup();
        QCOMPARE(drops.size(), 1);
        QCOMPARE(closes.size(), 1);
        combo->showPopup();
        top.hide(); // closes the open list
        QCOMPARE(closes.size(), 2);
    }

    // A pick writes the key; only a list that positions makes the picked row current. A list
    // that does not leaves a row being edited in its dataset alone.
    void aPickPositionsTheListUnlessSwitchedOff_data()
    {
        QTest::addColumn<bool>("positions");
        QTest::addColumn<int>("listRowAfter");
        QTest::newRow("positions") << true << 0;
        QTest::newRow("leaves the list") << false << 1;
    }
    void aPickPositionsTheListUnlessSwitchedOff()
    {
        QFETCH(bool, positions);
        QFETCH(int, listRowAfter);
        db::Dataset legs(*m_conn);
        legs.setTable("Pture");
        legs.open();
        db::Dataset list(*m_conn);
        list.setTable("Pture");
        list.open();
        list.last();
        list.edit();
        list.setValue("Trip_txt", "i gang");
        ui::LookupComboBox combo;
        ui::LookupComboLink link(&combo, legs, "Temp", list, "Deltur", "Deltur");
        link.setPositionsList(positions);
        QSignalSpy picked(&link, &ui::LookupComboLink::picked);
        QCOMPARE(combo.count(), 2);
        emit combo.activated(0); // "1"
        QCOMPARE(picked.size(), 1);
        QCOMPARE(legs.asInt("Temp"), 1);
        QCOMPARE(list.recNo(), listRowAfter);
        if (!positions) {
            QCOMPARE(list.state(), db::DsState::Edit);
            QCOMPARE(list.asString("Trip_txt"), QString("i gang"));
        }
    }
};

QTEST_MAIN(TestBindings)
#include "tst_bindings.moc"
