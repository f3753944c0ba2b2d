#pragma once
// Fixtures shared by the tests: a private copy of the built data tree, Danish number format.
#include "common/side.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>
#include <memory>

namespace vorn::db {
class Connection;
class Dataset;
}

namespace vorn::test {

// The build folder holding the built data tree (systemdata/, brugerdata/).
QString buildDir();

// Sets the Danish locale as default, as on a Danish user's machine.
void useDanishLocale();

// The data of a test run once for each side: column "side", rows "passenger" and "freight".
void addSideRows();

// A further column of such a test: its name and each side's value.
template <class T>
struct SideColumn {
    const char *name;
    T passenger;
    T freight;
};
SideColumn(const char *, const char *, const char *) -> SideColumn<QString>;
template <class T>
SideColumn(const char *, T, T) -> SideColumn<T>;

// The two side rows with further columns, in the order given.
template <class... T>
void addSideRows(const SideColumn<T> &...columns)
{
    QTest::addColumn<Side>("side");
    (QTest::addColumn<T>(columns.name), ...);
    ((QTest::newRow("passenger") << Side::Passenger) << ... << columns.passenger);
    ((QTest::newRow("freight") << Side::Freight) << ... << columns.freight);
}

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

// Inserts leg (turnr, deltur) with these fields into the side's leg table of the database at
// path: texts as texts, an invalid value as NULL, anything else as a number.
void insertLeg(const QString &path, Side side, int turnr, int deltur, const QVariantMap &fields = {});
// The same for leg Turnr 3, Deltur 2.
void insertLeg(const QString &path, Side side, const QVariantMap &fields);

// A field of leg (turnr, deltur) as the side's leg table in the database file at path holds it;
// invalid when there is no such leg.
QVariant storedLegField(const QString &path, Side side, int turnr, int deltur, const QString &field);

// Sets these fields of the dataset's current row, which is being edited or inserted.
void setValues(db::Dataset &data, const QVariantMap &values);

// The built system database, opened read-only, for the data tests.
class BuiltDatabase {
public:
    explicit BuiltDatabase(const QString &connectionName);
    ~BuiltDatabase();
    bool isOpen() const;
    QSqlDatabase &db() { return m_db; }
    // The single number a query gives, or -1 when it fails or gives nothing.
    double scalar(const QString &sql);
    // The first column of the first rows of a query (at most ten), for messages.
    QStringList column(const QString &sql);

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Opens sys on the system database at systemPath and user on the leg database at legPath; the
// side's leg table of user, open.
std::unique_ptr<db::Dataset> openLegs(db::Connection &sys, const QString &systemPath, db::Connection &user,
                                      const QString &legPath, Side side);

// Runs SQL on a file directly (fixtures); fails the test program on an error.
void execSql(const QString &path, const QString &sql);

// Runs the fault child (support/faultchild.cpp) with these arguments; its exit code, and what
// it printed in out.
int runFaultChild(const QStringList &arguments, QString *out = nullptr);

// A crash in the middle of a transaction on the database at path (its changed pages partly in
// the file, the journal beside it), made by the fault child running sql.
void crashInTransaction(const QString &path, const QString &sql);

} // namespace vorn::test
