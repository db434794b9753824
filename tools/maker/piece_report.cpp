// tools/maker/piece_report.cpp — the piece set of a gift for `inspect`: grid, pieces, layout.
//
// The gift is cut exactly as the player cuts it (board/pipeline.h): the same grid, seed,
// cut, extraction, strips and colour keys, at the asked piece size, and with --board the
// player's first layout on a board of that size. The JSON gets the grid and every piece;
// the dumps and renders are written as asked.
#include "tools/maker/piece_report.h"

#include <QJsonArray>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "board/pipeline.h"
#include "gfx/raster.h"
#include "gift/colour.h"
#include "picture/jpeg_image.h"
#include "pieces/random.h"
#include "tools/maker/files.h"
#include "tools/maker/png_file.h"

namespace {

constexpr std::int32_t kRankBase = std::int32_t(1) << 30;

void WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    maker::WriteFileSafely(path, {bytes}, false);
}

// The picture strip as the board reads it: each piece's current box in its cell, black
// elsewhere (after a turn the rest of a cell holds leftovers that are never drawn).
gfx::Bitmap32 VisibleStrip(const TPieces& p) {
    std::optional<gfx::Bitmap32> out = gfx::Bitmap32::Create(p.FStripWidth, p.FStripHeight);
    if (!out) throw std::runtime_error("the picture strip is too large to draw");
    for (const TFormPiece* q : p.FPieces)
        gfx::Copy(*out, {q->FStripX, q->FStripY}, p.FPictureStrip,
                  gfx::Rect::FromSize(q->FStripX, q->FStripY, q->FWidth, q->FHeight),
                  gfx::Rop::SrcCopy);
    return std::move(*out);
}

QJsonObject PieceJson(const TPieces& p, const TFormPiece& q, bool board) {
    // The unturned box: an odd number of turns has exchanged width and height.
    const bool odd = (q.FRotation & 1) != 0;
    QJsonObject o;
    o["index"] = q.FIndex;
    o["home_x"] = q.FHomeX;
    o["home_y"] = q.FHomeY;
    o["width"] = odd ? q.FHeight : q.FWidth;
    o["height"] = odd ? q.FWidth : q.FHeight;
    o["shape"] = TPieces::ShapeClass(q.FIndex, p.FCols, p.FPieceCount);
    o["colour_rank"] = qint64(q.FColourKey) - kRankBase;
    if (board) {
        o["left"] = q.FLeft;
        o["top"] = q.FTop;
        o["rotation"] = q.FRotation;
        o["shuffle_key"] = q.FShuffleKey;
        o["stamp"] = qint64(q.FStamp);
    }
    return o;
}

}  // namespace

void AddPiecesToInspection(const maker::InspectOptions& opts, const std::string& giftPath,
                           QJsonObject& out) {
    const auto fail = [&](const std::exception& e) {
        return std::runtime_error("\"" + giftPath + "\": " + e.what());
    };
    board::TGiftPicture gift;
    try {
        gift = board::ReadGiftPicture(giftPath);
    } catch (const std::exception& e) {
        throw fail(e);
    }

    board::TQuietHost host;
    TMove m(host);
    std::vector<std::uint8_t> cutMap;
    try {
        board::ApplyCutParameters(m, gift.Record);
        m.FBoardColour = gift::RecordColourToBoard(gift.Record.BoardColour);
        board::BuildPieces(m, gift.Picture, nullptr, &cutMap);
        if (opts.ScalePercent != 100) board::CutAtScale(m, gift.Picture, opts.ScalePercent, &cutMap);
    } catch (const std::exception& e) {
        throw fail(e);
    }
    const std::uint32_t cutState = m.RandomSeed();

    if (opts.Pieces || opts.BoardGiven) {
        out["cols"] = m.FCols;
        out["rows"] = m.FRows;
        out["piece_count"] = m.FPieceCount;
        out["step"] = TPieces::GridStep(m.FRequestedCount, m.FOrigWidth, m.FOrigHeight);
        out["scale"] = m.FPieceScale;
        out["picture_width"] = m.FPicWidth;
        out["picture_height"] = m.FPicHeight;
        out["cell_width"] = m.FCellWidth;
        out["cell_height"] = m.FCellHeight;
        out["strip_width"] = m.FStripWidth;
        out["strip_height"] = m.FStripHeight;
        out["strip_bits_size"] = qint64(m.FStripBitsSize);
        out["random_state"] = qint64(cutState);
    }
    if (opts.BoardGiven) {
        m.FRotating = opts.Rotating;
        m.FOutlines = true;  // the board is drawn with outlines, as the player starts
        try {
            board::ScatterPieces(m, opts.BoardWidth, opts.BoardHeight);
        } catch (const std::exception& e) {
            throw fail(e);
        }
        out["board_width"] = opts.BoardWidth;
        out["board_height"] = opts.BoardHeight;
        out["rotating"] = opts.Rotating;
        out["scatter_random_state"] = qint64(m.RandomSeed());
    }
    if (opts.Pieces || opts.BoardGiven) {
        QJsonArray pieces;
        for (const TFormPiece* q : m.FPieces) pieces.append(PieceJson(m, *q, opts.BoardGiven));
        out["pieces"] = pieces;
    }

    if (!opts.DumpCut.empty()) WriteBytes(opts.DumpCut, cutMap);
    if (!opts.DumpShapes.empty()) WriteBytes(opts.DumpShapes, m.ShapeBuffer);
    if (!opts.RenderStrips.empty()) maker::WritePng(opts.RenderStrips, VisibleStrip(m));
    if (!opts.RenderBoard.empty()) maker::WritePng(opts.RenderBoard, m.FBoardImage);
}
