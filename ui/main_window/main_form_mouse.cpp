// ui/main_window/main_form_mouse.cpp — the play area's mouse and the keys that change the mouse mode.
//
// Nothing reaches the game before the puzzle is started. A press while both the left and
// the right button are held is not passed on, nor is a release of any button but the left
// one. Every move updates LastShift, and a change of keys or buttons since the last move
// sets the game's mouse mode; a key press or release sets it too. No key has a command of
// its own (F1 and F2 are menu short cuts).
#include <QGuiApplication>
#include <QKeyEvent>
#include <utility>

#include "ui/main_window/board_view.h"
#include "ui/main_window/main_form.h"

using tg_ui::ShiftFrom;

void MainForm::PaintBox1MouseDown(MouseButton button, gfx::Point at, const ShiftState& shift) {
    if (!m_started || (shift.Left && shift.Right)) return;
    m_popupChoice.clear();
    Call([&] { m_game->MouseDown(button, at.X, at.Y); });
    // A pop-up item chosen while its menu was open runs now: the menu has closed and the
    // piece lifted under it is back in its place.
    if (!m_popupChoice.isEmpty()) {
        const QString item = std::exchange(m_popupChoice, QString());
        RunItem(item);
    }
}

void MainForm::PaintBox1MouseMove(gfx::Point at, const ShiftState& shift) {
    if (m_started) Call([&] { m_game->MouseMove(at.X, at.Y); });
    if (m_started && shift != m_lastShift) Call([&] { m_game->SetMouseMode(shift); });
    m_lastShift = shift;
}

void MainForm::PaintBox1MouseUp(MouseButton button, gfx::Point at) {
    if (!m_started || button != MouseButton::Left) return;
    Call([&] { m_game->MouseUp(at.X, at.Y); });
    RunHeldItem();
}

void MainForm::RunHeldItem() {
    if (m_heldItem.isEmpty() || MouseHoldsPieces()) return;
    RunItem(std::exchange(m_heldItem, QString()));
}

void MainForm::KeyModeChanged(Qt::KeyboardModifiers modifiers) {
    if (!m_started) return;
    const ShiftState shift = ShiftFrom(modifiers, QGuiApplication::mouseButtons(), OtherKeyHeld());
    Call([&] { m_game->SetMouseMode(shift); });
}

namespace {

bool IsModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
        case Qt::Key_AltGr: case Qt::Key_Super_L: case Qt::Key_Super_R:
            return true;
        default:
            return false;
    }
}

// The modifiers as they are after the event: a modifier key's own press or release is not
// always in the event's state yet.
Qt::KeyboardModifiers ModifiersAfter(const QKeyEvent* e, bool pressed) {
    Qt::KeyboardModifiers m = e->modifiers();
    Qt::KeyboardModifier own = Qt::NoModifier;
    switch (e->key()) {
        case Qt::Key_Shift: own = Qt::ShiftModifier; break;
        case Qt::Key_Control: own = Qt::ControlModifier; break;
        case Qt::Key_Alt: own = Qt::AltModifier; break;
        default: return m;
    }
    return pressed ? (m | own) : (m & ~Qt::KeyboardModifiers(own));
}

}  // namespace

void MainForm::keyPressEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat() && !IsModifierKey(e->key())) m_heldKeys.insert(e->key());
    KeyModeChanged(ModifiersAfter(e, true));
    QMainWindow::keyPressEvent(e);
}

void MainForm::keyReleaseEvent(QKeyEvent* e) {
    if (!e->isAutoRepeat()) m_heldKeys.remove(e->key());
    KeyModeChanged(ModifiersAfter(e, false));
    QMainWindow::keyReleaseEvent(e);
}
