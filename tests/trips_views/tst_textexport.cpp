// Copies and exports of the result page as text: the bytes of a one-leg table exactly as the
// grid shows it, the assumptions with and without their trailing TABs, and a file that cannot
// be written.
#include "resultfixture.h"
#include "testsupport.h"

#include "platform/ui/scriptedui.h"
#include "trips/gui/resultpage.h"
#include "trips/results/resultqueries.h"
#include "trips/views/resultviewstate.h"
#include "trips/views/textexport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorn;
namespace views = vorn::trips::views;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestTextExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::useDanishLocale(); }

    // One car leg of 100 km, half urban, for its 2 persons: particles (0.02 + 0.01) / 2 x 100
    // = 1.5 g, NOx 50, SO2 0.3, CO 100, HC 20, CO2 15000 (two decimals fewer: none), MJ 225.
    void oneLegTableBytes()
    {
        test::ResultFixture f(Side::Passenger, {{1, 1, "Pendling", "København-Odense", "Bil", 100, 0.5, 0.5, 50, 2, 1, true,
                                                 {0.02, 0.6, 0.004, 1.2, 0.3, 180, 2.6},
                                                 {0.01, 0.4, 0.002, 0.8, 0.1, 120, 1.9}}});
        trips::ResultQueries queries(Side::Passenger, f.system, f.user);
        trips::PTureU::BuildResults(queries);
        ui::ScriptedUi ui;
        trips::ResultPage page(queries, ui);
        page.showResults();
        const int tab = views::TabLegs;
        const QString text = views::gridText(page.tableTitle(tab), page.tableCaptions(tab), page.tableRows(tab));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("delture.txt"));
        ui.answerText(path);
        QVERIFY(views::exportText(ui, dir.path(), text));
        QCOMPARE(readAll(path), QByteArray("Emission(g) og Energi(MJ) for angivne personer \r\n"
                                           "Tur tekst\tPartikler (g)\tNOx (g)\tSO2 (g)\tCO (g)\tHC (g)\tCO2 (g)\tEnergi (MJ)\r\n"
                                           "Pendling, K\xC3\xB8" "benhavn-Odense\t1,50\t50,00\t0,30\t100,00\t20,00\t15000\t225,00\r\n"));
        QVERIFY(ui.messages().isEmpty());
        QCOMPARE(ui.shown().first().filter, QString("Tekstfiler|*.txt|Alle filer|*"));
    }

    // The file has a TAB after every cell of the assumptions, the clipboard only between them.
    void assumptionText()
    {
        views::StringGrid grid(2, 3);
        grid.setCell(0, 0, QStringLiteral("Kædenr, Delturnr"));
        grid.setCell(0, 1, QStringLiteral("1,001"));
        grid.setCell(1, 0, QStringLiteral("Fra by"));
        grid.setCell(1, 1, QStringLiteral("Ærøskøbing"));
        grid.setCell(0, 2, QStringLiteral("1,002"));
        QCOMPARE(views::assumptionText(grid, views::AssumptionTarget::Clipboard),
                 QString("Beregningsforudsætninger\r\nKædenr, Delturnr\t1,001\t1,002\r\nFra by\tÆrøskøbing\t\r\n"));
        QCOMPARE(views::assumptionText(grid, views::AssumptionTarget::File),
                 QString("Beregningsforudsætninger\r\nKædenr, Delturnr\t1,001\t1,002\t\r\nFra by\tÆrøskøbing\t\t\r\n"));
    }

    // A file that cannot be written is told in Danish and leaves nothing behind; an existing
    // file is replaced whole; Cancel writes nothing.
    void failedAndReplacedWrites()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("ikke en mappe"));
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        const QString bad = blocker + QStringLiteral("/resultater.txt");
        ui::ScriptedUi ui;
        ui.answerText(bad);
        QVERIFY(!views::exportText(ui, dir.path(), QStringLiteral("a\r\n")));
        QCOMPARE(ui.messages().size(), 1);
        QVERIFY(ui.messages().first().startsWith(
            QStringLiteral("Resultaterne kunne ikke eksporteres til filen %1.\n\nFilen %1 kan ikke skrives: ").arg(bad)));
        QCOMPARE(ui.shown().last().messageKind, ui::MessageKind::Warning);
        QVERIFY(!QFile::exists(bad));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ikke en mappe"});

        const QString good = dir.filePath(QStringLiteral("resultater.txt"));
        ui.answerText(good);
        QVERIFY(views::exportText(ui, dir.path(), QStringLiteral("en lang første tekst\r\n")));
        ui.answerText(good);
        QVERIFY(views::exportText(ui, dir.path(), QStringLiteral("kort\r\n")));
        QCOMPARE(readAll(good), QByteArray("kort\r\n"));

        ui.answerCancel();
        QVERIFY(!views::exportText(ui, dir.path(), QStringLiteral("intet\r\n")));
        QCOMPARE(readAll(good), QByteArray("kort\r\n"));
        QCOMPARE(ui.messages().size(), 1);
    }
};

QTEST_MAIN(TestTextExport)
#include "tst_textexport.moc"
