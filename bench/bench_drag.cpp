// bench/bench_drag.cpp — what a drag step, a group drag step and a joining drop cost on a
// 1920 x 1080 board, for puzzles of 35, 1000 and 5000 pieces, against a full board redraw.
//
// The pieces are cut from assets/cat.jpg stretched so that every puzzle has pieces of about
// the same size (a side of about 40 pixels), and the single piece that is dragged has the
// same box in every puzzle: a drag step then moves the same number of pixels whatever the
// piece count, and any difference between the counts is work that grows with the puzzle.
// The host shows nothing, so the figures are the core's own work.
//
// Prints, per puzzle: the single-piece DragTo step, the group DragTo step, the drop that
// joins a piece to the group and redraws, and the full board redraw (RedrawBoard); then the
// ratios the targets are stated in: single step against the 35-piece puzzle's (within 10 %),
// and drop against full redraw (below 1).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/move.h"
#include "game/build.h"
#include "game/quiet_host.h"
#include "gfx/raster.h"
#include "pieces/geometry.h"

namespace {

constexpr int kBoardWidth = 1920, kBoardHeight = 1080;
constexpr int kPieceSide = 40;
constexpr std::uint16_t kSingleBox = 50;

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture stretched to about kPieceSide pixels per piece for `count` pieces.
gfx::Bitmap8 PictureFor(const gfx::Bitmap8& cat, int count) {
    const double aspect = double(cat.Width()) / cat.Height();
    const double side = kPieceSide * std::sqrt(double(count));
    const int w = int(side * std::sqrt(aspect)), h = int(side / std::sqrt(aspect));
    gfx::Bitmap8 out = *gfx::Bitmap8::Create(w, h);
    out.Palette() = cat.Palette();
    gfx::StretchCopy(out, out.Bounds(), cat, cat.Bounds());
    return out;
}

struct Puzzle {
    QuietHost host;
    TMove m{host};
    std::vector<TFormPiece*> group;  // an assembled block, joined
    TFormPiece* loose = nullptr;     // the block's right-hand neighbour in its top row
    TFormPiece* single = nullptr;    // a loose piece for the single-piece steps
    gfx::Point groupAt{300, 200};
};

void Build(Puzzle& z, const gfx::Bitmap8& cat, int count) {
    TMove& m = z.m;
    m.FRequestedCount = std::uint16_t(count);
    m.FIrregularity = 50;
    m.FSeed = 20261222;
    m.FOutlines = m.FShadows = true;
    m.FBoardColour = 0x00808080;
    game::BuildPieces(m, PictureFor(cat, count));
    game::ScatterPieces(m, kBoardWidth, kBoardHeight);

    // A block of up to 10 x 10 pieces from the top left, leaving a column to its right.
    const int cols = m.FCols, rows = m.FRows;
    const int bw = std::min(10, cols - 1), bh = std::min(10, rows);
    TFormPiece& leader = *m.FPieces[0];
    m.SetPosition(leader, z.groupAt.X, z.groupAt.Y);
    for (int r = 0; r < bh; ++r)
        for (int c = 0; c < bw; ++c) {
            TFormPiece& p = *m.FPieces[std::size_t(r * cols + c)];
            SnapToLeader(leader, p);
            p.FStamp = leader.FStamp;
            p.FJoined = true;
            z.group.push_back(&p);
        }
    m.FJoinedCount = std::uint16_t(z.group.size());
    z.loose = m.FPieces[std::size_t(bw)];
    // The single piece: the last one, its box set to kSingleBox square inside its cell (the
    // cell around a piece is see-through), so that every puzzle's single step moves exactly
    // as many pixels and only work that grows with the puzzle can tell the counts apart.
    z.single = m.FPieces[m.FPieces.size() - 1];
    if (m.FCellHeight < kSingleBox) throw std::runtime_error("cells too small for the bench");
    z.single->FWidth = z.single->FHeight = kSingleBox;
    m.SetPosition(*z.single, 1400, 600);
    m.Sort(m.FZOrder, 0);
    m.StoreAnchors(m.FZOrder);
    m.RedrawBoard(kBoardWidth, kBoardHeight);
}

// Microseconds per DragTo step of the lifted pieces, moving 3 pixels back and forth;
// `area` receives the floating rectangle's size.
double DragStep(TMove& m, TFormPiece& piece, gfx::Point& area) {
    m.PickUp(&piece);
    area = {m.FMoveRect.Width(), m.FMoveRect.Height()};
    const gfx::Point at = m.MovePos();
    m.DragTo(at.X, at.Y, true);  // fixes the grab offset
    std::vector<double> batches;
    for (int b = 0; b < 9; ++b) {
        const int steps = 1000;
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < steps; ++i) m.DragTo(at.X + (i & 1) * 3, at.Y + (i & 1) * 2, true);
        batches.push_back(Micros(Clock::now() - t0) / steps);
    }
    m.DragTo(at.X, at.Y, true);
    m.Drop();
    return Median(batches);
}

// Microseconds of a Drop that joins the loose piece to the group beside it and redraws.
double JoiningDrop(Puzzle& z) {
    TMove& m = z.m;
    TFormPiece& left = *m.FPieces[std::size_t(z.loose->FIndex - 1)];  // in the group
    std::vector<double> drops;
    for (int i = 0; i < 15; ++i) {
        m.SetPosition(*z.loose, 1200, 800);
        m.RedrawBoard(kBoardWidth, kBoardHeight);
        m.PickUp(z.loose);
        const gfx::Point from = m.MovePos();
        m.DragTo(from.X, from.Y, true);
        const gfx::Point e = ExpectedPosition(left, *z.loose);
        m.DragTo(e.X + 4, e.Y + 3, true);
        const Clock::time_point t0 = Clock::now();
        m.Drop();
        drops.push_back(Micros(Clock::now() - t0));
        if (!z.loose->FJoined) throw std::runtime_error("the benchmark's drop did not join");
        m.DetachPiece(*z.loose);
    }
    return Median(drops);
}

double FullRedraw(TMove& m) {
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) {
        const Clock::time_point t0 = Clock::now();
        m.RedrawBoard(kBoardWidth, kBoardHeight);
        runs.push_back(Micros(Clock::now() - t0));
    }
    return Median(runs);
}

}  // namespace

int main() {
    try {
        const gfx::Bitmap8 cat = game::DecodePicture(ReadFile(TG_ASSETS_DIR "/cat.jpg"));
        struct Row {
            int count, pieces, groupSize;
            double single, group, drop, redraw;
            gfx::Point singleArea, groupArea;
        };
        // All three puzzles stay built, and the steps are measured in rounds over them, so
        // that a change of machine load between puzzles does not pass for a cost of size.
        const int counts[] = {35, 1000, 5000};
        std::vector<std::unique_ptr<Puzzle>> puzzles;
        std::vector<Row> rows;
        for (const int count : counts) {
            puzzles.push_back(std::make_unique<Puzzle>());
            Puzzle& z = *puzzles.back();
            Build(z, cat, count);
            rows.push_back({count, z.m.FPieceCount, int(z.group.size()), 0, 0, 0, 0, {}, {}});
            DragStep(z.m, *z.single, rows.back().singleArea);  // warms the caches up
        }
        constexpr int kRounds = 5;
        std::vector<std::vector<double>> single(rows.size()), group(rows.size());
        for (int round = 0; round < kRounds; ++round)
            for (std::size_t i = 0; i < rows.size(); ++i) {
                Puzzle& z = *puzzles[i];
                single[i].push_back(DragStep(z.m, *z.single, rows[i].singleArea));
                group[i].push_back(DragStep(z.m, *z.group[z.group.size() / 2], rows[i].groupArea));
            }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].single = Median(single[i]);
            rows[i].group = Median(group[i]);
            rows[i].drop = JoiningDrop(*puzzles[i]);
            rows[i].redraw = FullRedraw(puzzles[i]->m);
        }
        std::printf("board %d x %d, pieces of about %d pixels, times in microseconds\n",
                    kBoardWidth, kBoardHeight, kPieceSide);
        std::printf("%7s %12s %12s %7s %12s %11s %9s %12s %13s %12s\n", "pieces", "single area",
                    "single step", "group", "group area", "group step", "drop", "full redraw",
                    "single/first", "drop/redraw");
        for (const Row& r : rows) {
            const std::string single =
                std::to_string(r.singleArea.X) + " x " + std::to_string(r.singleArea.Y);
            const std::string group =
                std::to_string(r.groupArea.X) + " x " + std::to_string(r.groupArea.Y);
            std::printf("%7d %12s %12.2f %7d %12s %11.1f %9.1f %12.1f %13.3f %12.3f\n", r.pieces,
                        single.c_str(), r.single, r.groupSize, group.c_str(), r.group, r.drop,
                        r.redraw, r.single / rows.front().single, r.drop / r.redraw);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_drag: %s\n", e.what());
        return 1;
    }
}
