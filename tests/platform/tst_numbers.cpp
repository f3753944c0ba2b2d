// Number input and output in the Danish locale, and the rounding rules.
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"
#include "testsupport.h"

#include <QtTest>
#include <cmath>

using namespace vorn::numbers;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { vorn::test::useDanishLocale(); }

    void parsesTypedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "1,5" << true << 1.5;
        QTest::newRow("point is not a group separator") << "1.5" << false << 0.0;
        QTest::newRow("grouped thousands") << "1.000" << false << 0.0;
        QTest::newRow("whole") << "42" << true << 42.0;
        QTest::newRow("negative") << "-3,25" << true << -3.25;
        QTest::newRow("blanks") << "  7 " << true << 7.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("text") << "abc" << false << 0.0;
        QTest::newRow("infinite") << "inf" << false << 0.0;
        QTest::newRow("overflow") << "1e999" << false << 0.0;
    }
    void parsesTypedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        const auto v = parse(text);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, value);
    }

    void generalForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("decimal comma") << 0.25 << "0,25";
        QTest::newRow("15 digits") << 1.0 / 3.0 << "0,333333333333333";
        QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0,3";
        QTest::newRow("no grouping") << 1234567.5 << "1234567,5";
        QTest::newRow("small") << 1e-7 << "1E-7";
        QTest::newRow("negative") << -2.5 << "-2,5";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void generalForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(general(value), text);
    }

    // A number a Single holds, as it was typed: the fewest digits that read back as that Single.
    void generalFormOfASingle_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("1e30") << 1e30 << "1E30"; // held as 1,00000001504747E30
        QTest::newRow("eight digits") << 1.0000001e9 << "1000000100"; // held as 1000000128
        QTest::newRow("decimals") << 6.03 << "6,03";
        QTest::newRow("negative") << -0.5 << "-0,5";
        QTest::newRow("beyond a Single") << 1e39 << "1E39";
    }
    void generalFormOfASingle()
    {
        QFETCH(double, typed);
        QFETCH(QString, text);
        const double held = std::fabs(typed) <= kSingleMax ? double(float(typed)) : typed;
        QCOMPARE(generalSingle(held), text);
    }

    void displayPatterns_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.00") << 1.5 << "0.00" << "1,50";
        QTest::newRow("0.00 rounds half up") << 0.125 << "0.00" << "0,13";
        QTest::newRow("0.00 seen value") << 0.145 << "0.00" << "0,15";
        QTest::newRow("#.# zero is empty") << 0.0 << "#.#" << "";
        QTest::newRow("#.# half") << 0.5 << "#.#" << ",5";
        QTest::newRow("#.# whole") << 12.0 << "#.#" << "12";
        QTest::newRow("#.# rounds") << 12.34 << "#.#" << "12,3";
        QTest::newRow("#.## carries") << 9.999 << "#.##" << "10";
        QTest::newRow("#0.00 small") << 0.004 << "#0.00" << "0,00";
        QTest::newRow("#0.00 negative") << -3.456 << "#0.00" << "-3,46";
        QTest::newRow("#.# tiny is empty") << 0.04 << "#.#" << "";
        QTest::newRow("0") << 2.5 << "0" << "3";
    }
    void displayPatterns()
    {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(formatPattern(value, pattern), text);
    }

    void fixedDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("2") << 1234.567 << 2 << "1234,57";
        QTest::newRow("0") << 1234.5 << 0 << "1235";
        QTest::newRow("-2") << 1234.5 << -2 << "1200";
        QTest::newRow("negative zero") << -0.001 << 2 << "0,00";
    }
    void fixedDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(fixed(value, decimals), text);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("even");
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        QTest::newRow("share 12.25 to one decimal") << 122.5 << 122.0;
    }
    void rounding()
    {
        QFETCH(double, x);
        QFETCH(double, even);
        QCOMPARE(roundHalfEven(x), even);
    }

    void intRounding()
    {
        QCOMPARE(roundIntHalfUp(12.345, 1), 12.3);
        QCOMPARE(roundIntHalfUp(0.25, 1), 0.3);
        QCOMPARE(roundIntHalfUp(99.95, 0), 100.0);
        QCOMPARE(roundIntHalfUp(2.5, 0), 3.0);
    }

    void singleAndCheckedDivision()
    {
        QCOMPARE(single(0.1), double(0.1f));
        QVERIFY(single(0.1) != 0.1);
        // Beyond a Single's range the value is infinite there, on either side.
        QCOMPARE(single(double(FLT_MAX)), double(FLT_MAX));
        QCOMPARE(single(1e308), std::numeric_limits<double>::infinity());
        QCOMPARE(single(-3.5e38), -std::numeric_limits<double>::infinity());
        QVERIFY(std::isnan(single(std::nan(""))));
        QCOMPARE(checkedDiv(1.0, 4.0), 0.25);
        QVERIFY_THROWS_EXCEPTION(vorn::MathError, checkedDiv(1.0, 0.0));
        QVERIFY_THROWS_EXCEPTION(vorn::MathError, checkedDiv(0.0, 0.0));
        QVERIFY_THROWS_EXCEPTION(vorn::MathError, checkedFinite(std::sqrt(-1.0)));
        QVERIFY_THROWS_EXCEPTION(vorn::MathError, checkedDiv(1e308, 1e-308));
    }

    // A share of a capacity: none without a capacity, an error rather than inf.
    void percentOfCapacity()
    {
        QCOMPARE(percent(3, 4), 75.0);
        QCOMPARE(percent(1, 8), 12.5);
        QCOMPARE(percent(5, 0), 0.0);
        QCOMPARE(percent(5, -2), 0.0);
        QVERIFY_THROWS_EXCEPTION(vorn::MathError, percent(1e308, 1e-308));
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
