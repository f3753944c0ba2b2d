// Text filters as the choice lists build them.
#include "platform/db/filter.h"
#include "platform/errors/errors.h"

#include <QtTest>

using vorn::db::Filter;

namespace {

const QStringList kFields{"Subtype", "LitraID", "FraNr", "TilNr", "TRMType", "FuelType", "FrgType", "OmbordTrm", "Turnr", "Diesel/El"};

struct Row {
    QVariantList values;
    QVariant operator()(int i) const { return values.value(i); }
};

Row row(QString subtype, QVariant litra, QVariant fra, QVariant til, QString trm, QString fuelType, QString frgType,
        QString ombord, QVariant turnr)
{
    return Row{{subtype, litra, fra, til, trm, fuelType, frgType, ombord, turnr, QVariant()}};
}

} // namespace

class TestFilter : public QObject {
    Q_OBJECT
private slots:
    void evaluates_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("expected");
        // The row: Subtype 'Bybus', LitraID 3, FraNr 5, TilNr 8, TRMType 'Bil', FuelType 'Diesel',
        // FrgType 'Lille', OmbordTrm 'Bus', Turnr 12.
        QTest::newRow("empty passes") << "" << true;
        QTest::newRow("or of subtypes") << "Subtype='Fjernbus' or Subtype='Bybus'" << true;
        QTest::newRow("text is exact") << "Subtype='bybus'" << false;
        QTest::newRow("less than") << "LitraID<7" << true;
        QTest::newRow("not less") << "LitraID<3" << false;
        QTest::newRow("le ge gt") << "LitraID<=3 and LitraID>=3 and not (LitraID>3)" << true;
        QTest::newRow("ferry route") << "FraNr=8 or TilNr=8" << true;
        QTest::newRow("fuel list") << "TRMType='Bil' and FuelType='Diesel'" << true;
        QTest::newRow("not without blank") << "(FrgType='Lille') and not(OmbordTrm='Bus')" << false;
        QTest::newRow("and binds tighter") << "Subtype='x' and LitraID=3 or TilNr=8" << true;
        QTest::newRow("parentheses") << "Subtype='x' and (LitraID=3 or TilNr=8)" << false;
        QTest::newRow("lower-case field and spaces") << "turnr = 12" << true;
        QTest::newRow("no blanks") << "TurNr=12" << true;
        QTest::newRow("differs") << "Turnr<>12" << false;
        QTest::newRow("quoted quote") << "Subtype='O''Brien'" << false;
        QTest::newRow("bracketed field, NULL as empty") << "[Diesel/El]=''" << true;
        QTest::newRow("decimal number") << "LitraID < 3.5" << true;
    }
    void evaluates()
    {
        QFETCH(QString, filter);
        QFETCH(bool, expected);
        const Row r = row("Bybus", 3, 5, 8, "Bil", "Diesel", "Lille", "Bus", 12);
        const Filter f = Filter::parse(filter, kFields);
        QCOMPARE(f.matches(r), expected);
    }

    void refusesTextItCannotRead_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("unknown field") << "Nope=1";
        QTest::newRow("open quote") << "Subtype='Bybus";
        QTest::newRow("missing paren") << "(LitraID<7";
        QTest::newRow("dangling or") << "LitraID<7 or";
        QTest::newRow("no operator") << "LitraID 7";
        QTest::newRow("sql injection") << "LitraID<7; DROP TABLE x";
        QTest::newRow("stray paren") << "LitraID<7)";
    }
    void refusesTextItCannotRead()
    {
        QFETCH(QString, filter);
        bool threw = false;
        try {
            Filter::parse(filter, kFields);
        } catch (const vorn::FilterError &e) {
            threw = true;
            QVERIFY(e.message().startsWith("Filteret"));
        }
        QVERIFY(threw);
    }
};

QTEST_GUILESS_MAIN(TestFilter)
#include "tst_filter.moc"
