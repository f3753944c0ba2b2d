#pragma once
// What a calc_bench run holds: the data tree's lock for the whole run (while VORN or another
// calc_bench has the tree, the run is refused, and VORN is refused while it runs), and a
// temporary folder of its own with the copy of the user's scenario and a working tree of its own.
// The tree's working databases are never opened: they hold the window's chains, or legs that a
// run which ended without closing left there for the next start to keep.
#include "app/datafolder.h"
#include "app/datalock.h"
#include "common/side.h"

#include <QString>
#include <memory>

class QTemporaryDir;

namespace vorn::bench {

class RunTree {
public:
    RunTree();
    ~RunTree();
    RunTree(const RunTree &) = delete;
    RunTree &operator=(const RunTree &) = delete;

    // Takes the data tree of programFolder for a run on side. Prints why and returns false when
    // the run must not go on.
    bool take(const QString &programFolder, Side side);

    // The tree's system data with the run's own working tree.
    const app::DataFolder &folder() const { return m_folder; }

    // Copies the user's scenario, and a crash journal beside it, to scenario(). Only a regular
    // file is read (a named pipe, a device or a folder is refused at once), and no more of it
    // than it held when opened. Prints why and returns false when it cannot.
    bool copyScenario(const QString &file);
    QString scenario() const;

private:
    app::DataLock m_lock;
    app::DataFolder m_folder;
    std::unique_ptr<QTemporaryDir> m_tmp;
    int m_alive = -1; // held while the run lives: a folder without a holder is a dead run's
};

} // namespace vorn::bench
