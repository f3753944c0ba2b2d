#pragma once
// Fixtures shared by the tests: a private copy of the built data tree, Danish number format.
#include "common/side.h"

#include <QString>
#include <QTemporaryDir>

namespace vorn::test {

// The build folder holding the built data tree (systemdata/, brugerdata/).
QString buildDir();

// Sets the Danish locale as default, as on a Danish user's machine.
void useDanishLocale();

// A temporary program folder with a copy of the built data tree; removed at the end.
class DataTree {
public:
    // withSystemDb false: only the folders and templates (for tests that write their own system
    // database).
    explicit DataTree(bool withSystemDb = true);
    const QString &root() const { return m_root; } // with trailing separator
    QString path(const QString &relative) const { return m_root + relative; }
    QString systemDb() const { return path(QStringLiteral("systemdata/system_data.mdb")); }
    QString templateDb(Side side) const;
    QString workingDb(Side side) const;

private:
    QTemporaryDir m_dir;
    QString m_root;
};

// Creates a database file at path with the side's empty leg table.
void createLegDatabase(const QString &path, Side side);

// Runs SQL on a file directly (fixtures); fails the test program on an error.
void execSql(const QString &path, const QString &sql);

} // namespace vorn::test
