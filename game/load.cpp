// game/load.cpp — reading a gift, building its puzzle, the opening and closing messages.
#include <fstream>

#include "game/build.h"
#include "game/colour_text.h"
#include "game/early_build.h"
#include "game/font_rule.h"
#include "game/gift_file.h"
#include "game/items.h"
#include "game/jigsaw.h"
#include "game/own_file.h"
#include "gift/colour.h"
#include "util/progress.h"

namespace {

// One progress step of the picture's decode: "Decompressing image: " 10 % further.
void ShowDecodeStep(TJigsaw& game) {
    game.ProgressCounter += 10;
    game.FProgress.Show(std::int16_t(game.ProgressCounter), 100, util::kStageDecompressing);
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
    std::ifstream file = game::OpenGiftFile(OwnFileName);
    game::ReadGiftRecord(file, GiftRecord, Gift);

    ShowOpeningMessage();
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
    // The stretch is read (and checked against the file) before the file is made: a tune
    // outside the file is a damaged gift. A temporary folder that cannot take the tune
    // (missing, full, read-only) costs only the music: the puzzle plays without it.
    const std::vector<std::uint8_t> tune = game::ReadGiftTune(file, Gift);
    if (tune.empty()) return {};
    FTune.TryWrite(tune.data(), tune.size());
    return FTune.Path();
}

void TJigsaw::DecodePicture(std::istream& file, gfx::Bitmap8& target,
                            const std::function<void(int, int)>& onSize) {
    game::TPictureDecode how;
    how.MaxPixels = MaxPicturePixels;
    how.OnSize = onSize;
    how.OnProgress = [this] { ShowDecodeStep(*this); };
    target = game::DecodeGiftPicture(file, Gift, how);
}

void TJigsaw::BuildPuzzle() {
    if (!Gift.IsValid()) throw gift::EGiftFile(gift::DamagedGiftMessage);
    std::ifstream file = game::OpenGiftFile(OwnFileName);
    PictureCopy = {};
    FDrawFromPicture = true;  // the player keeps no picture strip: pieces read the picture
    // Started with the process, the same build may be under way or done already.
    if (game::TakeEarlyBuild(*this, OwnFileName, GiftRecord, MaxPicturePixels,
                             [this] { ShowDecodeStep(*this); }))
        return;
    // Grid, seed, cut, pieces and extraction beside the decode, then strips, colour keys
    // and palette, with the decoded picture as the working picture.
    game::DecodeAndBuildPieces(*this, FPicture, [&](const game::TPictureDecode& watch) {
        game::TPictureDecode how = watch;
        how.MaxPixels = MaxPicturePixels;
        how.OnProgress = [this] { ShowDecodeStep(*this); };
        FPicture = game::DecodeGiftPicture(file, Gift, how);
    }, nullptr, game::TFirstPass::WaitsForTheCut);
}

void TJigsaw::StartPuzzle() {
    BuildPuzzle();
    // The initial scatter lays the pieces out on the play area's current size and draws
    // the whole board; a later change of size arrives as ResizeBoard from the window.
    ScatterPieces();
    SetState(StatePlaying);
    Screen().InvalidateBoard(BoardArea());
    // Said once the build's progress no longer uses the status line.
    if (!FTune.Failure().empty())
        Screen().SetStatus("The puzzle plays without music: " + FTune.Failure());
}

void TJigsaw::ShowOpeningMessage() {
    Screen().SetControlText(items::SplashGiftLab, GiftLabelText(Gift.CreatorVersion));
    ApplyMemo(Gift.OpeningText, Gift.OpeningBackground, Gift.OpeningFont);
}

void TJigsaw::ShowClosingMessage(bool started) {
    Screen().SetControlText(items::SplashGiftLab,
                            GiftLabelText(started ? Gift.CreatorVersion : std::string()));
    ApplyMemo(Gift.ClosingText, Gift.ClosingBackground, Gift.ClosingFont);
}
