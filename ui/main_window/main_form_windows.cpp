// ui/main_window/main_form_windows.cpp — the other windows: found by name, wired to the game, shown.
//
// The auxiliary windows never call the game. When the main window is first shown it
// hands each the callback it needs (the zoom and picture windows' painters, the piece
// size preview, the congratulation text, the information window's fill) and answers
// their requests (help, order form, web page, the picture window's close box, the solve
// window's Stop). The window handlers here open them as the menus ask.
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QLayout>
#include <QMenu>

#include "media/sound_effects.h"
#include "ui/kit/qt_colour.h"
#include "ui/kit/qt_text.h"
#include "ui/dialogs/about_jig_dlg.h"
#include "ui/main_window/board_view.h"
#include "ui/dialogs/congrats_dlg.h"
#include "ui/kit/dialog_kit.h"
#include "ui/main_window/main_form.h"
#include "ui/dialogs/mouse_dlg.h"
#include "ui/dialogs/order_dlg.h"
#include "ui/dialogs/overlay_form.h"
#include "ui/dialogs/piece_size_dlg.h"
#include "ui/dialogs/solve_dlg.h"
#include "ui/dialogs/splash_form.h"
#include "ui/dialogs/zoom_form.h"

QWidget* MainForm::FindWindow(const QString& name) const {
    if (name == QtText(items::MainForm.Name)) return const_cast<MainForm*>(this);
    // The windows are this window's children; the newest of a name counts (the start
    // window is made anew for the closing message).
    const QList<QWidget*> all = findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isWindow()) return *it;
    return nullptr;
}

QWidget* MainForm::FindWindow(const items::Item& window) const {
    return FindWindow(QtText(window.Name));
}

template <class Window>
Window* MainForm::Find(const items::Item& window) const {
    return qobject_cast<Window*>(FindWindow(window));
}

void MainForm::WireWindows() {
    for (FormDialog* dialog : findChildren<FormDialog*>(QString(), Qt::FindDirectChildrenOnly))
        connect(dialog, &FormDialog::helpRequested, this, [this] { ShowModalWindow(items::QuickHelpDlg); });
    if (auto* zoom = Find<ZoomForm>(items::ZoomForm))
        zoom->SetPainter([this](gfx::Bitmap32& box) { Call([&] { m_game->PaintZoom(box); }); });
    if (auto* overlay = Find<OverlayForm>(items::OverlayForm)) {
        overlay->SetPainter([this](gfx::Bitmap32& box) {
            gfx::Point used{box.Width(), box.Height()};
            Call([&] { used = m_game->PaintOverlay(box); });
            return used;
        });
        connect(overlay, &OverlayForm::closedByUser, this, [this] { FindItem(items::Picture)->setChecked(false); });
        // The picture window has no keys of its own: F2 and F1 work there as here.
        overlay->addActions({FindItem(items::Zoompicture), FindItem(items::HelpQuickItem)});
    }
    if (auto* size = Find<PieceSizeDlg>(items::PieceSizeDlg)) {
        size->SetPreview([this](gfx::Bitmap32& canvas, int percent) {
            bool drawn = false;
            Call([&] { drawn = m_game->DrawSamplePiece(canvas, percent); });
            return drawn;
        });
        size->HideHelpButton();
    }
    if (auto* congrats = Find<CongratsDlg>(items::CongratsDlg))
        congrats->SetTextSource([this] { return m_game->CongratsText(); });
    if (auto* about = Find<AboutJigDlg>(items::AboutJigDlg))
        about->SetFillOnShow([this] { Call([this] { m_game->FillAboutInfo(); }); });
    if (auto* solve = Find<SolveDlg>(items::SolveDlg)) {
        connect(solve, &SolveDlg::closing, this, [this] {
            if (m_game) m_game->StopAutoSolve();
        });
        solve->addAction(FindItem(items::Zoompicture));  // F1 there is its own help
    }
    if (auto* order = Find<OrderDlg>(items::OrderDlg)) order->SetSoundPlayer([](int n) { media::PlaySoundNumber(n); });
    if (auto* splash = Find<SplashForm>(items::SplashForm)) WireSplash(splash);
    // These dialogs appear in regular weight although their forms say bold.
    for (const items::Item& name : {items::CongratsDlg, items::MouseDlg, items::PieceSizeDlg, items::SolveDlg})
        if (QWidget* w = FindWindow(name)) dialogs::RemoveBoldStyle(w);
}

void MainForm::WireSplash(SplashForm* splash) {
    connect(splash, &SplashForm::orderRequested, this, [this, splash] {
        // The closing window is shown while the window closes: its order form opens too.
        if (!splash->IsClosingVariant()) ShowModalWindow(items::OrderDlg);
        else if (auto* order = Find<OrderDlg>(items::OrderDlg)) order->exec();
    });
}

bool MainForm::ShowModalWindow(const items::Item& window) {
    return ShowModalWindow(QtText(window.Name));
}

bool MainForm::ShowModalWindow(const QString& name) {
    auto* dialog = qobject_cast<QDialog*>(FindWindow(name));
    if (!dialog || m_closeRequested) return false;
    return dialog->exec() == QDialog::Accepted;
}

void MainForm::ShowOverlay() {
    if (QWidget* overlay = FindWindow(items::OverlayForm)) {
        overlay->show();
        overlay->update();
    }
}

void MainForm::LayOutNow() {
    if (QLayout* layout = centralWidget() ? centralWidget()->layout() : nullptr) layout->activate();
}

void MainForm::BackgroundColorClick() {
    QColorDialog dialog(m_colour, this);
    dialog.setObjectName("ColorDialog1");
    dialog.setWindowTitle(QStringLiteral("Color"));
    if (dialog.exec() != QDialog::Accepted || m_closeRequested) return;
    m_game->SetBoardColour(FromQColor(dialog.selectedColor()));
}

void MainForm::SetWindowColour(std::uint32_t rgb) {
    m_colour = ToQColor(rgb);
    m_paintBox->update();
}

void MainForm::RightMouseButtonClick() {
    auto* dialog = Find<MouseDlg>(items::MouseDlg);
    if (!dialog) return;
    dialog->SetMouseAction(m_rightButtonAction);
    if (dialog->exec() == QDialog::Accepted) m_rightButtonAction = dialog->MouseAction();
    if (!m_closeRequested) m_game->SetRightButtonAction(std::uint8_t(m_rightButtonAction));
}

void MainForm::RunPopupMenu(const QString& name, gfx::Point at) {
    QMenu* menu = name == QtText(items::PopupPiece.Name) ? m_popupPiece
                  : name == QtText(items::PopupPlay.Name)  ? m_popupPlay
                                                           : nullptr;
    if (!menu || m_closeRequested) return;
    const QPoint global = m_paintBox->mapToGlobal(m_paintBox->ToWidget({at.X, at.Y, at.X + 1, at.Y + 1}).topLeft());
    m_popupOpen = true;
    QAction* chosen = menu->exec(global);
    m_popupOpen = false;
    // The choice runs once the press that opened the menu has been dealt with.
    if (chosen && chosen->isEnabled() && !m_closeRequested) m_popupChoice = chosen->objectName();
}
