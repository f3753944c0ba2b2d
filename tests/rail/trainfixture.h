#pragma once
// The passenger train model on a copy of the built system database whose rail tables hold a
// small network: junctions J1 9001, J2 9002, J3 9003 (and Ø 9009, joined to nothing); segment 1
// J1-J2, 50 km, 20 % urban, with the stations S1 9101 and S2 9102 at 10 and 30 km from J1;
// segment 2 J2-J3, 40 km, half urban, with the S-train station S3 9103 at 10 km from J2.
// Segment 1 runs the diesel regional type 6 only; segment 2 the electric regional type 8 and the
// intercity type 2. S-train Nord 9201 - Syd 9202 (10 km, that way only), metro M1 9301 - M2 9302
// (2.5 km). Electricity method 2: 300 g CO2 and 7.2 MJ per kWh. Per seat-km, for user-defined
// trains: type 6 0.25 MJ, 20 g CO2, 0.1 g CO, 0.05 g HC, 0.4 g NOx, 0.001 g SO2, 0.01 g PM; type 8
// 0.05 kWh.
#include "common/side.h"
#include "models/calc/calccontext.h"
#include "models/rail/intercitychooser.h"
#include "models/rail/tptogf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace vorn::test {

class FakeChooser : public models::IntercityChooser {
public:
    int choose(int turnr, int deltur) override
    {
        asked << QStringLiteral("%1/%2").arg(turnr).arg(deltur);
        return answer;
    }
    QStringList asked;
    int answer = ER;
};

// The system database of the fixture, made once per test program (the model only reads it).
inline QString trainSystemDb()
{
    static QTemporaryDir dir;
    static QString sys;
    if (!sys.isEmpty())
        return sys;
    sys = dir.filePath(QStringLiteral("system.mdb"));
    QFile::copy(buildDir() + QStringLiteral("/systemdata/system_data.mdb"), sys);
    QFile(sys).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (const char *table : {"segmente", "shrlknud", "Segmentf", "hrldist", "TypiskLi", "hrlemis", "ProdLitr", "PEmisRed",
                              "stogenrg", "stogdist", "metrodist", "PtogEmis"})
        execSql(sys, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    for (const char *sql : {
             "INSERT INTO PByNavne (ByNr, ByNavn, Alle, Tog, Regionaltog, HRLtog, Stog, Metro, \"ER/ICMulig\", Intercitytog, Lyntog) "
             "VALUES (9001, 'J1', 1, 1, 1, 1, 0, 0, 1, 1, 0), (9002, 'J2', 1, 1, 1, 1, 0, 0, 1, 1, 0), "
             "(9003, 'J3', 1, 1, 1, 1, 0, 0, 1, 1, 0), (9009, 'Ø', 1, 1, 1, 0, 0, 0, 0, 0, 0), "
             "(9101, 'S1', 1, 1, 1, 0, 0, 0, 0, 0, 0), (9102, 'S2', 1, 1, 1, 0, 0, 0, 0, 0, 0), "
             "(9103, 'S3', 1, 1, 1, 0, 1, 0, 0, 0, 0), (9201, 'Nord', 1, 1, 0, 0, 1, 0, 0, 0, 0), "
             "(9202, 'Syd', 1, 1, 0, 0, 1, 0, 0, 0, 0), (9301, 'M1', 1, 1, 0, 0, 0, 1, 0, 0, 0), "
             "(9302, 'M2', 1, 1, 0, 0, 0, 1, 0, 0, 0)",
             "INSERT INTO segmente VALUES (1, 'J1', 'J2', 9001, 9002, 50, 0.2, 0.8), (2, 'J2', 'J3', 9002, 9003, 40, 0.5, 0.5)",
             "INSERT INTO shrlknud VALUES (9001, 1, NULL), (9002, 1, NULL), (9003, 1, NULL), (9009, 1, NULL), (9101, 0, 1), "
             "(9102, 0, 1), (9103, 0, 2)",
             "INSERT INTO hrldist VALUES (1, 9101, 'S1', 10), (1, 9102, 'S2', 30), (2, 9103, 'S3', 10)",
             "INSERT INTO Segmentf VALUES (9001, 9002, '1_'), (9002, 9001, '1_'), (9001, 9003, '1_2_'), (9003, 9001, '2_1_'), "
             "(9002, 9003, '2_'), (9003, 9002, '2_')",
             "INSERT INTO TypiskLi VALUES (1, 'J1', 'J2', 'Regionaltog', 6, 0, 0), (2, 'J2', 'J3', 'Regionaltog;Intercitytog', 8, 2, 0)",
             "INSERT INTO hrlemis VALUES "
             "(1, 6, 'J1', 'J2', 'MQ', 'Regionaltog', 100, 0.35, 2024, 144, 0, 2500, 185000, 500, 100, 2000, 10, 50), "
             "(2, 8, 'J2', 'J3', 'EB', 'Regionaltog', 100, 0.30, 2024, 361, 800, 0, 0, 0, 0, 0, 0, 0), "
             "(2, 2, 'J2', 'J3', 'MF', 'Intercitytog', 100, 0.40, 2024, 288, 0, 4000, 296000, 800, 160, 3200, 16, 80)",
             "INSERT INTO ProdLitr VALUES (2, 'IC3, 2 togsæt', 'MF', 'Intercitytog', 1, 288), "
             "(6, 'Desiro, 1 togsæt', 'MQ', 'Regionaltog', 1, 103), (8, 'EB med 4 dobbeltdækkervogne', 'EB', 'Regionaltog', 0, 361)",
             "INSERT INTO PEmisRed VALUES (6, 2, 'MQ', 'Partikelfilter', 0, 0.8, 0.8, 0, 0, 0.9), "
             "(8, 2, 'EB', 'Partikelfilter', 0, 0, 0, 0, 0, 0), (2, 2, 'MF', 'Partikelfilter', 0, 0.8, 0.8, 0, 0, 0.9)",
             "INSERT INTO stogenrg VALUES (14, 'S-tog SA', 18, 25, 2024, 336, 'SA'), (23, 'Metrotog', 4, 25, 2024, 306, 'Metro')",
             "INSERT INTO stogdist VALUES (9201, 9202, 10)",
             "INSERT INTO metrodist VALUES (9301, 9302, 2.5), (9302, 9301, 2.5)",
             "INSERT INTO PtogEmis VALUES (6, 'Desiro, 1 togsæt', 0, 0.25, 20, 0.1, 0.05, 0.4, 0.001, 0.01), "
             "(8, 'EB med 4 dobbeltdækkervogne', 0.05, 0, 0, 0, 0, 0, 0, 0)",
             "UPDATE StromPro SET \"gCO2/kWh\" = 300, Energiforhold = 7.2 WHERE ProdID = 2",
         })
        execSql(sys, QString::fromUtf8(sql));
    return sys;
}

struct TrainFixture {
    TrainFixture() : system(QStringLiteral("trainsystem")), user(QStringLiteral("trainuser")), ctx(Side::Passenger)
    {
        const QString sys = trainSystemDb();
        system.setDatabasePath(sys);
        system.open();
        ctx.LoadFuelTable(system);

        const QString legPath = dir.filePath(QStringLiteral("legs.mdb"));
        createLegDatabase(legPath, Side::Passenger);
        execSql(legPath, QStringLiteral("INSERT INTO Pture (Turnr, Deltur, Type, Navn, ProduktID, FuelID, UserBlgPers, Elprod, "
                                        "MedregnUpstream, UserBlg, Tog_OV_ReduksID, Tog_MR_ReduksID, Segmenter, FraByNr, TilByNr) "
                                        "VALUES (3, 2, 'Tog', 'Regionaltog', 1, 20, 2, 2, 0, 0, 0, 0, 'gammel', 9101, 9102)"));
        user.setDatabasePath(legPath);
        user.open();
        legs = std::make_unique<db::Dataset>(user);
        legs->setTable(QStringLiteral("Pture"));
        legs->open();
        model = std::make_unique<models::TPTogF>(ui, system, *legs, ctx, &chooser);
        model->StromPro.open();
        model->openTables();
    }

    ~TrainFixture()
    {
        model.reset();
        legs.reset();
    }

    // Sets leg fields and posts them.
    void set(const QVariantMap &values)
    {
        legs->edit();
        for (auto it = values.begin(); it != values.end(); ++it)
            legs->setValue(it.key(), it.value());
        legs->post();
    }

    // The driver's steps for the leg: the context, then the model.
    void run()
    {
        ctx.prepare(*legs, 3);
        model->GetEmissions();
    }
    // The same for a user-defined train.
    void runUser()
    {
        ctx.prepare(*legs, 3);
        model->GetEmissionsBrugerDef();
    }

    double field(const char *name) const { return legs->asDouble(QLatin1String(name)); }

    QTemporaryDir dir;
    db::Connection system;
    db::Connection user;
    ui::ScriptedUi ui;
    calc::CalcContext ctx;
    FakeChooser chooser;
    std::unique_ptr<db::Dataset> legs;
    std::unique_ptr<models::TPTogF> model;
};

} // namespace vorn::test
