#include "dbfiles.h"

#include "connection.h"
#include "platform/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace vorn::db {

QString settleDatabaseFile(const QString &path)
{
    const QStringList leftovers{path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    bool any = false;
    for (const QString &f : leftovers)
        any = any || QFileInfo::exists(f);
    if (!any)
        return QString();
    if (QFileInfo(path).isFile()) {
        static std::atomic<int> serial{0};
        Connection c(QStringLiteral("settle-%1").arg(++serial));
        c.setDatabasePath(path);
        try {
            c.open(); // reads the schema: a hot journal is rolled back here
            // A journal that is not hot belongs to a program writing the file now: its file is
            // neither replaced nor robbed of its journal.
            c.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
            try {
                c.exec(QStringLiteral("BEGIN IMMEDIATE"));
            } catch (const DbError &) {
                c.close();
                return QStringLiteral("Databasen %1 er i brug af et andet program og kan ikke erstattes.").arg(QDir::toNativeSeparators(path));
            }
            c.exec(QStringLiteral("ROLLBACK"));
            c.close();
        } catch (const Error &e) {
            return QStringLiteral("Databasen %1 har en journal fra et afbrudt program, som ikke kan føres tilbage i "
                                  "filen.\n\n%2")
                .arg(QDir::toNativeSeparators(path), e.message());
        }
    }
    for (const QString &f : leftovers) {
        if (QFileInfo::exists(f) && !QFile::remove(f))
            return QStringLiteral("Filen %1 kan ikke fjernes.").arg(QDir::toNativeSeparators(f));
    }
    return QString();
}

files::CopyResult copyDatabaseOver(const QString &source, const QString &target)
{
    const QString why = settleDatabaseFile(target);
    if (!why.isEmpty())
        return files::CopyResult{files::CopyResult::Failed, why};
    return files::copyOverwrite(source, target);
}

files::CopyResult copyDatabaseNew(const QString &source, const QString &target)
{
    if (QFileInfo::exists(target))
        return files::copyNoOverwrite(source, target);
    const QString why = settleDatabaseFile(target);
    if (!why.isEmpty())
        return files::CopyResult{files::CopyResult::Failed, why};
    return files::copyNoOverwrite(source, target);
}

} // namespace vorn::db
