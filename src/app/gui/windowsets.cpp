#include "windowsets.h"

#include "app/appservices.h"
#include "app/telprodf.h"
#include "models/rail/tgtogf.h"
#include "models/rail/tptogf.h"
#include "models/road/tlbilf.h"
#include "models/road/tpbilf.h"
#include "models/road/tpbusf.h"
#include "models/road/tvbilf.h"
#include "models/sea_air/editors.h"
#include "models/sea_air/tfskbf.h"
#include "models/sea_air/tgfrgf.h"
#include "models/sea_air/tpflyf.h"
#include "models/sea_air/tpfrgf.h"
#include "platform/errors/errors.h"
#include "trips/gui/tripwindow.h"
#include "trips/reports.h"
#include "trips/tripsession.h"

#include <QWidget>

namespace vorn::app {

PassengerWindowSet::PassengerWindowSet(AppServices &app, QWidget *startWindow)
    : m_app(app), m_startWindow(startWindow)
{
}

PassengerWindowSet::~PassengerWindowSet()
{
    for (const QString &name : freeOrder(Side::Passenger))
        freeWindow(name);
}

void PassengerWindowSet::createWindow(int index)
{
    db::Connection &sys = m_app.system;
    switch (index) {
    case 0:
        PTureF = std::make_unique<trips::TPTureF>(m_app, m_startWindow);
        break;
    case 1:
        PBusF = std::make_unique<models::TPBusF>(sys);
        PTureF->session().models.PBusF = PBusF.get();
        break;
    case 2:
        PBilF = std::make_unique<models::TPBilF>(sys);
        PTureF->session().models.PBilF = PBilF.get();
        break;
    case 3:
        PflyF = std::make_unique<models::TPflyF>(sys);
        PTureF->session().models.PflyF = PflyF.get();
        break;
    case 4:
        PFrgF = std::make_unique<models::TPFrgF>(m_app.ui, sys, PTureF->session().TureT);
        PTureF->session().models.PFrgF = PFrgF.get();
        break;
    case 5:
        PTogF = std::make_unique<models::TPTogF>(sys);
        PTureF->session().models.PTogF = PTogF.get();
        PTogF->FormCreate();
        break;
    case 6:
        RaportPerson_Result2 = std::make_unique<trips::TRaportPerson_Result2>();
        PTureF->session().models.resultReport = RaportPerson_Result2.get();
        break;
    case 7:
        RaportPerson_Foruds = std::make_unique<trips::TRaportPerson_Foruds>(PTureF->session().VORNUser);
        PTureF->session().models.assumptionsReport = RaportPerson_Foruds.get();
        break;
    case 8:
        BPFrgF = std::make_unique<models::TBPFrgF>();
        break;
    case 9:
        ElProdF = std::make_unique<TElProdF>(sys);
        PTureF->session().models.ElProdF = ElProdF.get();
        break;
    default:
        break;
    }
}

void PassengerWindowSet::freeWindow(const QString &name)
{
    if (name == QLatin1String("PTureF"))
        PTureF.reset();
    else if (name == QLatin1String("PBusF"))
        PBusF.reset();
    else if (name == QLatin1String("PBilF"))
        PBilF.reset();
    else if (name == QLatin1String("PflyF"))
        PflyF.reset();
    else if (name == QLatin1String("PFrgF"))
        PFrgF.reset();
    else if (name == QLatin1String("PTogF"))
        PTogF.reset();
    else if (name == QLatin1String("RaportPerson_Foruds"))
        RaportPerson_Foruds.reset();
    else if (name == QLatin1String("RaportPerson_Result2"))
        RaportPerson_Result2.reset();
    else if (name == QLatin1String("BPFrgF"))
        BPFrgF.reset();
    else if (name == QLatin1String("ElProdF"))
        ElProdF.reset();
}

bool PassengerWindowSet::exists() const
{
    return PTureF || PBusF || PBilF || PflyF || PFrgF || PTogF || RaportPerson_Result2 || RaportPerson_Foruds
           || BPFrgF || ElProdF;
}

void PassengerWindowSet::openReferenceTables()
{
    trips::TripSession &t = PTureF->session();
    PBilF->e.open();
    PBusF->e.open();
    PTogF->ProduktT.open();
    PFrgF->e.open();
    PflyF->e.open();
    t.VejAfstandT.open();
    t.TilQ.open();
    t.ByNavneT.open();
    t.T_Redu_ME.open();
    t.T_Redu_All.open();
    for (db::Dataset *d : {&PTogF->segmentk, &PTogF->segmentf, &PTogF->segmente, &PTogF->PtogEmis,
                           &PTogF->EmisReduktioner, &PTogF->hrldist, &PTogF->typiskli, &PTogF->segemis,
                           &PTogF->prodlitra, &PTogF->StromPro, &PTogF->stogenrg, &PTogF->stogdist, &PTogF->MetroDist})
        d->open();
    ElProdF->StromPro.open();
}

void PassengerWindowSet::showTripWindow()
{
    PTureF->showAtOuterSize(QSize(956, 722));
}

FreightWindowSet::FreightWindowSet(AppServices &app, QWidget *startWindow)
    : m_app(app), m_startWindow(startWindow)
{
}

FreightWindowSet::~FreightWindowSet()
{
    for (const QString &name : freeOrder(Side::Freight))
        freeWindow(name);
}

void FreightWindowSet::createWindow(int index)
{
    db::Connection &sys = m_app.system;
    switch (index) {
    case 0:
        GTureF = std::make_unique<trips::TGTureF>(m_app, m_startWindow);
        break;
    case 1:
        VBilF = std::make_unique<models::TVBilF>(sys);
        GTureF->session().models.VBilF = VBilF.get();
        break;
    case 2:
        LbilF = std::make_unique<models::TLbilF>(sys);
        GTureF->session().models.LbilF = LbilF.get();
        break;
    case 3:
        GFrgF = std::make_unique<models::TGFrgF>(sys);
        GTureF->session().models.GFrgF = GFrgF.get();
        break;
    case 4:
        FskbF = std::make_unique<models::TFskbF>(sys);
        GTureF->session().models.FskbF = FskbF.get();
        break;
    case 5:
        GTogF = std::make_unique<models::TGTogF>(sys);
        GTureF->session().models.GTogF = GTogF.get();
        break;
    case 6:
        RaportGods_Result2 = std::make_unique<trips::TRaportGods_Result2>();
        GTureF->session().models.resultReport = RaportGods_Result2.get();
        break;
    case 7:
        RaportGods_Foruds = std::make_unique<trips::TRaportGods_Foruds>(GTureF->session().VORNUser);
        GTureF->session().models.assumptionsReport = RaportGods_Foruds.get();
        break;
    case 8:
        BGFrgF = std::make_unique<models::TBGFrgF>();
        break;
    case 9:
        BFskbF = std::make_unique<models::TBFskbF>();
        break;
    case 10:
        ElProdF = std::make_unique<TElProdF>(sys);
        GTureF->session().models.ElProdF = ElProdF.get();
        break;
    default:
        break;
    }
}

void FreightWindowSet::freeWindow(const QString &name)
{
    if (name == QLatin1String("GTureF"))
        GTureF.reset();
    else if (name == QLatin1String("VBilF"))
        VBilF.reset();
    else if (name == QLatin1String("LbilF"))
        LbilF.reset();
    else if (name == QLatin1String("GFrgF"))
        GFrgF.reset();
    else if (name == QLatin1String("FskbF"))
        FskbF.reset();
    else if (name == QLatin1String("GTogF"))
        GTogF.reset();
    else if (name == QLatin1String("RaportGods_Foruds"))
        RaportGods_Foruds.reset();
    else if (name == QLatin1String("RaportGods_Result2"))
        RaportGods_Result2.reset();
    else if (name == QLatin1String("ElProdF"))
        ElProdF.reset();
    else if (name == QLatin1String("BGFrgF"))
        BGFrgF.reset();
    else if (name == QLatin1String("BFskbF"))
        BFskbF.reset();
}

bool FreightWindowSet::exists() const
{
    return GTureF || VBilF || LbilF || GFrgF || FskbF || GTogF || RaportGods_Result2 || RaportGods_Foruds || BGFrgF
           || BFskbF || ElProdF;
}

void FreightWindowSet::openReferenceTables()
{
    trips::TripSession &t = GTureF->session();
    LbilF->e.open();
    VBilF->e.open();
    t.Litra.open();
    GFrgF->e.open();
    FskbF->e.open();
    t.VejAfstandT.open();
    t.ByNavneT.open();
    t.FuelT.open();
    for (db::Dataset *d : {&GTogF->Segmentk, &GTogF->Segmentf, &GTogF->Segmente, &GTogF->Segmenff, &GTogF->GTogEmis,
                           &GTogF->DefLitra, &GTogF->AvrWght, &GTogF->EmisReduktioner, &GTogF->hrldist,
                           &GTogF->Litra, &GTogF->StromPro})
        d->open();
    GFrgF->ModeT.open();
    ElProdF->StromPro.open();
}

void FreightWindowSet::showTripWindow()
{
    // The freight window takes the start window's outer size.
    GTureF->showAtOuterSize(m_startWindow ? m_startWindow->frameGeometry().size() : QSize(956, 722));
}

} // namespace vorn::app
