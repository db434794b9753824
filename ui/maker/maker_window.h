// ui/maker/maker_window.h — MakerWindow, the gift maker's main window.
//
// Read left to right: the picture with the cut drawn on it; the cut's settings, the
// texts, fonts, colours and the tune; the start and closing windows as the recipient
// will see them. File: Open (a photo or a gift), Save, Save As (a self-contained gift or
// a .tgift gift file), Try it (the real player on a temporary gift file), Quit. A picture
// or gift dropped on the window opens. The window is thin: every edit goes to its
// MakerDocument, which holds the gift and applies the command-line maker's rules.
//
// Controls and actions carry object names (Pieces, PiecesSlider, GridText, CutProblem,
// Irregularity, Seed, NewSeed, ScatteredStart, BoardWidth, BoardHeight, Title, Creator,
// Description, OpeningText, ClosingText with <Name>Limit and <Name>Problem, the font and
// colour buttons, ChooseTune, PlayTune, RemoveTune, TuneProblem, StartPreview,
// ClosingPreview; FileOpen, FileSave, FileSaveAs, TryIt, FileQuit) for the tests.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <string>

#include "tools/maker/gift_draft.h"
#include "ui/maker/maker_document.h"

class CutView;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class QTemporaryDir;
class QVBoxLayout;
class QWidget;
class TuneFile;
namespace media {
class MusicPlayer;
}

class MakerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MakerWindow(QWidget* parent = nullptr);
    ~MakerWindow() override;

    MakerDocument& Document() { return m_document; }
    // Opens a picture or a gift; a failure is shown in a message box. True when opened.
    bool OpenPath(const QString& path);
    // Writes the gift to `path` (a .tgift name gives a gift file); a failure is shown in
    // a message box. True when saved.
    bool SaveTo(const QString& path);
    // The player that self-contained gifts are made from and that Try it runs.
    void SetPlayerPath(const std::string& path) { m_playerPath = path; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // ---- Building the window (maker_window.cpp) ----
    void MakeActions();
    QWidget* MakeSettings();
    QWidget* MakeCutGroup();
    QWidget* MakeTextsGroup();
    QWidget* MakeLooksGroup();
    QWidget* MakeTuneGroup();
    QWidget* MakePreviews();
    void AddTextField(QVBoxLayout* column, maker::TextField field, const QString& label, const QString& tip);
    // ---- Following the document ----
    void FillForm();
    void ShowTextState(maker::TextField field);
    void ShowCutState();
    void ShowTitle();
    void SchedulePreviews();
    void RenderPreviews();
    void SetSwatch(QPushButton* button, std::uint32_t rgb);
    // ---- Handlers (maker_window_files.cpp) ----
    void OpenClick();
    bool SaveClick();
    bool SaveAsClick();
    void TryItClick();
    void ChooseTuneClick();
    void PlayTuneClick();
    void ChooseFont(TextStyle which);
    void ChooseTextColour(TextStyle which);
    void ChooseBackground(TextStyle which);
    void ChooseBoardColour();
    bool MaybeSave();
    void OfferToScaleDown(OpenedFile& opened);
    void ShowFailure(const QString& title, const QString& message);

    MakerDocument m_document;
    std::string m_playerPath;
    CutView* m_cutView = nullptr;
    QAction* m_saveAction = nullptr;
    QAction* m_saveAsAction = nullptr;
    QAction* m_tryAction = nullptr;
    QSpinBox* m_pieces = nullptr;
    QSlider* m_piecesSlider = nullptr;
    QLabel* m_gridText = nullptr;
    QLabel* m_cutProblem = nullptr;
    QSpinBox* m_irregularity = nullptr;
    QLineEdit* m_seed = nullptr;
    QCheckBox* m_scattered = nullptr;
    QSpinBox* m_boardWidth = nullptr;
    QSpinBox* m_boardHeight = nullptr;
    std::array<QWidget*, 5> m_textEdits{};
    std::array<QLabel*, 5> m_textLimits{};
    std::array<QLabel*, 5> m_textProblems{};
    QPushButton* m_boardColour = nullptr;
    std::array<QPushButton*, 2> m_textColour{};
    std::array<QPushButton*, 2> m_background{};
    QLabel* m_tuneName = nullptr;
    QLabel* m_tuneProblem = nullptr;
    QPushButton* m_playTune = nullptr;
    QPushButton* m_removeTune = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_tryButton = nullptr;
    QLabel* m_startPreview = nullptr;
    QLabel* m_closingPreview = nullptr;
    QTimer* m_previewTimer = nullptr;
    gift::TGiftRecord m_previewed;  // the record the start window previews show
    bool m_filling = false;
    std::unique_ptr<media::MusicPlayer> m_music;
    std::unique_ptr<TuneFile> m_tuneFile;  // a gift's tune written out to be played
};
