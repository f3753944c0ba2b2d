#pragma once
// The Ui service on Qt dialogs.
#include "platform/ui/ui.h"

class QWidget;

namespace vorn::ui {

class QtUi : public Ui {
public:
    Button message(MessageKind kind, const QString &text, Buttons buttons, const QString &title) override;
    std::optional<QString> inputQuery(const QString &title, const QString &prompt, const QString &value) override;
    QString inputBox(const QString &title, const QString &prompt, const QString &value) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter, const QString &defaultSuffix) override;
    QString saveFileName(const QString &title, const QString &folder, const QString &filter, const QString &defaultSuffix) override;
    void beginWait() override;
    void endWait() override;

private:
    static QWidget *parentWidget();
};

} // namespace vorn::ui
