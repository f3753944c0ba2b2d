#pragma once
// Every message box, input dialog, file dialog and the wait cursor go through this service, so
// that logic can run and be tested without a screen.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vorn::ui {

enum class MessageKind {
    Plain, // no icon, the program's plain message
    Information,
    Confirmation, // question icon
    Warning,
    Error, // critical icon; the general error report
    Custom, // no icon
};

enum Button { NoButton = 0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
using Buttons = int;

class Ui {
public:
    virtual ~Ui() = default;

    // Shows a message and returns the button pressed.
    virtual Button message(MessageKind kind, const QString &text, Buttons buttons = Ok, const QString &title = QString()) = 0;

    // Input query: nullopt when the user cancels.
    virtual std::optional<QString> inputQuery(const QString &title, const QString &prompt, const QString &value) = 0;
    // Input box: Cancel keeps (returns) the default value.
    virtual QString inputBox(const QString &title, const QString &prompt, const QString &value) = 0;

    // File dialogs; filter in the form "Beskrivelse|*.ext|Beskrivelse|*.ext"; an empty text
    // when the user cancels.
    virtual QString openFileName(const QString &title, const QString &folder, const QString &filter, const QString &defaultSuffix) = 0;
    virtual QString saveFileName(const QString &title, const QString &folder, const QString &filter, const QString &defaultSuffix) = 0;

    // Wait cursor, nested; use WaitCursor.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;

    // Shortcuts.
    void showMessage(const QString &text) { message(MessageKind::Plain, text, Ok); }
    void information(const QString &text) { message(MessageKind::Information, text, Ok); }
    void warning(const QString &text) { message(MessageKind::Warning, text, Ok); }
    // The general error report: a critical message with the error's text.
    void errorReport(const QString &text) { message(MessageKind::Error, text, Ok); }
};

// Shows the wait cursor for the guard's life, whatever path leaves the scope.
class WaitCursor {
public:
    explicit WaitCursor(Ui &ui) : m_ui(ui) { m_ui.beginWait(); }
    ~WaitCursor() { m_ui.endWait(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    Ui &m_ui;
};

// Runs an action; an exception becomes the general error report and ends the action.
// Returns false when it failed.
bool guarded(Ui &ui, const std::function<void()> &action);

// "Beskrivelse|*.ext|..." -> "Beskrivelse (*.ext);;..."
QString qtFileFilter(const QString &filter);

// Message text with "\r\n" and lone "\r" as line breaks.
QString messageText(const QString &text);

} // namespace vorn::ui
