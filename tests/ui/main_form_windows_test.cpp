// tests/ui/main_form_windows_test.cpp — the other windows seen from the main window: the
// picture window and Picture's check mark, the keys that work from the picture window,
// the dialogs' hints on the status line, the pop-up menus' choices, and the closing
// window's Order button.
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "ui/dialogs/overlay_form.h"
#include "ui/player_fixture.h"

using tg_test::ModalAnswers;
using tg_test::Player;

namespace {

QString StatusText(const Player& p) { return p.form->findChild<QLabel*>("StatusCaption")->text(); }

// Every piece's board position, to see whether a command moved any.
QList<QPoint> Places(TJigsaw& game) {
    QList<QPoint> places;
    for (const TFormPiece* piece : game.FPieces) places << QPoint(piece->FLeft, piece->FTop);
    return places;
}

// A board point with no piece under it.
QPoint EmptyPoint(TJigsaw& game) {
    for (int y = 5; y < game.FBoardHeight; y += 9)
        for (int x = 5; x < game.FBoardWidth; x += 9)
            if (!game.PieceAt(x, y, false)) return {x, y};
    return {-1, -1};
}

}  // namespace

class MainFormWindows : public QObject {
    Q_OBJECT
private slots:
    // Picture checked before the puzzle is ready: the picture window shows when play
    // starts. Every way the user closes it (the close box, Esc) unchecks Picture and
    // raises SpeedPicture; choosing Picture again shows it again.
    void PictureWindowAndItsCheckMark() {
        struct Case {
            const char* name;
            void (*close)(QWidget*);
        };
        const Case cases[] = {
            {"close box", [](QWidget* w) { w->close(); }},
            {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        };
        for (const Case& c : cases) {
            Player p;
            p.Start();
            QWidget* overlay = p.form->FindWindow("OverlayForm");
            p.form->RunItem("Picture");
            QVERIFY2(p.Item("Picture")->isChecked(), c.name);
            QVERIFY2(!overlay->isVisible(), c.name);  // not before play
            QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
            QVERIFY2(overlay->isVisible(), c.name);
            c.close(overlay);
            QVERIFY2(!overlay->isVisible(), c.name);
            QVERIFY2(!p.Item("Picture")->isChecked(), c.name);
            QVERIFY2(!p.form->FindButton("SpeedPicture")->isChecked(), c.name);
            p.form->RunItem("Picture");
            QVERIFY2(p.Item("Picture")->isChecked() && overlay->isVisible(), c.name);
        }
    }

    // The picture window takes no keys of its own: F2 opens the zoom and F1 the quick
    // help from there as from the main window.
    void PictureShortcutsWorkFromThePictureWindow() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        p.form->RunItem("Picture");
        QWidget* overlay = p.form->FindWindow("OverlayForm");
        // A window short cut works only while its window is the active one, which a busy
        // machine's window system may change between activating it and the key: the key
        // is pressed again while the window it opens has not been met.
        const auto pressFrom = [&](Qt::Key key, const QString& opens) {
            p.answers.Then(opens, ModalAnswers::Accept);
            for (int tries = 0; tries < 20 && !p.answers.seen.contains(opens); ++tries) {
                overlay->activateWindow();
                if (!QTest::qWaitForWindowActive(overlay)) continue;
                QTest::keyClick(overlay, key);
                QTest::qWaitFor([&] { return p.answers.seen.contains(opens); }, 1000);
            }
            return p.answers.seen.contains(opens);
        };
        QVERIFY(pressFrom(Qt::Key_F2, "ZoomForm"));
        QTRY_VERIFY(p.answers.Done());
        QVERIFY(pressFrom(Qt::Key_F1, "QuickHelpDlg"));
        QTRY_VERIFY(p.answers.Done());
        QCOMPARE(p.answers.seen, QStringList({"SplashForm", "ZoomForm", "QuickHelpDlg"}));
    }

    // A control's hint in any window of the player reaches the main window's status line.
    void DialogHintsReachTheStatusLine() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        struct Case {
            const char* window;
            const char* control;
            const char* status;
        };
        const Case cases[] = {
            {"PieceSizeDlg", "OKBtn", "Press OK to apply the new size"},
            {"PieceSizeDlg", "LabelScale", "Change piece scale factor"},
            {"SolveDlg", "Gauge1", "Percentage complete"},
        };
        for (const Case& c : cases) {
            QWidget* control = p.form->FindWindow(c.window)->findChild<QWidget*>(c.control);
            QVERIFY2(control, c.control);
            p.form->findChild<QLabel*>("StatusCaption")->clear();
            QEvent enter(QEvent::Enter);  // the pointer moves onto the control
            QApplication::sendEvent(control, &enter);
            QVERIFY2(StatusText(p) == c.status, c.control);
        }
    }

    // A pop-up item comes back from its menu only if it is still enabled: one that was
    // disabled by the time the menu closed does nothing.
    void APopupItemRunsOnlyWhenEnabled() {
        for (const bool enabled : {true, false}) {
            Player p;
            p.Start();
            QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
            QAction* grid = p.Item("ArrangeInGrid2");
            const QList<QPoint> before = Places(p.Game());
            // Picked while the menu is open; then, for the second case, disabled before
            // the menu's loop hands the choice back.
            p.answers.Then("Popup PopupPlay", [grid, enabled](QWidget* popup) {
                auto* menu = static_cast<QMenu*>(popup);
                QObject::connect(menu, &QMenu::triggered, grid, [grid, enabled] { grid->setEnabled(enabled); },
                                 Qt::SingleShotConnection);
                menu->setActiveAction(grid);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QWidget* box = p.form->findChild<QWidget*>("PaintBox1");
            const QPoint at = EmptyPoint(p.Game());
            QVERIFY(at.x() >= 0);
            QTest::mouseClick(box, Qt::RightButton, {}, at);
            QTRY_VERIFY(p.answers.Done() && !QApplication::activePopupWidget());
            const bool moved = Places(p.Game()) != before;
            QVERIFY2(moved == enabled, qPrintable(QString(enabled ? "enabled " : "disabled ") + p.answers.seen.join(",")));
        }
    }

    // The closing window's Order button opens the order form, as the start window's does.
    void ClosingWindowOrdersToo() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
        QString opened;  // the window the Order button opened
        p.answers.Then("SplashForm", [&opened](QWidget* w) {
            // The order form runs its own loop inside the click: it is answered from there.
            QTimer::singleShot(0, w, [&opened] {
                QWidget* modal = QApplication::activeModalWidget();
                opened = modal->objectName();
                static_cast<QDialog*>(modal)->reject();
            });
            w->findChild<QPushButton*>("OrderBtn")->click();
        });
        p.answers.Then("SplashForm", ModalAnswers::Accept);
        p.form->close();
        QTRY_VERIFY(p.answers.Done());
        QCOMPARE(opened, QString("OrderDlg"));
    }
};

QTEST_MAIN(MainFormWindows)
#include "main_form_windows_test.moc"
