// The side choice as a state machine over fake window sets.
#include "app/sidechoice.h"
#include "platform/errors/errors.h"
#include "platform/ui/scriptedui.h"

#include <QtTest>

using namespace vorn;
using namespace vorn::app;

namespace {

struct Log {
    QStringList events;
};

class FakeSet : public WindowSetFactory {
public:
    FakeSet(Side side, Log &log) : m_side(side), m_log(log) {}
    void createWindow(int index) override
    {
        m_log.events << QStringLiteral("create %1").arg(QLatin1String(windowSet(m_side)[index].instanceName));
        ++m_alive;
    }
    void freeWindow(const QString &name) override
    {
        m_log.events << QStringLiteral("free %1").arg(name);
        m_alive = std::max(0, m_alive - 1);
    }
    void openReferenceTables() override
    {
        m_log.events << QStringLiteral("open %1").arg(m_side == Side::Passenger ? "P" : "G");
        if (failOpen)
            throw DbError(QStringLiteral("Tabellen PBus findes ikke i databasen x."));
    }
    void showTripWindow() override { m_log.events << QStringLiteral("show %1").arg(m_side == Side::Passenger ? "P" : "G"); }
    bool exists() const override { return m_alive > 0; }
    bool failOpen = false;
    int m_alive = 0;

private:
    Side m_side;
    Log &m_log;
};

class Progress : public ProgressSink {
public:
    void start(int maximum, int position) override
    {
        positions.clear();
        positions << position;
        QCOMPARE(maximum, 100);
    }
    void setPosition(int position) override { positions << position; }
    void finish() override {}
    QList<int> positions;
};

QStringList created(Side side)
{
    QStringList out;
    for (const WindowSpec &w : windowSet(side))
        out << QStringLiteral("create %1").arg(QLatin1String(w.instanceName));
    return out;
}

QStringList freed(Side side)
{
    QStringList out;
    for (const QString &n : freeOrder(side))
        out << QStringLiteral("free %1").arg(n);
    return out;
}

} // namespace

class TestSideChoice : public QObject {
    Q_OBJECT
private slots:
    void clickSequences_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("passengerCurrent");
        QTest::addColumn<bool>("freightCurrent");

        const QStringList P = created(Side::Passenger) + QStringList{"open P", "show P"};
        const QStringList G = created(Side::Freight) + QStringList{"open G", "show G"};
        const QStringList reP = QStringList{"open P", "show P"};
        const QStringList reG = QStringList{"open G", "show G"};
        QTest::newRow("P") << "P" << P << true << false;
        QTest::newRow("G") << "G" << G << false << true;
        QTest::newRow("P,P") << "PP" << P + reP << true << false;
        QTest::newRow("G,G") << "GG" << G + reG << false << true;
        QTest::newRow("P,G,P") << "PGP" << P + freed(Side::Passenger) + G + freed(Side::Freight) + P << true << false;
    }
    void clickSequences()
    {
        QFETCH(QString, clicks);
        QFETCH(QStringList, events);
        QFETCH(bool, passengerCurrent);
        QFETCH(bool, freightCurrent);
        Log log;
        FakeSet p(Side::Passenger, log);
        FakeSet g(Side::Freight, log);
        Progress progress;
        ui::ScriptedUi ui;
        StartState state;
        state.DefaultElProdNo = 3;
        state.DefaultElProdTxt = "Brugervalgt";
        SideChoice choice(state, p, g, progress, ui);
        for (QChar c : clicks) {
            if (c == 'P')
                choice.PersonClick();
            else
                choice.GodsClick();
            // Every click resets the default electricity method.
            QCOMPARE(state.DefaultElProdNo, 2);
            QCOMPARE(state.DefaultElProdTxt, QString("Gennemsnit"));
            state.DefaultElProdNo = 1;
        }
        QCOMPARE(log.events, events);
        QCOMPARE(state.PassengerFormsCurrent, passengerCurrent);
        QCOMPARE(state.FreightFormsCurrent, freightCurrent);
        QVERIFY(!state.FirstModeChoice);
        QVERIFY(ui.messages().isEmpty());
        QCOMPARE(ui.waitDepth(), 0);
        QCOMPARE(ui.waitCount(), clicks.size());
    }

    void progressSteps()
    {
        Log log;
        FakeSet p(Side::Passenger, log);
        FakeSet g(Side::Freight, log);
        Progress progress;
        ui::ScriptedUi ui;
        StartState state;
        SideChoice choice(state, p, g, progress, ui);
        choice.PersonClick();
        QCOMPARE(progress.positions, (QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
        choice.GodsClick();
        // The freight steps add up to 96 after the first 10.
        QCOMPARE(progress.positions, (QList<int>{10, 20, 27, 34, 41, 48, 55, 65, 75, 82, 89, 96}));
    }

    void aFailedOpenLeavesNoHalfBuiltSide()
    {
        Log log;
        FakeSet p(Side::Passenger, log);
        FakeSet g(Side::Freight, log);
        p.failOpen = true;
        Progress progress;
        ui::ScriptedUi ui;
        StartState state;
        SideChoice choice(state, p, g, progress, ui);
        choice.PersonClick();
        QVERIFY(choice.failed());
        QVERIFY(!p.exists());
        QCOMPARE(ui.messages(), QStringList{"Tabellen PBus findes ikke i databasen x."});
        QCOMPARE(ui.shown().first().messageKind, ui::MessageKind::Error);
        QVERIFY(!log.events.contains("show P"));
        QVERIFY(state.FirstModeChoice);
        QCOMPARE(ui.waitDepth(), 0);
        // The other side still works afterwards.
        choice.GodsClick();
        QVERIFY(!choice.failed());
        QVERIFY(log.events.endsWith("show G"));
        QVERIFY(!log.events.contains("free GTureF"));
    }
};

QTEST_GUILESS_MAIN(TestSideChoice)
#include "tst_sidechoice.moc"
