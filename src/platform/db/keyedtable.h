#pragma once
// A large table that is only read by key: "opening" it checks the table and prepares the keyed
// SELECT; no rows are loaded.
#include "dataset.h"

#include <memory>

namespace vorn::db {

class KeyedTable {
public:
    KeyedTable(Connection &connection, const QString &table, const QStringList &keyFields)
        : m_connection(connection), m_table(table), m_keys(keyFields)
    {
    }

    // Throws DbError when the table or a key field does not exist.
    void open()
    {
        if (!m_lookup)
            m_lookup = std::make_unique<KeyedLookup>(m_connection, m_table, m_keys);
    }
    void close() { m_lookup.reset(); }
    bool isActive() const { return m_lookup != nullptr; }
    const QString &tableName() const { return m_table; }

    QVariantMap find(const QVariantList &keyValues)
    {
        open();
        return m_lookup->find(keyValues);
    }
    QVariant value(const QVariantList &keyValues, const QString &field)
    {
        open();
        return m_lookup->value(keyValues, field);
    }

private:
    Connection &m_connection;
    QString m_table;
    QStringList m_keys;
    std::unique_ptr<KeyedLookup> m_lookup;
};

} // namespace vorn::db
