// A computed scenario of three chains on a copy of the built data, without the trip window:
// the result page's copy, export and print on both sides, the assumptions print, and both
// reports drawn into PDF files whose text (pdftotext) holds the Danish texts and the numbers.
#include "app/appservices.h"
#include "app/sideset.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/files/filecopy.h"
#include "platform/report/qt/paintercanvas.h"
#include "platform/ui/scriptedui.h"
#include "testsupport.h"
#include "trips/calc/sidedriver.h"
#include "trips/gui/resultoutput.h"
#include "trips/gui/resultpage.h"
#include "trips/reporting/tripreports.h"
#include "trips/reports.h"
#include "trips/results/resultqueries.h"
#include "trips/tripsession.h"
#include "trips/views/resultviewstate.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace vorn;
using namespace vorn::trips;

Q_DECLARE_METATYPE(vorn::Side)

namespace {

const QDateTime kCalculated(QDate(2024, 3, 4), QTime(10, 15, 30));
const QDateTime kPrinted(QDate(2024, 3, 5), QTime(14, 7, 9));

// Three chains: København-Odense and on to Århus by petrol car, a weekend trip by diesel car,
// and one leg to Ærø's ferry port. Freight: the same trips by the default lorry, at most 80 km/h
// on the motorway as the trip window allows a lorry.
struct Leg {
    int turnr;
    int deltur;
    const char *chain;
    const char *from;
    const char *to;
    double dist;
};
const Leg kLegs[] = {
    {1, 1, "Pendling", "København", "Odense", 162.9},
    {1, 2, "Pendling", "Odense", "Århus", 144.25},
    {2, 1, "Weekend", "Roskilde", "Køge", 26.5},
    {3, 1, "Ferie på Ærø", "Svendborg", "Svendborg Havn", 3.75},
};

class Computed {
public:
    explicit Computed(Side side)
        : side(side)
        , app(app::DataFolder(tree.root()), ui)
        , set(side, app)
    {
        app.system.setDatabasePath(tree.systemDb());
        app.system.open();
        // As the start of the program does: the working database from its template.
        files::copyOverwrite(app.folder.templateDb(side), app.folder.workingDb(side));
        set.open();
        TripSession &s = set.session();
        const bool p = side == Side::Passenger;
        s.TureT.close();
        for (const Leg &l : kLegs) {
            s.VORNUser.exec(QStringLiteral("INSERT INTO %1 (Turnr, Deltur, Kaede_txt, Type, FraByNr, FraBy, TilByNr, TilBy, "
                                           "Dist, DPctVejB, DPctVejL, DPctMotB, DPctMotL, HastBy, HastLand, HastMotB, "
                                           "HastMotL, %2, VehShare, Temp, Kold, Slitage, SlitageMedregnet) "
                                           "VALUES (?, ?, ?, ?, 1, ?, 2, ?, ?, 30, 40, 10, 20, 35, 70, 60, ?, 2, 100, "
                                           "8.5, ?, 40000, 'Ja')")
                                .arg(legTableName(side), p ? QStringLiteral("UserBlgPers") : QStringLiteral("UserBlgTon")),
                            {l.turnr, l.deltur, QString::fromUtf8(l.chain), p ? "Bil" : "Lastbil", QString::fromUtf8(l.from),
                             QString::fromUtf8(l.to), l.dist, p ? 110 : 80, l.turnr == 2 ? 0 : 1});
        }
        // What the vehicle choice copies from the catalogue.
        s.VORNUser.exec(QStringLiteral("ATTACH DATABASE ? AS sys"), {tree.systemDb()});
        if (p) {
            s.VORNUser.exec(QStringLiteral("UPDATE Pture SET Navn = CASE Turnr WHEN 2 THEN 'EURO6D Diesel op til 2,0 l' "
                                           "ELSE 'EURO6B Benzin under 1,4 l' END, BlgAbs = 2, Anv_ElPerKm = 0, "
                                           "Anv_L100Km = 0, Anv_HybridKmEL = 0, MedregnUpstream = 1"));
            for (const char *col : {"Beskrivelse=Beskrivelse", "VID=ID", "FuelID=FuelID", "FuelType=FuelType", "Fuel=Fuel",
                                    "EURO56Correction=Euro56Correction", "D_L100Km=D_l100Km", "D_ElPerKm=D_ElPerKm",
                                    "D_HybridKmEL=D_HybridKmEL"}) {
                const QString c = QString::fromLatin1(col);
                s.VORNUser.exec(QStringLiteral("UPDATE Pture SET %1 = (SELECT %2 FROM sys.Pbil WHERE sys.Pbil.Beskrivelse = Pture.Navn)")
                                    .arg(c.section('=', 0, 0), c.section('=', 1)));
            }
        } else {
            s.VORNUser.exec(QStringLiteral("UPDATE Gture SET Navn = (SELECT Beskrivelse FROM sys.Lbil WHERE \"Default\" = 1 LIMIT 1)"));
            for (const char *col : {"Beskrivelse=Navn", "VID=ID", "FuelID=FuelID", "FuelType=Fueltype", "OvrForbrugPct=OvrForbrugPct",
                                    "TomkorselPct=TomKorselPct"}) {
                const QString c = QString::fromLatin1(col);
                s.VORNUser.exec(QStringLiteral("UPDATE Gture SET %1 = (SELECT %2 FROM sys.Lbil WHERE sys.Lbil.Beskrivelse = Gture.Navn)")
                                    .arg(c.section('=', 0, 0), c.section('=', 1)));
            }
            s.VORNUser.exec(QStringLiteral("UPDATE Gture SET BlgMax = 26, BlgAbs = 18, BlgPct = 69.2307692, "
                                           "Fuel = 'Diesel', Rensning = 'SCR', Trip_txt = 'Del ' || Deltur"));
        }
        s.VORNUser.exec(QStringLiteral("DETACH DATABASE sys"));
        s.TureT.open();

        queries = std::make_unique<ResultQueries>(side, s.VORNData, s.VORNUser);
        DriverHooks h;
        h.buildResults = [this, p] {
            if (p)
                PTureU::BuildResults(*queries);
            else
                GTureU::BuildResults(*queries);
        };
        h.versionText = QStringLiteral("Beregnet på VORN2015, version 1.0");
        h.now = [] { return kCalculated; };
        SideDriver(s, h).Alleture1Click();

        page = std::make_unique<ResultPage>(*queries, ui);
        page->resize(938, 640);
        page->showResults();
        output = std::make_unique<ResultOutput>(*page, s, nullptr);
        output->now = [] { return kPrinted; };
        output->preview = [this](const report::Document &d) { previews.append(d); };
    }

    TripSession &session() { return set.session(); }
    int computedLegs()
    {
        QSqlQuery q = session().VORNUser.query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EmisCalc = 1").arg(legTableName(side)));
        return q.next() ? q.value(0).toInt() : -1;
    }

    Side side;
    test::DataTree tree;
    ui::ScriptedUi ui;
    app::AppServices app;
    app::HeadlessSide set;
    std::unique_ptr<ResultQueries> queries;
    std::unique_ptr<ResultPage> page;
    std::unique_ptr<ResultOutput> output;
    QList<report::Document> previews;
};

QStringList recorded(const report::Document &d)
{
    report::RecordingCanvas c;
    report::render(d, c);
    QStringList out;
    for (int p = 0; p < c.pages().size(); ++p)
        out << c.texts(p);
    return out;
}

// The text of a PDF file, page by page, as pdftotext gives it.
QString pdfText(const report::Document &d, const QString &path)
{
    QPdfWriter writer(path);
    report::setUpPage(writer, d);
    report::paint(d, writer);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestResultOutput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    void sides_data() { test::addSideRows(); }

    // Copy, export and print on the per-leg tab and on the assumptions tab.
    void toolbarButtons_data() { sides_data(); }
    void toolbarButtons()
    {
        QFETCH(Side, side);
        Computed c(side);
        ResultPage &page = *c.page;
        QCOMPARE(c.computedLegs(), 4);
        QVERIFY2(c.ui.messages().isEmpty(), qPrintable(c.ui.messages().join("\n")));
        QCOMPARE(page.state().activeTab(), int(views::TabLegs));
        for (QToolButton *b : {page.CopyBt, page.ExportBt, page.PrintBt})
            QVERIFY(b->isEnabled());

        const QString legsText = c.output->tabText(views::TabLegs, views::AssumptionTarget::File);
        QVERIFY(legsText.startsWith(page.tableTitle(views::TabLegs) + "\r\nTur tekst\tPartikler (g)\t"));
        QGuiApplication::clipboard()->setText(QStringLiteral("før"));
        page.CopyBt->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), legsText);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("delture.txt"));
        c.ui.answerText(file);
        page.ExportBt->click();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), legsText.toUtf8());
        QCOMPARE(c.ui.shown().last().kind, ui::Shown::SaveFile);
        QCOMPARE(c.ui.shown().last().value, c.session().ScenarioDir);
        QCOMPARE(c.ui.shown().last().defaultSuffix, QString("txt"));

        page.PrintBt->click();
        QCOMPARE(c.previews.size(), 1);
        const QStringList results = recorded(c.previews.last());
        QVERIFY(results.contains("Emissioner og energiforbrug fordelt på delture"));
        QVERIFY(results.contains(page.tableTitle(views::TabLegs)));
        QVERIFY(results.contains("Udskrevet: " + reportDateTime(kPrinted)));

        // The assumptions tab: its own text and report.
        page.setActiveTab(views::TabAssumptions);
        page.CopyBt->click();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("Beregningsforudsætninger\r\n"));
        page.PrintBt->click();
        QCOMPARE(c.previews.size(), 2);
        const QStringList a = recorded(c.previews.last());
        QVERIFY(a.contains("Forudsætninger for energi- og emissionsberegninger"));
        QVERIFY(a.contains("Afstand i alt, Pendling"));
        QVERIFY(a.contains("307,15")); // 162,9 + 144,25
        QVERIFY(a.contains(reportDateTime(kCalculated)));
        QVERIFY2(c.ui.messages().isEmpty(), qPrintable(c.ui.messages().join("\n")));
    }

    // Both reports of the three chains as PDF files: the Danish letters and the numbers
    // survive the drawing (pdftotext gives runs of blanks as one).
    void reportsAsPdf_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QStringList>("assumptions");
        QTest::addColumn<QStringList>("results");
        const QStringList both = {"Scenario Sommer på Ærø", "Forudsætninger for energi- og emissionsberegninger", "Pendling",
                                  "Weekend", "Transportmiddelbelægning:", "Øvrige beregningsforudsætninger", "162,90",
                                  "144,25", "Afstand i alt, Pendling 307,15", "26,50", "Afstand i alt, Ferie på Ærø 3,75",
                                  "Udskrevet: 05.03.2024 14.07.09", "Beregnet på VORN2015, version 1.0", "Side 1"};
        QTest::newRow("passenger")
            << Side::Passenger
            << both + QStringList{"1,1: 2 person(er) med Bil (EURO6B Benzin under 1,4 l) fra København til Odense",
                                  "1,2: 2 person(er) med Bil (EURO6B Benzin under 1,4 l) fra Odense til Århus",
                                  "2 personer per Bil", "Slitage: 40000 km. Koldstart medregnet ved udetemperatur: 8,5.",
                                  "Slitage: 40000 km. , Ingen koldstart. Fordeling på vejtyper og køremønstre: Motorv. by: 10% "
                                  "med 60 kmt", "Beregnet: 04.03.2024 10.15.30"}
            << QStringList{"Person-kilometer", "MJ/personkm", "g/personkm", "Pendling, 1,1", "Ferie på Ærø, 3,1"};
        QTest::newRow("freight")
            << Side::Freight
            << both + QStringList{"Del 1: 2 ton gods med lastbil", "fra København til Odense",
                                  "Kapacitet (max last): 26 ton, belægning (last): 18 ton",
                                  "Brændstof: Diesel, Efterbehandling: SCR. Fordeling på vejtyper og køremønstre: Motorv. by: "
                                  "10% med 60 kmt", "Beregnet 04.03.2024 10.15.30"}
            << QStringList{"Tonkilometer", "MJ/tonkm", "g/tonkm", "Pendling, Del 1", "Ferie på Ærø, Del 1"};
    }
    void reportsAsPdf()
    {
        QFETCH(Side, side);
        QFETCH(QStringList, assumptions);
        QFETCH(QStringList, results);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        Computed c(side);
        QCOMPARE(c.queries->T3Query().recordCount(), 4);
        // As a save under a name leaves them.
        for (ResultReport *r : {c.session().models.resultReport, static_cast<ResultReport *>(c.session().models.assumptionsReport)})
            r->ScenarieName = r->ScenarieName1 = QStringLiteral("Sommer på Ærø");
        QTemporaryDir dir;

        const QString a = pdfText(c.output->assumptionsDocument(), dir.filePath("forudsaetninger.pdf")).simplified();
        for (const QString &t : assumptions)
            QVERIFY2(a.contains(t), qPrintable(t));

        c.page->setUnit(views::TabLegs, 4);
        const QString r = pdfText(c.output->resultsDocument(views::TabLegs), dir.filePath("resultater.pdf")).simplified();
        for (const QString &t : results + QStringList{"Emissioner og energiforbrug fordelt på delture", "Afstand (km)", "PM10",
                                                      "Scenario Sommer på Ærø", "Side 1"})
            QVERIFY2(r.contains(t), qPrintable(t));
        // Every number of the per-leg grid, as displayed.
        const QList<QStringList> rows = c.page->tableRows(views::TabLegs);
        QCOMPARE(rows.size(), 4);
        for (const QStringList &row : rows)
            for (const QString &cell : row.mid(1))
                QVERIFY2(r.contains(cell), qPrintable(cell));
        QVERIFY(r.contains(c.page->tableTitle(views::TabLegs).trimmed()));
    }
};

QTEST_MAIN(TestResultOutput)
#include "tst_resultoutput.moc"
