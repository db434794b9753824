// game/build.cpp — the puzzle build: grid, cut, strips, keys, the first layout and board.
#include "game/build.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

#include "gfx/raster.h"
#include "gift/colour.h"
#include "pieces/random.h"

namespace game {

namespace {

// Adds the seconds a stage took to one of the times, when times are wanted.
class StageClock {
public:
    explicit StageClock(double* slot) : FSlot(slot), FStart(std::chrono::steady_clock::now()) {}
    ~StageClock() {
        if (FSlot)
            *FSlot += std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart)
                          .count();
    }

private:
    double* FSlot;
    std::chrono::steady_clock::time_point FStart;
};

double* Slot(TBuildTimes* times, double TBuildTimes::*stage) {
    return times ? &(times->*stage) : nullptr;
}

}  // namespace

void ApplyCutParameters(TPieces& p, const gift::TGiftRecord& record) {
    p.FRequestedCount = record.PieceCount;
    p.FIrregularity = record.Irregularity;
    p.FSeed = record.Seed;
    p.FPieceScale = 100;
}

void BuildPieces(TPieces& p, const gfx::Bitmap8& decoded, TBuildTimes* times,
                 std::vector<std::uint8_t>* cutMap) {
    {
        StageClock clock(Slot(times, &TBuildTimes::Grid));
        p.FPieceCount = p.ChooseGrid(p.FRequestedCount, decoded.Width(), decoded.Height());
        p.FPieceScale = 100;
    }
    {
        StageClock clock(Slot(times, &TBuildTimes::Cut));
        p.SetRandomSeed(p.FSeed);
        p.GenerateCut();
        p.CreatePieces();
    }
    if (cutMap) *cutMap = p.CutMap;
    {
        StageClock clock(Slot(times, &TBuildTimes::Extract));
        p.ExtractPieces();
    }
    {
        StageClock clock(Slot(times, &TBuildTimes::Strips));
        if (&p.FPicture != &decoded) p.FPicture = decoded;
        p.DrawStrips(p.ShapeBuffer);
    }
    {
        StageClock clock(Slot(times, &TBuildTimes::ColourKeys));
        p.ComputeColourKeys(p.FPicture);
    }
    p.FPalette = p.FPicture.Palette();
}

namespace {

// Everything a cut at another scale replaces: the picture and cut sizes, the cut map, the
// strip bits and images, the working picture, every piece (boxes, strip cells, turns)
// and the generator's state. A cut that is refused halfway puts all of it back, so the
// piece set is either wholly at the new scale or wholly as it was.
class ScaleSnapshot {
public:
    explicit ScaleSnapshot(TPieces& p)
        : FSet(p), FPieceScale(p.FPieceScale), FPicWidth(p.FPicWidth), FPicHeight(p.FPicHeight),
          FCellWidth(p.FCellWidth), FCellHeight(p.FCellHeight), FStripWidth(p.FStripWidth),
          FStripHeight(p.FStripHeight), FStripBitsSize(p.FStripBitsSize), FCutMap(p.CutMap),
          FCutMapSize(p.CutMapSize), FShapeBuffer(p.ShapeBuffer),
          FShapeBufferSize(p.ShapeBufferSize), FPicture(p.FPicture),
          FPictureStrip(p.FPictureStrip), FOutlineStrip(p.FOutlineStrip),
          FMaskStrip(p.FMaskStrip), FCellImage(p.FCellImage), FMonoCellImage(p.FMonoCellImage),
          FSeed(p.RandomSeed()) {
        FPieces.reserve(p.FPieceStore.size());
        for (const std::unique_ptr<TFormPiece>& piece : p.FPieceStore) FPieces.push_back(*piece);
    }

    void Restore() {
        TPieces& p = FSet;
        p.FPieceScale = FPieceScale;
        p.FPicWidth = FPicWidth;
        p.FPicHeight = FPicHeight;
        p.FCellWidth = FCellWidth;
        p.FCellHeight = FCellHeight;
        p.FStripWidth = FStripWidth;
        p.FStripHeight = FStripHeight;
        p.FStripBitsSize = FStripBitsSize;
        p.CutMap = std::move(FCutMap);
        p.CutMapSize = FCutMapSize;
        p.ShapeBuffer = std::move(FShapeBuffer);
        p.ShapeBufferSize = FShapeBufferSize;
        p.FPicture = std::move(FPicture);
        p.FPictureStrip = std::move(FPictureStrip);
        p.FOutlineStrip = std::move(FOutlineStrip);
        p.FMaskStrip = std::move(FMaskStrip);
        p.FCellImage = std::move(FCellImage);
        p.FMonoCellImage = std::move(FMonoCellImage);
        for (std::size_t i = 0; i < FPieces.size() && i < p.FPieceStore.size(); ++i)
            *p.FPieceStore[i] = FPieces[i];
        p.SetRandomSeed(FSeed);
    }

private:
    TPieces& FSet;
    std::uint16_t FPieceScale, FPicWidth, FPicHeight, FCellWidth, FCellHeight, FStripWidth,
        FStripHeight;
    std::uint32_t FStripBitsSize;
    std::vector<std::uint8_t> FCutMap;
    std::uint32_t FCutMapSize;
    std::vector<std::uint8_t> FShapeBuffer;
    std::uint32_t FShapeBufferSize;
    gfx::Bitmap8 FPicture;
    gfx::Bitmap32 FPictureStrip;
    gfx::Bitmap1 FOutlineStrip, FMaskStrip;
    gfx::Bitmap32 FCellImage;
    gfx::Bitmap1 FMonoCellImage;
    std::uint32_t FSeed;
    std::vector<TFormPiece> FPieces;
};

}  // namespace

void CutAtScale(TPieces& p, const gfx::Bitmap8& pictureCopy, int percent,
                std::vector<std::uint8_t>* cutMap) {
    if (percent < 1 || percent > 1000)
        throw std::runtime_error("A piece size of " + std::to_string(percent) +
                                 " % is not possible");
    const std::int64_t w = std::int64_t(p.FOrigWidth) * percent / 100;
    const std::int64_t h = std::int64_t(p.FOrigHeight) * percent / 100;
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide)
        throw std::runtime_error("The picture cannot be cut at a piece size of " +
                                 std::to_string(percent) + " %");
    ScaleSnapshot before(p);
    try {
        p.FPieceScale = std::uint16_t(percent);
        p.FPicWidth = std::uint16_t(w);
        p.FPicHeight = std::uint16_t(h);
        p.SetRandomSeed(p.FSeed);
        p.GenerateCut();
        if (cutMap) *cutMap = p.CutMap;
        p.ExtractPieces();
        std::optional<gfx::Bitmap8> working = gfx::Bitmap8::Create(int(w), int(h));
        if (!working)
            throw std::runtime_error("There is not enough memory for the working picture");
        working->Palette() = pictureCopy.Palette();
        gfx::StretchCopy(*working, working->Bounds(), pictureCopy, pictureCopy.Bounds());
        p.FPicture = std::move(*working);
        p.DrawStrips(p.ShapeBuffer);
        p.ResetRotations();
    } catch (...) {
        before.Restore();
        throw;
    }
}

void ScatterPieces(TMove& m, int boardWidth, int boardHeight, TBuildTimes* times) {
    if (boardWidth < 1 || boardHeight < 1 || boardWidth > 32767 || boardHeight > 32767)
        throw std::runtime_error("A board of " + std::to_string(boardWidth) + " x " +
                                 std::to_string(boardHeight) + " pixels is not possible");
    {
        StageClock clock(Slot(times, &TBuildTimes::Scatter));
        m.FBoardWidth = std::int16_t(boardWidth);
        m.FBoardHeight = std::int16_t(boardHeight);
        m.FNextStamp = 0;
        m.Scatter();
        m.FComplete = false;
    }
    StageClock clock(Slot(times, &TBuildTimes::BoardDraw));
    m.RedrawBoard(boardWidth, boardHeight);
}

void BuildFromGift(TMove& m, const std::string& path, int boardWidth, int boardHeight,
                   int percent, bool rotating, TBuildTimes* times, const TPictureDecode& how) {
    TGift gift;
    {
        StageClock clock(Slot(times, &TBuildTimes::Decode));
        gift = ReadGift(path, how);
    }
    const gift::TGiftRecord& record = gift.Record;
    ApplyCutParameters(m, record);
    m.FBoardColour = gift::RecordColourToBoard(record.BoardColour);
    m.FRotating = rotating;
    if (percent == 100) {  // the decoded picture is the working picture: kept once
        m.FPicture = std::move(gift.Picture);
        BuildPieces(m, m.FPicture, times);
    } else {
        BuildPieces(m, gift.Picture, times);
        CutAtScale(m, gift.Picture, percent);
    }
    ScatterPieces(m, boardWidth, boardHeight, times);
}

}  // namespace game
