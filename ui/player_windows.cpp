// ui/player_windows.cpp — creates the windows in the order the player makes them.
#include "ui/player_windows.h"

#include "ui/about_box.h"
#include "ui/about_jig_dlg.h"
#include "ui/congrats_dlg.h"
#include "ui/main_form.h"
#include "ui/mouse_dlg.h"
#include "ui/order_dlg.h"
#include "ui/overlay_form.h"
#include "ui/piece_size_dlg.h"
#include "ui/quick_help_dlg.h"
#include "ui/solve_dlg.h"
#include "ui/splash_form.h"
#include "ui/zoom_form.h"

// Builds the main window first, because the others are constructed on it, then the rest in a fixed
// order. Their pointers are not kept here; only the main window is returned.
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
    new QuickHelpDlg(mainForm);
    new AboutJigDlg(mainForm);
    return mainForm;
}
