// tests/ui/solve_dlg_test.cpp — the solve speed window: the speed a solver step reads, the
// gauge it sets, and every way of closing it asking the solver to stop.
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "ui/dialogs/solve_dlg.h"

class SolveDlgTest : public QObject {
    Q_OBJECT
private slots:
    void SpeedIsReadAtEveryStepAndGaugeFollows();
    void EveryCloseAsksTheSolverToStop();
};

void SolveDlgTest::SpeedIsReadAtEveryStepAndGaugeFollows() {
    SolveDlg dialog;
    QVERIFY(!dialog.isModal());
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* bar = dialog.findChild<QScrollBar*>("ScrollBar1");
    auto* gauge = dialog.findChild<QProgressBar*>("Gauge1");
    QVERIFY(bar && gauge);
    QCOMPARE(dialog.Speed(), 1);
    dialog.show();

    // A solver loop: each step reads the speed and reports its progress; the user moves
    // the bar between steps (past both ends too: it stays within 1 to 10).
    const int moves[] = {4, 10, 12, 0};
    const int speeds[] = {4, 10, 10, 1};
    for (int step = 0; step < 4; ++step) {
        bar->setValue(moves[step]);
        QCoreApplication::processEvents();
        QCOMPARE(dialog.Speed(), speeds[step]);
        dialog.SetProgress(step * 30);
        QCOMPARE(gauge->value(), step * 30);
    }
    gauge->setValue(55);  // as the host sets it, by the control's name
    QCOMPARE(dialog.Progress(), 55);
    dialog.close();
    dialog.show();
    QCOMPARE(dialog.Speed(), 1);  // the speed survives between runs
}

void SolveDlgTest::EveryCloseAsksTheSolverToStop() {
    struct Case {
        const char* name;
        std::function<void(SolveDlg&)> close;
        bool closes;
    };
    const Case cases[] = {
        {"Stop button", [](SolveDlg& d) { d.findChild<QPushButton*>("OKBtn")->click(); }, true},
        {"close box", [](SolveDlg& d) { d.close(); }, true},
        // Stop is an OK button, not a cancel button: Esc neither closes nor stops.
        {"Esc", [](SolveDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        SolveDlg dialog;
        QSignalSpy stops(&dialog, &SolveDlg::closing);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        c.close(dialog);
        QVERIFY2(dialog.isVisible() == !c.closes, c.name);
        QVERIFY2(stops.count() == (c.closes ? 1 : 0), c.name);
    }
}

QTEST_MAIN(SolveDlgTest)
#include "solve_dlg_test.moc"
