#include "keyedrow.h"

#include "platform/db/connection.h"
#include "platform/errors/errors.h"

#include <QSqlError>
#include <algorithm>

namespace vorn::models {

KeyedRow::KeyedRow(db::Connection &connection, const QString &table, const QStringList &keys, const QStringList &columns,
                   RowKind kind)
    : m_connection(connection), m_table(table), m_keyNames(keys), m_columnNames(columns), m_kind(kind),
      m_columns(int(columns.size()))
{
    if (!m_connection.isOpen())
        m_connection.open();
    if (!m_connection.hasTable(table))
        throw DbError(QStringLiteral("Tabellen %1 findes ikke i databasen %2.").arg(table, m_connection.databasePath()));
    const QStringList existing = m_connection.columns(table);
    auto checked = [&](const QString &name) {
        for (const QString &c : existing)
            if (c.compare(name, Qt::CaseInsensitive) == 0)
                return db::quoteIdent(c);
        throw DbError(QStringLiteral("Feltet %1 findes ikke i tabellen %2.").arg(name, table));
    };
    QStringList select;
    for (const QString &c : columns)
        select << checked(c);
    QStringList where;
    for (const QString &k : keys)
        where << checked(k) + QStringLiteral("=?");
    m_sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                .arg(select.join(QLatin1Char(',')), db::quoteIdent(table), where.join(QStringLiteral(" AND ")));
}

namespace {

// Equal key values hash alike: a text by its text, a number by its whole part, as toLongLong
// gives it (an int or a long long read directly, the common keys).
size_t keyPartHash(const QVariant &k)
{
    switch (k.typeId()) {
    case QMetaType::QString:
        return qHash(*static_cast<const QString *>(k.constData()));
    case QMetaType::Int:
        return qHash(qint64(*static_cast<const int *>(k.constData())));
    case QMetaType::LongLong:
        return qHash(*static_cast<const qint64 *>(k.constData()));
    default:
        return qHash(k.toLongLong());
    }
}

} // namespace

const std::vector<QVariant> *KeyedRow::read(const QVariantList &keyValues)
{
    const bool keep = m_connection.readsStable();
    size_t keyHash = 0;
    if (keep) {
        if (m_keptEpoch != m_connection.readEpoch()) {
            m_kept.clear();
            m_keptEpoch = m_connection.readEpoch();
        }
        for (const QVariant &k : keyValues)
            keyHash = keyHash * 31 + keyPartHash(k);
        for (auto [it, end] = m_kept.equal_range(keyHash); it != end; ++it)
            if (it->second.key == keyValues)
                return it->second.found ? &it->second.values : nullptr;
    }
    bool found = false;
    bool native = m_connection.handle() != nullptr;
    for (const QVariant &k : keyValues)
        native = native && db::bindsLikeQt(k);
    if (native) {
        // On SQLite's handle, as Qt's driver reads it: SQLite reports a lack of memory, where
        // Qt's driver may not survive it.
        m_row.assign(m_columns, QVariant());
        m_connection.eachRow(m_sql, keyValues, [&](sqlite3_stmt *st) {
            found = true;
            for (int i = 0; i < m_columns; ++i)
                m_row[i] = db::columnLikeQt(st, i);
            return false;
        });
    } else {
        if (!m_prepared || m_preparedOpening != m_connection.opening()) {
            m_preparedOpening = m_connection.opening();
            m_query = QSqlQuery(m_connection.database());
            m_query.setForwardOnly(true);
            if (!m_query.prepare(m_sql)) {
                db::throwIfNoMemory(m_query.lastError());
                throw DbError(db::statementFailure(m_query.lastError(), m_sql));
            }
            m_prepared = true;
        }
        for (int i = 0; i < keyValues.size(); ++i)
            m_query.bindValue(i, keyValues.at(i));
        if (!m_query.exec()) {
            db::throwIfNoMemory(m_query.lastError());
            throw DbError(QStringLiteral("Databasefejl: %1").arg(db::sqlReason(m_query.lastError())));
        }
        found = m_query.next();
        m_row.assign(m_columns, QVariant());
        if (found)
            for (int i = 0; i < m_columns; ++i)
                m_row[i] = m_query.value(i);
        m_query.finish();
    }
    if (!keep)
        return found ? &m_row : nullptr;
    auto it = m_kept.emplace(keyHash, Kept{keyValues, found, m_row});
    return found ? &it->second.values : nullptr;
}

bool KeyedRow::find(const QVariantList &keyValues, std::vector<double> &out)
{
    const std::vector<QVariant> *row = read(keyValues);
    out.assign(m_columns, 0.0);
    if (row)
        for (int i = 0; i < m_columns; ++i)
            out[i] = (*row)[i].toDouble();
    return row != nullptr;
}

bool KeyedRow::find(const QVariantList &keyValues, std::vector<QVariant> &out)
{
    const std::vector<QVariant> *row = read(keyValues);
    if (row)
        out = *row;
    else
        out.assign(m_columns, QVariant());
    return row != nullptr;
}

KeyedValues KeyedRow::require(const QVariantList &keyValues)
{
    const std::vector<QVariant> *row = read(keyValues);
    if (!row && m_kind == RowKind::VehicleParameters)
        throw MissingParameters(noRowText(keyValues));
    if (!row)
        throw DbError(noRowText(keyValues));
    KeyedValues v;
    v.m_reader = this;
    v.m_key = keyValues;
    v.m_values = *row;
    return v;
}

QString KeyedRow::noRowText(const QVariantList &keyValues) const
{
    return QStringLiteral("Tabellen %1 har ingen række for %2.").arg(m_table, keyText(keyValues));
}

QString KeyedRow::keyText(const QVariantList &keyValues) const
{
    QString text;
    const int n = int(std::min(keyValues.size(), m_keyNames.size()));
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += i == n - 1 ? QStringLiteral(" og ") : QStringLiteral(", ");
        text += m_keyNames.at(i) + QLatin1Char(' ') + keyValues.at(i).toString();
    }
    return text;
}

void KeyedValues::noValue(int column) const
{
    throw DbError(QStringLiteral("Tabellen %1 har ingen værdi i feltet %2 for %3.")
                      .arg(m_reader->table(), m_reader->column(column), m_reader->keyText(m_key)));
}

double KeyedValues::number(int column) const
{
    const QVariant &v = m_values.at(column);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (v.isNull() || !ok)
        noValue(column);
    return d;
}

QString KeyedValues::text(int column) const
{
    const QVariant &v = m_values.at(column);
    if (v.isNull())
        noValue(column);
    return v.toString();
}

bool KeptNumbers::stable(const db::Connection &c)
{
    if (!c.readsStable())
        return false;
    if (m_epoch != c.readEpoch()) {
        m_rows.clear();
        m_epoch = c.readEpoch();
    }
    return true;
}

ReadScope::ReadScope(db::Connection &connection) : m_connection(connection)
{
    // While reads are stable the rows are kept after their first read: no lock is needed.
    if (!m_connection.inTransaction() && !m_connection.readsStable()) {
        m_connection.begin();
        m_started = true;
    }
}

ReadScope::~ReadScope()
{
    if (!m_started)
        return;
    try {
        m_connection.commit(); // nothing was written
    } catch (const std::exception &) {
    }
}

} // namespace vorn::models
