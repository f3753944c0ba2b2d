#include "textexport.h"

#include "platform/files/filewrite.h"
#include "platform/ui/ui.h"

#include <QDir>

namespace vorn::trips::views {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

QString gridText(const QString &title, const QStringList &captions, const QList<QStringList> &rows)
{
    QString out = title + kLineEnd + captions.join(kTab) + kLineEnd;
    for (const QStringList &row : rows)
        out += row.join(kTab) + kLineEnd;
    return out;
}

QString assumptionText(const StringGrid &grid, AssumptionTarget target)
{
    QString out = QStringLiteral("Beregningsforudsætninger") + kLineEnd;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const QStringList cells = grid.row(r);
        out += cells.join(kTab);
        if (target == AssumptionTarget::File && !cells.isEmpty())
            out += kTab;
        out += kLineEnd;
    }
    return out;
}

QByteArray exportBytes(const QString &text)
{
    return text.toUtf8();
}

bool exportText(ui::Ui &ui, const QString &folder, const QString &text)
{
    const QString path =
        ui.saveFileName(QString(), folder, QStringLiteral("Tekstfiler|*.txt|Alle filer|*"), QStringLiteral("txt"));
    if (path.isEmpty())
        return false;
    const files::CopyResult r = files::writeFile(path, exportBytes(text));
    if (!r.ok()) {
        ui.warning(QStringLiteral("Resultaterne kunne ikke eksporteres til filen %1.\n\n%2").arg(QDir::toNativeSeparators(path), r.reason));
        return false;
    }
    return true;
}

} // namespace vorn::trips::views
