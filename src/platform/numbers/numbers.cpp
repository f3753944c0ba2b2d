#include "numbers.h"

#include "platform/errors/errors.h"

#include <cmath>

namespace vorn::numbers {

namespace {

// Splits |value| rounded half away from zero to `decimals` into integer digits (no leading
// zeros, empty for zero) and exactly `decimals` fraction digits.
void roundDecimal(double value, int decimals, QString &intDigits, QString &fracDigits)
{
    const QString e = QString::number(value, 'e', 14); // d.dddddddddddddde[+-]xx
    const int ePos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    int pointPos = e.mid(ePos + 1).toInt() + 1;
    if (value == 0) {
        digits = QStringLiteral("0");
        pointPos = 1;
    }
    if (pointPos <= 0) {
        digits.prepend(QString(1 - pointPos, QLatin1Char('0')));
        pointPos = 1;
    }
    const int cut = pointPos + decimals;
    if (digits.size() < cut + 1)
        digits.append(QString(cut + 1 - digits.size(), QLatin1Char('0')));
    const bool roundUp = digits.at(cut) >= QLatin1Char('5');
    QString kept = digits.left(cut);
    if (roundUp) {
        int i = int(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[i] == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            ++pointPos;
        }
    }
    intDigits = kept.left(pointPos);
    fracDigits = kept.mid(pointPos);
    while (!intDigits.isEmpty() && intDigits.startsWith(QLatin1Char('0')))
        intDigits.remove(0, 1);
}

QString normalisedInput(const QString &text, const QLocale &locale)
{
    QString t = text.trimmed();
    // A typed minus sign may be the ASCII one even where the locale uses another.
    if (t.startsWith(QLatin1Char('-')) && locale.negativeSign() != QLatin1String("-"))
        t = locale.negativeSign() + t.mid(1);
    return t;
}

// A typed number read by `convert` in the locale, group separators refused; none when empty or
// not a number.
template <class T, class Convert>
std::optional<T> parseWith(const QString &text, const QLocale &locale, Convert convert)
{
    QLocale loc = locale;
    loc.setNumberOptions(QLocale::RejectGroupSeparator);
    const QString t = normalisedInput(text, loc);
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const T v = convert(loc, t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> parse(const QString &text, const QLocale &locale)
{
    const auto v = parseWith<double>(text, locale, [](const QLocale &loc, const QString &t, bool *ok) { return loc.toDouble(t, ok); });
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

std::optional<qint64> parseInteger(const QString &text, const QLocale &locale)
{
    return parseWith<qint64>(text, locale, [](const QLocale &loc, const QString &t, bool *ok) { return loc.toLongLong(t, ok); });
}

QString general(double value, const QLocale &locale)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    if (value == 0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        QString exponent = s.mid(e + 1);
        bool negative = exponent.startsWith(QLatin1Char('-'));
        if (exponent.startsWith(QLatin1Char('+')) || negative)
            exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        s = mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    s.replace(QLatin1Char('.'), locale.decimalPoint());
    if (s.startsWith(QLatin1Char('-')))
        s = locale.negativeSign() + s.mid(1);
    return s;
}

QString generalSingle(double value, const QLocale &locale)
{
    if (!(std::fabs(value) <= kSingleMax))
        return general(value, locale);
    const float held = static_cast<float>(value);
    // Nine significant digits tell every Single from its neighbours.
    for (int digits = 1; digits < 9; ++digits) {
        const double shown = QString::number(double(held), 'g', digits).toDouble();
        if (std::fabs(shown) <= kSingleMax && static_cast<float>(shown) == held)
            return general(shown, locale);
    }
    return general(QString::number(double(held), 'g', 9).toDouble(), locale);
}

QString formatPattern(double value, const QString &pattern, const QLocale &locale)
{
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = dot >= 0 ? pattern.left(dot) : pattern;
    const QString fracPart = dot >= 0 ? pattern.mid(dot + 1) : QString();
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    const int maxFrac = minFrac + int(fracPart.count(QLatin1Char('#')));
    const bool anyZero = minInt + minFrac > 0;

    if (!std::isfinite(value))
        return general(value, locale);

    // Round half away from zero at maxFrac decimals, on the value's 15-digit decimal form so
    // that 0.15 rounds like the 0.15 the user sees.
    const bool negative = value < 0;
    QString ip;
    QString fp;
    roundDecimal(std::fabs(value), maxFrac, ip, fp);
    while (fp.size() > minFrac && fp.endsWith(QLatin1Char('0')))
        fp.chop(1);
    while (ip.size() < minInt)
        ip.prepend(QLatin1Char('0'));

    const bool isZero = (ip.isEmpty() || ip.count(QLatin1Char('0')) == ip.size())
                        && fp.count(QLatin1Char('0')) == fp.size();
    if (isZero && !anyZero)
        return QString();

    QString out = ip;
    if (!fp.isEmpty())
        out += locale.decimalPoint() + fp;
    if (negative && !isZero)
        out.prepend(locale.negativeSign());
    return out;
}

QString fixed(double value, int decimals, const QLocale &locale)
{
    if (!std::isfinite(value))
        return general(value, locale);
    QString ip;
    QString fp;
    if (decimals >= 0) {
        roundDecimal(std::fabs(value), decimals, ip, fp);
    } else {
        roundDecimal(std::fabs(value) / std::pow(10.0, -decimals), 0, ip, fp);
        if (!ip.isEmpty())
            ip.append(QString(-decimals, QLatin1Char('0')));
    }
    const bool isZero = ip.isEmpty() && fp.count(QLatin1Char('0')) == fp.size();
    if (ip.isEmpty())
        ip = QStringLiteral("0");
    QString out = ip;
    if (!fp.isEmpty())
        out += locale.decimalPoint() + fp;
    if (value < 0 && !isZero)
        out.prepend(locale.negativeSign());
    return out;
}

double roundHalfEven(double x)
{
    return std::nearbyint(x);
}

double roundIntHalfUp(double x, int decimals)
{
    // In extended precision, as the calculation it mirrors.
    const long double f = std::pow(10.0L, static_cast<long double>(decimals));
    return static_cast<double>(std::trunc(static_cast<long double>(x) * f + 0.5L) / f);
}

Range integerRange(int bytes)
{
    switch (bytes) {
    case 1:
        return {0, 255};
    case 2:
        return {-32768, 32767};
    case 4:
        return {-2147483648.0, 2147483647.0};
    default:
        // The doubles that convert to a 64-bit integer.
        return {-9223372036854775808.0, 9223372036854774784.0};
    }
}

double checkedDiv(double a, double b)
{
    if (b == 0)
        throw MathError(QStringLiteral("Division med nul"));
    return checkedFinite(a / b);
}

double percent(double a, double b)
{
    return b > 0 ? checkedDiv(a, b) * 100 : 0.0;
}

double checkedFinite(double x)
{
    if (!std::isfinite(x))
        throw MathError(QStringLiteral("Ugyldig flydende kommaoperation"));
    return x;
}

} // namespace vorn::numbers
