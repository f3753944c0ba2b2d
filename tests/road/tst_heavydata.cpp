// The shipped bus, van and lorry parameters: the codes the models look up, every formula finite
// and not negative over the speeds a leg can have, and shipped vehicles against the guidebook's
// values for their class, computed here from the guidebook's coefficients.
#include "models/calc/calccontext.h"
#include "models/road/hdvformulas.h"
#include "models/road/tpbusf.h"
#include "models/road/tvbilf.h"
#include "platform/db/connection.h"
#include "testsupport.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace vorn;
using namespace vorn::models;

class TestHeavyData : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::DataTree> m_tree;
    std::unique_ptr<db::Connection> m_sys;

    QList<QVariantList> rows(const QString &sql)
    {
        QSqlQuery q = m_sys->query(sql);
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        }
        q.finish();
        return out;
    }

    QList<int> ids(const QString &table)
    {
        QList<int> out;
        for (const QVariantList &r : rows(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(table)))
            out << r.at(0).toInt();
        return out;
    }

    QSet<QString> codes(const QString &table, int id)
    {
        QSet<QString> out;
        for (const QVariantList &r : rows(QStringLiteral("SELECT Emis FROM %1 WHERE ID = %2").arg(table).arg(id)))
            out << r.at(0).toString();
        return out;
    }

    BusParmRow busRow(int id, const QString &emis)
    {
        const QList<QVariantList> r = rows(QStringLiteral("SELECT A, B, G, D, E, Z, I, T, RF, FormelID, LoadParm, VMax, VMin "
                                                          "FROM PBusParm WHERE ID = %1 AND Emis = '%2'")
                                               .arg(id)
                                               .arg(emis));
        BusParmRow b;
        if (r.isEmpty())
            return b;
        const QVariantList &v = r.first();
        b.p = HdvParams{v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(),
                        v[5].toDouble(), v[6].toDouble(), v[7].toDouble(), v[8].toDouble()};
        b.FormelID = v[9].toInt();
        b.LoadParm = v[10].toDouble();
        b.VMax = v[11].toDouble();
        b.VMin = v[12].toDouble();
        return b;
    }

    VanParmRow vanRow(int id, const QString &emis)
    {
        const QList<QVariantList> r = rows(
            QStringLiteral("SELECT A, B, C, D, F, FormelID, VMax FROM VBilParm WHERE ID = %1 AND Emis = '%2' AND \"Load\" = 0").arg(id).arg(emis));
        if (r.isEmpty())
            return {};
        const QVariantList &v = r.first();
        return VanParmRow{v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(), v[5].toInt(), v[6].toDouble()};
    }

    int idOf(const QString &table, const QString &beskrivelse)
    {
        const QList<QVariantList> r = rows(QStringLiteral("SELECT ID FROM %1 WHERE Beskrivelse = '%2'").arg(table, beskrivelse));
        return r.isEmpty() ? -1 : r.first().at(0).toInt();
    }

private slots:
    void initTestCase()
    {
        m_tree = std::make_unique<test::DataTree>();
        m_sys = std::make_unique<db::Connection>(QStringLiteral("heavy-sys"));
        m_sys->setDatabasePath(m_tree->systemDb());
        m_sys->open();
    }
    void cleanupTestCase()
    {
        m_sys.reset();
        m_tree.reset();
    }

    // The codes as the models spell them ("NOx" for the bus, "NOX" and "HC" for the van, "NOX"
    // and "VOC" for the lorry), for every vehicle and none without one.
    void everyVehicleHasItsCodes()
    {
        const QSet<QString> bus{"CO", "VOC", "NOx", "PM", "FC"};
        const QSet<QString> van{"CO", "HC", "NOX", "PM", "FC"};
        const QSet<QString> lorry{"CO", "VOC", "NOX", "PM", "FC"};
        QVERIFY(!ids(QStringLiteral("PBus")).isEmpty() && !ids(QStringLiteral("Vbil")).isEmpty() && !ids(QStringLiteral("Lbil")).isEmpty());
        for (int id : ids(QStringLiteral("PBus")))
            QCOMPARE(codes(QStringLiteral("PBusParm"), id), bus);
        for (int id : ids(QStringLiteral("Vbil"))) {
            QCOMPARE(codes(QStringLiteral("VBilParm"), id), van);
            QCOMPARE(codes(QStringLiteral("VbilParmCold"), id), van);
            const QSet<QString> mileage = codes(QStringLiteral("VbilParmMC"), id);
            QVERIFY(mileage.isEmpty() || QSet<QString>({"CO", "HC", "NOX"}).contains(mileage));
        }
        for (int id : ids(QStringLiteral("Lbil"))) {
            QVERIFY(id >= 1 && id <= calc::CalcContext::MaxVehicleId);
            QCOMPARE(codes(QStringLiteral("LBilParm"), id), lorry);
        }
        QCOMPARE(rows(QStringLiteral("SELECT ID FROM Lbil WHERE Fueltype = 'El'")).size(), 0);
        for (const char *sql : {"SELECT ID FROM PBusParm WHERE ID NOT IN (SELECT ID FROM PBus)",
                                "SELECT ID FROM VBilParm WHERE \"Load\" <> 0 OR ID NOT IN (SELECT ID FROM Vbil)",
                                "SELECT ID FROM LBilParm WHERE ID NOT IN (SELECT ID FROM Lbil)",
                                "SELECT ID FROM VbilParmCold WHERE bc <= 0"})
            QVERIFY2(rows(QLatin1String(sql)).isEmpty(), sql);
    }

    // Buses over their clamp range at any occupancy up to 150 %; vans 10-130 km/h; lorries over
    // the 10-90 km/h a lorry leg may have (they are not clamped) at any load up to 100 %.
    void everyFormulaIsFiniteAndNotNegative()
    {
        for (const QVariantList &r : rows(QStringLiteral("SELECT ID, Emis FROM PBusParm"))) {
            const BusParmRow b = busRow(r[0].toInt(), r[1].toString());
            const QString what = QStringLiteral("bus %1 %2").arg(r[0].toInt()).arg(r[1].toString());
            QVERIFY2(b.VMin >= 10 && b.VMax > b.VMin && std::abs(b.LoadParm) <= 0.5, qPrintable(what));
            for (double v = b.VMin; v <= b.VMax; v += 0.5)
                for (int load : {0, 1}) {
                    const std::optional<double> x = busHotValue(b, load, float(v));
                    QVERIFY2(x && std::isfinite(*x) && *x >= 0, qPrintable(what + QStringLiteral(" at %1").arg(v)));
                }
        }
        for (const QVariantList &r : rows(QStringLiteral("SELECT ID, Emis FROM VBilParm"))) {
            const VanParmRow row = vanRow(r[0].toInt(), r[1].toString());
            for (double v = 10; v <= 130; v += 0.5) {
                const std::optional<double> x = vanHotValue(row, v);
                QVERIFY2(x && std::isfinite(*x) && *x >= 0,
                         qPrintable(QStringLiteral("van %1 %2 at %3").arg(r[0].toInt()).arg(r[1].toString()).arg(v)));
            }
        }
        calc::CalcContext ctx(Side::Freight);
        ctx.LoadLbilParm(*m_sys);
        for (int id : ids(QStringLiteral("Lbil")))
            for (int slot : {1, 2, 3, 5, 7}) {
                QVERIFY(ctx.LbilParmLoaded[id][slot]);
                const float *a = ctx.LbilParmArr[id][slot];
                const HdvParams p{a[calc::LpA], a[calc::LpB], a[calc::LpG], a[calc::LpD], a[calc::LpE],
                                  a[calc::LpZ], a[calc::LpI], a[calc::LpT], a[calc::LpRF]};
                QVERIFY(std::abs(a[calc::LpLoadParm]) <= 0.5);
                for (double v = 10; v <= 90; v += 0.5) {
                    const std::optional<double> x = hdvFormula(ctx.LbilFormelArr[id][slot], p, v);
                    QVERIFY2(x && std::isfinite(*x) && loadCorrected(*x, a[calc::LpLoadParm], 0) >= 0
                                 && loadCorrected(*x, a[calc::LpLoadParm], 1) >= 0,
                             qPrintable(QStringLiteral("lorry %1 slot %2 at %3").arg(id).arg(slot).arg(v)));
                }
            }
    }

    // Half-full shipped vehicles against the guidebook at one speed (EMEP/EEA 2013, flat road,
    // 50 % load; light commercial vehicles of the 2014 annex and the 2013 tables).
    void shippedVehiclesAgainstTheGuidebook()
    {
        // Standard city bus 15-18 t, Euro VI, fuel at 50 km/h: the guidebook's cubic
        // -0.001272813 V^3 + 0.2352516408 V^2 - 15.0002116319 V + 549.5453027524.
        const int bus = idOf(QStringLiteral("PBus"), QStringLiteral("Bybus standard (15-18 t), EURO VI"));
        QVERIFY(bus > 0);
        const double v = 50.0;
        const double busFc = -0.001272813 * v * v * v + 0.2352516408 * v * v - 15.0002116319 * v + 549.5453027524;
        const BusParmRow b = busRow(bus, QStringLiteral("FC"));
        const double half = 0.5 * *busHotValue(b, 1, 50.0f) + 0.5 * *busHotValue(b, 0, 50.0f);
        QVERIFY2(std::abs(half / busFc - 1) < 1e-6, qPrintable(QString::number(half)));

        // Articulated 34-40 t, Euro V (SCR), fuel at 86 km/h: 2141.3822624427 x
        // 1.0014359427^V x V^-0.5501120743, about 209 g/km (25 l per 100 km).
        calc::CalcContext ctx(Side::Freight);
        ctx.LoadLbilParm(*m_sys);
        const int lorry = idOf(QStringLiteral("Lbil"), QStringLiteral("Vogntog 34-40 t, Euro V"));
        QVERIFY(lorry > 0);
        const float *a = ctx.LbilParmArr[lorry][7];
        const HdvParams p{a[calc::LpA], a[calc::LpB], a[calc::LpG], a[calc::LpD], a[calc::LpE], a[calc::LpZ], a[calc::LpI], a[calc::LpT], a[calc::LpRF]};
        const double lorryFc = 2141.3822624427 * std::pow(1.0014359427, 86.0) * std::pow(86.0, -0.5501120743);
        QVERIFY(std::abs(lorryFc - 208.976) < 0.001);
        const double ours = *hdvFormula(ctx.LbilFormelArr[lorry][7], p, 86.0);
        // The cache holds the parameters as Singles.
        QVERIFY2(std::abs(ours / lorryFc - 1) < 1e-4, qPrintable(QString::number(ours)));

        // Diesel van N1-III, Euro 1 (exact, 0.0198 V^2 - 2.506 V + 137.42 = 61.62 g/km at 50) and
        // Euro 6 (fitted: 0.0012645 V^2.1885 + 378.56 V^-0.49652 = 60.88 g/km; the fit stays
        // within 5 % here), both for the average new van (1706 kg); N1-III (2000 kg) uses
        // (175 + 0.093 x 294) / 175 = 202.342 / 175 times as much.
        const double n1iii = 202.342 / 175.0;
        const int van1 = idOf(QStringLiteral("Vbil"), QStringLiteral("EURO1D Diesel varebil N1-III (over 1760 kg)"));
        const int van6 = idOf(QStringLiteral("Vbil"), QStringLiteral("EURO6D Diesel varebil N1-III (over 1760 kg)"));
        QVERIFY(van1 > 0 && van6 > 0);
        // The table holds 9 significant digits.
        QVERIFY(std::abs(*vanHotValue(vanRow(van1, QStringLiteral("FC")), 50.0) / (61.62 * n1iii) - 1) < 1e-7);
        const double e6 = 1.264542107652150e-03 * std::pow(50.0, 2.188496625353530) + 378.5609290695320 * std::pow(50.0, -0.4965202394945130);
        QVERIFY(std::abs(*vanHotValue(vanRow(van6, QStringLiteral("FC")), 50.0) / (e6 * n1iii) - 1) < 0.05);
    }

    // The fitted Euro 6 van fuel at the speeds every van leg gets (30, 70, 110 and 120 km/h): a
    // long leg runs mostly at 120, so the fit must hold there. The guidebook's functions, diesel
    // 0.0012645 V^2.1885 + 378.56 V^-0.49652 (valid to 110 km/h, its value at 110 above), petrol
    // (83.927 - 0.61804 V + 0.0064818 V^2 + 536.49 / V) / (1 + 0.019223 V - 0.00008395 V^2)
    // (valid to 120), for the average van; N1-III times 202.342 / 175.
    void vanFuelAtLegSpeeds_data()
    {
        QTest::addColumn<bool>("diesel");
        QTest::addColumn<double>("v");
        for (double v : {30.0, 70.0, 110.0, 120.0}) {
            QTest::addRow("diesel %g km/h", v) << true << v;
            QTest::addRow("petrol %g km/h", v) << false << v;
        }
    }
    void vanFuelAtLegSpeeds()
    {
        QFETCH(bool, diesel);
        QFETCH(double, v);
        const double d = std::min(v, 110.0);
        const double guidebook = (diesel ? 1.264542107652150e-03 * std::pow(d, 2.188496625353530) + 378.5609290695320 * std::pow(d, -0.4965202394945130)
                                         : (83.92726754372170 - 0.6180383433691250 * v + 6.481778005871410e-03 * v * v + 536.4895189660590 / v)
                                      / (1 + 1.922348570957210e-02 * v - 8.395068173874770e-05 * v * v))
            * 202.342 / 175.0;
        const int van = idOf(QStringLiteral("Vbil"), diesel ? QStringLiteral("EURO6D Diesel varebil N1-III (over 1760 kg)")
                                                            : QStringLiteral("EURO6B Benzin varebil N1-III (over 1760 kg)"));
        QVERIFY(van > 0);
        const double ours = *vanHotValue(vanRow(van, QStringLiteral("FC")), v);
        QVERIFY2(std::abs(ours / guidebook - 1) < 0.03, qPrintable(QStringLiteral("%1 against %2").arg(ours).arg(guidebook)));
    }

    // Mended reference figures, each against its source.
    void mendedFigures()
    {
        calc::CalcContext ctx(Side::Freight);
        ctx.LoadLbilParm(*m_sys);
        // Articulated 34-40 t Euro VI NOx at 80 km/h: the guidebook gives 0.1908 g/km at half
        // load and 0.2457 at full load. Its load effect turns round between 25 and 80 km/h, so
        // the row has none; it must not give less NOx for more load.
        const int lorry = idOf(QStringLiteral("Lbil"), QStringLiteral("Vogntog 34-40 t, Euro VI"));
        QVERIFY(lorry > 0);
        const float *a = ctx.LbilParmArr[lorry][3];
        const HdvParams p{a[calc::LpA], a[calc::LpB], a[calc::LpG], a[calc::LpD], a[calc::LpE], a[calc::LpZ], a[calc::LpI], a[calc::LpT], a[calc::LpRF]};
        const double half = *hdvFormula(ctx.LbilFormelArr[lorry][3], p, 80.0);
        QVERIFY2(std::abs(half - 0.1908) < 0.0001, qPrintable(QString::number(half)));
        QVERIFY(loadCorrected(half, a[calc::LpLoadParm], 1) >= half);

        // Diesel van Euro 5, CO at 50 km/h: the guidebook's Euro 1 function 0.000223 V^2 - 0.026 V
        // + 1.076 = 0.3335 with the Euro 4 reduction of 35 %: 0.216775 g/km (not 0.0003).
        const int e5 = idOf(QStringLiteral("Vbil"), QStringLiteral("EURO5D Diesel varebil N1-III (over 1760 kg)"));
        QVERIFY(e5 > 0);
        QVERIFY(std::abs(*vanHotValue(vanRow(e5, QStringLiteral("CO")), 50.0) - 0.216775) < 1e-9);

        // Size classes: fuel per the EU limit line for new vans, 175 + 0.093 (M - 1706) g CO2/km;
        // N1-I (1150 kg) 123.292 against N1-III (2000 kg) 202.342. A small diesel van at 70 km/h
        // (about 3.16 g CO2 per g of diesel) lies within the published 130-170 g CO2/km.
        const int small = idOf(QStringLiteral("Vbil"), QStringLiteral("EURO6D Diesel varebil N1-I (under 1305 kg)"));
        const int large = idOf(QStringLiteral("Vbil"), QStringLiteral("EURO6D Diesel varebil N1-III (over 1760 kg)"));
        QVERIFY(small > 0 && large > 0);
        const double fcSmall = *vanHotValue(vanRow(small, QStringLiteral("FC")), 70.0);
        QVERIFY(std::abs(fcSmall / *vanHotValue(vanRow(large, QStringLiteral("FC")), 70.0) / (123.292 / 202.342) - 1) < 1e-7);
        QVERIFY2(fcSmall * 3.16 > 130 && fcSmall * 3.16 < 170, qPrintable(QString::number(fcSmall * 3.16)));

        // Vans at 120 km/h: the diesel Euro 4 fuel function holds to 110 km/h, so 120 km/h gives
        // its value at 110: (0.0198 x 110^2 - 2.506 x 110 + 137.42) x 202.342 / 175 = 117.1715.
        const int e4 = idOf(QStringLiteral("Vbil"), QStringLiteral("EURO4D Diesel varebil N1-III (over 1760 kg)"));
        QVERIFY(e4 > 0);
        const VanParmRow fc4 = vanRow(e4, QStringLiteral("FC"));
        QVERIFY(std::abs(*vanHotValue(fc4, 120.0) / (101.34 * 202.342 / 175.0) - 1) < 1e-7);
        QCOMPARE(*vanHotValue(fc4, 120.0), *vanHotValue(fc4, 110.0));
    }
};

QTEST_MAIN(TestHeavyData)
#include "tst_heavydata.moc"
