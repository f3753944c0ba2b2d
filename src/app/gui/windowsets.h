#pragma once
// The window sets of the two sides, created and freed by the side choice.
#include "app/sidechoice.h"

#include <QSize>
#include <functional>
#include <memory>

class QWidget;

namespace vorn::app {
struct AppServices;
class TElProdF;
} // namespace vorn::app

namespace vorn::models {
class TPBusF;
class TPBilF;
class TPflyF;
class TPFrgF;
class TPTogF;
class TVBilF;
class TLbilF;
class TGFrgF;
class TFskbF;
class TGTogF;
class TBPFrgF;
class TBGFrgF;
class TBFskbF;
} // namespace vorn::models

namespace vorn::trips {
class TPTureF;
class TGTureF;
class TRaportPerson_Result2;
class TRaportPerson_Foruds;
class TRaportGods_Result2;
class TRaportGods_Foruds;
} // namespace vorn::trips

namespace vorn::app {

class PassengerWindowSet : public WindowSetFactory {
public:
    // outerSize: the outer size the trip window is shown at.
    PassengerWindowSet(AppServices &app, QWidget *startWindow);
    ~PassengerWindowSet() override;

    void createWindow(int index) override;
    void freeWindow(const QString &instanceName) override;
    void openReferenceTables() override;
    void showTripWindow() override;
    bool exists() const override;

    std::unique_ptr<trips::TPTureF> PTureF;
    std::unique_ptr<models::TPBusF> PBusF;
    std::unique_ptr<models::TPBilF> PBilF;
    std::unique_ptr<models::TPflyF> PflyF;
    std::unique_ptr<models::TPFrgF> PFrgF;
    std::unique_ptr<models::TPTogF> PTogF;
    std::unique_ptr<trips::TRaportPerson_Result2> RaportPerson_Result2;
    std::unique_ptr<trips::TRaportPerson_Foruds> RaportPerson_Foruds;
    std::unique_ptr<models::TBPFrgF> BPFrgF;
    std::unique_ptr<TElProdF> ElProdF;

private:
    AppServices &m_app;
    QWidget *m_startWindow;
};

class FreightWindowSet : public WindowSetFactory {
public:
    FreightWindowSet(AppServices &app, QWidget *startWindow);
    ~FreightWindowSet() override;

    void createWindow(int index) override;
    void freeWindow(const QString &instanceName) override;
    void openReferenceTables() override;
    void showTripWindow() override;
    bool exists() const override;

    std::unique_ptr<trips::TGTureF> GTureF;
    std::unique_ptr<models::TVBilF> VBilF;
    std::unique_ptr<models::TLbilF> LbilF;
    std::unique_ptr<models::TGFrgF> GFrgF;
    std::unique_ptr<models::TFskbF> FskbF;
    std::unique_ptr<models::TGTogF> GTogF;
    std::unique_ptr<trips::TRaportGods_Result2> RaportGods_Result2;
    std::unique_ptr<trips::TRaportGods_Foruds> RaportGods_Foruds;
    std::unique_ptr<models::TBGFrgF> BGFrgF;
    std::unique_ptr<models::TBFskbF> BFskbF;
    std::unique_ptr<TElProdF> ElProdF;

private:
    AppServices &m_app;
    QWidget *m_startWindow;
};

} // namespace vorn::app
