#include "datafolder.h"

#include "platform/files/filecopy.h"

#include <QCoreApplication>
#include <QDir>

namespace vorn::app {

DataFolder::DataFolder(const QString &programFolder)
{
    QString root = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    root = QDir::cleanPath(QDir(root).absolutePath());
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    m_root = root;
}

QString DataFolder::templateDb(Side side) const
{
    return m_root + (side == Side::Passenger ? QStringLiteral("systemdata/emptydb/person.mdb")
                                             : QStringLiteral("systemdata/emptydb/gods.mdb"));
}

QString DataFolder::workingDb(Side side) const
{
    return m_root + (side == Side::Passenger ? QStringLiteral("brugerdata/person/tmp/temp.mdb")
                                             : QStringLiteral("brugerdata/gods/tmp/temp.mdb"));
}

QString DataFolder::scenarioDir(Side side) const
{
    return m_root + (side == Side::Passenger ? QStringLiteral("brugerdata/person/") : QStringLiteral("brugerdata/gods/"));
}

bool DataFolder::isProgramDatabase(const QString &path) const
{
    for (const QString &own : {systemDb(), templateDb(Side::Passenger), templateDb(Side::Freight),
                               workingDb(Side::Passenger), workingDb(Side::Freight)})
        if (files::samePath(own, path))
            return true;
    return false;
}

} // namespace vorn::app
