// The shipped car and fuel tables: what the car model and the trip windows rely on, and a few
// of the shipped cars against the guidebook's values for the same class and speed.
#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "models/road/carformulas.h"
#include "models/road/tpbilf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace vorn;

namespace {

struct Car {
    int id = 0;
    QString navn, beskrivelse, subtype, fuel, fuelType;
    int fuelId = 0;
    bool isDefault = false;
    double euro56 = 0, l100 = 0, elPerKm = 0, hybridKm = 0, sKM = 0;
    double speeds[4] = {};
};

bool combustion(const Car &c)
{
    return c.fuelType == QLatin1String("Benzin") || c.fuelType == QLatin1String("Diesel") || c.fuelType == QLatin1String("Hybrid");
}

} // namespace

class TestCarData : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::DataTree> m_tree;
    std::unique_ptr<db::Connection> m_sys;
    QList<Car> m_cars;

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

    QSet<QString> codes(const QString &table, int id)
    {
        QSet<QString> out;
        for (const QVariantList &r : rows(QStringLiteral("SELECT Emis FROM %1 WHERE ID = %2").arg(table).arg(id)))
            out << r.at(0).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        test::useDanishLocale();
        m_tree = std::make_unique<test::DataTree>();
        m_sys = std::make_unique<db::Connection>(QStringLiteral("data-sys"));
        m_sys->setDatabasePath(m_tree->systemDb());
        m_sys->open();
        for (const QVariantList &r : rows(QStringLiteral(
                 "SELECT ID, Navn, Beskrivelse, Subtype, Fuel, FuelType, FuelID, \"Default\", Euro56Correction, D_l100Km, "
                 "D_ElPerKm, D_HybridKmEL, sKM, HastBy, HastLand, HastMoto, HastMotoBy FROM Pbil ORDER BY ID"))) {
            Car c;
            c.id = r[0].toInt();
            c.navn = r[1].toString();
            c.beskrivelse = r[2].toString();
            c.subtype = r[3].toString();
            c.fuel = r[4].toString();
            c.fuelType = r[5].toString();
            c.fuelId = r[6].toInt();
            c.isDefault = r[7].toBool();
            c.euro56 = r[8].toDouble();
            c.l100 = r[9].toDouble();
            c.elPerKm = r[10].toDouble();
            c.hybridKm = r[11].toDouble();
            c.sKM = r[12].toDouble();
            for (int i = 0; i < 4; ++i)
                c.speeds[i] = r[13 + i].toDouble();
            m_cars << c;
        }
        QVERIFY(!m_cars.isEmpty());
    }
    void cleanupTestCase()
    {
        m_sys.reset();
        m_tree.reset();
    }

    void catalogueRows()
    {
        int defaults = 0;
        QSet<QString> names;
        for (const Car &c : m_cars) {
            const QString what = QStringLiteral("car %1").arg(c.id);
            QVERIFY2(c.id >= 1 && c.id <= 104, qPrintable(what));
            QVERIFY2(QStringList({"Benzin", "Diesel", "Hybrid", "El"}).contains(c.fuelType), qPrintable(what));
            // Only technologies below 42 get a cold start.
            QVERIFY2(!combustion(c) || c.id < 42, qPrintable(what));
            QVERIFY2(c.euro56 > 0, qPrintable(what));
            defaults += c.isDefault ? 1 : 0;
            // Texts fit the leg fields they are copied into: Navn 50, Beskrivelse and Trip_txt
            // take the first 20 characters of Navn, Subtype 20, Fuel and FuelType 30.
            QVERIFY2(c.beskrivelse.size() <= 50 && !names.contains(c.beskrivelse), qPrintable(what));
            names << c.beskrivelse;
            QVERIFY2(c.navn.size() <= 20 && c.subtype.size() <= 20 && c.fuel.size() <= 30 && c.fuelType.size() <= 30, qPrintable(what));
            for (double v : c.speeds)
                QVERIFY2(v >= 10 && v <= 130, qPrintable(what));
            QVERIFY2(c.sKM >= 0 && c.sKM <= 160000, qPrintable(what));
            if (combustion(c))
                QVERIFY2(c.l100 > 0, qPrintable(what));
            if (c.fuelType == QLatin1String("El") || c.fuelType == QLatin1String("Hybrid"))
                QVERIFY2(c.elPerKm > 0, qPrintable(what));
            if (c.fuelType == QLatin1String("Hybrid"))
                QVERIFY2(c.hybridKm > 0, qPrintable(what));
        }
        QCOMPARE(defaults, 1);
    }

    void namesFollowTheConventionsOfTheTripWindowAndReports()
    {
        static const QRegularExpression petrol(QStringLiteral("^EURO[0-6]B"));
        static const QRegularExpression diesel(QStringLiteral("^EURO[0-6]D"));
        for (const Car &c : m_cars) {
            const QString what = QStringLiteral("car %1").arg(c.id);
            if (c.fuelType == QLatin1String("El")) {
                QVERIFY2(c.beskrivelse.startsWith(QLatin1String("Elbil")), qPrintable(what));
                QCOMPARE(c.fuelId, 99);
                continue;
            }
            const QRegularExpression &re = c.fuelType == QLatin1String("Diesel") ? diesel : petrol;
            QVERIFY2(re.match(c.beskrivelse).hasMatch() && re.match(c.navn).hasMatch(), qPrintable(what));
            // The odometer and the wear texts read the Euro digit at the 5th place and the last.
            QCOMPARE(c.navn.back(), c.beskrivelse.at(4));
            // Wear is counted ("Ja") exactly for the cars that have mileage rows.
            const bool counted = c.navn.at(5) == QLatin1Char('B') && c.navn.back() != QLatin1Char('0');
            QVERIFY2(counted == !codes(QStringLiteral("PbilParmMC"), c.id).isEmpty(), qPrintable(what));
        }
    }

    void everyCarHasTheCodesItsDriveNeeds()
    {
        const QSet<QString> burning{QStringLiteral("CO"), QStringLiteral("VOC"), QStringLiteral("NOX"), QStringLiteral("PM"), QStringLiteral("FC")};
        for (const Car &c : m_cars) {
            QSet<QString> needed;
            if (c.fuelType == QLatin1String("El"))
                needed = {QStringLiteral("kWh")};
            else if (c.fuelType == QLatin1String("Hybrid"))
                needed = burning + QSet<QString>{QStringLiteral("kWh")};
            else
                needed = burning;
            QCOMPARE(codes(QStringLiteral("PBilParm"), c.id), needed);
            QCOMPARE(codes(QStringLiteral("PbilParmCold"), c.id), combustion(c) ? burning : QSet<QString>());
            const QSet<QString> mileage = codes(QStringLiteral("PbilParmMC"), c.id);
            QVERIFY(mileage.isEmpty() || QSet<QString>({"CO", "HC", "NOX"}).contains(mileage));
            const bool evaporates = c.fuelType == QLatin1String("Benzin") || c.fuelType == QLatin1String("Hybrid");
            QCOMPARE(rows(QStringLiteral("SELECT ID FROM PbilParmEvap WHERE ID = %1").arg(c.id)).size(), evaporates ? 1 : 0);
        }
        // No parameter row without a car.
        QCOMPARE(rows(QStringLiteral("SELECT ID FROM PBilParm WHERE ID NOT IN (SELECT ID FROM Pbil)")).size(), 0);
        QCOMPARE(rows(QStringLiteral("SELECT ID FROM PbilParmCold WHERE bc <= 0 OR ID NOT IN (SELECT ID FROM Pbil)")).size(), 0);
    }

    void everyFormulaIsFiniteAndNotNegativeFrom10To130()
    {
        ui::ScriptedUi ui;
        calc::CalcContext ctx(Side::Passenger);
        ctx.LoadPBilParm(*m_sys, ui);
        QVERIFY(ui.shown().isEmpty());
        int checked = 0;
        for (int id = 1; id <= calc::CalcContext::MaxVehicleId; ++id)
            for (int slot = 1; slot <= calc::CalcContext::CarSlots; ++slot) {
                if (!ctx.PBilParmLoaded[id][slot])
                    continue;
                ++checked;
                for (double v = 10.0; v <= 130.0; v += 0.5) {
                    const int range = models::carSpeedRange(ctx.PBilParmArr[id][slot][0], v);
                    std::optional<double> value;
                    try {
                        value = models::carHotFormula(ctx.PBilFormelArr[id][slot][range], ctx.PBilParmArr[id][slot][range], v);
                    } catch (const std::exception &) {
                    }
                    QVERIFY2(value && *value >= 0, qPrintable(QStringLiteral("technology %1 slot %2 at %3 km/h").arg(id).arg(slot).arg(v)));
                }
            }
        QVERIFY(checked > 0);
    }

    void fuelRows()
    {
        const QStringList types = {"Bil", "Bus", "Tog", "Fly", "Færge", "Varebil", "Lastbil", "Godstog", "Fragtskib", "Godsfærge"};
        QSet<QString> pairs;
        QSet<int> ids;
        for (const QVariantList &r : rows(QStringLiteral("SELECT ID, Fuel, TRMtype, Fueltype, MJPerKg, GCO2PerMJ, GSO2PerMJ, uMJ, uCO2 FROM Fuel"))) {
            const int id = r[0].toInt();
            const QString what = QStringLiteral("fuel %1").arg(id);
            ids << id;
            QVERIFY2(id >= 1 && id <= 99, qPrintable(what));
            QVERIFY2(r[1].toString().size() <= 30 && !r[1].toString().isEmpty(), qPrintable(what));
            QVERIFY2(types.contains(r[2].toString()), qPrintable(what));
            const QString pair = r[2].toString() + QLatin1Char('/') + r[3].toString();
            if (id != 95) // the marine fuel of user-defined ships repeats a pair on purpose
                QVERIFY2(!pairs.contains(pair), qPrintable(what));
            pairs << pair;
            if (id != 99) {
                QVERIFY2(r[4].toDouble() > 0 && r[5].toDouble() > 0 && r[6].toDouble() >= 0, qPrintable(what));
                QVERIFY2(r[7].toDouble() > 0 && r[8].toDouble() > 0, qPrintable(what));
            }
        }
        QVERIFY(ids.contains(95));
        QVERIFY(ids.contains(99));
        for (const char *p : {"Bil/Benzin", "Bil/Diesel", "Bil/Hybrid", "Bil/El", "Bus/Diesel", "Bus/Biogas", "Bus/CNG", "Varebil/Benzin",
                              "Varebil/Diesel", "Lastbil/Diesel", "Godstog/Diesel"})
            QVERIFY2(pairs.contains(QString::fromUtf8(p)), p);
        // Every car's fuel exists and is offered for cars of its drive.
        for (const Car &c : m_cars) {
            const auto r = rows(QStringLiteral("SELECT TRMtype, Fueltype, Fuel FROM Fuel WHERE ID = %1").arg(c.fuelId));
            QCOMPARE(r.size(), 1);
            QCOMPARE(r[0][0].toString(), QStringLiteral("Bil"));
            QCOMPARE(r[0][1].toString(), c.fuelType == QLatin1String("Benzin") && c.id >= 36 ? QStringLiteral("Benzin") : c.fuelType);
            QCOMPARE(r[0][2].toString(), c.fuel);
        }
    }

    void everyShippedCarComputesALegWithoutMessages()
    {
        for (int p = 1; p <= 3; ++p)
            test::execSql(m_tree->systemDb(), QStringLiteral("INSERT OR REPLACE INTO StromPro VALUES (%1, 'Metode', 300, 100, 20, 50, 400, 15, 2.5)").arg(p));
        const QString legPath = m_tree->path(QStringLiteral("legs.mdb"));
        test::createLegDatabase(legPath, Side::Passenger);
        for (const Car &c : m_cars)
            test::execSql(legPath, QStringLiteral("INSERT INTO Pture (Turnr, Deltur, VID, Navn, FuelType, FuelID, Dist, DPctVejB, DPctVejL, "
                                                  "DPctMotB, DPctMotL, HastBy, HastLand, HastMotB, HastMotL, Temp, Kold, Slitage, VehShare, "
                                                  "EURO56Correction, Elprod, D_L100Km, D_ElPerKm, D_HybridKmEL, MedregnUpstream, "
                                                  "Anv_ElPerKm, Anv_L100Km, Anv_HybridKmEL) VALUES (1, %1, %1, '%2', '%3', %4, 40, 32, 44, 7, "
                                                  "17, 30, 70, 110, 110, 8.5, 1, %5, 100, %6, 2, %7, %8, %9, 1, 0, 0, 0)")
                                      .arg(c.id)
                                      .arg(c.beskrivelse, c.fuelType)
                                      .arg(c.fuelId)
                                      .arg(c.sKM)
                                      .arg(c.euro56)
                                      .arg(c.l100)
                                      .arg(c.elPerKm)
                                      .arg(c.hybridKm));
        db::Connection user(QStringLiteral("data-user"));
        user.setDatabasePath(legPath);
        ui::ScriptedUi ui;
        calc::CalcContext ctx(Side::Passenger);
        ctx.LoadPBilParm(*m_sys, ui);
        ctx.LoadFuelTable(*m_sys);
        db::Dataset legs(user);
        legs.setTable(QStringLiteral("Pture"));
        legs.open();
        db::Dataset stromPro(*m_sys);
        stromPro.setTable(QStringLiteral("StromPro"));
        stromPro.open();
        StromProView view(stromPro);
        models::TPBilF model(ui, *m_sys, legs, ctx, view);
        model.openTables();
        for (legs.first(); !legs.eof(); legs.next()) {
            const QString what = legs.asString(QStringLiteral("Navn"));
            QVERIFY2(ctx.hasFuel(int(legs.asInt(QStringLiteral("FuelID")))), qPrintable(what));
            QVERIFY(model.e.locate(QStringLiteral("Beskrivelse"), legs.value(QStringLiteral("Navn"))));
            ctx.prepare(legs, 1);
            model.GetEmissions();
            QVERIFY2(ui.shown().isEmpty(), qPrintable(what + QLatin1Char(' ') + ui.messages().join(QLatin1Char('|'))));
            QVERIFY2(legs.asBool(QStringLiteral("EmisCalc")), qPrintable(what));
            for (const char *f : {"COby", "HCby", "NOxBy", "CO2By", "PartBy", "SO2By", "MJBy", "COland", "HCland", "NOxLand", "CO2Land",
                                  "PartLand", "SO2Land", "MjLand"}) {
                const double v = legs.asDouble(QLatin1String(f));
                QVERIFY2(std::isfinite(v) && v >= 0, qPrintable(what + QLatin1Char(' ') + QLatin1String(f)));
            }
            QVERIFY2(legs.asDouble(QStringLiteral("MjLand")) > 0 && legs.asDouble(QStringLiteral("CO2Land")) > 0, qPrintable(what));
        }
    }

    void shippedCarsFollowTheGuidebook_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<float>("speed");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance"); // relative
        // Guidebook 2013 functions, values at the speeds given (the published coefficients
        // evaluated; exact conversions to 5 digits, fitted ones within their stated deviation).
        QTest::newRow("petrol Euro 4 1.4-2.0 l CO at 20") << 12 << "CO" << 20.0f << 0.16014 << 1e-4;
        QTest::newRow("petrol Euro 4 1.4-2.0 l CO at 60") << 12 << "CO" << 60.0f << 0.247392 << 1e-4;
        QTest::newRow("petrol Euro 4 1.4-2.0 l CO at 90") << 12 << "CO" << 90.0f << 0.41283 << 1e-4;
        QTest::newRow("petrol Euro 1 1.4-2.0 l CO at 50") << 9 << "CO" << 50.0f << 1.53320 << 1e-4;
        QTest::newRow("petrol ECE 15/04 1.4-2.0 l CO at 50") << 8 << "CO" << 50.0f << 7.416942 << 1e-5;
        QTest::newRow("petrol Euro 3 1.4-2.0 l FC at 50") << 11 << "FC" << 50.0f << 53.454 << 1e-4;
        QTest::newRow("petrol Euro 5 1.4-2.0 l CO at 20 (fitted)") << 13 << "CO" << 20.0f << 0.227567 << 0.02;
        QTest::newRow("petrol Euro 5 1.4-2.0 l CO at 50 (fitted)") << 13 << "CO" << 50.0f << 0.267198 << 0.02;
        QTest::newRow("petrol Euro 5 1.4-2.0 l CO at 90 (fitted)") << 13 << "CO" << 90.0f << 0.330053 << 0.02;
        QTest::newRow("petrol Euro 5 1.4-2.0 l HC at 50 (fitted)") << 13 << "VOC" << 50.0f << 0.005715 << 0.02;
        QTest::newRow("petrol Euro 5 1.4-2.0 l NOx at 50") << 13 << "NOX" << 50.0f << 0.024605 << 1e-4;
        QTest::newRow("petrol Euro 5 1.4-2.0 l PM at 20 (fitted)") << 13 << "PM" << 20.0f << 0.001788 << 0.03;
        QTest::newRow("diesel conventional FC at 50") << 22 << "FC" << 50.0f << 49.289 << 1e-4;
        // The guidebook has one diesel car curve and no later petrol curve than Euro 4's: no size
        // or Euro class scaling on top.
        QTest::newRow("diesel Euro 6 over 2.0 l FC at 50") << 35 << "FC" << 50.0f << 49.289 << 1e-4;
        QTest::newRow("petrol Euro 6 1.4-2.0 l FC at 50 (Euro 4 curve)") << 14 << "FC" << 50.0f << 56.21799 << 1e-4;
        // Petrol particles per driving mode: urban up to 60 km/h, rural at 70, highway at 110.
        QTest::newRow("petrol Euro 3 PM at 20 (urban)") << 11 << "PM" << 20.0f << 1.28e-3 << 1e-5;
        QTest::newRow("petrol Euro 3 PM at 60 (urban)") << 11 << "PM" << 60.0f << 1.28e-3 << 1e-5;
        QTest::newRow("petrol Euro 3 PM at 70 (rural)") << 11 << "PM" << 70.0f << 8.36e-4 << 1e-5;
        QTest::newRow("petrol Euro 1 PM at 110 (highway)") << 9 << "PM" << 110.0f << 1.90e-3 << 1e-5;
        QTest::newRow("diesel Euro 3 1.4-2.0 l CO at 50") << 25 << "CO" << 50.0f << 0.07625 << 1e-3;
        QTest::newRow("diesel Euro 4 CO at 60") << 26 << "CO" << 60.0f << 0.044265 << 0.005;
        QTest::newRow("diesel Euro 5 1.4-2.0 l NOx at 20") << 27 << "NOX" << 20.0f << 0.790083 << 1e-4;
        QTest::newRow("diesel Euro 5 1.4-2.0 l NOx at 50") << 27 << "NOX" << 50.0f << 0.536801 << 1e-4;
        QTest::newRow("diesel Euro 5 1.4-2.0 l NOx at 90") << 27 << "NOX" << 90.0f << 0.500077 << 1e-4;
        QTest::newRow("diesel Euro 5 CO at 50") << 27 << "CO" << 50.0f << 0.039790 << 1e-3;
        QTest::newRow("diesel Euro 5 PM at 50 (fitted)") << 27 << "PM" << 50.0f << 0.002121 << 0.01;
        QTest::newRow("diesel Euro 6 1.4-2.0 l NOx at 50") << 28 << "NOX" << 50.0f << 0.184504 << 1e-4;
    }
    void shippedCarsFollowTheGuidebook()
    {
        QFETCH(int, id);
        QFETCH(QString, code);
        QFETCH(float, speed);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        ui::ScriptedUi ui;
        calc::CalcContext ctx(Side::Passenger);
        ctx.LoadPBilParm(*m_sys, ui);
        db::Dataset legs(*m_sys);
        db::Dataset stromPro(*m_sys);
        StromProView view(stromPro);
        models::TPBilF model(ui, *m_sys, legs, ctx, view);
        const double value = model.CalcHot(id, code, speed);
        QVERIFY2(qAbs(value - expected) <= tolerance * expected, qPrintable(QString::number(value, 'g', 8)));
    }
};

QTEST_GUILESS_MAIN(TestCarData)
#include "tst_cardata.moc"
