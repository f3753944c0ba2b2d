#include "resultqueries.h"

#include "resulttable.h"

#include "platform/db/dataset.h"
#include "platform/numbers/numbers.h"

#include <QVariantMap>
#include <stdexcept>

namespace vorn::trips {

namespace {

constexpr std::array<resultsql::ResultQuery, 6> kAll = {
    resultsql::ResultQuery::T1, resultsql::ResultQuery::T2, resultsql::ResultQuery::T3,
    resultsql::ResultQuery::T4, resultsql::ResultQuery::T5, resultsql::ResultQuery::TurNr,
};

size_t slot(resultsql::ResultQuery q)
{
    return static_cast<size_t>(q);
}

} // namespace

ResultQueries::ResultQueries(Side side, db::Connection &system, db::Connection &user)
    : m_side(side)
    , m_system(system)
    , m_user(user)
{
    for (ResultQuery q : kAll) {
        m_queries[slot(q)] = std::make_unique<db::Dataset>(resultsql::readsResultTable(q) ? m_system : m_user);
        m_units[slot(q)] = resultsql::initialUnit(q);
        applySql(q);
    }
    // The passenger urban shares are shown with one decimal.
    if (side == Side::Passenger)
        for (const char *f : {"Part", "NOx", "SO2", "CO", "HC", "CO2", "MJ"})
            T4Query().setDisplayFormat(QLatin1String(f), QStringLiteral("#.#"));
}

ResultQueries::~ResultQueries() = default;

db::Dataset &ResultQueries::query(ResultQuery q) const
{
    return *m_queries[slot(q)];
}

int ResultQueries::unit(ResultQuery q) const
{
    return m_units[slot(q)];
}

void ResultQueries::applySql(ResultQuery q)
{
    const bool filtered = q == ResultQuery::T1 && m_chain.has_value();
    const QString sql = resultsql::querySql(m_side, q, m_units[slot(q)], filtered);
    if (filtered)
        query(q).setSql(sql, QVariantMap{{QLatin1String(resultsql::kChainParameter), *m_chain}});
    else
        query(q).setSql(sql);
}

void ResultQueries::setUnit(ResultQuery q, int unit)
{
    if (resultsql::unitCount(q) == 0 || unit < 0 || unit >= resultsql::unitCount(q))
        throw std::out_of_range("unit not offered by this result query");
    close(q);
    m_units[slot(q)] = unit;
    applySql(q);
    open(q);
}

void ResultQueries::setChainFilter(std::optional<int> turnr)
{
    close(ResultQuery::T1);
    m_chain = turnr;
    applySql(ResultQuery::T1);
    open(ResultQuery::T1);
}

QList<int> ResultQueries::chainNumbers()
{
    db::Dataset &q = TurNrQ();
    q.close();
    q.open();
    QList<int> out;
    out.reserve(q.recordCount());
    for (int i = 0; i < q.recordCount(); ++i)
        out << int(numbers::roundHalfEven(q.valueAt(i, QStringLiteral("turnr")).toDouble()));
    q.close();
    return out;
}

void ResultQueries::open(ResultQuery q)
{
    query(q).open();
}

void ResultQueries::close(ResultQuery q)
{
    query(q).close();
}

void ResultQueries::reopen(ResultQuery q)
{
    close(q);
    open(q);
}

void ResultQueries::openAll()
{
    for (ResultQuery q : kAll)
        open(q);
}

void ResultQueries::closeAll()
{
    for (ResultQuery q : kAll)
        close(q);
}

void ResultQueries::buildResults()
{
    // Every query is closed, not only those the page left open: a dataset holds its rows in
    // memory, and an open one would keep showing the previous run.
    closeAll();
    rebuildResults(m_side, m_system, m_user);
    // The queries with a row per leg wait for the result page to show their tab.
    if (m_side == Side::Freight)
        open(ResultQuery::T1);
    open(ResultQuery::T2);
}

namespace {

void resultSqlLine(Side side, int N, QString &S)
{
    if (const auto line = resultsql::legSelectLine(side, N))
        S = *line;
}

void buildFor(Side side, ResultQueries &queries)
{
    if (queries.side() != side)
        throw std::invalid_argument("result queries of the other side");
    queries.buildResults();
}

} // namespace

void PTureU::ResultSql(int N, QString &S)
{
    resultSqlLine(Side::Passenger, N, S);
}

void PTureU::BuildResults(ResultQueries &queries)
{
    buildFor(Side::Passenger, queries);
}

void GTureU::ResultSql(int N, QString &S)
{
    resultSqlLine(Side::Freight, N, S);
}

void GTureU::BuildResults(ResultQueries &queries)
{
    buildFor(Side::Freight, queries);
}

} // namespace vorn::trips
