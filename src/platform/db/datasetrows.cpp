// The dataset's row store: a row in a few words, its cells encoded, decoded and kept in key
// order, and snapshots of the current row.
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
#include <bit>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace vorn::db {

namespace {

// -1, 0, 1; NULL first; numbers numerically; texts by code point.
int compareValues(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (isNumericValue(a) && isNumericValue(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = a.toString().compare(b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The set bits of a word, inline: without a popcount instruction in the target, std::popcount is
// a library call, and a row's cell is found by counting bits.
inline int bitCount(quint64 x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((x * 0x0101010101010101ull) >> 56);
}

} // namespace

void Dataset::freeAllRows()
{
    m_rows.clear();
    m_blocks.clear();
    m_tail = nullptr;
    m_tailBlock = nullptr;
    m_tailLeft = 0;
    m_nextBlock = 0;
    m_curWords = nullptr;
}

size_t Dataset::blockOf(const quint64 *words) const
{
    // The last block that starts at or before the words.
    auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), words, [](const quint64 *w, const RowBlock &b) {
        return std::less<const quint64 *>()(w, b.words.get());
    });
    return size_t(it - m_blocks.begin()) - 1;
}

quint64 *Dataset::allocRow(size_t words)
{
    if (words > m_tailLeft) {
        // Blocks grow with the table, so a small one takes little and a large one few blocks.
        m_nextBlock = std::clamp<size_t>(m_nextBlock * 2, 512, 16384);
        RowBlock b;
        b.size = std::max(m_nextBlock, words);
        b.words.reset(new quint64[b.size]); // each row clears its own words
        m_tail = b.words.get();
        m_tailBlock = m_tail;
        m_tailLeft = b.size;
        auto pos = std::upper_bound(m_blocks.begin(), m_blocks.end(), m_tail, [](const quint64 *w, const RowBlock &x) {
            return std::less<const quint64 *>()(w, x.words.get());
        });
        m_blocks.insert(pos, std::move(b));
    }
    quint64 *w = m_tail;
    m_tail += words;
    m_tailLeft -= words;
    ++m_blocks[blockOf(w)].live;
    std::memset(w, 0, words * sizeof(quint64));
    return w;
}

void Dataset::releaseRow(quint64 *words)
{
    if (!words)
        return;
    const size_t b = blockOf(words);
    RowBlock &block = m_blocks[b];
    if (--block.live > 0)
        return;
    if (block.words.get() == m_tailBlock) {
        // The newest block: filled again from its start.
        m_tail = block.words.get();
        m_tailLeft = block.size;
        return;
    }
    m_blocks.erase(m_blocks.begin() + qsizetype(b));
}

void Dataset::dropRows()
{
    ++m_generation;
    freeAllRows();
    m_texts.clear();
    m_textIds.clear();
    m_others.clear();
    ++m_rowsRead;
}

void Dataset::releaseReadHelps()
{
    // A table of many legs often holds a text per leg: its lookup would double what the texts
    // take while the rows are only read.
    m_textIds = QHash<QString, quint32>();
    m_lastTexts = std::vector<LastText>();
}

Dataset::Cell Dataset::encode(const QVariant &v)
{
    Cell c;
    if (!v.isValid() || v.isNull())
        return c;
    switch (v.typeId()) {
    case QMetaType::Bool:
        c.kind = v.toBool() ? KTrue : KFalse;
        return c;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: {
        const qint64 i = v.toLongLong();
        if (i == 0) {
            c.kind = KIntZero;
        } else {
            c.kind = KInt;
            c.payload = quint64(i);
        }
        return c;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        if (bits == 0) {
            c.kind = KDoubleZero;
        } else {
            c.kind = KDouble;
            c.payload = bits;
        }
        return c;
    }
    case QMetaType::QString: {
        const QString s = v.toString();
        if (s.isEmpty()) {
            c.kind = KEmptyText;
            return c;
        }
        // The lookup is let go after a read; a text written later finds its index again.
        if (m_textIds.size() != qsizetype(m_texts.size())) {
            m_textIds.clear();
            m_textIds.reserve(qsizetype(m_texts.size()) + 1);
            for (size_t i = 0; i < m_texts.size(); ++i)
                m_textIds.insert(m_texts[i], quint32(i));
        }
        auto it = m_textIds.constFind(s);
        if (it == m_textIds.cend()) {
            it = m_textIds.insert(s, quint32(m_texts.size()));
            m_texts.push_back(s);
        }
        c.kind = KText;
        c.payload = it.value();
        return c;
    }
    default:
        c.kind = KOther;
        c.payload = m_others.size();
        m_others.push_back(v);
        return c;
    }
}

QVariant Dataset::decode(const Cell &c) const
{
    switch (c.kind) {
    case KNull:
        return QVariant();
    case KFalse:
        return QVariant(false);
    case KTrue:
        return QVariant(true);
    case KIntZero:
        return QVariant(qint64(0));
    case KDoubleZero:
        return QVariant(0.0);
    case KEmptyText:
        return QVariant(QString(QLatin1String("")));
    case KInt:
        return QVariant(qint64(c.payload));
    case KDouble: {
        double d;
        std::memcpy(&d, &c.payload, sizeof d);
        return QVariant(d);
    }
    case KText:
        return QVariant(m_texts[c.payload]);
    case KOther:
        return m_others[c.payload];
    }
    return QVariant();
}

Dataset::Cell Dataset::cellOf(const Row &row, int index) const
{
    return cellAt(row.cells, index);
}

int Dataset::unitsBefore(const quint64 *w, int index) const
{
    const quint64 *map = w + m_kindWords;
    const quint64 *wide = map + m_mapWords;
    int rank = 0; // in 32-bit units: one per payload, two for a wide one
    for (int i = 0; i < index / 64; ++i)
        rank += bitCount(map[i]) + bitCount(wide[i]);
    const int bit = index % 64;
    if (bit) {
        const quint64 below = (quint64(1) << bit) - 1;
        rank += bitCount(map[index / 64] & below) + bitCount(wide[index / 64] & below);
    }
    return rank;
}

size_t Dataset::rowWords(const quint64 *w) const
{
    int units = 0;
    for (int i = 0; i < 2 * m_mapWords; ++i)
        units += bitCount(w[m_kindWords + i]);
    return size_t(m_kindWords + 2 * m_mapWords + (units + 1) / 2);
}

Dataset::Cell Dataset::cellAt(const quint64 *w, int index) const
{
    Cell c;
    if (!w)
        return c;
    c.kind = CellKind((w[index / kKindsPerWord] >> (4 * (index % kKindsPerWord))) & 0xF);
    if (c.kind < KInt)
        return c;
    const quint64 *wide = w + m_kindWords + m_mapWords;
    const auto *units = reinterpret_cast<const unsigned char *>(w + m_kindWords + 2 * m_mapWords) + 4 * size_t(unitsBefore(w, index));
    c.payload = readPayload(c.kind, units, (wide[index / 64] >> (index % 64)) & 1);
    return c;
}

void Dataset::placeCurrentUnits(const quint64 *w) const
{
    // Only fields with a payload need a place: their bits are walked, not every field.
    m_curUnits.resize(size_t(fieldCount()));
    const quint64 *map = w + m_kindWords;
    const quint64 *wide = map + m_mapWords;
    int units = 0;
    for (int j = 0; j < m_mapWords; ++j) {
        quint64 bits = map[j];
        const quint64 wideBits = wide[j];
        while (bits) {
            const int bit = std::countr_zero(bits);
            bits &= bits - 1;
            m_curUnits[size_t(64 * j + bit)] = quint16(units);
            units += 1 + int((wideBits >> bit) & 1);
        }
    }
    m_curWords = w;
    m_curGeneration = m_generation;
    m_curFields = m_fieldsGeneration;
}

// Whether a payload fits 32 bits without loss: an int32, a double that a float holds exactly, an
// index of a text or other value.
bool Dataset::narrowPayload(CellKind kind, quint64 payload, quint32 &out)
{
    if (kind == KInt) {
        const qint64 i = qint64(payload);
        if (i != qint64(qint32(i)))
            return false;
        out = quint32(qint32(i));
        return true;
    }
    if (kind == KDouble) {
        double d;
        std::memcpy(&d, &payload, sizeof d);
        if (!(std::fabs(d) <= 3.4028234663852886e38))
            return false;
        const float f = float(d);
        if (double(f) != d)
            return false;
        std::memcpy(&out, &f, sizeof out);
        return true;
    }
    out = quint32(payload);
    return payload <= 0xFFFFFFFFull;
}

void Dataset::unpackRow(const Row &row, Cell *cells) const
{
    const int n = fieldCount();
    const quint64 *w = row.cells;
    if (!w) {
        for (int i = 0; i < n; ++i)
            cells[i] = Cell{};
        return;
    }
    const quint64 *wide = w + m_kindWords + m_mapWords;
    const auto *units = reinterpret_cast<const unsigned char *>(w + m_kindWords + 2 * m_mapWords);
    for (int i = 0; i < n; ++i) {
        cells[i].kind = CellKind((w[i / kKindsPerWord] >> (4 * (i % kKindsPerWord))) & 0xF);
        cells[i].payload = 0;
        if (cells[i].kind >= KInt) {
            const bool isWide = (wide[i / 64] >> (i % 64)) & 1;
            cells[i].payload = readPayload(cells[i].kind, units, isWide);
            units += isWide ? 8 : 4;
        }
    }
}

void Dataset::storeRow(Row &row, const Cell *cells)
{
    const int n = fieldCount();
    int units = 0;
    quint32 narrow;
    for (int i = 0; i < n; ++i)
        if (cells[i].kind >= KInt)
            units += narrowPayload(cells[i].kind, cells[i].payload, narrow) ? 1 : 2;
    const int header = m_kindWords + 2 * m_mapWords;
    const size_t words = size_t(header + (units + 1) / 2);
    quint64 *w;
    if (row.cells && rowWords(row.cells) == words) {
        w = row.cells; // the same size: kept
        std::memset(w, 0, words * sizeof(quint64));
    } else {
        w = allocRow(words);
        releaseRow(row.cells);
        row.cells = w;
    }
    quint64 *map = w + m_kindWords;
    quint64 *wide = map + m_mapWords;
    auto *out = reinterpret_cast<unsigned char *>(w + header);
    for (int i = 0; i < n; ++i) {
        w[i / kKindsPerWord] |= quint64(cells[i].kind) << (4 * (i % kKindsPerWord));
        if (cells[i].kind >= KInt) {
            map[i / 64] |= quint64(1) << (i % 64);
            if (narrowPayload(cells[i].kind, cells[i].payload, narrow)) {
                std::memcpy(out, &narrow, sizeof narrow);
                out += 4;
            } else {
                wide[i / 64] |= quint64(1) << (i % 64);
                std::memcpy(out, &cells[i].payload, 8);
                out += 8;
            }
        }
    }
}

void Dataset::patchRow(Row &row, const std::vector<int> &fields, const std::vector<Cell> &cells)
{
    const quint64 *old = row.cells;
    if (!old || fields.empty()) {
        std::vector<Cell> all(static_cast<size_t>(fieldCount()));
        unpackRow(row, all.data());
        for (size_t k = 0; k < fields.size(); ++k)
            all[size_t(fields[k])] = cells[k];
        storeRow(row, all.data());
        return;
    }
    const size_t header = size_t(m_kindWords + 2 * m_mapWords);
    const size_t oldWords = rowWords(old);
    const int oldUnits = int(oldWords - header) * 2; // may count a half word of padding
    // The new row in the scratch words: the header with the fields' kinds and bits changed,
    // then the payloads, those between the changed fields copied in runs.
    m_rowScratch.assign(header + size_t(oldUnits) + 2 * fields.size() + 1, 0);
    quint64 *w = m_rowScratch.data();
    std::memcpy(w, old, header * sizeof(quint64));
    quint64 *map = w + m_kindWords;
    quint64 *wide = map + m_mapWords;
    const auto *from = reinterpret_cast<const unsigned char *>(old + header);
    auto *to = reinterpret_cast<unsigned char *>(w + header);
    int read = 0; // units of the old payloads taken
    int written = 0;
    for (size_t k = 0; k < fields.size(); ++k) {
        const int i = fields[k];
        const quint64 bit = quint64(1) << (i % 64);
        const int at = unitsBefore(old, i);
        const int had = ((map[i / 64] & bit) ? 1 : 0) + ((wide[i / 64] & bit) ? 1 : 0);
        std::memcpy(to + 4 * size_t(written), from + 4 * size_t(read), 4 * size_t(at - read));
        written += at - read;
        read = at + had;
        const Cell &c = cells[k];
        quint64 &kinds = w[i / kKindsPerWord];
        const int shift = 4 * (i % kKindsPerWord);
        kinds = (kinds & ~(quint64(0xF) << shift)) | (quint64(c.kind) << shift);
        map[i / 64] &= ~bit;
        wide[i / 64] &= ~bit;
        if (c.kind >= KInt) {
            map[i / 64] |= bit;
            quint32 narrow;
            if (narrowPayload(c.kind, c.payload, narrow)) {
                std::memcpy(to + 4 * size_t(written), &narrow, sizeof narrow);
                written += 1;
            } else {
                wide[i / 64] |= bit;
                std::memcpy(to + 4 * size_t(written), &c.payload, 8);
                written += 2;
            }
        }
    }
    const int total = written + (unitsBefore(old, fieldCount()) - read);
    std::memcpy(to + 4 * size_t(written), from + 4 * size_t(read), 4 * size_t(total - written));
    if (total % 2)
        std::memset(to + 4 * size_t(total), 0, 4);
    const size_t words = header + size_t(total + 1) / 2;
    if (words == oldWords) {
        std::memcpy(row.cells, w, words * sizeof(quint64));
        return;
    }
    quint64 *fresh = allocRow(words);
    std::memcpy(fresh, w, words * sizeof(quint64));
    releaseRow(row.cells);
    row.cells = fresh;
}

void Dataset::storeRow(Row &row, const QVector<QVariant> &values)
{
    std::vector<Cell> cells(static_cast<size_t>(fieldCount()));
    for (int i = 0; i < fieldCount(); ++i)
        cells[i] = encode(values.at(i));
    storeRow(row, cells.data());
}

const QVariant &Dataset::buffered(int index) const
{
    if (!m_bufferHas[index]) {
        const int r = rowIndexAtCursor();
        m_buffer[index] = r < 0 ? QVariant() : decode(currentCell(r, index));
        m_bufferHas[index] = 1;
    }
    return m_buffer[index];
}

bool Dataset::sameCell(const Cell &a, const Cell &b) const
{
    if (a.kind != b.kind)
        return false;
    if (a.kind < KInt)
        return true;
    if (a.kind == KOther)
        return m_others[a.payload] == m_others[b.payload];
    return a.payload == b.payload; // texts are kept once, so equal texts have one index
}

Dataset::Cell Dataset::encodeStored(int index, const QVariant &v)
{
    // What encode(normalise(index, v)) gives, without the detour for the usual types.
    const FieldType ft = m_fields[index].type;
    const int t = v.typeId();
    const bool null = v.isNull();
    Cell c;
    if (ft == FieldType::Boolean) {
        if (null) {
            c.kind = KFalse;
            return c;
        }
        if (t == QMetaType::LongLong) {
            c.kind = v.toLongLong() != 0 ? KTrue : KFalse;
            return c;
        }
    } else if (ft != FieldType::Other) {
        if (null)
            return c;
        // The kind the driver reads for the field's type; anything else takes the detour.
        const int usual = ft == FieldType::Integer                              ? QMetaType::LongLong
                          : (ft == FieldType::Text || ft == FieldType::Memo) ? QMetaType::QString
                                                                               : QMetaType::Double;
        if (t == usual)
            return encode(ft == FieldType::Single ? QVariant(numbers::single(v.toDouble())) : v);
    }
    return encode(normalise(index, v));
}

QVariant Dataset::normalise(int index, const QVariant &v) const
{
    const FieldInfo &f = m_fields[index];
    if (f.type == FieldType::Boolean)
        return QVariant(!v.isNull() && (isNumericValue(v) ? v.toDouble() != 0 : (v.toString() == QLatin1String("1") || v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)));
    if (v.isNull())
        return QVariant();
    switch (f.type) {
    case FieldType::Integer:
        if (v.typeId() == QMetaType::Double)
            return QVariant(qint64(numbers::roundHalfEven(v.toDouble())));
        if (isNumericValue(v))
            return QVariant(v.toLongLong());
        return v;
    case FieldType::Double:
        if (isNumericValue(v))
            return QVariant(v.toDouble());
        return v;
    case FieldType::Single:
        if (isNumericValue(v))
            return QVariant(numbers::single(v.toDouble()));
        return v;
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(v.toString());
    default:
        return v;
    }
}

int Dataset::compareRows(const Row &a, const Row &b) const
{
    for (int i : m_orderIdx) {
        const int c = compareValues(cellValue(a, i), cellValue(b, i));
        if (c != 0)
            return c;
    }
    return 0;
}

// Moves row rowIndex to its place in key order (after the rows it ties with); returns where.
int Dataset::placeRow(int rowIndex)
{
    if (m_orderIdx.empty())
        return rowIndex; // rowid order: rows stay where they are
    const auto before = [this](const Row &x, const Row &y) {
        const int c = compareRows(x, y);
        return c < 0 || (c == 0 && x.rowid < y.rowid);
    };
    // A row already in its place, as a new last leg is, stays without moving the others.
    const int n = int(m_rows.size());
    if ((rowIndex == 0 || !before(m_rows[rowIndex], m_rows[rowIndex - 1]))
        && (rowIndex + 1 >= n || before(m_rows[rowIndex], m_rows[rowIndex + 1])))
        return rowIndex;
    Row row = std::move(m_rows[rowIndex]);
    m_rows.erase(m_rows.begin() + rowIndex);
    auto pos = std::upper_bound(m_rows.begin(), m_rows.end(), row, before);
    pos = m_rows.insert(pos, std::move(row));
    return int(pos - m_rows.begin());
}

Dataset::RowSnapshot Dataset::snapshot() const
{
    requireActive();
    RowSnapshot snap;
    snap.rows = m_rowsRead;
    snap.allEdited = m_state == DsState::Insert;
    const int r = rowIndexAtCursor();
    if (r >= 0 && !snap.allEdited && m_rows[r].cells) {
        const quint64 *w = m_rows[r].cells;
        snap.words.assign(w, w + rowWords(w));
    }
    if (isEditing())
        for (int i = 0; i < fieldCount(); ++i)
            if (snap.allEdited || m_bufferHas[size_t(i)])
                snap.edited.emplace_back(i, m_buffer[i]);
    return snap;
}

QVariant Dataset::snapshotValue(const RowSnapshot &snap, int index) const
{
    if (snap.rows != m_rowsRead)
        throw DbError(QStringLiteral("Datasættet %1 er læst igen, og rækkens tidligere værdier findes ikke længere.").arg(m_table));
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Feltnummer %1 findes ikke.").arg(index));
    for (const auto &e : snap.edited)
        if (e.first == index)
            return e.second;
    if (snap.allEdited || snap.words.empty())
        return QVariant();
    return decode(cellAt(snap.words.data(), index));
}

} // namespace vorn::db
