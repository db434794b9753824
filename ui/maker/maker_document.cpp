// ui/maker/maker_document.cpp — the gift in the making: fields, files, and the cut's preview.
#include "ui/maker/maker_document.h"

#include <random>

#include "gift/colour.h"
#include "tools/maker/files.h"
#include "tools/maker/gift_maker.h"
#include "tools/maker/make_options.h"
#include "tools/maker/upright_photo.h"
#include "ui/kit/qt_text.h"

// Holds the gift being made and tells its listeners what changed. A setter stores a new value,
// asks for a preview if the cut depends on it, and marks the gift modified. The runner's answers
// come back through OnOutlines and OnBuild, which drop those of older requests. ReadFile,
// ScaleDown and WriteFile work on their arguments and leave the document's fields alone; an opened
// file enters through Adopt, and SavedAs records a finished save.
MakerDocument::MakerDocument(QObject* parent) : QObject(parent), m_draft(maker::NewDraft()) {
    // The new draft is checked too, so CanSave knows about fields nobody has typed in yet.
    for (const maker::TextFieldInfo& f : maker::TextFields())
        m_problems[std::size_t(f.Field)] = QtText(maker::TextFieldProblem(f.Field, m_draft.Record.*f.Member));
    connect(&m_runner, &CutPreviewRunner::outlinesReady, this, &MakerDocument::OnOutlines);
    connect(&m_runner, &CutPreviewRunner::buildChecked, this, &MakerDocument::OnBuild);
}

// ---- Files ----

OpenedFile MakerDocument::ReadFile(const std::string& path) {
    OpenedFile out;
    if (maker::IsGiftFile(path)) {
        out.Draft = maker::DraftFromGift(path);
    } else {
        out.Draft = maker::NewDraft();
        // Upright, as a viewer shows it, and a JPEG: the picture the gift stores.
        out.Draft.Picture = maker::LoadUprightPhoto(path).Jpeg;
        out.Draft.PicturePath = path;
        out.Draft.Record.Title = maker::TitleFromPicture(path);
    }
    // Decoded before the open document is touched; Adopt takes the draft and its bitmap together.
    out.Decoded = std::make_shared<const gfx::Bitmap8>(
        maker::DecodeInputPicture(out.Draft.Picture, path));
    return out;
}

void MakerDocument::ScaleDown(OpenedFile& file, std::int64_t maxPixels) {
    maker::Photo photo;
    photo.Jpeg = file.Draft.Picture;
    photo.Width = file.Decoded->Width();
    photo.Height = file.Decoded->Height();
    maker::Bytes smaller = maker::ScalePhotoDown(photo, maxPixels).Jpeg;
    // The bitmap is decoded from the smaller JPEG itself, so the preview is cut from the picture
    // that will be stored. Both steps that may fail come before the file is changed.
    auto decoded = std::make_shared<const gfx::Bitmap8>(maker::DecodeInputPicture(smaller, file.Draft.PicturePath));
    file.Draft.Picture = std::move(smaller);  // both or neither
    file.Decoded = std::move(decoded);
}

void MakerDocument::WriteFile(const std::string& path, const maker::GiftDraft& draft, double createdAt,
                              const std::string& playerPath) {
    // A path that names a gift file gets the gift alone: the player's path is left empty and no
    // player is read. Otherwise the player's bytes go into the output as well.
    const bool payloadOnly = maker::NamesGiftFile(path);
    const std::string player = payloadOnly ? std::string() : playerPath;
    maker::CheckWritableTarget(path);
    // The picture, tune and player files the gift is made from are the user's: never
    // replaced. The gift it was opened from is not among them: its bytes are held here,
    // and saving it again is what Save means.
    std::vector<maker::NamedInput> inputs = {{player, "the player"}};
    if (draft.PicturePath != draft.GiftPath) inputs.push_back({draft.PicturePath, "the picture"});
    if (draft.TunePath != draft.GiftPath) inputs.push_back({draft.TunePath, "the tune"});
    // This must stay ahead of WriteGift, which would otherwise replace an input before it was
    // noticed. A gift made from a photo and not yet saved has an empty GiftPath, so the photo is
    // on the list.
    maker::CheckOutputIsNoInput(path, inputs);
    maker::Bytes playerBytes;
    if (!payloadOnly) playerBytes = maker::ReadWholeFile(player, "the player");
    maker::WriteGift(path, maker::InputsOf(draft, std::move(playerBytes), createdAt));
}

void MakerDocument::Adopt(OpenedFile file) {
    m_draft = std::move(file.Draft);
    m_decoded = std::move(file.Decoded);
    for (const maker::TextFieldInfo& f : maker::TextFields())
        m_problems[std::size_t(f.Field)] = QtText(maker::TextFieldProblem(f.Field, m_draft.Record.*f.Member));
    // The last picture's image, grid and refusal are cleared, so none of them shows for the new
    // one while its cut is computed.
    m_preview = {};
    m_grid.clear();
    m_refusal.clear();
    m_checked = false;
    // The new request also raises the latest number, so answers still on their way for the former
    // picture are dropped.
    AskPreview();
    m_modified = false;  // opened as it is: nothing to save until it changes
    emit modifiedChanged(false);
    emit changed();
}

void MakerDocument::SavedAs(const std::string& path) {
    // Set even when nothing was modified, since a save under another name moves the gift to that
    // path.
    m_draft.GiftPath = path;
    if (m_modified) {
        m_modified = false;
        emit modifiedChanged(false);
    }
}

QSize MakerDocument::PictureSize() const {
    return m_decoded ? QSize(m_decoded->Width(), m_decoded->Height()) : QSize();
}

// ---- Fields ----

void MakerDocument::Touch() {
    // modifiedChanged goes out at the first change only, changed at each one.
    if (!m_modified) {
        m_modified = true;
        emit modifiedChanged(true);
    }
    emit changed();
}

maker::CutSettings MakerDocument::Cut() const {
    const gift::TGiftRecord& g = m_draft.Record;
    return {g.PieceCount, g.Irregularity, g.Seed};
}

void MakerDocument::SetPieces(int pieces) {
    // An equal value must not mark the gift modified or start the cut again.
    if (pieces == m_draft.Record.PieceCount) return;
    // The record holds 16 bits, so the caller keeps the number within 0 to 65535.
    m_draft.Record.PieceCount = std::uint16_t(pieces);
    // Asked before Touch, so listeners to changed already find CanSave false for the unchecked
    // cut.
    AskPreview();
    Touch();
}

void MakerDocument::SetIrregularity(int irregularity) {
    if (irregularity == m_draft.Record.Irregularity) return;
    m_draft.Record.Irregularity = std::uint16_t(irregularity);
    AskPreview();
    Touch();
}

void MakerDocument::SetSeed(std::uint32_t seed) {
    if (seed == m_draft.Record.Seed) return;
    m_draft.Record.Seed = seed;
    AskPreview();
    Touch();
}

void MakerDocument::NewSeed() { SetSeed(std::random_device{}()); }

QString MakerDocument::SetText(maker::TextField field, const QString& typed) {
    const maker::TextFieldInfo& f = maker::InfoOf(field);
    // Compared in its stored form: typing that comes to the same stored text changes nothing, and
    // the problem found earlier still holds.
    const std::string stored = maker::StoredText(field, typed.toStdString());
    QString& problem = m_problems[std::size_t(field)];
    if (stored != m_draft.Record.*f.Member) {
        m_draft.Record.*f.Member = stored;
        // Renewed before Touch, so a listener that calls TextProblem or CanSave gets the answer
        // for the new text.
        problem = QtText(maker::TextFieldProblem(field, stored));
        Touch();
    }
    return problem;
}

QString MakerDocument::TypedText(maker::TextField field) const {
    return QtText(maker::TypedText(m_draft.Record.*maker::InfoOf(field).Member));
}

QString MakerDocument::TextProblem(maker::TextField field) const { return m_problems[std::size_t(field)]; }

long MakerDocument::TextLength(maker::TextField field) const {
    return maker::StoredLength(m_draft.Record.*maker::InfoOf(field).Member);
}

gift::TFontDescription& MakerDocument::FontRef(TextStyle which) {
    return which == TextStyle::Opening ? m_draft.Record.OpeningFont : m_draft.Record.ClosingFont;
}

const gift::TFontDescription& MakerDocument::Font(TextStyle which) const {
    return which == TextStyle::Opening ? m_draft.Record.OpeningFont : m_draft.Record.ClosingFont;
}

void MakerDocument::SetFont(TextStyle which, const gift::TFontDescription& font) {
    if (FontRef(which) == font) return;
    FontRef(which) = font;
    Touch();
}

std::string& MakerDocument::BackgroundRef(TextStyle which) {
    return which == TextStyle::Opening ? m_draft.Record.OpeningBackground : m_draft.Record.ClosingBackground;
}

void MakerDocument::SetBackground(TextStyle which, std::uint32_t rgb) {
    const std::string text = maker::BackgroundText(rgb);
    // Compared as text, the form in which the record keeps a background.
    if (BackgroundRef(which) == text) return;
    BackgroundRef(which) = text;
    Touch();
}

std::uint32_t MakerDocument::Background(TextStyle which) const {
    return maker::BackgroundRgb(which == TextStyle::Opening ? m_draft.Record.OpeningBackground
                                                            : m_draft.Record.ClosingBackground);
}

void MakerDocument::SetBoardColour(std::uint32_t rgb) {
    // The mask drops the top byte, 0xFF102030 becoming 0x102030, before the colour is put into the
    // record's form.
    const std::uint32_t dword = gift::BoardColourToRecord(rgb & 0xFFFFFFu);
    if (dword == m_draft.Record.BoardColour) return;
    m_draft.Record.BoardColour = dword;
    // The outlines are made without the board colour, so only a scattered start needs a new image.
    if (m_board) AskPreview();
    Touch();
}

std::uint32_t MakerDocument::BoardColour() const {
    return gift::RecordColourToBoard(m_draft.Record.BoardColour);
}

void MakerDocument::SetTune(const std::string& path) {
    // Read and checked in a local first; a refused file throws and leaves the old tune in place.
    maker::Bytes tune = maker::ReadWholeFile(path, "the tune");
    if (const std::string refusal = maker::TuneRefusal(tune, path); !refusal.empty())
        throw std::runtime_error(refusal);
    m_draft.Tune = std::move(tune);
    m_draft.TunePath = path;
    // There is no test for the same path, as the file's contents may have changed since it was
    // last read.
    Touch();
}

void MakerDocument::RemoveTune() {
    if (m_draft.Tune.empty()) return;
    m_draft.Tune.clear();
    m_draft.TunePath.clear();
    Touch();
}

// ---- Preview ----

void MakerDocument::SetPreviewSize(QSize devicePixels) {
    // An empty size is ignored and the last useful one kept. A size that comes before any picture
    // is stored for the first request.
    if (devicePixels == m_view || devicePixels.isEmpty()) return;
    m_view = devicePixels;
    AskPreview();
}

void MakerDocument::SetScatteredStart(std::optional<QSize> board) {
    // This chooses what the preview shows and is no part of the gift, so Touch is not called.
    if (board == m_board) return;
    m_board = board;
    AskPreview();
}

void MakerDocument::AskPreview() {
    if (!m_decoded) return;
    // Saving is held back from here until the build of this very request has answered.
    m_checked = false;
    CutPreviewRunner::Request r;
    r.Picture = m_decoded;
    r.Settings = Cut();
    r.View = m_view;
    if (m_board) r.Board = std::make_pair(m_board->width(), m_board->height());
    r.BoardColour = BoardColour();
    m_runner.Ask(r);
    // Sent before any result exists, because the checked state has already changed.
    emit previewChanged();
}

void MakerDocument::OnOutlines(quint64 number, const QImage& image, const QString& grid,
                               const QString& refusal) {
    if (number != m_runner.Latest()) return;  // a newer change is on its way
    // With a scattered start wanted, the outlines do not replace the image, as the build will
    // bring the board. A refusal does replace it, with the null image that comes with it.
    if (!m_board || !refusal.isEmpty()) m_preview = image;
    m_grid = grid;
    m_refusal = refusal;
    emit previewChanged();
}

void MakerDocument::OnBuild(quint64 number, const QString& refusal, const QImage& board) {
    if (number != m_runner.Latest()) return;
    m_refusal = refusal;
    // Only the whole build sets this; outlines alone do not allow a save.
    m_checked = true;
    // Without a board the outlines stay as the preview.
    if (m_board && refusal.isEmpty()) m_preview = board;
    emit previewChanged();
}

bool MakerDocument::CanSave() const {
    // Saving needs a decoded picture, a finished check of the current cut, no refusal, and no
    // problem in the text fields; a single non-empty entry is enough to stop it.
    if (!m_decoded || !m_checked || !m_refusal.isEmpty()) return false;
    for (const QString& p : m_problems)
        if (!p.isEmpty()) return false;
    return true;
}
