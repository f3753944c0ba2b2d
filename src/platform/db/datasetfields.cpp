// The dataset's fields: their types and names, and the current row's values read and set
// through them.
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

// A hash of a name that ignores case, the same for every encoding of the name.
inline size_t foldStep(size_t h, char16_t c)
{
    if (c < 0x80)
        c = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    else
        c = QChar(c).toCaseFolded().unicode();
    return (h ^ size_t(c)) * 1099511628211ull;
}

constexpr size_t kHashSeed = 1469598103934665603ull;

size_t foldedHash(QStringView name)
{
    size_t h = kHashSeed;
    for (QChar c : name)
        h = foldStep(h, c.unicode());
    return h;
}

size_t foldedHash(QAnyStringView name)
{
    size_t h = kHashSeed;
    bool ascii = true;
    name.visit([&](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            h = foldedHash(view);
        } else if constexpr (std::is_same_v<View, QLatin1StringView>) {
            for (char c : view)
                h = foldStep(h, char16_t(uchar(c)));
        } else {
            for (char c : view) {
                if (uchar(c) >= 0x80) {
                    ascii = false;
                    return;
                }
                h = foldStep(h, char16_t(uchar(c)));
            }
        }
    });
    return ascii ? h : foldedHash(QStringView(name.toString()));
}

} // namespace

FieldInfo fieldInfoFromDeclaredType(const QString &name, const QString &declaredType)
{
    FieldInfo f;
    f.name = name;
    const QString t = declaredType.trimmed().toUpper();
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    if (t.contains(QLatin1String("BOOL"))) {
        f.type = FieldType::Boolean;
    } else if (t.startsWith(QLatin1String("REAL4")) || t.contains(QLatin1String("SINGLE"))) {
        f.type = FieldType::Single;
    } else if (t.contains(QLatin1String("INT"))) {
        f.type = FieldType::Integer;
        // The stored layouts' whole-number types: INTEGER is a Long.
        f.integerBytes = t.startsWith(QLatin1String("TINYINT"))    ? 1
                         : t.startsWith(QLatin1String("SMALLINT")) ? 2
                         : t.startsWith(QLatin1String("BIGINT"))   ? 8
                                                                   : 4;
    } else if (t.contains(QLatin1String("CHAR"))) {
        f.type = FieldType::Text;
        const auto m = sizeRe.match(t);
        if (m.hasMatch())
            f.size = m.captured(1).toInt();
    } else if (t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO"))) {
        f.type = FieldType::Memo;
    } else if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("FLOA"))
               || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC"))) {
        f.type = FieldType::Double;
    } else {
        f.type = FieldType::Other;
    }
    return f;
}

void Dataset::rebuildNameIndex()
{
    ++m_fieldsGeneration;
    for (NameSeen &n : m_namesSeen)
        n = NameSeen{};
    m_nameIndex.clear();
    m_nameIndex.reserve(m_fields.size());
    m_asciiNames.clear();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_nameIndex.emplace_back(foldedHash(QStringView(m_fields[i].name)), int(i));
        const QString &name = m_fields[i].name;
        bool ascii = true;
        for (QChar c : name)
            ascii = ascii && c.unicode() < 0x80;
        m_asciiNames.push_back(ascii ? name.toLatin1() : QByteArray());
    }
    std::sort(m_nameIndex.begin(), m_nameIndex.end());
    m_kindWords = (fieldCount() + kKindsPerWord - 1) / kKindsPerWord;
}

const FieldInfo &Dataset::fieldInfo(QAnyStringView name) const
{
    return m_fields[checkedIndex(name)];
}

namespace {

// name equals the field's name, case ignored.
bool sameName(QAnyStringView name, const QString &field)
{
    if (name.size() != field.size())
        return QAnyStringView::compare(name, field, Qt::CaseInsensitive) == 0;
    const char16_t *f = reinterpret_cast<const char16_t *>(field.constData());
    int verdict = 1; // 1 equal, 0 different, -1 ask Qt
    name.visit([&](auto view) {
        using View = decltype(view);
        qsizetype i = 0;
        for (auto c : view) {
            char16_t a;
            if constexpr (std::is_same_v<View, QStringView>)
                a = c.unicode();
            else
                a = char16_t(uchar(c));
            const char16_t b = f[i++];
            if (a == b)
                continue;
            if (a >= 0x80 || b >= 0x80) {
                verdict = -1;
                return;
            }
            const char16_t la = (a >= u'A' && a <= u'Z') ? char16_t(a + 32) : a;
            const char16_t lb = (b >= u'A' && b <= u'Z') ? char16_t(b + 32) : b;
            if (la != lb) {
                verdict = 0;
                return;
            }
        }
    });
    if (verdict < 0)
        return QAnyStringView::compare(name, field, Qt::CaseInsensitive) == 0;
    return verdict == 1;
}

// name is spelled exactly as the field (ascii: its ASCII form, null when it has other letters).
bool exactName(QAnyStringView name, const QString &field, const QByteArray &ascii)
{
    bool same = false;
    name.visit([&](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>)
            same = view.size() == field.size() && std::memcmp(view.data(), field.constData(), size_t(view.size()) * sizeof(char16_t)) == 0;
        else
            same = !ascii.isNull() && view.size() == ascii.size() && std::memcmp(view.data(), ascii.constData(), size_t(view.size())) == 0;
    });
    return same;
}

} // namespace

int Dataset::findField(QAnyStringView name) const
{
    NameSeen &seen = m_namesSeen[nameSlot(name.data(), name.size())];
    if (seen.data == name.data() && seen.size == name.size() && seen.field < fieldCount()
        && (exactName(name, m_fields[seen.field].name, m_asciiNames[size_t(seen.field)])
            || sameName(name, m_fields[seen.field].name)))
        return seen.field;
    const size_t h = foldedHash(name);
    auto it = std::lower_bound(m_nameIndex.begin(), m_nameIndex.end(), std::pair<size_t, int>(h, -1));
    for (; it != m_nameIndex.end() && it->first == h; ++it)
        if (sameName(name, m_fields[it->second].name)) {
            seen = NameSeen{name.data(), name.size(), it->second};
            return it->second;
        }
    return -1;
}

int Dataset::checkedField(QAnyStringView name) const
{
    const int i = findField(name);
    if (i < 0)
        throw DbError(QStringLiteral("Feltet %1 findes ikke.").arg(name.toString()));
    return i;
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const FieldInfo &f : m_fields)
        out << f.name;
    return out;
}

void Dataset::setDisplayFormat(const QString &name, const QString &pattern)
{
    int i = fieldIndex(name);
    if (i < 0) {
        // Before the first open: remember it under the name.
        FieldInfo f;
        f.name = name;
        f.displayFormat = pattern;
        if (!m_fieldsLoaded) {
            m_fields.push_back(f);
            rebuildNameIndex();
            return;
        }
        throw DbError(QStringLiteral("Feltet %1 findes ikke.").arg(name));
    }
    m_fields[i].displayFormat = pattern;
}

QVariant Dataset::value(int index) const
{
    requireActive();
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Feltnummer %1 findes ikke.").arg(index));
    // A field the edit has not touched is read from the row, not copied into the edit.
    if (isEditing() && (m_state == DsState::Insert || m_bufferHas[size_t(index)]))
        return m_buffer[index];
    const int r = rowIndexAtCursor();
    if (r < 0)
        return QVariant();
    return decode(currentCell(r, index));
}

QVariant Dataset::value(QAnyStringView name) const
{
    return value(checkedIndex(name));
}

void Dataset::setValue(int index, const QVariant &v)
{
    requireActive();
    if (!isEditing())
        throw DbError(QStringLiteral("Datasættet er ikke i redigeringstilstand."));
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("Feltnummer %1 findes ikke.").arg(index));
    const FieldInfo &f = m_fields[index];
    if (v.typeId() == QMetaType::Double && (f.type == FieldType::Double || f.type == FieldType::Single)) {
        // A number into a number field, as models set their results: shaped as below, directly.
        const double d = *static_cast<const double *>(v.constData());
        if (!std::isfinite(d))
            throw MathError(QStringLiteral("Ugyldig flydende kommaoperation (feltet %1).").arg(f.name));
        if (f.type == FieldType::Single)
            m_buffer[index] = QVariant(numbers::single(d));
        else
            m_buffer[index] = v;
        fieldSet(index);
        return;
    }
    QVariant n = v;
    if (n.typeId() == QMetaType::QString && f.isNumeric()) {
        const QString text = n.toString();
        if (text.trimmed().isEmpty()) {
            n = QVariant();
        } else {
            auto parsed = numbers::parse(text);
            if (!parsed)
                throw DbError(QStringLiteral("'%1' er ikke en gyldig værdi for feltet %2.").arg(text, f.name));
            n = *parsed;
        }
    }
    if ((f.type == FieldType::Double || f.type == FieldType::Single || f.type == FieldType::Integer) && !n.isNull()
        && isNumericValue(n) && !std::isfinite(n.toDouble()))
        throw MathError(QStringLiteral("Ugyldig flydende kommaoperation (feltet %1).").arg(f.name));
    n = normalise(index, n);
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && f.size > 0 && !n.isNull()) {
        const QString s = n.toString();
        if (s.size() > f.size)
            n = s.left(f.size);
    }
    m_buffer[index] = n;
    fieldSet(index);
}

void Dataset::fieldSet(int index)
{
    m_bufferHas[index] = 1;
    m_modified = true;
    // Controls that skip the change while disabled catch up when they are enabled again.
    if (m_controlsDisabled > 0)
        m_recordPending = true;
    emit fieldChanged(index);
    if (m_controlsDisabled > 0)
        m_recordPending = true;
    else
        emit controlFieldChanged(index);
}

void Dataset::setValue(QAnyStringView name, const QVariant &v)
{
    setValue(checkedIndex(name), v);
}

double Dataset::asDouble(int index) const
{
    const CellNumber n = cellNumber(storedCell(index));
    if (n.known)
        return n.integral ? double(n.i) : n.d;
    const QVariant v = value(index);
    if (v.isNull())
        return 0.0;
    if (isNumericValue(v))
        return v.toDouble();
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return 0.0;
    bool ok = false;
    double d = s.toDouble(&ok);
    if (!ok) {
        auto p = numbers::parse(s);
        if (!p)
            throw DbError(QStringLiteral("'%1' er ikke et gyldigt tal (feltet %2).").arg(s, m_fields[index].name));
        d = *p;
    }
    return d;
}

double Dataset::asDouble(QAnyStringView name) const
{
    return asDouble(checkedIndex(name));
}

bool Dataset::storedNumber(int index, double &out) const
{
    const CellNumber n = cellNumber(storedCell(index));
    if (!n.known)
        return false;
    out = n.integral ? double(n.i) : n.d;
    return true;
}

qint64 Dataset::asInt(int index) const
{
    const CellNumber n = cellNumber(storedCell(index));
    if (n.known)
        return n.integral ? n.i : qint64(numbers::roundHalfEven(n.d));
    const QVariant v = value(index);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(numbers::roundHalfEven(v.toDouble()));
    if (isNumericValue(v))
        return v.toLongLong();
    return qint64(numbers::roundHalfEven(asDouble(index)));
}

qint64 Dataset::asInt(QAnyStringView name) const
{
    return asInt(checkedIndex(name));
}

bool Dataset::asBool(int index) const
{
    const CellNumber n = cellNumber(storedCell(index));
    if (n.known)
        return n.integral ? n.i != 0 : n.d != 0;
    const QVariant v = value(index);
    if (v.isNull())
        return false;
    if (isNumericValue(v))
        return v.toDouble() != 0;
    const QString s = v.toString();
    return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool Dataset::asBool(QAnyStringView name) const
{
    return asBool(checkedIndex(name));
}

QString Dataset::asString(int index) const
{
    const QVariant v = value(index);
    if (v.isNull())
        return QString();
    if (m_fields[index].type == FieldType::Boolean)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::Double)
        return numbers::general(v.toDouble());
    return v.toString();
}

QString Dataset::asString(QAnyStringView name) const
{
    return asString(checkedIndex(name));
}

QString Dataset::displayText(QAnyStringView name) const
{
    requireActive();
    if (m_cur < 0 && !isEditing())
        return QString();
    return displayTextAt(m_cur, name);
}

QVariant Dataset::valueAt(int recNo, int index) const
{
    requireActive();
    if (recNo < 0 || recNo >= int(m_view.size()) || index < 0 || index >= fieldCount())
        return QVariant();
    if (isEditing() && recNo == m_cur)
        return buffered(index);
    return cellValue(m_rows[m_view[recNo]], index);
}

QVariant Dataset::valueAt(int recNo, QAnyStringView name) const
{
    return valueAt(recNo, checkedIndex(name));
}

QString Dataset::displayTextAt(int recNo, QAnyStringView name) const
{
    const int index = checkedIndex(name);
    const FieldInfo &f = m_fields[index];
    const QVariant v = valueAt(recNo, index);
    if (v.isNull())
        return QString();
    if (f.type == FieldType::Boolean)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (!f.displayFormat.isEmpty() && isNumericValue(v))
        return numbers::formatPattern(v.toDouble(), f.displayFormat);
    // A Single holds about 7 significant digits; more would show the binary noise of the
    // float (6.03 as 6,03000020980835).
    if (f.type == FieldType::Single && isNumericValue(v))
        return numbers::general(QString::number(static_cast<float>(v.toDouble()), 'g', 7).toDouble());
    if (v.typeId() == QMetaType::Double)
        return numbers::general(v.toDouble());
    return v.toString();
}

std::vector<int> Dataset::fieldIndexes(const QStringList &fields) const
{
    std::vector<int> idx;
    for (const QString &name : fields) {
        const int i = fieldIndex(name);
        if (i < 0)
            throw DbError(QStringLiteral("Feltet %1 findes ikke.").arg(name));
        idx.push_back(i);
    }
    return idx;
}

} // namespace vorn::db
