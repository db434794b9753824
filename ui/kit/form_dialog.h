// ui/kit/form_dialog.h — the common base of the auxiliary windows.
//
// Every auxiliary window is a dialog with a fixed name (its objectName, by which the main
// window and the game's host find it and its controls). F1 asks for the quick help
// window, as the Help buttons do; the main window answers helpRequested() by showing
// QuickHelpDlg. A centred window moves to the middle of the screen each time it opens.
#pragma once

#include <QDialog>

class QShortcut;

class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(const QString& name, QWidget* parent, bool centred);

signals:
    // The user pressed F1 or a Help button.
    void helpRequested();

protected:
    void showEvent(QShowEvent* event) override;
    // For the quick help window itself: F1 there would only ask for what is open.
    void DisableHelpKey();

private:
    bool m_centred;
    QShortcut* m_helpKey = nullptr;
};
