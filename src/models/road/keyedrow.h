#pragma once
// One row of a small reference table by key, read with a statement prepared once and run again
// for every call, so a changed row counts at the next call. While the connection's reads are
// stable (a calculation run), a row read once is kept and not read again. The reader must be
// destroyed before its connection is closed.
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace vorn::db {
class Connection;
}

namespace vorn::models {

class KeyedRow {
public:
    // Throws DbError when the table or a column does not exist.
    KeyedRow(db::Connection &connection, const QString &table, const QStringList &keys, const QStringList &columns);

    // The columns of the row with these key values as numbers (NULL reads 0); false when there
    // is no such row.
    bool find(const QVariantList &keyValues, std::vector<double> &out);
    // The columns as stored (NULL stays NULL); false when there is no such row.
    bool find(const QVariantList &keyValues, std::vector<QVariant> &out);

private:
    // The row, kept or read now; null when there is none. Valid until the next call.
    const std::vector<QVariant> *read(const QVariantList &keyValues);

    db::Connection &m_connection;
    QString m_sql;
    QSqlQuery m_query;
    bool m_prepared = false;
    quint64 m_preparedOpening = 0;
    int m_columns = 0;
    struct Kept {
        QVariantList key;
        bool found = false;
        std::vector<QVariant> values;
    };
    std::vector<QVariant> m_row;
    QMultiHash<size_t, Kept> m_kept; // by a hash of the key values
    quint64 m_keptEpoch = 0;
};

// Holds one read transaction on a connection for its life, so that many keyed reads share one
// file lock instead of taking it each time. Does nothing inside a transaction of the caller or
// while the connection's reads are stable (the rows are kept then).
class ReadScope {
public:
    explicit ReadScope(db::Connection &connection);
    ~ReadScope();
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;

private:
    db::Connection &m_connection;
    bool m_started = false;
};

} // namespace vorn::models
