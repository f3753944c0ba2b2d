#include "numberinput.h"

#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorn::ui {

QString notANumberText()
{
    return QStringLiteral("Der skal tastes et tal.");
}

QString notAWholeNumberText()
{
    return QStringLiteral("Der skal tastes et helt tal.");
}

NumberRule fieldRule(const db::FieldInfo &field, NumberRule rule)
{
    switch (field.type) {
    case db::FieldType::Integer: {
        const numbers::Range r = numbers::integerRange(field.integerBytes);
        rule.wholeOnly = true;
        rule.lowest = std::max(rule.lowest, r.lowest);
        rule.highest = std::min(rule.highest, r.highest);
        break;
    }
    case db::FieldType::Single:
        rule.single = true;
        rule.lowest = std::max(rule.lowest, -numbers::kSingleMax);
        rule.highest = std::min(rule.highest, numbers::kSingleMax);
        break;
    default:
        break;
    }
    return rule;
}

namespace {

// A limit as the user reads it: a whole number in full, a Single's limit to the seven digits a
// Single shows (3,402823E38, which the field holds).
QString limitText(double limit)
{
    if (std::fabs(limit) < 1e15)
        return numbers::general(limit);
    return numbers::general(QString::number(limit, 'g', 7).toDouble());
}

double lowestTaken(const NumberRule &rule)
{
    return rule.negativeAllowed ? rule.lowest : std::max(rule.lowest, 0.0);
}

} // namespace

QString beyondFieldText(const NumberRule &rule, double typed)
{
    const QString field = rule.name.isEmpty() ? QStringLiteral("Feltet") : QStringLiteral("Feltet ") + rule.name;
    const QString lowest = limitText(lowestTaken(rule));
    const QString highest = limitText(rule.highest);
    // A field of a Double with no bound of its own above takes any number from its lowest: a
    // limit of 1,797693E308 tells the user nothing.
    const bool noHighest = rule.highest >= std::numeric_limits<double>::max();
    QString range;
    if (noHighest)
        range = rule.aboveLowest ? QStringLiteral("større end %1").arg(lowest) : QStringLiteral("på %1 eller derover").arg(lowest);
    else
        range = rule.aboveLowest ? QStringLiteral("større end %1 og højst %2").arg(lowest, highest)
                                 : QStringLiteral("mellem %1 og %2").arg(lowest, highest);
    return QStringLiteral("%1 kan ikke være %2. Der skal tastes et %3tal %4.")
        .arg(field, numbers::general(typed), rule.wholeOnly ? QStringLiteral("helt ") : QString(), range);
}

QString typedNumberText(const QString &text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (point == QLatin1String("."))
        return text;
    QString t = text;
    t.replace(QLatin1Char('.'), point);
    return t;
}

QString TypedNumber::message() const
{
    switch (status) {
    case NotANumber:
        return notANumberText();
    case NotWhole:
        return notAWholeNumberText();
    case BeyondField:
        return beyondFieldText(rule, value);
    case Empty:
    case Number:
        break;
    }
    return QString();
}

TypedNumber readTypedNumber(const QString &text, NumberRule rule, const QLocale &locale)
{
    TypedNumber r;
    r.rule = rule;
    const QString t = typedNumberText(text, locale).trimmed();
    if (t.isEmpty())
        return r;
    const std::optional<double> v = numbers::parse(t, locale);
    if (!v) {
        r.status = TypedNumber::NotANumber;
        return r;
    }
    // As the field will hold it: a Single beyond its range is infinite there.
    const double held = rule.single ? numbers::single(*v) : *v;
    const double lowest = lowestTaken(rule);
    if (held < lowest || (rule.aboveLowest && held == lowest) || held > rule.highest) {
        r.status = TypedNumber::BeyondField;
        r.value = *v;
        return r;
    }
    if (rule.wholeOnly && std::trunc(*v) != *v) {
        r.status = TypedNumber::NotWhole;
        return r;
    }
    r.status = TypedNumber::Number;
    r.value = *v;
    return r;
}

} // namespace vorn::ui
