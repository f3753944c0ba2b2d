#pragma once
// Scenario files: saving the side's legs under a name, opening such a file, saving changes and
// closing it again. A scenario file is a copy of the side's database; once saved or opened it is
// the live database of the trip window.
#include "platform/db/dbfiles.h"

#include <QObject>
#include <QString>
#include <functional>

namespace vorn::trips {

class TripSession;
class ResultReport;

// The file copies a scenario operation makes; tests put failing ones in.
struct ScenarioCopier {
    std::function<files::CopyResult(const QString &, const QString &)> noOverwrite = &db::copyDatabaseNew;
    std::function<files::CopyResult(const QString &, const QString &)> overwrite = &db::copyDatabaseOver;
};

class ScenarioService {
public:
    using Copier = ScenarioCopier;

    // What the window shows; the window applies it after every operation (changed()).
    struct View {
        QString caption;
        bool saveEnabled = false; // SaveBt
        bool saveAsEnabled = false; // SaveAsBt
        bool printForEnabled = false; // Bt_PrintFor
        bool resultEnabled = false; // ResultBt
    };

    explicit ScenarioService(TripSession &session, Copier copier = Copier());
    ~ScenarioService();
    ScenarioService(const ScenarioService &) = delete;
    ScenarioService &operator=(const ScenarioService &) = delete;

    const View &view() const { return m_view; }
    View &view() { return m_view; }
    std::function<void()> changed;

    // The text before the first "." of a file name.
    static QString RemoveExt(const QString &fileName);

    void InitTempDatabase();
    void SaveAsBtClick();
    void OpenBtClick();
    void SaveBtClick();
    void CloseBtClick();
    // After a leg was posted: save as, and save when a scenario is open.
    void TureTAfterPost();

    // Why a file cannot be opened as a scenario of this side; empty when it can. The check
    // changes no byte of a file it refuses; a crash journal beside a file it accepts is played
    // back, as opening the file would. shownAs: the name the texts give the file (the user's file
    // when path is a copy of it).
    QString checkScenarioFile(const QString &path, const QString &shownAs = QString()) const;

private:
    void setScenarioName(const QString &name);
    void reopen();
    void closeDatabase();
    bool refusedDestination(const QString &folder, const QString &path) const;
    void notify();

    TripSession &m_s;
    Copier m_copier;
    QMetaObject::Connection m_afterPost;
    View m_view;
};

} // namespace vorn::trips
