#pragma once
// Scripted answers for tests that walk through dialogs.
#include "platform/ui/scriptedui.h"

#include <QStringList>
#include <stdexcept>

namespace vorn::test {

// A scripted Ui that fails instead of looping when a dialog finds no answer left.
class BoundedUi : public ui::ScriptedUi {
public:
    QString inputBox(const QString &title, const QString &prompt, const QString &value) override
    {
        if (unusedAnswers() == 0)
            throw std::runtime_error("dialog shown with no answer left");
        return ScriptedUi::inputBox(title, prompt, value);
    }
};

// "<cancel>" cancels a dialog, "<ok>" answers a message; anything else is typed.
inline void script(ui::ScriptedUi &u, const QStringList &answers)
{
    for (const QString &a : answers) {
        if (a == QLatin1String("<cancel>"))
            u.answerCancel();
        else if (a == QLatin1String("<ok>"))
            u.answerButton(ui::Ok);
        else
            u.answerText(a);
    }
}

} // namespace vorn::test
