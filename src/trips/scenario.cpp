#include "scenario.h"

#include "chains.h"
#include "reports.h"
#include "texts.h"
#include "tripsession.h"

#include "common/legfields.h"
#include "platform/db/connection.h"
#include "platform/errors/errors.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace vorn::trips {

ScenarioService::ScenarioService(TripSession &session, Copier copier)
    : m_s(session), m_copier(std::move(copier))
{
    m_view.caption = texts::initialCaption(m_s.side());
    m_view.saveAsEnabled = !m_s.passenger();
    m_afterPost = QObject::connect(&m_s.TureT, &db::Dataset::afterPost, [this] { TureTAfterPost(); });
}

ScenarioService::~ScenarioService()
{
    QObject::disconnect(m_afterPost);
}

QString ScenarioService::RemoveExt(const QString &fileName)
{
    const int dot = int(fileName.indexOf(QLatin1Char('.')));
    return dot < 0 ? fileName : fileName.left(dot);
}

void ScenarioService::notify()
{
    if (changed)
        changed();
}

void ScenarioService::setScenarioName(const QString &name)
{
    for (ResultReport *r : {m_s.models.resultReport, static_cast<ResultReport *>(m_s.models.assumptionsReport)}) {
        if (r) {
            r->ScenarieName = name;
            r->ScenarieName1 = name;
        }
    }
}

void ScenarioService::closeDatabase()
{
    m_s.TureT.close();
    m_s.VORNUser.close();
}

void ScenarioService::reopen()
{
    m_s.VORNUser.open();
    m_s.TureT.open();
}

void ScenarioService::InitTempDatabase()
{
    TripSession::Busy busy(m_s);
    closeDatabase();
    m_s.EmptyDbPath = m_s.folder().templateDb(m_s.side());
    m_s.TempDbPath = m_s.folder().workingDb(m_s.side());
    const files::CopyResult reset = m_copier.overwrite(m_s.EmptyDbPath, m_s.TempDbPath);
    if (!reset.ok()) {
        // The connection keeps its previous file; the next activation reopens it. The reason
        // goes after the message: the user can act on a full disk.
        m_s.ui().message(ui::MessageKind::Confirmation,
                         reset.reason.isEmpty() ? texts::ResetFailed : texts::ResetFailed + QStringLiteral("\r\n\r\n") + reset.reason,
                         ui::Ok);
        return;
    }
    m_s.VORNUser.setDatabasePath(m_s.TempDbPath);
    reopen();
}

bool ScenarioService::refusedDestination(const QString &folder, const QString &path) const
{
    const QString f = files::canonicalPath(folder);
    for (const QString &refused : {m_s.RefusedDir, m_s.folder().emptyDbFolder(), m_s.folder().systemDataFolder()})
        if (f == files::canonicalPath(refused))
            return true;
    // The program's own databases are never overwritten by a scenario.
    return m_s.folder().isProgramDatabase(path);
}

void ScenarioService::SaveAsBtClick()
{
    if (NoTourDefined(m_s))
        return;
    TripSession::Busy busy(m_s);
    // A pending change belongs in the copy.
    m_s.TureT.checkBrowseMode();
    const QString source = m_s.VORNUser.databasePath();
    closeDatabase();

    ui::Ui &ui = m_s.ui();
    bool saved = false;
    QString name;
    QString destination;
    for (;;) {
        const QString chosen = ui.saveFileName(QString(), m_s.ScenarioDir, texts::saveFilter(m_s.side()),
                                               m_s.passenger() ? QStringLiteral("VPDat") : QStringLiteral("VGDat"));
        if (chosen.isEmpty()) {
            reopen();
            notify();
            return;
        }
        const QFileInfo info(chosen);
        name = info.fileName();
        const QString folder = QDir(info.absolutePath()).absolutePath() + QLatin1Char('/');
        destination = folder + name;

        if (files::samePath(destination, source)) {
            if (ui.message(ui::MessageKind::Confirmation, texts::AlreadySaved, ui::Ok | ui::Cancel) == ui::Ok)
                continue;
            break;
        }
        if (refusedDestination(folder, destination)) {
            ui.message(ui::MessageKind::Confirmation, texts::CannotSaveHere, ui::Ok);
            continue;
        }
        files::CopyResult r = m_copier.noOverwrite(source, destination);
        if (r.status == files::CopyResult::TargetExists) {
            if (ui.message(ui::MessageKind::Confirmation, texts::Overwrite, ui::Yes | ui::No) != ui::Yes)
                break;
            r = m_copier.overwrite(source, destination);
        }
        if (r.ok()) {
            saved = true;
            break;
        }
        ui.warning(QStringLiteral("Scenariet kunne ikke gemmes.\n\n") + r.reason);
    }

    if (saved) {
        ui.information(texts::saved(name, destination));
        m_s.ScenarioPath = destination;
        m_s.VORNUser.setDatabasePath(destination);
        m_view.saveEnabled = false;
        m_s.ScenarioOpen = true;
        // Named as after opening: without the extension.
        m_view.caption = texts::scenarioCaption(m_s.side(), RemoveExt(name));
        setScenarioName(RemoveExt(name));
    }
    reopen();
    m_view.printForEnabled = false;
    m_view.saveAsEnabled = false;
    m_view.resultEnabled = false;
    notify();
}

QString ScenarioService::checkScenarioFile(const QString &path, const QString &shownAs) const
{
    const QString shown = QDir::toNativeSeparators(shownAs.isEmpty() ? path : shownAs);
    // No byte of the file changes before it is accepted. Until a crash journal or log beside it
    // is played back, the file may have another size and other legs: a copy of both is played
    // back and checked in its place, and the file's own only once the file is accepted.
    std::unique_ptr<QTemporaryDir> copyFolder;
    QString checked = path;
    // Texts of the database layer name the file they were given.
    const auto reshown = [&](QString text) {
        text.replace(QDir::toNativeSeparators(checked), shown);
        return text.replace(QDir::toNativeSeparators(path), shown);
    };
    if (m_s.folder().isProgramDatabase(path))
        return QStringLiteral("Filen %1 er en af programmets egne databaser og kan ikke indlæses som scenario.").arg(shown);
    const QString kind = m_s.passenger() ? QStringLiteral("persontransport") : QStringLiteral("godstransport");
    const QString notScenario = QStringLiteral("Filen %1 kan ikke indlæses: den er ikke et VORN-scenarie for %2.").arg(shown, kind);
    if (!QFileInfo(path).isFile()) {
        if (!QFileInfo::exists(path))
            return QStringLiteral("Filen %1 findes ikke.").arg(shown);
        return QStringLiteral("%1 er ikke en almindelig fil (men en mappe, en enhed eller lignende) og kan ikke indlæses som "
                              "scenario.")
            .arg(shown);
    }
    // Every change and every result is written straight into the file.
    const QFileInfo info(path);
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("Filen %1 er skrivebeskyttet (eller ligger i en mappe, hvor du ikke kan skrive) og kan ikke "
                              "indlæses som scenario, fordi ændringer og beregnede resultater gemmes direkte i filen. "
                              "Kopier filen til en mappe, hvor du kan skrive, og indlæs kopien.")
            .arg(shown);
    const QString damaged = QStringLiteral("Filen %1 kan ikke indlæses: den er beskadiget.\n\n").arg(shown);
    if (db::journalBeside(path)) {
        copyFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vorn-kontrol-XXXXXX"));
        if (!copyFolder->isValid())
            return QStringLiteral("Filen %1 kan ikke kontrolleres: der kan ikke laves en midlertidig mappe i %2 (%3).")
                .arg(shown, QDir::toNativeSeparators(QDir::tempPath()), copyFolder->errorString());
        checked = copyFolder->filePath(QStringLiteral("kontrol.mdb"));
        const files::CopyResult copy = db::copyWithJournal(path, checked);
        if (!copy.ok())
            return QStringLiteral("Filen %1 kan ikke kontrolleres: den kan ikke kopieres til en midlertidig mappe.\n\n%2")
                .arg(shown, reshown(copy.reason));
        if (const QString why = db::settleDatabaseFile(checked); !why.isEmpty())
            return reshown(why);
    }
    // A file cut short reads as zeros where its end is missing: nothing of it is read.
    if (const QString why = db::fileSizeProblem(checked); !why.isEmpty())
        return damaged + why;
    db::Connection probe(QStringLiteral("VORNUser.check"));
    probe.setDatabasePath(checked);
    // A read that stopped on an error (no memory, a disk error) must not pass for fewer rows.
    const auto finish = [&](QSqlQuery &q) {
        if (q.lastError().isValid())
            db::throwStatementError(q.lastError(), checked);
        q.finish();
    };
    try {
        probe.openReadOnly();
        if (!probe.hasTable(legTableName(m_s.side())))
            return notScenario;
        // A file whose pages or indexes are damaged would open with legs missing or swapped:
        // the full check compares every index with its table.
        QStringList problems;
        {
            QSqlQuery check = probe.query(QStringLiteral("PRAGMA integrity_check"));
            while (check.next())
                problems << check.value(0).toString();
            finish(check);
        }
        if (problems != QStringList{QStringLiteral("ok")})
            return damaged + problems.mid(0, 3).join(QLatin1Char('\n'));
        // Texts are read as UTF-8: a file in another encoding would fail every run.
        {
            QSqlQuery enc = probe.query(QStringLiteral("PRAGMA encoding"));
            const QString encoding = enc.next() ? enc.value(0).toString() : QString();
            finish(enc);
            if (encoding != QLatin1String("UTF-8"))
                return damaged + QStringLiteral("Teksterne er gemt som %1, ikke som UTF-8.").arg(encoding);
        }
        // The leg table must be a plain table: a view or a trigger would do more than store legs.
        {
            QSqlQuery kinds = probe.query(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('view', 'trigger') "
                                                         "OR (type = 'table' AND name = ? COLLATE NOCASE)"),
                                          {legTableName(m_s.side())});
            bool table = false;
            QString foreign;
            while (kinds.next()) {
                if (kinds.value(0).toString() == QLatin1String("table"))
                    table = true;
                else if (kinds.value(0).toString() == QLatin1String("trigger")
                         || kinds.value(1).toString().compare(legTableName(m_s.side()), Qt::CaseInsensitive) == 0)
                    foreign = kinds.value(1).toString();
            }
            finish(kinds);
            if (!table)
                return notScenario;
            if (!foreign.isEmpty())
                return QStringLiteral("Filen %1 kan ikke indlæses: den indeholder en trigger eller en visning (%2), som et "
                                      "VORN-scenarie ikke har.")
                    .arg(shown, foreign);
        }
        QSqlQuery q = probe.query(QStringLiteral("PRAGMA table_info(%1)").arg(db::quoteIdent(legTableName(m_s.side()))));
        const auto fields = legFields(m_s.side());
        size_t i = 0;
        bool same = true;
        while (q.next()) {
            if (i >= fields.size() || q.value(1).toString().compare(QLatin1String(fields[i].name), Qt::CaseInsensitive) != 0
                || q.value(2).toString().compare(sqlType(fields[i]), Qt::CaseInsensitive) != 0)
                same = false;
            ++i;
        }
        finish(q);
        if (!same || i != fields.size())
            return notScenario;
        const QString table = db::quoteIdent(legTableName(m_s.side()));
        // Legs are kept and written by their row number: a table without one is not a leg table.
        try {
            probe.exec(QStringLiteral("SELECT rowid FROM %1 LIMIT 1").arg(table));
        } catch (const DbError &) {
            return damaged + QStringLiteral("Tabellen %1 har ingen rækkenumre (WITHOUT ROWID eller virtuel tabel).")
                                 .arg(legTableName(m_s.side()));
        }
        // A leg is known by its chain and leg number: a missing, broken or repeated pair would
        // be computed and summed twice, under another number, or be out of reach.
        {
            QSqlQuery keys = probe.query(QStringLiteral("SELECT count(*) FROM %1 WHERE Turnr IS NULL OR Deltur IS NULL").arg(table));
            const int missing = keys.next() ? keys.value(0).toInt() : 0;
            finish(keys);
            if (missing > 0)
                return damaged + QStringLiteral("%1 deltur(e) mangler turkædenummer eller delturnummer.").arg(missing);
        }
        {
            QSqlQuery broken = probe.query(QStringLiteral("SELECT Turnr, Deltur, typeof(Turnr) = 'integer' FROM %1 WHERE "
                                                          "typeof(Turnr) <> 'integer' OR typeof(Deltur) <> 'integer' "
                                                          "ORDER BY rowid LIMIT 1")
                                               .arg(table));
            if (broken.next()) {
                const QString where = QStringLiteral("Tur %1 deltur %2: feltet %3 er ikke et helt tal.")
                                          .arg(legKeyText(broken.value(0)), legKeyText(broken.value(1)),
                                               broken.value(2).toBool() ? QStringLiteral("Deltur") : QStringLiteral("Turnr"));
                broken.finish();
                return damaged + where;
            }
            finish(broken);
        }
        {
            QSqlQuery twice = probe.query(QStringLiteral("SELECT Turnr, Deltur FROM %1 GROUP BY Turnr, Deltur HAVING count(*) > 1 "
                                                         "ORDER BY Turnr, Deltur LIMIT 1")
                                              .arg(table));
            if (twice.next()) {
                const QString where = QStringLiteral("Tur %1 deltur %2 findes flere gange.").arg(twice.value(0).toString(), twice.value(1).toString());
                twice.finish();
                return damaged + where;
            }
            finish(twice);
        }
    } catch (const Error &e) {
        // Memory that ran out says nothing about the file.
        if (isOutOfMemory(e))
            return QStringLiteral("Filen %1 kan ikke indlæses nu.\n\n%2").arg(shown, outOfMemoryText());
        // SQLite's own word for a damaged file.
        if (e.message().contains(QLatin1String("beskadiget")))
            return damaged + reshown(e.message());
        return notScenario;
    }
    // Accepted: the file's own journal is played back, as opening it plays it back.
    probe.close();
    if (const QString why = db::settleDatabaseFile(path); !why.isEmpty())
        return reshown(why);
    return QString();
}

void ScenarioService::OpenBtClick()
{
    TripSession::Busy busy(m_s);
    m_s.TureT.checkBrowseMode();
    const QString previous = m_s.VORNUser.databasePath();
    closeDatabase();
    ui::Ui &ui = m_s.ui();
    QString name;
    QString path;
    for (;;) {
        const QString chosen = ui.openFileName(QString(), m_s.ScenarioDir, texts::openFilter(m_s.side()),
                                               m_s.passenger() ? QStringLiteral("VPDat") : QString());
        if (chosen.isEmpty()) {
            m_s.VORNUser.setDatabasePath(previous);
            reopen();
            notify();
            return;
        }
        const QFileInfo info(chosen);
        name = info.fileName();
        const QString folder = info.absolutePath() + QLatin1Char('/');
        path = folder + name;
        if (files::canonicalPath(folder) == files::canonicalPath(m_s.RefusedDir)) {
            ui.information(texts::CannotOpenFromTemp);
            continue;
        }
        if (name.isEmpty())
            continue;
        const QString why = checkScenarioFile(path);
        if (!why.isEmpty()) {
            ui.message(ui::MessageKind::Error, why, ui::Ok);
            continue;
        }
        break;
    }
    m_s.VORNUser.setDatabasePath(path);
    try {
        reopen();
    } catch (const Error &e) {
        // Back to the database that was live.
        closeDatabase();
        m_s.VORNUser.setDatabasePath(previous);
        reopen();
        ui.errorReport(e.message());
        notify();
        return;
    }
    ui.information(texts::loaded(RemoveExt(name)));
    m_s.ScenarioPath = path;
    m_view.saveEnabled = true;
    m_s.ScenarioOpen = true;
    m_view.caption = texts::scenarioCaption(m_s.side(), RemoveExt(name));
    setScenarioName(RemoveExt(name));
    m_view.printForEnabled = false;
    m_view.resultEnabled = false;
    if (m_s.updateTripView)
        m_s.updateTripView();
    notify();
}

void ScenarioService::SaveBtClick()
{
    if (NoTourDefined(m_s)) {
        m_s.ui().showMessage(texts::TourNotCreated);
        return;
    }
    if (!m_s.ScenarioPath.isEmpty() && files::samePath(m_s.ScenarioPath, m_s.TempDbPath)) {
        m_s.ui().showMessage(texts::TempDataWarning);
        return;
    }
    if (m_s.TureT.isEditing())
        m_s.TureT.post();
    m_view.saveEnabled = false;
    notify();
}

void ScenarioService::CloseBtClick()
{
    if (m_s.TureT.state() == db::DsState::Edit)
        m_s.TureT.post();
    InitTempDatabase();
    if (!files::samePath(m_s.VORNUser.databasePath(), m_s.TempDbPath))
        return; // the reset failed; the scenario stays live
    // Back on the working database: nothing may look as if it went into the scenario.
    m_view.caption = texts::initialCaption(m_s.side());
    m_s.ScenarioPath.clear();
    m_s.ScenarioOpen = false;
    m_view.saveEnabled = false;
    m_view.printForEnabled = false;
    m_view.resultEnabled = false;
    setScenarioName(QString());
    if (m_s.updateTripView)
        m_s.updateTripView();
    notify();
}

void ScenarioService::TureTAfterPost()
{
    m_view.saveAsEnabled = true;
    if (m_s.ScenarioOpen)
        m_view.saveEnabled = true;
    notify();
}

} // namespace vorn::trips
