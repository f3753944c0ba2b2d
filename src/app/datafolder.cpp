#include "datafolder.h"

#include "platform/files/filecopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

namespace vorn::app {

namespace {

QString folderPath(const QString &folder)
{
    QString root = QDir::cleanPath(QDir(folder).absolutePath());
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

} // namespace

DataFolder::DataFolder(const QString &programFolder)
{
    m_root = folderPath(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    m_userRoot = m_root;
}

DataFolder DataFolder::forProgram(const QString &programFolder, const QString &userDataFolder)
{
    DataFolder f(programFolder);
    if (!workingTreeWritable(f.m_root) && !userDataFolder.isEmpty()) {
        const QString other = folderPath(userDataFolder);
        // Where neither can be written the start-up's copy fails and says so.
        if (workingTreeWritable(other))
            f.m_userRoot = other;
    }
    if (!f.systemDataWritable() && QFileInfo(f.installedSystemDb()).isFile()) {
        if (f.m_userRoot != f.m_root)
            f.useSystemCopy(f.m_userRoot);
        else if (!userDataFolder.isEmpty())
            f.useSystemCopy(userDataFolder);
    }
    return f;
}

DataFolder DataFolder::withWorkingTree(const QString &folder) const
{
    DataFolder f(*this);
    f.m_userRoot = folderPath(folder);
    return f;
}

void DataFolder::useSystemCopy(const QString &userFolder)
{
    m_systemCopy = folderPath(userFolder) + QStringLiteral("systemdata/system_data.mdb");
}

bool DataFolder::systemDataWritable() const
{
    const QByteArray file = QFile::encodeName(installedSystemDb());
    const QByteArray folder = QFile::encodeName(systemDataFolder());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK) == 0;
}

bool DataFolder::workingTreeWritable(const QString &root)
{
    for (const char *sub : {"brugerdata/person/tmp/", "brugerdata/gods/tmp/", "brugerdata/temp/"}) {
        const QString dir = root + QLatin1String(sub);
        if (!QDir().mkpath(dir))
            return false;
        QTemporaryFile probe(dir + QStringLiteral("probe.XXXXXX"));
        if (!probe.open())
            return false;
    }
    return true;
}

QString DataFolder::templateDb(Side side) const
{
    return m_root + (side == Side::Passenger ? QStringLiteral("systemdata/emptydb/person.mdb")
                                             : QStringLiteral("systemdata/emptydb/gods.mdb"));
}

QString DataFolder::workingDb(Side side) const
{
    return m_userRoot + (side == Side::Passenger ? QStringLiteral("brugerdata/person/tmp/temp.mdb")
                                             : QStringLiteral("brugerdata/gods/tmp/temp.mdb"));
}

QString DataFolder::scenarioDir(Side side) const
{
    return m_userRoot + (side == Side::Passenger ? QStringLiteral("brugerdata/person/") : QStringLiteral("brugerdata/gods/"));
}

bool DataFolder::isProgramDatabase(const QString &path) const
{
    for (const QString &own : {systemDb(), installedSystemDb(), templateDb(Side::Passenger), templateDb(Side::Freight),
                               workingDb(Side::Passenger), workingDb(Side::Freight)})
        if (files::samePath(own, path))
            return true;
    return false;
}

} // namespace vorn::app
