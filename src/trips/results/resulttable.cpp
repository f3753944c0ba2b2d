#include "resulttable.h"

#include "resultsql.h"

#include "platform/db/connection.h"
#include "platform/errors/errors.h"

#include <QStringList>

namespace vorn::trips {

namespace {

void openIfClosed(db::Connection &c)
{
    if (!c.isOpen())
        c.open();
}

} // namespace

void rebuildResults(Side side, db::Connection &system, db::Connection &user)
{
    const QString table = resultTableName(side);
    const QList<resultsql::MoveColumn> move = resultsql::dataMove(side);
    QStringList columns;
    QStringList aliases;
    QStringList legNumbers; // a total that is not a finite number, in the leg query's names
    QStringList resultNumbers; // the same in the result table's names
    for (const resultsql::MoveColumn &m : move) {
        columns << QLatin1String(m.column);
        aliases << QLatin1String(m.alias);
        if (qstrcmp(m.column, "Turnr") != 0 && qstrcmp(m.column, "Deltur") != 0 && qstrcmp(m.column, "Kaede_Txt") != 0
            && qstrcmp(m.column, "Trip_Txt") != 0 && qstrcmp(m.column, "LandBy") != 0 && qstrcmp(m.column, "TranspM") != 0) {
            legNumbers << QStringLiteral("abs(%1) > 1.7976931348623157e308").arg(QLatin1String(m.alias));
            resultNumbers << QStringLiteral("abs(%1) > 1.7976931348623157e308").arg(QLatin1String(m.column));
        }
    }

    // The legs are read where they lie: the user database is attached to the system database,
    // whose tables have other names than the leg tables, so the leg query runs as it is.
    openIfClosed(user);
    openIfClosed(system);
    if (system.inTransaction())
        throw DbError(QStringLiteral("Resultattabellen %1 kan ikke dannes midt i en anden ændring af systemdatabasen.").arg(table));
    const QString legs = resultsql::legSelectSql(side);
    system.exec(QStringLiteral("ATTACH DATABASE ? AS vornlegs"), {user.databasePath()});
    struct Detach {
        db::Connection &c;
        ~Detach()
        {
            try {
                c.exec(QStringLiteral("DETACH DATABASE vornlegs"));
            } catch (const std::exception &) {
            }
        }
    } detach{system};

    // Run on SQLite's own handle: Qt SQL would only add its cost to these statements.
    const auto run = [&system](const QString &sql) { system.eachRow(sql, {}, [](sqlite3_stmt *) { return true; }); };
    // One transaction: a failure leaves the result table as it was.
    db::Transaction t(system);
    run(resultsql::deleteResultsSql(side));
    // The rows go in by chain and leg number: the per-leg result query reads them in the order
    // of their row numbers. The table was just emptied, so those count up from 1.
    run(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) ORDER BY turnr, deltur")
            .arg(table, columns.join(QStringLiteral(", ")), aliases.join(QStringLiteral(", ")), legs));
    // A total that is not a finite number is never stored. The rows just written are checked,
    // not the legs before them: one pass over the legs instead of two. The transaction is
    // rolled back on the way out.
    bool finite = true;
    system.eachRow(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table, resultNumbers.join(QStringLiteral(" OR "))), {},
                   [&](sqlite3_stmt *) { return finite = false; });
    if (!finite) {
        // The leg is named as the leg table holds its numbers.
        QString turnr;
        QString deltur;
        system.eachRow(QStringLiteral("SELECT turnr, deltur FROM (%1) WHERE %2 LIMIT 1").arg(legs, legNumbers.join(QStringLiteral(" OR "))),
                       {}, [&](sqlite3_stmt *st) {
                           turnr = db::columnLikeQt(st, 0).toString();
                           deltur = db::columnLikeQt(st, 1).toString();
                           return false;
                       });
        throw DbError(QStringLiteral("Resultatet af tur %1 deltur %2 er ikke et endeligt tal og kan ikke gemmes.").arg(turnr, deltur));
    }
    t.commit();
}

} // namespace vorn::trips
