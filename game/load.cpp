// game/load.cpp — reading a gift, building its puzzle, the opening and closing messages.
#include <cerrno>
#include <cstring>
#include <fstream>

#include "board/pipeline.h"
#include "game/colour_text.h"
#include "game/font_rule.h"
#include "game/items.h"
#include "game/jigsaw.h"
#include "game/own_file.h"
#include "gift/colour.h"
#include "gift/payload.h"
#include "picture/jpeg_image.h"
#include "util/progress.h"

namespace {

std::ifstream OpenGift(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw gift::EGiftFile("Cannot open file " + path + ": " + std::strerror(errno));
    return file;
}

}  // namespace

std::string TJigsaw::GiftLabelText(std::string_view version) {
    return "This free jigsaw gift was created by Tesselle " + std::string(version) +
           ".  Click on our web site below and download the free demo to see what else the "
           "latest version can do!  Or order the full-version now!";
}

void TJigsaw::ApplyMemo(std::string_view text, std::string_view background,
                        const gift::TFontDescription& font) {
    Screen().SetControlText(items::SplashMemo, text);
    Screen().SetControlColour(items::SplashMemo, ColourTextToBoard(background));
    Screen().SetControlFont(items::SplashMemo, FontFromGift(font));
    // An empty message hides the memo; the start window shrinks by its own layout.
    if (text.empty()) Screen().SetControlVisible(items::SplashMemo, false);
}

void TJigsaw::LoadGift(std::string_view giftPath) {
    OwnFileName = GiftPathToOpen(giftPath);
    std::ifstream file = OpenGift(OwnFileName);
    GiftRecord = gift::ReadRecordTail(file);
    Gift = gift::ParseRecord(GiftRecord);
    if (!Gift.IsValid()) throw gift::EGiftFile(gift::DamagedGiftMessage);

    Screen().SetControlText(items::SplashGiftLab, GiftLabelText(Gift.CreatorVersion));
    ApplyMemo(Gift.OpeningText, Gift.OpeningBackground, Gift.OpeningFont);
    Screen().SetControlText(items::AboutTitleName, Gift.Title);
    Screen().SetControlText(items::AboutCreatorName, Gift.Creator);
    Screen().SetControlText(items::AboutMemo, Gift.Description);
    Screen().SetControlText(items::OrderDistrib, Gift.Creator);

    if (ExtractTune(file).empty()) {
        Screen().CheckItem(items::Music, false);
        Screen().CheckItem(items::SpeedMusic, false);
    }

    FRequestedCount = Gift.PieceCount;
    FIrregularity = Gift.Irregularity;
    FSeed = Gift.Seed;
    FPieceScale = 100;
    CreatorVersionCopy = Gift.CreatorVersion;
    CreatedAtCopy = Gift.CreatedAt;
    FColourDepth = 24;
    Finished = false;
    FJoinedCount = 0;
    ElapsedSeconds = 0;
    CheatCount = 0;
    AutoSolved = false;

    FBoardColour = gift::RecordColourToBoard(Gift.BoardColour);
    Screen().SetControlColour(items::MainBackground, FBoardColour);
    Screen().SetControlNumber(items::PieceSizeScale, 100);
}

std::string TJigsaw::ExtractTune(std::istream& file) {
    FTune.Remove();
    if (Gift.TuneLength <= 0) return {};
    // The stretch is read (and checked against the file) before the file is made.
    const std::vector<std::uint8_t> tune = gift::ReadStretch(file, Gift.TuneOffset, Gift.TuneLength);
    FTune.Create();
    FTune.Append(tune.data(), tune.size());
    FTune.Finish();
    return FTune.Path();
}

void TJigsaw::DecodePicture(std::istream& file, gfx::Bitmap8& target) {
    const std::vector<std::uint8_t> stream =
        gift::ReadStretch(file, Gift.PictureOffset, Gift.PictureLength);
    picture::TJPEGImage jpeg;
    jpeg.SetMaxPixels(MaxPicturePixels);
    jpeg.SetProgressStep(10);
    jpeg.SetOnProgress([this](picture::TCustomJPEGImage&) {
        ProgressCounter += 10;
        util::ShowProgress(std::int16_t(ProgressCounter), 100, util::kStageDecompressing);
    });
    jpeg.LoadFromStream(stream);
    const picture::DecodedPicture& decoded = jpeg.Picture();
    if (decoded.BitsPerPixel() != 8)
        throw picture::EJPEGException("The gift holds no picture");
    target = decoded.Palette8();
}

void TJigsaw::BuildPuzzle() {
    if (!Gift.IsValid()) throw gift::EGiftFile(gift::DamagedGiftMessage);
    std::ifstream file = OpenGift(OwnFileName);
    DecodePicture(file, FPicture);
    PictureCopy = FPicture;
    // Grid, seed, cut, pieces, extraction, strips, colour keys and palette.
    board::BuildPieces(*this, PictureCopy);
}

void TJigsaw::StartPuzzle() {
    BuildPuzzle();
    ScatterPieces();
    SetState(StatePlaying);
    const gfx::Point area = Screen().PlayAreaSize();
    ResizeBoard(area.X, area.Y);
    Screen().InvalidateBoard(BoardArea());
}

void TJigsaw::ShowClosingMessage(bool started) {
    Screen().SetControlText(items::SplashGiftLab,
                            GiftLabelText(started ? Gift.CreatorVersion : std::string()));
    ApplyMemo(Gift.ClosingText, Gift.ClosingBackground, Gift.ClosingFont);
}
