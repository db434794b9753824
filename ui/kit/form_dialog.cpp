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

void FormDialog::showEvent(QShowEvent* event) {
    // A window opened again opens where it was: its frame's place, not its client's, so
    // that the frame's height is not added to its position at each opening.
    if (m_kind.centred) dialogs::CentreOnScreen(this);
    else if (m_placed && !event->spontaneous()) move(m_lastPlace);
    QDialog::showEvent(event);
}

void FormDialog::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        m_lastPlace = frameGeometry().topLeft();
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
