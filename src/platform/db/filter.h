#pragma once
// Text filters of datasets ("Subtype='Bybus' or Subtype='Fjernbus'", "LitraID<7",
// "(FrgType='Lille') and not(OmbordTrm='Bus')"), parsed and evaluated in C++, never run as SQL.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace vorn::db {

// A text as a quoted filter constant: 'O''Brien'.
QString quotedFilterText(const QString &text);

// True for a value of a number or Yes/No type (NULL and texts are not).
bool isNumericValue(const QVariant &v);

class Filter {
public:
    // Field value by index into the field list given to parse.
    using Row = std::function<QVariant(int)>;

    Filter();
    ~Filter();
    Filter(Filter &&) noexcept;
    Filter &operator=(Filter &&) noexcept;

    // Parses text against the dataset's field names (case-insensitive). An empty text gives a
    // filter that passes every row. Throws FilterError with a Danish message.
    static Filter parse(const QString &text, const QStringList &fieldNames);

    bool isEmpty() const;
    bool matches(const Row &row) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

} // namespace vorn::db
