#pragma once
// The start window's own texts.
#include <QString>

namespace vorn::app::texts {

inline const QString InitFailed = QStringLiteral(
    "Der gik noget galt ved initialiseringen. \r\n\r\nHvis modellen er installeret på harddiskens beskyttede område "
    "skal man køre modellen som administrator. \r\n\r\nHøjreklik på programikon og vælg \"kør som administrator\"");
inline const QString ClickAPicture =
    QStringLiteral("Tryk på et af de to billeder for at aktivere person- eller godstransport");
inline const QString Title = QStringLiteral("VORN2015");
inline const QString VersionLine = QStringLiteral("Version 1.00, 19. marts 2015");
inline const QString HelpFile = QStringLiteral("Vorn99.hlp");

} // namespace vorn::app::texts
