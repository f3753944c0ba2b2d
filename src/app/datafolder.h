#pragma once
// The data tree beside the program: the program folder's own path is kept as it is (a capital
// letter in it is real); only the relative part below it is fixed, in lower case. The working
// tree (brugerdata/) may lie elsewhere when the program folder cannot be written.
#include "common/side.h"

#include <QString>

namespace vorn::app {

class DataFolder {
public:
    // programFolder: the folder of the executable; the working tree lies below it.
    explicit DataFolder(const QString &programFolder = QString());

    // The data tree of a run: the working tree beside the program when it can be written there,
    // otherwise the same layout under userDataFolder (an install folder owned by another user).
    // A system database that cannot be written is used through a copy beside the working tree
    // (in userDataFolder when the working tree stays beside the program).
    static DataFolder forProgram(const QString &programFolder, const QString &userDataFolder);

    // The same system data with the working tree (brugerdata/) below folder: for a tool that
    // works on its own copies and must not touch the user's working databases.
    DataFolder withWorkingTree(const QString &folder) const;

    // With a trailing separator.
    const QString &programFolder() const { return m_root; }
    // The folder holding brugerdata/, with a trailing separator.
    const QString &userFolder() const { return m_userRoot; }

    // The system database the program reads and writes: the install's, or the user's own copy of
    // it when the install's cannot be written.
    QString systemDb() const { return m_systemCopy.isEmpty() ? installedSystemDb() : m_systemCopy; }
    QString installedSystemDb() const { return m_root + QStringLiteral("systemdata/system_data.mdb"); }
    bool usesSystemCopy() const { return !m_systemCopy.isEmpty(); }
    // Makes the program use a copy of the system database in userFolder's systemdata/.
    void useSystemCopy(const QString &userFolder);
    QString systemDataFolder() const { return m_root + QStringLiteral("systemdata/"); }
    QString emptyDbFolder() const { return m_root + QStringLiteral("systemdata/emptydb/"); }
    QString templateDb(Side side) const;
    QString workingDb(Side side) const;
    // Initial folder of the scenario and export dialogs.
    QString scenarioDir(Side side) const;
    // Nothing is opened from or saved into this folder.
    QString refusedDir() const { return m_userRoot + QStringLiteral("brugerdata/temp/"); }

    // True for the program's own database files: the system database, the two templates and the
    // two working databases (compared canonically).
    bool isProgramDatabase(const QString &path) const;

private:
    // Creates the working tree's folders below root and tries a file in each.
    static bool workingTreeWritable(const QString &root);
    // The system database and its folder (for the journal) can be written.
    bool systemDataWritable() const;

    QString m_root;
    QString m_userRoot;
    QString m_systemCopy;
};

} // namespace vorn::app
