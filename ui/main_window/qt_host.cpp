// ui/main_window/qt_host.cpp — the game's requests, carried out on the main window and its dialogs.
#include "ui/kit/qt_text.h"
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

#include "game/jigsaw.h"
#include "media/sound_effects.h"
#include "ui/main_window/board_view.h"
#include "ui/kit/dialog_kit.h"
#include "ui/kit/grab_cursor.h"
#include "ui/main_window/main_form.h"
#include "ui/dialogs/overlay_form.h"
#include "ui/dialogs/piece_size_dlg.h"
#include "ui/dialogs/solve_dlg.h"

namespace {


QColor Colour(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

// The start window without its memo is shorter by the memo's height and the gap above it.
constexpr int kGapAboveMemo = 6;

}  // namespace

// ---- Status, cursor, sound ----

void QtHost::SetStatus(std::string_view text) {
    m_form.SetStatusText(QtText(text));
    m_form.m_statusLine->repaint();  // progress shows while the stage runs
}

void QtHost::SetCursor(CursorKind kind) {
    if (kind == m_cursor) return;
    if (m_cursor != CursorKind::Default) QApplication::restoreOverrideCursor();
    m_cursor = kind;
    if (kind == CursorKind::Busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (kind == CursorKind::Grab) {
        const qreal scale = m_form.devicePixelRatioF();
        if (!m_grab || scale != m_grabScale) {
            m_grab = MakeGrabCursor(scale);
            m_grabScale = scale;
        }
        QApplication::setOverrideCursor(*m_grab);
    }
}

void QtHost::PlaySound(int number) { media::PlaySoundNumber(number); }

// ---- The board ----

bool QtHost::IsChecked(std::string_view item) const {
    const QAction* action = m_form.FindItem(item);
    return action && action->isChecked();
}

void QtHost::InvalidateBoard(const gfx::Rect& r) { m_form.m_paintBox->update(m_form.m_paintBox->ToWidget(r)); }

void QtHost::RepaintBoardNow(const gfx::Rect& r) { m_form.m_paintBox->repaint(m_form.m_paintBox->ToWidget(r)); }

void QtHost::SetBandFrame(std::optional<gfx::Rect> frame) { m_form.m_paintBox->SetBandFrame(frame); }

bool QtHost::LetEventsRun() {
    if (!m_form.m_closeRequested) QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_form.m_closeRequested;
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
    if (!visible) {
        w->hide();  // hiding from here is not the user closing it: nothing is reported
    } else if (!m_form.m_closeRequested) {
        w->show();
        w->raise();
    }
}

void QtHost::FitClientHeight(std::string_view window, int width, int height) {
    if (auto* overlay = qobject_cast<OverlayForm*>(m_form.FindWindow(QtText(window))))
        overlay->FitClientHeight(width, height);
}

void QtHost::ShowPopupMenu(std::string_view menu, gfx::Point at) { m_form.RunPopupMenu(QtText(menu), at); }

// ---- Controls ----

QWidget* QtHost::Control(ControlRef ref) const {
    QWidget* window = m_form.FindWindow(QtText(ref.Window));
    if (!window || ref.Control.empty()) return window;
    return window->findChild<QWidget*>(QtText(ref.Control));
}

void QtHost::SetControlText(ControlRef ref, std::string_view text) {
    QWidget* w = Control(ref);
    const QString s = QtText(text);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(s);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) memo->setPlainText(s);
    else if (auto* rich = qobject_cast<QTextEdit*>(w)) rich->setPlainText(s);
    else if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(s);
    else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(s);
}

void QtHost::SetControlNumber(ControlRef ref, int value) {
    QWidget* window = m_form.FindWindow(QtText(ref.Window));
    if (auto* solve = qobject_cast<SolveDlg*>(window); solve && ref.Control == "Gauge1") {
        solve->SetProgress(value);
        solve->repaint();
    } else if (auto* size = qobject_cast<PieceSizeDlg*>(window); size && ref.Control == "ScrollBarScale") {
        size->SetScale(value);
    } else if (QWidget* w = Control(ref)) {
        w->setProperty("value", value);
    }
}

int QtHost::ControlNumber(ControlRef ref) const {
    QWidget* window = m_form.FindWindow(QtText(ref.Window));
    if (auto* solve = qobject_cast<SolveDlg*>(window); solve && ref.Control == "ScrollBar1") return solve->Speed();
    if (auto* size = qobject_cast<PieceSizeDlg*>(window); size && ref.Control == "ScrollBarScale")
        return size->Scale();
    const QWidget* w = Control(ref);
    return w ? w->property("value").toInt() : 0;
}

void QtHost::SetControlColour(ControlRef ref, std::uint32_t rgb) {
    if (ref.Window == "MainForm" && ref.Control.empty()) {
        m_form.SetWindowColour(rgb);
        return;
    }
    QWidget* w = Control(ref);
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Colour(rgb));
    p.setColor(QPalette::Window, Colour(rgb));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void QtHost::SetControlFont(ControlRef ref, const ControlFont& style) {
    QWidget* w = Control(ref);
    if (!w) return;
    QFont font = w->font();
    if (!style.Name.empty()) font.setFamily(QString::fromStdString(style.Name));
    // Negative heights are character heights; positive ones are cell heights, of which
    // the character takes about five sixths.
    if (style.Height < 0) font.setPixelSize(-style.Height);
    else if (style.Height > 0) font.setPixelSize(std::max(1, int(std::lround(style.Height * 5.0 / 6.0))));
    if (style.Pitch == 2) font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(style.Pitch == 2);
    font.setBold(style.Bold);
    font.setItalic(style.Italic);
    font.setUnderline(style.Underline);
    font.setStrikeOut(style.StrikeOut);
    w->setFont(font);
    QPalette p = w->palette();
    p.setColor(QPalette::Text, Colour(style.Colour));
    p.setColor(QPalette::WindowText, Colour(style.Colour));
    w->setPalette(p);
}

void QtHost::SetControlVisible(ControlRef ref, bool visible) {
    QWidget* w = Control(ref);
    if (!w) return;
    const bool wasShown = !w->isHidden();
    w->setVisible(visible);
    if (ref.Window == items::SplashMemo.Window && ref.Control == items::SplashMemo.Name && wasShown && !visible) {
        // The start window and its panel close up over the memo's place.
        const int by = w->height() + kGapAboveMemo;
        if (QWidget* panel = w->parentWidget(); panel && !panel->isWindow())
            panel->resize(panel->width(), panel->height() - by);
        QWidget* window = w->window();
        window->resize(window->width(), window->height() - by);
    }
    if (ref.Window == "MainForm") m_form.LayOutNow();
}

// ---- Questions and messages ----

Answer QtHost::Ask(std::string_view question, QuestionKind kind) {
    if (m_form.m_closeRequested) return kind == QuestionKind::YesNoCancel ? Answer::Cancel : Answer::No;
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (kind == QuestionKind::YesNoCancel) buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QtText(question), buttons, &m_form);
    box.setObjectName("QuestionBox");
    box.setDefaultButton(QMessageBox::Yes);
    dialogs::DressMessageBox(box, QStringLiteral("question"));
    switch (box.exec()) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        default: return kind == QuestionKind::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

void QtHost::Inform(std::string_view text) { m_form.Inform(QtText(text)); }

gfx::Point QtHost::PlayAreaSize() const {
    m_form.LayOutNow();
    return m_form.PlayAreaPixels();
}
