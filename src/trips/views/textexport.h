#pragma once
// The text that the copy and export of a result tab produce: TAB between the fields and CR LF
// after every line, the last one too. A grid tab gives its unit title, its column captions
// and its rows as displayed; the assumptions give "Beregningsforudsætninger" and the rows of
// their grid.
#include "assumptiongrid.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vorn::ui {
class Ui;
}

namespace vorn::trips::views {

QString gridText(const QString &title, const QStringList &captions, const QList<QStringList> &rows);

// The clipboard joins a row's cells with TABs; the file puts a TAB after every cell, the last
// one of the row included.
enum class AssumptionTarget { Clipboard, File };
QString assumptionText(const StringGrid &grid, AssumptionTarget target);

// The bytes of an exported text file (UTF-8).
QByteArray exportBytes(const QString &text);

// The export command once the text is made: the save dialog (in folder, "*.txt"), then the
// file written whole or not at all; a failure is told in Danish. False when cancelled or failed.
bool exportText(ui::Ui &ui, const QString &folder, const QString &text);

} // namespace vorn::trips::views
