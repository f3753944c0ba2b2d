#include "qtui.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace vorn::ui {

QWidget *QtUi::parentWidget()
{
    return QApplication::activeWindow();
}

Button QtUi::message(MessageKind kind, const QString &text, Buttons buttons, const QString &title)
{
    QMessageBox box(parentWidget());
    switch (kind) {
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Plain:
    case MessageKind::Custom:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("VORN") : title);
    box.setText(messageText(text));
    QMessageBox::StandardButtons sb;
    if (buttons & Ok)
        sb |= QMessageBox::Ok;
    if (buttons & Cancel)
        sb |= QMessageBox::Cancel;
    if (buttons & Yes)
        sb |= QMessageBox::Yes;
    if (buttons & No)
        sb |= QMessageBox::No;
    if (!sb)
        sb = QMessageBox::Ok;
    box.setStandardButtons(sb);
    // Without a cursor of its own the box would show the wait cursor of a running action.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = box.exec();
    if (waiting)
        QApplication::restoreOverrideCursor();
    switch (r) {
    case QMessageBox::Ok:
        return Ok;
    case QMessageBox::Cancel:
        return Cancel;
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        // Closed with Escape or the title bar: the cancelling button of the set.
        if (buttons & Cancel)
            return Cancel;
        if (buttons & No)
            return No;
        return Ok;
    }
}

std::optional<QString> QtUi::inputQuery(const QString &title, const QString &prompt, const QString &value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentWidget(), title, prompt, QLineEdit::Normal, value, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtUi::inputBox(const QString &title, const QString &prompt, const QString &value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentWidget(), title, prompt, QLineEdit::Normal, value, &ok);
    return ok ? text : value;
}

QString QtUi::openFileName(const QString &title, const QString &folder, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dlg(parentWidget(), title, folder, qtFileFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(defaultSuffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

QString QtUi::saveFileName(const QString &title, const QString &folder, const QString &filter, const QString &defaultSuffix)
{
    QFileDialog dlg(parentWidget(), title, folder, qtFileFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The callers ask about an existing file themselves.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(defaultSuffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

void QtUi::beginWait()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUi::endWait()
{
    QApplication::restoreOverrideCursor();
}

} // namespace vorn::ui
