#pragma once
// Hints of the passenger trip page's vehicle and setting lists, for the page to show.
#include <QString>

namespace vorn::trips::hints {

inline const QString eNavnPBil = QStringLiteral("Vælg hvilken bil der skal anvendes i beregningen");
inline const QString eNavnPbus = QStringLiteral("Vælg hvilken bus der skal anvendes i beregningen");
inline const QString eNavnPTog = QStringLiteral("Tryk her for at vælge hvilket produkt der er tale om");
inline const QString eNavnPfly = QStringLiteral("Vælg hvilken flytype der skal anvendes i beregningen");
inline const QString eNavnPfrg = QStringLiteral("Vælg hvilken færge der skal anvendes i beregningen");
inline const QString VisBrugerLitra = QStringLiteral("Tryk her for at vælge togtype");
inline const QString Fuel = QStringLiteral("Tryk her for at vælge brændstof");
inline const QString DBLookupComboBox4 = QStringLiteral("Tryk her for at vælge teknologi og brændstof for MR tog");
inline const QString DBLookupComboBox5 = QStringLiteral("Tryk her for at vælge teknologi og brændstof for øvrige tog");
inline const QString EditOmbord = QStringLiteral(
    "Tryk her for at vælge ombordstigningsform (bil, bus eller forgænger). Hvis bus ikke er til rådighed kan det skyldes "
    "at antal busser på færgen er sat til 0. Ret antal busser færgen til et tal større end 0, hvis der ønskes bus til "
    "ombordstigning.");
inline const QString SetBrugerLitra = QStringLiteral(
    "Ved at markere dette felt gives der mulighed for at regne på en brugerdefineret tur med tog. Når dette felt markeres "
    "skal brugeren udfylde \"Togtype\", \"Afstand\" og \"%\" belægningsgrad.");
inline const QString SpeedButton1 = QStringLiteral(
    "Tryk her for at angive brugerdefinerede emissionsfaktorer til emissioner fra elproduktion");
inline const QString SpeedButton2 = QStringLiteral(
    "Tryk her for at oprette ny brugerdefineret færge eller for at ændre på allerede oprettede brugerdefinerede færger");

// The rows each list shows at once.
inline constexpr int listRows = 20;
inline constexpr int productListRows = 10;

} // namespace vorn::trips::hints
