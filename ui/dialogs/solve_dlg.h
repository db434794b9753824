// ui/dialogs/solve_dlg.h — SolveDlg, the solve speed window shown while the automatic solver runs.
//
// Seam: the main window shows it without waiting (show()), runs the solver and closes it.
// The solver reads Speed() (the position of ScrollBar1, 1 to 10) at every step and sets
// the pie gauge Gauge1 to the solved percentage through SetProgress() (or through the
// control's name: Gauge1 is a QProgressBar). However the window closes (its Stop button,
// its close box, Esc, or the main window closing it) it emits closing(), on which the
// main window calls the game's StopAutoSolve. It stays on top and never blocks; the
// speed stays where the user left it between runs.
#pragma once

#include "ui/kit/form_dialog.h"

class PieGauge;
class QPushButton;
class QScrollBar;

class SolveDlg : public FormDialog {
    Q_OBJECT
public:
    explicit SolveDlg(QWidget* parent = nullptr);
    int Speed() const;
    void SetProgress(int percent);
    int Progress() const;

    void done(int result) override;

signals:
    void closing();

private:
    void OKBtnClick();

    QPushButton* m_okBtn = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    PieGauge* m_gauge = nullptr;
};
