// Builds the databases that lie beside the program from the authored sources in data/:
// the system database from the schema and one TSV file per table, and the two empty leg-table
// templates from the leg field catalogue.
#include "common/legfields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

[[noreturn]] void die(const QString &msg)
{
    std::fprintf(stderr, "vorn_mkdb: %s\n", qPrintable(msg));
    std::exit(1);
}

QString unescape(const QString &s)
{
    if (!s.contains(QLatin1Char('\\')))
        return s;
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar c = s[++i];
            if (c == QLatin1Char('t'))
                out += QLatin1Char('\t');
            else if (c == QLatin1Char('n'))
                out += QLatin1Char('\n');
            else if (c == QLatin1Char('r'))
                out += QLatin1Char('\r');
            else
                out += c;
        } else {
            out += s[i];
        }
    }
    return out;
}

QString quote(const QString &ident)
{
    QString n = ident;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        die(QStringLiteral("%1\n%2").arg(q.lastError().text(), sql));
}

// Splits a schema file into statements at semicolons outside quotes; drops "--" comments.
QStringList statements(const QString &text)
{
    QStringList out;
    QString cur;
    bool inSingle = false;
    bool inDouble = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!inSingle && !inDouble && c == QLatin1Char('-') && i + 1 < text.size() && text[i + 1] == QLatin1Char('-')) {
            while (i < text.size() && text[i] != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') && !inDouble)
            inSingle = !inSingle;
        else if (c == QLatin1Char('"') && !inSingle)
            inDouble = !inDouble;
        if (c == QLatin1Char(';') && !inSingle && !inDouble) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

QSqlDatabase create(const QString &path, const QString &connection)
{
    QFile::remove(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open())
        die(QStringLiteral("%1: %2").arg(path, db.lastError().text()));
    exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    return db;
}

void finish(QSqlDatabase &db, const QString &tmp, const QString &target)
{
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    QFile::remove(target);
    if (!QFile::rename(tmp, target))
        die(QStringLiteral("kan ikke omdøbe %1 til %2").arg(tmp, target));
}

void loadTable(QSqlDatabase &db, const QString &file)
{
    const QString table = QFileInfo(file).completeBaseName();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        die(QStringLiteral("%1: %2").arg(file, f.errorString()));
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList header = in.readLine().split(QLatin1Char('\t'));

    QSqlQuery info(db);
    info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quote(table)));
    QStringList columns;
    while (info.next())
        columns << info.value(1).toString();
    info.finish();
    if (columns.isEmpty())
        die(QStringLiteral("%1: tabellen %2 står ikke i skemaet").arg(file, table));
    for (const QString &h : header) {
        bool known = false;
        for (const QString &c : columns)
            known = known || c.compare(h, Qt::CaseInsensitive) == 0;
        if (!known)
            die(QStringLiteral("%1: kolonnen %2 findes ikke i tabellen %3").arg(file, h, table));
    }
    QStringList cols;
    QStringList marks;
    for (const QString &h : header) {
        cols << quote(h);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quote(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))))
        die(QStringLiteral("%1: %2").arg(file, q.lastError().text()));
    int line = 1;
    while (!in.atEnd()) {
        const QString l = in.readLine();
        ++line;
        if (l.isEmpty())
            continue;
        const QStringList values = l.split(QLatin1Char('\t'));
        if (values.size() != header.size())
            die(QStringLiteral("%1:%2: %3 felter, forventet %4").arg(file).arg(line).arg(values.size()).arg(header.size()));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i].isEmpty() ? QVariant() : QVariant(unescape(values[i])));
        if (!q.exec())
            die(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(q.lastError().text()));
    }
    q.finish();
}

void buildSystem(const QString &target, const QString &schemaFile, const QString &tablesDir)
{
    const QString tmp = target + QStringLiteral(".tmp");
    QSqlDatabase db = create(tmp, QStringLiteral("system"));
    QFile f(schemaFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        die(QStringLiteral("%1: %2").arg(schemaFile, f.errorString()));
    const QString schema = QString::fromUtf8(f.readAll());
    db.transaction();
    for (const QString &s : statements(schema))
        exec(db, s);
    const QDir dir(tablesDir);
    for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        loadTable(db, dir.filePath(name));
    if (!db.commit())
        die(db.lastError().text());
    exec(db, QStringLiteral("VACUUM"));
    finish(db, tmp, target);
}

void buildTemplate(const QString &target, vorn::Side side)
{
    const QString tmp = target + QStringLiteral(".tmp");
    QSqlDatabase db = create(tmp, QStringLiteral("template"));
    exec(db, vorn::legTableDdl(side));
    finish(db, tmp, target);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "brug: vorn_mkdb <skema.sql> <tabelmappe> <programmappe>\n");
        return 2;
    }
    const QDir root(args[3]);
    for (const char *sub : {"systemdata/emptydb", "brugerdata/person/tmp", "brugerdata/gods/tmp", "brugerdata/temp"})
        if (!root.mkpath(QLatin1String(sub)))
            die(QStringLiteral("kan ikke oprette %1").arg(root.filePath(QLatin1String(sub))));
    buildSystem(root.filePath(QStringLiteral("systemdata/system_data.mdb")), args[1], args[2]);
    buildTemplate(root.filePath(QStringLiteral("systemdata/emptydb/person.mdb")), vorn::Side::Passenger);
    buildTemplate(root.filePath(QStringLiteral("systemdata/emptydb/gods.mdb")), vorn::Side::Freight);
    return 0;
}
