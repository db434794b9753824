// tests/pieces/extract_fixture.h — a piece set cut, extracted and drawn from a made-up picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/bitmap.h"
#include "pieces/pieces.h"
#include "pieces/region_value.h"
#include "pieces/random.h"

namespace extract_fixture {

struct CutCase {
    const char* name;
    int width, height;
    std::uint16_t count, irregularity;
    std::uint32_t seed;
};

// Palette index (7x + 13y) mod 256; palette colours are all non-black and distinct, so a
// black pixel in the picture strip can only be background.
inline gfx::Bitmap8 Picture(int w, int h) {
    gfx::Bitmap8 b = *gfx::Bitmap8::Create(w, h);
    for (int i = 0; i < 256; ++i)
        b.Palette()[std::size_t(i)] = 0x00010000u * std::uint32_t(i) + 0x100u * (255 - i) + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.Row(y)[x] = std::uint8_t(7 * x + 13 * y);
    return b;
}

inline std::uint8_t RegionValue(int index, int cols) { return PieceRegionValue(index, cols); }

// Grid, cut, pieces, extraction and strips; `cutMap` gets the cut map as extraction saw it.
inline std::unique_ptr<TPieces> Build(const CutCase& c, std::vector<std::uint8_t>* cutMap,
                                       util::ProgressSink progress = {}) {
    auto p = std::make_unique<TPieces>();
    p->FProgress.SetSink(std::move(progress));
    p->FRequestedCount = c.count;
    p->FIrregularity = c.irregularity;
    p->FSeed = c.seed;
    p->FPieceCount = p->ChooseGrid(c.count, c.width, c.height);
    p->SetRandomSeed(c.seed);
    p->GenerateCut();
    p->CreatePieces();
    if (cutMap) *cutMap = p->CutMap;
    p->ExtractPieces();
    p->FPicture = Picture(c.width, c.height);
    p->DrawStrips(p->ShapeBuffer);
    return p;
}

// True when picture pixel (x, y) is in the piece's (unturned) mask.
inline bool InMask(const TPieces& p, const TFormPiece& piece, int x, int y) {
    const int cx = x - piece.FHomeX, cy = y - piece.FHomeY;
    if (cx < 0 || cy < 0 || cx >= piece.FWidth || cy >= piece.FHeight) return false;
    return !p.FMaskStrip.Pixel(piece.FStripX + cx, piece.FStripY + cy);
}

// For every picture pixel, the index of the one piece whose mask holds it, -1 for none,
// -2 for more than one.
inline std::vector<int> Owners(const TPieces& p) {
    const int w = p.FPicWidth;
    std::vector<int> owner(std::size_t(w) * p.FPicHeight, -1);
    for (const TFormPiece* piece : p.FPieces)
        for (int y = piece->FHomeY; y < piece->FHomeY + piece->FHeight; ++y)
            for (int x = piece->FHomeX; x < piece->FHomeX + piece->FWidth; ++x) {
                if (!InMask(p, *piece, x, y)) continue;
                int& o = owner[std::size_t(y) * w + x];
                o = (o == -1) ? piece->FIndex : -2;
            }
    return owner;
}

}  // namespace extract_fixture
