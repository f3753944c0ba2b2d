// Rebuild of the result table: which legs enter, the leg totals, and a failed rebuild.
#include "resultfixture.h"
#include "testsupport.h"

#include "platform/db/dataset.h"
#include "platform/errors/errors.h"
#include "trips/results/resulttable.h"

#include <QtTest>

using namespace vorn;
using vorn::test::ResultFixture;

Q_DECLARE_METATYPE(vorn::Side)

namespace {

// Result columns in table order.
enum Col { VehShare, Turnr, Deltur, KaedeTxt, TripTxt, LandBy, TranspM, Dist, DistBy, DistLand, Part, NOx, SO2, CO, HC, CO2, MJ, Blg };

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

} // namespace

class TestResultTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void computedLegsEnter_data() { test::addSideRows(); }
    void computedLegsEnter()
    {
        QFETCH(Side, side);
        ResultFixture f(side);
        trips::rebuildResults(side, f.system, f.user);
        QStringList keys;
        for (const QVariantList &r : f.resultRows())
            keys << QStringLiteral("%1,%2").arg(r[Turnr].toInt()).arg(r[Deltur].toInt());
        // 1,1 holds EmisCalc -1 (a Yes) and enters; 3,2 and 12,3 have EmisCalc 0.
        QCOMPARE(keys, (QStringList{"1,1", "1,2", "2,1", "2,2", "3,1"}));
    }

    void legTotals_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("turnr");
        QTest::addColumn<int>("deltur");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("trip");
        QTest::addColumn<double>("vehShare");
        QTest::addColumn<double>("dist");
        QTest::addColumn<double>("distBy");
        QTest::addColumn<double>("distLand");
        QTest::addColumn<double>("blg");
        QTest::addColumn<QList<double>>("totals"); // Part, NOx, SO2, CO, HC, CO2, MJ
        for (Side side : {Side::Passenger, Side::Freight}) {
            const char *s = side == Side::Passenger ? "P" : "G";
            QTest::addRow("%s 1,1 share 50 %%", s) << side << 1 << 1 << test::modeText(side, "Bil") << "København-Odense"
                                                    << 0.5 << 100.0 << 25.0 << 75.0 << 3.0
                                                    << QList<double>{2.5, 50, 0.125, 125, 12.5, 14000, 225};
            QTest::addRow("%s 1,2", s) << side << 1 << 2 << test::modeText(side, "Bus") << "Odense-Svendborg" << 0.1
                                       << 50.0 << 20.0 << 30.0 << 3.0
                                       << QList<double>{0.35, 17.5, 0.035, 17.5, 1.75, 3500, 60};
            QTest::addRow("%s 3,1 all rural", s) << side << 3 << 1 << test::modeText(side, "Færge") << "Færge til Århus"
                                                 << 0.02 << 40.0 << 0.0 << 40.0 << 2.0
                                                 << QList<double>{4, 80, 2, 20, 4, 12000, 160};
        }
    }
    void legTotals()
    {
        QFETCH(Side, side);
        QFETCH(int, turnr);
        QFETCH(int, deltur);
        ResultFixture f(side);
        trips::rebuildResults(side, f.system, f.user);
        QVariantList row;
        for (const QVariantList &r : f.resultRows())
            if (r[Turnr].toInt() == turnr && r[Deltur].toInt() == deltur)
                row = r;
        QVERIFY(!row.isEmpty());
        QTEST(row[TranspM].toString(), "mode");
        QTEST(row[TripTxt].toString(), "trip");
        QTEST(row[LandBy].toString(), "trip");
        QCOMPARE(row[KaedeTxt].toString(), QString::fromUtf8(test::standardLegs()[turnr == 1 ? 0 : 4].kaede));
        QFETCH(double, vehShare);
        QFETCH(double, dist);
        QFETCH(double, distBy);
        QFETCH(double, distLand);
        QFETCH(double, blg);
        QFETCH(QList<double>, totals);
        QVERIFY2(near(row[VehShare].toDouble(), vehShare), qPrintable(row[VehShare].toString()));
        QVERIFY(near(row[Dist].toDouble(), dist));
        QVERIFY(near(row[DistBy].toDouble(), distBy));
        QVERIFY(near(row[DistLand].toDouble(), distLand));
        QVERIFY(near(row[Blg].toDouble(), blg));
        for (int i = 0; i < 7; ++i)
            QVERIFY2(near(row[Part + i].toDouble(), totals[i]),
                     qPrintable(QStringLiteral("column %1: %2").arg(i).arg(row[Part + i].toDouble())));
    }

    void longFreightLegText()
    {
        // A freight leg text may hold 30 characters; the result keeps all of them.
        const QString trip = QStringLiteral("Aalborg havn - Aarhus Ø, kaj 7"); // 30 characters
        QCOMPARE(trip.size(), 30);
        ResultFixture f(Side::Freight, {});
        auto leg = test::standardLegs().first();
        const QByteArray utf8 = trip.toUtf8();
        leg.trip = utf8.constData();
        f.addLeg(leg);
        trips::rebuildResults(Side::Freight, f.system, f.user);
        const QList<QVariantList> rows = f.resultRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0][TripTxt].toString(), trip);
        QCOMPARE(rows[0][LandBy].toString(), trip);
    }

    void emptyLegTableEmptiesResults()
    {
        ResultFixture f(Side::Passenger);
        trips::rebuildResults(Side::Passenger, f.system, f.user);
        f.execUser(QStringLiteral("UPDATE Pture SET EmisCalc = 0"));
        trips::rebuildResults(Side::Passenger, f.system, f.user);
        QVERIFY(f.resultRows().isEmpty());
    }

    // A failure keeps the rows of the previous rebuild and leaves the leg cursor where it was.
    void failedRebuildKeepsPreviousRows_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("failure");
        for (Side side : {Side::Passenger, Side::Freight}) {
            const char *s = side == Side::Passenger ? "P" : "G";
            QTest::addRow("%s insert fails at chain 3", s) << side << "insert";
            QTest::addRow("%s leg table unreadable", s) << side << "legs";
            QTest::addRow("%s total overflows", s) << side << "overflow";
        }
    }
    void failedRebuildKeepsPreviousRows()
    {
        QFETCH(Side, side);
        QFETCH(QString, failure);
        ResultFixture f(side);
        const QString legs = legTableName(side);
        const QString results = resultTableName(side);

        db::Dataset legTable(f.user);
        legTable.setTable(legs);
        legTable.open();
        legTable.setRecNo(3); // chain 2, leg 2
        const QVariantList key = legTable.currentKey();

        trips::rebuildResults(side, f.system, f.user);
        const QList<QVariantList> before = f.resultRows();
        QCOMPARE(before.size(), 5);
        QCOMPARE(legTable.currentKey(), key);

        // A later run changed a leg: the failed rebuild must not show it either.
        f.execUser(QStringLiteral("UPDATE %1 SET Dist = 200 WHERE Turnr = 1 AND Deltur = 1").arg(legs));
        if (failure == QLatin1String("insert")) {
            f.execSystem(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON %1 WHEN NEW.Turnr = 3 "
                                        "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                             .arg(results));
        } else if (failure == QLatin1String("legs")) {
            f.execUser(QStringLiteral("ALTER TABLE %1 RENAME COLUMN DPctBy TO Gone").arg(legs));
        } else {
            f.execUser(QStringLiteral("UPDATE %1 SET Dist = 1e300, MJBy = 1e300 WHERE Turnr = 2 AND Deltur = 1").arg(legs));
        }

        QString message;
        try {
            trips::rebuildResults(side, f.system, f.user);
        } catch (const DbError &e) {
            message = e.message();
        }
        QVERIFY(!message.isEmpty());
        // The overflowing leg is named, though the rows written before the check held it.
        if (failure == QLatin1String("overflow"))
            QCOMPARE(message, QStringLiteral("Resultatet af tur 2 deltur 1 er ikke et endeligt tal og kan ikke gemmes."));
        QCOMPARE(f.resultRows(), before);
        QVERIFY(!f.system.inTransaction());
        QCOMPARE(legTable.state(), db::DsState::Browse);
        QCOMPARE(legTable.recNo(), 3);
        QCOMPARE(legTable.currentKey(), key);

        // Once the cause is gone the next rebuild works on the same connections.
        if (failure == QLatin1String("insert"))
            f.execSystem(QStringLiteral("DROP TRIGGER fail"));
        else if (failure == QLatin1String("legs"))
            f.execUser(QStringLiteral("ALTER TABLE %1 RENAME COLUMN Gone TO DPctBy").arg(legs));
        else
            f.execUser(QStringLiteral("UPDATE %1 SET Dist = 20, MJBy = 4 WHERE Turnr = 2 AND Deltur = 1").arg(legs));
        trips::rebuildResults(side, f.system, f.user);
        const QList<QVariantList> after = f.resultRows();
        QCOMPARE(after.size(), 5);
        QCOMPARE(after[0][Dist].toDouble(), 200.0);
    }
};

QTEST_GUILESS_MAIN(TestResultTable)
#include "tst_results_table.moc"
