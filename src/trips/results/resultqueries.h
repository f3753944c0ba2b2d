#pragma once
// The result queries of one side's trip window as read-only datasets: T1Query (per means of
// transport), T2Query (per chain), T3Query (per leg), TurNrQ (chain numbers) on the system
// database, T4Query (urban share per leg) and T5Query (assumptions per leg) on the user database.
// Grids, charts, export and reports read these datasets.
#include "resultsql.h"

#include "common/side.h"

#include <QList>
#include <array>
#include <memory>
#include <optional>

namespace vorn::db {
class Connection;
class Dataset;
} // namespace vorn::db

namespace vorn::trips {

class ResultQueries {
public:
    using ResultQuery = resultsql::ResultQuery;

    // system: the connection VORNData; user: VORNUser (working database or scenario file).
    ResultQueries(Side side, db::Connection &system, db::Connection &user);
    ~ResultQueries();
    ResultQueries(const ResultQueries &) = delete;
    ResultQueries &operator=(const ResultQueries &) = delete;

    Side side() const { return m_side; }
    // The system database, whose reference tables the queries' texts may name.
    db::Connection &system() const { return m_system; }

    db::Dataset &query(ResultQuery q) const;
    db::Dataset &T1Query() const { return query(ResultQuery::T1); }
    db::Dataset &T2Query() const { return query(ResultQuery::T2); }
    db::Dataset &T3Query() const { return query(ResultQuery::T3); }
    db::Dataset &T4Query() const { return query(ResultQuery::T4); }
    db::Dataset &T5Query() const { return query(ResultQuery::T5); }
    db::Dataset &TurNrQ() const { return query(ResultQuery::TurNr); }

    // Unit lines of T1, T2 (items 0..3) and T3 (items 0..4); a new window starts with 0, 0, 2.
    int unit(ResultQuery q) const;
    // Closes the query, rewrites its unit lines and opens it again. Throws std::out_of_range for
    // a unit the query does not offer.
    void setUnit(ResultQuery q, int unit);

    // Chain filter of T1: one chain (bound as a parameter) or all chains.
    std::optional<int> chainFilter() const { return m_chain; }
    // Closes T1Query, sets or removes the filter and opens it again.
    void setChainFilter(std::optional<int> turnr);

    // The chain numbers of the result table, ascending, each once (opens and closes TurNrQ).
    QList<int> chainNumbers();

    void open(ResultQuery q);
    void close(ResultQuery q);
    // Reads the rows again (close and open).
    void reopen(ResultQuery q);
    void openAll();
    void closeAll();

    // The rebuild of a calculation run: closes the queries, rebuilds the result table (one
    // transaction; a DbError leaves the previous rows) and opens the queries the side opens
    // after a run (passenger T2Query; freight T1Query and T2Query). The queries with a row per
    // leg (T3Query..T5Query) are opened by the result page for the tab it shows.
    void buildResults();

private:
    void applySql(ResultQuery q);

    Side m_side;
    db::Connection &m_system;
    db::Connection &m_user;
    std::array<std::unique_ptr<db::Dataset>, 6> m_queries;
    std::array<int, 6> m_units{};
    std::optional<int> m_chain;
};

// The twins' entry points.
namespace PTureU {
// S := line N (101..114) of the per-leg SELECT of the passenger side; other N leave S unchanged.
void ResultSql(int N, QString &S);
// queries must belong to the passenger side.
void BuildResults(ResultQueries &queries);
} // namespace PTureU

namespace GTureU {
void ResultSql(int N, QString &S);
void BuildResults(ResultQueries &queries);
} // namespace GTureU

} // namespace vorn::trips
