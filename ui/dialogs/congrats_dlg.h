// ui/dialogs/congrats_dlg.h — CongratsDlg, shown when the last piece is joined.
//
// Seam: SetTextSource() gives it a callback that answers the congratulations text (the
// host passes the game's CongratsText); each time the dialog opens it fills JigStatus
// with that text, cut to 255 characters. Shown with exec().
#pragma once

#include <functional>
#include <string>

#include "ui/kit/form_dialog.h"

class QLabel;

class CongratsDlg : public FormDialog {
    Q_OBJECT
public:
    explicit CongratsDlg(QWidget* parent = nullptr);
    void SetTextSource(std::function<std::string()> source) { m_source = std::move(source); }
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::function<std::string()> m_source;
    QLabel* m_status = nullptr;
};
