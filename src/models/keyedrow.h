#pragma once
// One row of a small reference table by key, read with a statement prepared once and run again
// for every call, so a changed row counts at the next call. While the connection's reads are
// stable (a calculation run), a row read once is kept and not read again. The reader must be
// destroyed before its connection is closed. Shared by the road and rail models; a row they
// cannot do without is read with require(), whose errors name the table and the key.
#include "platform/errors/errors.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <unordered_map>
#include <vector>

namespace vorn::db {
class Connection;
}

namespace vorn::models {

class KeyedRow;

// A row that KeyedRow::require() did not find in a table of a vehicle's parameters (a reader
// made with RowKind::VehicleParameters): the model refuses the leg, naming its vehicle. message()
// names the table and the key.
class MissingParameters : public DataError {
public:
    using DataError::DataError;
};

// A row read by KeyedRow::require(), with what a message about one of its values needs.
class KeyedValues {
public:
    // As stored (NULL stays NULL).
    const QVariant &operator[](int column) const { return m_values[column]; }
    // The value as a number; an empty value or one that is not a number is an error (DbError)
    // naming the table, the field and the key.
    double number(int column) const;
    // The value as text; an empty (NULL) value is the same error.
    QString text(int column) const;

private:
    friend class KeyedRow;
    [[noreturn]] void noValue(int column) const;

    const KeyedRow *m_reader = nullptr;
    QVariantList m_key;
    std::vector<QVariant> m_values;
};

class KeyedRow {
public:
    // What a missing row is to the reader's users: an error in the reference data, or the lack
    // of a vehicle's parameters for the key a leg gives (MissingParameters).
    enum class RowKind { Reference, VehicleParameters };
    // Throws DbError when the table or a column does not exist.
    KeyedRow(db::Connection &connection, const QString &table, const QStringList &keys, const QStringList &columns,
             RowKind kind = RowKind::Reference);

    // The columns of the row with these key values as numbers (NULL reads 0); false when there
    // is no such row.
    bool find(const QVariantList &keyValues, std::vector<double> &out);
    // The columns as stored (NULL stays NULL); false when there is no such row.
    bool find(const QVariantList &keyValues, std::vector<QVariant> &out);
    // The row with these key values; no such row is an error (DbError, or MissingParameters for
    // a vehicle's parameters) with noRowText().
    KeyedValues require(const QVariantList &keyValues);
    // "Tabellen <table> har ingen række for <key> <value>[ og <key> <value>]."
    QString noRowText(const QVariantList &keyValues) const;

    const QString &table() const { return m_table; }
    db::Connection &connection() const { return m_connection; }
    const QString &column(int i) const { return m_columnNames.at(i); }
    // "SegmentID 12", "LitraID 3 og ReduksID 2", "ID 4, Emis CO og Load 0": the key as the
    // messages name it.
    QString keyText(const QVariantList &keyValues) const;

private:
    // The row, kept or read now; null when there is none. Valid until the next call.
    const std::vector<QVariant> *read(const QVariantList &keyValues);

    db::Connection &m_connection;
    QString m_table;
    QStringList m_keyNames;
    QStringList m_columnNames;
    RowKind m_kind;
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
    std::unordered_multimap<size_t, Kept> m_kept; // by a hash of the key values; growing it throws when memory runs out
    quint64 m_keptEpoch = 0;
};

// Rows of a KeyedRow as numbers (KeyedRow::find) under a plain integer key that the caller forms
// from the row's key values, such as an ID and the number of a code: while the connection's reads
// are stable a row read once is answered without forming its key values or looking them up;
// otherwise every call reads the row.
class KeptNumbers {
public:
    // The row's columns, nullptr when there is no such row; keyValues() gives the key values for
    // a read. Valid until the next call.
    template <class KeyValues>
    const double *find(KeyedRow &rows, quint64 key, KeyValues keyValues)
    {
        const db::Connection &c = rows.connection();
        if (!stable(c))
            return rows.find(keyValues(), m_scratch) ? m_scratch.data() : nullptr;
        auto it = m_rows.find(key);
        if (it == m_rows.end()) {
            Kept kept;
            kept.found = rows.find(keyValues(), kept.values);
            it = m_rows.emplace(key, std::move(kept)).first;
        }
        return it->second.found ? it->second.values.data() : nullptr;
    }

private:
    // True while the reads are stable, the rows of an earlier span dropped.
    bool stable(const db::Connection &c);

    struct Kept {
        bool found = false;
        std::vector<double> values;
    };
    std::unordered_map<quint64, Kept> m_rows;
    quint64 m_epoch = 0;
    std::vector<double> m_scratch;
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
