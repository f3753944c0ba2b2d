// The result queries over a rebuilt result table and over the leg table: units, chain filter,
// chain list, urban shares, assumptions and divisions by zero.
#include "resultfixture.h"
#include "testsupport.h"

#include "platform/db/dataset.h"
#include "trips/results/resultqueries.h"
#include "trips/results/resulttable.h"

#include <QtTest>
#include <algorithm>
#include <cmath>

using namespace vorn;
using vorn::test::ResultFixture;
using RQ = vorn::trips::resultsql::ResultQuery;

Q_DECLARE_METATYPE(vorn::Side)
Q_DECLARE_METATYPE(vorn::trips::resultsql::ResultQuery)

namespace {

const QStringList kMeasures = {"part", "nox", "so2", "co", "hc", "co2", "MJ"};

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

QString kmField(Side side)
{
    return side == Side::Passenger ? QStringLiteral("PersKm") : QStringLiteral("TonKm");
}

// Row of the dataset whose field equals the value; -1 when none.
int rowOf(const db::Dataset &ds, const QString &field, const QVariant &value)
{
    for (int i = 0; i < ds.recordCount(); ++i) {
        const QVariant v = ds.valueAt(i, field);
        if (value.typeId() == QMetaType::QString ? v.toString() == value.toString() : v.toDouble() == value.toDouble())
            return i;
    }
    return -1;
}

const char *sideName(Side side)
{
    return side == Side::Passenger ? "P" : "G";
}

// Hand-summed totals (Part, NOx, SO2, CO, HC, CO2, MJ) of the fixture's computed legs.
const QList<double> kBil = {3.5, 70, 0.185, 205, 22.5, 19000, 305}; // legs 1,1 and 2,1
const QList<double> kBus = {0.35, 17.5, 0.035, 17.5, 1.75, 3500, 60}; // leg 1,2
const QList<double> kChain1 = {2.85, 67.5, 0.16, 142.5, 14.25, 17500, 285};
const QList<double> kChain2 = {1, 20, 0.06, 80, 10, 5000, 80};
const QList<double> kLeg11 = {2.5, 50, 0.125, 125, 12.5, 14000, 225};
const QList<double> kLeg21 = {1, 20, 0.06, 80, 10, 5000, 80};
const QList<double> kLeg31 = {4, 80, 2, 20, 4, 12000, 160};

struct Rebuilt {
    explicit Rebuilt(Side side, const QList<test::FixtureLeg> &legs = test::standardLegs())
        : f(side, legs)
        , q(side, f.system, f.user)
    {
        trips::rebuildResults(side, f.system, f.user);
    }
    ResultFixture f;
    trips::ResultQueries q;
};

} // namespace

class TestResultQueries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    // T1 and T2 in every unit: unit 1 divides by the summed distance, unit 2 by the
    // distance-weighted mean load, unit 3 by the person- or tonne-km.
    void summedUnits_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<RQ>("query");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<double>("divisor");
        QTest::addColumn<double>("dist");
        QTest::addColumn<double>("km");
        for (Side side : {Side::Passenger, Side::Freight}) {
            const char *s = sideName(side);
            const QVariant bil = test::modeText(side, "Bil");
            const QVariant bus = test::modeText(side, "Bus");
            QTest::addRow("%s T1 Bil total", s) << side << RQ::T1 << 0 << "TranspM" << bil << kBil << 1.0 << 120.0 << 380.0;
            QTest::addRow("%s T1 Bil per km", s) << side << RQ::T1 << 1 << "TranspM" << bil << kBil << 120.0 << 120.0 << 380.0;
            // Mean load 380 / 120 = 3.1666..: not a whole number.
            QTest::addRow("%s T1 Bil per person", s) << side << RQ::T1 << 2 << "GrpTxt" << bil << kBil << 380.0 / 120.0
                                                     << 120.0 << 380.0;
            QTest::addRow("%s T1 Bil per person-km", s) << side << RQ::T1 << 3 << "TranspM" << bil << kBil << 380.0
                                                        << 120.0 << 380.0;
            QTest::addRow("%s T1 Bus per person", s) << side << RQ::T1 << 2 << "TranspM" << bus << kBus << 3.0 << 50.0 << 150.0;
            QTest::addRow("%s T2 chain 1 total", s) << side << RQ::T2 << 0 << "TurNr" << QVariant(1) << kChain1 << 1.0
                                                    << 150.0 << 450.0;
            QTest::addRow("%s T2 chain 1 per km", s) << side << RQ::T2 << 1 << "TurNr" << QVariant(1) << kChain1 << 150.0
                                                     << 150.0 << 450.0;
            QTest::addRow("%s T2 chain 1 per person", s) << side << RQ::T2 << 2 << "TurNr" << QVariant(1) << kChain1
                                                         << 3.0 << 150.0 << 450.0;
            QTest::addRow("%s T2 chain 1 per person-km", s) << side << RQ::T2 << 3 << "GrpTxt" << QVariant("Pendling")
                                                            << kChain1 << 450.0 << 150.0 << 450.0;
            QTest::addRow("%s T2 chain 2 per person", s) << side << RQ::T2 << 2 << "TurNr" << QVariant(2) << kChain2
                                                         << 4.0 << 80.0 << 320.0;
        }
    }
    void summedUnits()
    {
        QFETCH(Side, side);
        QFETCH(RQ, query);
        QFETCH(int, unit);
        QFETCH(QString, keyField);
        QFETCH(QVariant, key);
        QFETCH(QList<double>, totals);
        QFETCH(double, divisor);
        QFETCH(double, dist);
        QFETCH(double, km);
        Rebuilt r(side);
        r.q.setUnit(query, unit);
        const db::Dataset &ds = r.q.query(query);
        QVERIFY(ds.isActive());
        QCOMPARE(ds.recordCount(), query == RQ::T1 ? 4 : 3);
        const int row = rowOf(ds, keyField, key);
        QVERIFY(row >= 0);
        for (int i = 0; i < 7; ++i) {
            const double got = ds.valueAt(row, kMeasures[i]).toDouble();
            QVERIFY2(near(got, totals[i] / divisor), qPrintable(QStringLiteral("%1 = %2").arg(kMeasures[i]).arg(got, 0, 'g', 17)));
        }
        // The distance and the person- or tonne-km stay plain sums in every unit.
        QVERIFY(near(ds.valueAt(row, QStringLiteral("dist")).toDouble(), dist));
        QVERIFY(near(ds.valueAt(row, kmField(side)).toDouble(), km));
    }

    // T3 in every unit: the whole vehicle (over VehShare), per vehicle-km, the chain's own,
    // per person or tonne, per person- or tonne-km.
    void legUnits_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("grpTxt");
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<double>("divisor");
        QTest::addColumn<double>("dist");
        QTest::addColumn<double>("km");
        for (Side side : {Side::Passenger, Side::Freight}) {
            const char *s = sideName(side);
            const QString l11 = QStringLiteral("Pendling, København-Odense");
            QTest::addRow("%s 1,1 whole vehicle", s) << side << 0 << l11 << kLeg11 << 0.5 << 100.0 << 300.0;
            QTest::addRow("%s 1,1 per vehicle-km", s) << side << 1 << l11 << kLeg11 << 50.0 << 100.0 << 300.0;
            QTest::addRow("%s 1,1 own", s) << side << 2 << l11 << kLeg11 << 1.0 << 100.0 << 300.0;
            QTest::addRow("%s 1,1 per person", s) << side << 3 << l11 << kLeg11 << 3.0 << 100.0 << 300.0;
            QTest::addRow("%s 1,1 per person-km", s) << side << 4 << l11 << kLeg11 << 300.0 << 100.0 << 300.0;
            QTest::addRow("%s 2,1 per vehicle-km", s) << side << 1 << "Weekend, Byen rundt" << kLeg21 << 16.0 << 20.0 << 80.0;
            QTest::addRow("%s 3,1 whole vehicle", s) << side << 0 << "Ferie, Færge til Århus" << kLeg31 << 0.02 << 40.0 << 80.0;
            QTest::addRow("%s 3,1 per person-km", s) << side << 4 << "Ferie, Færge til Århus" << kLeg31 << 80.0 << 40.0 << 80.0;
        }
    }
    void legUnits()
    {
        QFETCH(Side, side);
        QFETCH(int, unit);
        QFETCH(QString, grpTxt);
        QFETCH(QList<double>, totals);
        QFETCH(double, divisor);
        QFETCH(double, dist);
        QFETCH(double, km);
        Rebuilt r(side);
        r.q.setUnit(RQ::T3, unit);
        const db::Dataset &ds = r.q.T3Query();
        QCOMPARE(ds.recordCount(), 5);
        const int row = rowOf(ds, QStringLiteral("GrpTxt"), grpTxt);
        QVERIFY(row >= 0);
        QVERIFY(grpTxt.endsWith(ds.valueAt(row, QStringLiteral("Trip_txt")).toString()));
        QVERIFY(grpTxt.startsWith(ds.valueAt(row, QStringLiteral("Kaede_txt")).toString()));
        for (int i = 0; i < 7; ++i) {
            const double got = ds.valueAt(row, kMeasures[i]).toDouble();
            QVERIFY2(near(got, totals[i] / divisor), qPrintable(QStringLiteral("%1 = %2").arg(kMeasures[i]).arg(got, 0, 'g', 17)));
        }
        QVERIFY(near(ds.valueAt(row, QStringLiteral("dist")).toDouble(), dist));
        QVERIFY(near(ds.valueAt(row, kmField(side)).toDouble(), km));
    }

    // Groups by ascending key, legs by chain and leg number (12 after 3, as numbers).
    void rowOrder_data() { test::addSideRows(); }
    void rowOrder()
    {
        QFETCH(Side, side);
        Rebuilt r(side);
        r.q.openAll();
        auto column = [](const db::Dataset &ds, const char *field) {
            QStringList out;
            for (int i = 0; i < ds.recordCount(); ++i)
                out << ds.valueAt(i, QLatin1String(field)).toString();
            return out;
        };
        const QStringList modes = side == Side::Passenger ? QStringList{"Bil", "Bus", "Færge", "Tog"}
                                                          : QStringList{"Godsfærge", "Godstog", "Lastbil", "Varebil"};
        QCOMPARE(column(r.q.T1Query(), "TranspM"), modes);
        QCOMPARE(column(r.q.T2Query(), "GrpTxt"), (QStringList{"Pendling", "Weekend", "Ferie"}));
        QCOMPARE(column(r.q.T3Query(), "Trip_txt"),
                 (QStringList{"København-Odense", "Odense-Svendborg", "Byen rundt", "Tog hjem", "Færge til Århus"}));
        const QStringList allLegs{"København-Odense", "Odense-Svendborg", "Byen rundt", "Tog hjem",
                                  "Færge til Århus", "Tog videre", "Ikke beregnet"};
        QCOMPARE(column(r.q.T4Query(), "Trip_txt"), allLegs);
        QCOMPARE(column(r.q.T5Query(), "Trip_txt"), allLegs);
    }

    // A file whose legs lie in another order than their numbers (added last to first, chain 12
    // computed) still lists the legs by chain and leg number, in every unit.
    void legOrderOfAnUnorderedFile_data() { test::addSideRows(); }
    void legOrderOfAnUnorderedFile()
    {
        QFETCH(Side, side);
        QList<test::FixtureLeg> legs = test::standardLegs();
        legs.last().emisCalc = 1;
        legs.last().hasResults = true;
        legs.last().urban = {0.04, 0.8, 0.002, 2, 0.2, 200, 3};
        legs.last().rural = {0.02, 0.4, 0.001, 1, 0.1, 120, 2};
        std::reverse(legs.begin(), legs.end());
        Rebuilt r(side, legs);
        const QStringList expected{"København-Odense", "Odense-Svendborg", "Byen rundt", "Tog hjem", "Færge til Århus",
                                   "Ikke beregnet"};
        for (int unit = 0; unit < trips::resultsql::unitCount(RQ::T3); ++unit) {
            r.q.setUnit(RQ::T3, unit);
            const db::Dataset &ds = r.q.T3Query();
            QStringList trips;
            for (int i = 0; i < ds.recordCount(); ++i)
                trips << ds.valueAt(i, QStringLiteral("Trip_txt")).toString();
            QCOMPARE(trips, expected);
            // Leg 12,3 with 12.5 km: (3 x 0.5 + 2 x 0.5) x 12.5 = 31.25 MJ of its own.
            if (unit == 2)
                QVERIFY(near(ds.valueAt(5, QStringLiteral("MJ")).toDouble(), 31.25));
        }
    }

    void chainFilter_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("chain"); // 0: all chains
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<QList<double>>("mj");
        for (Side side : {Side::Passenger, Side::Freight}) {
            const char *s = sideName(side);
            if (side == Side::Passenger) {
                QTest::addRow("%s all chains", s) << side << 0 << QStringList{"Bil", "Bus", "Færge", "Tog"}
                                                  << QList<double>{305, 60, 160, 0};
                QTest::addRow("%s chain 1", s) << side << 1 << QStringList{"Bil", "Bus"} << QList<double>{225, 60};
                QTest::addRow("%s chain 2", s) << side << 2 << QStringList{"Bil", "Tog"} << QList<double>{80, 0};
            } else {
                QTest::addRow("%s all chains", s) << side << 0 << QStringList{"Godsfærge", "Godstog", "Lastbil", "Varebil"}
                                                  << QList<double>{160, 0, 305, 60};
                QTest::addRow("%s chain 1", s) << side << 1 << QStringList{"Lastbil", "Varebil"} << QList<double>{225, 60};
                QTest::addRow("%s chain 2", s) << side << 2 << QStringList{"Godstog", "Lastbil"} << QList<double>{0, 80};
            }
        }
    }
    void chainFilter()
    {
        QFETCH(Side, side);
        QFETCH(int, chain);
        QFETCH(QStringList, modes);
        QFETCH(QList<double>, mj);
        Rebuilt r(side);
        r.q.setChainFilter(3); // another filter first: each change replaces the previous one
        r.q.setChainFilter(chain == 0 ? std::nullopt : std::optional<int>(chain));
        const db::Dataset &ds = r.q.T1Query();
        QVERIFY(ds.isActive());
        QCOMPARE(ds.recordCount(), modes.size());
        for (int i = 0; i < modes.size(); ++i) {
            QCOMPARE(ds.valueAt(i, QStringLiteral("TranspM")).toString(), modes[i]);
            QVERIFY(near(ds.valueAt(i, QStringLiteral("MJ")).toDouble(), mj[i]));
        }
        // The other views are never filtered.
        r.q.open(RQ::T2);
        QCOMPARE(r.q.T2Query().recordCount(), 3);
    }

    void chainNumberIsBound()
    {
        ResultFixture f(Side::Passenger);
        trips::ResultQueries q(Side::Passenger, f.system, f.user);
        q.setChainFilter(1);
        const QString one = q.T1Query().sql();
        q.setChainFilter(23);
        QCOMPARE(q.T1Query().sql(), one);
        QVERIFY(one.contains(QLatin1String(trips::resultsql::kChainParameter)));
        QVERIFY(!one.contains(QLatin1String("23")));
    }

    void chainNumbers_data() { test::addSideRows(); }
    void chainNumbers()
    {
        QFETCH(Side, side);
        Rebuilt r(side);
        // Chain 1 has two legs and is listed once; chain 12 was never computed.
        QCOMPARE(r.q.chainNumbers(), (QList<int>{1, 2, 3}));
        QVERIFY(!r.q.TurNrQ().isActive());
        r.q.open(RQ::TurNr);
        QCOMPARE(r.q.TurNrQ().valueAt(2, QStringLiteral("turnr")).toDouble(), 3.0);
    }

    // 100 x urban part / whole, from the leg table: every leg, computed or not.
    void urbanShare_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("trip");
        QTest::addColumn<QVariantList>("shares"); // Part, NOx, SO2, CO, HC, CO2, MJ; invalid = empty cell
        QTest::addColumn<double>("distShare"); // freight: 100 x DPctBy
        const QVariant e;
        for (Side side : {Side::Passenger, Side::Freight}) {
            const char *s = sideName(side);
            QTest::addRow("%s mixed", s) << side << "København-Odense"
                                         << QVariantList{40.0, 40.0, 40.0, 40.0, 40.0, 100.0 * 50 / 140, 100.0 / 3} << 25.0;
            QTest::addRow("%s all urban", s) << side << "Byen rundt" << QVariantList{100.0, 100.0, 100.0, 100.0, 100.0, 100.0, 100.0}
                                             << 100.0;
            QTest::addRow("%s urban share 0", s) << side << "Færge til Århus" << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}
                                                 << 0.0;
            QTest::addRow("%s total 0", s) << side << "Tog hjem" << QVariantList{e, e, e, e, e, e, e} << 10.0;
            QTest::addRow("%s not computed, stale values", s) << side << "Tog videre"
                                                              << QVariantList{50.0, 50.0, 50.0, 50.0, 50.0, 50.0, 50.0} << 50.0;
            QTest::addRow("%s never computed", s) << side << "Ikke beregnet" << QVariantList{e, e, e, e, e, e, e} << 50.0;
        }
    }
    void urbanShare()
    {
        QFETCH(Side, side);
        QFETCH(QString, trip);
        QFETCH(QVariantList, shares);
        QFETCH(double, distShare);
        ResultFixture f(side);
        trips::ResultQueries q(side, f.system, f.user);
        q.open(RQ::T4);
        const db::Dataset &ds = q.T4Query();
        QCOMPARE(ds.recordCount(), 7);
        const int row = rowOf(ds, QStringLiteral("Trip_txt"), trip);
        QVERIFY(row >= 0);
        const QStringList fields{"Part", "NOx", "SO2", "CO", "HC", "CO2", "MJ"};
        for (int i = 0; i < 7; ++i) {
            const QVariant got = ds.valueAt(row, fields[i]);
            if (!shares[i].isValid()) {
                QVERIFY2(got.isNull(), qPrintable(fields[i] + QLatin1String(" = ") + got.toString()));
            } else {
                QVERIFY2(!got.isNull() && near(got.toDouble(), shares[i].toDouble()),
                         qPrintable(fields[i] + QLatin1String(" = ") + got.toString()));
            }
        }
        if (side == Side::Freight) {
            QVERIFY(near(ds.valueAt(row, QStringLiteral("dist")).toDouble(), distShare));
            QVERIFY(near(ds.valueAt(row, QStringLiteral("TonKm")).toDouble(), distShare));
        }
    }

    void urbanShareDisplay()
    {
        // Passenger shares show one decimal; the freight side keeps the general form.
        ResultFixture p(Side::Passenger);
        trips::ResultQueries pq(Side::Passenger, p.system, p.user);
        pq.open(RQ::T4);
        QCOMPARE(pq.T4Query().displayTextAt(0, QStringLiteral("CO2")), QStringLiteral("35,7"));
        QCOMPARE(pq.T4Query().displayTextAt(0, QStringLiteral("MJ")), QStringLiteral("33,3"));
    }

    void assumptions_data() { test::addSideRows(); }
    void assumptions()
    {
        QFETCH(Side, side);
        ResultFixture f(side);
        trips::ResultQueries q(side, f.system, f.user);
        q.open(RQ::T5);
        const db::Dataset &ds = q.T5Query();
        QCOMPARE(ds.recordCount(), 7);
        const int last = rowOf(ds, QStringLiteral("Trip_txt"), QStringLiteral("Ikke beregnet")); // chain 12, leg 3
        QCOMPARE(ds.displayTextAt(last, QStringLiteral("TurID")), QStringLiteral("12,003"));
        QVERIFY(near(ds.valueAt(0, QStringLiteral("TurID")).toDouble(), 1.001));
        QCOMPARE(ds.valueAt(last, side == Side::Passenger ? QStringLiteral("personer") : QStringLiteral("Ton")).toDouble(), 4.5);
        QCOMPARE(ds.valueAt(last, QStringLiteral("distance")).toDouble(), 12.5);
        QCOMPARE(ds.valueAt(last, QStringLiteral("brændstof")).toString(), QStringLiteral("Diesel"));
        QCOMPARE(ds.valueAt(last, QStringLiteral("Segmenter")).toString(), QStringLiteral("Odense-Nyborg\r\n"));
        QCOMPARE(ds.valueAt(last, QStringLiteral("Type")).toString(), test::modeText(side, "Bil"));
        // The cold start of leg 1,1 is stored as -1: it is Yes.
        QCOMPARE(ds.valueAt(0, QStringLiteral("koldstart")).toInt(), 1);
        QCOMPARE(ds.valueAt(last, QStringLiteral("koldstart")).toInt(), 0);
    }

    // A zero distance, load or vehicle share gives an empty cell, not an error or inf.
    void zeroDivisors_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<RQ>("query");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<double>("expected"); // -1: empty cell
        for (Side side : {Side::Passenger, Side::Freight}) {
            const char *s = sideName(side);
            const QVariant bil = test::modeText(side, "Bil"); // chain 5: 0 km, 2 persons
            const QVariant bus = test::modeText(side, "Bus"); // chain 6: 10 km, no load, share 0
            QTest::addRow("%s T1 per km, 0 km", s) << side << RQ::T1 << 1 << "TranspM" << bil << -1.0;
            QTest::addRow("%s T1 per person, 0 km", s) << side << RQ::T1 << 2 << "TranspM" << bil << -1.0;
            QTest::addRow("%s T1 per person-km, 0 km", s) << side << RQ::T1 << 3 << "TranspM" << bil << -1.0;
            QTest::addRow("%s T2 per km, 10 km", s) << side << RQ::T2 << 1 << "TurNr" << QVariant(6) << 1.0;
            QTest::addRow("%s T2 per person, no load", s) << side << RQ::T2 << 2 << "TurNr" << QVariant(6) << -1.0;
            QTest::addRow("%s T2 per person-km, no load", s) << side << RQ::T2 << 3 << "TurNr" << QVariant(6) << -1.0;
            QTest::addRow("%s T3 whole vehicle, share 0", s) << side << RQ::T3 << 0 << "Kaede_txt" << QVariant("Tom") << -1.0;
            QTest::addRow("%s T3 per vehicle-km, 0 km", s) << side << RQ::T3 << 1 << "Kaede_txt" << QVariant("Nul") << -1.0;
            QTest::addRow("%s T3 per person, no load", s) << side << RQ::T3 << 3 << "Kaede_txt" << QVariant("Tom") << -1.0;
            QTest::addRow("%s T3 per person-km, 0 km", s) << side << RQ::T3 << 4 << "Kaede_txt" << QVariant("Nul") << -1.0;
            QTest::addRow("%s T4 0 km", s) << side << RQ::T4 << 0 << "Kaede_txt" << QVariant("Nul") << -1.0;
        }
    }
    void zeroDivisors()
    {
        QFETCH(Side, side);
        QFETCH(RQ, query);
        QFETCH(int, unit);
        QFETCH(QString, keyField);
        QFETCH(QVariant, key);
        QFETCH(double, expected);
        const test::Measures one{1, 1, 1, 1, 1, 1, 1};
        Rebuilt r(side, {{5, 1, "Nul", "Stillestående", "Bil", 0, 0.5, 0.5, 50, 2, 1, true, one, one},
                         {6, 1, "Tom", "Tom kørsel", "Bus", 10, 0.5, 0.5, 0, 0, 1, true, one, one}});
        if (trips::resultsql::unitCount(query) > 0)
            r.q.setUnit(query, unit);
        else
            r.q.open(query);
        const db::Dataset &ds = r.q.query(query);
        const int row = rowOf(ds, keyField, key);
        QVERIFY(row >= 0);
        for (const QString &m : kMeasures) {
            const QVariant v = ds.valueAt(row, m);
            if (expected < 0)
                QVERIFY2(v.isNull(), qPrintable(m + QLatin1String(" = ") + v.toString()));
            else
                QVERIFY2(!v.isNull() && near(v.toDouble(), expected), qPrintable(m + QLatin1String(" = ") + v.toString()));
        }
    }

    // The rebuild of a run opens the side's queries with the new rows; those with a row per leg
    // wait for the result page.
    void buildResultsOpensFreshQueries_data() { test::addSideRows(); }
    void buildResultsOpensFreshQueries()
    {
        QFETCH(Side, side);
        ResultFixture f(side);
        trips::ResultQueries q(side, f.system, f.user);
        auto build = [&] {
            if (side == Side::Passenger)
                trips::PTureU::BuildResults(q);
            else
                trips::GTureU::BuildResults(q);
        };
        build();
        QVERIFY(q.T2Query().isActive());
        QCOMPARE(q.T1Query().isActive(), side == Side::Freight);
        QVERIFY(!q.T3Query().isActive() && !q.T4Query().isActive() && !q.T5Query().isActive());
        QVERIFY(!q.TurNrQ().isActive());
        QVERIFY(near(q.T2Query().valueAt(1, QStringLiteral("MJ")).toDouble(), 80));
        q.openAll();

        // The next run changed leg 2,1: every query shows it, none keeps the old rows.
        f.execUser(QStringLiteral("UPDATE %1 SET MJBy = 5 WHERE Turnr = 2 AND Deltur = 1").arg(legTableName(side)));
        build();
        QVERIFY(near(q.T2Query().valueAt(1, QStringLiteral("MJ")).toDouble(), 100));
        q.open(RQ::T1);
        const int bil = rowOf(q.T1Query(), QStringLiteral("TranspM"), test::modeText(side, "Bil"));
        QVERIFY(near(q.T1Query().valueAt(bil, QStringLiteral("MJ")).toDouble(), 325));
    }

    void resultSqlLines()
    {
        QString s = QStringLiteral("x");
        trips::PTureU::ResultSql(100, s);
        trips::GTureU::ResultSql(115, s);
        QCOMPARE(s, QStringLiteral("x"));
        trips::PTureU::ResultSql(112, s);
        QVERIFY(s.contains(QLatin1String("as VehShares")));
        trips::GTureU::ResultSql(113, s);
        QVERIFY(s.contains(QLatin1String("Gture")));
    }
};

QTEST_GUILESS_MAIN(TestResultQueries)
#include "tst_results_queries.moc"
