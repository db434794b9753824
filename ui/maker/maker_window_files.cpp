// ui/maker/maker_window_files.cpp — MakerWindow's handlers: files, Try it, fonts, colours,
// the tune, closing. Each forwards to the document and shows what went wrong.
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>

#include "game/tune_file.h"
#include "gift/colour.h"
#include "media/music_player.h"
#include "tools/maker/make_options.h"
#include "tools/maker/upright_photo.h"
#include "ui/kit/qt_colour.h"
#include "ui/kit/qt_text.h"
#include "ui/maker/background_work.h"
#include "ui/maker/font_choice.h"
#include "ui/maker/maker_window.h"

namespace {

// Carries out the window's commands: each handler asks what it needs in a dialog, hands the result
// to m_document and then refreshes the form or the title. Reading, scaling and writing go through
// RunWithProgress, whose returned text is empty on success and otherwise the reason to show. The
// document takes over an opened file, or learns its new name, only after that work has succeeded.
// OpenPath does not ask about unsaved changes, so the handlers that replace or close a gift call
// MaybeSave first.
const QString kGiftFilter = QObject::tr("Gift file for the installed player (*.tgift)");
const QString kSelfContainedFilter = QObject::tr("Self-contained gift, runs by itself (*)");

QString LocalFileOf(const QMimeData* data) {
    // Accepts exactly one local file: two files, a web link or plain text give an empty string.
    // The drag and the drop both test for that, so they agree on what the window takes.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

// ---- Files ----

bool MakerWindow::OpenPath(const QString& path) {
    // The file is read into this separate object, so a failed read returns false with the gift
    // being edited still in place.
    OpenedFile opened;
    const std::string file = path.toStdString();
    const QString failure = RunWithProgress(this, tr("Opening %1…").arg(QFileInfo(path).fileName()),
                                            [&] { opened = MakerDocument::ReadFile(file); });
    if (!failure.isEmpty()) {
        ShowFailure(tr("Cannot open the file"), failure);
        return false;
    }
    OfferToScaleDown(opened);
    // The tune that is playing belongs to the gift about to be replaced.
    if (m_music) m_music->Stop();
    m_document.Adopt(std::move(opened));
    FillForm();
    return true;
}

// A very large photo makes a gift that is slow to start: the smaller size is offered.
void MakerWindow::OfferToScaleDown(OpenedFile& opened) {
    // Decoded is used without a check, so this may only be called after a successful read.
    const int w = opened.Decoded->Width(), h = opened.Decoded->Height();
    // A gift is never offered a smaller picture, nor is a photo of exactly kQuickPixels. The
    // product is taken in 64 bits because a photo of 50000 × 50000 pixels has 2,500,000,000 of
    // them, more than a 32-bit int holds.
    if (!opened.Draft.GiftPath.empty() || std::int64_t(w) * h <= MakerDocument::kQuickPixels) return;
    const maker::Size2 smaller = maker::ScaledDownSize(w, h, MakerDocument::kQuickPixels);
    QMessageBox box(QMessageBox::Question, tr("Scale the photo down?"),
                    tr("The photo has %1 × %2 pixels. Scaled down to %3 × %4 pixels the puzzle starts "
                       "much sooner and looks the same on a screen.")
                        .arg(w).arg(h).arg(smaller.Width).arg(smaller.Height),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("ScaleDownBox"));
    box.button(QMessageBox::Yes)->setText(tr("&Scale down"));
    box.button(QMessageBox::No)->setText(tr("&Keep the size"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape counts as the No button, so dismissing the box keeps the size.
    if (box.exec() != QMessageBox::Yes) return;
    const QString failure = RunWithProgress(this, tr("Scaling the photo down…"),
                                            [&] { MakerDocument::ScaleDown(opened, MakerDocument::kQuickPixels); });
    // A failure here is only reported: OpenPath goes on and adopts the photo all the same.
    if (!failure.isEmpty()) ShowFailure(tr("The photo keeps its size"), failure);
}

// Everything the work needs (draft, time, player path) is gathered into locals first, so the
// lambda does not touch the window's members. The result matters to the callers: SaveClick and
// SaveAsClick pass it on, and MaybeSave uses it to decide whether the gift may be closed.
bool MakerWindow::SaveTo(const QString& path) {
    const maker::GiftDraft draft = m_document.Draft();  // the work reads its own copy
    const std::string file = path.toStdString();
    const double created = maker::CreatedNow();
    const std::string player = m_playerPath;
    const QString failure = RunWithProgress(this, tr("Saving %1…").arg(QFileInfo(path).fileName()), [&] {
        MakerDocument::WriteFile(file, draft, created, player);
    });
    if (!failure.isEmpty()) {
        ShowFailure(tr("The gift was not saved"), failure);
        return false;
    }
    // Reached only when the file was written, so after a failure the document still counts as
    // unsaved under its old name.
    m_document.SavedAs(file);
    ShowTitle();
    statusBar()->showMessage(tr("Saved %1").arg(path), 5000);
    return true;
}

// The question about unsaved changes comes before the dialog, so Cancel there ends the command
// before a file is chosen.
void MakerWindow::OpenClick() {
    if (!MaybeSave()) return;
    QFileDialog dialog(this, tr("Open a photo or a gift"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Photos and gifts (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG *.tgift)"), tr("All files (*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OpenPath(dialog.selectedFiles().front());
}

// True means the gift is on disk; a cancelled Save As dialog gives false just as a failed write
// does.
bool MakerWindow::SaveClick() {
    const maker::GiftDraft& d = m_document.Draft();
    // Save writes the gift it was opened from or last saved as; a gift made from a photo
    // has no name yet.
    if (d.GiftPath.empty()) return SaveAsClick();
    return SaveTo(QtText(d.GiftPath));
}

bool MakerWindow::SaveAsClick() {
    QFileDialog dialog(this, tr("Save the gift"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setNameFilters({kSelfContainedFilter, kGiftFilter});
    const maker::GiftDraft& d = m_document.Draft();
    QString suggestion = QtText(d.GiftPath);
    if (suggestion.isEmpty() && !d.PicturePath.empty()) {
        const QFileInfo picture(QtText(d.PicturePath));
        // Only the last extension is dropped: beach.day.jpg suggests beach.day-gift in the photo's
        // own folder. Without an extension the name suits the self-contained filter, which is
        // listed first.
        suggestion = picture.dir().filePath(picture.completeBaseName() + QStringLiteral("-gift"));
    }
    if (!suggestion.isEmpty()) dialog.selectFile(suggestion);
    // A gift that already has a gift file's name starts with the matching filter, so saving it
    // again keeps its kind.
    if (maker::NamesGiftFile(d.GiftPath)) dialog.selectNameFilter(kGiftFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    QString path = dialog.selectedFiles().front();
    // The gift-file filter without an extension typed: the name gets it.
    if (dialog.selectedNameFilter() == kGiftFilter && QFileInfo(path).suffix().isEmpty()) {
        // The dialog asked about replacing the name as typed, not the longer one. For "trip" it
        // checked trip, while the file written is trip.tgift, so the question is asked again here
        // for that name.
        path += QStringLiteral(".tgift");
        if (QFileInfo::exists(path) &&
            QMessageBox::question(this, tr("Replace the file?"),
                                  tr("%1 exists already. Replace it?").arg(QFileInfo(path).fileName())) !=
                QMessageBox::Yes)
            return false;
    }
    return SaveTo(path);
}

// Writes the present draft to a temporary gift file and starts the player on it. SavedAs is not
// called, so trying a gift neither names it nor clears its unsaved changes.
void MakerWindow::TryItClick() {
    if (!m_document.CanSave()) return;
    // The folder is deleted with the last shared pointer to it. Both connections below hold a
    // copy, so it lasts as long as the player object; an early return drops the only copy and
    // removes the folder at once.
    auto dir = std::make_shared<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("tesselle-try-XXXXXX")));
    if (!dir->isValid()) {
        ShowFailure(tr("Cannot try the gift"), tr("No temporary folder: %1").arg(dir->errorString()));
        return;
    }
    const std::string file = dir->filePath(QStringLiteral("try.tgift")).toStdString();
    const maker::GiftDraft draft = m_document.Draft();
    const double created = maker::CreatedNow();
    const QString failure = RunWithProgress(this, tr("Preparing the puzzle…"), [&] {
        // The player path stays empty because a .tgift file does not carry the player.
        MakerDocument::WriteFile(file, draft, created, {});
    });
    if (!failure.isEmpty()) {
        ShowFailure(tr("Cannot try the gift"), failure);
        return;
    }
    // Being a child of the window, the process object is destroyed with it, and a player still
    // running is then ended.
    auto* player = new QProcess(this);
    player->setObjectName(QStringLiteral("TryItPlayer"));
    // The temporary gift goes with the player: removed when it ends, or fails to start.
    connect(player, &QProcess::finished, player, [player, dir] { player->deleteLater(); });
    connect(player, &QProcess::errorOccurred, this, [this, player, dir](QProcess::ProcessError error) {
        // A player that fails to start never sends finished, so this handler must do the cleaning
        // up. Other errors, such as a crash, are left to finished, which follows them.
        if (error != QProcess::FailedToStart) return;
        ShowFailure(tr("Cannot try the gift"),
                    tr("The player \"%1\" could not be started: %2").arg(player->program(), player->errorString()));
        player->deleteLater();
    });
    // Started only after both signals are connected, so an early failure is not missed.
    player->start(QtText(m_playerPath), {QtText(file)});
}

// ---- Fonts and colours ----

void MakerWindow::ChooseFont(TextStyle which) {
    const gift::TFontDescription old = m_document.Font(which);
    QFontDialog dialog(QFontOf(old), this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setWindowTitle(tr("Font of the text"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // A typeface the gift names by another name ("Arial", which the desktop resolves to a
    // metric twin) shows under the name the dialog found for it: that is no choice of the
    // user's, and the gift keeps its own name unless another face is picked.
    const QString shown = dialog.currentFont().family();
    if (dialog.exec() != QDialog::Accepted) return;
    gift::TFontDescription chosen = DescriptionOf(dialog.selectedFont(), old);
    // For example, the gift says "Arial" and the dialog opens on "Liberation Sans". Changing only
    // the size leaves the family equal to `shown`, so "Arial" is kept; picking "DejaVu Serif"
    // stores that name.
    if (dialog.selectedFont().family() == shown) chosen.Name = old.Name;
    m_document.SetFont(which, chosen);
    FillForm();
}

void MakerWindow::ChooseTextColour(TextStyle which) {
    // The font holds its colour in the record's form, while the dialog is fed from the board's
    // form, so it is converted on the way in and back again on the way out. Working on a copy of
    // the whole font keeps its typeface and size when it is set again.
    gift::TFontDescription font = m_document.Font(which);
    const QColor colour = QColorDialog::getColor(ToQColor(gift::RecordColourToBoard(font.Colour)), this,
                                                 tr("Colour of the text"), QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour; black is a valid choice and passes.
    if (!colour.isValid()) return;
    font.Colour = gift::BoardColourToRecord(FromQColor(colour));
    m_document.SetFont(which, font);
    FillForm();
}

void MakerWindow::ChooseBackground(TextStyle which) {
    // Backgrounds and the board colour are already in the board's form, so they need no record
    // conversion.
    const QColor colour = QColorDialog::getColor(ToQColor(m_document.Background(which)), this,
                                                 tr("Colour behind the text"), QColorDialog::DontUseNativeDialog);
    if (!colour.isValid()) return;
    m_document.SetBackground(which, FromQColor(colour));
    FillForm();
}

void MakerWindow::ChooseBoardColour() {
    const QColor colour = QColorDialog::getColor(ToQColor(m_document.BoardColour()), this,
                                                 tr("Colour of the play area"), QColorDialog::DontUseNativeDialog);
    if (!colour.isValid()) return;
    m_document.SetBoardColour(FromQColor(colour));
    FillForm();
}

// ---- The tune ----

void MakerWindow::ChooseTuneClick() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Choose a tune"), QString(),
                                                      tr("MIDI tunes (*.mid *.midi *.MID *.MIDI);;All files (*)"),
                                                      nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return;
    try {
        // Stopped before the new file is tried, so the old tune falls silent even when the new one
        // is refused.
        if (m_music) m_music->Stop();
        m_document.SetTune(path.toStdString());
        m_tuneProblem->hide();
    } catch (const std::exception& e) {
        // The player's own reason, beside the tune and in a box.
        m_tuneProblem->setText(QtText(e.what()));
        m_tuneProblem->show();
        ShowFailure(tr("The player cannot play this tune"), QtText(e.what()));
    }
    // Runs after success and failure alike, so the form shows whatever tune the document now
    // holds.
    FillForm();
}

void MakerWindow::PlayTuneClick() {
    // One button both starts and stops. Stopping by hand sets the label here; a tune that runs out
    // sets it through NaturalEnd.
    if (m_music && m_music->IsPlaying()) {
        m_music->Stop();
        m_playTune->setText(tr("Pl&ay"));
        return;
    }
    const maker::GiftDraft& d = m_document.Draft();
    if (d.Tune.empty()) return;
    // Made on the first play and then kept, which is why other handlers test m_music before
    // stopping it. Connecting here, once, avoids a second connection on later plays.
    if (!m_music) {
        m_music = std::make_unique<media::MusicPlayer>();
        connect(m_music.get(), &media::MusicPlayer::NaturalEnd, this, [this] { m_playTune->setText(tr("Pl&ay")); });
    }
    // A failed Open is tried again at the next click.
    if (!m_music->IsOpen() && !m_music->Open()) {
        ShowFailure(tr("Cannot play the tune"), tr("There is no sound output or no MIDI synthesizer on this computer."));
        return;
    }
    // The tune device plays files: a tune from a gift is written out first.
    std::string path = d.TunePath;
    // A TunePath equal to GiftPath names the gift itself, which is no MIDI file, so the tune's
    // bytes are written out instead.
    if (path.empty() || path == d.GiftPath) {
        // Kept in a member because the file must outlast this call while the tune plays. Replacing
        // the earlier one is fine here, since a playing tune has already returned above.
        m_tuneFile = std::make_unique<TuneFile>();
        if (!m_tuneFile->TryWrite(d.Tune.data(), d.Tune.size())) {
            ShowFailure(tr("Cannot play the tune"), QtText(m_tuneFile->Failure()));
            return;
        }
        path = m_tuneFile->Path();
    }
    try {
        m_music->Play(path);
        // Set only after Play has returned, so a tune that throws leaves the button ready to play.
        m_playTune->setText(tr("St&op"));
    } catch (const std::exception& e) {
        ShowFailure(tr("Cannot play the tune"), QtText(e.what()));
    }
}

// ---- Closing, dropping, messages ----

bool MakerWindow::MaybeSave() {
    // True means the caller may drop the present gift, either because nothing would be lost or
    // because the user agreed.
    if (!m_document.IsModified()) return true;
    QMessageBox box(QMessageBox::Question, tr("Save the gift?"),
                    tr("The gift has changes that are not saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("UnsavedBox"));
    box.setInformativeText(tr("Save them before the gift is closed?"));
    box.setDefaultButton(QMessageBox::Save);
    // A gift that cannot be saved leaves Discard and Cancel as the choices.
    if (!m_document.CanSave()) box.button(QMessageBox::Save)->setEnabled(false);
    switch (box.exec()) {
        // Choosing Save is not enough: if the save is cancelled or fails, this is false and the
        // gift stays open.
        case QMessageBox::Save: return SaveClick();
        case QMessageBox::Discard: return true;
        default: return false;
    }
}

void MakerWindow::closeEvent(QCloseEvent* event) {
    if (!MaybeSave()) {
        event->ignore();
        return;
    }
    if (m_music) m_music->Stop();
    event->accept();
}

void MakerWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt would not deliver the drop.
    if (!LocalFileOf(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MakerWindow::dropEvent(QDropEvent* event) {
    // Copied out now, because the event's data is gone by the time the queued call runs.
    const QString path = LocalFileOf(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended: the opening may ask questions and show progress.
    QMetaObject::invokeMethod(this, [this, path] {
        if (MaybeSave()) OpenPath(path);
    }, Qt::QueuedConnection);
}

void MakerWindow::ShowFailure(const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("FailureBox"));
    box.exec();
}
