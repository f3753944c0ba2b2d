#pragma once
// The freight train model: holds the rail network and freight train tables.
#include "platform/db/dataset.h"

namespace vorn::models {

class TGTogF {
public:
    explicit TGTogF(db::Connection &system)
        : Segmentk(system), Segmentf(system), Segmente(system), Segmenff(system), GTogEmis(system), DefLitra(system),
          AvrWght(system), EmisReduktioner(system), hrldist(system), Litra(system), StromPro(system)
    {
        Segmentk.setTable(QStringLiteral("shrlknud"));
        Segmentf.setTable(QStringLiteral("Segmentf"));
        Segmente.setTable(QStringLiteral("segmente"));
        Segmenff.setTable(QStringLiteral("Segmentf"));
        GTogEmis.setTable(QStringLiteral("GTogEmis"));
        DefLitra.setTable(QStringLiteral("GtogDefL"));
        AvrWght.setTable(QStringLiteral("AvrWght"));
        EmisReduktioner.setTable(QStringLiteral("GEmisRedu"));
        hrldist.setTable(QStringLiteral("hrldist"));
        Litra.setTable(QStringLiteral("GLitra"));
        StromPro.setTable(QStringLiteral("StromPro"));
    }
    db::Dataset Segmentk;
    db::Dataset Segmentf;
    db::Dataset Segmente;
    db::Dataset Segmenff;
    db::Dataset GTogEmis;
    db::Dataset DefLitra;
    db::Dataset AvrWght;
    db::Dataset EmisReduktioner;
    db::Dataset hrldist;
    db::Dataset Litra;
    db::Dataset StromPro;
};

} // namespace vorn::models
