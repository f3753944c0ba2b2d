// The validated number input: what the dialog shows on each pass and the number it returns.
#include "common/getcorrectvalue.h"
#include "platform/ui/scriptedui.h"
#include "scripting.h"
#include "testsupport.h"

#include <QtTest>
#include <stdexcept>

using namespace vorn;
using vorn::test::BoundedUi;
using vorn::test::script;

namespace {

// Each dialog as "title|value", each message as "!text".
QStringList shownItems(const ui::ScriptedUi &u)
{
    QStringList out;
    for (const ui::Shown &s : u.shown()) {
        if (s.kind == ui::Shown::InputBox)
            out << s.title + QLatin1Char('|') + s.value;
        else if (s.kind == ui::Shown::Message)
            out << QLatin1Char('!') + s.text;
    }
    return out;
}

const QString kCap1 = QStringLiteral("Personer per bil er sat til ");
const QString kNaN = QStringLiteral("!Der skal tastes et tal.");

} // namespace

class TestGetCorrectValue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void asksUntilInRange_data()
    {
        QTest::addColumn<QString>("caption2");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<double>("result");
        QTest::addColumn<QStringList>("shown");

        const QString t0 = kCap1 + QStringLiteral(" 0|");
        QTest::newRow("in range") << "0" << 0.0 << 1.0 << 5.0 << QStringList{"3"} << 3.0 << QStringList{t0 + "0"};
        QTest::newRow("decimal comma") << "0" << 0.0 << 1.0 << 5.0 << QStringList{"2,5"} << 2.5 << QStringList{t0 + "0"};
        QTest::newRow("tolerance below the minimum") << "0" << 0.0 << 1.0 << 5.0 << QStringList{"0,99995"} << 0.99995
                                                     << QStringList{t0 + "0"};
        QTest::newRow("tolerance above the maximum") << "0" << 0.0 << 1.0 << 5.0 << QStringList{"5,00009"} << 5.00009
                                                     << QStringList{t0 + "0"};
        QTest::newRow("below the tolerance")
            << "0" << 0.0 << 1.0 << 5.0 << QStringList{"0,9998", "2"} << 2.0
            << QStringList{t0 + "0", kCap1 + " 0,9998|0,9998"};
        QTest::newRow("above the tolerance")
            << "0" << 0.0 << 1.0 << 5.0 << QStringList{"5,0002", "4"} << 4.0
            << QStringList{t0 + "0", kCap1 + " 5,0002|5,0002"};
        QTest::newRow("text, no number read yet, 0 inside: field keeps the text")
            << "x" << 1.0 << 0.0 << 5.0 << QStringList{"abc", "<ok>", "2"} << 2.0
            << QStringList{kCap1 + " x|1", kNaN, kCap1 + " x|abc"};
        QTest::newRow("text, no number read yet, 0 outside: field and title show 0")
            << "x" << 1.0 << 1.0 << 5.0 << QStringList{"abc", "<ok>", "3"} << 3.0
            << QStringList{kCap1 + " x|1", kNaN, kCap1 + " 0|0"};
        QTest::newRow("text after a number out of range: that number again")
            << "0" << 0.0 << 1.0 << 5.0 << QStringList{"7", "x", "<ok>", "2"} << 2.0
            << QStringList{t0 + "0", kCap1 + " 7|7", kNaN, kCap1 + " 7|7"};
        QTest::newRow("point is the decimal comma")
            << "0" << 0.0 << 1.0 << 5.0 << QStringList{"1.5"} << 1.5
            << QStringList{t0 + "0"};
        QTest::newRow("empty text") << "0" << 3.0 << 1.0 << 5.0 << QStringList{"", "<ok>", "2"} << 2.0
                                    << QStringList{t0 + "3", kNaN, kCap1 + " 0|0"};
        QTest::newRow("nan is not a number") << "0" << 3.0 << 0.0 << 5.0 << QStringList{"nan", "<ok>", "2"} << 2.0
                                             << QStringList{t0 + "3", kNaN, t0 + "nan"};
        QTest::newRow("Cancel accepts the start value") << "9" << 3.0 << 1.0 << 5.0 << QStringList{"<cancel>"} << 3.0
                                                        << QStringList{kCap1 + " 9|3"};
        QTest::newRow("Cancel on a start value out of range asks again")
            << "0" << 0.0 << 1.0 << 5.0 << QStringList{"<cancel>", "<cancel>", "5"} << 5.0
            << QStringList{t0 + "0", t0 + "0", t0 + "0"};
        QTest::newRow("Cancel after typing keeps the typed text")
            << "0" << 0.0 << 1.0 << 5.0 << QStringList{"8", "<cancel>", "1"} << 1.0
            << QStringList{t0 + "0", kCap1 + " 8|8", kCap1 + " 8|8"};
        QTest::newRow("negative range") << "0" << 8.5 << -10.0 << 20.0 << QStringList{"-10,00009"} << -10.00009
                                        << QStringList{t0 + "8,5"};
    }
    void asksUntilInRange()
    {
        QFETCH(QString, caption2);
        QFETCH(double, start);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QStringList, answers);
        QFETCH(double, result);
        QFETCH(QStringList, shown);

        BoundedUi u;
        script(u, answers);
        const QString prompt = QStringLiteral("Der skal indtastes en værdi mellem  1 og 5");
        double got = 0;
        try {
            got = GetCorrectValue(u, kCap1, caption2, prompt, start, min, max, true);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QCOMPARE(got, result);
        QCOMPARE(shownItems(u), shown);
        for (const ui::Shown &s : u.shown()) {
            if (s.kind == ui::Shown::InputBox)
                QCOMPARE(s.text, prompt);
            else
                QCOMPARE(s.messageKind, ui::MessageKind::Plain);
        }
        QCOMPARE(u.unusedAnswers(), 0);
    }

    void withoutLimitAnyNumberPasses()
    {
        BoundedUi u;
        u.answerText(QStringLiteral("900"));
        QCOMPARE(GetCorrectValue(u, kCap1, "0", "p", 0, 1, 5, false), 900.0);
    }

    // An empty range would keep the dialog open for ever.
    void emptyRangeOpensNoDialog()
    {
        BoundedUi u;
        QCOMPARE(GetCorrectValue(u, kCap1, "3", "p", 2, 1, -4, true), 2.0);
        QVERIFY(u.shown().isEmpty());
        QVERIFY(isEmptyRange(1, -4));
        QVERIFY(isEmptyRange(0, std::nan("")));
        QVERIFY(!isEmptyRange(0, 0));
    }
};

QTEST_GUILESS_MAIN(TestGetCorrectValue)
#include "tst_getcorrectvalue.moc"
