#pragma once
// Choosing the passenger or the freight side: free the other side's window set, create this
// side's set with the progress bar, reset the default electricity method, open the side's
// reference tables and show its trip window.
#include "startstate.h"

#include "common/side.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vorn::ui {
class Ui;
}

namespace vorn::app {

struct WindowSpec {
    const char *className;
    const char *instanceName;
    int step; // progress after its creation
};

// The windows of a side in the order of creation, and the order of freeing.
const std::vector<WindowSpec> &windowSet(Side side);
const QStringList &freeOrder(Side side);
// Progress before the first window is created.
int progressStart(Side side);
// The reference tables opened after creation, in order, as "table (owner.member)".
const QStringList &referenceTableOrder(Side side);

// Creates and frees the windows of one side; the real one builds widgets, tests record.
class WindowSetFactory {
public:
    virtual ~WindowSetFactory() = default;
    // Creates window number index of windowSet(side).
    virtual void createWindow(int index) = 0;
    // Frees one window by instance name (called in freeOrder).
    virtual void freeWindow(const QString &instanceName) = 0;
    // Opens the reference tables in referenceTableOrder; throws on a missing table.
    virtual void openReferenceTables() = 0;
    // Sizes and shows the trip window.
    virtual void showTripWindow() = 0;
    virtual bool exists() const = 0;
};

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void start(int maximum, int position) = 0;
    virtual void setPosition(int position) = 0;
    virtual void finish() = 0;
};

class SideChoice {
public:
    SideChoice(StartState &state, WindowSetFactory &passenger, WindowSetFactory &freight, ProgressSink &progress,
               ui::Ui &ui);

    void PersonClick() { choose(Side::Passenger); }
    void GodsClick() { choose(Side::Freight); }

    // Whether the last choice failed (its error was shown and no half-built set is left).
    bool failed() const { return m_failed; }

private:
    void choose(Side side);
    void freeSet(Side side);

    StartState &m_state;
    WindowSetFactory &m_passenger;
    WindowSetFactory &m_freight;
    ProgressSink &m_progress;
    ui::Ui &m_ui;
    bool m_failed = false;
};

} // namespace vorn::app
