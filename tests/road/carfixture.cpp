#include "carfixture.h"

#include <QtTest>

using namespace vorn;

CarFixture::CarFixture()
{
    for (const char *t : {"Pbil", "PBilParm", "PbilParmCold", "PbilParmMC", "PbilParmEvap", "StromPro", "Fuel"})
        systemSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    m_legPath = tree.path(QStringLiteral("brugerdata/person/tmp/temp.mdb"));
    test::createLegDatabase(m_legPath, Side::Passenger);
}

CarFixture::~CarFixture()
{
    model.reset();
    view.reset();
    stromPro.reset();
    legs.reset();
}

void CarFixture::systemSql(const QString &sql)
{
    test::execSql(tree.systemDb(), sql);
}

void CarFixture::hotRow(int id, const QString &emis, int formula, const QVariantMap &parms)
{
    QStringList set;
    for (const char *p : {"A", "B", "G", "D", "E", "Z", "I", "T", "RF"})
        set << QString::number(parms.value(QLatin1String(p), 0.0).toDouble(), 'g', 17);
    const QString values = set.join(QLatin1Char(','));
    systemSql(QStringLiteral("INSERT INTO PBilParm (ID, Emis, A1, B1, G1, D1, E1, Z1, I1, T1, RF1, Vmax1, FormelID1, "
                             "A2, B2, G2, D2, E2, Z2, I2, T2, RF2, Vmax2, FormelID2) VALUES (%1, '%2', %3, 130, %4, %3, 130, %4)")
                  .arg(id)
                  .arg(emis, values)
                  .arg(formula));
}

void CarFixture::carRow(int id, const QString &beskrivelse, const QString &navn, const QString &fuelType)
{
    systemSql(QStringLiteral("INSERT INTO Pbil (ID, Navn, Beskrivelse, FuelType, \"Default\") VALUES (%1, '%2', '%3', '%4', 0)")
                  .arg(id)
                  .arg(navn, beskrivelse, fuelType));
}

void CarFixture::stromProRow(int prodId, int gCO2, int mgCO, int mgHC, int mgSO2, int mgNOx, int mgPM, double energiforhold)
{
    systemSql(QStringLiteral("INSERT INTO StromPro VALUES (%1, 'Metode', %2, %3, %4, %5, %6, %7, %8)")
                  .arg(prodId)
                  .arg(gCO2)
                  .arg(mgCO)
                  .arg(mgHC)
                  .arg(mgSO2)
                  .arg(mgNOx)
                  .arg(mgPM)
                  .arg(energiforhold, 0, 'g', 17));
}

void CarFixture::leg(const QVariantMap &fields)
{
    QStringList names{QStringLiteral("Turnr"), QStringLiteral("Deltur")};
    QStringList values{QStringLiteral("3"), QStringLiteral("2")};
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        const QVariant &v = it.value();
        if (v.typeId() == QMetaType::QString)
            values << QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::Bool)
            values << (v.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        else
            values << QString::number(v.toDouble(), 'g', 17);
    }
    test::execSql(m_legPath, QStringLiteral("INSERT INTO Pture (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

void CarFixture::start()
{
    sys.setDatabasePath(tree.systemDb());
    sys.open();
    user.setDatabasePath(m_legPath);
    user.open();
    ctx.LoadPBilParm(sys, ui);
    legs = std::make_unique<db::Dataset>(user);
    legs->setTable(QStringLiteral("Pture"));
    legs->open();
    stromPro = std::make_unique<db::Dataset>(sys);
    stromPro->setTable(QStringLiteral("StromPro"));
    stromPro->open();
    view = std::make_unique<StromProView>(*stromPro);
    model = std::make_unique<models::TPBilF>(ui, sys, *legs, ctx, *view);
    model->openTables();
    model->e.locate(QStringLiteral("ID"), legs->isEmpty() ? QVariant() : legs->value(QStringLiteral("VID")));
}
