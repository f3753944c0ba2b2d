// How the dataset writes a row: the statement for the changed columns, bound on SQLite's handle
// as Qt binds; and single rows read by key.
#include "dataset.h"

#include "connection.h"
#include "platform/errors/errors.h"
#include "platform/numbers/numbers.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace vorn::db {

void Dataset::post()
{
    requireActive();
    if (!isEditing())
        return;
    emit updateRecord(); // bound controls write their text; may throw

    const int rowIndex = rowIndexAtCursor();
    const bool inserting = m_state == DsState::Insert;
    Row &row = m_rows[rowIndex];
    // Only the fields the edit holds are looked at, besides the required ones it left; the
    // buffers are the dataset's own, kept from post to post.
    static const QVariant no(false);
    m_postFields.clear();
    m_postCells.clear();
    m_postValues.clear();
    bool keyChanged = inserting;
    const int n = fieldCount();
    for (int i = 0; i < n; ++i) {
        const FieldInfo &f = m_fields[i];
        if (!m_bufferHas[i]) {
            // Not touched: stays as stored.
            if (f.required && cellKind(row.cells, i) == KNull)
                throw DbError(QStringLiteral("Feltet %1 skal udfyldes.").arg(f.name));
            continue;
        }
        const QVariant *value = &m_buffer[i];
        if (f.type == FieldType::Boolean && value->isNull())
            value = &no;
        if (f.required && value->isNull())
            throw DbError(QStringLiteral("Feltet %1 skal udfyldes.").arg(f.name));
        const Cell cell = encode(*value);
        if (!inserting && sameCell(cell, cellAt(row.cells, i)))
            continue;
        // Nothing non-finite is written (a value read so from a file is left where it is).
        if ((f.type == FieldType::Double || f.type == FieldType::Single) && !value->isNull()
            && isNumericValue(*value) && !std::isfinite(value->toDouble()))
            throw DbError(QStringLiteral("Feltet %1 har en ugyldig værdi.").arg(f.name));
        m_postFields.push_back(i);
        m_postCells.push_back(cell);
        m_postValues.push_back(value);
        if (!keyChanged && std::find(m_orderIdx.begin(), m_orderIdx.end(), i) != m_orderIdx.end())
            keyChanged = true;
    }
    qint64 rowid = row.rowid;
    if (inserting || !m_postFields.empty()) {
        // The row's new storage is made before the write: when memory runs out, nothing is
        // written and the edit stays. When inserting, every field is in the edit, in field order.
        const size_t words = inserting ? packRow(m_postCells.data()) : packPatch(row, m_postFields, m_postCells);
        quint64 *place = placeFor(row, words);
        try {
            rowid = writeRow(inserting, m_postFields, m_postValues, rowid);
        } catch (...) {
            if (place != row.cells)
                releaseRow(place);
            throw;
        }
        settleRow(row, place, words);
    }
    row.rowid = rowid;
    ++m_generation;
    dropEdit();
    m_modified = false;
    m_state = DsState::Browse;
    const int placed = keyChanged ? placeRow(rowIndex) : rowIndex;
    if ((keyChanged || m_filtered) && viewHoldsAllRows()) {
        // The view stays every row: the posted row is current where it now is.
        ++m_generation;
        m_cur = placed;
    } else if (keyChanged || m_filtered) {
        const int oldCur = m_cur;
        rebuildView(placed);
        bool visible = false;
        for (size_t i = 0; i < m_view.size(); ++i)
            if (m_view[i] == placed) {
                m_cur = int(i);
                visible = true;
            }
        if (!visible)
            m_cur = m_view.empty() ? -1 : std::clamp(oldCur, 0, int(m_view.size()) - 1);
    }
    m_bof = m_eof = m_view.empty();
    emit stateChanged();
    emit afterPost();
    notifyRecord();
}

QString Dataset::writeSql(bool inserting, const std::vector<int> &changed) const
{
    if (inserting) {
        QStringList cols;
        QStringList marks;
        for (int i : changed) {
            cols << quoteIdent(m_fields[i].name);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdent(m_table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    }
    QStringList sets;
    for (int i : changed)
        sets << quoteIdent(m_fields[i].name) + QStringLiteral("=?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(quoteIdent(m_table), sets.join(QLatin1Char(',')));
}

qint64 Dataset::writeRow(bool inserting, const std::vector<int> &changed, const std::vector<const QVariant *> &values, qint64 rowid)
{
    const auto bound = [&](size_t k) {
        const QVariant &v = *values[k];
        return m_fields[changed[k]].type == FieldType::Boolean ? QVariant(v.toBool() ? 1 : 0) : v;
    };
    const auto fail = [&](const QSqlError &error) { throwStatementError(error, m_connection.databasePath()); };
    bool native = m_connection.isOpen() && m_connection.handle();
    for (size_t k = 0; k < changed.size() && native; ++k)
        native = bindsLikeQt(*values[k]);
    if (!native) {
        // Values Qt binds through their text: Qt's own statement writes them.
        QSqlQuery q(m_connection.database());
        const QString sql = writeSql(inserting, changed);
        if (!q.prepare(sql))
            throw DbError(statementFailure(q.lastError(), sql));
        int pos = 0;
        for (size_t k = 0; k < changed.size(); ++k)
            q.bindValue(pos++, bound(k));
        if (!inserting)
            q.bindValue(pos, rowid);
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            q.finish();
            fail(error);
        }
        if (inserting)
            rowid = q.lastInsertId().toLongLong();
        q.finish();
        return rowid;
    }

    // Only what changed is written; the statement for a set of columns is prepared once and
    // runs on Qt's own handle, inside its transaction.
    if (m_statementsEpoch != m_connection.statementsEpoch() || m_statementsFields != m_fieldsGeneration) {
        m_statements.clear();
        m_statementsEpoch = m_connection.statementsEpoch();
        m_statementsFields = m_fieldsGeneration;
    }
    QByteArray &key = m_writeKey; // kept: no allocation per post
    key.resize(1 + 2 * qsizetype(changed.size()));
    char *k = key.data();
    *k++ = inserting ? 'I' : 'U';
    for (int i : changed) {
        *k++ = char(i & 0xFF);
        *k++ = char(i >> 8);
    }
    const auto kept = m_statements.find(key);
    sqlite3_stmt *st = kept == m_statements.end() ? nullptr : kept->second;
    if (!st) {
        st = m_connection.statement(writeSql(inserting, changed));
        // Preparing may have finalised the connection's older statements.
        if (m_statementsEpoch != m_connection.statementsEpoch()) {
            m_statements.clear();
            m_statementsEpoch = m_connection.statementsEpoch();
        }
        m_statements.emplace(key, st); // the connection owns it, kept here or not
    }
    sqlite3 *h = m_connection.handle();
    const StatementReset reset(st);
    int rc = SQLITE_OK;
    int pos = 1;
    for (size_t k = 0; k < changed.size(); ++k) {
        if (m_fields[changed[k]].type == FieldType::Boolean)
            bindLikeQt(st, pos++, bound(k), rc);
        else
            bindLikeQt(st, pos++, *values[k], rc);
        if (rc != SQLITE_OK)
            fail(sqliteError(h, rc));
    }
    if (!inserting && (rc = sqlite3_bind_int64(st, pos, rowid)) != SQLITE_OK)
        fail(sqliteError(h, rc));
    rc = sqlite3_step(st);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(sqliteError(h, rc));
    if (inserting)
        rowid = sqlite3_last_insert_rowid(h);
    return rowid;
}

void Dataset::clearStatements()
{
    m_statements.clear();
}

KeyedLookup::KeyedLookup(Connection &connection, const QString &table, const QStringList &keyFields)
    : m_connection(connection), m_table(table), m_keys(keyFields)
{
    if (!m_connection.isOpen())
        m_connection.open();
    if (!m_connection.hasTable(table))
        throw DbError(QStringLiteral("Tabellen %1 findes ikke i databasen %2.").arg(table, m_connection.databasePath()));
    m_columns = m_connection.columns(table);
    QStringList where;
    for (const QString &k : keyFields) {
        bool known = false;
        for (const QString &c : m_columns)
            known = known || c.compare(k, Qt::CaseInsensitive) == 0;
        if (!known)
            throw DbError(QStringLiteral("Feltet %1 findes ikke i tabellen %2.").arg(k, table));
        where << quoteIdent(k) + QStringLiteral("=?");
    }
    m_sql = QStringLiteral("SELECT * FROM %1 WHERE %2 LIMIT 1").arg(quoteIdent(table), where.join(QStringLiteral(" AND ")));
}

QVariantMap KeyedLookup::find(const QVariantList &keyValues) const
{
    QVariantMap out;
    bool native = m_connection.isOpen() && m_connection.handle();
    for (const QVariant &v : keyValues)
        native = native && bindsLikeQt(v);
    // A row read on the connection's kept statement: no SQL is compiled per look-up.
    if (native && keyValues.size() == m_keys.size()) {
        m_connection.eachRow(m_sql, keyValues, [&](sqlite3_stmt *st) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) // named as Qt's driver names them
                out.insert(QString::fromUtf8(sqlite3_column_name(st, i)).remove(QLatin1Char('"')), columnLikeQt(st, i));
            return false;
        });
        return out;
    }
    QSqlQuery q = m_connection.query(m_sql, keyValues);
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            out.insert(rec.fieldName(i), q.value(i));
    }
    q.finish();
    return out;
}

QVariant KeyedLookup::value(const QVariantList &keyValues, const QString &field) const
{
    const QVariantMap row = find(keyValues);
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    bool known = false;
    for (const QString &c : m_columns)
        known = known || c.compare(field, Qt::CaseInsensitive) == 0;
    if (!known)
        throw DbError(QStringLiteral("Feltet %1 findes ikke i tabellen %2.").arg(field, m_table));
    return QVariant();
}

} // namespace vorn::db
