#include "numberinput.h"

#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"

#include <algorithm>
#include <cmath>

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

} // namespace

QString beyondFieldText(const NumberRule &rule)
{
    const double lowest = rule.negativeAllowed ? rule.lowest : std::max(rule.lowest, 0.0);
    return QStringLiteral("Feltet kan ikke rumme tallet. Der skal tastes et %1tal mellem %2 og %3.")
        .arg(rule.wholeOnly ? QStringLiteral("helt ") : QString(), limitText(lowest), limitText(rule.highest));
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
        return beyondFieldText(rule);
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
    if (!v || (*v < 0 && !rule.negativeAllowed)) {
        r.status = TypedNumber::NotANumber;
        return r;
    }
    if (*v < rule.lowest || *v > rule.highest) {
        r.status = TypedNumber::BeyondField;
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
