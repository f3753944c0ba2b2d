#include "scriptedui.h"

#include <cstdio>

namespace vorn::ui {

namespace {

Button firstButton(Buttons buttons)
{
    for (Button b : {Ok, Yes, No, Cancel})
        if (buttons & b)
            return b;
    return Ok;
}

} // namespace

std::optional<QVariant> ScriptedUi::take()
{
    if (m_answers.empty())
        return std::nullopt;
    QVariant a = m_answers.front();
    m_answers.pop_front();
    return a;
}

QStringList ScriptedUi::messages() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        if (s.kind == Shown::Message)
            out << s.text;
    return out;
}

Button ScriptedUi::message(MessageKind kind, const QString &text, Buttons buttons, const QString &title)
{
    Shown s;
    s.kind = Shown::Message;
    s.messageKind = kind;
    s.text = text;
    s.buttons = buttons;
    s.title = title;
    m_shown << s;
    auto a = take();
    if (!a || !a->isValid())
        return firstButton(buttons);
    return Button(a->toInt());
}

std::optional<QString> ScriptedUi::inputQuery(const QString &title, const QString &prompt, const QString &value)
{
    Shown s;
    s.kind = Shown::InputQuery;
    s.title = title;
    s.text = prompt;
    s.value = value;
    m_shown << s;
    auto a = take();
    if (!a || !a->isValid())
        return std::nullopt;
    return a->toString();
}

QString ScriptedUi::inputBox(const QString &title, const QString &prompt, const QString &value)
{
    Shown s;
    s.kind = Shown::InputBox;
    s.title = title;
    s.text = prompt;
    s.value = value;
    m_shown << s;
    auto a = take();
    if (!a || !a->isValid())
        return value;
    return a->toString();
}

QString ScriptedUi::openFileName(const QString &title, const QString &folder, const QString &filter, const QString &defaultSuffix)
{
    Shown s;
    s.kind = Shown::OpenFile;
    s.title = title;
    s.value = folder;
    s.filter = filter;
    s.defaultSuffix = defaultSuffix;
    m_shown << s;
    auto a = take();
    if (!a || !a->isValid())
        return QString();
    return a->toString();
}

QString ScriptedUi::saveFileName(const QString &title, const QString &folder, const QString &filter, const QString &defaultSuffix)
{
    Shown s;
    s.kind = Shown::SaveFile;
    s.title = title;
    s.value = folder;
    s.filter = filter;
    s.defaultSuffix = defaultSuffix;
    m_shown << s;
    auto a = take();
    if (!a || !a->isValid())
        return QString();
    return a->toString();
}

Button ConsoleUi::message(MessageKind kind, const QString &text, Buttons buttons, const QString &title)
{
    std::fprintf(stderr, "%s\n", qPrintable(messageText(text)));
    return firstButton(buttons);
}

std::optional<QString> ConsoleUi::inputQuery(const QString &title, const QString &prompt, const QString &value)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(prompt), qPrintable(value));
    return value;
}

QString ConsoleUi::inputBox(const QString &title, const QString &prompt, const QString &value)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(prompt), qPrintable(value));
    return value;
}

} // namespace vorn::ui
