// tests/board/board_fixture.h — a small hand-made puzzle on a recording host.
//
// Every piece is a w x h box in a grid whose strip cells are `cell` pixels high. Its mask
// is black over the box except a transparent 3 x 3 corner at the top left, its picture is
// one solid colour of its own, and its outline strip has a single black pixel at (5, 5) of
// the box. The board is white. Pieces start in one row along the top, apart (farther than
// any join tolerance), each with its index as stamp: piece i at (10 + i (w + gap), 10).
#pragma once

#include <cstdint>
#include <vector>

#include "board/move.h"
#include "gfx/raster.h"
#include "support/fake_host.h"

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr int kCorner = 3;                    // the transparent corner's side
constexpr gfx::Point kOutlinePixel{5, 5};     // the outline pixel inside every box

inline std::uint32_t PieceColour(int index) {
    return 0x00402010u + std::uint32_t(index) * 0x00081004u;
}

// A TMove whose glide clock and floating-image moves tests can see and steer.
class TestBoard : public TMove {
public:
    explicit TestBoard(Host& host) : TMove(host) {}

    std::vector<gfx::Point> drawnAt;  // every DrawDragAt
    bool fakeClock = false;
    mutable std::uint32_t clock = 0;
    std::uint32_t clockStep = 0;      // added at every reading of the fake clock
    std::vector<std::string> hooks;   // "Popup PopupPiece", "Fetch", "Show"

    void DrawDragAt(int x, int y) override {
        drawnAt.push_back({x, y});
        TMove::DrawDragAt(x, y);
    }
    std::uint32_t GlideClock() const override {
        if (!fakeClock) return TMove::GlideClock();
        const std::uint32_t now = clock;
        clock += clockStep;
        return now;
    }
    void ShowPopupMenu(std::string_view menu, gfx::Point) override {
        hooks.push_back("Popup " + std::string(menu) + (FMoving.empty() ? " still" : " floating"));
    }
    void FetchNeighbour() override { hooks.push_back("Fetch"); }
    void ShowNeighbour() override { hooks.push_back("Show"); }

    TFormPiece& P(int i) { return *FPieces[std::size_t(i)]; }
    std::uint32_t At(int x, int y) const { return FBoardImage.Pixel(x, y); }
};

struct PuzzleShape {
    int cols = 2, rows = 2;
    int w = 40, h = 40;  // every piece's box
    int cell = 60;       // FCellHeight (tolerance cell / 4, slack cell / 2)
    int boardW = 400, boardH = 300;
    int gap = 40;        // between the starting boxes
};

inline void Repaint(TestBoard& m);

// Builds the grid, the strips and the board image of `s` into m.
inline void MakePuzzle(TestBoard& m, const PuzzleShape& s = {}) {
    m.FCols = std::uint16_t(s.cols);
    m.FRows = std::uint16_t(s.rows);
    m.FPieceCount = std::uint16_t(s.cols * s.rows);
    m.CreatePieces();
    m.FCellHeight = std::uint16_t(s.cell);
    m.FCellWidth = std::uint16_t((s.cell + 7) / 8 * 8);
    m.FStripWidth = std::uint16_t(m.FCellWidth * s.cols);
    m.FStripHeight = std::uint16_t(m.FCellHeight * s.rows);
    m.FOrigWidth = m.FPicWidth = std::uint16_t(s.w * s.cols);
    m.FOrigHeight = m.FPicHeight = std::uint16_t(s.h * s.rows);
    m.FMaskStrip = *gfx::Bitmap1::Create(m.FStripWidth, m.FStripHeight);
    m.FOutlineStrip = *gfx::Bitmap1::Create(m.FStripWidth, m.FStripHeight);
    m.FPictureStrip = *gfx::Bitmap32::Create(m.FStripWidth, m.FStripHeight);
    m.FCellImage = *gfx::Bitmap32::Create(m.FCellWidth, m.FCellHeight);
    m.FMonoCellImage = *gfx::Bitmap1::Create(m.FCellWidth, m.FCellHeight);
    for (int i = 0; i < m.FPieceCount; ++i) {
        TFormPiece& p = m.P(i);
        const int col = i % s.cols, row = i / s.cols;
        p.FHomeX = std::int16_t(col * s.w);
        p.FHomeY = std::int16_t(row * s.h);
        p.FWidth = std::uint16_t(s.w);
        p.FHeight = std::uint16_t(s.h);
        p.FStripX = std::uint16_t(col * m.FCellWidth);
        p.FStripY = std::uint16_t(row * m.FCellHeight);
        p.FLeft = std::int16_t(10 + i * (s.w + s.gap));
        p.FTop = 10;
        p.FStamp = i;
        p.FRelX = double(p.FLeft) * m.FOrigWidth / s.boardW;
        p.FRelY = double(p.FTop) * m.FOrigHeight / s.boardH;
        const gfx::Rect box = gfx::Rect::FromSize(p.FStripX, p.FStripY, s.w, s.h);
        gfx::Fill(m.FMaskStrip, box, false);
        const gfx::Rect corner = gfx::Rect::FromSize(box.Left, box.Top, kCorner, kCorner);
        gfx::Fill(m.FMaskStrip, corner, true);
        gfx::Fill(m.FPictureStrip, box, PieceColour(i));
        gfx::Fill(m.FPictureStrip, corner, kBlack);
        m.FOutlineStrip.SetPixel(box.Left + kOutlinePixel.X, box.Top + kOutlinePixel.Y, false);
    }
    m.FNextStamp = m.FPieceCount;
    m.FBoardWidth = std::int16_t(s.boardW);
    m.FBoardHeight = std::int16_t(s.boardH);
    m.FBoardImage = *gfx::Bitmap32::Create(s.boardW, s.boardH);
    m.FBoardColour = kWhite;
    Repaint(m);
}

// Draws the whole board again as it lies (no rescaling) and resets the floating state.
inline void Repaint(TestBoard& m) {
    m.FillRectColour(m.FBoardImage, m.FBoardImage.Bounds(), m.FBoardColour);
    m.DrawPieces(m.FZOrder, m.FBoardImage);
    m.ResetDirty();
}

// Places piece i at (x, y) and redraws the board.
inline void Place(TestBoard& m, int i, int x, int y) {
    m.SetPosition(m.P(i), x, y);
    Repaint(m);
}
