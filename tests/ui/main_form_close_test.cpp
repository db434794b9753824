// tests/ui/main_form_close_test.cpp — a failed load, and closing or commanding the window
// while the automatic solver runs.
#include <QColorDialog>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ui/dialogs/piece_size_dlg.h"
#include "ui/player_fixture.h"
#include "ui/dialogs/solve_dlg.h"

using tg_test::ModalAnswers;
using tg_test::Player;

namespace {

// Starts the solver from a timer, so that the test goes on while it runs.
void SolveLater(MainForm* form, int ms = 0) {
    QTimer::singleShot(ms, form, [form] { form->RunItem("Solve2"); });
}

}  // namespace

class MainFormClose : public QObject {
    Q_OBJECT
private slots:
    // A damaged gift: the error box says so, the start window closes, the timer never
    // starts and play stays disabled; closing still shows the closing window, with the
    // gift label that names no version.
    void FailedLoad() {
        QTemporaryDir dir;
        const QString path = dir.filePath("short-gift");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1000, 'x'));
        file.close();
        Player p;
        p.answers.Then("ErrorBox", ModalAnswers::Accept);
        p.Start(path, false);
        QTRY_VERIFY(p.answers.Done());
        QCOMPARE(p.answers.seen, QStringList("ErrorBox: This jigsaw gift file is damaged and cannot be opened"));
        QVERIFY(!p.form->FindWindow("SplashForm")->isVisible());
        QVERIFY(!p.form->Timer1().isActive());
        QTest::qWait(300);
        QVERIFY(!p.form->Started());
        QVERIFY(!p.Item("PieceSize")->isEnabled());
        QVERIFY(!p.Item("Hint1")->isEnabled());
        QString label;
        p.answers.Then("SplashForm", [&label](QWidget* w) {
            label = w->findChild<QLabel*>("GiftLab")->text();
            ModalAnswers::Accept(w);
        });
        QSignalSpy finished(p.form, &MainForm::Finished);
        p.form->close();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(label, QString::fromStdString(TJigsaw::GiftLabelText("")));
    }

    // Closing while the solver runs: the solver stops, the closing window shows once,
    // after the solver's loop has returned, and the tune file is gone with the window.
    void CloseDuringTheSolver() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        const QString tune = QString::fromStdString(p.Game().TuneFileName());
        QVERIFY(QFileInfo::exists(tune));
        bool solverEndedFirst = false;
        p.answers.Then("SplashForm", [&](QWidget* w) {
            solverEndedFirst = !p.Game().AutoSolving;
            ModalAnswers::Accept(w);
        });
        QSignalSpy finished(p.form, &MainForm::Finished);
        SolveLater(p.form);
        // Closed at one of the solver's yields, once it has joined a few pieces.
        QTimer poll;
        bool closedWhileSolving = false;
        QObject::connect(&poll, &QTimer::timeout, p.form, [&] {
            if (!p.Game().AutoSolving || p.Game().FJoinedCount < 3) return;
            poll.stop();
            closedWhileSolving = true;
            p.form->close();
        });
        poll.start(5);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QVERIFY(closedWhileSolving);
        QVERIFY(solverEndedFirst);
        QVERIFY(p.Game().FJoinedCount < p.Game().FPieceCount);
        QCOMPARE(p.answers.seen.count("SplashForm"), 2);  // the opening and the closing one
        QTest::qWait(100);
        QCOMPARE(p.answers.seen.count("SplashForm"), 2);
        delete p.form;
        p.form = nullptr;
        QVERIFY(!QFileInfo::exists(tune));
    }

    // Closing while a modal dialog is open: the dialog ends, then the closing window.
    void CloseDuringAModalDialog() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QSignalSpy finished(p.form, &MainForm::Finished);
        p.answers.Then("QuickHelpDlg", [&](QWidget*) { p.form->close(); });
        p.answers.Then("SplashForm", ModalAnswers::Accept);
        p.form->RunItem("HelpQuickItem");
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000);
        QCOMPARE(p.answers.seen, QStringList({"SplashForm", "QuickHelpDlg", "SplashForm"}));
    }

    // The commands that change the board, picked while the solver lets events run: each
    // runs, and the solver still completes the puzzle afterwards.
    void BoardCommandsDuringTheSolver() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        p.answers.Then("QuestionBox", ModalAnswers::Click(QMessageBox::Yes));  // Rotation on
        p.answers.Then("QuestionBox", ModalAnswers::Click(QMessageBox::Yes));  // and off
        p.answers.Then("PieceSizeDlg", [](QWidget* w) {
            static_cast<PieceSizeDlg*>(w)->SetScale(80);
            ModalAnswers::Accept(w);
        });
        p.answers.Then("ColorDialog1", [](QWidget* w) {
            static_cast<QColorDialog*>(w)->setCurrentColor(QColor(0x20, 0x60, 0x30));
            ModalAnswers::Accept(w);
        });
        p.answers.Then("CongratsDlg", ModalAnswers::Accept);
        p.answers.Then("ZoomForm", ModalAnswers::Reject);
        SolveLater(p.form);
        // One command at each turn of the event loop the solver lets run: a zero timer
        // fires at every yield, however fast or slow the machine runs the solver.
        const QStringList commands = {"ArrangeAtEdge", "Disarrange", "ArrangeInGrid", "Toolbar",
                                      "Statusbar", "Rotation", "Rotation", "PieceSize",
                                      "BackgroundColor", "Toolbar", "Statusbar", "Outlines"};
        QStringList ran;
        QTimer next;
        next.setInterval(0);
        QObject::connect(&next, &QTimer::timeout, p.form, [&] {
            if (!p.Game().AutoSolving || ran.size() == commands.size()) return;
            if (QApplication::activeModalWidget()) return;  // a user cannot reach the menus now
            const QString c = commands[ran.size()];
            ran << c;
            p.form->RunItem(c);
        });
        next.start();
        QTRY_VERIFY2_WITH_TIMEOUT(p.answers.Done(), qPrintable(p.answers.seen.join(" / ") + " ran: " + ran.join(",")), 60000);
        QCOMPARE(ran, commands);
        QCOMPARE(p.Game().FJoinedCount, p.Game().FPieceCount);
        QCOMPARE(p.Game().FBoardColour, 0x00206030u);
        QCOMPARE(p.form->WindowColour(), QColor(0x20, 0x60, 0x30));
        QVERIFY(p.answers.seen.contains("CongratsDlg"));
        QCOMPARE(int(p.Game().FBoardHeight), p.form->PlayAreaPixels().Y);
    }
};

QTEST_MAIN(MainFormClose)
#include "main_form_close_test.moc"
