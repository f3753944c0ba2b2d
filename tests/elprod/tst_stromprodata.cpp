// The shipped electricity production methods in the built system database.
#include "app/elprod.h"
#include "common/stromproview.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "testsupport.h"

#include <QtTest>
#include <cmath>

using namespace vorn;

namespace {

const QStringList kFactors{"gCO2/kWh",  "mgCO/kWh",        "mgHC/kWh",     "mgSO2/kWh",
                           "mgNOx/kWh", "mgPartikler/kWh", "Energiforhold"};

} // namespace

class TestStromProData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        system.setDatabasePath(test::buildDir() + QStringLiteral("/systemdata/system_data.mdb"));
        system.open();
        view.setTable("StromPro");
        view.open();
    }
    void cleanupTestCase() { view.close(); }

    // Rows 1, 2, 3 in key order, named as the window's choice buttons, every factor filled
    // within what the window itself would store.
    void rows_data()
    {
        QTest::addColumn<int>("prodId");
        QTest::newRow("marginal") << 1;
        QTest::newRow("average") << 2;
        QTest::newRow("user-defined") << 3;
    }

    void rows()
    {
        QFETCH(int, prodId);
        QCOMPARE(view.recordCount(), 3);
        QCOMPARE(view.valueAt(prodId - 1, "ProdID").toInt(), prodId);
        QCOMPARE(view.valueAt(prodId - 1, "ProduktionsMetode").toString(), app::elProdMethodTexts().at(prodId - 1));
        for (const QString &field : kFactors) {
            const QVariant v = view.valueAt(prodId - 1, field);
            QVERIFY2(!v.isNull(), qPrintable(field));
            QVERIFY2(v.toDouble() >= 0, qPrintable(field));
            if (field != QLatin1String("Energiforhold"))
                QCOMPARE(v.toDouble(), std::round(v.toDouble()));
        }
        // A kWh delivered takes at least its own 3.6 MJ.
        QVERIFY(StromProView(view).value("Energiforhold", prodId) >= 3.6);
    }

    void userRowStartsAsTheAverage()
    {
        for (const QString &field : kFactors)
            QCOMPARE(StromProView(view).value(field, 3), StromProView(view).value(field, 2));
    }

    // The marginal row: a coal condensing plant at 42 % with 6 % grid loss, 94.5 g CO2 per MJ
    // of coal.
    void marginalRowFollowsItsDerivation()
    {
        const double energy = 3.6 / (0.42 * 0.94); // 9.1185 MJ per kWh delivered
        QCOMPARE(StromProView(view).value("Energiforhold", 1), 9.12);
        QCOMPARE(StromProView(view).value("gCO2/kWh", 1), std::round(94.5 * energy)); // 862
        QVERIFY(StromProView(view).value("gCO2/kWh", 1) > StromProView(view).value("gCO2/kWh", 2));
    }

    // The average row: the 2015 declaration per kWh leaving the transmission grid, divided by
    // the 95 % that reaches the consumer.
    void averageRowFollowsTheDeclaration()
    {
        QCOMPARE(StromProView(view).value("gCO2/kWh", 2), std::round(192 / 0.95)); // 202
        QCOMPARE(StromProView(view).value("mgNOx/kWh", 2), std::round(150 / 0.95)); // 158
        QCOMPARE(StromProView(view).value("mgSO2/kWh", 2), std::round(40 / 0.95)); // 42
    }

private:
    db::Connection system{QStringLiteral("tst_stromprodata")};
    db::Dataset view{system};
};

QTEST_GUILESS_MAIN(TestStromProData)
#include "tst_stromprodata.moc"
