#pragma once
// Field indexes of a dataset, looked up by name once per field list, for code that reads or
// writes the same fields of every row: the by-index forms of the dataset skip the name look-up.
// A name the table lacks stays -1 and goes the name way, which reports it as before.
#include "platform/db/dataset.h"

#include <QLatin1String>
#include <QVariant>
#include <span>
#include <vector>

namespace vorn::models {

class FieldIndexes {
public:
    // names: static ASCII field names, numbered as the caller numbers its fields.
    explicit FieldIndexes(std::span<const char *const> names) : m_names(names), m_index(names.size(), -1) {}

    // Looks the names up again when d is another dataset or its field list was read again.
    void resolve(const db::Dataset &d)
    {
        if (m_for == &d && m_generation == d.fieldsGeneration() && m_fields == d.fieldCount())
            return;
        for (size_t k = 0; k < m_names.size(); ++k)
            m_index[k] = d.fieldIndex(QLatin1String(m_names[k]));
        m_for = &d;
        m_generation = d.fieldsGeneration();
        m_fields = d.fieldCount();
    }

    int index(int k) const { return m_index[size_t(k)]; }
    QLatin1String name(int k) const { return QLatin1String(m_names[size_t(k)]); }

    double asDouble(const db::Dataset &d, int k) const
    {
        const int i = index(k);
        return i >= 0 ? d.asDouble(i) : d.asDouble(name(k));
    }
    qint64 asInt(const db::Dataset &d, int k) const
    {
        const int i = index(k);
        return i >= 0 ? d.asInt(i) : d.asInt(name(k));
    }
    bool asBool(const db::Dataset &d, int k) const
    {
        const int i = index(k);
        return i >= 0 ? d.asBool(i) : d.asBool(name(k));
    }
    QString asString(const db::Dataset &d, int k) const
    {
        const int i = index(k);
        return i >= 0 ? d.asString(i) : d.asString(name(k));
    }
    QVariant value(const db::Dataset &d, int k) const
    {
        const int i = index(k);
        return i >= 0 ? d.value(i) : d.value(name(k));
    }
    void setValue(db::Dataset &d, int k, const QVariant &v) const
    {
        const int i = index(k);
        if (i >= 0)
            d.setValue(i, v);
        else
            d.setValue(name(k), v);
    }

private:
    std::span<const char *const> m_names;
    std::vector<int> m_index;
    const db::Dataset *m_for = nullptr;
    quint64 m_generation = 0;
    int m_fields = -1;
};

} // namespace vorn::models
