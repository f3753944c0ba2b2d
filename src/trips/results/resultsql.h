#pragma once
// SQL text of the result table rebuild and of the result queries, per side. Pure: no database
// is touched here, so every text can be built and checked on its own.
#include "common/side.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vorn::trips::resultsql {

// The result queries of a trip window. T1..T3 and TurNr read the result table (system
// database), T4 and T5 the leg table (the side's user database).
enum class ResultQuery { T1, T2, T3, T4, T5, TurNr };

// Name of the bound parameter of the chain filter of T1.
inline constexpr const char *kChainParameter = ":Turnr";

// Number of unit lines a query offers: 4 for T1 and T2, 5 for T3, 0 for the others.
int unitCount(ResultQuery query);
// The unit a new window starts with: 0 for T1 and T2, 2 for T3 (the chain's own persons or
// load), 0 for the others.
int initialUnit(ResultQuery query);
// Whether the query reads the result table (system connection) rather than the leg table.
bool readsResultTable(ResultQuery query);

// Line n (101..114) of the per-leg SELECT over the leg table; nullopt for any other n.
std::optional<QString> legSelectLine(Side side, int n);
// Lines 101..114 joined: one row per leg whose EmisCalc is set (any non-zero value).
QString legSelectSql(Side side);

// The data move from the per-leg SELECT into the result table: the SELECT's alias and the
// result column it fills, in the order of the result table.
struct MoveColumn {
    const char *alias;
    const char *column;
};
QList<MoveColumn> dataMove(Side side);

QString deleteResultsSql(Side side);
// INSERT with one '?' per column of dataMove(side), in that order.
QString insertResultSql(Side side);

// The query's SQL as numbered lines (line 0 the SELECT head; for T1..T3 lines 1 and 2 the unit
// lines, for T1 line 4 the chain filter line, empty without a filter). unit is ignored by T4,
// T5 and TurNr. The chain filter binds kChainParameter; only T1 can be filtered.
// Throws std::out_of_range for a unit the query does not offer and std::invalid_argument for a
// chain filter on another query than T1.
QStringList queryLines(Side side, ResultQuery query, int unit, bool chainFilter = false);
QString querySql(Side side, ResultQuery query, int unit, bool chainFilter = false);
inline QString querySql(Side side, ResultQuery query)
{
    return querySql(side, query, initialUnit(query), false);
}

} // namespace vorn::trips::resultsql
