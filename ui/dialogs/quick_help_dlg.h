// ui/dialogs/quick_help_dlg.h — QuickHelpDlg, what the mouse buttons do over pieces and board.
//
// Seam: none; its texts are fixed. Shown with exec() by the Help menu, the toolbar's
// help button, and every Help button and F1 of the other windows.
#pragma once

#include "ui/kit/form_dialog.h"

class QuickHelpDlg : public FormDialog {
    Q_OBJECT
public:
    explicit QuickHelpDlg(QWidget* parent = nullptr);
};
