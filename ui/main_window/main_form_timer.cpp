// ui/main_window/main_form_timer.cpp — the window's first show (FormShow), the loading timer and the
// first tick, which builds the puzzle behind the start window and then lets the user play.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QShowEvent>
#include <stdexcept>

#include "media/sound_effects.h"
#include "ui/kit/busy_cursor.h"
#include "ui/main_window/board_view.h"
#include "ui/main_window/main_form.h"
#include "ui/dialogs/splash_form.h"

void MainForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (m_shown || e->spontaneous()) return;
    m_shown = true;
    FormShow();
}

void MainForm::FormShow() {
    WireWindows();
    media::LoadSounds(2);  // the join click and the fanfare, playable until FormDestroy
    ProbeMusicDevice();
    // The guard closes the start window when the gift cannot be read; the error box then
    // shows why, and the timer never starts.
    const bool loaded = Call([this] {
        try {
            if (!m_loadProblem.empty()) throw std::runtime_error(m_loadProblem);
            m_game->LoadGift(m_giftPath);
        } catch (...) {
            if (QWidget* splash = FindWindow(items::SplashForm)) splash->close();
            throw;
        }
    });
    if (loaded && !m_closeRequested) m_timer1.start();
}

void MainForm::Timer1Timer() {
    if (m_started) Call([this] { m_game->Tick(); });
    if (!m_firstTick) return;
    m_firstTick = false;
    m_timer1.setInterval(1000);
    Call([this] { FirstTick(); });
}

void MainForm::FirstTick() {
    auto* splash = qobject_cast<SplashForm*>(FindWindow(items::SplashForm));
    auto splashButtons = [splash](bool on) {
        if (splash) splash->SetButtonsEnabled(on);
    };
    std::exception_ptr error;
    {
        kit::BusyCursor busy;
        splashButtons(false);
        if (splash) splash->repaint();
        try {
            m_game->StartPuzzle();  // build, scatter, playing; laid out on the play area
            m_started = true;
            m_paintBox->repaint();
            if (FindItem(items::Picture)->isChecked()) ShowOverlay();
        } catch (...) {
            error = std::current_exception();
        }
        if (splash) splash->close();
        splashButtons(true);
    }
    // Play begins when the user leaves the start window, now an ordinary window.
    if (m_started && splash && !m_closeRequested) {
        splash->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        splash->exec();
    }
    if (error) std::rethrow_exception(error);  // the error box, after the clean-up
    if (!m_closeRequested) StartMusic();
}
