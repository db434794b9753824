// pieces/pieces.h — the piece set: grid, pieces, the two piece lists, the strip images.
//
// TPieces is the lowest layer of the game object (TPieces <- TMove <- TJigsaw). It owns
// the grid geometry, one TFormPiece per grid cell, the lists FPieces (index order, never
// reordered) and FZOrder (drawing order, back to front), the working picture, the strip
// images that hold every piece's picture, mask and outline, and the rotation object.
// Board positions are signed 16-bit pixels; every narrowing to 16 bits goes through
// util::Wrap16 / util::WrapU16 so that it stays visible.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/geometry.h"
#include "host/piece_host.h"
#include "pieces/cell_indices.h"
#include "pieces/random.h"
#include "util/progress.h"

class TRotate;
class TBezier;

// One piece. Plain data: created by CreatePieces with every field zero.
class TFormPiece {
public:
    std::int16_t FIndex = 0;            // row-major grid position; never changes
    std::int16_t FHomeX = 0;            // top-left of the piece's box in the working picture
    std::int16_t FHomeY = 0;
    double FRelX = 0.0;                 // board position relative to the board size, in
    double FRelY = 0.0;                 //   decoded-picture units (StoreRelative)
    std::int16_t FLeft = 0;             // current board position (top-left of the box)
    std::int16_t FTop = 0;
    std::uint16_t FStripX = 0;          // top-left of the piece's cell in the strip images
    std::uint16_t FStripY = 0;
    std::uint16_t FWidth = 0;           // current box size; odd turns exchange the two
    std::uint16_t FHeight = 0;
    std::int32_t FStamp = 0;            // group identity and drawing-order key
    std::int32_t FColourKey = 0;        // colour-chain rank + 2^30 once the keys are made
    std::uint16_t FShuffleKey = 0;      // random order key, drawn by Scatter
    std::uint8_t FRotation = 0;         // quarter turns clockwise, 0..3
    std::uint8_t FPendingRotation = 0;  // turns the next RotatePieces applies, 0..3
    bool FJoined = false;               // joined to at least one neighbour
    bool FSurrounded = false;           // every existing grid neighbour shares the stamp
    bool FHidden = false;               // lifted: not drawn into the board image
    bool FMoved = false;                // dropped by the user since the last scatter
    std::uint8_t FShape = 0;            // shape class 0..5 (corner, edges, inner)

    std::int16_t Index() const { return FIndex; }
    gfx::Rect BoardRect() const { return gfx::Rect::FromSize(FLeft, FTop, FWidth, FHeight); }
    gfx::Point HomePoint() const { return {FHomeX, FHomeY}; }
    std::int32_t Stamp() const { return FStamp; }
    std::uint8_t Rotation() const { return FRotation; }
    bool Joined() const { return FJoined; }
    bool Surrounded() const { return FSurrounded; }
    bool Hidden() const { return FHidden; }
    bool JoinedOrMoved() const { return FJoined || FMoved; }
    void SetMoved(bool moved) { FMoved = moved; }
    void SetPendingRotation(std::uint8_t turns) { FPendingRotation = std::uint8_t(turns & 3); }
};

// A list of pieces (FPieces, FZOrder, or a caller's own selection). The pieces belong
// to the piece set; lists only refer to them.
using TPieceList = std::vector<TFormPiece*>;

// The orders of TPieces::Sort, with the numbers the design gives them.
enum TSortKind : int {
    SortByStamp = 0,          // stamp, then index: the drawing order, groups together
    SortByShape = 1,          // shape class (corners, edges, inner pieces)
    SortByColour = 2,         // colour key
    SortByShapeAndColour = 3, // shape class, then colour key
    SortByShuffle = 4,        // the random key Scatter draws
};

// Control offsets of one piece's tab edges (see DrawTabEdge).
struct TTabShape {
    int W3 = 0, P1 = 0, Q1 = 0, P2 = 0, Q2 = 0, V = 0;  // horizontal edges
    int H3 = 0, P3 = 0, Q3 = 0, P4 = 0, Q4 = 0, U = 0;  // vertical edges
};

// The largest piece count the grid may have: indices are signed 16-bit.
inline constexpr int kMaxPieceCount = 32767;
// The largest working-picture side: home positions are signed 16-bit.
inline constexpr int kMaxPictureSide = 32767;

class TPieces {
public:
    TPieces();
    virtual ~TPieces();
    TPieces(const TPieces&) = delete;
    TPieces& operator=(const TPieces&) = delete;

    // ---- Fields, in the order of the design ----
    gfx::Bitmap32* FTargetCanvas = nullptr;  // what DrawPiece draws on
    std::uint32_t FStripBitsSize = 0;        // bytes of the two 1-bit strip images together
    std::uint16_t FRequestedCount = 0;       // piece count the gift record asks for
    std::uint16_t FPieceCount = 0;           // FCols x FRows
    std::uint16_t FCols = 0;
    std::uint16_t FRows = 0;
    std::uint16_t FColourDepth = 24;         // the loader's colour-depth word
    std::uint16_t FIrregularity = 0;         // cut inputs
    std::uint32_t FSeed = 0;
    std::int32_t FNextStamp = 0;             // every stamp in use is below it
    std::uint16_t FOrigWidth = 0;            // decoded picture size
    std::uint16_t FOrigHeight = 0;
    std::uint16_t FPicWidth = 0;             // working picture size
    std::uint16_t FPicHeight = 0;
    std::uint16_t FCellWidth = 0;            // one strip cell
    std::uint16_t FCellHeight = 0;
    std::uint16_t FStripWidth = 0;           // the strip images
    std::uint16_t FStripHeight = 0;
    bool Finished = false;                   // the game has detected completion
    std::uint16_t FJoinedCount = 0;          // pieces with FJoined set (the solved count)
    std::int32_t ElapsedSeconds = 0;
    std::uint16_t CheatCount = 0;            // session counters kept with the piece set
    bool AutoSolved = false;
    std::uint16_t FPieceScale = 100;         // the piece-size percentage
    bool FOutlines = false;
    bool FShadows = false;
    bool FRotating = false;                  // pieces may be rotated
    bool FCheating = true;                   // cheating allowed
    bool FSound = false;                     // sound effects on
    std::int16_t FBoardWidth = 0;            // board (play area) size
    std::int16_t FBoardHeight = 0;
    std::vector<std::unique_ptr<TFormPiece>> FPieceStore;  // owns the pieces, index order
    TPieceList FPieces;                      // all pieces in FIndex order; never reordered
    TFormPiece** FPieceArray = nullptr;      // FPieces' element array: piece i is FPieceArray[i]
    TPieceList FZOrder;                      // drawing order, back to front
    gfx::Bitmap8 FPicture;                   // the working picture (palette bitmap)
    gfx::Bitmap32 FPictureStrip;             // every piece's picture on black, one cell each
    // The picture strip in the working picture's palette indices, made in place of
    // FPictureStrip when FStripInIndices is set (a quarter of the memory): a piece is then
    // drawn by looking its colours up where its mask is 0, and the mask alone tells piece
    // from background, so a background pixel's index means nothing.
    gfx::Bitmap8 FIndexStrip;
    bool FStripInIndices = false;
    // No picture strip at all (the player's form, set in place of FStripInIndices): a piece
    // is drawn by reading the working picture's indices through its home box and its turn
    // (CellIndices), with the picture's colours in FPictureColours, so that the largest
    // image of the build is never made. Only the mask and outline strips are drawn.
    bool FDrawFromPicture = false;
    std::array<std::uint32_t, 256> FPictureColours{};  // FPicture's palette, top bytes zero
    // Whether pieces are drawn from palette indices (the index strip or the picture).
    bool DrawsFromIndices() const { return FDrawFromPicture || !FIndexStrip.IsNull(); }
    // Where the indices of the piece's cell are read (DrawsFromIndices only).
    TCellIndices CellIndices(const TFormPiece& piece) const;
    // The colour of pixel (x, y) of the piece's cell (from the cell's top-left corner)
    // inside its box, from whichever form the picture strip has; what it is where the
    // mask says background differs between the forms.
    std::uint32_t CellPixel(const TFormPiece& piece, int x, int y) const;
    gfx::Bitmap1 FOutlineStrip;              // 0 = a piece's own cut line
    gfx::Bitmap1 FMaskStrip;                 // 0 = piece, 1 = background
    gfx::Bitmap32 FBoardImage;               // the offscreen board
    // One cell of scratch in the design; rotation turns cells in work buffers of its own,
    // so the build leaves both empty rather than allocate two cells nothing reads.
    gfx::Bitmap32 FCellImage;
    gfx::Bitmap1 FMonoCellImage;
    std::unique_ptr<TRotate> FRotate;
    // The game's high-resolution timer (util::THRTimer, 10 ms) is TMove's FTimer.
    bool FComplete = false;                  // a join brought FJoinedCount to FPieceCount
    std::optional<std::array<std::uint32_t, 256>> FPalette;  // captured after the strips

    // The window this piece set reports to (status, cursor, sound); may be null.
    PieceHost* FHost = nullptr;
    // A stage's reports to the window (busy cursor, progress), kept in their order while
    // FHeldReports is set instead of given: for stages run on a thread of their own beside
    // another that reports, so that the window hears everything on its own thread and in
    // the order of running the stages one after the other (GiveReports, afterwards).
    struct THeldReport {
        enum Kind : std::uint8_t { Busy, Progress, End } What = Busy;
        bool On = false;                 // Busy: the busy cursor on or off
        std::int32_t Done = 0, Total = 0;
        std::string_view Stage;          // one of the stage names of util/progress.h
    };
    std::vector<THeldReport>* FHeldReports = nullptr;
    void GiveReports(const std::vector<THeldReport>& reports);
    // The generator the cut, the scatter, random turns, the hint and the solver draw
    // from, and the stage progress this piece set shows (its sink is the status line).
    TRandom FRandom;
    util::ProgressDisplay FProgress;
    void SetRandomSeed(std::uint32_t seed) { FRandom.SetSeed(seed); }
    std::uint32_t RandomSeed() const { return FRandom.Seed(); }
    std::uint16_t Random(std::uint16_t n) { return FRandom.Next(n); }

    // The cut map and the strip bits. The cut fills CutMap; extraction reads it, frees
    // it and fills ShapeBuffer, which the strips are made from (the player's build frees
    // it then; the tools keep it for the inspector). Both are single contiguous buffers
    // with 32-bit offsets.
    std::vector<std::uint8_t> CutMap;        // FPicWidth x FPicHeight bytes, row-major
    std::uint32_t CutMapSize = 0;
    std::vector<std::uint8_t> ShapeBuffer;   // outline image, then mask image
    std::uint32_t ShapeBufferSize = 0;

    // ---- Grid, pieces, orders (pieces/grid.cpp, sort.cpp, scatter.cpp, relative.cpp) ----
    // Sets the picture sizes and FCols/FRows; returns FCols x FRows. Throws
    // std::runtime_error for a picture or grid too large to cut.
    std::uint16_t ChooseGrid(std::uint16_t requestedCount, int width, int height);
    // The side length n (pixels) ChooseGrid settles on.
    static int GridStep(std::uint16_t requestedCount, int width, int height);
    void CreatePieces();
    void FreePieces();
    // Kinds 0..4 (TSortKind); any other number does nothing.
    void Sort(TPieceList& list, int kind);
    static std::uint8_t ShapeClass(int index, int cols, int count);
    void ClassifyShapes();
    void Scatter();
    void StoreRelative(TFormPiece& piece);
    void RestoreRelative(TFormPiece& piece);
    void SetPosition(TFormPiece& piece, int x, int y);
    void RescaleToBoard();
    TFormPiece* NeighbourToward(const TFormPiece& piece, int x, int y) const;
    void PlaySound(int number);

    // Keeping pieces reachable, with half a cell of slack (pieces/geometry.h).
    bool KeepOnBoard(gfx::Rect& r) const;
    bool ClampInto(gfx::Rect& r, const gfx::Rect& area) const;
    gfx::Rect BoardArea() const { return {0, 0, FBoardWidth, FBoardHeight}; }

    // ---- The cut (pieces/cut.cpp, sample_piece.cpp) ----
    // Needs the grid, FIrregularity and the generator seeded; leaves CutMap filled.
    void GenerateCut();
    void CutEdges(TBezier& bezier, std::uint16_t amount);
    static void DrawTabEdge(TBezier& bezier, bool vertical, int xa, int ya, int xc, int yc,
                            const TTabShape& shape, bool onCanvas);
    void FillPinholes();
    // Draws the red sample piece for Percent on canvas; false (nothing drawn) when it
    // would be narrower or lower than 4 or wider or higher than 640 pixels.
    bool DrawSamplePiece(gfx::Bitmap32& canvas, int percent) const;

    // ---- Extraction (pieces/extract.cpp, shape_bits.cpp, strips.cpp) ----
    // mapShrinking, when set, is called once the outline image is written and the areas
    // are freed: from then on the extraction's memory only goes down.
    void ExtractPieces(const std::function<void()>& mapShrinking = {});
    std::uint32_t FillRegions(std::vector<std::uint8_t>& map);
    void FillSpan(std::vector<std::uint8_t>& map, int x, int y, std::uint8_t value,
                  gfx::Rect& box);
    void MakeShapeBits(const std::vector<std::uint8_t>& lines,
                       const std::vector<std::uint8_t>& filled,
                       std::vector<std::uint8_t>& bits);
    void PieceBits(const std::vector<std::uint8_t>& source, std::vector<std::uint8_t>& bits,
                   const TFormPiece& piece, int image);
    void DrawStrips(const std::vector<std::uint8_t>& bits);
    // The same, freeing `bits` (ShapeBuffer, for a build that needs the strip bits no
    // more) as soon as the outline and mask strips hold them.
    void DrawStrips(std::vector<std::uint8_t>&& bits);
    // DrawStrips in parts, for a build that draws the pieces' pictures while the picture
    // is still being decoded: PrepareStrips places every piece's cell and makes the strips
    // (the picture strip black, the 1-bit ones from `bits`, which `release` gives back
    // when given), DrawStripGridRow draws one grid row of pieces from rows of the working
    // picture that reach down to its GridRowBottom (any grid rows, in any order, on any
    // threads, each once), and FinishStrips gives the picture strip its palette (with
    // FDrawFromPicture: FPictureColours, and there is no grid row to draw) and shows the
    // stage's progress.
    struct TPictureRows {
        const std::uint8_t* Bits = nullptr;  // row 0; rows are Stride bytes apart
        std::size_t Stride = 0;
        int Width = 0, Height = 0;
        std::array<std::uint32_t, 256> Colours{};  // the palette, top bytes zero
    };
    static TPictureRows PictureRows(const gfx::Bitmap8& picture);
    void PrepareStrips(const std::vector<std::uint8_t>& bits, std::vector<std::uint8_t>* release);
    int StripGridRows() const;
    int GridRowBottom(int gridRow) const;
    void DrawStripGridRow(const TPictureRows& picture, int gridRow);
    void FinishStrips();

    // ---- Rotation (pieces/rotate_pieces.cpp) ----
    void RotatePieces(const TPieceList& list, int extra, bool showProgress);
    void RotatePiece(TFormPiece& piece, int extra);
    // Turns the piece's W x H area of one strip cell in place (its S x S square read
    // straight into DIB work buffers; FCellImage / FMonoCellImage are not needed).
    void RotateCell(gfx::Bitmap1& strip, const TFormPiece& piece, int turns);
    void RotateCell(gfx::Bitmap32& strip, const TFormPiece& piece, int turns);
    void RotateCell(gfx::Bitmap8& strip, const TFormPiece& piece, int turns);
    void ResetRotations();
    void RandomRotations();

    // ---- Colour keys (pieces/colour_keys.cpp) ----
    // Reads the working picture's pixels; needs the piece boxes; runs before any turn.
    void ComputeColourKeys(const gfx::Bitmap8& picture);

protected:
    void DrawStrips(const std::vector<std::uint8_t>& bits, std::vector<std::uint8_t>* release);

    // Host helpers that do nothing without a host.
    void SetBusy(bool busy);
    void Progress(std::int32_t done, std::int32_t total, std::string_view stage);
    void EndProgress();

    // The one busy-cursor guard of every long operation. While it lives the busy cursor
    // shows (when `busy`); on every exit, also by an exception, a build stage clears its
    // progress text and puts the normal cursor back, and a plain busy spell (lifting a
    // group, laying the board out) puts the normal cursor back if it showed the busy one.
    class TBusyStage {
    public:
        enum Kind { Stage, CursorOnly };
        explicit TBusyStage(TPieces& pieces, Kind kind = Stage, bool busy = true)
            : FOwner(pieces), FKind(kind), FBusy(busy) {
            if (FBusy) FOwner.SetBusy(true);
        }
        ~TBusyStage() {
            if (FKind == Stage) FOwner.EndProgress();
            if (FKind == Stage || FBusy) FOwner.SetBusy(false);
        }
        TBusyStage(const TBusyStage&) = delete;
        TBusyStage& operator=(const TBusyStage&) = delete;

    private:
        TPieces& FOwner;
        Kind FKind;
        bool FBusy;
    };
};
