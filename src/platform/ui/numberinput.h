#pragma once
// What the user types into a number edit or a number dialog, read one way everywhere: "." is
// the decimal comma, and a text that is not a number, or a number outside what its field takes,
// is refused with a message (the range, for a number), never changed behind the user's back.
#include <QLocale>
#include <QString>
#include <limits>

namespace vorn::db {
struct FieldInfo;
}

namespace vorn::ui {

// The message for a text that is not a number.
QString notANumberText();
// The message for a number with a fraction where only whole numbers are stored.
QString notAWholeNumberText();

// The typed text with "." read as the locale's decimal separator (where that is not "."
// already). Nothing else changes, so the user sees what he typed.
QString typedNumberText(const QString &text, const QLocale &locale = QLocale());

struct NumberRule {
    bool negativeAllowed = true;
    bool wholeOnly = false; // the field stores whole numbers
    // The numbers the field takes: what it can hold, and what the numbers put into it may be. A
    // number beyond is refused, never stored as something else.
    double lowest = -std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::max();
    bool aboveLowest = false; // lowest itself is refused (a number divided by)
    bool single = false; // a Single: a number is judged as the field will hold it
    QString name = QString(); // the field as the message names it ("\"Afstand (km)\""); empty: none
};

// The rule for a number typed into this field: whole numbers of its width for an integer field,
// a Single's range for a Single; the rest as given.
NumberRule fieldRule(const db::FieldInfo &field, NumberRule rule = {});

// The message for a number outside what the rule takes, naming the number typed and the range.
QString beyondFieldText(const NumberRule &rule, double typed);

struct TypedNumber {
    enum Status {
        Empty, // nothing typed: the field is emptied (it reads as 0)
        Number,
        NotANumber, // not a number
        NotWhole, // a fraction where the field stores whole numbers
        BeyondField, // a number outside what the field takes, a sign where none is allowed too
    } status = Empty;
    double value = 0; // the number; BeyondField: the number typed
    NumberRule rule; // the rule it was read by, for the message
    bool ok() const { return status == Empty || status == Number; }
    // The message for a refused text; empty when the text is accepted.
    QString message() const;
};

TypedNumber readTypedNumber(const QString &text, NumberRule rule = {}, const QLocale &locale = QLocale());

} // namespace vorn::ui
