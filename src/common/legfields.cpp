#include "legfields.h"

#include "arrays.h"

#include "platform/numbers/numbers.h"

#include <QStringList>
#include <array>
#include <cmath>

namespace vorn {

namespace {

// The route columns both leg tables start with; only the passenger table requires its key.
constexpr std::array<LegField, 15> routeColumns(bool keyRequired)
{
    return {{
        {0, "Turnr", LegFieldType::Long, 0, keyRequired},
        {1, "Deltur", LegFieldType::Long, 0, keyRequired},
        {2, "FraByNr", LegFieldType::Long, 0, false},
        {3, "FraBy", LegFieldType::Text, 50, false},
        {4, "TilByNr", LegFieldType::Long, 0, false},
        {5, "TilBy", LegFieldType::Text, 50, false},
        {6, "Dist", LegFieldType::Double, 0, false},
        {7, "DPctVejB", LegFieldType::Double, 0, false},
        {8, "DPctVejL", LegFieldType::Double, 0, false},
        {9, "DPctMotB", LegFieldType::Double, 0, false},
        {10, "DPctMotL", LegFieldType::Double, 0, false},
        {11, "DPctBy", LegFieldType::Double, 0, false},
        {12, "DPctLand", LegFieldType::Double, 0, false},
        {13, "Type", LegFieldType::Text, 20, false},
        {14, "Subtype", LegFieldType::Text, 20, false},
    }};
}

// Leg reset and chain copy address fields by position: each field stands at its own.
template <std::size_t N>
constexpr bool inPositionOrder(const std::array<LegField, N> &fields)
{
    for (std::size_t i = 0; i < N; ++i)
        if (fields[i].position != int(i))
            return false;
    return true;
}

constexpr std::array<LegField, 125> kPture = joined(routeColumns(true), std::array<LegField, 110>{{
    {15, "VID", LegFieldType::Long, 0, false},
    {16, "Navn", LegFieldType::Text, 50, false},
    {17, "NavnID", LegFieldType::Long, 0, false},
    {18, "ProduktID", LegFieldType::Long, 0, false},
    {19, "Beskrivelse", LegFieldType::Text, 100, false},
    {20, "Slitage", LegFieldType::Double, 0, false},
    {21, "Kold", LegFieldType::YesNo, 0, false},
    {22, "Temp", LegFieldType::Double, 0, false},
    {23, "KoldHast", LegFieldType::Double, 0, false},
    {24, "HotSoak", LegFieldType::YesNo, 0, false},
    {25, "RunLoss", LegFieldType::YesNo, 0, false},
    {26, "FuelType", LegFieldType::Text, 30, false},
    {27, "Fuel", LegFieldType::Text, 30, false},
    {28, "Rensning", LegFieldType::Text, 30, false},
    {29, "Elprod", LegFieldType::Long, 0, false},
    {30, "Elprodtxt", LegFieldType::Text, 50, false},
    {31, "BlgAbs", LegFieldType::Double, 0, false},
    {32, "BlgMax", LegFieldType::Double, 0, false},
    {33, "BlgPct", LegFieldType::Double, 0, false},
    {34, "EmisCalc", LegFieldType::YesNo, 0, false},
    {35, "Energi", LegFieldType::Double, 0, false},
    {36, "Rute", LegFieldType::Text, 100, false},
    {37, "Ombord", LegFieldType::Long, 0, false},
    {38, "BlgOMax", LegFieldType::Double, 0, false},
    {39, "BlgOPct", LegFieldType::Double, 0, false},
    {40, "BlgOAbs", LegFieldType::Double, 0, false},
    {41, "UserBlg", LegFieldType::YesNo, 0, false},
    {42, "UserBlgPers", LegFieldType::Double, 0, false},
    {43, "SetAdv", LegFieldType::YesNo, 0, false},
    {44, "Co2Emis", LegFieldType::Double, 0, false},
    {45, "HastBy", LegFieldType::Double, 0, false},
    {46, "HastLand", LegFieldType::Double, 0, false},
    {47, "HastMotB", LegFieldType::Double, 0, false},
    {48, "HastMotL", LegFieldType::Double, 0, false},
    {49, "PartBy", LegFieldType::Double, 0, false},
    {50, "NOxBy", LegFieldType::Double, 0, false},
    {51, "SO2By", LegFieldType::Double, 0, false},
    {52, "COby", LegFieldType::Double, 0, false},
    {53, "HCby", LegFieldType::Double, 0, false},
    {54, "CO2By", LegFieldType::Double, 0, false},
    {55, "PartLand", LegFieldType::Double, 0, false},
    {56, "NOxLand", LegFieldType::Double, 0, false},
    {57, "SO2Land", LegFieldType::Double, 0, false},
    {58, "COland", LegFieldType::Double, 0, false},
    {59, "HCland", LegFieldType::Double, 0, false},
    {60, "CO2Land", LegFieldType::Double, 0, false},
    {61, "PartMoto", LegFieldType::Double, 0, false},
    {62, "NOxMoto", LegFieldType::Double, 0, false},
    {63, "SO2Moto", LegFieldType::Double, 0, false},
    {64, "COmoto", LegFieldType::Double, 0, false},
    {65, "HCmoto", LegFieldType::Double, 0, false},
    {66, "CO2Moto", LegFieldType::Double, 0, false},
    {67, "MJmoto", LegFieldType::Double, 0, false},
    {68, "MJBy", LegFieldType::Double, 0, false},
    {69, "MjLand", LegFieldType::Double, 0, false},
    {70, "BlgMaxFod", LegFieldType::Double, 0, false},
    {71, "BlgAbsFod", LegFieldType::Double, 0, false},
    {72, "BlgPctFod", LegFieldType::Double, 0, false},
    {73, "BlgMaxPers", LegFieldType::Double, 0, false},
    {74, "BlgAbsPers", LegFieldType::Double, 0, false},
    {75, "BlgPctPers", LegFieldType::Double, 0, false},
    {76, "BlgMaxBus", LegFieldType::Double, 0, false},
    {77, "BlgAbsBus", LegFieldType::Double, 0, false},
    {78, "BlgPctBus", LegFieldType::Double, 0, false},
    {79, "BlgMaxBusO", LegFieldType::Double, 0, false},
    {80, "BlgAbsBusO", LegFieldType::Double, 0, false},
    {81, "BlgPctBusO", LegFieldType::Double, 0, false},
    {82, "BrugerLitra", LegFieldType::YesNo, 0, false},
    {83, "Trip_ID", LegFieldType::Double, 0, false},
    {84, "Trip_txt", LegFieldType::Text, 20, false},
    {85, "Kaede_txt", LegFieldType::Text, 20, false},
    {86, "VehShare", LegFieldType::Double, 0, false},
    {87, "Ombordtxt", LegFieldType::Text, 50, false},
    {88, "Tog_IC3_ReduksID", LegFieldType::Long, 0, false},
    {89, "Tog_MR_ReduksID", LegFieldType::Long, 0, false},
    {90, "Tog_OV_ReduksID", LegFieldType::Long, 0, false},
    {91, "Segmenter", LegFieldType::Memo, 0, false},
    {92, "KeepBilBlg", LegFieldType::YesNo, 0, false},
    {93, "Tog_IC3_R_txt", LegFieldType::Text, 240, false},
    {94, "Tog_MR_R_txt", LegFieldType::Text, 240, false},
    {95, "Tog_OV_R_txt", LegFieldType::Text, 240, false},
    {96, "FrgType", LegFieldType::Long, 0, false},
    {97, "BilTur", LegFieldType::YesNo, 0, false},
    {98, "SlitageMedregnet", LegFieldType::Text, 20, false},
    {99, "VehShare2", LegFieldType::Double, 0, false},
    {100, "VehShare1", LegFieldType::Double, 0, false},
    {101, "Litra", LegFieldType::Text, 50, false},
    {102, "FrgData", LegFieldType::Text, 255, false},
    {103, "ElProdData", LegFieldType::Text, 255, false},
    {104, "BlgMaxLbil", LegFieldType::Double, 0, false},
    {105, "BlgAbsLbil", LegFieldType::Double, 0, false},
    {106, "BlgPctLbil", LegFieldType::Double, 0, false},
    {107, "MedregnTomkorsel", LegFieldType::YesNo, 0, false},
    {108, "TomkorselPct", LegFieldType::Double, 0, false},
    {109, "MedregnOvrForbrug", LegFieldType::YesNo, 0, false},
    {110, "OvrForbrugPct", LegFieldType::Double, 0, false},
    {111, "MedregnUpstream", LegFieldType::YesNo, 0, false},
    {112, "FuelID", LegFieldType::Long, 0, false},
    {113, "D_TomkorselPct", LegFieldType::Single, 0, false},
    {114, "D_OvrForbrugPct", LegFieldType::Single, 0, false},
    {115, "ElPerKm", LegFieldType::Single, 0, false},
    {116, "D_ElPerKm", LegFieldType::Single, 0, false},
    {117, "L100Km", LegFieldType::Single, 0, false},
    {118, "D_L100Km", LegFieldType::Single, 0, false},
    {119, "HybridKmEL", LegFieldType::Single, 0, false},
    {120, "D_HybridKmEL", LegFieldType::Single, 0, false},
    {121, "Anv_ElPerKm", LegFieldType::YesNo, 0, true},
    {122, "Anv_L100Km", LegFieldType::YesNo, 0, true},
    {123, "Anv_HybridKmEL", LegFieldType::YesNo, 0, true},
    {124, "EURO56Correction", LegFieldType::Single, 0, false},
}});

constexpr std::array<LegField, 106> kGture = joined(routeColumns(false), std::array<LegField, 91>{{
    {15, "Navn", LegFieldType::Text, 50, false},
    {16, "NavnID", LegFieldType::Long, 0, false},
    {17, "Slitage", LegFieldType::Double, 0, false},
    {18, "Kold", LegFieldType::YesNo, 0, false},
    {19, "Temp", LegFieldType::Double, 0, false},
    {20, "KoldHast", LegFieldType::Double, 0, false},
    {21, "HotSoak", LegFieldType::YesNo, 0, false},
    {22, "RunLoss", LegFieldType::YesNo, 0, false},
    {23, "FuelType", LegFieldType::Text, 30, false},
    {24, "Fuel", LegFieldType::Text, 30, false},
    {25, "Rensning", LegFieldType::Text, 30, false},
    {26, "Elprod", LegFieldType::Long, 0, false},
    {27, "BlgAbs", LegFieldType::Double, 0, false},
    {28, "BlgMax", LegFieldType::Double, 0, false},
    {29, "BlgPct", LegFieldType::Double, 0, false},
    {30, "EmisCalc", LegFieldType::YesNo, 0, false},
    {31, "Energi", LegFieldType::Double, 0, false},
    {32, "Rute", LegFieldType::Text, 100, false},
    {33, "Ombord", LegFieldType::Text, 30, false},
    {34, "BlgOMax", LegFieldType::Double, 0, false},
    {35, "BlgOPct", LegFieldType::Double, 0, false},
    {36, "BlgOAbs", LegFieldType::Double, 0, false},
    {37, "UserBlg", LegFieldType::YesNo, 0, false},
    {38, "UserBlgTon", LegFieldType::Double, 0, false},
    {39, "BrugerLitra", LegFieldType::YesNo, 0, false},
    {40, "Co2Emis", LegFieldType::Double, 0, false},
    {41, "HastBy", LegFieldType::Double, 0, false},
    {42, "HastLand", LegFieldType::Double, 0, false},
    {43, "HastMotB", LegFieldType::Double, 0, false},
    {44, "HastMotL", LegFieldType::Double, 0, false},
    {45, "PartBy", LegFieldType::Double, 0, false},
    {46, "NOxBy", LegFieldType::Double, 0, false},
    {47, "SO2By", LegFieldType::Double, 0, false},
    {48, "COby", LegFieldType::Double, 0, false},
    {49, "HCby", LegFieldType::Double, 0, false},
    {50, "CO2By", LegFieldType::Double, 0, false},
    {51, "PartLand", LegFieldType::Double, 0, false},
    {52, "NOxLand", LegFieldType::Double, 0, false},
    {53, "SO2Land", LegFieldType::Double, 0, false},
    {54, "COland", LegFieldType::Double, 0, false},
    {55, "HCland", LegFieldType::Double, 0, false},
    {56, "CO2Land", LegFieldType::Double, 0, false},
    {57, "PartMoto", LegFieldType::Double, 0, false},
    {58, "NOxMoto", LegFieldType::Double, 0, false},
    {59, "SO2Moto", LegFieldType::Double, 0, false},
    {60, "COmoto", LegFieldType::Double, 0, false},
    {61, "HCmoto", LegFieldType::Double, 0, false},
    {62, "CO2Moto", LegFieldType::Double, 0, false},
    {63, "MJmoto", LegFieldType::Double, 0, false},
    {64, "MJBy", LegFieldType::Double, 0, false},
    {65, "MjLand", LegFieldType::Double, 0, false},
    {66, "UserDefShip", LegFieldType::YesNo, 0, false},
    {67, "ElProdTxt", LegFieldType::Text, 50, false},
    {68, "BlgLBilMax", LegFieldType::Double, 0, false},
    {69, "BlgLbilAbs", LegFieldType::Double, 0, false},
    {70, "BlgLbilPct", LegFieldType::Double, 0, false},
    {71, "SkbAlder", LegFieldType::Text, 50, false},
    {72, "Segmenter", LegFieldType::Memo, 0, false},
    {73, "Trip_ID", LegFieldType::Double, 0, false},
    {74, "Trip_txt", LegFieldType::Text, 30, false},
    {75, "Kaede_txt", LegFieldType::Text, 20, false},
    {76, "VehShare", LegFieldType::Double, 0, false},
    {77, "Beskrivelse", LegFieldType::Text, 50, false},
    {78, "Lokomotiver", LegFieldType::Long, 0, false},
    {79, "Tog_ReduksID", LegFieldType::Long, 0, false},
    {80, "Tog_Reduks_txt", LegFieldType::Text, 240, false},
    {81, "FrgType", LegFieldType::Long, 0, false},
    {82, "OmbordTxt", LegFieldType::Text, 50, false},
    {83, "SlitageMedregnet", LegFieldType::Text, 20, false},
    {84, "VehShare2", LegFieldType::Double, 0, false},
    {85, "Vehshare1", LegFieldType::Double, 0, false},
    {86, "FrgData", LegFieldType::Text, 255, false},
    {87, "ElProdData", LegFieldType::Text, 255, false},
    {88, "FrgMaxLast", LegFieldType::Double, 0, false},
    {89, "VID", LegFieldType::Long, 0, false},
    {90, "BlgMaxBus", LegFieldType::Double, 0, false},
    {91, "BlgMaxBil", LegFieldType::Double, 0, false},
    {92, "BlgMaxFod", LegFieldType::Double, 0, false},
    {93, "BlgAbsBus", LegFieldType::Double, 0, false},
    {94, "BlgAbsBil", LegFieldType::Double, 0, false},
    {95, "BlgAbsFod", LegFieldType::Double, 0, false},
    {96, "BlgPctBus", LegFieldType::Double, 0, false},
    {97, "BlgPctBil", LegFieldType::Double, 0, false},
    {98, "BlgPctFod", LegFieldType::Double, 0, false},
    {99, "MedregnTomKorsel", LegFieldType::YesNo, 0, false},
    {100, "TomkorselPct", LegFieldType::Double, 0, false},
    {101, "MedregnOvrForbrug", LegFieldType::YesNo, 0, false},
    {102, "OvrForbrugPct", LegFieldType::Double, 0, false},
    {103, "MedregnUpstream", LegFieldType::YesNo, 0, false},
    {104, "FuelID", LegFieldType::Long, 0, false},
    {105, "OmbordPBE", LegFieldType::Single, 0, false},
}});

static_assert(inPositionOrder(kPture) && inPositionOrder(kGture));

} // namespace

std::span<const LegField> legFields(Side side)
{
    if (side == Side::Passenger)
        return {kPture.data(), kPture.size()};
    return {kGture.data(), kGture.size()};
}

int legFieldPosition(Side side, const QString &name)
{
    for (const LegField &f : legFields(side))
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.position;
    return -1;
}

QString sqlType(const LegField &f)
{
    switch (f.type) {
    case LegFieldType::Long:
        return QStringLiteral("INTEGER");
    case LegFieldType::Double:
        return QStringLiteral("DOUBLE");
    case LegFieldType::Single:
        return QStringLiteral("REAL4");
    case LegFieldType::YesNo:
        return QStringLiteral("BOOLEAN");
    case LegFieldType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(f.size);
    case LegFieldType::Memo:
        return QStringLiteral("TEXT");
    }
    return QStringLiteral("TEXT");
}

QString legKeyText(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return QString::number(stored.toLongLong());
    case QMetaType::Double: {
        const double d = stored.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
        return numbers::general(d);
    }
    default:
        return stored.toString();
    }
}

QString legTableDdl(Side side)
{
    QStringList cols;
    for (const LegField &f : legFields(side)) {
        QString c = QStringLiteral("\"%1\" %2").arg(QLatin1String(f.name), sqlType(f));
        if (f.type == LegFieldType::YesNo)
            c += QStringLiteral(" NOT NULL DEFAULT 0 CHECK (\"%1\" IN (0,1))").arg(QLatin1String(f.name));
        else if (f.required)
            c += QStringLiteral(" NOT NULL");
        cols << c;
    }
    cols << QStringLiteral("PRIMARY KEY (\"Turnr\", \"Deltur\")");
    return QStringLiteral("CREATE TABLE \"%1\" (\n  %2\n)").arg(legTableName(side), cols.join(QStringLiteral(",\n  ")));
}

} // namespace vorn
