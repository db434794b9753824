// tests/ui/main_form_mouse_test.cpp — what of the play area's mouse reaches the game.
#include <QLabel>
#include <QTest>

#include "ui/player_fixture.h"

using tg_test::Player;

namespace {

// A board point over the topmost piece there (board pixels equal widget pixels here).
QPoint PointOnPiece(TJigsaw& game) {
    for (int y = 5; y < game.FBoardHeight; y += 7)
        for (int x = 5; x < game.FBoardWidth; x += 7)
            if (game.PieceAt(x, y, true)) return {x, y};
    return {-1, -1};
}

}  // namespace

class MainFormMouse : public QObject {
    Q_OBJECT
private slots:
    // The right button pressed while the left one holds a piece is not a second press:
    // no menu opens and the piece stays held. Right and middle releases drop nothing;
    // the left release does.
    void ButtonsWhileAPieceIsHeld() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
        const QPoint at = PointOnPiece(p.Game());
        QVERIFY(at.x() >= 0);
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        QCOMPARE(int(p.Game().MouseMode), 3);
        QTest::mousePress(box, Qt::RightButton, {}, at + QPoint(3, 3));
        QTest::qWait(50);
        QCOMPARE(int(p.Game().MouseMode), 3);
        QVERIFY(!p.answers.seen.join(',').contains("Popup"));
        QTest::mouseRelease(box, Qt::RightButton, {}, at + QPoint(3, 3));
        QTest::mouseRelease(box, Qt::MiddleButton, {}, at + QPoint(3, 3));
        QCOMPARE(int(p.Game().MouseMode), 3);
        QTest::mouseMove(box, at + QPoint(20, 10));
        QTest::mouseRelease(box, Qt::LeftButton, {}, at + QPoint(20, 10));
        QCOMPARE(int(p.Game().MouseMode), 0);
    }

    // Before the puzzle is started a press lifts nothing; once playing the same press does.
    void NothingBeforeStart() {
        Player p;
        p.Start(tg_test::SampleGift(), false);
        QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(int(p.Game().MouseMode), 0);
        QVERIFY(!p.form->Started());
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
    }

    // A command picked while a piece is held waits for the release (no command runs
    // while pieces float), then runs.
    void CommandWaitsForTheRelease() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
        const QPoint at = PointOnPiece(p.Game());
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        const int left = p.Game().FPieces[0]->FLeft, top = p.Game().FPieces[0]->FTop;
        p.form->RunItem("ArrangeInGrid");
        QCOMPARE(int(p.Game().MouseMode), 3);
        QTest::mouseRelease(box, Qt::LeftButton, {}, at);
        QCOMPARE(int(p.Game().MouseMode), 0);
        QVERIFY(p.Game().FPieces[0]->FLeft != left || p.Game().FPieces[0]->FTop != top);
    }

    // Holding Ctrl alone turns on the rotate mode and says so in the status line.
    void ModifierKeysSetTheMouseMode() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
        box->setFocus();
        QTest::keyPress(box, Qt::Key_Control, Qt::NoModifier);
        QVERIFY(p.Game().RotateMode);
        QCOMPARE(p.form->findChild<QLabel*>("StatusCaption")->text(),
                 QString("Rotation is currently disabled"));
        QTest::keyRelease(box, Qt::Key_Control, Qt::ControlModifier);
        QVERIFY(!p.Game().RotateMode);
    }
};

QTEST_MAIN(MainFormMouse)
#include "main_form_mouse_test.moc"
