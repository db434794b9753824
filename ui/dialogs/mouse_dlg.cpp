// ui/dialogs/mouse_dlg.cpp — MouseDlg: Default or Alternative right mouse button.
#include "ui/dialogs/mouse_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/kit/dialog_kit.h"

// Offers two radio buttons whose ids in the button group, 0 and 1, are the very values that
// SetMouseAction() takes and MouseAction() returns. OK and Cancel only end the dialog; neither
// stores or restores the choice, so after Cancel the buttons still show what was last clicked, and
// a caller that reuses the dialog has to preset it again.
MouseDlg::MouseDlg(QWidget* parent) : FormDialog(items::MouseDlg, parent, {.centred = true, .helpContext = 57}) {
    setWindowTitle(QStringLiteral("Choose mouse action"));
    setFont(dialogs::FormFont(QStringLiteral("MS Sans Serif"), 14, true));
    dialogs::SetFixedClientSize(this, 294, 134);

    auto* group = new QGroupBox(QStringLiteral("Mouse action"), this);
    group->setObjectName(QStringLiteral("MouseAction"));
    group->setGeometry(8, 6, 178, 120);
    m_choice = new QButtonGroup(this);
    const QString items[] = {QStringLiteral("Default"), QStringLiteral("Alternative")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(items[i], group);
        item->setObjectName(QStringLiteral("MouseAction%1").arg(i));
        item->setGeometry(14, 30 + i * 34, 156, 24);
        // The explicit id matters: without it Qt hands out negative ids, and MouseAction() would
        // turn each of them into 0.
        m_choice->addButton(item, i);
    }
    m_choice->button(0)->setChecked(true);

    auto* ok = dialogs::MakeButton(this, QStringLiteral("OKBtn"), QStringLiteral("OK"),
                                   QStringLiteral("ok"), QRect(198, 12, 88, 30));
    auto* cancel = dialogs::MakeButton(this, QStringLiteral("CancelBtn"), QStringLiteral("Cancel"),
                                       QStringLiteral("cancel"), QRect(198, 50, 88, 30));
    auto* help = dialogs::MakeButton(this, QStringLiteral("HelpBtn"), QStringLiteral("&Help"),
                                     QStringLiteral("help"), QRect(198, 88, 88, 30));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Passes the click on as a signal, and the dialog stays open.
    connect(help, &QPushButton::clicked, this, &FormDialog::helpRequested);
}

// checkedId() is -1 when no button is checked, which becomes 0 here.
int MouseDlg::MouseAction() const { return std::max(0, m_choice->checkedId()); }

void MouseDlg::SetMouseAction(int index) {
    // An index other than 1 selects the first button, so 5 or -1 acts like 0.
    if (QAbstractButton* item = m_choice->button(index == 1 ? 1 : 0)) item->setChecked(true);
}
