// ui/kit/form_dialog.cpp — the common base of the auxiliary windows.
#include "ui/kit/form_dialog.h"

#include <QKeyEvent>
#include <QShortcut>

#include "ui/kit/dialog_kit.h"

FormDialog::FormDialog(const items::Item& window, QWidget* parent, FormKind kind)
    : QDialog(parent), m_kind(kind) {
    setObjectName(NameOf(window));
    if (m_kind.helpContext != 0) {
        auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
        helpKey->setContext(Qt::WindowShortcut);
        connect(helpKey, &QShortcut::activated, this, &FormDialog::helpRequested);
    }
}

QMargins FormDialog::ExpectedFrame() const {
    if (m_placed && !(windowFlags() & Qt::FramelessWindowHint)) return m_frame;
    return dialogs::GuessFrame(this);
}

void FormDialog::showEvent(QShowEvent* event) {
    // Places are the client's own rectangle, so that a window opened again opens exactly
    // where it was (centred ones in the middle again), never lower by its frame's height.
    if (!event->spontaneous()) {
        if (m_kind.centred) dialogs::CentreOnScreen(this, ExpectedFrame());
        else if (m_placed) setGeometry(QRect(m_lastClient, size()));
    }
    QDialog::showEvent(event);
}

void FormDialog::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        m_lastClient = geometry().topLeft();
        m_frame = dialogs::FrameMargins(this);
        m_placed = true;
    }
    QDialog::hideEvent(event);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    if (!m_kind.escapeCloses && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();  // no cancel button: the window stays open
        return;
    }
    QDialog::keyPressEvent(event);
}
