// ui/dialogs/mouse_dlg.h — MouseDlg, the choice of what the right mouse button does.
//
// Seam: the main window presets the choice with SetMouseAction() (0 "Default",
// 1 "Alternative"), shows the dialog with exec() and, when that answers Accepted, reads
// MouseAction(). The Help button and F1 emit helpRequested().
#pragma once

#include "ui/kit/form_dialog.h"

class QButtonGroup;

class MouseDlg : public FormDialog {
    Q_OBJECT
public:
    explicit MouseDlg(QWidget* parent = nullptr);
    int MouseAction() const;
    void SetMouseAction(int index);

private:
    QButtonGroup* m_choice = nullptr;
};
