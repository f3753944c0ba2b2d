#pragma once
// The field catalogue of the leg tables, position by position: the layout of the working
// databases and scenario files. Leg reset and chain copy address fields by position.
#include "side.h"

#include <QString>
#include <QVariant>
#include <span>

namespace vorn {

enum class LegFieldType { Long, Double, Single, YesNo, Text, Memo };

struct LegField {
    int position;
    const char *name;
    LegFieldType type;
    int size; // Text: longest text; 0 otherwise
    bool required;
};

std::span<const LegField> legFields(Side side);

// Position of a field by name, case-insensitive; -1 when the table has no such field.
int legFieldPosition(Side side, const QString &name);

// Column type in the SQLite DDL: INTEGER, DOUBLE, REAL4 (Single), BOOLEAN (Yes/No stored 0/1),
// VARCHAR(n), TEXT (Memo).
QString sqlType(const LegField &field);

// A chain or leg number as the messages show it: a whole number without decimals, anything else
// (a text or a fraction a damaged file may hold) as it is stored.
QString legKeyText(const QVariant &stored);

// CREATE TABLE for Pture or Gture in catalogue order, key Turnr + Deltur.
QString legTableDdl(Side side);

} // namespace vorn
