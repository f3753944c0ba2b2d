// One set of constants per fuel across the tables of the built system database: the fuel rows
// of one fuel agree, and every vessel's and flight's energy, CO2 and SO2 follow the constants of
// the fuel row it names.
#include "models/sea_air/bfskb.h"
#include "testsupport.h"

#include <QtTest>
#include <memory>

class TestFuelConstants : public QObject {
    Q_OBJECT

    std::unique_ptr<vorn::test::BuiltDatabase> m_built;

private slots:
    void initTestCase()
    {
        m_built = std::make_unique<vorn::test::BuiltDatabase>(QStringLiteral("tst_fuelconstants"));
        QVERIFY(m_built->isOpen());
        if (m_built->scalar(QStringLiteral("SELECT COUNT(*) FROM Fuel")) <= 0)
            QSKIP("The Fuel table holds no rows in this tree");
    }

    void cleanupTestCase() { m_built.reset(); }

    // Each query lists what breaks one rule. Ratios are compared to 0.1 %, the rounding of the
    // stored per-km values.
    void rule_data()
    {
        QTest::addColumn<QString>("sql");
        auto rule = [](const char *name, const char *sql) { QTest::newRow(name) << QString::fromUtf8(sql); };
        rule("one set of constants per fuel name",
             "SELECT A.ID || '/' || B.ID FROM Fuel A JOIN Fuel B ON A.Fuel = B.Fuel AND A.ID < B.ID "
             "WHERE A.Fueltype <> B.Fueltype OR A.MJPerKg <> B.MJPerKg OR A.GCO2PerMJ <> B.GCO2PerMJ "
             "OR A.GSO2PerMJ <> B.GSO2PerMJ OR A.VgtFylde <> B.VgtFylde OR A.uCO2 <> B.uCO2 OR A.uMJ <> B.uMJ");
        rule("marine and jet fuels have an energy content",
             "SELECT ID FROM Fuel WHERE TRMtype IN ('Fly', 'Færge', 'Godsfærge', 'Fragtskib') AND NOT (MJPerKg > 0 AND GCO2PerMJ > 0)");
        for (const char *table : {"Pfrg", "Gfrg", "Fskb"}) {
            QTest::addRow("%s CO2 and SO2 per MJ of its fuel", table)
                << QStringLiteral("SELECT C.Navn FROM %1 C LEFT JOIN Fuel F ON F.ID = C.FuelID WHERE F.ID IS NULL OR C.MJ <= 0 "
                                  "OR abs(C.CO2 / C.MJ / F.GCO2PerMJ - 1) > 0.001 OR abs(C.SO2 / C.MJ / F.GSO2PerMJ - 1) > 0.001 "
                                  "OR C.Fuel <> F.Fuel OR C.FuelType <> F.Fueltype")
                       .arg(QLatin1String(table));
        }
        rule("PFly energy and CO2 per kg of its fuel",
             "SELECT C.RuteNavn FROM PFly C LEFT JOIN Fuel F ON F.ID = C.FuelID WHERE F.ID IS NULL OR C.Kg <= 0 "
             "OR abs(C.Mj / C.Kg / F.MJPerKg - 1) > 0.001 OR abs(C.CO2 / C.Mj / F.GCO2PerMJ - 1) > 0.001");
    }

    void rule()
    {
        QFETCH(QString, sql);
        const QStringList broken = m_built->column(sql);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

    // The cargo-ship editor writes fixed CO2 and SO2 per MJ into the ships it makes, whose fuel is
    // row 95: the row names the fuel those are of (78 and 1.56 g/MJ, not marine gas oil's 75.08
    // and 0.047).
    void editorShipsFuel()
    {
        using vorn::models::BFskbU::kGPerMJ;
        QCOMPARE(m_built->scalar(QStringLiteral("SELECT TRMtype = 'Fragtskib' FROM Fuel WHERE ID = 95")), 1.0);
        QCOMPARE(m_built->scalar(QStringLiteral("SELECT GCO2PerMJ FROM Fuel WHERE ID = 95")), kGPerMJ[3]);
        QCOMPARE(m_built->scalar(QStringLiteral("SELECT GSO2PerMJ FROM Fuel WHERE ID = 95")), kGPerMJ[5]);
    }
};

QTEST_GUILESS_MAIN(TestFuelConstants)
#include "tst_fuelconstants.moc"
