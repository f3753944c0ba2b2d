#include "filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vorn::files {

namespace {

CopyResult failed(const QString &reason)
{
    return CopyResult{CopyResult::Failed, reason};
}

CopyResult writeCopy(const QString &source, const QString &target, bool overwrite)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Filen %1 kan ikke læses: %2").arg(QDir::toNativeSeparators(source), in.errorString()));

    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("Filen %1 kan ikke skrives: %2").arg(QDir::toNativeSeparators(target), out.errorString()));
    char buffer[1 << 16];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return failed(QStringLiteral("Filen %1 kan ikke læses: %2").arg(QDir::toNativeSeparators(source), in.errorString()));
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            const QString why = out.errorString();
            out.cancelWriting();
            return failed(QStringLiteral("Filen %1 kan ikke skrives: %2").arg(QDir::toNativeSeparators(target), why));
        }
    }
    if (!overwrite && QFileInfo::exists(target)) {
        out.cancelWriting();
        return CopyResult{CopyResult::TargetExists, QStringLiteral("Filen %1 findes allerede.").arg(QDir::toNativeSeparators(target))};
    }
    if (!out.commit())
        return failed(QStringLiteral("Filen %1 kan ikke skrives: %2").arg(QDir::toNativeSeparators(target), out.errorString()));
    return {};
}

} // namespace

CopyResult copyNoOverwrite(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return CopyResult{CopyResult::TargetExists, QStringLiteral("Filen %1 findes allerede.").arg(QDir::toNativeSeparators(target))};
    return writeCopy(source, target, false);
}

CopyResult copyOverwrite(const QString &source, const QString &target)
{
    if (samePath(source, target))
        return failed(QStringLiteral("Filen %1 kan ikke kopieres over sig selv.").arg(QDir::toNativeSeparators(target)));
    return writeCopy(source, target, true);
}

QString canonicalPath(const QString &path)
{
    QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // Not there (yet): resolve the folder and keep the name.
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!dir.isEmpty())
        return QDir(dir).filePath(info.fileName());
    return QDir::cleanPath(info.absoluteFilePath());
}

bool samePath(const QString &a, const QString &b)
{
    return canonicalPath(a) == canonicalPath(b);
}

} // namespace vorn::files
