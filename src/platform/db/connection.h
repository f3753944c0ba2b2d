#pragma once
// One SQLite database file behind a named Qt connection.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;

namespace vorn::db {

class Connection {
public:
    // name: unique among the program's connections.
    explicit Connection(const QString &name);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &name() const { return m_name; }

    // The file; takes effect at the next open().
    void setDatabasePath(const QString &path);
    const QString &databasePath() const { return m_path; }

    // Opens the file (an existing one only; SQLite would create a missing file).
    void open();
    void close();
    bool isOpen() const;

    QSqlDatabase database() const;

    // Runs one statement with bound values; throws DbError on failure.
    void exec(const QString &sql, const QVariantList &values = {});
    // Prepares and runs a query with bound values; the caller reads it. Throws DbError.
    QSqlQuery query(const QString &sql, const QVariantList &values = {});

    bool hasTable(const QString &table) const;
    // Column names in table order, as declared.
    QStringList columns(const QString &table) const;

    // Transactions nest: only the outermost begin/commit touch the database.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

private:
    QString m_name;
    QString m_path;
    int m_depth = 0;
    bool m_rollbackOnly = false;
};

// Commits when told to, rolls back when left without commit (also through an exception).
class Transaction {
public:
    explicit Transaction(Connection &c) : m_c(c) { m_c.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Connection &m_c;
    bool m_done = false;
};

// Quotes an identifier for SQL text. Callers check names against the table's columns first.
QString quoteIdent(const QString &name);

} // namespace vorn::db
