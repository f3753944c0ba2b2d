#pragma once
// What leaves the result page: the copy of the active tab to the clipboard, its export to a
// text file, and the two reports in a print preview, from which the user prints (or prints
// to a PDF file). Also the assumptions print of the trip definition.
#include "platform/report/report.h"
#include "trips/views/textexport.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class QWidget;

namespace vorn::trips {

class ResultPage;
class TripSession;

class ResultOutput : public QObject {
    Q_OBJECT
public:
    ResultOutput(ResultPage &page, TripSession &session, QWidget *window);

    // Shows a report; by default the modal print preview. Tests put their own in.
    std::function<void(const report::Document &)> preview;
    // The printing time of the reports' footers.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    // The tool bar's commands on a tab (0 to 4).
    void copy(int tab);
    void exportTab(int tab);
    void print(int tab);
    // The assumptions report.
    void printAssumptions();

    // What copy and export of a tab produce; empty when the assumptions have no leg.
    QString tabText(int tab, views::AssumptionTarget target) const;
    report::Document resultsDocument(int tab) const;
    report::Document assumptionsDocument() const;

private:
    ResultPage &m_page;
    TripSession &m_s;
    QWidget *m_window;
};

// The print preview of a report, A4 landscape.
void previewReport(const report::Document &document, QWidget *parent);

} // namespace vorn::trips
