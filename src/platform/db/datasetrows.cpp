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
        quint64 *fresh = b.words.get();
        auto pos = std::upper_bound(m_blocks.begin(), m_blocks.end(), fresh, [](const quint64 *w, const RowBlock &x) {
            return std::less<const quint64 *>()(w, x.words.get());
        });
        // Taken as the tail only once it is listed: when memory runs out, the rows stay as they were.
        m_blocks.insert(pos, std::move(b));
        m_tail = fresh;
        m_tailBlock = fresh;
        m_tailLeft = m_blocks[blockOf(fresh)].size;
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
    m_textIds.release();
    m_others.clear();
    ++m_rowsRead;
}

void Dataset::releaseReadHelps()
{
    // A table of many legs often holds a text per leg: its lookup would double what the texts
    // take while the rows are only read.
    m_textIds.release();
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
        return internText(s);
    }
    default:
        if (m_others.size() >= 0xFFFFFFFFull) // a row keeps the index in 32 bits
            throw DbError(QStringLiteral("Datasættet kan ikke rumme flere værdier."));
        c.kind = KOther;
        c.payload = m_others.size();
        m_others.push_back(v);
        return c;
    }
}

Dataset::Cell Dataset::internText(const QString &s)
{
    const auto textOf = [this](size_t i) -> const QString & { return m_texts[i]; };
    // The lookup is let go after a read; a text written later finds its index again.
    if (m_textIds.size() != m_texts.size()) {
        m_textIds.clear();
        m_textIds.reserve(m_texts.size() + 1);
        for (size_t i = 0; i < m_texts.size(); ++i)
            m_textIds.add(quint32(i), TextTable::hashOf(m_texts[i]));
    }
    const size_t hash = TextTable::hashOf(s);
    qint64 id = m_textIds.find(s, hash, textOf);
    if (id < 0) {
        if (m_texts.size() >= 0xFFFFFFFEull) // a row keeps the index in 32 bits
            throw DbError(QStringLiteral("Datasættet kan ikke rumme flere tekster."));
        // Room first: when memory runs out, neither the texts nor their lookup have changed.
        m_textIds.reserve(m_texts.size() + 1);
        m_texts.push_back(s);
        id = qint64(m_texts.size() - 1);
        m_textIds.add(quint32(id), hash);
    }
    Cell c;
    c.kind = KText;
    c.payload = quint64(id);
    return c;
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

namespace {

// The 32-bit units of payload the stored kinds of a word of 16 take: one each for a narrow
// number, a text or another value, two for a wide number. Each kind is tested in its own byte
// (>= KInt, >= the wide kinds) and the bytes are summed, without a loop or a popcount.
inline int wordUnits(quint64 kinds)
{
    constexpr quint64 lanes = 0x0F0F0F0F0F0F0F0Full;
    constexpr quint64 ones = 0x0101010101010101ull;
    const quint64 even = kinds & lanes;
    const quint64 odd = (kinds >> 4) & lanes;
    const quint64 narrowUp = 16 - 6; // a kind of 6 (KInt) or more reaches 16
    const quint64 wideUp = 16 - 10; // a wide kind (10, 11) reaches 16
    const quint64 sum = (((even + narrowUp * ones) >> 4) & ones) + (((even + wideUp * ones) >> 4) & ones)
                        + (((odd + narrowUp * ones) >> 4) & ones) + (((odd + wideUp * ones) >> 4) & ones);
    return int((sum * ones) >> 56);
}

// A bit at 4 f for each field f of a word of 16 kinds whose kind carries a payload.
inline quint64 payloadMask(quint64 kinds)
{
    constexpr quint64 lanes = 0x0F0F0F0F0F0F0F0Full;
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 up = (16 - 6) * ones;
    return (((kinds & lanes) + up) >> 4 & ones) | ((((kinds >> 4) & lanes) + up) & (ones << 4));
}

} // namespace

int Dataset::unitsBefore(const quint64 *w, int index) const
{
    const unsigned i = unsigned(index);
    int units = 0;
    for (unsigned j = 0; j < i / kKindsPerWord; ++j)
        units += wordUnits(w[j]);
    const unsigned rest = i % kKindsPerWord;
    if (rest)
        units += wordUnits(w[i / kKindsPerWord] & ((quint64(1) << (4 * rest)) - 1));
    return units;
}

int Dataset::unitsBetween(const quint64 *w, int from, int to) const
{
    if (from >= to)
        return 0;
    const unsigned a = unsigned(from);
    const unsigned b = unsigned(to);
    const quint64 fromMask = ~((quint64(1) << (4 * (a % kKindsPerWord))) - 1);
    const quint64 toMask = b % kKindsPerWord ? (quint64(1) << (4 * (b % kKindsPerWord))) - 1 : ~quint64(0);
    const unsigned first = a / kKindsPerWord;
    const unsigned last = (b - 1) / kKindsPerWord;
    if (first == last)
        return wordUnits(w[first] & fromMask & toMask);
    int units = wordUnits(w[first] & fromMask) + wordUnits(w[last] & toMask);
    for (unsigned j = first + 1; j < last; ++j)
        units += wordUnits(w[j]);
    return units;
}

size_t Dataset::rowWords(const quint64 *w) const
{
    int units = 0;
    for (int j = 0; j < m_kindWords; ++j)
        units += wordUnits(w[j]);
    return size_t(m_kindWords + (units + 1) / 2);
}

Dataset::Cell Dataset::cellAt(const quint64 *w, int index) const
{
    return cellWith(w, index, [this](const quint64 *words, int i) { return unitsBefore(words, i); });
}

void Dataset::placeCurrentUnits(const quint64 *w) const
{
    const int n = fieldCount();
    m_curUnits.resize(size_t(n));
    int units = 0;
    // Only fields with a payload need a place: they are walked, not every field.
    for (int j = 0; j < m_kindWords; ++j) {
        const quint64 kinds = w[j];
        quint64 mask = payloadMask(kinds);
        while (mask) {
            const int bit = std::countr_zero(mask);
            mask &= mask - 1;
            m_curUnits[size_t(kKindsPerWord * j + bit / 4)] = quint16(units);
            units += unitsOf(unsigned(kinds >> bit) & 0xF);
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
    const auto *units = reinterpret_cast<const unsigned char *>(w + m_kindWords);
    for (int i = 0; i < n; ++i) {
        const unsigned stored = storedKind(w, i);
        cells[i].kind = kindOf(stored);
        cells[i].payload = 0;
        if (cells[i].kind >= KInt) {
            const bool wide = stored >= kWideInt;
            cells[i].payload = readPayload(cells[i].kind, units, wide);
            units += wide ? 8 : 4;
        }
    }
}

inline unsigned Dataset::storedKindOf(const Cell &c, quint32 &narrow)
{
    if (c.kind < KInt)
        return c.kind;
    if (narrowPayload(c.kind, c.payload, narrow))
        return c.kind;
    // Only numbers are wide: a text or other value is an index the pools keep below 2^32.
    return c.kind == KInt ? kWideInt : kWideDouble;
}

size_t Dataset::packRow(const Cell *cells)
{
    const int n = fieldCount();
    m_rowScratch.assign(size_t(m_kindWords + n + 1), 0);
    quint64 *w = m_rowScratch.data();
    auto *out = reinterpret_cast<unsigned char *>(w + m_kindWords);
    for (int i = 0; i < n; ++i) {
        quint32 narrow;
        const unsigned stored = storedKindOf(cells[i], narrow);
        w[i / kKindsPerWord] |= quint64(stored) << (4 * (i % kKindsPerWord));
        if (stored >= kWideInt) {
            std::memcpy(out, &cells[i].payload, 8);
            out += 8;
        } else if (stored >= KInt) {
            std::memcpy(out, &narrow, sizeof narrow);
            out += 4;
        }
    }
    return size_t(m_kindWords) + (size_t(out - reinterpret_cast<unsigned char *>(w + m_kindWords)) + 7) / 8;
}

quint64 *Dataset::placeFor(const Row &row, size_t words)
{
    return row.cells && rowWords(row.cells) == words ? row.cells : allocRow(words);
}

void Dataset::settleRow(Row &row, quint64 *place, size_t words)
{
    std::memcpy(place, m_rowScratch.data(), words * sizeof(quint64));
    if (place != row.cells) {
        releaseRow(row.cells);
        row.cells = place;
    }
}

void Dataset::storeRow(Row &row, const Cell *cells)
{
    // Packed once into the scratch words, then copied where the row is kept.
    const size_t words = packRow(cells);
    settleRow(row, placeFor(row, words), words);
}

void Dataset::patchRow(Row &row, const std::vector<int> &fields, const std::vector<Cell> &cells)
{
    const size_t words = packPatch(row, fields, cells);
    settleRow(row, placeFor(row, words), words);
}

size_t Dataset::packPatch(const Row &row, const std::vector<int> &fields, const std::vector<Cell> &cells)
{
    const quint64 *old = row.cells;
    if (!old || fields.empty()) {
        std::vector<Cell> all(static_cast<size_t>(fieldCount()));
        unpackRow(row, all.data());
        for (size_t k = 0; k < fields.size(); ++k)
            all[size_t(fields[k])] = cells[k];
        return packRow(all.data());
    }
    const size_t header = size_t(m_kindWords);
    const int oldUnits = unitsBefore(old, fieldCount());
    // The new row in the scratch words: the kinds with the fields' kinds changed, then the
    // payloads, those between the changed fields copied in runs.
    m_rowScratch.assign(header + size_t(oldUnits) + 2 * fields.size() + 1, 0);
    quint64 *w = m_rowScratch.data();
    std::memcpy(w, old, header * sizeof(quint64));
    const auto *from = reinterpret_cast<const unsigned char *>(old + header);
    auto *to = reinterpret_cast<unsigned char *>(w + header);
    int read = 0; // units of the old payloads taken
    int written = 0;
    // The row posted is mostly the current one, whose places are known already.
    const bool placed = old == m_curWords && m_curGeneration == m_generation && m_curFields == m_fieldsGeneration;
    int last = 0; // the last field whose place is known, and that place
    int lastAt = 0;
    for (size_t k = 0; k < fields.size(); ++k) {
        const int i = fields[k];
        const unsigned had = storedKind(old, i);
        const int at = placed && had >= KInt ? m_curUnits[size_t(i)] : lastAt + unitsBetween(old, last, i);
        last = i;
        lastAt = at;
        std::memcpy(to + 4 * size_t(written), from + 4 * size_t(read), 4 * size_t(at - read));
        written += at - read;
        read = at + unitsOf(had);
        quint32 narrow;
        const unsigned stored = storedKindOf(cells[k], narrow);
        quint64 &kinds = w[i / kKindsPerWord];
        const int shift = 4 * (i % kKindsPerWord);
        kinds = (kinds & ~(quint64(0xF) << shift)) | (quint64(stored) << shift);
        if (stored >= kWideInt) {
            std::memcpy(to + 4 * size_t(written), &cells[k].payload, 8);
            written += 2;
        } else if (stored >= KInt) {
            std::memcpy(to + 4 * size_t(written), &narrow, sizeof narrow);
            written += 1;
        }
    }
    std::memcpy(to + 4 * size_t(written), from + 4 * size_t(read), 4 * size_t(oldUnits - read));
    const int total = written + oldUnits - read;
    if (total % 2)
        std::memset(to + 4 * size_t(total), 0, 4);
    return header + size_t(total + 1) / 2;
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
