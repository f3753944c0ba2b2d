#include "getcorrectvalue.h"

#include "platform/numbers/numbers.h"
#include "platform/ui/numberinput.h"
#include "platform/ui/ui.h"

#include <cmath>

namespace vorn {

namespace {

const QString kNotANumber = QStringLiteral("Der skal tastes et tal.");

// The limits are compared in extended precision, so that a value typed as 5,0001 against the
// maximum 5 passes as it always has.
bool insideTolerance(double value, double min, double max)
{
    const long double v = value;
    return static_cast<long double>(min) - 0.0001L < v && v < static_cast<long double>(max) + 0.0001L;
}

} // namespace

bool isEmptyRange(double min, double max)
{
    return !(std::isfinite(min) && std::isfinite(max) && min <= max);
}

double GetCorrectValue(ui::Ui &ui, const QString &MyCaption1, const QString &MyCaption2, const QString &MyText,
                       double MyValue, double MyMin, double MyMax, bool CheckLimit)
{
    if (CheckLimit && isEmptyRange(MyMin, MyMax))
        return MyValue;

    QString fieldText = numbers::general(MyValue);
    QString caption2 = MyCaption2;
    double result = 0;
    for (;;) {
        // Cancel returns the field's text unchanged, which is all that OK without typing does.
        fieldText = ui.inputBox(MyCaption1 + QLatin1Char(' ') + caption2, MyText, fieldText);
        bool failed = false;
        if (const auto v = numbers::parse(ui::typedNumberText(fieldText))) {
            result = *v;
        } else {
            ui.message(ui::MessageKind::Plain, kNotANumber, ui::Ok);
            failed = true;
        }
        if (CheckLimit && !insideTolerance(result, MyMin, MyMax)) {
            failed = true;
            fieldText = numbers::general(result);
            caption2 = fieldText;
        }
        if (!failed)
            return result;
    }
}

} // namespace vorn
