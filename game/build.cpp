// game/build.cpp — the puzzle build: grid, cut, strips, keys, the first layout and board.
#include "game/build.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "game/cut_memory_gate.h"
#include "gfx/parallel.h"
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

namespace {

// Grid, seed, cut, pieces and extraction of a width x height picture at 100 %.
void CutPieces(TPieces& p, int width, int height, TBuildTimes* times,
               std::vector<std::uint8_t>* cutMap, const std::function<void()>& mapShrinking = {}) {
    {
        StageClock clock(Slot(times, &TBuildTimes::Grid));
        p.FPieceCount = p.ChooseGrid(p.FRequestedCount, width, height);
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
        p.ExtractPieces(mapShrinking);
    }
}

// The working picture, the strips, the colour keys and the palette of a cut piece set.
// Without `keepBits` the strip bits are freed once the 1-bit strips hold them: only the
// inspector reads ShapeBuffer after the strips are made.
void DrawPieceImages(TPieces& p, const gfx::Bitmap8& decoded, TBuildTimes* times,
                     bool keepBits) {
    {
        StageClock clock(Slot(times, &TBuildTimes::Strips));
        if (&p.FPicture != &decoded) p.FPicture = decoded;
        if (keepBits) {
            p.DrawStrips(p.ShapeBuffer);
        } else {
            p.ShapeBufferSize = 0;
            p.DrawStrips(std::move(p.ShapeBuffer));
        }
    }
    {
        StageClock clock(Slot(times, &TBuildTimes::ColourKeys));
        p.ComputeColourKeys(p.FPicture);
    }
    p.FPalette = p.FPicture.Palette();
}

// What grid, cut, extraction and the strips set on a piece set, taken out of it before
// they run beside a decode and put back when the decode fails: the piece set is then as
// the failed build found it, as when the cut runs after the decode.
class CutSnapshot {
public:
    explicit CutSnapshot(TPieces& p)
        : FSet(p), FSizes{p.FOrigWidth, p.FOrigHeight, p.FPicWidth, p.FPicHeight, p.FCols,
                          p.FRows, p.FPieceCount, p.FPieceScale, p.FCellWidth, p.FCellHeight,
                          p.FStripWidth, p.FStripHeight},
          FStripBitsSize(p.FStripBitsSize), FCutMapSize(p.CutMapSize),
          FShapeBufferSize(p.ShapeBufferSize), FSeed(p.RandomSeed()),
          FPieceArray(p.FPieceArray) {
        Exchange();
    }

    void Restore() {
        TPieces& p = FSet;
        std::uint16_t* sizes[] = {&p.FOrigWidth, &p.FOrigHeight, &p.FPicWidth, &p.FPicHeight,
                                  &p.FCols, &p.FRows, &p.FPieceCount, &p.FPieceScale,
                                  &p.FCellWidth, &p.FCellHeight, &p.FStripWidth,
                                  &p.FStripHeight};
        for (std::size_t i = 0; i < FSizes.size(); ++i) *sizes[i] = FSizes[i];
        p.FStripBitsSize = FStripBitsSize;
        p.CutMapSize = FCutMapSize;
        p.ShapeBufferSize = FShapeBufferSize;
        p.SetRandomSeed(FSeed);
        Exchange();  // the cut's containers out, the earlier ones back
        p.FPieceArray = FPieceArray;
    }

private:
    void Exchange() {
        FSet.CutMap.swap(FCutMap);
        FSet.ShapeBuffer.swap(FShapeBuffer);
        FSet.FPieceStore.swap(FPieceStore);
        FSet.FPieces.swap(FPieces);
        FSet.FZOrder.swap(FZOrder);
        std::swap(FSet.FPictureStrip, FPictureStrip);
        std::swap(FSet.FIndexStrip, FIndexStrip);
        std::swap(FSet.FOutlineStrip, FOutlineStrip);
        std::swap(FSet.FMaskStrip, FMaskStrip);
    }

    TPieces& FSet;
    std::array<std::uint16_t, 12> FSizes;
    std::uint32_t FStripBitsSize, FCutMapSize, FShapeBufferSize, FSeed;
    TFormPiece** FPieceArray;
    std::vector<std::uint8_t> FCutMap, FShapeBuffer;
    std::vector<std::unique_ptr<TFormPiece>> FPieceStore;
    TPieceList FPieces, FZOrder;
    gfx::Bitmap32 FPictureStrip;
    gfx::Bitmap8 FIndexStrip;
    gfx::Bitmap1 FOutlineStrip, FMaskStrip;
};

}  // namespace

void BuildPieces(TPieces& p, const gfx::Bitmap8& decoded, TBuildTimes* times,
                 std::vector<std::uint8_t>* cutMap) {
    CutPieces(p, decoded.Width(), decoded.Height(), times, cutMap);
    DrawPieceImages(p, decoded, times, true);
}

namespace {

// The decoded rows, handed from the decode to the thread beside it. The decode says how
// many rows are done; the thread waits for the rows a grid row of strips needs, reads
// them, and says when it is done reading. The decode's last word (End) waits until no
// read is under way: the rows may go away after it.
class RowFeed {
public:
    void Rows(const gfx::Bitmap8& picture, int rows) {
        if (rows < 0) return End();
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            if (!FView.Bits) FView = TPieces::PictureRows(picture);
            FRows = rows;
        }
        FChanged.notify_all();
    }
    void End() {
        std::unique_lock<std::mutex> lock(FMutex);
        FEnded = true;
        FChanged.notify_all();
        FChanged.wait(lock, [this] { return !FReading; });
    }
    // Waits until `rows` rows are done: false once the feed has ended. After true the
    // rows in `view` may be read until Done().
    bool Wait(int rows, TPieces::TPictureRows& view) {
        std::unique_lock<std::mutex> lock(FMutex);
        FChanged.wait(lock, [&] { return FEnded || FRows >= rows; });
        if (FEnded) return false;
        FReading = true;
        view = FView;
        return true;
    }
    void Done() {
        {
            const std::lock_guard<std::mutex> lock(FMutex);
            FReading = false;
        }
        FChanged.notify_all();
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    TPieces::TPictureRows FView;
    int FRows = 0;
    bool FEnded = false, FReading = false;
};

// On the thread beside the decode, once the cut is done: the strips made, and their grid
// rows drawn in order as the decode's rows reach them. Returns how many were drawn. A
// piece set that draws from the picture has no grid row to draw: it is done at once.
int DrawStripsBeside(TPieces& p, RowFeed& feed) {
    p.ShapeBufferSize = 0;
    p.PrepareStrips(p.ShapeBuffer, &p.ShapeBuffer);
    if (p.FDrawFromPicture) return p.StripGridRows();
    int drawn = 0;
    for (const int rows = p.StripGridRows(); drawn < rows; ++drawn) {
        TPieces::TPictureRows view;
        if (!feed.Wait(p.GridRowBottom(drawn), view)) break;
        const bool fits = view.Width == p.FPicWidth && view.Height == p.FPicHeight;
        if (fits) p.DrawStripGridRow(view, drawn);
        feed.Done();
        if (!fits) break;  // left to the drawing after the decode, which says why
    }
    return drawn;
}

// The grid rows of strips from `first` on, from the whole working picture; then the
// strips' palette and progress, the colour keys and the palette.
void FinishPieceImages(TPieces& p, int first, TBuildTimes* times) {
    {
        StageClock clock(Slot(times, &TBuildTimes::Strips));
        if (p.FPicture.Width() != p.FPicWidth || p.FPicture.Height() != p.FPicHeight)
            throw std::runtime_error("The working picture does not match the cut");
        const TPieces::TPictureRows picture = TPieces::PictureRows(p.FPicture);
        gfx::ParallelFor(p.StripGridRows() - first,
                         [&](int i) { p.DrawStripGridRow(picture, first + i); });
        p.FinishStrips();
    }
    {
        StageClock clock(Slot(times, &TBuildTimes::ColourKeys));
        p.ComputeColourKeys(p.FPicture);
    }
    p.FPalette = p.FPicture.Palette();
}

}  // namespace

void DecodeAndBuildPieces(TPieces& p, gfx::Bitmap8& picture, const PictureDecoder& decode,
                          TBuildTimes* times, TFirstPass firstPass) {
    std::vector<TPieces::THeldReport> held;
    std::vector<TPieces::THeldReport>* const outer = p.FHeldReports;
    std::exception_ptr cutError;
    std::optional<CutSnapshot> before;
    CutMemoryGate gate;
    std::thread beside;
    RowFeed feed;
    int stripRowsBeside = -1;  // -1: the strips were not begun beside the decode
    TPictureDecode watch;
    watch.OnSize = [&](int width, int height) {
        before.emplace(p);
        p.FHeldReports = &held;
        gate.Close();
        try {
            beside = std::thread([&, width, height] {
                const gfx::OneThreadHere alone;  // the decode keeps the other processors
                try {
                    {
                        struct OpenOnExit {
                            CutMemoryGate& Gate;
                            ~OpenOnExit() { Gate.Open(); }
                        } open{gate};
                        // The gate opens as the cut map begins to go back.
                        CutPieces(p, width, height, times, nullptr, [&] { gate.Open(); });
                    }
                    if (&picture == &p.FPicture) stripRowsBeside = DrawStripsBeside(p, feed);
                } catch (...) {
                    cutError = std::current_exception();
                }
            });
        } catch (const std::system_error&) {  // no thread to be had: the cut follows
            gate.Open();
            p.FHeldReports = outer;
            before->Restore();
            before.reset();
        }
    };
    watch.OnRows = [&](const gfx::Bitmap8& rows, int count) { feed.Rows(rows, count); };
    if (firstPass == TFirstPass::WaitsForTheCut)
        watch.OnFirstPassRows = [&](int rows, int height) { gate.WaitPast(rows, height); };
    auto meet = [&] {
        feed.End();  // a decode that never gave rows (or no rows at all) ends the feed here
        if (beside.joinable()) beside.join();
        p.FHeldReports = outer;
    };
    try {
        StageClock clock(Slot(times, &TBuildTimes::Decode));
        decode(watch);
    } catch (...) {
        meet();
        if (before) before->Restore();
        throw;
    }
    {
        StageClock clock(Slot(times, &TBuildTimes::Meet));
        meet();
    }
    if (before) {
        if (times) times->CutBesideDecode = true;
        p.GiveReports(held);
        if (cutError) std::rethrow_exception(cutError);
    } else {
        CutPieces(p, picture.Width(), picture.Height(), times, nullptr);
    }
    if (stripRowsBeside < 0) {
        DrawPieceImages(p, picture, times, false);
        return;
    }
    if (times) {
        times->StripRowsBeside = stripRowsBeside;
        times->StripRows = p.StripGridRows();
    }
    FinishPieceImages(p, stripRowsBeside, times);
}

void MoveBuiltPuzzle(TPieces& from, TPieces& to) {
    to.FOrigWidth = from.FOrigWidth;
    to.FOrigHeight = from.FOrigHeight;
    to.FPicWidth = from.FPicWidth;
    to.FPicHeight = from.FPicHeight;
    to.FCols = from.FCols;
    to.FRows = from.FRows;
    to.FPieceCount = from.FPieceCount;
    to.FPieceScale = from.FPieceScale;
    to.FCellWidth = from.FCellWidth;
    to.FCellHeight = from.FCellHeight;
    to.FStripWidth = from.FStripWidth;
    to.FStripHeight = from.FStripHeight;
    to.FStripBitsSize = from.FStripBitsSize;
    to.CutMap = std::move(from.CutMap);
    to.CutMapSize = from.CutMapSize;
    to.ShapeBuffer = std::move(from.ShapeBuffer);
    to.ShapeBufferSize = from.ShapeBufferSize;
    to.FreePieces();
    to.FPieceStore = std::move(from.FPieceStore);
    to.FPieces = std::move(from.FPieces);
    to.FZOrder = std::move(from.FZOrder);
    to.FPieceArray = from.FPieceArray;  // the element array moved with the list
    from.FreePieces();
    to.FPicture = std::move(from.FPicture);
    to.FPictureStrip = std::move(from.FPictureStrip);
    to.FIndexStrip = std::move(from.FIndexStrip);
    to.FStripInIndices = from.FStripInIndices;
    to.FDrawFromPicture = from.FDrawFromPicture;
    to.FPictureColours = from.FPictureColours;
    to.FOutlineStrip = std::move(from.FOutlineStrip);
    to.FMaskStrip = std::move(from.FMaskStrip);
    to.FCellImage = std::move(from.FCellImage);
    to.FMonoCellImage = std::move(from.FMonoCellImage);
    to.FPalette = std::move(from.FPalette);
    to.SetRandomSeed(from.RandomSeed());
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
          FPictureStrip(p.FPictureStrip), FIndexStrip(p.FIndexStrip),
          FPictureColours(p.FPictureColours), FOutlineStrip(p.FOutlineStrip),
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
        p.FIndexStrip = std::move(FIndexStrip);
        p.FPictureColours = FPictureColours;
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
    gfx::Bitmap8 FIndexStrip;
    std::array<std::uint32_t, 256> FPictureColours;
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
