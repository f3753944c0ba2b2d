#include "connection.h"

#include "platform/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>

namespace vorn::db {

namespace {

// SQLite counts every allocation under a global lock unless told before its first use; the
// program reads no such count and sets no heap limit. Once SQLite is in use this is refused and
// changes nothing.
void configureSqliteOnce()
{
    static const int rc = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(rc);
}

// The file's header says it is kept with a write-ahead log.
bool walHeader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(20);
    return h.size() == 20 && h.startsWith(QByteArray("SQLite format 3", 16)) && (h[18] == 2 || h[19] == 2);
}

// The file as SQLite's URI for reading only. A file in write-ahead-log mode is read as it
// stands: opened for reading only, SQLite would make the log and its index beside it.
QString readOnlyUri(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + (walHeader(path) ? QStringLiteral("?immutable=1") : QStringLiteral("?mode=ro"));
}

} // namespace

Connection::Connection(const QString &name)
    : m_name(name)
{
    configureSqliteOnce();
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
}

Connection::~Connection()
{
    finalizeStatements();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::setDatabasePath(const QString &path)
{
    m_path = path;
}

void Connection::open()
{
    openFile(false);
}

void Connection::openReadOnly()
{
    openFile(true);
}

void Connection::openFile(bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen())
        return;
    if (!QFileInfo(m_path).isFile())
        throw DbError(QStringLiteral("Databasen %1 findes ikke.").arg(m_path));
    db.setDatabaseName(readOnly ? readOnlyUri(m_path) : m_path);
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        throwIfNoMemory(error);
        throw DbError(QStringLiteral("Databasen %1 kan ikke åbnes: %2").arg(m_path, sqlReason(error)));
    }
    const QVariant h = db.driver()->handle();
    sqlite3 *handle = h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.constData()) : nullptr;
    // Run on SQLite's handle where there is one: SQLite reports a lack of memory, where Qt's
    // driver may not survive it.
    const auto run = [&](const char *sql) {
        QSqlError error;
        if (handle) {
            const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                error = sqliteError(handle, rc);
        } else {
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(sql)))
                error = q.lastError();
        }
        if (error.isValid())
            db.close();
        throwIfNoMemory(error);
        return error;
    };
    // One self-contained file that is copied byte for byte: no write-ahead log.
    QSqlError error;
    if (!readOnly)
        error = run("PRAGMA journal_mode=DELETE");
    if (error.isValid())
        throw DbError(QStringLiteral("Databasen %1 kan ikke åbnes: %2").arg(m_path, sqlReason(error)));
    // Reading the schema proves the file is a database.
    error = run("SELECT count(*) FROM sqlite_master");
    if (error.isValid())
        throw DbError(QStringLiteral("Filen %1 er ikke en gyldig database: %2").arg(m_path, sqlReason(error)));
    m_depth = 0;
    m_rollbackOnly = false;
    ++m_opening;
    finalizeStatements();
    m_handle = handle;
}

void Connection::close()
{
    finalizeStatements();
    m_handle = nullptr;
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (db.isOpen()) {
        if (m_depth > 0)
            db.rollback();
        db.close();
    }
    m_depth = 0;
    m_rollbackOnly = false;
}

bool Connection::isOpen() const
{
    return QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isOpen())
        throw DbError(QStringLiteral("Forbindelsen til databasen %1 er ikke åben.").arg(m_path));
    return db;
}

QSqlQuery Connection::query(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        throwIfNoMemory(q.lastError());
        throw DbError(statementFailure(q.lastError(), sql));
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) // a file that refuses a write is named: the user has to act on it
        throwStatementError(q.lastError(), m_path);
    return q;
}

sqlite3_stmt *Connection::statement(const QString &sql) const
{
    if (!m_handle)
        throw DbError(QStringLiteral("Forbindelsen til databasen %1 er ikke åben.").arg(m_path));
    if (const auto kept = m_statements.find(sql); kept != m_statements.end())
        return kept->second;
    if (m_statements.size() >= 64)
        finalizeStatements();
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_handle, utf8.constData(), int(utf8.size()), &st, nullptr);
    if (rc != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        const QSqlError error = sqliteError(m_handle, rc);
        throwIfNoMemory(error);
        throw DbError(statementFailure(error, sql));
    }
    try {
        m_statements.emplace(sql, st);
    } catch (...) {
        sqlite3_finalize(st); // kept nowhere: no statement stays open on the file
        throw;
    }
    return st;
}

void Connection::finalizeStatements() const
{
    if (m_statements.empty())
        return;
    for (const auto &kept : m_statements)
        sqlite3_finalize(kept.second);
    m_statements.clear();
    ++m_statementsEpoch;
}

void Connection::eachRow(const QString &sql, const QVariantList &values, const std::function<bool(sqlite3_stmt *)> &row) const
{
    sqlite3_stmt *st = statement(sql);
    const StatementReset reset(st);
    int rc = SQLITE_OK;
    for (int i = 0; i < values.size(); ++i) {
        if (!bindLikeQt(st, i + 1, values[i], rc))
            throw DbError(QStringLiteral("Databasefejl: en værdi af typen %1 kan ikke bindes her.").arg(QString::fromLatin1(values[i].typeName())));
        if (rc != SQLITE_OK)
            throwStatementError(sqliteError(m_handle, rc), m_path);
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        if (!row(st))
            return;
    if (rc != SQLITE_DONE)
        throwStatementError(sqliteError(m_handle, rc), m_path);
}

void Connection::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = query(sql, values);
    q.finish();
}

bool Connection::hasTable(const QString &table) const
{
    if (m_handle) {
        bool found = false;
        eachRow(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"), {table},
                [&](sqlite3_stmt *) { return !(found = true); });
        return found;
    }
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    const bool found = q.exec() && q.next();
    q.finish();
    return found;
}

QStringList Connection::columns(const QString &table) const
{
    QStringList out;
    // The table's columns as the database has them now: one prepared statement, read anew each
    // time, so no change of the schema on any path can leave it behind.
    if (m_handle) {
        eachRow(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}, [&](sqlite3_stmt *st) {
            out << columnLikeQt(st, 0).toString();
            return true;
        });
        return out;
    }
    QSqlQuery q(database());
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(table)))) {
        while (q.next())
            out << q.value(1).toString();
    }
    q.finish();
    return out;
}

bool Connection::runOnHandle(const char *sql, QSqlError &error)
{
    const int rc = sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    error = sqliteError(m_handle, rc);
    return false;
}

// BEGIN, COMMIT and ROLLBACK run on SQLite's handle, as Qt's driver would run them, without the
// allocations of Qt's driver, which may not survive a lack of memory.
void Connection::begin()
{
    if (m_depth == 0) {
        QSqlError error;
        const bool ok = m_handle ? runOnHandle("BEGIN", error) : database().transaction();
        if (!ok) {
            if (!m_handle)
                error = database().lastError();
            throwIfNoMemory(error);
            throw DbError(QStringLiteral("Databasefejl: transaktionen kan ikke startes: %1").arg(sqlReason(error)));
        }
        m_rollbackOnly = false;
    }
    ++m_depth;
}

bool Connection::transactionLost() const
{
    if (m_depth == 0)
        return false;
    if (m_handle)
        return sqlite3_get_autocommit(m_handle) != 0;
    const QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isOpen())
        return true;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    return h && sqlite3_get_autocommit(h) != 0;
}

void Connection::endTransaction(bool commit, QSqlError &error)
{
    if (m_handle) {
        if (runOnHandle(commit ? "COMMIT" : "ROLLBACK", error))
            return;
    } else {
        QSqlDatabase db = database();
        if (commit ? db.commit() : db.rollback())
            return;
        error = db.lastError();
    }
    if (commit) {
        QSqlError ignored;
        endTransaction(false, ignored);
    }
}

void Connection::commit()
{
    if (m_depth == 0)
        return;
    const bool lost = transactionLost();
    if (--m_depth > 0)
        return;
    database(); // throws when closed
    QSqlError error;
    if (lost) {
        m_rollbackOnly = false;
        throw DbError(QStringLiteral("Databasefejl: SQLite afbrød transaktionen, og dens ændringer blev rullet tilbage."));
    }
    if (m_rollbackOnly) {
        endTransaction(false, error);
        m_rollbackOnly = false;
        throw DbError(QStringLiteral("Databasefejl: transaktionen blev rullet tilbage."));
    }
    endTransaction(true, error);
    if (error.isValid()) {
        throwIfNoMemory(error);
        throw DbError(QStringLiteral("Databasefejl: ændringerne kan ikke gemmes: %1").arg(sqlReason(error)));
    }
}

void Connection::rollback()
{
    if (m_depth == 0)
        return;
    if (--m_depth > 0) {
        m_rollbackOnly = true;
        return;
    }
    m_rollbackOnly = false;
    database(); // throws when closed
    QSqlError ignored;
    endTransaction(false, ignored);
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_c.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_done = true;
    m_c.commit();
}

namespace {

// The result code of a failed SQLite call (extended where SQLite gave one), -1 when none.
int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : -1;
}

} // namespace

bool isNoMemory(const QSqlError &error)
{
    const int code = sqliteCode(error);
    return code >= 0 && ((code & 0xFF) == SQLITE_NOMEM || code == SQLITE_IOERR_NOMEM);
}

void throwIfNoMemory(const QSqlError &error)
{
    if (isNoMemory(error))
        throw OutOfMemoryError();
}

QString sqlReason(const QSqlError &error)
{
    if (isNoMemory(error))
        return QStringLiteral("der er ikke hukommelse nok");
    const QString own = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const int code = sqliteCode(error);
    switch (code < 0 ? -1 : code & 0xFF) {
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("adgang nægtet");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("databasen er optaget af et andet program");
    case SQLITE_READONLY:
        return QStringLiteral("databasen kan ikke ændres (filen eller drevet er skrivebeskyttet)");
    case SQLITE_IOERR:
        return QStringLiteral("fejl ved læsning eller skrivning på disken");
    case SQLITE_CORRUPT:
        return QStringLiteral("databasefilen er beskadiget");
    case SQLITE_FULL:
        return QStringLiteral("der er ikke plads nok på disken");
    case SQLITE_CANTOPEN:
        return QStringLiteral("databasefilen kan ikke åbnes");
    case SQLITE_TOOBIG:
        return QStringLiteral("en værdi er for stor til databasen");
    case SQLITE_NOTADB:
        return QStringLiteral("filen er ikke en database");
    case SQLITE_CONSTRAINT: // SQLite's words name the field
        return QStringLiteral("en værdi strider mod tabellens regler (%1)").arg(own);
    default:
        return own;
    }
}

QSqlError sqliteError(sqlite3 *handle, int code)
{
    return QSqlError(QString(), handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString(), QSqlError::StatementError,
                     QString::number(code));
}

namespace {

// How Qt's SQLite driver binds a value; Through for the kinds it binds through their text.
enum class QtBind { Null, Int, Bool, Double, UInt, Int64, Text, Through };

QtBind qtBind(const QVariant &v)
{
    // The variant's null flag and type read in place: QVariant::isNull() and typeId() are calls
    // into Qt, and this runs for every value a post writes.
    const QVariant::Private &d = v.data_ptr();
    const QtPrivate::QMetaTypeInterface *type = d.typeInterface();
    if (d.is_null || !type)
        return QtBind::Null;
    switch (type->typeId.loadRelaxed()) {
    case QMetaType::Int:
        return QtBind::Int;
    case QMetaType::Bool:
        return QtBind::Bool;
    case QMetaType::Double:
        return QtBind::Double;
    case QMetaType::UInt:
        return QtBind::UInt;
    case QMetaType::LongLong:
        return QtBind::Int64;
    case QMetaType::QString:
        return d.get<QString>().isNull() ? QtBind::Null : QtBind::Text;
    default:
        return v.isNull() ? QtBind::Null : QtBind::Through; // a null pointer is null too
    }
}

} // namespace

bool bindLikeQt(sqlite3_stmt *st, int pos, const QVariant &v, int &rc)
{
    const QVariant::Private &d = v.data_ptr();
    switch (qtBind(v)) {
    case QtBind::Null:
        rc = sqlite3_bind_null(st, pos);
        return true;
    case QtBind::Int:
        rc = sqlite3_bind_int(st, pos, d.get<int>());
        return true;
    case QtBind::Bool:
        rc = sqlite3_bind_int(st, pos, d.get<bool>() ? 1 : 0);
        return true;
    case QtBind::Double:
        rc = sqlite3_bind_double(st, pos, d.get<double>());
        return true;
    case QtBind::UInt:
        rc = sqlite3_bind_int64(st, pos, qint64(d.get<uint>()));
        return true;
    case QtBind::Int64:
        rc = sqlite3_bind_int64(st, pos, d.get<qlonglong>());
        return true;
    case QtBind::Text: {
        const QString &text = d.get<QString>();
        rc = sqlite3_bind_text16(st, pos, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        return true;
    }
    case QtBind::Through:
        break;
    }
    return false;
}

bool bindsLikeQt(const QVariant &v)
{
    return qtBind(v) != QtBind::Through;
}

StatementReset::~StatementReset()
{
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}

QVariant columnLikeQt(sqlite3_stmt *st, int col)
{
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, col));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col)));
    default: {
        const void *text = sqlite3_column_text16(st, col);
        if (!text && sqlite3_errcode(sqlite3_db_handle(st)) == SQLITE_NOMEM)
            throw OutOfMemoryError(); // never an empty text for one SQLite could not convert
        return QVariant(QString(static_cast<const QChar *>(text), sqlite3_column_bytes16(st, col) / qsizetype(sizeof(QChar))));
    }
    }
}

void throwStatementError(const QSqlError &error, const QString &path)
{
    throwIfNoMemory(error);
    if (isStorageFailure(error))
        throw WriteError(QStringLiteral("Databasefejl i filen %1: %2").arg(QDir::toNativeSeparators(path), sqlReason(error)));
    throw DbError(QStringLiteral("Databasefejl: %1").arg(sqlReason(error)));
}

QString statementFailure(const QSqlError &error, const QString &sql)
{
    if (isNoMemory(error))
        return outOfMemoryText();
    return QStringLiteral("Databasefejl: %1\n%2").arg(sqlReason(error), sql);
}

bool isStorageFailure(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    if (!ok)
        return false;
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return true;
    default:
        return false;
    }
}

QString quoteIdent(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace vorn::db
