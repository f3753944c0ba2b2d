#pragma once
// The two sides of the program: passenger and freight transport.
#include <QString>

namespace vorn {

enum class Side { Passenger, Freight };

inline QString legTableName(Side side)
{
    return side == Side::Passenger ? QStringLiteral("Pture") : QStringLiteral("Gture");
}

inline QString resultTableName(Side side)
{
    return side == Side::Passenger ? QStringLiteral("PResult") : QStringLiteral("GResult");
}

} // namespace vorn
