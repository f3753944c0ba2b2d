#pragma once
// The one number edit of the program: "." typed becomes the decimal comma at once, and no key is
// ever refused, so nothing typed disappears; the text is judged when the edit is finished
// (numberinput.h), by the binding's commit or by a range check.
#include "platform/ui/numberinput.h"

#include <QValidator>
#include <functional>

class QLineEdit;

namespace vorn::ui {

class LineEditLink;
class Ui;

class NumberEditValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

// Makes an edit a number edit (validator, right alignment).
void makeNumberEdit(QLineEdit *edit);

// A number edit bound to a numeric field: a finished text that is a number the field takes goes
// into the field (an empty text empties it); anything else gets its message (notANumberText,
// notAWholeNumberText for a whole-number field, beyondFieldText for a number outside the rule or
// beyond a Single or the field's whole-number type) and the edit shows the field's value again.
// The rule is asked for at each finished text: what a field takes may depend on the row.
void bindNumberEdit(LineEditLink &link, Ui &ui, std::function<NumberRule()> rule);
void bindNumberEdit(LineEditLink &link, Ui &ui, NumberRule rule);

} // namespace vorn::ui
