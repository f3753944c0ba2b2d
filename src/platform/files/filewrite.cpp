#include "filewrite.h"

#include <QDir>
#include <QSaveFile>

namespace vorn::files {

CopyResult writeFile(const QString &target, const QByteArray &bytes)
{
    const auto failed = [&target](const QString &why) {
        return CopyResult{CopyResult::Failed, QStringLiteral("Filen %1 kan ikke skrives: %2").arg(QDir::toNativeSeparators(target), why)};
    };
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return failed(out.errorString());
    // Every write and the last flush are checked: commit() does not report a failed flush.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return failed(why);
    }
    if (!out.commit())
        return failed(out.errorString());
    return {};
}

} // namespace vorn::files
