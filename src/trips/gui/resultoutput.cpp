#include "resultoutput.h"

#include "resultpage.h"

#include "platform/db/dataset.h"
#include "platform/report/qt/paintercanvas.h"
#include "platform/ui/ui.h"
#include "trips/reporting/tripreports.h"
#include "trips/reports.h"
#include "trips/results/resultqueries.h"
#include "trips/tripsession.h"
#include "trips/views/resultviewstate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace vorn::trips {

ResultOutput::ResultOutput(ResultPage &page, TripSession &session, QWidget *window)
    : QObject(window)
    , m_page(page)
    , m_s(session)
    , m_window(window)
{
    preview = [this](const report::Document &d) { previewReport(d, m_window); };
    connect(&page, &ResultPage::copyRequested, this, [this](int tab) { ui::guarded(m_s.ui(), [this, tab] { copy(tab); }); });
    connect(&page, &ResultPage::exportRequested, this, [this](int tab) { ui::guarded(m_s.ui(), [this, tab] { exportTab(tab); }); });
    connect(&page, &ResultPage::printRequested, this, [this](int tab) { ui::guarded(m_s.ui(), [this, tab] { print(tab); }); });
}

QString ResultOutput::tabText(int tab, views::AssumptionTarget target) const
{
    if (tab == views::TabAssumptions) {
        const db::Dataset &t5 = m_page.queries().T5Query();
        if (!t5.isActive() || t5.isEmpty())
            return {};
        return views::assumptionText(m_page.assumptionGrid(), target);
    }
    return views::gridText(m_page.tableTitle(tab), m_page.tableCaptions(tab), m_page.tableRows(tab));
}

void ResultOutput::copy(int tab)
{
    const QString text = tabText(tab, views::AssumptionTarget::Clipboard);
    // Assumptions without a leg leave the clipboard as it was.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void ResultOutput::exportTab(int tab)
{
    const QString text = tabText(tab, views::AssumptionTarget::File);
    if (!text.isEmpty())
        views::exportText(m_s.ui(), m_s.ScenarioDir, text);
}

report::Document ResultOutput::resultsDocument(int tab) const
{
    // Tab 1 (and the assumptions tab, which prints its own report) use the first query.
    const int t = tab >= views::TabModes && tab < views::kViewTabCount ? tab : int(views::TabModes);
    const views::ResultViewState &state = m_page.state();
    ResultsReportData data;
    data.side = m_s.side();
    data.tab = t;
    data.explanation = state.axisTitle(t);
    data.suffix = state.unitSuffix(t);
    data.rows = resultsReportRows(data.side, t, m_page.queries().query(views::queryOfTab(t)), state.formatter());
    const ResultReport *labels = m_s.models.resultReport;
    return resultsReport(data, labels ? reportStamp(*labels, now()) : ReportStamp{{}, {}, {}, now()});
}

report::Document ResultOutput::assumptionsDocument() const
{
    const ResultReport *labels = m_s.models.assumptionsReport;
    return assumptionsReport(m_s.side(), assumptionsReportData(m_s.side(), m_s.VORNData, m_s.VORNUser),
                             labels ? reportStamp(*labels, now()) : ReportStamp{{}, {}, {}, now()});
}

void ResultOutput::print(int tab)
{
    if (tab == views::TabAssumptions) {
        printAssumptions();
        return;
    }
    preview(resultsDocument(tab));
}

void ResultOutput::printAssumptions()
{
    report::Document d;
    {
        ui::WaitCursor wait(m_s.ui());
        // What was typed into the current leg belongs in the report.
        m_s.TureT.checkBrowseMode();
        d = assumptionsDocument();
    }
    if (d.body.isEmpty()) {
        m_s.ui().information(QStringLiteral("Der er ingen beregnede turkæder at udskrive."));
        return;
    }
    preview(d);
}

void previewReport(const report::Document &document, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    report::setUpPage(printer, document);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *p) { report::paint(document, *p); });
    dialog.resize(1100, 800);
    dialog.exec();
}

} // namespace vorn::trips
