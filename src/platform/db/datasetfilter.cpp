// The dataset's filtered view and its searches: filters, locate, lookup and bookmarks.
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

namespace {

// Equality as locate and lookup see it: numbers numerically, texts exactly; NULL only equals
// NULL or an empty text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull()) {
        const QVariant &other = a.isNull() ? b : a;
        return other.isNull() || (!isNumericValue(other) && other.toString().isEmpty());
    }
    if (isNumericValue(a) || isNumericValue(b)) {
        bool okA = true;
        bool okB = true;
        const double x = isNumericValue(a) ? a.toDouble() : a.toString().trimmed().toDouble(&okA);
        const double y = isNumericValue(b) ? b.toDouble() : b.toString().trimmed().toDouble(&okB);
        return okA && okB && x == y;
    }
    return a.toString() == b.toString();
}

} // namespace

bool Dataset::rowPasses(const Row &row) const
{
    if (!m_filtered || m_filterParsed.isEmpty())
        return true;
    return m_filterParsed.matches([this, &row](int i) { return cellValue(row, i); });
}

// Rebuilds the filtered view; the cursor goes to keepRow when it is visible.
void Dataset::rebuildView(int keepRow)
{
    ++m_generation;
    // Built aside: when memory runs out, the view stays as it was.
    std::vector<int> view;
    view.reserve(m_rows.size());
    int keepAt = -1;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (rowPasses(m_rows[i])) {
            if (int(i) == keepRow)
                keepAt = int(view.size());
            view.push_back(int(i));
        }
    }
    m_view.swap(view);
    if (keepAt >= 0)
        m_cur = keepAt;
    else if (m_view.empty())
        m_cur = -1;
}

bool Dataset::viewHoldsAllRows() const
{
    // Unfiltered, the view is every row in order; inserts and deletes keep it so.
    return (!m_filtered || m_filterParsed.isEmpty()) && m_view.size() == m_rows.size();
}

void Dataset::setFilter(const QString &text)
{
    if (text == m_filterText && (m_fieldsLoaded || !isActive()))
        return;
    if (!isActive() || !m_filtered) {
        // Checked when the filter comes into force.
        if (isActive())
            m_filterParsed = Filter::parse(text, fieldNames());
        m_filterText = text;
        return;
    }
    Filter parsed = Filter::parse(text, fieldNames());
    checkBrowseMode();
    m_filterParsed = std::move(parsed);
    m_filterText = text;
    rebuildView(-1);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    scrolled();
}

void Dataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (!isActive()) {
        m_filtered = on;
        return;
    }
    Filter parsed;
    if (on)
        parsed = Filter::parse(m_filterText, fieldNames());
    checkBrowseMode();
    const int keepRow = on ? -1 : rowIndexAtCursor();
    m_filtered = on;
    m_filterParsed = std::move(parsed);
    rebuildView(-1);
    if (!on && keepRow >= 0) {
        // Lifting a filter keeps the current row current.
        for (size_t i = 0; i < m_view.size(); ++i)
            if (m_view[i] == keepRow)
                m_cur = int(i);
    } else {
        m_cur = m_view.empty() ? -1 : 0;
    }
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    scrolled();
}

const Dataset::TextIndex &Dataset::textIndex(int field) const
{
    TextIndex *index = nullptr;
    for (TextIndex &t : m_textIndexes)
        if (t.field == field)
            index = &t;
    if (!index) {
        m_textIndexes.emplace_back();
        index = &m_textIndexes.back();
        index->field = field;
    }
    if (index->generation == m_generation)
        return *index;
    // Valid only once whole: an index left half built when memory runs out is built again.
    index->generation = 0;
    index->first.clear();
    index->usable = true;
    const auto textAt = [this, field](size_t v) -> const QString & { return m_texts[cellOf(m_rows[m_view[v]], field).payload]; };
    for (size_t v = 0; v < m_view.size() && index->usable; ++v) {
        const Cell c = cellOf(m_rows[m_view[v]], field);
        if (c.kind == KText) {
            const QString &text = m_texts[c.payload];
            const size_t hash = TextTable::hashOf(text);
            if (index->first.find(text, hash, textAt) < 0) {
                index->first.reserve(index->first.size() + 1);
                index->first.add(quint32(v), hash);
            }
        } else if (c.kind != KNull && c.kind != KEmptyText)
            index->usable = false;
    }
    if (!index->usable)
        index->first.release();
    index->generation = m_generation;
    return *index;
}

int Dataset::findInView(int field, const QVariant &value) const
{
    // A text: numbers and NULL aside, only the same text matches.
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty()) {
        const TextIndex &index = textIndex(field);
        if (index.usable) {
            const QString text = value.toString();
            return int(index.first.find(text, TextTable::hashOf(text), [this, field](size_t v) -> const QString & {
                return m_texts[cellOf(m_rows[m_view[v]], field).payload];
            }));
        }
    }
    for (size_t v = 0; v < m_view.size(); ++v)
        if (sameValue(cellValue(m_rows[m_view[v]], field), value))
            return int(v);
    return -1;
}

int Dataset::findInView(const std::vector<int> &fields, const QVariantList &values) const
{
    if (fields.size() == 1 && values.size() == 1)
        return findInView(fields[0], values[0]);
    for (size_t v = 0; v < m_view.size(); ++v) {
        const Row &r = m_rows[m_view[v]];
        bool all = true;
        for (size_t k = 0; k < fields.size() && all; ++k)
            all = sameValue(cellValue(r, fields[k]), values.value(int(k)));
        if (all)
            return int(v);
    }
    return -1;
}

void Dataset::moveTo(int viewIndex)
{
    m_cur = viewIndex;
    m_bof = m_eof = false;
    scrolled();
}

bool Dataset::locate(int field, const QVariant &value)
{
    requireActive();
    if (field < 0 || field >= fieldCount())
        throw DbError(QStringLiteral("Feltnummer %1 findes ikke.").arg(field));
    checkBrowseMode();
    // A text is answered by the field's text index: the catalogues are positioned this way on
    // every leg of a run.
    const int v = findInView(field, value);
    if (v < 0)
        return false;
    moveTo(v);
    return true;
}

bool Dataset::locate(const QStringList &fields, const QVariantList &values)
{
    requireActive();
    const std::vector<int> idx = fieldIndexes(fields);
    checkBrowseMode();
    const int v = findInView(idx, values);
    if (v < 0)
        return false;
    moveTo(v);
    return true;
}

QVariant Dataset::lookup(const QStringList &fields, const QVariantList &values, const QString &resultField) const
{
    requireActive();
    const std::vector<int> idx = fieldIndexes(fields);
    const int result = fieldIndex(resultField);
    if (result < 0)
        throw DbError(QStringLiteral("Feltet %1 findes ikke.").arg(resultField));
    const int v = findInView(idx, values);
    if (v < 0)
        return QVariant();
    if (isEditing() && v == m_cur)
        return buffered(result);
    return cellValue(m_rows[m_view[v]], result);
}

QVariant Dataset::lookup(const QString &field, const QVariant &value, const QString &resultField) const
{
    // As the general form with one field, without making lists per look-up.
    requireActive();
    const int index = fieldIndex(field);
    if (index < 0)
        throw DbError(QStringLiteral("Feltet %1 findes ikke.").arg(field));
    const int result = fieldIndex(resultField);
    if (result < 0)
        throw DbError(QStringLiteral("Feltet %1 findes ikke.").arg(resultField));
    const int v = findInView(index, value);
    if (v < 0)
        return QVariant();
    if (isEditing() && v == m_cur)
        return buffered(result);
    return cellValue(m_rows[m_view[v]], result);
}

QVariantList Dataset::currentKey() const
{
    requireActive();
    const int r = rowIndexAtCursor();
    if (r < 0)
        return {};
    QVariantList key;
    if (m_keyIdx.empty()) {
        key << m_rows[r].rowid;
        return key;
    }
    for (int i : m_keyIdx)
        key << (isEditing() ? buffered(i) : cellValue(m_rows[r], i));
    return key;
}

bool Dataset::gotoKey(const QVariantList &key)
{
    requireActive();
    checkBrowseMode();
    int found = -1;
    if (m_keyIdx.empty()) {
        for (size_t v = 0; v < m_view.size() && found < 0; ++v)
            if (key.size() == 1 && m_rows[m_view[v]].rowid == key[0].toLongLong())
                found = int(v);
    } else {
        found = findInView(m_keyIdx, key);
    }
    if (found < 0)
        return false;
    moveTo(found);
    return true;
}

} // namespace vorn::db
