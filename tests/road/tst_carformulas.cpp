// The car's hot-emission formulas: the seven shapes, the speed ranges and the missing rows.
#include "carfixture.h"
#include "platform/errors/errors.h"

#include <QtTest>

namespace {

// One parameter set in which swapping any two letters changes the value.
QVariantMap setP()
{
    return {{"A", 2.0}, {"B", 0.98}, {"G", 1.5}, {"D", 0.1}, {"E", 0.05}, {"Z", -0.01}, {"I", 0.3}, {"T", 0.5}, {"RF", 0.1}};
}

} // namespace

class TestCarFormulas : public QObject {
    Q_OBJECT
private slots:
    void sevenFormulasAtFiftyKmh_data()
    {
        QTest::addColumn<int>("formula");
        QTest::addColumn<double>("expected");
        // At V = 50 with set P (by hand):
        // 1: (2 + 1.5*50 + 0.05*2500 - 0.01/50) / (1 + 0.98*50 + 0.1*2500) * 0.9 = 201.9998/300*0.9
        QTest::newRow("1 rational") << 1 << 0.6059994;
        // 2: (2*2500 + 0.98*50 + 1.5 + 0.1*ln 50 + 0.05*e^-0.5 + 0.3*50^0.5) * 0.9
        //    = (5050.5 + 0.3912023 + 0.0303265 + 2.1213203) * 0.9
        QTest::newRow("2 polynomial, log, exponential, power") << 2 << 4547.7385642;
        // 3: (2 + 0.98 / (1 + e^(-1.5*50/0.1))) * 0.9
        QTest::newRow("3 logistic") << 3 << 2.682;
        // 4: 2*2500 + 0.98*50 + 1.5
        QTest::newRow("4 quadratic") << 4 << 5050.5;
        QTest::newRow("5 constant") << 5 << 2.0;
        // 6: 2 + 1.5*50 + 0.05*2500
        QTest::newRow("6 quadratic in G and E") << 6 << 202.0;
        // 7: (2 + 0.98*50 + 1.5*2500) / 0.1 * 0.05
        QTest::newRow("7 scaled quadratic") << 7 << 1900.5;
    }
    void sevenFormulasAtFiftyKmh()
    {
        QFETCH(int, formula);
        QFETCH(double, expected);
        CarFixture f;
        f.hotRow(formula, QStringLiteral("CO"), formula, setP());
        f.start();
        const double value = f.model->CalcHot(formula, QStringLiteral("CO"), 50.0f);
        QVERIFY2(qAbs(value - expected) <= 1e-6 * qAbs(expected), qPrintable(QString::number(value, 'g', 12)));
        QVERIFY(f.ui.shown().isEmpty());
    }

    void speedRangeBoundary_data()
    {
        QTest::addColumn<float>("speed");
        QTest::addColumn<double>("expected");
        QTest::newRow("below Vmax1") << 59.99f << 1.0;
        QTest::newRow("at Vmax1 stays in range 1") << 60.0f << 1.0;
        QTest::newRow("just above Vmax1") << 60.01f << 2.0;
        QTest::newRow("above Vmax2 still range 2") << 125.0f << 2.0;
    }
    void speedRangeBoundary()
    {
        QFETCH(float, speed);
        QFETCH(double, expected);
        CarFixture f;
        f.systemSql(QStringLiteral("INSERT INTO PBilParm (ID, Emis, A1, Vmax1, FormelID1, A2, Vmax2, FormelID2) "
                                   "VALUES (9, 'NOX', 1, 60, 5, 2, 100, 5)"));
        f.start();
        QCOMPARE(f.model->CalcHot(9, QStringLiteral("NOX"), speed), expected);
    }

    void reductionFractionOneGivesZero_data()
    {
        QTest::addColumn<int>("formula");
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
    }
    void reductionFractionOneGivesZero()
    {
        QFETCH(int, formula);
        CarFixture f;
        QVariantMap p = setP();
        p[QStringLiteral("RF")] = 1.0;
        f.hotRow(1, QStringLiteral("FC"), formula, p);
        f.start();
        QCOMPARE(f.model->CalcHot(1, QStringLiteral("FC"), 50.0f), 0.0);
    }

    void missingParameters_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("emis");
        QTest::addColumn<QString>("message");
        QTest::newRow("no technology 0") << 0 << "CO" << "Der er ikke indlæst parametre til denne bil0 1";
        QTest::newRow("above the cache") << 105 << "CO" << "Der er ikke indlæst parametre til denne bil105 1";
        QTest::newRow("no kWh row") << 4 << "kWh" << "Der er ikke indlæst parametre til denne bil4 10";
    }
    void missingParameters()
    {
        QFETCH(int, id);
        QFETCH(QString, emis);
        QFETCH(QString, message);
        CarFixture f;
        f.hotRow(4, QStringLiteral("CO"), 5, setP());
        f.start();
        QCOMPARE(f.model->CalcHot(id, emis, 50.0f), 0.0);
        QCOMPARE(f.ui.messages(), QStringList{message});
        QCOMPARE(f.ui.shown().first().messageKind, vorn::ui::MessageKind::Plain);
    }

    void unknownFormulaNumber_data()
    {
        QTest::addColumn<int>("formula");
        QTest::newRow("0") << 0;
        QTest::newRow("8") << 8;
    }
    void unknownFormulaNumber()
    {
        QFETCH(int, formula);
        CarFixture f;
        f.hotRow(2, QStringLiteral("PM"), formula, setP());
        f.start();
        QCOMPARE(f.model->CalcHot(2, QStringLiteral("PM"), 50.0f), 0.0);
        QCOMPARE(f.ui.messages(),
                 QStringList{QStringLiteral("Fejl i TPBilF.CalcHot: Formel ikke fundet. Check tabel med formelnumre")});
    }

    void undefinedValuesAreErrors_data()
    {
        QTest::addColumn<int>("formula");
        QTest::addColumn<double>("D");
        QTest::addColumn<float>("speed");
        QTest::newRow("1 at standstill") << 1 << 0.1 << 0.0f;
        QTest::newRow("2 at standstill") << 2 << 0.1 << 0.0f;
        QTest::newRow("3 with D 0") << 3 << 0.0 << 50.0f;
        QTest::newRow("7 with D 0") << 7 << 0.0 << 50.0f;
    }
    void undefinedValuesAreErrors()
    {
        QFETCH(int, formula);
        QFETCH(double, D);
        QFETCH(float, speed);
        CarFixture f;
        QVariantMap p = setP();
        p[QStringLiteral("D")] = D;
        f.hotRow(3, QStringLiteral("CO"), formula, p);
        f.start();
        QVERIFY_THROWS_EXCEPTION(vorn::MathError, f.model->CalcHot(3, QStringLiteral("CO"), speed));
    }
};

QTEST_GUILESS_MAIN(TestCarFormulas)
#include "tst_carformulas.moc"
