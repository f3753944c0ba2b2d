// Whole car legs through the car model: combustion, electric, plug-in hybrid and refusals.
#include "carfixture.h"
#include "platform/errors/errors.h"

#include <QtTest>

namespace {

const QString kPetrolName = QStringLiteral("EURO4B Benzin 1,4-2,0 l");

QVariantMap petrolLeg()
{
    return {{"VID", 1},
            {"Navn", kPetrolName},
            {"FuelType", "Benzin"},
            {"FuelID", 1},
            {"Dist", 20.0},
            {"DPctVejB", 50.0},
            {"DPctVejL", 50.0},
            {"DPctMotB", 0.0},
            {"DPctMotL", 0.0},
            {"HastBy", 30.0},
            {"HastLand", 70.0},
            {"HastMotB", 110.0},
            {"HastMotL", 110.0},
            {"Temp", 10.0},
            {"Slitage", 50000.0},
            {"VehShare", 100.0},
            {"Kold", true},
            {"EURO56Correction", 1.0}};
}

// Technology 1: constant warm values, a mileage row for CO, evaporation in class 3 and cold
// ratios for 10 C at 30 km/h (CO 3, FC 1.3 - 0.01 T, the rest 1).
void petrolCar(CarFixture &f)
{
    f.carRow(1, kPetrolName, QStringLiteral("EURO4B 1,4-2,0 l E4"), QStringLiteral("Benzin"));
    f.hotRow(1, QStringLiteral("CO"), 5, {{"A", 2.0}});
    f.hotRow(1, QStringLiteral("VOC"), 5, {{"A", 0.5}});
    f.hotRow(1, QStringLiteral("NOX"), 5, {{"A", 0.4}});
    f.hotRow(1, QStringLiteral("PM"), 5, {{"A", 0.01}});
    f.hotRow(1, QStringLiteral("FC"), 5, {{"A", 50.0}});
    f.systemSql(QStringLiteral("INSERT INTO PbilParmMC (ID, Emis, A1, B1, A2, B2, Max) VALUES (1, 'CO', 2e-6, 1.1, 1e-6, 1.05, 120000)"));
    f.systemSql(QStringLiteral("INSERT INTO PbilParmEvap (ID, RLc3, RLh3, HSc3, HSh3) VALUES (1, 1.2, 0.9, 2.0, 1.5)"));
    for (const char *emis : {"CO", "VOC", "NOX", "PM", "FC"}) {
        const QString code = QLatin1String(emis);
        const QString t1v2 = code == QLatin1String("CO") ? QStringLiteral("0,0,3") : code == QLatin1String("FC") ? QStringLiteral("0,-0.01,1.3") : QStringLiteral("0,0,1");
        f.systemSql(QStringLiteral("INSERT INTO PbilParmCold (ID, Emis, At1v1, Bt1v1, Ct1v1, At2v1, Bt2v1, Ct2v1, At1v2, Bt1v2, Ct1v2, "
                                   "At2v2, Bt2v2, Ct2v2, bc) VALUES (1, '%1', 0,0,1, 0,0,1, %2, 0,0,1, 1)")
                        .arg(code, t1v2));
    }
}

void petrolFuel(vorn::calc::CalcContext &ctx)
{
    for (int k = 1; k <= 7; ++k) {
        ctx.CurFuelFactors[k] = 1.0f;
        ctx.CurUpstreamFactors[k] = 0.0f;
    }
    ctx.CurFuelFactors[vorn::calc::FfGCO2PerMJ] = 73.0f;
    ctx.CurFuelFactors[vorn::calc::FfMJPerKg] = 43.0f;
    ctx.CurFuelFactors[vorn::calc::FfGSO2PerMJ] = 0.0005f;
    ctx.AddOnFactor = 1.0f;
}

void electricity(CarFixture &f)
{
    f.stromProRow(2, 300, 100, 20, 50, 400, 15, 2.5);
}

void electricityUpstream(vorn::calc::CalcContext &ctx)
{
    const float u99[7] = {0.01f, 0.002f, 0.03f, 20.0f, 0.001f, 0.04f, 9.0f};
    for (int k = 1; k <= 7; ++k)
        ctx.UpstreamFactors[99][k] = u99[k - 1];
}

bool near(double value, double expected)
{
    return qAbs(value - expected) <= 1e-6 * qMax(1.0, qAbs(expected));
}

#define CHECK_FIELD(f, name, expected)                                                                                 \
    QVERIFY2(near((f).legs->asDouble(QStringLiteral(name)), (expected)),                                               \
             qPrintable(QStringLiteral("%1 = %2, expected %3").arg(QStringLiteral(name)).arg((f).legs->asDouble(QStringLiteral(name)), 0, 'g', 10).arg((expected))))

double total(CarFixture &f, const char *urban, const char *rural)
{
    const auto &l = *f.legs;
    return (l.asDouble(QLatin1String(urban)) * l.asDouble(QStringLiteral("DPctBy"))
            + l.asDouble(QLatin1String(rural)) * l.asDouble(QStringLiteral("DPctLand")))
           * l.asDouble(QStringLiteral("Dist"));
}

} // namespace

class TestCarModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { vorn::test::useDanishLocale(); }

    void workedPetrolLeg_data()
    {
        QTest::addColumn<bool>("cold");
        QTest::addColumn<double>("coBy");
        QTest::addColumn<double>("coLand");
        QTest::addColumn<double>("hc");
        QTest::addColumn<double>("mj");
        // By hand. CO warm 2 x mileage factor: 30 km/h 1.2 - 0.1 x 11/44 = 1.175, 70 km/h 1.1.
        // Cold distance at 10 C: (0.6474 - 0.02545 x 9 - (0.00974 - 0.000385 x 9) x 10) x 9 = 3.2004 km; CO excess
        // (3 - 1) x 2 x 3.2004 = 12.8016 g over 20 km = 0.64008 g/km. HC 0.5 + (2.0 + 1.2) / 20.
        // FC excess (1.2 - 1) x 50 x 3.2004 = 32.004 g = 1.376172 MJ over 20 km; warm 2.15 MJ/km.
        QTest::newRow("cold start") << true << 2.99008 << 2.84008 << 0.66 << 2.2188086;
        // Warm start: no excess, evaporation from the warm columns (1.5 + 0.9) / 20.
        QTest::newRow("warm start") << false << 2.35 << 2.2 << 0.62 << 2.15;
    }
    void workedPetrolLeg()
    {
        QFETCH(bool, cold);
        QFETCH(double, coBy);
        QFETCH(double, coLand);
        QFETCH(double, hc);
        QFETCH(double, mj);
        CarFixture f;
        petrolCar(f);
        QVariantMap leg = petrolLeg();
        leg[QStringLiteral("Kold")] = cold;
        f.leg(leg);
        f.start();
        petrolFuel(f.ctx);
        f.model->GetEmissions();
        QVERIFY(f.ui.shown().isEmpty());
        QCOMPARE(f.legs->state(), vorn::db::DsState::Browse);
        CHECK_FIELD(f, "COby", coBy);
        CHECK_FIELD(f, "COland", coLand);
        CHECK_FIELD(f, "HCby", hc);
        CHECK_FIELD(f, "HCland", hc);
        CHECK_FIELD(f, "NOxBy", 0.4);
        CHECK_FIELD(f, "PartLand", 0.01);
        CHECK_FIELD(f, "MJBy", mj);
        CHECK_FIELD(f, "MjLand", mj);
        CHECK_FIELD(f, "CO2By", mj * 73);
        CHECK_FIELD(f, "SO2Land", mj * 0.0005);
        CHECK_FIELD(f, "DPctBy", 0.5);
        CHECK_FIELD(f, "DPctLand", 0.5);
        QVERIFY(f.legs->asBool(QStringLiteral("EmisCalc")));
        if (cold)
            QVERIFY(near(total(f, "COby", "COland"), 58.3016));
    }

    void coldDistanceIsCutToTheLeg()
    {
        CarFixture f;
        petrolCar(f);
        QVariantMap leg = petrolLeg();
        leg[QStringLiteral("Dist")] = 2.0;
        f.leg(leg);
        f.start();
        petrolFuel(f.ctx);
        f.model->GetEmissions();
        // CO excess (3 - 1) x 2 x 2 km over 2 km = 4 g/km; HC evaporation 3.2 g over 2 km.
        CHECK_FIELD(f, "COby", 2.35 + 4.0);
        CHECK_FIELD(f, "HCby", 0.5 + 1.6);
    }

    void frameAveragesRoadTypesAndAppliesFactors_data()
    {
        QTest::addColumn<bool>("upstream");
        QTest::addColumn<float>("addOn");
        QTest::addColumn<double>("coBy");
        QTest::addColumn<double>("coLand");
        QTest::addColumn<double>("mjBy");
        // CO 1, 2, 3, 4 g/km on road types 1-4, shares 30/20/30/20 %, CO factor 1.1, share 50 %:
        // urban 2 x 1.1 x 0.5, rural 3 x 1.1 x 0.5. Fuel 46.51163 g/km = 2 MJ/km at 43 MJ/kg.
        QTest::newRow("no upstream") << false << 1.0f << 1.1 << 1.65 << 1.0;
        // Upstream: 46.51163 g fuel/km x 0.01 g CO per g fuel added before the share.
        QTest::newRow("upstream") << true << 1.0f << (2.2 + 0.4651163) * 0.5 << (3.3 + 0.4651163) * 0.5 << (2.0 + 46.51163 * 0.02) * 0.5;
        QTest::newRow("add-on factor also on energy") << false << 1.32f << 1.1 * 1.32 << 1.65 * 1.32 << 1.32;
    }
    void frameAveragesRoadTypesAndAppliesFactors()
    {
        QFETCH(bool, upstream);
        QFETCH(float, addOn);
        QFETCH(double, coBy);
        QFETCH(double, coLand);
        QFETCH(double, mjBy);
        CarFixture f;
        // Technology 50: no cold start (from 42), no mileage or evaporation rows.
        f.carRow(50, QStringLiteral("EURO6B Testbil"), QStringLiteral("EURO6B Test E6"), QStringLiteral("Benzin"));
        f.hotRow(50, QStringLiteral("CO"), 4, {{"B", 0.1}});
        for (const char *emis : {"VOC", "NOX", "PM"})
            f.hotRow(50, QLatin1String(emis), 5, {});
        f.hotRow(50, QStringLiteral("FC"), 5, {{"A", 46.51163}});
        f.leg({{"VID", 50}, {"Navn", "EURO6B Testbil"}, {"FuelType", "Benzin"}, {"Dist", 10.0}, {"DPctVejB", 30.0},
               {"DPctVejL", 20.0}, {"DPctMotB", 30.0}, {"DPctMotL", 20.0}, {"HastBy", 10.0}, {"HastLand", 20.0},
               {"HastMotB", 30.0}, {"HastMotL", 40.0}, {"VehShare", 50.0}, {"EURO56Correction", 1.0},
               {"MedregnUpstream", upstream}, {"Temp", 10.0}});
        f.start();
        petrolFuel(f.ctx);
        f.ctx.CurFuelFactors[1] = 1.1f;
        f.ctx.CurUpstreamFactors[1] = 0.01f;
        f.ctx.CurUpstreamFactors[7] = 0.02f;
        f.ctx.AddOnFactor = addOn;
        f.model->GetEmissions();
        QVERIFY(f.ui.shown().isEmpty());
        CHECK_FIELD(f, "COby", coBy);
        CHECK_FIELD(f, "COland", coLand);
        CHECK_FIELD(f, "MJBy", mjBy);
        CHECK_FIELD(f, "DPctBy", 0.6);
        CHECK_FIELD(f, "DPctLand", 0.4);
        QCOMPARE(double(f.ctx.UpstreamFCUrban), upstream ? double(float(2.0000001335144043 * 1000.0 / 43.0)) : 0.0);
    }

    void electricLeg_data()
    {
        QTest::addColumn<bool>("upstream");
        QTest::addColumn<double>("shareSum");
        QTest::addColumn<double>("vehShare");
        QTest::addColumn<double>("co2");
        QTest::addColumn<double>("mj");
        QTest::addColumn<double>("co");
        // 0.2 kWh/km on every road type; 300 g CO2 and 100 mg CO per kWh; 3.6 MJ per kWh.
        QTest::newRow("plain") << false << 100.0 << 100.0 << 60.0 << 0.72 << 0.02;
        // Upstream row 99: 20 g CO2 and 0.01 g CO per kWh; energy 7.35 % on top.
        QTest::newRow("upstream") << true << 100.0 << 100.0 << 64.0 << 0.77292 << 0.022;
        QTest::newRow("shares adding up to 50 %") << false << 50.0 << 100.0 << 30.0 << 0.36 << 0.01;
        // One-decimal shares off 100 by their rounding cover the whole distance: scaled to 100.
        QTest::newRow("shares adding up to 100.1 %") << false << 100.1 << 100.0 << 60.0 << 0.72 << 0.02;
        QTest::newRow("shares adding up to 99.8 %") << false << 99.8 << 100.0 << 60.0 << 0.72 << 0.02;
        QTest::newRow("half the car") << false << 100.0 << 50.0 << 30.0 << 0.36 << 0.01;
    }
    void electricLeg()
    {
        QFETCH(bool, upstream);
        QFETCH(double, shareSum);
        QFETCH(double, vehShare);
        QFETCH(double, co2);
        QFETCH(double, mj);
        QFETCH(double, co);
        CarFixture f;
        f.carRow(43, QStringLiteral("Elbil mellem"), QStringLiteral("Elbil mellem"), QStringLiteral("El"));
        f.hotRow(43, QStringLiteral("kWh"), 5, {{"A", 0.2}});
        electricity(f);
        const double q = shareSum / 100.0;
        f.leg({{"VID", 43}, {"Navn", "Elbil mellem"}, {"FuelType", "El"}, {"FuelID", 99}, {"Dist", 50.0}, {"DPctVejB", 60.0 * q},
               {"DPctVejL", 20.0 * q}, {"DPctMotB", 0.0}, {"DPctMotL", 20.0 * q}, {"HastBy", 30.0}, {"HastLand", 70.0},
               {"HastMotB", 110.0}, {"HastMotL", 110.0}, {"VehShare", vehShare}, {"Elprod", 2}, {"MedregnUpstream", upstream}});
        f.start();
        electricityUpstream(f.ctx);
        // Fuel factors and the add-on factor do not touch electricity.
        f.ctx.CurFuelFactors[4] = 2.0f;
        f.ctx.AddOnFactor = 1.32f;
        f.model->GetEmissions();
        QVERIFY(f.ui.shown().isEmpty());
        CHECK_FIELD(f, "CO2Land", co2);
        CHECK_FIELD(f, "MjLand", mj);
        CHECK_FIELD(f, "COland", co);
        for (const char *urban : {"COby", "HCby", "NOxBy", "CO2By", "PartBy", "SO2By", "MJBy"})
            QCOMPARE(f.legs->asDouble(QLatin1String(urban)), 0.0);
        CHECK_FIELD(f, "DPctBy", 0.0);
        CHECK_FIELD(f, "DPctLand", 1.0);
        QCOMPARE(f.legs->asString(QStringLiteral("ElProdData")),
                 QStringLiteral("2,5 MJ, 300 g CO2, 100 mg CO, 20 mg HC, 400 mg NOx, 50 mg SO2, 15 mg PM per kWh"));
    }

    // A run keeps each production method's factors apart: 0.2 kWh/km at 300 and then 500 g CO2
    // per kWh.
    void electricMethodsKeptApartInARun()
    {
        CarFixture f;
        f.carRow(43, QStringLiteral("Elbil mellem"), QStringLiteral("Elbil mellem"), QStringLiteral("El"));
        f.hotRow(43, QStringLiteral("kWh"), 5, {{"A", 0.2}});
        electricity(f);
        f.stromProRow(3, 500, 100, 20, 50, 400, 15, 2.5);
        f.leg({{"VID", 43}, {"Navn", "Elbil mellem"}, {"FuelType", "El"}, {"FuelID", 99}, {"Dist", 50.0}, {"DPctVejL", 100.0},
               {"HastLand", 70.0}, {"VehShare", 100.0}, {"Elprod", 2}});
        f.start();
        vorn::db::Connection::StableReads run(f.sys);
        f.model->GetEmissions();
        CHECK_FIELD(f, "CO2Land", 60.0);
        f.legs->edit();
        f.legs->setValue(QStringLiteral("Elprod"), 3);
        f.legs->post();
        f.model->GetEmissions();
        QVERIFY(f.ui.shown().isEmpty());
        CHECK_FIELD(f, "CO2Land", 100.0);
        QCOMPARE(f.legs->asString(QStringLiteral("ElProdData")),
                 QStringLiteral("2,5 MJ, 500 g CO2, 100 mg CO, 20 mg HC, 400 mg NOx, 50 mg SO2, 15 mg PM per kWh"));
    }

    void pluginHybridCountsEachKilometreOnce_data()
    {
        QTest::addColumn<double>("dist");
        QTest::addColumn<double>("elKm");
        QTest::addColumn<bool>("userRange");
        QTest::addColumn<double>("coBy");
        QTest::addColumn<double>("coLand");
        QTest::addColumn<double>("dpctBy");
        QTest::addColumn<double>("dpctLand");
        QTest::addColumn<double>("totalCO");
        // Combustion CO 1.6 g/km urban (30 km/h), 2.4 rural (70 km/h); shares 40/60 %; electric
        // CO 0.2 kWh/km x 0.1 g/kWh = 0.02 g/km. Total = (1 - e) x 208 g per 100 km + e x 0.02 x Dist.
        QTest::newRow("e = 0") << 100.0 << 0.0 << false << 1.6 << 2.4 << 0.4 << 0.6 << 208.0;
        // e = 0.25: fractions 0.3 and 0.45 + 0.25; rural (0.45 x 2.4 + 0.25 x 0.02) / 0.7 = 1.55.
        QTest::newRow("e = 0.25") << 100.0 << 25.0 << false << 1.6 << 1.55 << 0.3 << 0.7 << 156.5;
        QTest::newRow("e = 0.25 from the user's range") << 100.0 << 25.0 << true << 1.6 << 1.55 << 0.3 << 0.7 << 156.5;
        // e = 1: the electric leg.
        QTest::newRow("e = 1") << 30.0 << 40.0 << false << 0.0 << 0.02 << 0.0 << 1.0 << 0.6;
    }
    void pluginHybridCountsEachKilometreOnce()
    {
        QFETCH(double, dist);
        QFETCH(double, elKm);
        QFETCH(bool, userRange);
        QFETCH(double, coBy);
        QFETCH(double, coLand);
        QFETCH(double, dpctBy);
        QFETCH(double, dpctLand);
        QFETCH(double, totalCO);
        CarFixture f;
        f.carRow(38, QStringLiteral("EURO6B Plug-in hybrid"), QStringLiteral("EURO6B PHEV E6"), QStringLiteral("Hybrid"));
        f.hotRow(38, QStringLiteral("CO"), 4, {{"B", 0.02}, {"G", 1.0}});
        f.hotRow(38, QStringLiteral("VOC"), 5, {{"A", 0.5}});
        f.hotRow(38, QStringLiteral("NOX"), 5, {{"A", 0.4}});
        f.hotRow(38, QStringLiteral("PM"), 5, {{"A", 0.01}});
        f.hotRow(38, QStringLiteral("FC"), 5, {{"A", 50.0}});
        f.hotRow(38, QStringLiteral("kWh"), 5, {{"A", 0.2}});
        for (const char *emis : {"CO", "VOC", "NOX", "PM", "FC"})
            f.systemSql(QStringLiteral("INSERT INTO PbilParmCold (ID, Emis, Ct1v1, Ct2v1, Ct1v2, Ct2v2, bc) VALUES (38, '%1', 1, 1, 1, 1, 1)")
                            .arg(QLatin1String(emis)));
        electricity(f);
        f.leg({{"VID", 38}, {"Navn", "EURO6B Plug-in hybrid"}, {"FuelType", "Hybrid"}, {"FuelID", 3}, {"Dist", dist},
               {"DPctVejB", 40.0}, {"DPctVejL", 60.0}, {"DPctMotB", 0.0}, {"DPctMotL", 0.0}, {"HastBy", 30.0},
               {"HastLand", 70.0}, {"HastMotB", 110.0}, {"HastMotL", 110.0}, {"VehShare", 100.0}, {"Elprod", 2},
               {"Temp", 10.0}, {"EURO56Correction", 1.0}, {"D_HybridKmEL", userRange ? 99.0 : elKm},
               {"HybridKmEL", userRange ? elKm : 99.0}, {"Anv_HybridKmEL", userRange}});
        f.start();
        electricityUpstream(f.ctx);
        petrolFuel(f.ctx);
        f.model->GetEmissions();
        QVERIFY(f.ui.shown().isEmpty());
        CHECK_FIELD(f, "COby", coBy);
        CHECK_FIELD(f, "COland", coLand);
        CHECK_FIELD(f, "DPctBy", dpctBy);
        CHECK_FIELD(f, "DPctLand", dpctLand);
        QVERIFY2(near(total(f, "COby", "COland"), totalCO), qPrintable(QString::number(total(f, "COby", "COland"))));
        QVERIFY(f.legs->asString(QStringLiteral("ElProdData")).startsWith(QLatin1String("2,5 MJ")));
    }

    void refusedLegKeepsWhatItHad_data()
    {
        QTest::addColumn<QString>("navn");
        QTest::addColumn<QString>("fuelType");
        QTest::addColumn<QStringList>("messages");
        const QString first = QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2");
        QTest::newRow("trailing blank") << kPetrolName + QLatin1Char(' ') << "Benzin"
                                        << QStringList{first + QStringLiteral(". Den valgte bil findes ikke i databasen."),
                                                       QStringLiteral("I turtabellen står der: EURO4B Benzin 1,4-2,0 l \nI "
                                                                      "transportmiddeldatabasen står der: EURO4B 1,4-2,0 l E4")};
        QTest::newRow("letter case") << kPetrolName.toLower() << "Benzin"
                                     << QStringList{first + QStringLiteral(". Den valgte bil findes ikke i databasen."),
                                                    QStringLiteral("I turtabellen står der: euro4b benzin 1,4-2,0 l\nI "
                                                                   "transportmiddeldatabasen står der: EURO4B 1,4-2,0 l E4")};
        QTest::newRow("unknown drive") << kPetrolName << "benzin"
                                       << QStringList{first + QStringLiteral(". Bilens drivmiddel \"benzin\" kendes ikke af beregningen.")};
    }
    void refusedLegKeepsWhatItHad()
    {
        QFETCH(QString, navn);
        QFETCH(QString, fuelType);
        QFETCH(QStringList, messages);
        CarFixture f;
        petrolCar(f);
        QVariantMap leg = petrolLeg();
        leg[QStringLiteral("Navn")] = navn;
        leg[QStringLiteral("FuelType")] = fuelType;
        leg[QStringLiteral("COby")] = 9.5;
        leg[QStringLiteral("DPctBy")] = 0.25;
        leg[QStringLiteral("EmisCalc")] = true;
        f.leg(leg);
        f.start();
        petrolFuel(f.ctx);
        f.model->GetEmissions();
        QCOMPARE(f.ui.messages(), messages);
        QCOMPARE(f.legs->state(), vorn::db::DsState::Browse);
        f.legs->refresh();
        QCOMPARE(f.legs->asDouble(QStringLiteral("COby")), 9.5);
        QCOMPARE(f.legs->asDouble(QStringLiteral("DPctBy")), 0.25);
        QVERIFY(f.legs->isNull(QStringLiteral("COland")));
        QVERIFY(f.legs->asBool(QStringLiteral("EmisCalc")));
    }

    // A car without a parameter row its values need is refused with one message naming the car
    // and the missing row, before anything of the leg is formed; the leg keeps what it had. The
    // catalogue stands on the leg's car whatever its technology says.
    void missingParameterRowRefusesOnce_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<QString>("fuelType");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("detail");
        QTest::newRow("technology above the cache") << 105 << "Benzin" << QString() << "Der er ikke indlæst parametre til denne bil105 1";
        QTest::newRow("technology -1") << -1 << "Diesel" << QString() << "Der er ikke indlæst parametre til denne bil-1 1";
        QTest::newRow("no particle row") << 1 << "Benzin" << "DELETE FROM PBilParm WHERE Emis = 'PM'"
                                         << "Der er ikke indlæst parametre til denne bil1 5";
        QTest::newRow("no cold-start row for NOx") << 1 << "Benzin" << "DELETE FROM PbilParmCold WHERE Emis = 'NOX'"
                                                   << "Cold emisions: 1 NOX  Personbilteknologi ikke fundet i PBilParm";
        QTest::newRow("electric, no kWh row") << 1 << "El" << QString() << "Der er ikke indlæst parametre til denne bil1 10";
        QTest::newRow("hybrid, no kWh row") << 1 << "Hybrid" << QString() << "Der er ikke indlæst parametre til denne bil1 10";
    }
    void missingParameterRowRefusesOnce()
    {
        QFETCH(int, vid);
        QFETCH(QString, fuelType);
        QFETCH(QString, sql);
        QFETCH(QString, detail);
        CarFixture f;
        petrolCar(f);
        electricity(f);
        if (!sql.isEmpty())
            f.systemSql(sql);
        QVariantMap leg = petrolLeg();
        leg[QStringLiteral("VID")] = vid;
        leg[QStringLiteral("FuelType")] = fuelType;
        leg[QStringLiteral("Elprod")] = 2;
        leg[QStringLiteral("COby")] = 9.5;
        f.leg(leg);
        f.start();
        QVERIFY(f.model->e.locate(QStringLiteral("ID"), 1));
        petrolFuel(f.ctx);
        f.model->GetEmissions();
        QCOMPARE(f.ui.messages(), QStringList{QStringLiteral("Der kan ikke beregnes emissioner på tur: 3 deltur: 2. Der findes ikke "
                                                             "parametre for bilen \"EURO4B Benzin 1,4-2,0 l\" i databasen.\n")
                                              + detail});
        QCOMPARE(f.legs->state(), vorn::db::DsState::Browse);
        f.legs->refresh();
        QCOMPARE(f.legs->asDouble(QStringLiteral("COby")), 9.5);
        QVERIFY(!f.legs->asBool(QStringLiteral("EmisCalc")));
    }

    void zeroDistanceIsAnErrorAndWritesNothing()
    {
        CarFixture f;
        petrolCar(f);
        QVariantMap leg = petrolLeg();
        leg[QStringLiteral("Dist")] = 0.0;
        f.leg(leg);
        f.start();
        petrolFuel(f.ctx);
        QVERIFY_THROWS_EXCEPTION(vorn::MathError, f.model->GetEmissions());
        QCOMPARE(f.legs->state(), vorn::db::DsState::Browse);
        QVERIFY(f.legs->isNull(QStringLiteral("COby")));
    }

    void electricCarWithoutItsProductionMethodIsAnError()
    {
        CarFixture f;
        f.carRow(43, QStringLiteral("Elbil mellem"), QStringLiteral("Elbil mellem"), QStringLiteral("El"));
        f.hotRow(43, QStringLiteral("kWh"), 5, {{"A", 0.2}});
        f.leg({{"VID", 43}, {"Navn", "Elbil mellem"}, {"FuelType", "El"}, {"Dist", 5.0}, {"DPctVejB", 100.0},
               {"HastBy", 30.0}, {"HastLand", 70.0}, {"HastMotB", 110.0}, {"HastMotL", 110.0}, {"VehShare", 100.0}, {"Elprod", 7}});
        f.start();
        QVERIFY_THROWS_EXCEPTION(vorn::DbError, f.model->GetEmissions());
        QCOMPARE(f.legs->state(), vorn::db::DsState::Browse);
    }
};

QTEST_GUILESS_MAIN(TestCarModel)
#include "tst_carmodel.moc"
