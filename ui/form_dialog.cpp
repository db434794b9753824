// ui/form_dialog.cpp — the common base of the auxiliary windows.
#include "ui/form_dialog.h"

#include <QShortcut>

#include "ui/dialog_kit.h"

// Names the dialog, turns F1 into helpRequested(), and centres it as it is shown if the
// constructor was told to.
FormDialog::FormDialog(const QString& name, QWidget* parent, bool centred)
    : QDialog(parent), m_centred(centred) {
    setObjectName(name);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &FormDialog::helpRequested);
}

void FormDialog::showEvent(QShowEvent* event) {
    // Runs at each show event, so a window moved by the user is centred again.
    if (m_centred) dialogs::CentreOnScreen(this);
    QDialog::showEvent(event);
}
