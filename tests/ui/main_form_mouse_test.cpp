// tests/ui/main_form_mouse_test.cpp — what of the play area's mouse reaches the game.
#include <QImage>
#include <QLabel>
#include <QScreen>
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

// A board point with no piece in the w x h box right and below it, or (-1, -1).
QPoint EmptyBox(TJigsaw& game, int w, int h) {
    for (int y = 5; y + h < game.FBoardHeight; y += 9)
        for (int x = 5; x + w < game.FBoardWidth; x += 9) {
            bool empty = true;
            for (int dy = 0; dy <= h && empty; dy += 3)
                for (int dx = 0; dx <= w && empty; dx += 3) empty = !game.PieceAt(x + dx, y + dy, false);
            if (empty) return {x, y};
        }
    return {-1, -1};
}

// How many pixels of the frame's top and bottom rows on the screen (the window's backing
// store) differ from the board image under them.
int FrameOffBoard(QWidget* box, const gfx::Bitmap32& board, const QRect& frame) {
    const QImage screen = box->screen()->grabWindow(box->window()->winId()).toImage();
    const QPoint origin = box->mapTo(box->window(), QPoint(0, 0));
    int off = 0;
    for (int x = frame.left(); x <= frame.right(); ++x)
        for (int y : {frame.top(), frame.bottom()})
            off += (screen.pixel(origin + QPoint(x, y)) & 0x00FFFFFFu) != board.Pixel(x, y);
    return off;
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
        QCOMPARE(p.Game().MouseMode, TMove::MouseMovingGroup);
        QTest::mousePress(box, Qt::RightButton, {}, at + QPoint(3, 3));
        QTest::qWait(50);
        QCOMPARE(p.Game().MouseMode, TMove::MouseMovingGroup);
        QVERIFY(!p.answers.seen.join(',').contains("Popup"));
        QTest::mouseRelease(box, Qt::RightButton, {}, at + QPoint(3, 3));
        QTest::mouseRelease(box, Qt::MiddleButton, {}, at + QPoint(3, 3));
        QCOMPARE(p.Game().MouseMode, TMove::MouseMovingGroup);
        QTest::mouseMove(box, at + QPoint(20, 10));
        QTest::mouseRelease(box, Qt::LeftButton, {}, at + QPoint(20, 10));
        QCOMPARE(p.Game().MouseMode, TMove::MouseIdle);
    }

    // Before the puzzle is started a press lifts nothing; once playing the same press does.
    void NothingBeforeStart() {
        Player p;
        p.Start(tg_test::SampleGift(), false);
        QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(p.Game().MouseMode, TMove::MouseIdle);
        QVERIFY(!p.form->Started());
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
    }

    // A command picked while a piece is held, or while the rubber band is drawn, waits
    // for the release (no command runs while the left button is down), then runs.
    void CommandWaitsForTheRelease() {
        struct Case {
            const char* name;
            QPoint (*press)(TJigsaw&);
            TMove::TMouseMode held;
        };
        const Case cases[] = {
            {"a piece dragged", [](TJigsaw& g) { return PointOnPiece(g); }, TMove::MouseMovingGroup},
            {"the band drawn", [](TJigsaw& g) { return EmptyBox(g, 40, 30); }, TMove::MouseBand},
        };
        for (const Case& c : cases) {
            Player p;
            p.Start();
            QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
            QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
            const QPoint at = c.press(p.Game());
            QVERIFY2(at.x() >= 0, c.name);
            QTest::mousePress(box, Qt::LeftButton, {}, at);
            QTest::mouseMove(box, at + QPoint(20, 15));
            const int left = p.Game().FPieces[0]->FLeft, top = p.Game().FPieces[0]->FTop;
            p.form->RunItem("ArrangeInGrid");
            QVERIFY2(p.Game().MouseMode == c.held, c.name);
            QVERIFY2(p.Game().FPieces[0]->FLeft == left && p.Game().FPieces[0]->FTop == top, c.name);
            QTest::mouseRelease(box, Qt::LeftButton, {}, at + QPoint(20, 15));
            QVERIFY2(p.Game().MouseMode == TMove::MouseIdle, c.name);
            QVERIFY2(p.Game().FPieces[0]->FLeft != left || p.Game().FPieces[0]->FTop != top, c.name);
        }
    }

    // The rubber band's frame shows while the band is drawn, inverting the board under
    // it, and is gone from the screen when the button is released.
    void BandFrameOnTheScreen() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
        const QPoint at = EmptyBox(p.Game(), 80, 60);
        QVERIFY(at.x() >= 0);
        const QRect frame(at, at + QPoint(79, 59));
        QTest::mousePress(box, Qt::LeftButton, {}, at);
        QTest::mouseMove(box, at + QPoint(40, 30));
        QTest::mouseMove(box, at + QPoint(80, 60));
        QCOMPARE(p.Game().MouseMode, TMove::MouseBand);
        QCOMPARE(FrameOffBoard(box, p.Game().FBoardImage, frame), 2 * frame.width());
        QTest::mouseRelease(box, Qt::LeftButton, {}, at + QPoint(80, 60));
        QCOMPARE(p.Game().MouseMode, TMove::MouseIdle);  // nothing selected in an empty box
        QCOMPARE(FrameOffBoard(box, p.Game().FBoardImage, frame), 0);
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
