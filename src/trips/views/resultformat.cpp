#include "resultformat.h"

#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"
#include "trips/results/resultqueries.h"

#include <cmath>

namespace vorn::trips::views {

namespace {

using RQ = resultsql::ResultQuery;

bool is(const QString &field, const char *name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The six measures that take N decimals (CO2 takes N - 2).
bool isMeasure(const QString &field)
{
    for (const char *m : {"part", "nox", "so2", "co", "hc", "MJ"})
        if (is(field, m))
            return true;
    return false;
}

} // namespace

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QString DecimalsFormat(int n)
{
    if (n <= 0 || n > kMaxDecimals)
        return QStringLiteral("0");
    return QStringLiteral("0.") + QString(n, QLatin1Char('0'));
}

ResultFormatter::ResultFormatter(Side side, int decimals, const QLocale &locale)
    : m_side(side)
    , m_decimals(decimals)
    , m_locale(locale)
{
    m_locale.setNumberOptions(m_locale.numberOptions() | QLocale::OmitGroupSeparator);
}

QString ResultFormatter::pattern(ResultQuery query, const QString &field) const
{
    const bool p = m_side == Side::Passenger;
    switch (query) {
    case RQ::T1:
    case RQ::T2:
    case RQ::T3:
        if (is(field, "co2"))
            return DecimalsFormat(m_decimals - 2);
        if (isMeasure(field))
            return DecimalsFormat(m_decimals);
        // The passenger side also gives the distance and person-km N decimals; freight keeps
        // them in the general form.
        if (p && (is(field, "dist") || is(field, "PersKm")))
            return DecimalsFormat(m_decimals);
        return {};
    case RQ::T4:
        if (p)
            return is(field, "co2") || isMeasure(field) ? QStringLiteral("#.#") : QString();
        if (is(field, "co2"))
            return DecimalsFormat(m_decimals - 2);
        return isMeasure(field) ? DecimalsFormat(m_decimals) : QString();
    case RQ::T5:
        // Chain 3 leg 2 reads 3,002 and leg 10 reads 3,010, never 3,01.
        if (is(field, "TurID"))
            return QStringLiteral("0.000");
        // Speeds to one decimal; km, shares and loads to at most three, never binary noise.
        if (field.startsWith(QLatin1String("Kmt_"), Qt::CaseInsensitive))
            return QStringLiteral("0.#");
        return QStringLiteral("0.###");
    case RQ::TurNr:
        return {};
    }
    return {};
}

bool ResultFormatter::isYesNo(ResultQuery query, const QString &field)
{
    return query == RQ::T5 && is(field, "koldstart");
}

QString ResultFormatter::text(ResultQuery query, const QString &field, const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    if (isYesNo(query, field))
        return value.toDouble() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nej");
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nej");
    if (!isNumeric(value))
        return value.toString();
    const double v = value.toDouble();
    const QString pat = pattern(query, field);
    if (pat.isEmpty())
        return numbers::general(v, m_locale);
    return numbers::formatPattern(v, pat, m_locale);
}

QString ResultFormatter::number(double value, int decimals) const
{
    return numbers::fixed(value, decimals, m_locale);
}

void ResultFormatter::applyTo(ResultQueries &queries) const
{
    // Every field named here is in its query's SELECT, on both sides.
    const QStringList measures = {"part", "nox", "so2", "co", "hc", "co2", "MJ"};
    for (RQ q : {RQ::T1, RQ::T2, RQ::T3, RQ::T4}) {
        db::Dataset &ds = queries.query(q);
        QStringList fields = measures;
        if (q != RQ::T4 || m_side == Side::Freight)
            fields << QStringLiteral("dist") << (m_side == Side::Passenger ? QStringLiteral("PersKm") : QStringLiteral("TonKm"));
        for (const QString &f : fields)
            ds.setDisplayFormat(f, pattern(q, f));
    }
}

} // namespace vorn::trips::views
