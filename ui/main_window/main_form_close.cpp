// ui/main_window/main_form_close.cpp — closing the main window: the closing message, then the end.
//
// A close can arrive while the game is still inside a call that runs a loop of its own:
// the solver letting events run, a modal dialog, a pop-up menu. Then nothing is torn down
// at once: LetEventsRun starts answering false, open dialogs and menus are closed, and the
// close is carried out when the outermost call into the game has returned (Call() sees to
// that). The closing message is shown once; the game object goes only when the window is
// destroyed, after every loop that used it has returned.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMenu>

#include "ui/main_window/main_form.h"
#include "ui/dialogs/splash_form.h"

#include "media/music_player.h"
#include "media/sound_effects.h"

void MainForm::closeEvent(QCloseEvent* e) {
    if (m_closingDone) {  // FormClose has run: this close is final
        e->accept();
        return;
    }
    m_closeRequested = true;
    if (m_callDepth > 0 || m_inFormClose) {
        // Inside a call, or the closing window is up: end the loops and come back later.
        EndNestedLoops();
        e->ignore();
        return;
    }
    m_inFormClose = true;
    Call([this] { FormClose(); });
    m_inFormClose = false;
    m_closingDone = true;
    e->accept();
    emit Finished();
}

void MainForm::CloseForSignal() {
    m_closeForSignal = true;
    if (m_inFormClose) EndNestedLoops();  // the closing message is up: end it
    else close();
}

void MainForm::EndNestedLoops() {
    if (m_game) m_game->StopAutoSolve();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // Modal windows (dialogs, message boxes, the start window) end as if cancelled.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (!dialog->isVisible()) break;
            dialog->reject();
        } else {
            modal->close();
        }
        if (QApplication::activeModalWidget() == modal) break;  // it would not go
    }
}

void MainForm::FormClose() {
    if (FindItem(items::Music)->isChecked()) StopMusic();
    // A fresh start window, owned by this window, shows the closing message.
    delete FindWindow(items::SplashForm);
    auto* closing = new SplashForm(this);
    closing->hide();
    closing->MakeClosingVariant();
    WireSplash(closing);  // its Order button opens the order form, as the start window's does
    m_game->ShowClosingMessage(m_started);
    closing->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (!m_closeForSignal) closing->exec();
    delete closing;
    m_timer1.stop();
    m_game->StopAutoSolve();
    m_started = false;
}

void MainForm::FormDestroy() {
    // The game object deletes the temporary tune file as it goes.
    if (m_music) m_music->Stop();
    m_game.reset();
    media::FreeSounds();
}
