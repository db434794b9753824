// ui/dialogs/about_box.h — AboutBox, the program's name, version and notice.
//
// Seam: none; everything it shows comes from ui/kit/maker_info.h. Shown with exec(); its
// caption is set when it opens.
#pragma once

#include "ui/kit/form_dialog.h"

class AboutBox : public FormDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};
