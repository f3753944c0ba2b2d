// How the dataset reads its fields and rows: through SQLite's own interface on Qt's handle, or
// through Qt SQL.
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

void Dataset::loadPendingRows() const
{
    if (!m_rowsPending)
        return;
    auto *self = const_cast<Dataset *>(this);
    self->m_rowsPending = false;
    try {
        self->loadRows();
        self->rebuildView(-1);
    } catch (...) {
        self->m_rowsPending = true; // read at the next ask, never taken for an empty table
        throw;
    }
    self->m_cur = m_view.empty() ? -1 : 0;
    self->m_bof = true;
    self->m_eof = m_view.empty();
}

void Dataset::loadFields()
{
    if (m_table.isEmpty())
        return; // SQL datasets take their fields from the result
    if (!m_connection.hasTable(m_table))
        throw DbError(QStringLiteral("Tabellen %1 findes ikke i databasen %2.").arg(m_table, m_connection.databasePath()));
    std::vector<FieldInfo> fields;
    std::vector<std::pair<int, int>> pk; // (pk order, field index)
    const auto field = [&](const QString &name, const QString &type, bool notNull, int pkPos) {
        FieldInfo f = fieldInfoFromDeclaredType(name, type);
        f.required = notNull;
        if (pkPos > 0)
            pk.emplace_back(pkPos, int(fields.size()));
        // Keep display formats set before a reopen.
        for (const FieldInfo &old : m_fields)
            if (old.name.compare(f.name, Qt::CaseInsensitive) == 0)
                f.displayFormat = old.displayFormat;
        fields.push_back(f);
    };
    if (m_connection.handle()) {
        // On SQLite's handle: SQLite reports a lack of memory, where Qt's driver may not survive it.
        m_connection.eachRow(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"), {m_table},
                             [&](sqlite3_stmt *st) {
                                 field(columnLikeQt(st, 0).toString(), columnLikeQt(st, 1).toString(),
                                       sqlite3_column_int(st, 2) != 0, sqlite3_column_int(st, 3));
                                 return true;
                             });
    } else {
        QSqlQuery q(m_connection.database());
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdent(m_table)))) {
            throwIfNoMemory(q.lastError());
            throw DbError(QStringLiteral("Databasefejl: %1").arg(sqlReason(q.lastError())));
        }
        while (q.next())
            field(q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0, q.value(5).toInt());
        // A list that stops early is an error, never a table with fewer fields.
        if (q.lastError().isValid()) {
            const QSqlError error = q.lastError();
            q.finish();
            throwIfNoMemory(error);
            throw DbError(QStringLiteral("Databasefejl: %1").arg(sqlReason(error)));
        }
        q.finish();
    }
    std::sort(pk.begin(), pk.end());
    m_keyIdx.clear();
    for (size_t i = 0; i < pk.size(); ++i) {
        fields[pk[i].second].keyPosition = int(i);
        m_keyIdx.push_back(pk[i].second);
    }
    m_fields = std::move(fields);
    rebuildNameIndex();
    m_orderIdx.clear();
    const QStringList order = m_orderBy.isEmpty() ? QStringList() : m_orderBy;
    for (const QString &name : order) {
        const int i = fieldIndex(name);
        if (i < 0)
            throw DbError(QStringLiteral("Feltet %1 findes ikke i tabellen %2.").arg(name, m_table));
        m_orderIdx.push_back(i);
    }
    if (m_orderIdx.empty())
        m_orderIdx = m_keyIdx;
    m_fieldsLoaded = true;
}

void Dataset::typeQueryField(int index, const QVariant &v)
{
    FieldInfo &f = m_fields[index];
    if (f.type == FieldType::Other && !v.isNull()) {
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            f.type = FieldType::Integer;
            break;
        case QMetaType::Double:
            f.type = FieldType::Double;
            break;
        case QMetaType::QString:
            f.type = FieldType::Memo;
            break;
        default:
            break;
        }
    } else if (f.type == FieldType::Integer && v.typeId() == QMetaType::Double) {
        f.type = FieldType::Double;
    }
}

namespace {

// Finalises the statement however the read ends: no statement stays open on the file.
struct Statement {
    sqlite3_stmt *st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

} // namespace

// A query's fields are its result columns; a field keeps the display format it had by name.
void Dataset::setQueryFields(const QStringList &names)
{
    std::vector<FieldInfo> fields;
    for (const QString &name : names) {
        FieldInfo f;
        f.name = name;
        f.type = FieldType::Other;
        for (const FieldInfo &old : m_fields)
            if (old.name.compare(f.name, Qt::CaseInsensitive) == 0)
                f.displayFormat = old.displayFormat;
        fields.push_back(f);
    }
    m_fields = std::move(fields);
    m_keyIdx.clear();
    m_orderIdx.clear();
    m_fieldsLoaded = true;
    rebuildNameIndex();
}

// A table is read with its rowid, in key order; a query as it is written.
QString Dataset::selectSql() const
{
    if (m_table.isEmpty())
        return m_sql;
    QStringList cols;
    for (const FieldInfo &f : m_fields)
        cols << quoteIdent(f.name);
    QStringList order;
    for (int i : m_orderIdx)
        order << quoteIdent(m_fields[i].name);
    order << QStringLiteral("rowid");
    return QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %3")
        .arg(cols.join(QLatin1Char(',')), quoteIdent(m_table), order.join(QLatin1Char(',')));
}

namespace {

// Whether text, decoded by Qt from the UTF-8 in u, is what SQLite's own UTF-16 gives for the same
// bytes. A decode without a replacement character came from well-formed UTF-8, which both read
// alike, except that SQLite keeps a leading byte order mark and gives U+FFFD for U+FFFE and U+FFFF.
bool readsAsSqliteUtf16(const QString &text, const char *u, int bytes)
{
    if (bytes >= 3 && std::memcmp(u, "\xEF\xBB\xBF", 3) == 0)
        return false;
    for (const QChar ch : text)
        if (ch.unicode() >= 0xFFFD)
            return false;
    return true;
}

// Eight bytes at a time: most stored texts are ASCII.
bool isAscii(const char *u, int bytes)
{
    int i = 0;
    for (; i + 8 <= bytes; i += 8) {
        quint64 w;
        std::memcpy(&w, u + i, sizeof w);
        if (w & 0x8080808080808080ull)
            return false;
    }
    for (; i < bytes; ++i)
        if (uchar(u[i]) >= 0x80)
            return false;
    return true;
}

} // namespace

Dataset::Cell Dataset::nativeTextCell(int index, sqlite3_stmt *st, int column, sqlite3_value *value)
{
    Cell c;
    const char *u = reinterpret_cast<const char *>(sqlite3_value_text(value));
    const int bytes = sqlite3_value_bytes(value);
    if (!u && sqlite3_errcode(sqlite3_db_handle(st)) == SQLITE_NOMEM)
        throw OutOfMemoryError(); // never an empty text for one SQLite could not give
    if (bytes == 0) {
        c.kind = KEmptyText;
        return c;
    }
    // A column often holds the same text row after row.
    LastText &last = m_lastTexts[size_t(index)];
    if (last.id >= 0 && last.bytes.size() == size_t(bytes) && std::memcmp(last.bytes.data(), u, size_t(bytes)) == 0) {
        c.kind = KText;
        c.payload = quint64(last.id);
        return c;
    }
    const bool ascii = isAscii(u, bytes);
    // Read from the stored UTF-8: cheaper than SQLite's translation to UTF-16 that Qt's driver
    // reads, and the same text unless the bytes are not well-formed UTF-8.
    QString text = ascii ? QString::fromLatin1(u, bytes) : QString::fromUtf8(u, bytes);
    const bool same = ascii || readsAsSqliteUtf16(text, u, bytes);
    last.bytes.assign(u, size_t(bytes));
    if (!same) {
        const void *u16 = sqlite3_column_text16(st, column); // u is void from here
        if (!u16)
            throw OutOfMemoryError();
        text = QString(static_cast<const QChar *>(u16), sqlite3_column_bytes16(st, column) / qsizetype(sizeof(QChar)));
    }
    c = text.isEmpty() ? Cell{KEmptyText, 0} : internText(text);
    last.id = c.kind == KText ? qint64(c.payload) : -1;
    return c;
}

// What encode(columnLikeQt) and typeQueryField give, without the value in between.
Q_ALWAYS_INLINE Dataset::Cell Dataset::nativeQueryCell(int index, sqlite3_stmt *st, int column)
{
    FieldType &ft = m_fields[index].type;
    Cell c;
    sqlite3_value *value = sqlite3_column_value(st, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return c;
    case SQLITE_INTEGER: {
        if (ft == FieldType::Other)
            ft = FieldType::Integer;
        const qint64 i = sqlite3_value_int64(value);
        c.kind = i == 0 ? KIntZero : KInt;
        c.payload = quint64(i);
        return c;
    }
    case SQLITE_FLOAT: {
        if (ft == FieldType::Other || ft == FieldType::Integer)
            ft = FieldType::Double;
        const double d = sqlite3_value_double(value);
        std::memcpy(&c.payload, &d, sizeof d);
        c.kind = c.payload == 0 ? KDoubleZero : KDouble;
        return c;
    }
    case SQLITE_TEXT:
        if (ft == FieldType::Other)
            ft = FieldType::Memo;
        return nativeTextCell(index, st, column, value);
    default: {
        const QVariant v = columnLikeQt(st, column);
        typeQueryField(index, v);
        return encode(v);
    }
    }
}

// Inline in the read loop: most cells are numbers or NULL.
Q_ALWAYS_INLINE Dataset::Cell Dataset::nativeStoredCell(int index, sqlite3_stmt *st, int column)
{
    const FieldType ft = m_fields[index].type;
    Cell c;
    // The column's value taken once: its type and content are then read without the
    // statement's lock per call (the rows are read on the connection's own thread).
    sqlite3_value *value = sqlite3_column_value(st, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        if (ft == FieldType::Boolean)
            c.kind = KFalse;
        return c;
    case SQLITE_INTEGER:
        if (ft == FieldType::Boolean) {
            c.kind = sqlite3_value_int64(value) != 0 ? KTrue : KFalse;
            return c;
        }
        if (ft == FieldType::Integer || ft == FieldType::Other) {
            const qint64 i = sqlite3_value_int64(value);
            c.kind = i == 0 ? KIntZero : KInt;
            c.payload = quint64(i);
            return c;
        }
        break;
    case SQLITE_FLOAT:
        if (ft == FieldType::Double || ft == FieldType::Single || ft == FieldType::Other) {
            double d = sqlite3_value_double(value);
            if (ft == FieldType::Single)
                d = numbers::single(d);
            std::memcpy(&c.payload, &d, sizeof d);
            c.kind = c.payload == 0 ? KDoubleZero : KDouble;
            return c;
        }
        break;
    case SQLITE_TEXT:
        if (ft == FieldType::Text || ft == FieldType::Memo)
            return nativeTextCell(index, st, column, value);
        break;
    default:
        break;
    }
    return encodeStored(index, columnLikeQt(st, column));
}

bool Dataset::loadRowsNative()
{
    if (m_reader != Reader::Native || (m_table.isEmpty() && !m_named.isEmpty()))
        return false;
    // Bound values of the kinds Qt's driver binds the same way; anything else goes through Qt.
    for (const QVariant &v : m_table.isEmpty() ? m_values : QVariantList()) {
        const int t = v.typeId();
        if (v.isNull() || (t != QMetaType::LongLong && t != QMetaType::Int && t != QMetaType::Double && t != QMetaType::QString))
            return false;
    }
    // Qt's own connection: reading on it sees exactly what Qt's statements see (the same
    // transaction, no second file lock), and the journal stays as Qt set it.
    sqlite3 *h = m_connection.isOpen() ? m_connection.handle() : nullptr;
    if (!h)
        return false;

    const QString sql = selectSql();
    Statement s;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &s.st, nullptr);
    if (rc != SQLITE_OK || !s.st) {
        throwIfNoMemory(sqliteError(h, rc));
        throw DbError(statementFailure(sqliteError(h, rc), sql));
    }
    // A table's SELECT has no parameters; values set for an earlier query are not its own.
    for (int i = 0; i < (m_table.isEmpty() ? int(m_values.size()) : 0); ++i) {
        const QVariant &v = m_values[i];
        switch (v.typeId()) {
        case QMetaType::Int:
            rc = sqlite3_bind_int(s.st, i + 1, v.toInt());
            break;
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(s.st, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(s.st, i + 1, v.toDouble());
            break;
        default: {
            const QString text = v.toString();
            rc = sqlite3_bind_text16(s.st, i + 1, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            throwIfNoMemory(sqliteError(h, rc));
            throw DbError(QStringLiteral("Databasefejl: %1").arg(sqlReason(sqliteError(h, rc))));
        }
    }

    dropRows();
    std::vector<Cell> cells;
    const int columns = sqlite3_column_count(s.st);
    const bool query = m_table.isEmpty();
    if (query) {
        QStringList names;
        for (int i = 0; i < columns; ++i) // named as Qt's driver names it
            names << QString::fromUtf8(sqlite3_column_name(s.st, i)).remove(QLatin1Char('"'));
        setQueryFields(names);
    }
    const int n = fieldCount();
    cells.resize(size_t(n));
    m_lastTexts.assign(size_t(n), LastText{});
    qint64 count = 0;
    while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
        Row r;
        if (query) {
            r.rowid = ++count;
            for (int i = 0; i < n; ++i)
                cells[i] = nativeQueryCell(i, s.st, i);
        } else {
            r.rowid = sqlite3_column_int64(s.st, 0);
            for (int i = 0; i < n; ++i)
                cells[i] = nativeStoredCell(i, s.st, i + 1);
        }
        storeRow(r, cells.data());
        m_rows.push_back(std::move(r));
    }
    // A read that stops early is an error, never a shorter table.
    if (rc != SQLITE_DONE) {
        const QSqlError error = sqliteError(h, rc);
        freeAllRows();
        throwIfNoMemory(error);
        const QString why = sqlReason(error);
        throw DbError(QStringLiteral("Databasefejl: tabellen %1 kan ikke læses helt: %2")
                          .arg(m_table.isEmpty() ? QStringLiteral("(forespørgsel)") : m_table, why));
    }
    return true;
}

void Dataset::loadRows()
{
    try {
        readRows();
    } catch (...) {
        // A read that stops early leaves no rows, never a shorter table.
        dropRows();
        releaseReadHelps();
        throw;
    }
}

void Dataset::readRows()
{
    if (loadRowsNative()) {
        releaseReadHelps();
        return;
    }
    dropRows();
    QSqlQuery q(m_connection.database());
    q.setForwardOnly(true);
    const QString sql = selectSql();
    if (!q.prepare(sql)) {
        throwIfNoMemory(q.lastError());
        throw DbError(statementFailure(q.lastError(), sql));
    }
    for (const QVariant &v : m_values)
        q.addBindValue(v);
    for (auto it = m_named.cbegin(); it != m_named.cend(); ++it)
        q.bindValue(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
    if (!q.exec()) {
        throwIfNoMemory(q.lastError());
        throw DbError(QStringLiteral("Databasefejl: %1").arg(sqlReason(q.lastError())));
    }

    std::vector<Cell> cells;
    if (m_table.isEmpty()) {
        // Field list of a query: from its result columns and the values' types.
        const QSqlRecord rec = q.record();
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        setQueryFields(names);
        cells.resize(rec.count());
        qint64 n = 0;
        while (q.next()) {
            Row r;
            r.rowid = ++n;
            for (int i = 0; i < rec.count(); ++i) {
                const QVariant v = q.value(i);
                cells[i] = encode(v);
                typeQueryField(i, v);
            }
            storeRow(r, cells.data());
            m_rows.push_back(std::move(r));
        }
    } else {
        const int n = fieldCount();
        cells.resize(n);
        while (q.next()) {
            Row r;
            r.rowid = q.value(0).toLongLong();
            for (int i = 0; i < n; ++i)
                cells[i] = encodeStored(i, q.value(i + 1));
            storeRow(r, cells.data());
            m_rows.push_back(std::move(r));
        }
    }
    // A read that stops early is an error, never a shorter table.
    if (q.lastError().isValid()) {
        const QSqlError error = q.lastError();
        q.finish();
        freeAllRows();
        throwIfNoMemory(error);
        const QString why = sqlReason(error);
        throw DbError(QStringLiteral("Databasefejl: tabellen %1 kan ikke læses helt: %2")
                          .arg(m_table.isEmpty() ? QStringLiteral("(forespørgsel)") : m_table, why));
    }
    q.finish();
    releaseReadHelps();
}


} // namespace vorn::db
