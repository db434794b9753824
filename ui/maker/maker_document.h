// ui/maker/maker_document.h — MakerDocument, the gift being made in the maker's window.
//
// Not a widget: it holds the draft (picture and tune bytes, every record field), the
// decoded picture, what the player says of the cut, and whether the gift has changed
// since it was opened or saved. The window's controls forward every edit here; every
// rule is the command-line maker's (tools/maker/gift_draft.h, gift_maker.h). The cut's
// preview is computed by a CutPreviewRunner off the window's thread; slow file work
// (reading and decoding a picture, writing a gift) is done by static functions that run
// on any thread, and the window shows progress meanwhile.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "gfx/bitmap.h"
#include "tools/maker/gift_draft.h"
#include "ui/maker/cut_preview_runner.h"

enum class TextStyle { Opening, Closing };

// What opening a file gives, made on any thread: the draft and its decoded picture.
struct OpenedFile {
    maker::GiftDraft Draft;
    std::shared_ptr<const gfx::Bitmap8> Decoded;
};

class MakerDocument : public QObject {
    Q_OBJECT
public:
    explicit MakerDocument(QObject* parent = nullptr);

    // ---- Files (any thread: they touch no document) ----
    // A picture (its record fields from make's defaults, the title from its name) or a
    // gift (every field from its record). Throws std::exception with the message to show.
    static OpenedFile ReadFile(const std::string& path);
    // A photo this large is offered to be scaled down to it: the player cuts it quickly.
    static constexpr std::int64_t kQuickPixels = 8'000'000;
    // The photo of `file` scaled down to at most maxPixels, and decoded again.
    static void ScaleDown(OpenedFile& file, std::int64_t maxPixels);
    // Writes the gift: a gift file when the name ends in .tgift, else a self-contained
    // gift with `playerPath`'s player in front. Throws with the reason; an existing file
    // stays as it was on every failure.
    static void WriteFile(const std::string& path, const maker::GiftDraft& draft, double createdAt,
                          const std::string& playerPath);

    // ---- The document (the window's thread) ----
    void Adopt(OpenedFile file);  // after ReadFile; the document is then unchanged
    void SavedAs(const std::string& path);
    const maker::GiftDraft& Draft() const { return m_draft; }
    bool HasPicture() const { return m_decoded != nullptr; }
    QSize PictureSize() const;
    bool IsModified() const { return m_modified; }

    // Cut settings.
    void SetPieces(int pieces);
    void SetIrregularity(int irregularity);
    void SetSeed(std::uint32_t seed);
    void NewSeed();
    maker::CutSettings Cut() const;
    // Texts: the typed text is kept as the record stores it; the answer is the record
    // writer's refusal (empty when it fits), which also keeps Save disabled.
    QString SetText(maker::TextField field, const QString& typed);
    QString TypedText(maker::TextField field) const;
    QString TextProblem(maker::TextField field) const;
    long TextLength(maker::TextField field) const;
    // Fonts and colours (0x00RRGGBB).
    void SetFont(TextStyle which, const gift::TFontDescription& font);
    const gift::TFontDescription& Font(TextStyle which) const;
    void SetBackground(TextStyle which, std::uint32_t rgb);
    std::uint32_t Background(TextStyle which) const;
    void SetBoardColour(std::uint32_t rgb);
    std::uint32_t BoardColour() const;
    // The tune: throws with the player's reason for a tune it would refuse.
    void SetTune(const std::string& path);
    void RemoveTune();
    bool HasTune() const { return !m_draft.Tune.empty(); }

    // ---- The cut's preview ----
    void SetPreviewSize(QSize devicePixels);
    void SetScatteredStart(std::optional<QSize> board);
    const QImage& Preview() const { return m_preview; }
    const QString& GridText() const { return m_grid; }
    // The player's message for a cut it refuses; empty while it is checked or fine.
    const QString& CutRefusal() const { return m_refusal; }
    bool CutChecked() const { return m_checked; }
    // A picture, a cut the player accepts, and texts the record holds.
    bool CanSave() const;

signals:
    void changed();          // any field, the tune or the picture
    void previewChanged();   // Preview, GridText, CutRefusal or CutChecked
    void modifiedChanged(bool modified);

private:
    void Touch();            // a field changed: modified, previews follow
    void AskPreview();
    void OnOutlines(quint64 number, const QImage& image, const QString& grid, const QString& refusal);
    void OnBuild(quint64 number, const QString& refusal, const QImage& board);
    gift::TFontDescription& FontRef(TextStyle which);
    std::string& BackgroundRef(TextStyle which);

    maker::GiftDraft m_draft;
    std::shared_ptr<const gfx::Bitmap8> m_decoded;
    bool m_modified = false;
    QSize m_view{800, 600};
    std::optional<QSize> m_board;
    QImage m_preview;
    QString m_grid, m_refusal;
    bool m_checked = false;
    std::array<QString, 5> m_problems;
    CutPreviewRunner m_runner;
};
