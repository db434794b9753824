// ui/main_window/main_form_music.cpp — the sound switch and the gift's tune.
//
// The tune device is probed when the window is first shown; without one, music is off
// for the whole run and says nothing. The tune plays from the temporary file gift loading
// wrote, and starts again each time it has played to its end by itself; a stop (by the
// user, a new start, or closing) never brings it back.
#include <QAction>
#include <QFileInfo>
#include <QMessageBox>

#include "media/music_player.h"
#include "ui/kit/dialog_kit.h"
#include "ui/main_window/main_form.h"

void MainForm::ProbeMusicDevice() {
    m_music = std::make_unique<media::MusicPlayer>();
    connect(m_music.get(), &media::MusicPlayer::NaturalEnd, this, [this] { MediaPlayer1Notify(); });
    if (m_music->Open()) return;
    QAction* music = FindItem(items::Music);  // SpeedMusic shares it
    music->setChecked(false);
    music->setEnabled(false);
}

void MainForm::StartMusic() {
    if (!FindItem(items::Music)->isChecked() || !m_music) return;
    const std::string& tune = m_game->TuneFileName();
    if (!tune.empty() && QFileInfo::exists(QString::fromStdString(tune))) {
        m_music->Stop();
        m_music->Play(tune);  // a device or file error goes to the error box
        return;
    }
    FindItem(items::Music)->setChecked(false);
    Inform(QStringLiteral("No music was included in this jigsaw gift file."));
}

void MainForm::StopMusic() {
    if (m_music) m_music->Stop();
}

void MainForm::MediaPlayer1Notify() {
    if (m_closeRequested) return;
    Call([this] { StartMusic(); });
}

void MainForm::MusicClick() {
    QAction* music = FindItem(items::Music);
    music->setChecked(!music->isChecked());
    if (music->isChecked()) StartMusic();
    else StopMusic();
}

void MainForm::Inform(const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok, this);
    box.setObjectName("InformBox");
    dialogs::DressMessageBox(box, QStringLiteral("information"));
    box.exec();
}
