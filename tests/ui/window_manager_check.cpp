// tests/ui/window_manager_check.cpp — what only a window manager shows: the main
// window's frame, where windows open again, where a box opens over the closing window,
// and Enter on a focused button. Run on a private X server with openbox
// (with_window_manager.sh), where windows get real frames, places and focus.
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ui/dialogs/splash_form.h"
#include "ui/kit/dialog_kit.h"
#include "ui/player_fixture.h"
#include "order_boxes.h"

using tg_test::ModalAnswers;
using tg_test::Player;

namespace {

bool Framed(const QWidget* w) { return w->isVisible() && !dialogs::FrameMargins(w).isNull(); }

// The frame's rectangle: the client's with the frame the window system reports.
QRect Frame(const QWidget* w) { return w->geometry().marginsAdded(dialogs::FrameMargins(w)); }

QPoint ScreenCentre(const QWidget* w) { return w->screen()->availableGeometry().center(); }

// Within a pixel: centring rounds halves either way.
bool Near(QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; }

// A desktop whose XDG folders hold nothing: no browser is found.
struct NoBrowser {
    QTemporaryDir root;
    NoBrowser() {
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            qputenv(variable, root.path().toUtf8());
    }
};

}  // namespace

class WindowManagerCheck : public QObject {
    Q_OBJECT
private slots:
    // 577 x 501 is the whole window, frame included, centred on the screen.
    void MainWindowFrameIsTheWindowsSize() {
        Player p;
        p.Start(tg_test::SampleGift(), false);
        QTRY_VERIFY_WITH_TIMEOUT(Framed(p.form), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(Frame(p.form).size(), QSize(577, 501), 10000);
        QVERIFY(Near(Frame(p.form).center(), ScreenCentre(p.form)));
    }

    // A window opened again opens where it was: the solve and picture windows at their
    // places, the centred ones in the middle of the screen, never lower by the frame.
    void WindowsOpenAgainWhereTheyWere() {
        Player p;
        p.Start();
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);  // no start window in the way
        QTRY_VERIFY_WITH_TIMEOUT(Framed(p.form), 10000);
        struct Case {
            const char* window;
            QPoint frameAt;  // (-1, -1): centred
        };
        const Case cases[] = {
            {"SolveDlg", {14, 334}},   {"OverlayForm", {16, 200}}, {"MouseDlg", {-1, -1}},
            {"PieceSizeDlg", {-1, -1}}, {"AboutBox", {-1, -1}},
        };
        for (const Case& c : cases) {
            QWidget* w = p.form->FindWindow(c.window);
            QVERIFY2(w, c.window);
            QList<QPoint> places;
            for (int opening = 0; opening < 3; ++opening) {
                w->show();
                QVERIFY2(QTest::qWaitForWindowExposed(w, 10000), c.window);
                QTRY_VERIFY2_WITH_TIMEOUT(Framed(w), c.window, 10000);
                // The window manager may still be placing it: wait for the place it settles on.
                const QPoint want = c.frameAt.x() >= 0 ? c.frameAt : QPoint();
                if (c.frameAt.x() >= 0) QTRY_COMPARE_WITH_TIMEOUT(Frame(w).topLeft(), want, 5000);
                else QTRY_VERIFY2_WITH_TIMEOUT(Near(Frame(w).center(), ScreenCentre(w)), c.window, 5000);
                places << Frame(w).topLeft();
                w->hide();
                // Gone from the screen, as a user's next opening would find it.
                QTRY_VERIFY_WITH_TIMEOUT(!w->windowHandle()->isExposed(), 10000);
            }
            QVERIFY2(places.count(places.front()) == 3,
                     qPrintable(QString("%1 opened at %2,%3 then %4,%5")
                                    .arg(c.window).arg(places[0].x()).arg(places[0].y())
                                    .arg(places[1].x()).arg(places[1].y())));
        }
    }

    // The web button's box (no browser here) opens centred over the window it came
    // from: the start window, and the closing window as well.
    void WebBoxOpensOverItsWindow() {
        NoBrowser desktop;
        for (const bool closing : {false, true}) {
            QPoint boxCentre, windowCentre;
            // The box runs its own loop inside the click; it is looked at from there,
            // once the window manager has framed it.
            auto pressWeb = [&](QWidget* splash) {
                auto* poll = new QTimer(splash);
                poll->setInterval(10);
                auto* waited = new QElapsedTimer;
                waited->start();
                QObject::connect(poll, &QTimer::timeout, splash, [&, splash, poll, waited] {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box || !Framed(box)) return;
                    // Until it is where it belongs, or for at most 10 s.
                    if (!Near(Frame(box).center(), Frame(splash).center()) &&
                        waited->elapsed() < 10000)
                        return;
                    delete waited;
                    poll->stop();
                    boxCentre = Frame(box).center();
                    windowCentre = Frame(splash).center();
                    box->button(QMessageBox::Ok)->click();
                });
                poll->start();
                splash->findChild<QPushButton*>("WebBtn")->click();
            };
            if (!closing) {
                SplashForm splash;  // the start window, as it is made
                splash.show();
                QVERIFY(QTest::qWaitForWindowExposed(&splash));  // borderless: no frame to wait for
                pressWeb(&splash);
            } else {
                Player p;  // its answers would close the box unless it comes from a step
                p.Start();
                QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 10000);
                p.answers.Then("SplashForm", [&](QWidget* w) { pressWeb(w); });
                p.answers.Then("SplashForm", ModalAnswers::Accept);
                p.form->close();
                QTRY_VERIFY(p.answers.Done());
            }
            QVERIFY2(!boxCentre.isNull(), closing ? "closing" : "start");
            QVERIFY2(Near(boxCentre, windowCentre),
                     qPrintable(QString("%1: box at %2,%3, window at %4,%5")
                                    .arg(closing ? "closing" : "start")
                                    .arg(boxCentre.x()).arg(boxCentre.y())
                                    .arg(windowCentre.x()).arg(windowCentre.y())));
        }
    }

    // Enter presses the focused button of the start window; only elsewhere does it
    // press Play.
    void EnterPressesTheFocusedButton() {
        NoBrowser desktop;
        BoxRecorder boxes;  // the web button's "unable to find your browser" box
        struct Case {
            const char* button;
            bool leaves;      // the window was left with Play
            int orders;       // orderRequested
            std::size_t webBoxes;
        };
        const Case cases[] = {
            {"OrderBtn", false, 1, 0},
            {"WebBtn", false, 0, 1},
            {"OkBtn", true, 0, 0},
        };
        for (const Case& c : cases) {
            boxes.shown.clear();
            SplashForm splash;
            QSignalSpy order(&splash, &SplashForm::orderRequested);
            splash.show();
            QVERIFY(QTest::qWaitForWindowActive(&splash));
            auto* button = splash.findChild<QPushButton*>(c.button);
            button->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY2(button->hasFocus(), c.button);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY2(splash.isVisible() == !c.leaves, c.button);
            QVERIFY2(order.count() == c.orders, c.button);
            QVERIFY2(boxes.shown.size() == c.webBoxes, c.button);
        }
    }
};

QTEST_MAIN(WindowManagerCheck)
#include "window_manager_check.moc"
