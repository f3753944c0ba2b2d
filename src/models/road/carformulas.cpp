#include "carformulas.h"

#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"

#include <cmath>

namespace vorn::models {

namespace {

using Ext = long double;

Ext divide(Ext a, Ext b)
{
    if (b == 0)
        throw MathError(QStringLiteral("Division med nul i hastighedsformlen."));
    return a / b;
}

Ext logOf(Ext v)
{
    if (!(v > 0))
        throw MathError(QStringLiteral("Ugyldig logaritme i hastighedsformlen."));
    return std::log(v);
}

} // namespace

int carSpeedRange(const float *firstRange, double V)
{
    return V > double(firstRange[calc::CpVmax]) ? 1 : 0;
}

std::optional<double> carHotFormula(int formula, const float *parms, double speed)
{
    // Parameters are Singles; the formula itself is evaluated in extended precision.
    const Ext A = parms[calc::CpA], B = parms[calc::CpB], G = parms[calc::CpG], D = parms[calc::CpD];
    const Ext E = parms[calc::CpE], Z = parms[calc::CpZ], I = parms[calc::CpI], T = parms[calc::CpT];
    const Ext RF = parms[calc::CpRF];
    const Ext V = speed;
    Ext value = 0;
    switch (formula) {
    case 1:
        value = divide(A + G * V + E * V * V + divide(Z, V), 1 + B * V + D * V * V) * (1 - RF);
        break;
    case 2: {
        const Ext power = I == 0 ? Ext(0) : I * std::pow(V, T);
        value = (A * V * V + B * V + G + D * logOf(V) + E * std::exp(Z * V) + power) * (1 - RF);
        break;
    }
    case 3:
        value = (A + divide(B, 1 + std::exp(divide(-G * V, D)))) * (1 - RF);
        break;
    case 4:
        value = A * V * V + B * V + G;
        break;
    case 5:
        value = A;
        break;
    case 6:
        value = A + G * V + E * V * V;
        break;
    case 7:
        value = divide(A + B * V + G * V * V, D) * E;
        break;
    default:
        return std::nullopt;
    }
    return numbers::checkedFinite(static_cast<double>(value));
}

} // namespace vorn::models
