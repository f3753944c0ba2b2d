#pragma once
// One program per data tree: a lock file in brugerdata/ that the system releases when the
// program ends, however it ends. The file is removed at a normal end, so finding it at start
// tells that the last run on this tree ended without closing.
#include <QString>

namespace vorn::app {

class DataLock {
public:
    DataLock() = default;
    ~DataLock();
    DataLock(const DataLock &) = delete;
    DataLock &operator=(const DataLock &) = delete;

    enum class Result {
        Taken, // this program holds the tree now
        Held, // another program holds it: touch nothing
        NoLock, // the folder cannot hold a lock file (cannot be written); nothing to guard
    };
    // folder: the tree's brugerdata/ folder.
    Result acquire(const QString &folder);

    bool held() const { return m_fd >= 0; }
    // The lock file was there, held by no program: the last run ended without closing.
    bool lastRunUnfinished() const { return m_unfinished; }
    const QString &path() const { return m_path; }

    // Removes the lock file and lets go (a normal end).
    void release();
    // Lets go and leaves the lock file: the next start still finds the last run unfinished (for a
    // tool that took the tree after a run that ended without closing and left its legs alone).
    void leave();

private:
    int m_fd = -1;
    bool m_unfinished = false;
    QString m_path;
};

} // namespace vorn::app
