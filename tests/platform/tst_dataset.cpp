// The dataset contract the windows and models rely on.
#include "common/legfields.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "testsupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <new>

using namespace vorn;
using namespace vorn::db;

class TestDataset : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<Connection> m_conn;

    // Legs (1,1) (1,2) (2,1) with names and distances.
    void seed()
    {
        m_file = m_dir.filePath(QStringLiteral("legs%1.mdb").arg(++m_n));
        test::createLegDatabase(m_file, Side::Passenger);
        test::execSql(m_file, "INSERT INTO Pture (Turnr, Deltur, Navn, Dist, Type) VALUES (1,1,'A',10,'Bil')");
        test::execSql(m_file, "INSERT INTO Pture (Turnr, Deltur, Navn, Dist, Type) VALUES (1,2,'B',20,'Bus')");
        test::execSql(m_file, "INSERT INTO Pture (Turnr, Deltur, Navn, Dist, Type) VALUES (2,1,'C',30,'Bil')");
        m_conn = std::make_unique<Connection>(QStringLiteral("t%1").arg(m_n));
        m_conn->setDatabasePath(m_file);
        m_conn->open();
    }

    double storedDist(int turnr, int deltur)
    {
        QSqlQuery q = m_conn->query("SELECT Dist FROM Pture WHERE Turnr=? AND Deltur=?", {turnr, deltur});
        const double v = q.next() ? q.value(0).toDouble() : -1;
        q.finish();
        return v;
    }

    int storedCount()
    {
        QSqlQuery q = m_conn->query("SELECT count(*) FROM Pture");
        q.next();
        const int n = q.value(0).toInt();
        q.finish();
        return n;
    }

    int m_n = 0;

    // Both datasets hold the same rows: every cell with its type, and the same field types.
    static void sameRows(Dataset &a, Dataset &b)
    {
        QCOMPARE(a.recordCount(), b.recordCount());
        QCOMPARE(a.fieldNames(), b.fieldNames());
        for (int f = 0; f < a.fieldCount(); ++f)
            QCOMPARE(int(a.fieldInfo(f).type), int(b.fieldInfo(f).type));
        for (int r = 0; r < a.recordCount(); ++r)
            for (int f = 0; f < a.fieldCount(); ++f) {
                const QVariant x = a.valueAt(r, f);
                const QVariant y = b.valueAt(r, f);
                const QByteArray where = QStringLiteral("row %1 field %2").arg(r).arg(a.fieldInfo(f).name).toUtf8();
                QVERIFY2(x.isNull() == y.isNull() && x.typeId() == y.typeId() && x == y, where.constData());
                if (x.typeId() == QMetaType::Double)
                    QVERIFY2(std::signbit(x.toDouble()) == std::signbit(y.toDouble()), where.constData());
            }
    }

private slots:
    void init()
    {
        test::useDanishLocale();
        seed();
    }
    void cleanup()
    {
        m_conn.reset();
    }

    void opensInKeyOrderWithFieldsByNameAndPosition()
    {
        test::execSql(m_file, "INSERT INTO Pture (Turnr, Deltur) VALUES (1,0)");
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        QSignalSpy scrolled(&ds, &Dataset::afterScroll);
        ds.open();
        QCOMPARE(ds.state(), DsState::Browse);
        QCOMPARE(ds.recordCount(), 4);
        QCOMPARE(scrolled.count(), 1);
        QCOMPARE(ds.asInt("deltur"), 0); // key order, name case-insensitive
        QCOMPARE(ds.fieldCount(), 125);
        QCOMPARE(ds.fieldInfo(16).name, QString("Navn"));
        QCOMPARE(ds.fieldInfo("navn").size, 50);
        QCOMPARE(ds.fieldInfo("Kold").type, FieldType::Boolean);
        QCOMPARE(ds.fieldInfo("ElPerKm").type, FieldType::Single);
        // NULL reads as 0, False and "".
        QCOMPARE(ds.asDouble("Dist"), 0.0);
        QCOMPARE(ds.asBool("Kold"), false);
        QCOMPARE(ds.asString("Navn"), QString());
        QVERIFY(ds.isNull("Navn"));
        ds.next();
        QCOMPARE(ds.value(16).toString(), QString("A"));
    }

    void moveAndFilterChangePostAPendingEdit()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        QSignalSpy posted(&ds, &Dataset::afterPost);
        ds.edit();
        ds.setValue("Dist", 11.5);
        ds.next();
        QCOMPARE(posted.count(), 1);
        QCOMPARE(ds.state(), DsState::Browse);
        QCOMPARE(storedDist(1, 1), 11.5);

        ds.edit();
        ds.setValue("Dist", 21.0);
        ds.setFilter("Type='Bil'");
        ds.setFiltered(true);
        QCOMPARE(storedDist(1, 2), 21.0);
        QCOMPARE(ds.recordCount(), 2);

        // An edit without a change is dropped, not written.
        ds.edit();
        ds.next();
        QCOMPARE(posted.count(), 2);
        QCOMPARE(ds.asInt("Turnr"), 2);
    }

    void editOnEmptyTableInserts()
    {
        test::execSql(m_file, "DELETE FROM Pture");
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        QVERIFY(ds.isEmpty());
        ds.edit();
        QCOMPARE(ds.state(), DsState::Insert);
        ds.setValue("Turnr", 1);
        ds.setValue("Deltur", 1);
        ds.post();
        QCOMPARE(storedCount(), 1);
        QCOMPARE(ds.recordCount(), 1);
    }

    void cancelRestoresEditAndDropsInsert()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        ds.next(); // (1,2)
        ds.edit();
        ds.setValue("Navn", "X");
        ds.cancel();
        QCOMPARE(ds.asString("Navn"), QString("B"));
        QCOMPARE(ds.state(), DsState::Browse);

        QSignalSpy scrolled(&ds, &Dataset::afterScroll);
        ds.insert();
        QCOMPARE(ds.recordCount(), 4);
        ds.setValue("Turnr", 9);
        ds.cancel();
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(ds.asString("Navn"), QString("B")); // back on the row current before the insert
        QCOMPARE(scrolled.count(), 2);
        QCOMPARE(storedCount(), 3);
    }

    void postPlacesTheRowAtItsKeyAndKeepsItCurrent()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        ds.append();
        ds.setValue("Turnr", 1);
        ds.setValue("Deltur", 3);
        ds.setValue("Navn", "Ny");
        ds.post();
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(ds.asString("Navn"), QString("Ny"));
        QCOMPARE(ds.currentKey(), (QVariantList{1, 3}));
        ds.last();
        QCOMPARE(ds.asInt("Turnr"), 2);
        QVERIFY(ds.gotoKey({1, 3}));
        QCOMPARE(ds.asString("Navn"), QString("Ny"));
    }

    void failedPostStaysInEdit_data()
    {
        QTest::addColumn<QVariant>("turnr");
        QTest::addColumn<QVariant>("deltur");
        QTest::newRow("required key missing") << QVariant() << QVariant(5);
        QTest::newRow("duplicate key") << QVariant(1) << QVariant(1);
    }
    void failedPostStaysInEdit()
    {
        QFETCH(QVariant, turnr);
        QFETCH(QVariant, deltur);
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        ds.insert();
        ds.setValue("Turnr", turnr);
        ds.setValue("Deltur", deltur);
        ds.setValue("Navn", "Z");
        QVERIFY_THROWS_EXCEPTION(DbError, ds.post());
        QCOMPARE(ds.state(), DsState::Insert);
        QCOMPARE(ds.asString("Navn"), QString("Z"));
        QCOMPARE(storedCount(), 3);
        // A move tries the post again and fails the same way, keeping the row.
        QVERIFY_THROWS_EXCEPTION(DbError, ds.next());
        QCOMPARE(ds.state(), DsState::Insert);
        ds.cancel();
        QCOMPARE(ds.recordCount(), 3);
    }

    void valuesAreCheckedAndShapedByType()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        ds.edit();
        QVERIFY_THROWS_EXCEPTION(MathError, ds.setValue("Dist", std::numeric_limits<double>::infinity()));
        QVERIFY_THROWS_EXCEPTION(DbError, ds.setValue("Dist", QString("1.5"))); // no group separators
        ds.setValue("Dist", QString("1,5"));
        QCOMPARE(ds.asDouble("Dist"), 1.5);
        ds.setValue("Kaede_txt", QString(30, QChar('k')));
        QCOMPARE(ds.asString("Kaede_txt").size(), 20);
        ds.setValue("ElPerKm", 0.1);
        QCOMPARE(ds.asDouble("ElPerKm"), double(0.1f));
        QCOMPARE(ds.displayText("ElPerKm"), QString("0,1")); // the float's digits, not its noise
        ds.setValue("L100Km", 6.03);
        QCOMPARE(ds.displayText("L100Km"), QString("6,03"));
        ds.setValue("FraByNr", 2.5);
        QCOMPARE(ds.asInt("FraByNr"), 2); // halves to even
        ds.post();
        QSqlQuery q = m_conn->query("SELECT Kold, EmisCalc FROM Pture WHERE Turnr=1 AND Deltur=1");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0); // Yes/No never NULL
        q.finish();
        QVERIFY_THROWS_EXCEPTION(DbError, ds.setValue("Dist", 1.0)); // not in Edit
    }

    void locateSearchesTheFilteredRowsOnly()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        ds.setFilter("Type = 'Bil'");
        ds.setFiltered(true);
        ds.last(); // (2,1)
        QVERIFY(!ds.locate("Navn", "B")); // filtered out
        QCOMPARE(ds.asString("Navn"), QString("C"));
        QVERIFY(ds.locate("Navn", "A"));
        QCOMPARE(ds.recNo(), 0);
        // Lookup never moves.
        QCOMPARE(ds.lookup("Navn", "C", "Dist").toDouble(), 30.0);
        QVERIFY(ds.lookup("Navn", "B", "Dist").isNull());
        QCOMPARE(ds.asString("Navn"), QString("A"));
        // Lifting the filter keeps the current row.
        ds.setFiltered(false);
        QCOMPARE(ds.asString("Navn"), QString("A"));
        QCOMPARE(ds.recordCount(), 3);
    }

    void filterSetWhileClosedHoldsAtOpen()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.setFilter("Type = 'Bus'");
        ds.setFiltered(true);
        ds.open();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.asString("Navn"), QString("B"));
        ds.close();
        ds.setFilter("Type = 'Bil'");
        ds.open();
        QCOMPARE(ds.recordCount(), 2);
    }

    void navigationFlagsAndNotifications()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        QVERIFY(ds.bof());
        QSignalSpy scrolled(&ds, &Dataset::afterScroll);
        ds.next();
        ds.next();
        QVERIFY(!ds.eof());
        ds.next(); // past the last row
        QVERIFY(ds.eof());
        QCOMPARE(scrolled.count(), 2);
        ds.first();
        int n = 0;
        while (!ds.eof()) {
            ++n;
            ds.next();
        }
        QCOMPARE(n, 3);
    }

    void deleteMovesToTheNextRow()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        ds.next();
        ds.deleteRecord();
        QCOMPARE(ds.asString("Navn"), QString("C"));
        ds.deleteRecord();
        QCOMPARE(ds.asString("Navn"), QString("A"));
        QCOMPARE(storedCount(), 1);
    }

    void refreshSeesOtherWritersAndKeepsTheRow()
    {
        Dataset a(*m_conn);
        a.setTable("Pture");
        a.open();
        a.next();
        m_conn->exec("UPDATE Pture SET Navn='B2' WHERE Turnr=1 AND Deltur=2");
        QCOMPARE(a.asString("Navn"), QString("B")); // a snapshot until refreshed
        a.refresh();
        QCOMPARE(a.asString("Navn"), QString("B2"));
    }

    void sqlDatasetIsReadOnlyWithBoundValues()
    {
        Dataset q(*m_conn);
        q.setSql("SELECT Navn, Dist * 2 AS Dobbelt FROM Pture WHERE Type = ? ORDER BY Turnr, Deltur", {QString("Bil")});
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.asDouble("dobbelt"), 20.0);
        QVERIFY_THROWS_EXCEPTION(DbError, q.edit());
        // A value that would change the SQL is only a value.
        Dataset evil(*m_conn);
        evil.setSql("SELECT count(*) AS n FROM Pture WHERE Type = :t", QVariantMap{{"t", "x' OR '1'='1"}});
        evil.open();
        QCOMPARE(evil.asInt("n"), 0);
    }

    void keyedLookupReadsOneRow()
    {
        KeyedLookup look(*m_conn, "Pture", {"Turnr", "Deltur"});
        QCOMPARE(look.value({1, 2}, "navn").toString(), QString("B"));
        QVERIFY(look.value({7, 7}, "Navn").isNull());
        QVERIFY(look.find({7, 7}).isEmpty());
        QVERIFY_THROWS_EXCEPTION(DbError, look.value({1, 2}, "Nope"));
        QVERIFY_THROWS_EXCEPTION(DbError, KeyedLookup(*m_conn, "Pture", {"Turnr; DROP TABLE Pture"}));
    }

    void transactionRollsBackPostsAndCommitIsDurable()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        {
            Transaction t(*m_conn);
            ds.edit();
            ds.setValue("Dist", 99.0);
            ds.post();
        } // no commit
        QCOMPARE(storedDist(1, 1), 10.0);
        {
            Transaction t(*m_conn);
            ds.edit();
            ds.setValue("Dist", 98.0);
            ds.post();
            t.commit();
        }
        QCOMPARE(storedDist(1, 1), 98.0);
    }

    void openOnAClosedConnectionConnects()
    {
        m_conn->close();
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        QVERIFY(m_conn->isOpen());
        QVERIFY_THROWS_EXCEPTION(DbError, [&] {
            Dataset missing(*m_conn);
            missing.setTable("NoSuchTable");
            missing.open();
        }());
    }

    // Rows are kept in a few bytes a field: every stored value comes back as it was stored,
    // NULL apart from 0 and from the empty text.
    void storedValuesComeBackAsTheyWere_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("NULL number") << "d" << "NULL" << QVariant();
        QTest::newRow("0") << "d" << "0" << QVariant(0.0);
        QTest::newRow("-0 (SQLite keeps no sign of 0)") << "d" << "-0.0" << QVariant(0.0);
        QTest::newRow("tiny") << "d" << "4.9e-324" << QVariant(4.9e-324);
        QTest::newRow("largest integer") << "i" << "9223372036854775807" << QVariant(qint64(9223372036854775807));
        QTest::newRow("integer 0") << "i" << "0" << QVariant(qint64(0));
        QTest::newRow("smallest integer") << "i" << "-9223372036854775808" << QVariant(qint64(-9223372036854775807 - 1));
        QTest::newRow("just beyond 32 bits") << "i" << "2147483648" << QVariant(qint64(2147483648));
        QTest::newRow("just below 32 bits") << "i" << "-2147483649" << QVariant(qint64(-2147483649));
        QTest::newRow("32-bit integer") << "i" << "-2147483648" << QVariant(qint64(-2147483648));
        QTest::newRow("half") << "d" << "0.5" << QVariant(0.5);
        QTest::newRow("a tenth (no float holds it)") << "d" << "0.1" << QVariant(0.1);
        QTest::newRow("beyond a float") << "d" << "1e300" << QVariant(1e300);
        QTest::newRow("largest float") << "d" << "3.4028234663852886e38" << QVariant(3.4028234663852886e38);
        QTest::newRow("Yes stored as -1") << "b" << "-1" << QVariant(true);
        QTest::newRow("Yes/No NULL is No") << "b" << "NULL" << QVariant(false);
        QTest::newRow("empty text") << "s" << "''" << QVariant(QString(""));
        QTest::newRow("NULL text") << "s" << "NULL" << QVariant();
        QTest::newRow("Danish text") << "s" << "'Færge Århus'" << QVariant(QString("Færge Århus"));
        QTest::newRow("text in a number field") << "d" << "'12,5'" << QVariant(QString("12,5"));
        QTest::newRow("bytes") << "x" << "X'00FF'" << QVariant(QByteArray("\x00\xff", 2));
    }
    void storedValuesComeBackAsTheyWere()
    {
        QFETCH(QString, column);
        QFETCH(QString, literal);
        QFETCH(QVariant, expected);
        m_conn->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, d DOUBLE, i INTEGER, b BOOLEAN, s VARCHAR(20), x BLOB, n INTEGER)");
        m_conn->exec(QStringLiteral("INSERT INTO t (id, %1) VALUES (1, %2)").arg(column, literal));
        m_conn->exec("INSERT INTO t (id, s) VALUES (2, 'other')");
        Dataset ds(*m_conn);
        ds.setTable("t");
        ds.open();
        const QVariant v = ds.value(column);
        QCOMPARE(v.isNull(), expected.isNull());
        if (!expected.isNull()) {
            QCOMPARE(v.typeId(), expected.typeId());
            QCOMPARE(v, expected);
            if (expected.typeId() == QMetaType::Double)
                QCOMPARE(std::signbit(v.toDouble()), std::signbit(expected.toDouble()));
        }
        // An edit that changes another field writes nothing of this one.
        const auto stored = [&] {
            QSqlQuery q = m_conn->query(QStringLiteral("SELECT quote(%1) FROM t WHERE id = 1").arg(column));
            const QString text = q.next() ? q.value(0).toString() : QString("<none>");
            q.finish();
            return text;
        };
        const QString before = stored();
        ds.edit();
        ds.setValue("n", 3);
        ds.post();
        QCOMPARE(stored(), before);
        // The row as kept after the post: the value and the field after it.
        QCOMPARE(ds.value(column), v);
        QCOMPARE(ds.value("n"), QVariant(qint64(3)));
    }

    // SQLite's own reader and Qt SQL give the same rows: every cell with its type, over a table
    // and over a query with a bound value; the field types a query takes from its values too.
    void nativeReaderGivesTheQtRows()
    {
        m_conn->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, d DOUBLE, f SINGLE, i INTEGER, b BOOLEAN, s VARCHAR(20), x BLOB)");
        const char *rows[] = {
            "1, NULL, NULL, NULL, NULL, NULL, NULL",
            "2, 0, 0, 0, 0, '', X''",
            "3, '12,5', 'abc', '7', 'Ja', 42, X'00FF'", // texts in number columns, a number in a text column
            "4, 1.7976931348623157e308, 3.4e38, 9223372036854775807, -1, 'Færge Århus', NULL",
            "5, -4.9e-324, 0.1, -9223372036854775808, 2, 'x\"y', NULL",
            "6, 5, 2.5, 1.5, 1.0, 1e3, NULL", // integers in real columns and reals in integer ones
            "7, NULL, NULL, NULL, NULL, 'ens', NULL", // a text again, another, and the first once more
            "8, NULL, NULL, NULL, NULL, 'ens', NULL",
            "9, NULL, NULL, NULL, NULL, 'ensx', NULL",
            "10, NULL, NULL, NULL, NULL, 'ens', NULL",
        };
        for (const char *r : rows)
            m_conn->exec(QStringLiteral("INSERT INTO t VALUES (%1)").arg(QString::fromUtf8(r)));
        const auto same = [](Dataset &a, Dataset &b) { sameRows(a, b); };
        Dataset native(*m_conn);
        Dataset qt(*m_conn);
        qt.setReader(Dataset::Reader::QtSql);
        native.setTable("t");
        qt.setTable("t");
        native.open();
        qt.open();
        same(native, qt);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(native.valueAt(3, "i"), QVariant(qint64(9223372036854775807)));
        QCOMPARE(native.valueAt(2, "d"), QVariant(QString("12,5")));
        QCOMPARE(native.valueAt(2, "s"), QVariant(QString("42")));
        QVERIFY(native.valueAt(0, "d").isNull());

        const QString sql = QStringLiteral("SELECT id, d AS \"Dist\", s, x, i * 2 AS twice FROM t WHERE id >= ? ORDER BY id");
        native.setSql(sql, {qint64(2)});
        qt.setSql(sql, {qint64(2)});
        native.open();
        qt.open();
        same(native, qt);
        QCOMPARE(native.recordCount(), 9);
        QCOMPARE(native.fieldNames().at(1), QStringLiteral("Dist"));

        // On the same connection: a write not yet committed is read, as Qt's own reads see it.
        m_conn->begin();
        m_conn->exec("UPDATE t SET s = 'ny' WHERE id = 1");
        Dataset table(*m_conn);
        table.setTable("t");
        table.open();
        QCOMPARE(table.valueAt(0, "s"), QVariant(QString("ny")));
        m_conn->rollback();
    }

    // A query's column read by SQLite's own reader gives Qt SQL's cells and the field type its
    // values give; its texts read as a text column of a table reads them too.
    void queryColumnReadsAsQtReadsIt_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<int>("type");
        const int integer = int(FieldType::Integer);
        const int real = int(FieldType::Double);
        const int memo = int(FieldType::Memo);
        const int other = int(FieldType::Other);
        QTest::newRow("NULL only") << "(NULL), (NULL)" << other;
        QTest::newRow("integers") << "(0), (7), (-3), (7)" << integer;
        QTest::newRow("big integers") << "(9223372036854775807), (-9223372036854775808), (4294967296), (-2147483649)" << integer;
        QTest::newRow("doubles") << "(0.0), (-0.0), (0.1), (1e300), (-4.9e-324), (-1.5)" << real;
        QTest::newRow("an integer, then a double") << "(1), (2.5), (3)" << real;
        QTest::newRow("NULL first, then integers") << "(NULL), (5), (NULL)" << integer;
        QTest::newRow("NULL first, then texts") << "(NULL), ('a'), ('a')" << memo;
        QTest::newRow("texts, repeated") << "('ens'), ('ens'), ('ensx'), (''), ('ens')" << memo;
        QTest::newRow("Danish and other texts") << "('Færge Århus'), ('Færge Århus'), ('ø'), ('✓ 🚗'), ('ø'), ('Lastbil til Århus'), ('abcdefghø')" << memo;
        QTest::newRow("texts not well-formed")
            << "(CAST(X'C3' AS TEXT)), (CAST(X'80E4B841' AS TEXT)), (CAST(X'EDA080' AS TEXT)), (CAST(X'F4908080' AS TEXT)), (CAST(X'C3' AS TEXT)), (CAST(X'414141414141414141C3' AS TEXT)), (CAST(X'41414141414141C341' AS TEXT))" << memo;
        QTest::newRow("byte order mark, noncharacters")
            << "(CAST(X'EFBBBF41' AS TEXT)), (CAST(X'EFBFBE' AS TEXT)), (CAST(X'EFBFBF' AS TEXT)), (CAST(X'EFBFBD' AS TEXT))" << memo;
        QTest::newRow("a zero byte in a text") << "(CAST(X'4100C3B8' AS TEXT)), (CAST(X'410041' AS TEXT))" << memo;
        QTest::newRow("a text first, then numbers") << "('a'), (1), (2.5)" << memo;
        QTest::newRow("an integer first, then a text") << "(1), ('a')" << integer;
        QTest::newRow("bytes") << "(X'00FF'), (X''), (NULL), (X'00FF')" << other;
        QTest::newRow("bytes first, then an integer") << "(X'01'), (2)" << integer;
    }
    void queryColumnReadsAsQtReadsIt()
    {
        QFETCH(QString, values);
        QFETCH(int, type);
        const QString sql = QStringLiteral("SELECT column1 AS v FROM (VALUES %1)").arg(values);
        Dataset native(*m_conn);
        Dataset qt(*m_conn);
        qt.setReader(Dataset::Reader::QtSql);
        native.setSql(sql);
        qt.setSql(sql);
        native.open();
        qt.open();
        QCOMPARE(int(native.fieldInfo(0).type), type);
        sameRows(native, qt);
        if (QTest::currentTestFailed())
            return;

        m_conn->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, v VARCHAR(50))");
        m_conn->exec(QStringLiteral("INSERT INTO t (v) %1").arg(sql));
        native.setTable("t");
        qt.setTable("t");
        native.open();
        qt.open();
        QCOMPARE(native.fieldInfo("v").type, FieldType::Text);
        sameRows(native, qt);
    }

    // A post writes each value as Qt SQL binds it: the same stored type and value, for the kinds
    // the dataset binds itself and for those it leaves to Qt.
    void postWritesWhatQtWrites_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("nothing") << "x" << QVariant();
        QTest::newRow("null text") << "x" << QVariant(QString());
        QTest::newRow("null number") << "x" << QVariant(QMetaType::fromType<double>());
        QTest::newRow("null number field") << "d" << QVariant(QMetaType::fromType<double>());
        QTest::newRow("empty text") << "x" << QVariant(QString(""));
        QTest::newRow("Danish text") << "x" << QVariant(QString("Færge Århus ✓"));
        QTest::newRow("int") << "x" << QVariant(-7);
        QTest::newRow("largest integer") << "x" << QVariant(qint64(9223372036854775807));
        QTest::newRow("unsigned") << "x" << QVariant(4000000000u);
        QTest::newRow("double") << "x" << QVariant(0.1);
        QTest::newRow("-0") << "x" << QVariant(-0.0);
        QTest::newRow("bool") << "x" << QVariant(true);
        QTest::newRow("bytes (through Qt)") << "x" << QVariant(QByteArray("\x00\xff", 2));
        QTest::newRow("date (through Qt)") << "x" << QVariant(QDate(2024, 2, 29));
        QTest::newRow("Yes/No field") << "b" << QVariant(true);
        QTest::newRow("text field") << "s" << QVariant(QString("ø"));
        QTest::newRow("number field, text") << "d" << QVariant(QString("2,5"));
    }
    void postWritesWhatQtWrites()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        m_conn->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, d DOUBLE, b BOOLEAN, s VARCHAR(20), x BLOB)");
        m_conn->exec("INSERT INTO t (id, s) VALUES (1, 'a'), (2, 'a')");
        Dataset ds(*m_conn);
        ds.setTable("t");
        ds.open();
        ds.edit();
        ds.setValue(column, value);
        const QVariant shaped = ds.value(column); // what the field made of it
        ds.post();
        ds.append(); // and a new row
        ds.setValue("id", 3);
        ds.setValue(column, value);
        ds.post();
        // Qt's own statements write the same value into rows 2 and 4.
        QSqlQuery q(m_conn->database());
        QVERIFY(q.prepare(QStringLiteral("UPDATE t SET %1 = ? WHERE id = 2").arg(column)));
        q.addBindValue(column == "b" ? QVariant(shaped.toBool() ? 1 : 0) : shaped);
        QVERIFY(q.exec());
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO t (id, %1) VALUES (4, ?)").arg(column)));
        q.addBindValue(column == "b" ? QVariant(shaped.toBool() ? 1 : 0) : shaped);
        QVERIFY(q.exec());
        q.finish();
        QSqlQuery r = m_conn->query(QStringLiteral("SELECT typeof(%1) || ' ' || quote(%1) FROM t ORDER BY id").arg(column));
        QStringList stored;
        while (r.next())
            stored << r.value(0).toString();
        r.finish();
        QCOMPARE(stored.size(), 4);
        QCOMPARE(stored[0], stored[1]);
        QCOMPARE(stored[2], stored[3]);
    }

    // A snapshot of the row gives back each field as value(i) gave it when it was taken, in
    // every state, whatever was changed and posted since; a reread makes it void.
    void snapshotGivesTheRowAsItWas()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        const auto each = [&] {
            QVector<QVariant> v(ds.fieldCount());
            for (int i = 0; i < ds.fieldCount(); ++i)
                v[i] = ds.value(i);
            return v;
        };
        const auto from = [&](const Dataset::RowSnapshot &s) {
            QVector<QVariant> v(ds.fieldCount());
            for (int i = 0; i < ds.fieldCount(); ++i)
                v[i] = ds.snapshotValue(s, i);
            return v;
        };
        const QVector<QVariant> browsing = each();
        const Dataset::RowSnapshot browse = ds.snapshot();
        ds.edit();
        ds.setValue("Navn", QString("Ny"));
        ds.setValue("Dist", QVariant());
        const QVector<QVariant> editing = each();
        const Dataset::RowSnapshot edit = ds.snapshot();
        ds.setValue("Navn", QString("Nyere"));
        ds.setValue("Type", QString("Færge"));
        ds.post();
        QCOMPARE(from(browse), browsing);
        QCOMPARE(from(edit), editing);
        QCOMPARE(ds.snapshotValue(edit, ds.fieldIndex("Navn")), QVariant(QString("Ny")));
        QCOMPARE(ds.snapshotValue(browse, ds.fieldIndex("Dist")), QVariant(10.0));
        ds.insert();
        ds.setValue("Turnr", 9);
        const QVector<QVariant> inserting = each();
        const Dataset::RowSnapshot insert = ds.snapshot();
        ds.setValue("Turnr", 8);
        QCOMPARE(from(insert), inserting);
        ds.cancel();
        ds.refresh();
        QVERIFY_THROWS_EXCEPTION(DbError, ds.snapshotValue(browse, 0));
    }

    // The column list and the table check follow every change of the schema, however it is run.
    void columnsFollowTheSchema()
    {
        m_conn->exec("CREATE TABLE t (a INTEGER, \"b c\" TEXT)");
        QCOMPARE(m_conn->columns("t"), QStringList({"a", "b c"}));
        QVERIFY(m_conn->hasTable("T"));
        m_conn->exec("ALTER TABLE t ADD COLUMN d DOUBLE");
        QCOMPARE(m_conn->columns("t"), QStringList({"a", "b c", "d"}));
        test::execSql(m_file, "ALTER TABLE t RENAME COLUMN a TO z"); // another connection
        QCOMPARE(m_conn->columns("t"), QStringList({"z", "b c", "d"}));
        QSqlQuery q(m_conn->database());
        QVERIFY(q.exec("DROP TABLE t"));
        q.finish();
        QVERIFY(m_conn->columns("t").isEmpty());
        QVERIFY(!m_conn->hasTable("t"));
        QVERIFY(m_conn->columns("x\"; DROP TABLE Pture; --").isEmpty());
        QVERIFY(m_conn->hasTable("Pture"));
    }

    // Running out of memory reads as Danish and shows no SQL; other failures show the statement.
    // SQLite without memory and a container that cannot grow are told alike, and both end a
    // calculation's transaction like a write the file refused.
    void statementFailuresName()
    {
        const QSqlError noMemory(QString(), "out of memory", QSqlError::StatementError, "7");
        const QString nomem = statementFailure(noMemory, "SELECT x FROM t");
        QCOMPARE(nomem, QString("Databasefejl: der er ikke hukommelse nok."));
        const QString syntax = statementFailure(QSqlError(QString(), "near \"SELEC\": syntax error", QSqlError::StatementError, "1"), "SELEC x");
        QVERIFY(syntax.contains("SELEC x"));
        QVERIFY(syntax.contains("syntax error"));

        for (const char *code : {"7", "3082"}) { // SQLITE_NOMEM, SQLITE_IOERR_NOMEM
            try {
                throwStatementError(QSqlError(QString(), "out of memory", QSqlError::StatementError, code), m_file);
                QFAIL("no error");
            } catch (const WriteError &e) {
                QVERIFY(isOutOfMemory(e));
                QCOMPARE(e.message(), QString("Databasefejl: der er ikke hukommelse nok."));
            }
        }
        QCOMPARE(errorText(std::bad_alloc()), QString("Databasefejl: der er ikke hukommelse nok."));
        QVERIFY(isOutOfMemory(std::bad_alloc()));
        QVERIFY(!isOutOfMemory(DbError("Databasefejl: no such table: x")));
    }

    // The usual failures SQLite names in English reach the user in Danish words only; a rare one
    // keeps SQLite's own words.
    void sqliteReasonsAreDanish_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("danish");
        QTest::newRow("full disk") << "13" << "database or disk is full" << "der er ikke plads nok på disken";
        QTest::newRow("cannot open") << "14" << "unable to open database file" << "databasefilen kan ikke åbnes";
        QTest::newRow("read-only") << "8" << "attempt to write a readonly database"
                                   << "databasen kan ikke ændres (filen eller drevet er skrivebeskyttet)";
        QTest::newRow("read-only, extended") << "1032" << "attempt to write a readonly database"
                                             << "databasen kan ikke ændres (filen eller drevet er skrivebeskyttet)";
        QTest::newRow("out of memory") << "7" << "out of memory" << "der er ikke hukommelse nok";
        QTest::newRow("locked") << "5" << "database is locked" << "databasen er optaget af et andet program";
        QTest::newRow("disk error") << "10" << "disk I/O error" << "fejl ved læsning eller skrivning på disken";
        QTest::newRow("damaged") << "11" << "database disk image is malformed" << "databasefilen er beskadiget";
        QTest::newRow("not a database") << "26" << "file is not a database" << "filen er ikke en database";
        QTest::newRow("no access") << "3" << "access permission denied" << "adgang nægtet";
        QTest::newRow("constraint, with the field") << "19" << "NOT NULL constraint failed: Pture.Turnr"
                                                    << "en værdi strider mod tabellens regler (NOT NULL constraint failed: Pture.Turnr)";
        QTest::newRow("rare") << "1" << "no such table: Pbil" << "no such table: Pbil";
    }
    void sqliteReasonsAreDanish()
    {
        QFETCH(QString, code);
        QFETCH(QString, sqlite);
        QFETCH(QString, danish);
        QCOMPARE(sqlReason(QSqlError(QString(), sqlite, QSqlError::StatementError, code)), danish);
    }

    // A read that stops partway (here an error at the sixth row of a query) is no shorter table:
    // the dataset is closed and says why, and nothing reads the rows that were dropped.
    void aReadThatStopsClosesTheDataset()
    {
        m_conn->exec("CREATE TABLE n (x INTEGER)");
        for (int i = 1; i <= 5; ++i)
            m_conn->exec("INSERT INTO n VALUES (?)", {i});
        Dataset ds(*m_conn);
        ds.setSql("SELECT CASE WHEN x > 5 THEN abs(-9223372036854775807 - 1) ELSE x END AS v FROM n ORDER BY x");
        ds.open();
        ds.last();
        QCOMPARE(ds.asInt("v"), 5);
        m_conn->exec("INSERT INTO n VALUES (6)");
        QVERIFY_THROWS_EXCEPTION(DbError, ds.refresh());
        QVERIFY(!ds.isActive());
        QCOMPARE(ds.recordCount(), 0);
        QVERIFY_THROWS_EXCEPTION(DbError, ds.value("v"));
        m_conn->exec("DELETE FROM n WHERE x = 6");
        ds.open();
        QCOMPARE(ds.recordCount(), 5);
    }

    // Texts are kept once and found by their text: among many texts, a locate finds each at its
    // first row, and a text written later is found as well.
    void manyTextsAreFoundByText()
    {
        m_conn->exec("CREATE TABLE w (id INTEGER PRIMARY KEY, t TEXT)");
        m_conn->begin();
        for (int i = 0; i < 3000; ++i)
            m_conn->exec("INSERT INTO w (id, t) VALUES (?, ?)", {i, QString("tekst %1").arg(i % 1500)});
        m_conn->commit();
        Dataset ds(*m_conn);
        ds.setTable("w");
        ds.open();
        for (int k : {0, 1, 749, 1499}) {
            QVERIFY(ds.locate("t", QString("tekst %1").arg(k)));
            QCOMPARE(ds.asInt("id"), k);
        }
        QVERIFY(!ds.locate("t", QString("tekst 1500")));
        QCOMPARE(ds.asInt("id"), 1499);
        ds.last();
        ds.edit();
        ds.setValue("t", QString("ny tekst"));
        ds.post();
        ds.first();
        QVERIFY(ds.locate("t", QString("ny tekst")));
        QCOMPARE(ds.asInt("id"), 2999);
        QVERIFY(ds.locate("t", QString("tekst 1499")));
        QCOMPARE(ds.asInt("id"), 1499);
    }

    // Field names are found whatever their case and however the caller spells them.
    void namesInAnyCaseAndEncoding()
    {
        m_conn->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, Længde DOUBLE, Navn VARCHAR(10))");
        Dataset ds(*m_conn);
        ds.setTable("t");
        ds.open();
        QCOMPARE(ds.fieldIndex("navn"), 2);
        QCOMPARE(ds.fieldIndex(QLatin1String("NAVN")), 2);
        QCOMPARE(ds.fieldIndex(QStringLiteral("nAvN")), 2);
        QCOMPARE(ds.fieldIndex("LÆNGDE"), 1);
        QCOMPARE(ds.fieldIndex(QLatin1String("l\xe6ngde")), 1);
        QCOMPARE(ds.fieldIndex(u"Længde"), 1);
        QCOMPARE(ds.fieldIndex("Navne"), -1);
        QCOMPARE(ds.fieldIndex(""), -1);
        // One buffer asked for twice with other letters in it.
        char buffer[] = "Navn";
        QCOMPARE(ds.fieldIndex(QLatin1String(buffer)), 2);
        std::memcpy(buffer, "idid", 4);
        QCOMPARE(ds.fieldIndex(QLatin1String(buffer, 2)), 0);
        std::memcpy(buffer, "NAVX", 4);
        QCOMPARE(ds.fieldIndex(QLatin1String(buffer)), -1);
    }

    // A read that stops early (a damaged page) is an error, never a shorter table.
    void aReadErrorIsNotAShorterTable()
    {
        test::execSql(m_file, "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                              "INSERT INTO Pture (Turnr, Deltur, Beskrivelse) SELECT i, 1, hex(randomblob(40)) FROM n");
        m_conn->close();
        {
            QFile f(m_file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qint64 pages = f.size() / 4096;
            QVERIFY(pages > 10);
            f.seek((pages - 3) * 4096); // a page near the end of the legs
            f.write(QByteArray(4096, '\xa5'));
        }
        m_conn->open();
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        QVERIFY_THROWS_EXCEPTION(DbError, ds.open());
        QVERIFY(!ds.isActive());
    }

    // Closing a connection finalises the writes the datasets prepared on it, so SQLite closes the
    // file (it refuses while a statement lives); a post after reopening prepares its writes anew.
    void postsAfterTheConnectionWasReopened()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.open();
        ds.edit();
        ds.setValue("Dist", 11.0);
        ds.post();
        const QString name = m_conn->name();
        m_conn->close();
        QCOMPARE(QSqlDatabase::database(name, false).lastError().type(), QSqlError::NoError);
        m_conn->open();
        ds.edit();
        ds.setValue("Dist", 12.0);
        ds.post();
        QCOMPARE(storedDist(1, 1), 12.0);
    }

    // A table read only when first asked for looks like any other once asked.
    void rowsReadOnFirstUse()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.setLoadOnFirstRead(true);
        ds.open();
        QVERIFY(ds.isActive());
        test::execSql(m_file, "INSERT INTO Pture (Turnr, Deltur) VALUES (3, 1)"); // before the first read
        QCOMPARE(ds.recordCount(), 4);
        QCOMPARE(ds.recNo(), 0);
        QCOMPARE(ds.asString("Navn"), QString("A"));
        ds.last();
        QCOMPARE(ds.asInt("Turnr"), 3);
        ds.close();
        ds.open();
        QVERIFY(!ds.eof());
        QCOMPARE(ds.asDouble("Dist"), 10.0);
    }

    // Edits that change a few fields of a wide row at a time (numbers that take half a word, a
    // word or nothing, texts, NULL), with rows added, deleted and cancelled between them: every
    // other value of every row stays as it was, in the dataset and in the file.
    void editsKeepEveryOtherValue()
    {
        constexpr int numbers = 70; // more fields than a word of bits
        QStringList cols{"id INTEGER PRIMARY KEY", "i INTEGER", "s VARCHAR(20)"};
        for (int k = 0; k < numbers; ++k)
            cols << QStringLiteral("d%1 DOUBLE").arg(k);
        m_conn->exec(QStringLiteral("CREATE TABLE t (%1)").arg(cols.join(',')));
        const QVariantList doubles{QVariant(), 0.0, 0.5, 0.1, 1e300, -2.25, 3.0e-5};
        const QVariantList ints{QVariant(), qint64(0), qint64(7), qint64(1) << 40, qint64(-3)};
        const QVariantList texts{QVariant(), QString(""), QString("x"), QString("Færge"), QString("y")};
        QMap<qint64, QVariantList> expected; // id -> i, s, d0..
        quint32 seed = 12345;
        const auto next = [&seed](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) % quint32(n));
        };
        const auto valueFor = [&](int field) {
            return field == 0 ? ints[next(int(ints.size()))] : field == 1 ? texts[next(int(texts.size()))] : doubles[next(int(doubles.size()))];
        };
        m_conn->begin();
        for (qint64 id = 1; id <= 300; ++id) {
            QVariantList row;
            QStringList values{QString::number(id)};
            for (int f = 0; f < 2 + numbers; ++f) {
                const QVariant v = valueFor(f);
                row << v;
                values << (v.isNull() ? QStringLiteral("NULL") : v.typeId() == QMetaType::QString ? "'" + v.toString() + "'" : QString::number(v.toDouble(), 'g', 17));
            }
            expected.insert(id, row);
            m_conn->exec(QStringLiteral("INSERT INTO t VALUES (%1)").arg(values.join(',')));
        }
        m_conn->commit();
        Dataset ds(*m_conn);
        ds.setTable("t");
        ds.open();
        const auto check = [&](const char *when) {
            QCOMPARE(ds.recordCount(), int(expected.size()));
            int r = 0;
            for (auto it = expected.cbegin(); it != expected.cend(); ++it, ++r) {
                QCOMPARE(ds.valueAt(r, 0).toLongLong(), it.key());
                for (int f = 0; f < 2 + numbers; ++f) {
                    const QVariant got = ds.valueAt(r, f + 1);
                    const QVariant &want = it.value()[f];
                    const QByteArray where = QStringLiteral("%1: id %2 field %3").arg(when).arg(it.key()).arg(ds.fieldInfo(f + 1).name).toUtf8();
                    QVERIFY2(got.isNull() == want.isNull() && (want.isNull() || got == want), where.constData());
                }
            }
        };
        qint64 nextId = 1000;
        m_conn->begin(); // one write to the disk for the lot
        for (int step = 0; step < 600; ++step) {
            ds.setRecNo(next(ds.recordCount()));
            const qint64 id = ds.value("id").toLongLong();
            const int what = next(20);
            if (what == 0) {
                ds.deleteRecord();
                expected.remove(id);
                continue;
            }
            if (what == 1) {
                ds.append();
                ds.setValue("id", ++nextId);
                QVariantList row;
                for (int f = 0; f < 2 + numbers; ++f) {
                    row << valueFor(f);
                    ds.setValue(f + 1, row.last());
                }
                if (next(2) == 0) {
                    ds.cancel();
                    continue;
                }
                ds.post();
                expected.insert(nextId, row);
                continue;
            }
            ds.edit();
            QVariantList &row = expected[id];
            for (int k = next(6); k >= 0; --k) {
                const int f = next(2 + numbers);
                row[f] = valueFor(f);
                ds.setValue(f + 1, row[f]);
            }
            // The current row reads the same as the edit and, once posted, as kept.
            const int probe = next(2 + numbers);
            QCOMPARE(ds.value(probe + 1).isNull(), row[probe].isNull());
            ds.post();
            QCOMPARE(ds.value(probe + 1).isNull(), row[probe].isNull());
            if (!row[probe].isNull())
                QCOMPARE(ds.value(probe + 1), row[probe]);
        }
        m_conn->commit();
        check("kept");
        if (QTest::currentTestFailed())
            return;
        ds.refresh();
        check("read again");
    }

    void displayPatterns()
    {
        Dataset ds(*m_conn);
        ds.setTable("Pture");
        ds.setDisplayFormat("BlgPct", "#.#");
        ds.open();
        ds.edit();
        ds.setValue("BlgPct", 0.0);
        QCOMPARE(ds.displayText("BlgPct"), QString());
        ds.setValue("BlgPct", 0.5);
        QCOMPARE(ds.displayText("BlgPct"), QString(",5"));
        ds.setValue("Dist", 12.25);
        QCOMPARE(ds.displayText("Dist"), QString("12,25"));
        ds.cancel();
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
