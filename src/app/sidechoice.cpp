#include "sidechoice.h"

#include "platform/errors/errors.h"
#include "platform/ui/ui.h"

#include <algorithm>

namespace vorn::app {

const std::vector<WindowSpec> &windowSet(Side side)
{
    static const std::vector<WindowSpec> passenger{
        {"TPTureF", "PTureF", 10},
        {"TPBusF", "PBusF", 10},
        {"TPBilF", "PBilF", 10},
        {"TPflyF", "PflyF", 10},
        {"TPFrgF", "PFrgF", 10},
        {"TPTogF", "PTogF", 10},
        {"TRaportPerson_Result2", "RaportPerson_Result2", 10},
        {"TRaportPerson_Foruds", "RaportPerson_Foruds", 10},
        {"TBPFrgF", "BPFrgF", 10},
        {"TElProdF", "ElProdF", 10},
    };
    static const std::vector<WindowSpec> freight{
        {"TGTureF", "GTureF", 10},
        {"TVBilF", "VBilF", 7},
        {"TLbilF", "LbilF", 7},
        {"TGFrgF", "GFrgF", 7},
        {"TFskbF", "FskbF", 7},
        {"TGTogF", "GTogF", 7},
        {"TRaportGods_Result2", "RaportGods_Result2", 10},
        {"TRaportGods_Foruds", "RaportGods_Foruds", 10},
        {"TBGFrgF", "BGFrgF", 7},
        {"TBFskbF", "BFskbF", 7},
        {"TElProdF", "ElProdF", 7},
    };
    return side == Side::Passenger ? passenger : freight;
}

const QStringList &freeOrder(Side side)
{
    // The trip window goes first, before the models whose tables use its connection.
    static const QStringList passenger{"PTureF", "PBusF", "PBilF", "PflyF", "PFrgF", "PTogF",
                                       "RaportPerson_Foruds", "RaportPerson_Result2", "BPFrgF", "ElProdF"};
    static const QStringList freight{"GTureF", "VBilF", "LbilF", "GFrgF", "FskbF", "GTogF",
                                     "RaportGods_Foruds", "RaportGods_Result2", "ElProdF", "BGFrgF", "BFskbF"};
    return side == Side::Passenger ? passenger : freight;
}

int progressStart(Side side)
{
    return side == Side::Passenger ? 0 : 10;
}

const QStringList &referenceTableOrder(Side side)
{
    static const QStringList passenger{
        "Pbil (PBilF.e)", "PBus (PBusF.e)", "Produkt (PTogF.ProduktT)", "Pfrg (PFrgF.e)", "PFly (PflyF.e)",
        "Pafstand (PTureF.VejAfstandT)", "TilQ (PTureF.TilQ)", "PByNavne (PTureF.ByNavneT)",
        "Redu_ME (PTureF.T_Redu_ME)", "Redu_All (PTureF.T_Redu_All)", "shrlknud (PTogF.segmentk)",
        "Segmentf (PTogF.segmentf)", "segmente (PTogF.segmente)", "PtogEmis (PTogF.PtogEmis)",
        "PEmisRed (PTogF.EmisReduktioner)", "hrldist (PTogF.hrldist)", "TypiskLi (PTogF.typiskli)",
        "hrlemis (PTogF.segemis)", "ProdLitr (PTogF.prodlitra)", "StromPro (PTogF.StromPro)",
        "stogenrg (PTogF.stogenrg)", "stogdist (PTogF.stogdist)", "metrodist (PTogF.MetroDist)",
        "StromPro (ElProdF.StromPro)"};
    static const QStringList freight{
        "Lbil (LbilF.e)", "Vbil (VBilF.e)", "GLitra (GTureF.Litra)", "Gfrg (GFrgF.e)", "Fskb (FskbF.e)",
        "Pafstand (GTureF.VejAfstandT)", "PByNavne (GTureF.ByNavneT)", "Fuel (GTureF.FuelT)",
        "shrlknud (GTogF.Segmentk)", "Segmentf (GTogF.Segmentf)", "segmente (GTogF.Segmente)",
        "Segmentf (GTogF.Segmenff)", "GTogEmis (GTogF.GTogEmis)", "GtogDefL (GTogF.DefLitra)",
        "AvrWght (GTogF.AvrWght)", "GEmisRedu (GTogF.EmisReduktioner)", "hrldist (GTogF.hrldist)",
        "GLitra (GTogF.Litra)", "StromPro (GTogF.StromPro)", "GfrgMode (GFrgF.ModeT)", "StromPro (ElProdF.StromPro)"};
    return side == Side::Passenger ? passenger : freight;
}

SideChoice::SideChoice(StartState &state, WindowSetFactory &passenger, WindowSetFactory &freight, ProgressSink &progress,
                       ui::Ui &ui)
    : m_state(state), m_passenger(passenger), m_freight(freight), m_progress(progress), m_ui(ui)
{
}

void SideChoice::freeSet(Side side)
{
    WindowSetFactory &f = side == Side::Passenger ? m_passenger : m_freight;
    for (const QString &name : freeOrder(side))
        f.freeWindow(name);
}

void SideChoice::choose(Side side)
{
    m_failed = false;
    const Side other = side == Side::Passenger ? Side::Freight : Side::Passenger;
    WindowSetFactory &mine = side == Side::Passenger ? m_passenger : m_freight;
    bool &otherFlag = side == Side::Passenger ? m_state.FreightFormsCurrent : m_state.PassengerFormsCurrent;
    bool &myFlag = side == Side::Passenger ? m_state.PassengerFormsCurrent : m_state.FreightFormsCurrent;

    ui::WaitCursor wait(m_ui);
    bool created = false;
    try {
        if (otherFlag) {
            if (!m_state.FirstModeChoice)
                freeSet(other);
            const int maximum = 100;
            int position = progressStart(side);
            m_progress.start(maximum, position);
            const auto &set = windowSet(side);
            for (int i = 0; i < int(set.size()); ++i) {
                mine.createWindow(i);
                created = true;
                position = std::min(maximum, position + set[i].step);
                m_progress.setPosition(position);
            }
            m_progress.finish();
        }
        m_state.DefaultElProdNo = 2;
        m_state.DefaultElProdTxt = QStringLiteral("Gennemsnit");
        myFlag = true;
        otherFlag = false;
        m_state.FirstModeChoice = false;
        mine.openReferenceTables();
    } catch (const std::exception &e) {
        // No half-built side: free what was made and start over at the next click.
        m_progress.finish();
        if (created || mine.exists())
            freeSet(side);
        m_state.FirstModeChoice = true;
        m_state.PassengerFormsCurrent = true;
        m_state.FreightFormsCurrent = true;
        m_failed = true;
        m_ui.errorReport(errorText(e));
        return;
    }
    mine.showTripWindow();
}

} // namespace vorn::app
