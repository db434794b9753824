// ui/dialogs/about_jig_dlg.h — AboutJigDlg, information about the puzzle being played.
//
// Seam: gift loading fills TitleName, CreatorName (QLabels) and Memo1 (a read-only
// QPlainTextEdit, the description) through the host by those names. SetFillOnShow()
// gives it a callback that runs each time the dialog opens (the host passes the game's
// FillAboutInfo, which sets PuzzleStats, CreationStats and JigStatus by name). Before
// that, the description's colour follows the desktop: navy on a white window colour,
// else the desktop's window text colour, so it stays readable on dark schemes.
#pragma once

#include <functional>

#include "ui/kit/form_dialog.h"

class QPlainTextEdit;

class AboutJigDlg : public FormDialog {
    Q_OBJECT
public:
    explicit AboutJigDlg(QWidget* parent = nullptr);
    void SetFillOnShow(std::function<void()> fill) { m_fill = std::move(fill); }
    QColor DescriptionColour() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyDescriptionColour();

    std::function<void()> m_fill;
    QPlainTextEdit* m_memo = nullptr;
};
