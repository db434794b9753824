// ui/dialogs/splash_form.h — SplashForm, the start window (and, at closing, the closing window).
//
// A borderless black window with a bevelled panel: the product name with its shadow, the
// version and notice, the gift label GiftLab, the buttons WebBtn, OrderBtn and OkBtn, and
// the memo Memo1 at the bottom. It stays on top and is visible from its creation.
//
// Seam: the game fills GiftLab (a QLabel) and Memo1 (a QPlainTextEdit: text, background,
// font, visibility) through the host by those names. The window lays out its own memo:
// while the memo is hidden, Panel1 and the window itself are shorter by its room. The main
// window shows it right after creating it, disables the buttons while the puzzle is
// built (SetButtonsEnabled), closes it, makes it an ordinary window (MakeOrdinaryWindow)
// and shows it with exec(); OkBtn ("&Play..."), Enter and Esc accept it. OrderBtn emits
// orderRequested() (the main window shows the order form). WebBtn opens the maker's web
// site in the desktop's browser (OpenWebPage, ui/desktop/web_page.h). For the closing message
// the main window makes a fresh instance and calls MakeClosingVariant(): OkBtn becomes
// a close button that also answers Esc, and leaving it is not accepting (finished()
// with Rejected).
#pragma once

#include "ui/kit/form_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class SplashForm : public FormDialog {
    Q_OBJECT
public:
    explicit SplashForm(QWidget* parent = nullptr);
    void SetButtonsEnabled(bool enabled);
    // No longer above every other window: before it is shown modally for Play.
    void MakeOrdinaryWindow();
    void MakeClosingVariant();
    bool IsClosingVariant() const { return m_closing; }

signals:
    void orderRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void WebBtnClick();
    // The panel and the window shorten by the memo's room while it is hidden.
    void FollowMemo();

    QPushButton* m_webBtn = nullptr;
    QPushButton* m_orderBtn = nullptr;
    QPushButton* m_okBtn = nullptr;
    QWidget* m_memo = nullptr;
    QWidget* m_panel = nullptr;
    bool m_memoRoom = true;  // the window has the memo's room
    bool m_closing = false;
};
