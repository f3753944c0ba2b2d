#include "numberedit.h"

#include "bindings.h"

#include "platform/db/dataset.h"
#include "platform/ui/ui.h"

#include <QLineEdit>

namespace vorn::ui {

QValidator::State NumberEditValidator::validate(QString &input, int &) const
{
    input = typedNumberText(input, locale());
    return Acceptable;
}

void makeNumberEdit(QLineEdit *edit)
{
    auto *v = new NumberEditValidator(edit);
    v->setLocale(QLocale());
    edit->setValidator(v);
    edit->setAlignment(Qt::AlignRight);
}

void bindNumberEdit(LineEditLink &link, Ui &ui, std::function<NumberRule()> rule)
{
    if (QLineEdit *e = link.edit())
        makeNumberEdit(e);
    link.setCommit([&link, &ui, rule = std::move(rule)](const QString &text) {
        const db::Dataset &d = link.dataset();
        const NumberRule r = d.hasField(link.field()) ? fieldRule(d.fieldInfo(link.field()), rule()) : rule();
        const TypedNumber n = readTypedNumber(text, r);
        if (!n.ok()) {
            ui.showMessage(n.message());
            link.refuse();
            return;
        }
        link.store(n.status == TypedNumber::Empty ? QVariant() : QVariant(n.value));
    });
}

void bindNumberEdit(LineEditLink &link, Ui &ui, NumberRule rule)
{
    bindNumberEdit(link, ui, [rule] { return rule; });
}

} // namespace vorn::ui
