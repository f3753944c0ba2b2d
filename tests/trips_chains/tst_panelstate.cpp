// The panels of the leg page: which notes a command opens and closes, on each side.
#include "common/side.h"
#include "trips/panelstate.h"

#include <QtTest>

using namespace vorn;
using trips::Note;
using trips::PanelAction;

Q_DECLARE_METATYPE(vorn::Side)
Q_DECLARE_METATYPE(trips::PanelAction)

namespace {

// Notes as letters: V vehicle share, R road distances, D driving patterns, L light goods.
QString letters(const QList<Note> &notes)
{
    QString out;
    for (Note n : notes)
        out += QStringLiteral("VRDL").at(int(n));
    return out;
}

QString inOrder(QString notes)
{
    std::sort(notes.begin(), notes.end(),
              [](QChar a, QChar b) { return QStringLiteral("VRDL").indexOf(a) < QStringLiteral("VRDL").indexOf(b); });
    return notes;
}

// A state with these notes open, opened through their own commands in the order given.
trips::PanelState opened(Side side, const QString &notes)
{
    trips::PanelState s(side);
    for (QChar c : notes) {
        if (c == 'V')
            s.act(PanelAction::VehShareHelp2); // alone on the freight side
        else if (c == 'R')
            s.act(PanelAction::RoadDistancesByItself);
        else if (c == 'D')
            s.act(PanelAction::SpeedHelp);
        else if (c == 'L')
            s.act(PanelAction::LightGoodsHelp);
    }
    return s;
}

} // namespace

class TestPanelState : public QObject {
    Q_OBJECT
private slots:
    void notes_data()
    {
        QTest::addColumn<Side>("side");
        QTest::addColumn<QString>("open");
        QTest::addColumn<PanelAction>("action");
        QTest::addColumn<QString>("after");
        const Side P = Side::Passenger;
        const Side G = Side::Freight;
        QTest::newRow("P share ? closes driving patterns") << P << "D" << PanelAction::VehShareHelp1 << "V";
        QTest::newRow("P second share ? alike") << P << "R" << PanelAction::VehShareHelp2 << "V";
        QTest::newRow("P share ? again closes it") << P << "V" << PanelAction::VehShareHelp1 << "";
        QTest::newRow("P road ? alone") << P << "D" << PanelAction::RoadShareHelp << "R";
        QTest::newRow("P speed ? toggles off") << P << "D" << PanelAction::SpeedHelp << "";
        QTest::newRow("P advanced show closes share and road notes") << P << "VR" << PanelAction::AdvShow << "";
        QTest::newRow("P advanced show keeps driving patterns") << P << "D" << PanelAction::AdvShow << "D";
        QTest::newRow("P X closes its note only") << P << "VR" << PanelAction::CloseRoadDistances << "V";
        QTest::newRow("G first share ? closes light goods") << G << "L" << PanelAction::VehShareHelp1 << "V";
        QTest::newRow("G first share ? closes the others too") << G << "DL" << PanelAction::VehShareHelp1 << "V";
        QTest::newRow("G second share ? toggles alone") << G << "LD" << PanelAction::VehShareHelp2 << "VDL";
        QTest::newRow("G road ? closes share and speeds") << G << "DVL" << PanelAction::RoadShareHelp << "RL";
        QTest::newRow("G speed ? closes share and road") << G << "VR" << PanelAction::SpeedHelp << "D";
        QTest::newRow("G volume goods shows") << G << "V" << PanelAction::LightGoodsHelp << "VL";
        QTest::newRow("G volume goods stays shown") << G << "L" << PanelAction::LightGoodsHelp << "L";
        QTest::newRow("G advanced show closes the share only") << G << "VRL" << PanelAction::AdvShow << "RL";
        QTest::newRow("G advanced hide closes light goods") << G << "DL" << PanelAction::AdvHide << "D";
        QTest::newRow("G route details leave the notes") << G << "DV" << PanelAction::AfstShow << "VD";
    }
    void notes()
    {
        QFETCH(Side, side);
        QFETCH(QString, open);
        QFETCH(PanelAction, action);
        QFETCH(QString, after);
        trips::PanelState s = opened(side, open);
        QCOMPARE(letters(s.openNotes()), inOrder(open));
        s.act(action);
        QCOMPARE(letters(s.openNotes()), after);
    }

    void flagsStartOffAndFollowTheirCommands()
    {
        trips::PanelState s(Side::Passenger);
        QVERIFY(!s.advanced() && !s.routeDetails() && s.openNotes().isEmpty());
        s.act(PanelAction::AdvShow);
        s.act(PanelAction::AfstShow);
        QVERIFY(s.advanced() && s.routeDetails());
        s.act(PanelAction::AdvHide);
        s.act(PanelAction::AfstHide);
        QVERIFY(!s.advanced() && !s.routeDetails());
    }

    // Closed with "X" on the passenger side, the road-distance note no longer opens by itself
    // for a bus destination, but its "?" still opens it.
    void roadNoteClosedByTheUser()
    {
        trips::PanelState s(Side::Passenger);
        s.act(PanelAction::RoadDistancesByItself);
        QVERIFY(s.isOpen(Note::RoadDistances));
        s.act(PanelAction::CloseRoadDistances);
        QVERIFY(s.roadDistancesClosedByUser());
        s.act(PanelAction::RoadDistancesByItself);
        QVERIFY(!s.isOpen(Note::RoadDistances));
        s.act(PanelAction::RoadShareHelp);
        QVERIFY(s.isOpen(Note::RoadDistances));
        trips::PanelState g(Side::Freight);
        g.act(PanelAction::CloseRoadDistances);
        QVERIFY(!g.roadDistancesClosedByUser());
    }
};

QTEST_GUILESS_MAIN(TestPanelState)
#include "tst_panelstate.moc"
