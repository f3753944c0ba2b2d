// Controls bound to the current row.
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "platform/ui/qt/bindings.h"
#include "platform/ui/qt/locale.h"
#include "platform/ui/qt/numberedit.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QPushButton>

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

    // A walk over the rows with the controls disabled (a calculation) writes fields of every
    // row: the controls keep showing the row they showed, all of them, until the walk ends.
    void disabledControlsKeepOneRow()
    {
        db::Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        QLineEdit turnr, deltur, dist;
        ui::LineEditLink l1(&turnr, ds, "Turnr"), l2(&deltur, ds, "Deltur"), l3(&dist, ds, "Dist");
        ds.disableControls();
        ds.next();
        ds.edit();
        ds.setValue("Dist", 85.05);
        ds.post();
        QCOMPARE(deltur.text(), QString("1"));
        QCOMPARE(dist.text(), QString("10,5"));
        ds.first();
        ds.enableControls();
        QCOMPARE(deltur.text(), QString("1"));
        QCOMPARE(dist.text(), QString("10,5"));
        ds.disableControls();
        ds.edit();
        ds.setValue("Dist", 12);
        ds.post();
        QCOMPARE(dist.text(), QString("10,5"));
        ds.enableControls(); // no move: the written field is shown now
        QCOMPARE(dist.text(), QString("12"));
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

    // One number edit for the whole program: "." is the decimal comma, no key is refused, and a
    // finished text the field cannot take gets a message while the field keeps its value.
    void numberEditTypedTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("message");
        const QString nan = "Der skal tastes et tal.";
        QTest::newRow("point is the comma") << "Dist" << false << "0.17" << "0,17" << QVariant(0.17) << "";
        QTest::newRow("comma") << "Dist" << false << "1,5" << "1,5" << QVariant(1.5) << "";
        QTest::newRow("no group separator") << "Dist" << false << "1.000" << "1,000" << QVariant(1.0) << "";
        QTest::newRow("letters kept and refused") << "Dist" << false << "1a7" << "10,5" << QVariant(10.5) << nan;
        QTest::newRow("minus where none is allowed")
            << "Dist" << false << "-5" << "10,5" << QVariant(10.5)
            << "Feltet kan ikke være -5. Der skal tastes et tal på 0 eller derover.";
        QTest::newRow("minus allowed") << "Dist" << true << "-5" << "-5" << QVariant(-5.0) << "";
        QTest::newRow("plus sign") << "Dist" << false << "+3" << "+3" << QVariant(3.0) << "";
        QTest::newRow("emptied") << "Dist" << false << "" << "" << QVariant() << "";
        QTest::newRow("whole-number field") << "FuelID" << false << "3" << "3" << QVariant(3) << "";
        QTest::newRow("fraction in a whole-number field") << "FuelID" << false << "2.5" << "7" << QVariant(7)
                                                          << "Der skal tastes et helt tal.";
    }
    void numberEditTypedTexts()
    {
        QFETCH(QString, field);
        QFETCH(bool, negative);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, stored);
        QFETCH(QString, message);
        db::Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        ds.edit();
        ds.setValue("FuelID", 7);
        ds.post();
        ui::ScriptedUi u;
        QLineEdit edit;
        ui::LineEditLink link(&edit, ds, field);
        ui::bindNumberEdit(link, u, ui::NumberRule{negative});
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), ui::typedNumberText(typed)); // every key is there
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(u.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(edit.text(), shown);
        ds.post();
        if (stored.isNull())
            QVERIFY(ds.isNull(field));
        else
            QCOMPARE(ds.asDouble(field), stored.toDouble());
    }

    // A number its field cannot hold is refused in the edit like a text that is not a number:
    // beyond a Single's range, or beyond the field's whole-number type (INTEGER a Long,
    // SMALLINT an Integer, TINYINT a Byte). The field keeps its value and the refusal is told.
    void numberEditRefusesWhatItsFieldCannotHold_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("message");
        // The number typed, then the range of the field.
        const auto refused = [](const char *typed, const char *range) {
            return QString("Feltet kan ikke være %1. Der skal tastes et %2.").arg(typed, range);
        };
        const char *single = "tal mellem -3,402823E38 og 3,402823E38";
        const char *lng = "helt tal mellem -2147483648 og 2147483647";
        const char *integer = "helt tal mellem -32768 og 32767";
        const char *byte = "helt tal mellem 0 og 255";
        QTest::newRow("Single, 1e308") << "F" << "1e308" << 7.0 << refused("1E308", single);
        QTest::newRow("Single, -1e39") << "F" << "-1e39" << 7.0 << refused("-1E39", single);
        QTest::newRow("Single, 3.5e38") << "F" << "3.5e38" << 7.0 << refused("3,5E38", single);
        QTest::newRow("Single, its largest") << "F" << "3,402823E38" << double(3.402823e38f) << "";
        QTest::newRow("Single, 3.4e38") << "F" << "3.4e38" << double(3.4e38f) << "";
        QTest::newRow("Single, too small to tell from 0") << "F" << "1e-50" << 0.0 << "";
        QTest::newRow("Double, 1e308") << "D" << "1e308" << 1e308 << "";
        QTest::newRow("Double, beyond") << "D" << "1e309" << 7.0 << "Der skal tastes et tal.";
        QTest::newRow("Long, largest") << "L" << "2147483647" << 2147483647.0 << "";
        QTest::newRow("Long, lowest") << "L" << "-2147483648" << -2147483648.0 << "";
        QTest::newRow("Long, beyond") << "L" << "2147483648" << 7.0 << refused("2147483648", lng);
        QTest::newRow("Long, 1e308") << "L" << "1e308" << 7.0 << refused("1E308", lng);
        QTest::newRow("Integer, largest") << "S" << "32767" << 32767.0 << "";
        QTest::newRow("Integer, beyond") << "S" << "-32769" << 7.0 << refused("-32769", integer);
        QTest::newRow("Byte, largest") << "B" << "255" << 255.0 << "";
        QTest::newRow("Byte, beyond") << "B" << "256" << 7.0 << refused("256", byte);
        QTest::newRow("Byte, negative") << "B" << "-1" << 7.0 << refused("-1", byte);
    }
    void numberEditRefusesWhatItsFieldCannotHold()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, message);
        const QString file = m_dir.filePath(QStringLiteral("tal%1.mdb").arg(m_n));
        test::execSql(file, "CREATE TABLE Tal (Id INTEGER PRIMARY KEY, L INTEGER, S SMALLINT, B TINYINT, F REAL4, D DOUBLE)");
        test::execSql(file, "INSERT INTO Tal VALUES (1, 7, 7, 7, 7, 7)");
        db::Connection c(QStringLiteral("tal%1").arg(m_n));
        c.setDatabasePath(file);
        c.open();
        db::Dataset ds(c);
        ds.setTable("Tal", {"Id"});
        ds.open();
        ui::ScriptedUi u;
        QLineEdit edit;
        ui::LineEditLink link(&edit, ds, field);
        ui::bindNumberEdit(link, u, ui::NumberRule{});
        int refusals = 0;
        connect(&link, &ui::LineEditLink::refused, [&refusals] { ++refusals; });
        edit.selectAll();
        QTest::keyClicks(&edit, typed);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(u.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(refusals, message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(edit.text(), QString("7"));
        ds.post();
        QCOMPARE(ds.asDouble(field), stored);
    }

    // Names with numbers in them come in number order when the list asks for it.
    void naturalOrderOfAList()
    {
        test::execSql(m_conn->databasePath(), "INSERT INTO Pture (Turnr, Deltur) VALUES (1,3)");
        db::Dataset list(*m_conn);
        list.setTable("Pture");
        list.open();
        const QStringList names{"Bulkskib 10000 t", "Bulkskib 150000 t", "Bulkskib 2000 t"};
        for (int i = 0; i < 3; ++i) {
            list.setRecNo(i);
            list.edit();
            list.setValue("Trip_txt", names[i]);
            list.post();
        }
        db::Dataset legs(*m_conn);
        legs.setTable("Pture");
        legs.open();
        ui::LookupComboBox combo;
        ui::LookupComboLink link(&combo, legs, "Temp", list, "Deltur", "Trip_txt");
        QCOMPARE(combo.itemText(0), QString("Bulkskib 10000 t")); // the list's own order
        link.setNaturalOrder(true);
        link.reloadItems();
        QCOMPARE(combo.itemText(0), QString("Bulkskib 2000 t"));
        QCOMPARE(combo.itemText(1), QString("Bulkskib 10000 t"));
        QCOMPARE(combo.itemText(2), QString("Bulkskib 150000 t"));
        emit combo.activated(0); // the key follows its text
        QCOMPARE(legs.asInt("Temp"), 3);
    }

    // A long list opens with maxVisibleItems rows, starting where the box is.
    void aLongListShowsItsRowsOnly()
    {
        QWidget top;
        top.resize(300, 200);
        auto *combo = new ui::LookupComboBox(&top);
        for (int i = 0; i < 300; ++i)
            combo->addItem(QString("Sted %1").arg(i));
        combo->setMaxVisibleItems(20);
        combo->setCurrentIndex(-1);
        top.show();
        combo->showPopup();
        QWidget *popup = combo->view()->window();
        const int row = combo->view()->sizeHintForRow(0);
        QVERIFY2(popup->height() <= 21 * row + 20, qPrintable(QString::number(popup->height())));
        QVERIFY(popup->height() >= 19 * row);
        QVERIFY(popup->geometry().contains(combo->mapToGlobal(combo->rect().center())));
        combo->hidePopup();
    }

    // A key that the list's filter leaves out is shown by its text, as an entry of its own while
    // the list is closed; the opened list holds the filtered rows only, and a pick still counts.
    // A key the list never held shows as it is stored, with no entry.
    void aKeyOutsideTheFilterShowsItsText()
    {
        db::Dataset list(*m_conn);
        list.setTable("Pture");
        list.open();
        for (int i = 0; i < 2; ++i) {
            list.setRecNo(i);
            list.edit();
            list.setValue("Trip_txt", i == 0 ? "Bil" : "Bus");
            list.post();
        }
        db::Dataset legs(*m_conn);
        legs.setTable("Pture");
        legs.open();
        for (int i = 0; i < 2; ++i) {
            legs.setRecNo(i);
            legs.edit();
            legs.setValue("Temp", i == 0 ? 1 : 2);
            legs.post();
        }
        legs.first();
        ui::LookupComboBox combo;
        ui::LookupComboLink link(&combo, legs, "Temp", list, "Deltur", "Trip_txt");
        combo.show();
        list.setFilter("Deltur=1");
        list.setFiltered(true);
        combo.showPopup();
        QCOMPARE(combo.count(), 1);
        combo.hidePopup();
        QCoreApplication::processEvents();

        legs.next();
        QCOMPARE(combo.currentText(), QString("Bus"));
        QCOMPARE(combo.count(), 2);
        combo.showPopup();
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.itemText(0), QString("Bil"));
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.placeholderText(), QString("Bus"));
        combo.hidePopup(); // closed without a pick
        QCoreApplication::processEvents();
        QCOMPARE(combo.currentText(), QString("Bus"));
        QCOMPARE(legs.asInt("Temp"), 2);

        combo.showPopup();
        combo.view()->setCurrentIndex(combo.model()->index(0, 0));
        QTest::keyClick(combo.view(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(legs.asInt("Temp"), 1);
        QCOMPARE(combo.currentText(), QString("Bil"));
        QCOMPARE(combo.count(), 1);

        legs.setValue("Temp", 7);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.placeholderText(), QString("7"));
        QCOMPARE(combo.count(), 1);
    }

    // Qt's own buttons speak Danish once its translation is loaded.
    void qtButtonsInDanish()
    {
        QVERIFY(ui::useDanishQtTexts(*qApp));
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove('&'), QString("Ja"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text().remove('&'), QString("Nej"));
    }
};

QTEST_MAIN(TestBindings)
#include "tst_bindings.moc"
