// ui/main_window/qt_host.h — QtHost, the game object's host in Qt terms.
//
// This is the one place where the game's names meet Qt's: an item name becomes the main
// window's QAction, a window name one of its dialogs, a control name a child widget, a
// board rectangle a repaint of the play area, a question a message box. Everything the
// game asks of its window passes through here, and nothing else in ui/ speaks to the
// game's host interface.
#pragma once

#include <QCursor>
#include <optional>

#include "game/window_game.h"

class MainForm;
class QWidget;

class QtHost final : public Host {
public:
    explicit QtHost(MainForm& form) : m_form(form) {}

    // PieceHost
    void SetStatus(std::string_view text) override;
    void SetCursor(CursorKind kind) override;
    void PlaySound(int number) override;
    // BoardHost
    bool IsChecked(std::string_view item) const override;
    void InvalidateBoard(const gfx::Rect& r) override;
    void RepaintBoardNow(const gfx::Rect& r) override;
    void SetBandFrame(std::optional<gfx::Rect> frame) override;
    bool LetEventsRun() override;
    // Host
    void EnableItem(std::string_view item, bool on) override;
    void ShowItem(std::string_view item, bool on) override;
    void CheckItem(std::string_view item, bool on) override;
    bool ShowModal(std::string_view window) override;
    void ShowWindow(std::string_view window, bool visible) override;
    void FitClientHeight(std::string_view window, int width, int height) override;
    void ShowPopupMenu(std::string_view menu, gfx::Point at) override;
    void SetControlText(ControlRef control, std::string_view text) override;
    void SetControlNumber(ControlRef control, int value) override;
    int ControlNumber(ControlRef control) const override;
    void SetControlColour(ControlRef control, std::uint32_t rgb) override;
    void SetControlFont(ControlRef control, const ControlFont& font) override;
    void SetControlVisible(ControlRef control, bool visible) override;
    Answer Ask(std::string_view question, QuestionKind kind) override;
    void Inform(std::string_view text) override;
    gfx::Point PlayAreaSize() const override;

private:
    QWidget* Control(ControlRef control) const;

    MainForm& m_form;
    CursorKind m_cursor = CursorKind::Default;
    std::optional<QCursor> m_grab;
    qreal m_grabScale = 0;
};
