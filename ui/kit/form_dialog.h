// ui/kit/form_dialog.h — the common base of the auxiliary windows.
//
// Every auxiliary window is a dialog named after its entry in the item table (its
// objectName, by which the main window and the game's host find it and its controls).
// How it behaves is one FormKind:
//  - centred: it opens in the middle of the screen each time; otherwise it opens where
//    it was last (the place it was made with, the first time);
//  - helpContext: a window with a help context answers F1 by asking for the quick help
//    window, as its Help button would; the main window answers helpRequested() by
//    showing QuickHelpDlg. A window without one leaves F1 alone;
//  - escapeCloses: Esc rejects the window, as its Cancel button would. A window whose
//    only button is OK has no cancel button, and Esc leaves it open.
#pragma once

#include <QDialog>

#include "ui/kit/item_names.h"

class QShortcut;

struct FormKind {
    bool centred = false;
    int helpContext = 0;
    bool escapeCloses = true;
};

class FormDialog : public QDialog {
    Q_OBJECT
public:
    FormDialog(const items::Item& window, QWidget* parent, FormKind kind);
    int HelpContext() const { return m_kind.helpContext; }

signals:
    // The user pressed F1 or a Help button.
    void helpRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The frame the window system will put around it: as last seen, or as expected.
    QMargins ExpectedFrame() const;

    FormKind m_kind;
    QPoint m_lastClient;    // the client's top-left when it was last hidden
    QMargins m_frame;       // its frame then
    bool m_placed = false;  // it has been shown and hidden once
};
