// ui/main_window/qt_host.cpp — the game's requests, carried out on the main window and its dialogs.
#include "ui/main_window/qt_host.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <cmath>

#include "media/sound_effects.h"
#include "ui/main_window/board_view.h"
#include "ui/kit/busy_cursor.h"
#include "ui/kit/control_style.h"
#include "ui/kit/dialog_kit.h"
#include "ui/kit/grab_cursor.h"
#include "ui/main_window/main_form.h"
#include "ui/kit/qt_colour.h"
#include "ui/kit/qt_text.h"
#include "ui/dialogs/overlay_form.h"
#include "ui/dialogs/piece_size_dlg.h"
#include "ui/dialogs/solve_dlg.h"

// ---- Status, cursor, sound ----

void QtHost::SetStatus(std::string_view text) {
    m_form.SetStatusText(QtText(text), true);  // progress shows while the stage runs
}

void QtHost::SetCursor(CursorKind kind) {
    // At most one cursor set by this host is pushed at a time. Whatever is set gets popped before
    // the next one goes on, so Busy to Grab is one pop and one push, and a return to Default only
    // pops. Asking for the current kind again changes nothing.
    if (kind == m_cursor) return;
    if (m_cursor != CursorKind::Default) kit::PopCursor();
    m_cursor = kind;
    if (kind == CursorKind::Busy) {
        kit::PushBusyCursor();
    } else if (kind == CursorKind::Grab) {
        const qreal scale = m_form.devicePixelRatioF();
        // The grab cursor is made at first use and kept until the device pixel ratio changes;
        // going from a ratio of 1 to 2 makes a new one.
        if (!m_grab || scale != m_grabScale) {
            m_grab = MakeGrabCursor(scale);
            m_grabScale = scale;
        }
        kit::PushCursor(*m_grab);
    }
}

void QtHost::PlaySound(int number) { media::PlaySoundNumber(number); }

// ---- The board ----

bool QtHost::IsChecked(std::string_view item) const {
    // A name without an action counts as not checked.
    const QAction* action = m_form.FindItem(item);
    return action && action->isChecked();
}

void QtHost::InvalidateBoard(const gfx::Rect& r) {
    tg_ui::BoardView& area = m_form.PlayArea();
    // update() only schedules the paint, so several changes before the next return to the event
    // loop can share one.
    area.update(area.ToWidget(r));
}

// Unlike InvalidateBoard this paints before it returns, so a step of a movement is seen even when
// the game does not go back to the event loop between steps.
void QtHost::RepaintBoardNow(const gfx::Rect& r) {
    tg_ui::BoardView& area = m_form.PlayArea();
    area.repaint(area.ToWidget(r));  // the paint copies the board image the game just drew
}

void QtHost::SetBandFrame(std::optional<gfx::Rect> frame) { m_form.PlayArea().SetBandFrame(frame); }

bool QtHost::LetEventsRun() {
    // The handlers run here may themselves close the window, so closing is asked about again
    // afterwards. False tells the caller that the window is going away.
    if (!m_form.IsClosing()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_form.IsClosing();
}

// ---- Items ----

void QtHost::EnableItem(std::string_view item, bool on) {
    if (QAction* action = m_form.FindItem(item)) action->setEnabled(on);
}

void QtHost::ShowItem(std::string_view item, bool on) {
    if (QAction* action = m_form.FindItem(item)) action->setVisible(on);
}

void QtHost::CheckItem(std::string_view item, bool on) {
    if (QAction* action = m_form.FindItem(item)) action->setChecked(on);
}

// ---- Windows ----

bool QtHost::ShowModal(std::string_view window) { return m_form.ShowModalWindow(QtText(window)); }

void QtHost::ShowWindow(std::string_view window, bool visible) {
    QWidget* w = m_form.FindWindow(QtText(window));
    if (!w) return;
    // Hiding is still done while the main window closes; showing is not, so no dialog comes up
    // over a window that is going away.
    if (!visible) {
        w->hide();  // hiding from here is not the user closing it: nothing is reported
    } else if (!m_form.IsClosing()) {
        w->show();
        w->raise();
    }
}

void QtHost::FitClientHeight(std::string_view window, int width, int height) {
    // The cast gives null for a missing window as well as for one of another type, and both are
    // passed over.
    if (auto* overlay = qobject_cast<OverlayForm*>(m_form.FindWindow(QtText(window))))
        overlay->FitClientHeight(width, height);
}

void QtHost::ShowPopupMenu(std::string_view menu, gfx::Point at) { m_form.RunPopupMenu(QtText(menu), at); }

// ---- Controls ----

QWidget* QtHost::Control(ControlRef ref) const {
    QWidget* window = m_form.FindWindow(QtText(ref.Window));
    // An empty control name means the window itself. The result is null when the window or the
    // child is not found, so callers test it before use.
    if (!window || ref.Control.empty()) return window;
    return window->findChild<QWidget*>(QtText(ref.Control));
}

void QtHost::SetControlText(ControlRef ref, std::string_view text) {
    if (QWidget* w = Control(ref)) controls::SetText(*w, text);
}

void QtHost::SetControlNumber(ControlRef ref, int value) {
    QWidget* window = m_form.FindWindow(QtText(ref.Window));
    // Two controls are set through their dialog's own methods; the rest take the number through
    // the Qt property "value".
    if (auto* solve = qobject_cast<SolveDlg*>(window); solve && ref == items::SolveGauge) {
        solve->SetProgress(value);
        // Painted at once, so the gauge moves even while the caller keeps the event loop waiting.
        solve->repaint();
    } else if (auto* size = qobject_cast<PieceSizeDlg*>(window); size && ref == items::PieceSizeScale) {
        size->SetScale(value);
    } else if (QWidget* w = Control(ref)) {
        w->setProperty("value", value);
    }
}

int QtHost::ControlNumber(ControlRef ref) const {
    QWidget* window = m_form.FindWindow(QtText(ref.Window));
    if (auto* solve = qobject_cast<SolveDlg*>(window); solve && ref == items::SolveSpeed) return solve->Speed();
    if (auto* size = qobject_cast<PieceSizeDlg*>(window); size && ref == items::PieceSizeScale)
        return size->Scale();
    const QWidget* w = Control(ref);
    // A missing control, or one without a "value" property, reads as 0, which the caller cannot
    // tell from a real zero.
    return w ? w->property("value").toInt() : 0;
}

void QtHost::SetControlColour(ControlRef ref, std::uint32_t rgb) {
    // The main background is no child widget to look up; the form itself takes the colour.
    if (ref == items::MainBackground) {
        m_form.SetWindowColour(rgb);
        return;
    }
    if (QWidget* w = Control(ref)) controls::SetColour(*w, rgb);
}

void QtHost::SetControlFont(ControlRef ref, const ControlFont& style) {
    if (QWidget* w = Control(ref)) controls::SetFont(*w, style);
}

void QtHost::SetControlVisible(ControlRef ref, bool visible) {
    QWidget* w = Control(ref);
    if (!w) return;
    w->setVisible(visible);  // a window whose layout depends on the control follows it
    // Only the main window is laid out again here, at once rather than at the next layout event.
    if (ref.Window == items::MainForm.Name) m_form.LayOutNow();
}

// ---- Questions and messages ----

Answer QtHost::Ask(std::string_view question, QuestionKind kind) {
    // No box is opened during closing. The answer is then the one that agrees to nothing: Cancel
    // where it was offered, otherwise No.
    if (m_form.IsClosing()) return kind == QuestionKind::YesNoCancel ? Answer::Cancel : Answer::No;
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (kind == QuestionKind::YesNoCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QtText(question), buttons, &m_form);
    box.setObjectName("QuestionBox");
    box.setDefaultButton(QMessageBox::Yes);
    dialogs::DressMessageBox(box, QStringLiteral("question"));
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Reached for Cancel and for whatever else exec() may return; a question without a Cancel
        // button still gets No, never an answer it did not offer.
        default: return kind == QuestionKind::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

void QtHost::Inform(std::string_view text) { m_form.Inform(QtText(text)); }

gfx::Point QtHost::PlayAreaSize() const {
    // Layout comes first so that a control just shown or hidden already counts in the measured
    // size.
    m_form.LayOutNow();
    return m_form.PlayAreaPixels();
}
