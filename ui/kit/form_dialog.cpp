// ui/kit/form_dialog.cpp — the common base of the auxiliary windows.
#include "ui/kit/form_dialog.h"

#include <QShortcut>

#include "ui/kit/dialog_kit.h"

FormDialog::FormDialog(const QString& name, QWidget* parent, bool centred)
    : QDialog(parent), m_centred(centred) {
    setObjectName(name);
    m_helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    m_helpKey->setContext(Qt::WindowShortcut);
    connect(m_helpKey, &QShortcut::activated, this, &FormDialog::helpRequested);
}

void FormDialog::DisableHelpKey() { m_helpKey->setEnabled(false); }

void FormDialog::showEvent(QShowEvent* event) {
    if (m_centred) dialogs::CentreOnScreen(this);
    QDialog::showEvent(event);
}
