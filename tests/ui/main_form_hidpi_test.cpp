// tests/ui/main_form_hidpi_test.cpp — the play area on a screen scaled to 200 %.
//
// The board covers the play area in device pixels, and a press lands on the piece under
// the pointer: widget positions are turned into board pixels before the game sees them.
#include <QImage>
#include <algorithm>
#include <QTest>

#include "ui/dialogs/piece_size_dlg.h"
#include "ui/player_fixture.h"

using tg_test::Player;

class MainFormHiDpi : public QObject {
    Q_OBJECT
private slots:
    void BoardInDevicePixels() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
        QCOMPARE(box->devicePixelRatioF(), 2.0);
        QCOMPARE(int(p.Game().FBoardWidth), box->width() * 2);
        QCOMPARE(int(p.Game().FBoardHeight), box->height() * 2);
        // The painted play area shows the board image pixel for pixel.
        const QImage shot = box->grab().toImage();
        QCOMPARE(shot.size(), QSize(box->width() * 2, box->height() * 2));
        const gfx::Bitmap32& board = p.Game().FBoardImage;
        int same = 0, looked = 0;
        for (int y = 1; y < board.Height(); y += 37)
            for (int x = 1; x < board.Width(); x += 41, ++looked)
                same += (shot.pixel(x, y) & 0x00FFFFFFu) == board.Pixel(x, y);
        QCOMPARE(same, looked);
    }

    // The piece size preview is drawn in device pixels too: its sample piece has the size
    // the board's pieces have on the screen, and it is shown pixel for pixel.
    void PiecePreviewInDevicePixels() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        auto* dialog = qobject_cast<PieceSizeDlg*>(p.form->FindWindow("PieceSizeDlg"));
        QVERIFY(dialog);
        dialog->show();
        QWidget* box = dialog->findChild<QWidget*>("PaintBox1");
        const QImage shot = box->grab().toImage();
        const gfx::Bitmap32& canvas = dialog->PreviewImage();
        QCOMPARE(QSize(canvas.Width(), canvas.Height()), QSize(box->width() * 2, box->height() * 2));
        QCOMPARE(shot.size(), QSize(canvas.Width(), canvas.Height()));
        // The red sample's widest row: a grid cell's width and its tabs, in board pixels.
        int widest = 0, same = 0, looked = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            int red = 0;
            for (int x = 0; x < canvas.Width(); ++x) {
                red += canvas.Pixel(x, y) == 0x00FF0000u;
                if (x % 7 == 0 && y % 7 == 0) same += (shot.pixel(x, y) & 0x00FFFFFFu) == canvas.Pixel(x, y), ++looked;
            }
            widest = std::max(widest, red);
        }
        QCOMPARE(same, looked);
        const int cell = p.Game().FOrigWidth / p.Game().FCols;
        QVERIFY2(widest > cell && widest < 2 * cell, qPrintable(QString("%1 of %2").arg(widest).arg(cell)));
        dialog->hide();
    }

    void PressLandsOnThePieceUnderThePointer() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
        TJigsaw& game = p.Game();
        // A piece whose centre no other piece covers, pressed at that centre.
        for (const auto& piece : game.FPieces) {
            const int cx = piece->FLeft + game.FCellWidth / 2, cy = piece->FTop + game.FCellHeight / 2;
            if (game.PieceAt(cx, cy, true) != piece) continue;
            QTest::mousePress(box, Qt::LeftButton, {}, QPoint(cx / 2, cy / 2));
            QCOMPARE(game.MouseMode, TMove::MouseMovingGroup);
            QVERIFY(std::find(game.FMoving.begin(), game.FMoving.end(), piece) != game.FMoving.end());
            QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(cx / 2, cy / 2));
            return;
        }
        QFAIL("no uncovered piece centre on the board");
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    MainFormHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_form_hidpi_test.moc"
