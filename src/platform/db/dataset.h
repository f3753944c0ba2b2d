#pragma once
// An in-memory row set over one SQLite table (editable, writing through on post) or over SQL
// text (read-only), with a current row, edit states, text filters and notifications.
#include "filter.h"
#include "texttable.h"

#include <QAnyStringView>
#include <QObject>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

namespace vorn::db {

class Connection;

enum class FieldType { Integer, Double, Single, Boolean, Text, Memo, Other };

struct FieldInfo {
    QString name;
    FieldType type = FieldType::Other;
    int size = 0; // longest text allowed; 0 = no limit
    bool required = false;
    int keyPosition = -1; // position in the primary key, -1 when not part of it
    QString displayFormat;
    int integerBytes = 8; // Integer: its declared width (INTEGER 4, SMALLINT 2, TINYINT 1 unsigned)

    bool isNumeric() const
    {
        return type == FieldType::Integer || type == FieldType::Double || type == FieldType::Single;
    }
};

enum class DsState { Inactive, Browse, Edit, Insert };

// Declared SQLite column type -> field type and text size ("VARCHAR(50)" -> Text, 50).
FieldInfo fieldInfoFromDeclaredType(const QString &name, const QString &declaredType);

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(Connection &connection, QObject *parent = nullptr);
    ~Dataset() override;

    Connection &connection() const { return m_connection; }

    // A table dataset (editable). Rows are ordered by orderBy, or by the primary key, or by rowid.
    void setTable(const QString &table, const QStringList &orderBy = {});
    // An SQL dataset (read-only); values bind to '?' in order or to ':name' placeholders.
    void setSql(const QString &sql, const QVariantList &values = {});
    void setSql(const QString &sql, const QVariantMap &namedValues);
    const QString &tableName() const { return m_table; }
    const QString &sql() const { return m_sql; }
    bool isReadOnly() const { return m_table.isEmpty(); }

    void open();
    void close();
    // How the rows are read: through SQLite's own interface on the connection's handle (the
    // default; no QVariant per cell), or through Qt SQL. Both give the same rows; a query with
    // named or unusual bound values is always read through Qt SQL.
    enum class Reader { Native, QtSql };
    void setReader(Reader r) { m_reader = r; }
    Reader reader() const { return m_reader; }
    // A table whose rows are read only when first asked for (a report's copy of a large table
    // that is opened with its database but seldom read). Set before open().
    void setLoadOnFirstRead(bool on) { m_loadOnFirstRead = on; }
    bool isActive() const { return m_state != DsState::Inactive; }
    // Reloads the rows from the database; the current row stays current when it still exists.
    void refresh();

    DsState state() const { return m_state; }
    bool isEditing() const { return m_state == DsState::Edit || m_state == DsState::Insert; }
    bool modified() const { return m_modified; }

    // Navigation over the rows that pass the active filter.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const; // 0-based, -1 when empty
    bool bof() const;
    bool eof() const;
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    void setRecNo(int index);

    // Editing. Every move, filter change and refresh first posts a pending change, or cancels an
    // unmodified one (checkBrowseMode).
    void edit(); // on an empty dataset: insert()
    void insert(); // a new row before the current one
    void append(); // a new row at the end
    void post(); // throws DbError and stays in Edit/Insert when the row cannot be written
    void cancel();
    void deleteRecord();
    void checkBrowseMode();

    // Fields. Names are case-insensitive; a name look-up costs a hash, and the by-index forms
    // skip even that (resolve the index once with fieldIndex for code that runs per row).
    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo &fieldInfo(int index) const { return m_fields.at(index); }
    const FieldInfo &fieldInfo(QAnyStringView name) const;
    int fieldIndex(QAnyStringView name) const // -1 when unknown
    {
        const int seen = seenField(name);
        return seen >= 0 ? seen : findField(name);
    }
    bool hasField(QAnyStringView name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;
    // Changes whenever the field list is read again: an index resolved under one value stays
    // valid while it lasts.
    quint64 fieldsGeneration() const { return m_fieldsGeneration; }
    // Changes whenever the rows or the filtered view change, not on a move: a search of the
    // filtered rows finds the same row again while it lasts.
    quint64 generation() const { return m_generation; }
    void setDisplayFormat(const QString &name, const QString &pattern);

    QVariant value(int index) const;
    QVariant value(QAnyStringView name) const;
    // The current row as it stands (edits included), kept cheaply to be given back later: a
    // calculation keeps one while a model runs on the row. Valid until the rows are read again.
    class RowSnapshot {
    private:
        friend class Dataset;
        std::vector<quint64> words; // the stored row, as the dataset keeps it
        std::vector<std::pair<int, QVariant>> edited; // fields the edit holds
        bool allEdited = false; // an inserted row: every field is in the edit
        quint64 rows = 0;
    };
    RowSnapshot snapshot() const;
    // value(index) as it was when the snapshot was taken. Throws DbError when the rows were read
    // again since.
    QVariant snapshotValue(const RowSnapshot &snapshot, int index) const;
    void setValue(int index, const QVariant &value); // needs Edit or Insert
    void setValue(QAnyStringView name, const QVariant &value);
    void clearField(QAnyStringView name) { setValue(name, QVariant()); }
    bool isNull(int index) const { return value(index).isNull(); }
    bool isNull(QAnyStringView name) const { return value(name).isNull(); }
    // NULL reads as 0, False or "".
    double asDouble(int index) const;
    double asDouble(QAnyStringView name) const;
    // True, with the number in out, when the current row holds a number or nothing in the field
    // and no edit of it is pending (NULL, False and the empty text as 0, True as 1); false for a
    // text, another value or an edited field, which value() answers.
    bool storedNumber(int index, double &out) const;
    qint64 asInt(int index) const;
    qint64 asInt(QAnyStringView name) const;
    bool asBool(int index) const;
    bool asBool(QAnyStringView name) const;
    QString asString(int index) const;
    QString asString(QAnyStringView name) const;
    // The text a bound control shows: display format for numbers, general form otherwise.
    QString displayText(QAnyStringView name) const;

    // A value of the row at position recNo of the filtered rows, without moving (for lists and
    // grids); the pending values when that row is being edited.
    QVariant valueAt(int recNo, int index) const;
    QVariant valueAt(int recNo, QAnyStringView name) const;
    QString displayTextAt(int recNo, QAnyStringView name) const;

    // Filters.
    void setFilter(const QString &text); // throws FilterError and keeps the old filter
    const QString &filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    // The first row of the filtered rows whose fields equal the values; the cursor stays where it
    // was when none matches.
    bool locate(const QStringList &fields, const QVariantList &values);
    bool locate(const QString &field, const QVariant &value) { return locate(checkedIndex(field), value); }
    bool locate(int field, const QVariant &value);
    // The value of resultField in the first matching row; NULL when none. Never moves.
    QVariant lookup(const QStringList &fields, const QVariantList &values, const QString &resultField) const;
    QVariant lookup(const QString &field, const QVariant &value, const QString &resultField) const;

    // Bookmarks by key: the primary key values (the rowid for tables without a key).
    QVariantList currentKey() const;
    bool gotoKey(const QVariantList &key);

    // While controls are disabled, bound controls are not refreshed (recordChanged is held back).
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();
    void afterPost();
    void afterCancel();
    void afterDelete();
    void afterInsert();
    void stateChanged();
    // A field of the current row was set.
    void fieldChanged(int index);
    // The same for bound controls: held back while controls are disabled (they reload the whole
    // row when controls are enabled again), so a run that sets many fields of many legs does
    // not call every control of the window per field.
    void controlFieldChanged(int index);
    // The current row's shown values changed (move, cancel, post, refresh): bound controls reload.
    void recordChanged();
    // Before a post: bound controls write their typed text into the row.
    void updateRecord();

private:
    // A row in a few words: a 4-bit kind per field, then the payloads (a number, or the index of
    // a text or other value in the dataset's pools), packed in 32-bit units. An int32, a double a
    // float holds exactly and an index take one unit; other numbers two, with a kind of their
    // own, so the kinds alone say where each payload lies. Zeros, False, True, NULL and the empty
    // text need no payload.
    struct Row {
        qint64 rowid = -1; // -1: a new row not yet written
        quint64 *cells = nullptr; // in the dataset's row blocks
    };
    static constexpr int kKindsPerWord = 16; // 4-bit kinds in a word
    enum CellKind : quint8 { KNull = 0, KFalse, KTrue, KIntZero, KDoubleZero, KEmptyText, KInt, KDouble, KText, KOther };
    // The stored kinds of a number whose payload takes two units.
    static constexpr unsigned kWideInt = 10;
    static constexpr unsigned kWideDouble = 11;
    struct Cell {
        CellKind kind = KNull;
        quint64 payload = 0;
    };
    static CellKind kindOf(unsigned stored) { return CellKind(stored >= kWideInt ? stored - (kWideInt - KInt) : stored); }
    static int unitsOf(unsigned stored) { return stored >= kWideInt ? 2 : (stored >= KInt ? 1 : 0); }
    static unsigned storedKind(const quint64 *words, int index)
    {
        const unsigned i = unsigned(index);
        return unsigned(words[i / kKindsPerWord] >> (4 * (i % kKindsPerWord))) & 0xF;
    }
    // The stored kind of a cell, and its payload in narrow when it takes one unit.
    static unsigned storedKindOf(const Cell &c, quint32 &narrow);

    Cell encode(const QVariant &v);
    // A value as read from the table for field index, shaped by the field's type.
    Cell encodeStored(int index, const QVariant &v);
    QVariant decode(const Cell &c) const;
    Cell cellOf(const Row &row, int index) const;
    Cell cellAt(const quint64 *words, int index) const; // of a row's words, nullptr for none
    // A cell of a row's words (nullptr for none); unitsBefore(words, index) places its payload.
    template <class UnitsBefore>
    Cell cellWith(const quint64 *words, int index, UnitsBefore unitsBefore) const;
    static CellKind cellKind(const quint64 *words, int index) { return words ? kindOf(storedKind(words, index)) : KNull; }
    // The 32-bit units of payload that come before field index in a row's words.
    int unitsBefore(const quint64 *words, int index) const;
    int unitsBetween(const quint64 *words, int from, int to) const; // of fields from..to-1
    // The words a row's storage takes.
    size_t rowWords(const quint64 *words) const;
    // The current row's cells without counting bits per read: where each payload lies is
    // worked out once per row (and again after any change of the rows).
    Cell currentCell(int rowIndex, int index) const;
    void placeCurrentUnits(const quint64 *words) const;
    // A stored payload as its cell holds it.
    static quint64 readPayload(CellKind kind, const unsigned char *units, bool wide);
    // Whether a payload fits one unit without loss, and that unit.
    static bool narrowPayload(CellKind kind, quint64 payload, quint32 &out);
    // Every cell of a row, in field order.
    void unpackRow(const Row &row, Cell *cells) const;
    // A column of the current row of a table's SELECT: what encodeStored gives for the value
    // Qt's driver would read, without making it.
    Cell nativeStoredCell(int index, sqlite3_stmt *st, int column);
    Cell nativeTextCell(int index, sqlite3_stmt *st, int column, sqlite3_value *value); // a text in a text field
    // A column of the current row of a query: what encode gives for the value Qt's driver
    // would read, the field typed as typeQueryField types it.
    Cell nativeQueryCell(int index, sqlite3_stmt *st, int column);
    Cell internText(const QString &s); // a non-empty text, kept once
    // The current row's stored cell when no edit is pending; KOther when the general path
    // (value) must answer.
    Cell storedCell(int index) const;
    QVariant cellValue(const Row &row, int index) const { return decode(cellOf(row, index)); }
    // A stored cell's number when it reads as one without the general path: NULL, False and
    // the empty text as 0, True as 1; not known for a text or another value.
    struct CellNumber {
        bool known = false;
        bool integral = false;
        qint64 i = 0;
        double d = 0;
    };
    static CellNumber cellNumber(const Cell &c);
    // Drops every row with the texts and values they held (snapshots go void).
    void dropRows();
    // Lets go of what only reading the rows needs: the text lookup, the last texts read.
    void releaseReadHelps();
    void storeRow(Row &row, const Cell *cells);
    void storeRow(Row &row, const QVector<QVariant> &values);
    // A row stored in three steps, so that nothing changes when memory runs out: its words
    // packed into the scratch words (returns how many), a place for them (the row's own
    // storage when the size stays), and the place filled and taken by the row.
    size_t packRow(const Cell *cells);
    size_t packPatch(const Row &row, const std::vector<int> &fields, const std::vector<Cell> &cells);
    quint64 *placeFor(const Row &row, size_t words);
    void settleRow(Row &row, quint64 *place, size_t words);
    // Replaces the cells of the given fields (ascending) in a stored row, moving the payloads
    // around them; the row keeps its storage when its size stays.
    void patchRow(Row &row, const std::vector<int> &fields, const std::vector<Cell> &cells);
    // Rows are kept in large blocks the dataset owns: no allocation of its own per row. A block
    // is let go when the last row in it has moved out (a post that grew it) or gone.
    quint64 *allocRow(size_t words);
    void releaseRow(quint64 *words);
    void freeAllRows();
    bool sameCell(const Cell &a, const Cell &b) const;

    void requireActive() const
    {
        if (m_rowsPending || m_state == DsState::Inactive) [[unlikely]]
            openOrThrow();
    }
    void openOrThrow() const; // reads pending rows; throws DbError when inactive
    void loadFields();
    void loadRows();
    void readRows(); // loadRows, without its clean-up when the read fails
    // loadRows through SQLite's interface; false (nothing read) when it cannot serve this dataset.
    bool loadRowsNative();
    QString selectSql() const;
    void setQueryFields(const QStringList &names);
    // The field list of a query from its first row's values.
    void typeQueryField(int index, const QVariant &v);
    void rebuildNameIndex();
    void rebuildView(int keepRow);
    int rowIndexAtCursor() const
    {
        return m_cur < 0 || m_cur >= int(m_view.size()) ? -1 : m_view[size_t(m_cur)];
    }
    int compareRows(const Row &a, const Row &b) const;
    int placeRow(int rowIndex);
    bool viewHoldsAllRows() const;
    QVariant normalise(int index, const QVariant &value) const;
    bool rowPasses(const Row &row) const;
    void startInsert(bool atEnd);
    void setState(DsState s);
    void scrolled();
    void notifyRecord();
    std::vector<int> fieldIndexes(const QStringList &fields) const;
    int findInView(const std::vector<int> &fields, const QVariantList &values) const;
    int findInView(int field, const QVariant &value) const; // the same for one field
    void moveTo(int viewIndex);
    int checkedIndex(QAnyStringView name) const // throws DbError for an unknown name
    {
        const int seen = seenField(name);
        return seen >= 0 ? seen : checkedField(name);
    }
    int checkedField(QAnyStringView name) const;
    int findField(QAnyStringView name) const;
    // The field a name was found as when it was last asked for at the same place, spelled
    // exactly as the field; -1 otherwise.
    int seenField(QAnyStringView name) const
    {
        const NameSeen &seen = m_namesSeen[nameSlot(name.data(), name.size())];
        if (seen.data != name.data() || seen.size != name.size() || seen.field < 0 || seen.field >= fieldCount())
            return -1;
        const size_t n = size_t(name.size());
        if (name.size() > 0 && name.size_bytes() == 2 * name.size()) { // UTF-16
            const QString &field = m_fields[size_t(seen.field)].name;
            return field.size() == name.size() && std::memcmp(name.data(), field.constData(), 2 * n) == 0 ? seen.field : -1;
        }
        const QByteArray &ascii = m_asciiNames[size_t(seen.field)];
        return !ascii.isNull() && ascii.size() == name.size() && std::memcmp(name.data(), ascii.constData(), n) == 0 ? seen.field : -1;
    }
    // A field of the edit was set: marks it and tells the receivers.
    void fieldSet(int index);
    // Writes the changed fields of the current row (all of them when inserting); returns the
    // row's rowid. Throws WriteError or DbError.
    qint64 writeRow(bool inserting, const std::vector<int> &changed, const std::vector<const QVariant *> &values, qint64 rowid);
    QString writeSql(bool inserting, const std::vector<int> &changed) const;
    void clearStatements();

    Connection &m_connection;
    QString m_table;
    QString m_sql;
    QVariantList m_values;
    QVariantMap m_named;
    QStringList m_orderBy;
    std::vector<int> m_orderIdx;
    std::vector<FieldInfo> m_fields;
    std::vector<std::pair<size_t, int>> m_nameIndex; // (case-folded hash of the name, field), sorted
    // Names asked for lately, by where their characters lie: a name a caller spells in its code
    // is found again without hashing it (the hit is checked against the field's name).
    struct NameSeen {
        const void *data = nullptr;
        qsizetype size = 0;
        int field = -1;
    };
    mutable NameSeen m_namesSeen[256];
    static size_t nameSlot(const void *data, qsizetype size)
    {
        // The places of literals lie close together: mixed, they spread over the slots.
        return size_t(((quintptr(data) + quintptr(size)) * 0x9E3779B97F4A7C15ull) >> 56);
    }
    std::vector<QByteArray> m_asciiNames; // each field's name when it is ASCII, else null
    std::vector<int> m_keyIdx;
    bool m_fieldsLoaded = false;
    quint64 m_fieldsGeneration = 0;

    std::vector<Row> m_rows;
    struct RowBlock {
        std::unique_ptr<quint64[]> words;
        size_t size = 0; // words
        size_t live = 0; // rows stored in it
    };
    std::vector<RowBlock> m_blocks; // by address
    quint64 *m_tail = nullptr; // where the next row goes, in the newest block
    const quint64 *m_tailBlock = nullptr; // the newest block
    size_t m_tailLeft = 0; // words left there
    size_t m_nextBlock = 0; // words of the next block
    size_t blockOf(const quint64 *words) const;
    int m_kindWords = 0; // words of 4-bit kinds at the start of a row
    // Where each payload of the current row lies (in units), for currentCell.
    mutable std::vector<quint16> m_curUnits;
    mutable const quint64 *m_curWords = nullptr;
    mutable quint64 m_curGeneration = 0;
    mutable quint64 m_curFields = 0;
    // Post's buffers, kept from post to post.
    std::vector<int> m_postFields;
    std::vector<Cell> m_postCells;
    std::vector<const QVariant *> m_postValues;
    std::vector<quint64> m_rowScratch;
    QByteArray m_writeKey;
    std::vector<QString> m_texts; // texts of the rows, each once
    TextTable m_textIds; // m_texts by their text
    std::vector<QVariant> m_others; // values that are neither number nor text
    // The last text read for each field while the rows are read, and its index in m_texts.
    struct LastText {
        std::string bytes;
        qint64 id = -1;
    };
    std::vector<LastText> m_lastTexts;
    std::vector<int> m_view; // indices into m_rows
    int m_cur = -1; // index into m_view
    bool m_bof = true;
    bool m_eof = true;

    DsState m_state = DsState::Inactive;
    // The row being edited: a field is read from the stored row when it is first asked for.
    mutable QVector<QVariant> m_buffer;
    mutable std::vector<char> m_bufferHas;
    const QVariant &buffered(int index) const;
    void dropEdit(); // leaves the edit's values
    bool m_modified = false;
    int m_beforeInsertCur = -1;

    QString m_filterText;
    Filter m_filterParsed;
    bool m_filtered = false;
    int m_controlsDisabled = 0;
    bool m_recordPending = false;
    bool m_loadOnFirstRead = false;
    Reader m_reader = Reader::Native;
    bool m_rowsPending = false; // opened with the rows not yet read
    void loadPendingRows() const;

    // The first view position of each text of a field, for locate and lookup by a text; built
    // when first asked and void after any change of the rows or of the view.
    struct TextIndex {
        int field = -1;
        quint64 generation = 0;
        bool usable = false; // false when the field holds numbers, which texts may equal
        TextTable first; // of view positions, by the field's text there
    };
    const TextIndex &textIndex(int field) const;
    mutable std::vector<TextIndex> m_textIndexes;
    quint64 m_generation = 1; // counts the changes of rows and view
    quint64 m_rowsRead = 0; // counts the times the rows and their texts were dropped

    // Prepared writes of this dataset by the columns they write: statements the connection keeps,
    // valid while its statementsEpoch and this field list last.
    std::unordered_map<QByteArray, sqlite3_stmt *> m_statements;
    quint64 m_statementsEpoch = 0;
    quint64 m_statementsFields = 0;
};

// Reads single rows of a large table by key with a prepared SELECT, without loading the table.
class KeyedLookup {
public:
    // Throws DbError when the table or a field does not exist.
    KeyedLookup(Connection &connection, const QString &table, const QStringList &keyFields);

    // The row with these key values as field -> value (names as in the table), empty if none.
    QVariantMap find(const QVariantList &keyValues) const;
    // One field of that row; NULL when there is no row.
    QVariant value(const QVariantList &keyValues, const QString &field) const;

private:
    Connection &m_connection;
    QString m_table;
    QStringList m_keys;
    QStringList m_columns;
    QString m_sql;
};

// The reads of the current row that models make per field, inline.
inline quint64 Dataset::readPayload(CellKind kind, const unsigned char *units, bool wide)
{
    quint64 p;
    if (wide) {
        std::memcpy(&p, units, sizeof p);
        return p;
    }
    quint32 u;
    std::memcpy(&u, units, sizeof u);
    if (kind == KInt)
        return quint64(qint64(qint32(u)));
    if (kind == KDouble) {
        float f;
        std::memcpy(&f, &u, sizeof f);
        const double d = f;
        std::memcpy(&p, &d, sizeof p);
        return p;
    }
    return u;
}

template <class UnitsBefore>
Dataset::Cell Dataset::cellWith(const quint64 *w, int index, UnitsBefore unitsBefore) const
{
    Cell c;
    if (!w)
        return c;
    const unsigned stored = storedKind(w, index);
    c.kind = kindOf(stored);
    if (c.kind < KInt)
        return c;
    const auto *units = reinterpret_cast<const unsigned char *>(w + m_kindWords) + 4 * size_t(unitsBefore(w, index));
    c.payload = readPayload(c.kind, units, stored >= kWideInt);
    return c;
}

inline Dataset::Cell Dataset::currentCell(int rowIndex, int index) const
{
    return cellWith(m_rows[size_t(rowIndex)].cells, index, [this](const quint64 *w, int i) {
        if (w != m_curWords || m_curGeneration != m_generation || m_curFields != m_fieldsGeneration)
            placeCurrentUnits(w);
        return m_curUnits[size_t(i)];
    });
}

inline Dataset::Cell Dataset::storedCell(int index) const
{
    Cell c;
    // A field the edit has not touched reads as stored, so a row in edit reads as fast.
    if (index < 0 || index >= fieldCount()
        || !(m_state == DsState::Browse || (m_state == DsState::Edit && !m_bufferHas[size_t(index)]))) {
        c.kind = KOther; // the general path reads it
        return c;
    }
    const int r = rowIndexAtCursor();
    return r < 0 ? c : currentCell(r, index);
}

inline Dataset::CellNumber Dataset::cellNumber(const Cell &c)
{
    CellNumber n;
    switch (c.kind) {
    case KNull:
    case KFalse:
    case KIntZero:
    case KDoubleZero:
    case KEmptyText:
        n.known = n.integral = true;
        return n;
    case KTrue:
        n.known = n.integral = true;
        n.i = 1;
        return n;
    case KInt:
        n.known = n.integral = true;
        n.i = qint64(c.payload);
        return n;
    case KDouble:
        n.known = true;
        std::memcpy(&n.d, &c.payload, sizeof n.d);
        return n;
    default:
        return n;
    }
}

} // namespace vorn::db
