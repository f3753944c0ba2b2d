#pragma once
// The passenger train model: holds the products and the rail network tables.
#include "platform/db/dataset.h"

namespace vorn::models {

class TPTogF {
public:
    explicit TPTogF(db::Connection &system)
        : ProduktT(system), PTog(system), segmentk(system), segmentf(system), segmente(system), PtogEmis(system),
          EmisReduktioner(system), hrldist(system), typiskli(system), segemis(system), prodlitra(system),
          StromPro(system), stogenrg(system), stogdist(system), MetroDist(system)
    {
        ProduktT.setTable(QStringLiteral("Produkt"));
        PTog.setTable(QStringLiteral("PTog"));
        segmentk.setTable(QStringLiteral("shrlknud"));
        segmentf.setTable(QStringLiteral("Segmentf"));
        segmente.setTable(QStringLiteral("segmente"));
        PtogEmis.setTable(QStringLiteral("PtogEmis"));
        EmisReduktioner.setTable(QStringLiteral("PEmisRed"));
        hrldist.setTable(QStringLiteral("hrldist"));
        typiskli.setTable(QStringLiteral("TypiskLi"));
        segemis.setTable(QStringLiteral("hrlemis"));
        prodlitra.setTable(QStringLiteral("ProdLitr"));
        StromPro.setTable(QStringLiteral("StromPro"));
        stogenrg.setTable(QStringLiteral("stogenrg"));
        stogdist.setTable(QStringLiteral("stogdist"));
        MetroDist.setTable(QStringLiteral("metrodist"));
    }
    // The window's creation opens the user-selectable train types.
    void FormCreate() { PTog.open(); }

    db::Dataset ProduktT;
    db::Dataset PTog; // user-selectable train types, listed by the trip window
    db::Dataset segmentk;
    db::Dataset segmentf;
    db::Dataset segmente;
    db::Dataset PtogEmis;
    db::Dataset EmisReduktioner;
    db::Dataset hrldist;
    db::Dataset typiskli;
    db::Dataset segemis;
    db::Dataset prodlitra;
    db::Dataset StromPro;
    db::Dataset stogenrg;
    db::Dataset stogdist;
    db::Dataset MetroDist;
};

} // namespace vorn::models
