#pragma once
// The data tree beside the program: the program folder's own path is kept as it is (a capital
// letter in it is real); only the relative part below it is fixed, in lower case.
#include "common/side.h"

#include <QString>

namespace vorn::app {

class DataFolder {
public:
    // programFolder: the folder of the executable.
    explicit DataFolder(const QString &programFolder = QString());

    // With a trailing separator.
    const QString &programFolder() const { return m_root; }

    QString systemDb() const { return m_root + QStringLiteral("systemdata/system_data.mdb"); }
    QString systemDataFolder() const { return m_root + QStringLiteral("systemdata/"); }
    QString emptyDbFolder() const { return m_root + QStringLiteral("systemdata/emptydb/"); }
    QString templateDb(Side side) const;
    QString workingDb(Side side) const;
    // Initial folder of the scenario and export dialogs.
    QString scenarioDir(Side side) const;
    // Nothing is opened from or saved into this folder.
    QString refusedDir() const { return m_root + QStringLiteral("brugerdata/temp/"); }

    // True for the program's own database files: the system database, the two templates and the
    // two working databases (compared canonically).
    bool isProgramDatabase(const QString &path) const;

private:
    QString m_root;
};

} // namespace vorn::app
