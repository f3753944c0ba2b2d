#pragma once
// One SQLite database file behind a named Qt connection.
#include "platform/errors/errors.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <unordered_map>

class QSqlError;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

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

    // Opens the file (an existing one only; SQLite would create a missing file) in the journal
    // mode VORN works in.
    void open();
    // Opens the file for reading only: no byte of it changes and nothing is made beside it. A
    // crash journal or write-ahead log beside it is neither played back nor read: settle such a
    // file (or a copy of it) first.
    void openReadOnly();
    void close();
    bool isOpen() const;

    QSqlDatabase database() const;
    // Counts the openings; a statement prepared under one opening is void after the next.
    quint64 opening() const { return m_opening; }

    // SQLite's own handle under Qt's connection, nullptr while closed: what runs on it shares
    // Qt's transaction and sees Qt's uncommitted writes.
    sqlite3 *handle() const { return m_handle; }
    // A statement on that handle, prepared once and kept until the connection closes (the caller
    // resets it after each use). Throws DbError when it cannot be prepared.
    sqlite3_stmt *statement(const QString &sql) const;
    // Runs such a statement with values bound as Qt binds them (each must pass bindsLikeQt) and
    // hands each row to row() until it returns false; the statement is reset however it ends.
    // Throws WriteError or DbError.
    void eachRow(const QString &sql, const QVariantList &values, const std::function<bool(sqlite3_stmt *)> &row) const;
    // Changes whenever kept statements are finalised: a statement taken under one value stays
    // valid while the value lasts.
    quint64 statementsEpoch() const { return m_statementsEpoch; }

    // Runs one statement with bound values; throws DbError on failure.
    void exec(const QString &sql, const QVariantList &values = {});
    // Prepares and runs a query with bound values; the caller reads it. Throws DbError.
    QSqlQuery query(const QString &sql, const QVariantList &values = {});

    bool hasTable(const QString &table) const;
    // Column names in table order, as declared.
    QStringList columns(const QString &table) const;

    // While a StableReads scope is held, a reader may keep what it read: the program changes no
    // reference row of this database until the scope ends (a calculation run holds one on the
    // system database). readEpoch() changes whenever what was read may have changed.
    class StableReads {
    public:
        explicit StableReads(Connection &c) : m_c(c) { ++m_c.m_stableReads; }
        ~StableReads()
        {
            if (--m_c.m_stableReads == 0)
                ++m_c.m_readEpoch;
        }
        StableReads(const StableReads &) = delete;
        StableReads &operator=(const StableReads &) = delete;

    private:
        Connection &m_c;
    };
    bool readsStable() const { return m_stableReads > 0; }
    quint64 readEpoch() const { return m_readEpoch + m_opening; }

    // Transactions nest: only the outermost begin/commit touch the database.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }
    // SQLite ended our transaction on its own (a full disk, no memory): what it held is rolled
    // back, and further statements would each be stored on their own.
    bool transactionLost() const;

private:
    void openFile(bool readOnly);
    // Finalised before Qt closes the file: SQLite keeps a file with live statements open.
    void finalizeStatements() const;
    // Runs SQL without values or rows on the handle; false with SQLite's error when it fails.
    bool runOnHandle(const char *sql, QSqlError &error);
    // COMMIT (a ROLLBACK after it when it fails) or ROLLBACK; error is set when it failed.
    void endTransaction(bool commit, QSqlError &error);

    QString m_name;
    QString m_path;
    sqlite3 *m_handle = nullptr;
    mutable std::unordered_map<QString, sqlite3_stmt *> m_statements;
    mutable quint64 m_statementsEpoch = 0;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    quint64 m_opening = 0;
    int m_stableReads = 0;
    quint64 m_readEpoch = 0;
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

// The reason of a failed SQLite call for the end of a Danish message: Danish words for the usual
// causes (a full disk, a read-only or damaged file, no memory), SQLite's own for the rare ones.
QString sqlReason(const QSqlError &error);
// True when SQLite failed for want of memory.
bool isNoMemory(const QSqlError &error);
// Throws OutOfMemoryError when SQLite failed for want of memory.
void throwIfNoMemory(const QSqlError &error);

// A failed SQLite call on the handle as Qt's driver reports it (SQLite's text and code).
QSqlError sqliteError(sqlite3 *handle, int code);
// "Databasefejl: <reason>" for a statement that could not be prepared, with its text to find the
// fault by; without it when SQLite ran out of memory, which no statement text explains.
QString statementFailure(const QSqlError &error, const QString &sql);

// Binds a value on a statement as Qt's SQLite driver binds it, setting rc to SQLite's answer;
// false (nothing bound) for a kind Qt binds through its text (bytes, dates and the like).
bool bindLikeQt(sqlite3_stmt *st, int position, const QVariant &value, int &rc);
bool bindsLikeQt(const QVariant &value);
// Resets a kept statement and clears its values however the scope ends: no statement stays
// active on the file.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt *st) : m_st(st) {}
    ~StatementReset();
    StatementReset(const StatementReset &) = delete;
    StatementReset &operator=(const StatementReset &) = delete;

private:
    sqlite3_stmt *m_st;
};
// A column of a statement's current row as Qt's SQLite driver reads it.
QVariant columnLikeQt(sqlite3_stmt *st, int column);
// A failed statement as Qt SQL's callers report it: OutOfMemoryError without memory, WriteError
// naming the file when the file or the machine failed, else DbError.
[[noreturn]] void throwStatementError(const QSqlError &error, const QString &path);

// True when SQLite failed for the file or the machine (busy, no memory, read-only, disk error,
// damaged file, full disk), not for the row's own values.
bool isStorageFailure(const QSqlError &error);

// Quotes an identifier for SQL text. Callers check names against the table's columns first.
QString quoteIdent(const QString &name);

} // namespace vorn::db
