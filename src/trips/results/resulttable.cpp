#include "resulttable.h"

#include "resultsql.h"

#include "platform/db/connection.h"
#include "platform/errors/errors.h"

#include <QSqlQuery>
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
    QStringList numbers;
    for (const resultsql::MoveColumn &m : move) {
        columns << QLatin1String(m.column);
        aliases << QLatin1String(m.alias);
        if (qstrcmp(m.column, "Turnr") != 0 && qstrcmp(m.column, "Deltur") != 0 && qstrcmp(m.column, "Kaede_Txt") != 0
            && qstrcmp(m.column, "Trip_Txt") != 0 && qstrcmp(m.column, "LandBy") != 0 && qstrcmp(m.column, "TranspM") != 0)
            numbers << QStringLiteral("abs(%1) > 1.7976931348623157e308").arg(QLatin1String(m.alias));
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

    // A total that is not a finite number is never stored.
    {
        QSqlQuery q = system.query(QStringLiteral("SELECT turnr, deltur FROM (%1) WHERE %2 LIMIT 1")
                                       .arg(legs, numbers.join(QStringLiteral(" OR "))));
        if (q.next()) {
            const QString turnr = q.value(0).toString();
            const QString deltur = q.value(1).toString();
            q.finish();
            throw DbError(QStringLiteral("Resultatet af tur %1 deltur %2 er ikke et endeligt tal og kan ikke gemmes.").arg(turnr, deltur));
        }
        q.finish();
    }
    // One transaction: a failure leaves the result table as it was.
    db::Transaction t(system);
    system.exec(resultsql::deleteResultsSql(side));
    system.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4)")
                    .arg(table, columns.join(QStringLiteral(", ")), aliases.join(QStringLiteral(", ")), legs));
    t.commit();
}

} // namespace vorn::trips
