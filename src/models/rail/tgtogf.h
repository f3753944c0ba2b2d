#pragma once
// The freight train model: holds the rail network and freight train tables.
#include "railnetwork.h"

#include "platform/db/dataset.h"

namespace vorn::models {

class TGTogF {
public:
    TGTogF(ui::Ui &ui, db::Connection &system)
        : network(system, ui, RailSide::Freight), GTogEmis(system), DefLitra(system), AvrWght(system),
          EmisReduktioner(system), Litra(system), StromPro(system)
    {
        GTogEmis.setTable(QStringLiteral("GTogEmis"));
        DefLitra.setTable(QStringLiteral("GtogDefL"));
        AvrWght.setTable(QStringLiteral("AvrWght"));
        EmisReduktioner.setTable(QStringLiteral("GEmisRedu"));
        Litra.setTable(QStringLiteral("GLitra"));
        StromPro.setTable(QStringLiteral("StromPro"));
    }
    // The network tables (segmente, shrlknud, Segmentf, hrldist), read by key.
    RailNetwork network;
    db::Dataset GTogEmis;
    db::Dataset DefLitra;
    db::Dataset AvrWght;
    db::Dataset EmisReduktioner;
    db::Dataset Litra;
    db::Dataset StromPro;
};

} // namespace vorn::models
