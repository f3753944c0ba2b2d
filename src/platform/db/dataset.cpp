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

Dataset::Dataset(Connection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
}

Dataset::~Dataset() = default;

void Dataset::setTable(const QString &table, const QStringList &orderBy)
{
    if (isActive())
        close();
    m_table = table;
    m_sql.clear();
    m_orderBy = orderBy;
    m_fieldsLoaded = false;
}

void Dataset::setSql(const QString &sql, const QVariantList &values)
{
    if (isActive())
        close();
    m_table.clear();
    m_sql = sql;
    m_values = values;
    m_named.clear();
    m_orderBy.clear();
    m_fieldsLoaded = false;
}

void Dataset::setSql(const QString &sql, const QVariantMap &namedValues)
{
    setSql(sql, QVariantList{});
    m_named = namedValues;
}

void Dataset::openOrThrow() const
{
    loadPendingRows();
    if (m_state == DsState::Inactive)
        throw DbError(QStringLiteral("Datasættet %1 er ikke åbent.").arg(m_table.isEmpty() ? QStringLiteral("(forespørgsel)") : m_table));
}

void Dataset::open()
{
    if (isActive())
        return;
    if (!m_connection.isOpen())
        m_connection.open();
    if (!m_fieldsLoaded)
        loadFields();
    // A filter set while the dataset was closed comes into force now.
    m_filterParsed = m_filtered ? Filter::parse(m_filterText, fieldNames()) : Filter();
    m_rowsPending = m_loadOnFirstRead && !m_table.isEmpty();
    if (m_rowsPending)
        freeAllRows();
    else
        loadRows();
    m_modified = false;
    m_state = DsState::Browse;
    rebuildView(-1);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emit afterOpen();
    emit stateChanged();
    if (!m_view.empty())
        emit afterScroll();
    notifyRecord();
}

void Dataset::close()
{
    if (!isActive())
        return;
    m_buffer.clear();
    m_bufferHas.clear();
    m_modified = false;
    m_rowsPending = false;
    dropRows();
    clearStatements();
    m_view.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    m_state = DsState::Inactive;
    m_fieldsLoaded = false;
    emit afterClose();
    emit stateChanged();
    notifyRecord();
}

void Dataset::refresh()
{
    requireActive();
    checkBrowseMode();
    const qint64 rowid = rowIndexAtCursor() >= 0 ? m_rows[rowIndexAtCursor()].rowid : -1;
    const int oldCur = m_cur;
    int keep = -1;
    try {
        if (!m_table.isEmpty())
            loadFields();
        loadRows();
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].rowid == rowid && !m_table.isEmpty())
                keep = int(i);
        rebuildView(keep);
    } catch (...) {
        // Rows read in part are no rows: the dataset is closed, never a shorter table with a
        // view of the old one, and the caller learns why.
        try {
            close();
        } catch (...) {
        }
        throw;
    }
    if (keep < 0)
        m_cur = m_view.empty() ? -1 : std::clamp(oldCur, 0, int(m_view.size()) - 1);
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    scrolled();
}

int Dataset::recordCount() const
{
    loadPendingRows();
    return int(m_view.size());
}

int Dataset::recNo() const
{
    loadPendingRows();
    return m_cur;
}

bool Dataset::bof() const
{
    loadPendingRows();
    return m_bof;
}

bool Dataset::eof() const
{
    loadPendingRows();
    return m_eof;
}

void Dataset::scrolled()
{
    emit afterScroll();
    notifyRecord();
}

void Dataset::notifyRecord()
{
    if (m_controlsDisabled > 0) {
        m_recordPending = true;
        return;
    }
    emit recordChanged();
}

void Dataset::disableControls()
{
    ++m_controlsDisabled;
}

void Dataset::enableControls()
{
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0 && m_recordPending) {
        m_recordPending = false;
        emit recordChanged();
    }
}

void Dataset::first()
{
    requireActive();
    checkBrowseMode();
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    scrolled();
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    m_cur = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    scrolled();
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

void Dataset::moveBy(int distance)
{
    requireActive();
    checkBrowseMode();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return;
    }
    const int target = m_cur + distance;
    m_bof = m_eof = false;
    if (target >= int(m_view.size())) {
        m_eof = true;
        if (m_cur == int(m_view.size()) - 1)
            return;
        m_cur = int(m_view.size()) - 1;
    } else if (target < 0) {
        m_bof = true;
        if (m_cur == 0)
            return;
        m_cur = 0;
    } else {
        if (distance == 0)
            return;
        m_cur = target;
    }
    scrolled();
}

void Dataset::setRecNo(int index)
{
    requireActive();
    checkBrowseMode();
    if (index < 0 || index >= int(m_view.size()))
        return;
    m_cur = index;
    m_bof = index == 0;
    m_eof = false;
    scrolled();
}

void Dataset::setState(DsState s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
}

void Dataset::edit()
{
    requireActive();
    if (isEditing())
        return;
    if (isReadOnly())
        throw DbError(QStringLiteral("Forespørgslen kan ikke redigeres."));
    if (m_view.empty()) {
        insert();
        return;
    }
    if (m_buffer.size() != fieldCount()) // kept from the last edit, every value NULL
        m_buffer.resize(fieldCount());
    m_bufferHas.assign(size_t(fieldCount()), 0);
    m_modified = false;
    setState(DsState::Edit);
}

void Dataset::startInsert(bool atEnd)
{
    ++m_generation;
    requireActive();
    if (isReadOnly())
        throw DbError(QStringLiteral("Forespørgslen kan ikke redigeres."));
    checkBrowseMode();
    // Whatever takes memory comes first: when it runs out, the rows and the view are as they were.
    m_rows.reserve(m_rows.size() + 1);
    m_view.reserve(m_view.size() + 1);
    m_bufferHas.assign(size_t(fieldCount()), 1);
    Row r;
    r.rowid = -1;
    QVector<QVariant> values(fieldCount());
    for (int i = 0; i < fieldCount(); ++i)
        if (m_fields[i].type == FieldType::Boolean)
            values[i] = QVariant(false);
    storeRow(r, values);
    m_beforeInsertCur = m_cur;
    int rowPos;
    int viewPos;
    if (atEnd || m_view.empty()) {
        rowPos = int(m_rows.size());
        viewPos = int(m_view.size());
    } else {
        rowPos = m_view[m_cur];
        viewPos = m_cur;
    }
    if (rowPos < int(m_rows.size()))
        for (int &v : m_view)
            if (v >= rowPos)
                ++v;
    m_rows.insert(m_rows.begin() + rowPos, std::move(r));
    m_view.insert(m_view.begin() + viewPos, rowPos);
    m_cur = viewPos;
    m_buffer = values;
    m_modified = false;
    m_bof = m_eof = false;
    setState(DsState::Insert);
    emit afterInsert();
    scrolled();
}

void Dataset::insert()
{
    startInsert(false);
}

void Dataset::append()
{
    startInsert(true);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    ++m_generation;
    const bool inserting = m_state == DsState::Insert;
    dropEdit();
    m_modified = false;
    if (inserting) {
        const int rowIndex = rowIndexAtCursor();
        releaseRow(m_rows[rowIndex].cells);
        m_rows.erase(m_rows.begin() + rowIndex);
        m_view.erase(m_view.begin() + m_cur);
        for (int &v : m_view)
            if (v > rowIndex)
                --v;
        m_cur = m_view.empty() ? -1 : std::clamp(m_beforeInsertCur < 0 ? 0 : m_beforeInsertCur, 0, int(m_view.size()) - 1);
        m_bof = m_eof = m_view.empty();
        m_state = DsState::Browse;
        emit stateChanged();
        emit afterCancel();
        scrolled();
        return;
    }
    m_state = DsState::Browse;
    emit stateChanged();
    emit afterCancel();
    notifyRecord();
}

void Dataset::dropEdit()
{
    // The buffer stays for the next edit: only the values the edit held are let go.
    const size_t n = std::min(m_bufferHas.size(), size_t(m_buffer.size()));
    for (size_t i = 0; i < n; ++i)
        if (m_bufferHas[i])
            m_buffer[qsizetype(i)] = QVariant();
    m_bufferHas.clear();
}

void Dataset::deleteRecord()
{
    requireActive();
    if (m_state == DsState::Insert) {
        cancel();
        return;
    }
    if (m_state == DsState::Edit)
        cancel();
    if (isReadOnly())
        throw DbError(QStringLiteral("Forespørgslen kan ikke redigeres."));
    const int rowIndex = rowIndexAtCursor();
    if (rowIndex < 0)
        throw DbError(QStringLiteral("Der er ingen række at slette."));
    m_connection.exec(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoteIdent(m_table)), {m_rows[rowIndex].rowid});
    ++m_generation;
    releaseRow(m_rows[rowIndex].cells);
    m_rows.erase(m_rows.begin() + rowIndex);
    m_view.erase(m_view.begin() + m_cur);
    for (int &v : m_view)
        if (v > rowIndex)
            --v;
    if (m_cur >= int(m_view.size()))
        m_cur = int(m_view.size()) - 1;
    m_bof = m_eof = m_view.empty();
    emit afterDelete();
    scrolled();
}

void Dataset::checkBrowseMode()
{
    if (!isEditing())
        return;
    // Text typed into a bound control counts as a change.
    emit updateRecord();
    if (m_modified)
        post();
    else
        cancel();
}

} // namespace vorn::db
