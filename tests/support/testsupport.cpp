#include "testsupport.h"

#include "common/legfields.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <cstdio>
#include <cstdlib>

namespace vorn::test {

QString buildDir()
{
    return QStringLiteral(VORN_BUILD_DIR);
}

void useDanishLocale()
{
    QLocale loc(QLocale::Danish, QLocale::Denmark);
    loc.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(loc);
}

void addSideRows()
{
    QTest::addColumn<Side>("side");
    QTest::newRow("passenger") << Side::Passenger;
    QTest::newRow("freight") << Side::Freight;
}

namespace {

void copyTree(const QString &from, const QString &to, bool withSystemDb)
{
    QDir src(from);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = src.relativeFilePath(file);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(to + rel);
            continue;
        }
        if (!withSystemDb && rel == QLatin1String("system_data.mdb"))
            continue;
        if (rel.endsWith(QLatin1String(".tmp")))
            continue;
        QDir().mkpath(QFileInfo(to + rel).absolutePath());
        if (!QFile::copy(file, to + rel)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(file));
            std::abort();
        }
    }
}

} // namespace

DataTree::DataTree(bool withSystemDb)
{
    // A capital letter in the path keeps tests honest about case-sensitive paths.
    m_root = QDir(m_dir.path()).filePath(QStringLiteral("Program VORN")) + QLatin1Char('/');
    QDir().mkpath(m_root);
    QDir().mkpath(m_root + QStringLiteral("systemdata/emptydb"));
    QDir().mkpath(m_root + QStringLiteral("brugerdata/person/tmp"));
    QDir().mkpath(m_root + QStringLiteral("brugerdata/gods/tmp"));
    QDir().mkpath(m_root + QStringLiteral("brugerdata/temp"));
    copyTree(buildDir() + QStringLiteral("/systemdata/"), m_root + QStringLiteral("systemdata/"), withSystemDb);
}

QString DataTree::templateDb(Side side) const
{
    return path(side == Side::Passenger ? QStringLiteral("systemdata/emptydb/person.mdb")
                                        : QStringLiteral("systemdata/emptydb/gods.mdb"));
}

QString DataTree::workingDb(Side side) const
{
    return path(side == Side::Passenger ? QStringLiteral("brugerdata/person/tmp/temp.mdb")
                                        : QStringLiteral("brugerdata/gods/tmp/temp.mdb"));
}

std::unique_ptr<db::Dataset> openLegs(db::Connection &sys, const QString &systemPath, db::Connection &user,
                                      const QString &legPath, Side side)
{
    sys.setDatabasePath(systemPath);
    sys.open();
    user.setDatabasePath(legPath);
    user.open();
    auto legs = std::make_unique<db::Dataset>(user);
    legs->setTable(legTableName(side));
    legs->open();
    return legs;
}

void execSql(const QString &path, const QString &sql)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
            std::abort();
        }
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            std::fprintf(stderr, "%s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql));
            std::abort();
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

BuiltDatabase::BuiltDatabase(const QString &connectionName)
    : m_name(connectionName)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(buildDir() + QStringLiteral("/systemdata/system_data.mdb"));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_db.open();
}

BuiltDatabase::~BuiltDatabase()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool BuiltDatabase::isOpen() const
{
    return m_db.isOpen();
}

double BuiltDatabase::scalar(const QString &sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql) || !q.next()) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql));
        return -1;
    }
    return q.value(0).toDouble();
}

QStringList BuiltDatabase::column(const QString &sql)
{
    QSqlQuery q(m_db);
    QStringList out;
    if (!q.exec(sql))
        out << q.lastError().text();
    while (q.next() && out.size() < 10)
        out << q.value(0).toString();
    return out;
}

int runFaultChild(const QStringList &arguments, QString *out)
{
    QProcess p;
    p.setProgram(QStringLiteral(VORN_FAULT_CHILD));
    p.setArguments(arguments);
    p.start();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "the fault child did not end: %s\n", qPrintable(p.errorString()));
        return -1;
    }
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitCode();
}

void crashInTransaction(const QString &path, const QString &sql)
{
    const int code = runFaultChild({QStringLiteral("crash"), path, sql});
    if (code != 9 || !QFile::exists(path + QStringLiteral("-journal"))) {
        std::fprintf(stderr, "the crash left no journal (%d)\n", code);
        std::abort();
    }
}

void createLegDatabase(const QString &path, Side side)
{
    QFile::remove(path);
    execSql(path, legTableDdl(side));
}

void insertLeg(const QString &path, Side side, const QVariantMap &fields)
{
    insertLeg(path, side, 3, 2, fields);
}

void insertLeg(const QString &path, Side side, int turnr, int deltur, const QVariantMap &fields)
{
    QStringList names{QStringLiteral("Turnr"), QStringLiteral("Deltur")};
    QStringList values{QString::number(turnr), QString::number(deltur)};
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        names << QLatin1Char('"') + it.key() + QLatin1Char('"');
        const QVariant &v = it.value();
        values << (!v.isValid()                         ? QStringLiteral("NULL")
                   : v.typeId() == QMetaType::QString ? QLatin1Char('\'') + v.toString() + QLatin1Char('\'')
                                                      : QString::number(v.toDouble(), 'g', 17));
    }
    execSql(path, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(legTableName(side), names.join(QLatin1Char(',')), values.join(QLatin1Char(','))));
}

QVariant storedLegField(const QString &path, Side side, int turnr, int deltur, const QString &field)
{
    const QString name = QUuid::createUuid().toString();
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT \"%1\" FROM %2 WHERE Turnr = ? AND Deltur = ?").arg(field, legTableName(side)));
            q.addBindValue(turnr);
            q.addBindValue(deltur);
            if (q.exec() && q.next())
                v = q.value(0);
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return v;
}

void setValues(db::Dataset &data, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        data.setValue(it.key(), it.value());
}

} // namespace vorn::test
