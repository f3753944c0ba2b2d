#include "resulttable.h"

#include "resultsql.h"

#include "platform/db/connection.h"
#include "platform/errors/errors.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <cmath>
#include <vector>

namespace vorn::trips {

namespace {

void openIfClosed(db::Connection &c)
{
    if (!c.isOpen())
        c.open();
}

// Index of each alias of the data move in the SELECT's result columns.
std::vector<int> moveIndexes(Side side, const QSqlRecord &rec)
{
    std::vector<int> idx;
    for (const resultsql::MoveColumn &m : resultsql::dataMove(side)) {
        int found = -1;
        for (int i = 0; i < rec.count() && found < 0; ++i)
            if (rec.fieldName(i).compare(QLatin1String(m.alias), Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            throw DbError(QStringLiteral("Databasefejl: feltet %1 mangler i udtrækket af delture.").arg(QLatin1String(m.alias)));
        idx.push_back(found);
    }
    return idx;
}

} // namespace

void rebuildResults(Side side, db::Connection &system, db::Connection &user)
{
    const QString table = resultTableName(side);
    const QList<resultsql::MoveColumn> move = resultsql::dataMove(side);
    auto movePos = [&move](const char *column) {
        for (int i = 0; i < move.size(); ++i)
            if (qstrcmp(move[i].column, column) == 0)
                return i;
        return -1;
    };
    const int turnrAt = movePos("Turnr");
    const int delturAt = movePos("Deltur");

    // Read every computed leg first: a failure here leaves the result table as it was.
    openIfClosed(user);
    std::vector<QVector<QVariant>> rows;
    {
        QSqlQuery q = user.query(resultsql::legSelectSql(side));
        const std::vector<int> idx = moveIndexes(side, q.record());
        while (q.next()) {
            QVector<QVariant> row;
            row.reserve(int(idx.size()));
            for (int i : idx) {
                const QVariant v = q.value(i);
                if (v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble())) {
                    const QString turnr = q.value(idx[turnrAt]).toString();
                    const QString deltur = q.value(idx[delturAt]).toString();
                    q.finish();
                    throw DbError(QStringLiteral("Resultatet af tur %1 deltur %2 er ikke et endeligt tal og kan ikke gemmes.")
                                      .arg(turnr, deltur));
                }
                row << v;
            }
            rows.push_back(std::move(row));
        }
        if (q.lastError().isValid()) {
            const QString why = q.lastError().text();
            q.finish();
            throw DbError(QStringLiteral("Databasefejl: %1").arg(why));
        }
        q.finish();
    }

    openIfClosed(system);
    db::Transaction t(system);
    system.exec(resultsql::deleteResultsSql(side));
    {
        QSqlQuery ins(system.database());
        const QString sql = resultsql::insertResultSql(side);
        if (!ins.prepare(sql))
            throw DbError(QStringLiteral("Resultattabellen %1 kan ikke fyldes: %2").arg(table, ins.lastError().text()));
        for (const QVector<QVariant> &row : rows) {
            for (int i = 0; i < row.size(); ++i)
                ins.bindValue(i, row[i]);
            if (!ins.exec()) {
                const QString why = ins.lastError().text();
                ins.finish();
                throw DbError(QStringLiteral("Resultatet af tur %1 deltur %2 kan ikke gemmes i %3: %4")
                                  .arg(row[turnrAt].toString(), row[delturAt].toString(), table, why));
            }
        }
        ins.finish();
    }
    t.commit();
}

} // namespace vorn::trips
