// ui/main_window/player_windows.cpp — creates the windows in the order the player makes them.
#include "ui/main_window/player_windows.h"

#include "ui/dialogs/about_box.h"
#include "ui/dialogs/about_jig_dlg.h"
#include "ui/dialogs/congrats_dlg.h"
#include "ui/main_window/main_form.h"
#include "ui/dialogs/mouse_dlg.h"
#include "ui/dialogs/order_dlg.h"
#include "ui/dialogs/overlay_form.h"
#include "ui/dialogs/piece_size_dlg.h"
#include "ui/dialogs/quick_help_dlg.h"
#include "ui/dialogs/solve_dlg.h"
#include "ui/dialogs/splash_form.h"
#include "ui/dialogs/zoom_form.h"

// Makes the main window from the two strings, then builds each dialog with that window as its
// argument. Of the dialogs only the start window is shown here; the rest wait until asked for. The
// dialog pointers are dropped and only the main window is returned.
MainForm* CreatePlayerWindows(const std::string& giftPath, const std::string& loadProblem) {
    auto* mainForm = new MainForm(giftPath, loadProblem);
    new ZoomForm(mainForm);
    new MouseDlg(mainForm);
    new OverlayForm(mainForm);
    new SolveDlg(mainForm);
    new PieceSizeDlg(mainForm);
    new CongratsDlg(mainForm);
    new OrderDlg(mainForm);
    new AboutBox(mainForm);
    (new SplashForm(mainForm))->show();
    // These two are made when the start window is already visible.
    new QuickHelpDlg(mainForm);
    new AboutJigDlg(mainForm);
    return mainForm;
}
