#pragma once
// Number input and output in the user's locale, and the rounding rules the calculations use.
#include <QLocale>
#include <QString>
#include <cfloat>
#include <limits>
#include <optional>

namespace vorn::numbers {

// Reads a typed number in the locale: decimal separator of the locale, no group separators
// ("1.5" is not 15 in Danish), surrounding blanks allowed, a finite value only.
std::optional<double> parse(const QString &text, const QLocale &locale = QLocale());

// Like parse, but a whole number only.
std::optional<qint64> parseInteger(const QString &text, const QLocale &locale = QLocale());

// The general form: shortest text with at most 15 significant digits, the locale's decimal
// separator, no grouping, exponent as "1E-7" for very small or large values.
QString general(double value, const QLocale &locale = QLocale());

// The general form of a number a Single (32-bit) field holds, as the user would type it: the
// fewest digits that read back as the same Single (1E30, not the 1,00000001504747E30 of its
// binary value).
QString generalSingle(double value, const QLocale &locale = QLocale());

// Display patterns such as "0.00", "#.#", "#.##", "#0.00", "0": '0' forces a digit, '#' shows
// one only when needed; the value is rounded half away from zero to the pattern's decimals.
// A pattern without any '0' shows nothing for a value that rounds to zero.
QString formatPattern(double value, const QString &pattern, const QLocale &locale = QLocale());

// Fixed number of decimals (negative: rounds to tens, hundreds...), locale separator, no grouping.
QString fixed(double value, int decimals, const QLocale &locale = QLocale());

// Rounds to an integer, halves to even (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double x);

// Rounds to d decimals as Int(x * 10^d + 0.5) / 10^d, Int cutting towards zero.
double roundIntHalfUp(double x, int decimals);

// The largest magnitude a Single (32-bit) field holds.
inline constexpr double kSingleMax = FLT_MAX;

// The value a Single (32-bit) field holds; a value beyond its range is infinite there (the
// plain cast would be undefined).
inline double single(double x)
{
    if (x > kSingleMax)
        return std::numeric_limits<double>::infinity();
    if (x < -kSingleMax)
        return -std::numeric_limits<double>::infinity();
    return static_cast<double>(static_cast<float>(x));
}

// The numbers a stored field can take.
struct Range {
    double lowest;
    double highest;
};
// The whole numbers of an integer field of this many bytes: 1 a Byte (0 to 255), 2 an Integer,
// 4 a Long, 8 a 64-bit integer.
Range integerRange(int bytes);

// a / b as an error on division by zero or an invalid result, never inf or NaN.
double checkedDiv(double a, double b);

// a / b * 100 as checkedDiv gives it; 0 when there is no capacity (b <= 0) to count against.
double percent(double a, double b);

// x itself when finite; an error otherwise.
double checkedFinite(double x);

} // namespace vorn::numbers
