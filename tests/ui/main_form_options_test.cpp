// tests/ui/main_form_options_test.cpp — option items and their boxes: the status panels,
// the right mouse button's reminder, the rotation questions.
#include <QLabel>
#include <QTest>

#include "ui/dialogs/mouse_dlg.h"
#include "ui/player_fixture.h"

using tg_test::ModalAnswers;
using tg_test::Player;

namespace {

const QString kReminder =
    "InformBox: Alternative mouse action is enabled.  Don't forget to enable "
    "\"Options/Rotating Pieces\" for piece rotation!";
const QString kRotateQuestion = "QuestionBox: Would you like some pieces randomly rotated now?";
const QString kUprightQuestion = "QuestionBox: Press 'Yes' to turn all pieces the right way up.";

ModalAnswers::Act ChooseMouseAction(int index) {
    return [index](QWidget* w) {
        static_cast<MouseDlg*>(w)->SetMouseAction(index);
        static_cast<QDialog*>(w)->accept();
    };
}

bool AnyTurned(TJigsaw& game) {
    for (const auto& piece : game.FPieces)
        if (piece->FRotation != 0) return true;
    return false;
}

}  // namespace

class MainFormOptions : public QObject {
    Q_OBJECT
private slots:
    // Unchecking the timer display before play only removes the mark: the panel stays
    // hidden when play starts. While playing both displays follow their items at once,
    // and the ticks write their texts.
    void StatusPanels() {
        Player p;
        p.Start();
        p.form->RunItem("ShowTimer");
        QVERIFY(!p.Item("ShowTimer")->isChecked());
        auto* solved = p.form->findChild<QLabel*>("SolvedStatus");
        auto* timer = p.form->findChild<QLabel*>("TimerStatus");
        QVERIFY(timer->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QVERIFY(timer->isHidden());
        QVERIFY(solved->isVisible());
        const QString solvedText = QString("Solved 0 of %1").arg(p.Game().FPieceCount);
        QTRY_COMPARE_WITH_TIMEOUT(solved->text(), solvedText, 3000);
        p.form->RunItem("ShowNum");
        QVERIFY(solved->isHidden());
        p.form->RunItem("ShowTimer");
        QVERIFY(timer->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(timer->text().startsWith("00"), 3000);
        p.form->RunItem("ShowNum");
        QVERIFY(solved->isVisible());
    }

    // "Alternative" while rotation is off reminds the user every time; with rotation on
    // nothing is said.
    void RightMouseButtonReminder() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        for (int use = 0; use < 2; ++use) {
            p.answers.Then("MouseDlg", ChooseMouseAction(1));
            p.answers.Then("InformBox", ModalAnswers::Accept);
            p.form->RunItem("RightMouseButton");
            QTRY_VERIFY(p.answers.Done());
            QCOMPARE(p.answers.seen.count(kReminder), use + 1);
        }
        QCOMPARE(p.form->RightButtonAction(), 1);
        p.answers.Then("QuestionBox", ModalAnswers::Click(QMessageBox::No));
        p.form->RunItem("Rotation");
        QVERIFY(p.Item("Rotation")->isChecked());
        p.answers.Then("MouseDlg", ChooseMouseAction(1));
        p.form->RunItem("RightMouseButton");
        QTRY_VERIFY(p.answers.Done());
        QTest::qWait(50);
        QCOMPARE(p.answers.seen.count(kReminder), 2);
        // Cancel keeps the choice.
        p.answers.Then("MouseDlg", ModalAnswers::Reject);
        p.form->RunItem("RightMouseButton");
        QTRY_VERIFY(p.answers.Done());
        QCOMPARE(p.form->RightButtonAction(), 1);
    }

    // Switching rotation on asks whether to turn pieces; switching it off asks only when
    // a piece is turned, and once; Cancel and No keep the old state.
    void RotationQuestions() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        // On, Cancel: rotation stays off.
        p.answers.Then("QuestionBox", ModalAnswers::Click(QMessageBox::Cancel));
        p.form->RunItem("Rotation");
        QVERIFY(!p.Item("Rotation")->isChecked());
        QVERIFY(!p.Item("RotateRight")->isEnabled());
        // On, No: on, nothing turned. Off with all pieces upright asks nothing.
        p.answers.Then("QuestionBox", ModalAnswers::Click(QMessageBox::No));
        p.form->RunItem("Rotation");
        QVERIFY(p.Item("Rotation")->isChecked());
        QVERIFY(p.Item("RotateRight")->isEnabled() && p.Item("RotateLeft")->isEnabled());
        QVERIFY(!AnyTurned(p.Game()));
        const int asked = p.answers.seen.size();
        p.form->RunItem("Rotation");
        QVERIFY(!p.Item("Rotation")->isChecked());
        QCOMPARE(p.answers.seen.size(), asked);
        // On, Yes: pieces are turned. Off asks once; No keeps rotation on, Yes turns all
        // pieces upright and switches it off.
        p.answers.Then("QuestionBox", ModalAnswers::Click(QMessageBox::Yes));
        p.form->RunItem("Rotation");
        QVERIFY(AnyTurned(p.Game()));
        p.answers.Then("QuestionBox", ModalAnswers::Click(QMessageBox::No));
        p.form->RunItem("Rotation");
        QVERIFY(p.Item("Rotation")->isChecked());
        QCOMPARE(p.answers.seen.count(kUprightQuestion), 1);
        p.answers.Then("QuestionBox", ModalAnswers::Click(QMessageBox::Yes));
        p.form->RunItem("Rotation");
        QVERIFY(!p.Item("Rotation")->isChecked());
        QVERIFY(!AnyTurned(p.Game()));
        QCOMPARE(p.answers.seen.count(kUprightQuestion), 2);
        QCOMPARE(p.answers.seen.count(kRotateQuestion), 3);
    }
};

QTEST_MAIN(MainFormOptions)
#include "main_form_options_test.moc"
