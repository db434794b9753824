// ui/main_window/main_form.h — MainForm, the player's main window.
//
// The window owns the game object and is the only place where the user's commands enter
// it. Its handlers are thin: a menu item, pop-up item or toolbar button runs the game's
// command of the same item name, a mouse or key event on the play area is passed on, and
// the window itself only lays out its toolbar, play area and status line, shows the
// dialogs and keeps the loading timer and the session clock.
//
// Every call into the game goes through Call(): it catches what the game throws and shows
// the message in an error box, and it counts how deeply calls nest. The solver lets events
// run and a modal dialog runs its own loop, so a close can arrive while the game is still
// inside a call; the close is then carried out when the outermost call has returned, and
// until then the game is told to stop (LetEventsRun answers false).
//
// Where files keep what:
//   ui/main_window/main_form.cpp         construction (FormCreate), layout, the toolbar and status line
//   ui/main_window/main_form_items.cpp   the menus, pop-up menus and toolbar: captions, hints, handlers
//   ui/main_window/main_form_mouse.cpp   mouse and key routing of the play area
//   ui/main_window/main_form_timer.cpp   FormShow, the loading timer and the first tick
//   ui/main_window/main_form_close.cpp   FormClose, FormDestroy, closing while the game is busy
//   ui/main_window/main_form_music.cpp   sound effects and the gift's tune
//   ui/main_window/main_form_windows.cpp finding the other windows by name and wiring their seams
//   ui/main_window/board_view.*          the play area (PaintBox1): the board image and the band frame
//   ui/main_window/qt_host.*             QtHost: the game's host in Qt terms
//   ui/kit/grab_cursor.*                 the closed-hand cursor
//   ui/main_window/menu_trail.*          repainting what a closing menu uncovers
#pragma once

#include <QColor>
#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/window_game.h"

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QtHost;
class SplashForm;
namespace media { class MusicPlayer; }
namespace tg_ui { class BoardView; }

class MainForm : public QMainWindow {
    Q_OBJECT

public:
    // giftPath: the gift file to play; empty plays the program's own payload. A non-empty
    // loadProblem says why the named gift cannot be opened: it is shown as the load's
    // error, and the file is never opened.
    explicit MainForm(std::string giftPath = {}, std::string loadProblem = {},
                      QWidget* parent = nullptr);
    ~MainForm() override;

    // Runs f inside the one guard every call into the game passes: an exception's message
    // goes to the error box, and a close that arrived meanwhile happens when the outermost
    // call has returned. Returns false when f threw.
    bool Call(const std::function<void()>& f);

    WindowGame* Game() const { return m_game.get(); }
    bool Started() const { return m_started; }
    bool IsClosing() const { return m_closeRequested; }
    int CallDepth() const { return m_callDepth; }
    int RightButtonAction() const { return m_rightButtonAction; }
    // A key besides Shift, Ctrl and Alt is held down (ShiftState's OtherKey).
    bool OtherKeyHeld() const { return !m_heldKeys.isEmpty(); }
    QColor WindowColour() const { return m_colour; }
    QTimer& Timer1() { return m_timer1; }

    // The item of a menu, pop-up menu or toolbar button by its name ("Hint1", "SpeedGrid");
    // a toolbar button answers with the action it shares. Null for an unknown name.
    QAction* FindItem(std::string_view name) const;
    QAbstractButton* FindButton(std::string_view name) const;
    // A window of the player by its name ("SplashForm"); this window for "MainForm".
    QWidget* FindWindow(const QString& name) const;
    QWidget* FindWindow(const items::Item& window) const;
    // The play area's size in device pixels: the board covers it pixel for pixel.
    gfx::Point PlayAreaPixels() const;
    tg_ui::BoardView& PlayArea() const { return *m_paintBox; }
    // The status line's caption; with `now`, on screen before the call returns (progress).
    void SetStatusText(const QString& text, bool now = false);
    // Lays the toolbar, play area and status line out at once (after one was hidden).
    void LayOutNow();
    // Shows a window of the player modally; true when the user left it with OK. Nothing
    // opens once the window is closing.
    bool ShowModalWindow(const items::Item& window);
    bool ShowModalWindow(const QString& name);
    // Runs "PopupPiece" or "PopupPlay" at a board point; the choice runs afterwards.
    void RunPopupMenu(const QString& name, gfx::Point at);
    // The window's colour, the board's background (0x00RRGGBB).
    void SetWindowColour(std::uint32_t rgb);
    // An information box over the main window.
    void Inform(const QString& text);

    // Picks an item as the user would: the window's own handler or the game's command.
    void RunItem(const QString& name);
    // A close asked for from outside the desktop (a signal: logout, kill, Ctrl+C): the
    // window closes as its close box would, but nobody is there to read the closing
    // message, so it is not waited for; asked while that message is up, it ends it.
    void CloseForSignal();

    // Mouse of the play area, as its events arrive (positions in board pixels).
    void PaintBox1MouseDown(MouseButton button, gfx::Point at, const ShiftState& shift);
    void PaintBox1MouseMove(gfx::Point at, const ShiftState& shift);
    void PaintBox1MouseUp(MouseButton button, gfx::Point at);

signals:
    // The closing message has been shown and the window has closed: the program ends.
    void Finished();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // ---- construction and layout (main_form.cpp) ----
    void BuildLayout();
    void BuildStatusLine();
    void FormResize();
    // Where the window system frames the window, the frame becomes 577 x 501.
    void FitFrame();
    void ShowError(const QString& message);
    bool IsPlayerWindow(const QWidget* w) const;

    // ---- items (main_form_items.cpp) ----
    void BuildItems();
    void BuildMenus();
    void BuildSpeedBar();
    void ItemTriggered(QAction* action);
    bool MouseHoldsPieces() const;

    // ---- loading (main_form_timer.cpp) ----
    void FormShow();
    void Timer1Timer();
    void FirstTick();

    // ---- closing (main_form_close.cpp) ----
    void FormClose();
    void FormDestroy();
    void EndNestedLoops();

    // ---- mouse and keys (main_form_mouse.cpp) ----
    void KeyModeChanged(Qt::KeyboardModifiers modifiers);
    void RunHeldItem();

    // ---- sound and music (main_form_music.cpp) ----
    void ProbeMusicDevice();
    void StartMusic();
    void StopMusic();
    void MusicClick();
    void MediaPlayer1Notify();

    // ---- the other windows (main_form_windows.cpp) ----
    template <class Window>
    Window* Find(const items::Item& window) const;
    void WireWindows();
    void WireSplash(SplashForm* splash);
    void ShowOverlay();
    void BackgroundColorClick();
    void RightMouseButtonClick();

    std::string m_giftPath;
    std::string m_loadProblem;
    std::unique_ptr<QtHost> m_host;
    std::unique_ptr<WindowGame> m_game;
    std::unique_ptr<media::MusicPlayer> m_music;

    // Controls, top to bottom.
    QWidget* m_speedBar = nullptr;
    tg_ui::BoardView* m_paintBox = nullptr;
    QFrame* m_statusLine = nullptr;
    QLabel* m_statusCaption = nullptr;
    QLabel* m_solvedStatus = nullptr;
    QLabel* m_timerStatus = nullptr;
    QMenu* m_popupPlay = nullptr;
    QMenu* m_popupPiece = nullptr;
    QTimer m_timer1;
    QHash<QString, QAction*> m_items;
    QHash<QString, QAbstractButton*> m_buttons;
    QColor m_colour;  // the window's colour: the board's background

    // The window's own state.
    bool m_started = false;
    ShiftState m_lastShift;
    int m_rightButtonAction = 0;
    bool m_firstTick = true;
    bool m_shown = false;
    bool m_frameFitted = false;

    // The guard around calls into the game, and closing.
    int m_callDepth = 0;
    bool m_closeRequested = false;  // a close arrived: loops end, the game is told to stop
    bool m_inFormClose = false;     // the closing message is up
    bool m_closingDone = false;     // FormClose has run: the next close is final
    bool m_closeForSignal = false;  // the close came from a signal: no closing wait
    bool m_popupOpen = false;       // a pop-up menu is open
    QString m_popupChoice;          // the item chosen in it, run when the press is done
    QString m_heldItem;             // an item picked while the mouse held pieces
    QSet<int> m_heldKeys;           // keys held down besides Shift, Ctrl and Alt
};
