#pragma once
// A private system database with only the rows a car test puts in, a passenger leg table with
// one leg, the electricity view and the car model over them.
#include "common/stromproview.h"
#include "models/calc/calccontext.h"
#include "models/road/tpbilf.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

class CarFixture {
public:
    CarFixture();
    ~CarFixture();

    void systemSql(const QString &sql);
    // A hot-emission row with one speed range (Vmax1 130, the second range a copy) and the
    // parameters given by letter (A, B, G, D, E, Z, I, T, RF).
    void hotRow(int id, const QString &emis, int formula, const QVariantMap &parms);
    void carRow(int id, const QString &beskrivelse, const QString &navn, const QString &fuelType);
    void stromProRow(int prodId, int gCO2, int mgCO, int mgHC, int mgSO2, int mgNOx, int mgPM, double energiforhold);
    // The leg (Turnr 3, Deltur 2) with these fields.
    void leg(const QVariantMap &fields);

    // Opens the databases, loads the car parameters into the context and builds the model with
    // its catalogue on the row whose ID is the leg's VID.
    void start();

    vorn::test::DataTree tree;
    vorn::db::Connection sys{QStringLiteral("car-sys")};
    vorn::db::Connection user{QStringLiteral("car-user")};
    vorn::ui::ScriptedUi ui;
    vorn::calc::CalcContext ctx{vorn::Side::Passenger};
    std::unique_ptr<vorn::db::Dataset> legs;
    std::unique_ptr<vorn::db::Dataset> stromPro;
    std::unique_ptr<vorn::StromProView> view;
    std::unique_ptr<vorn::models::TPBilF> model;

private:
    QString m_legPath;
};
