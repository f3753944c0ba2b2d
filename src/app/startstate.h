#pragma once
// The start-up state that lives for the whole run and that other windows read.
#include <QString>

namespace vorn::app {

struct StartState {
    bool ShowIntro = true;
    bool FirstModeChoice = true; // no side chosen yet
    bool PassengerFormsCurrent = true; // the passenger set was created last, or none yet
    bool FreightFormsCurrent = true; // the freight set was created last, or none yet
    int DefaultElProdNo = 0; // default electricity production method
    QString DefaultElProdTxt = QStringLiteral("Gennemsnit");
    const QString VersionText = QStringLiteral("Beregnet på VORN2015, version 1.0");
};

} // namespace vorn::app
