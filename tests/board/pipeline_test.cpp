// tests/board/pipeline_test.cpp — the headless build from a gift file to a drawn board.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "board/pipeline.h"
#include "gift/record.h"
#include "picture/jpeg_image.h"
#include "pieces/random.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

gift::TGiftRecord SampleRecord(std::int32_t pictureOffset, std::int32_t pictureLength) {
    gift::TGiftRecord r;
    r.RecordSize = gift::RecordBytes;
    r.PictureOffset = pictureOffset;
    r.PictureLength = pictureLength;
    r.PieceCount = 36;
    r.Irregularity = 5;
    r.Seed = 0x5EED1234u;
    r.BoardColour = 0x00336699u;  // 0x00BBGGRR: the board shows 0x996633
    return r;
}

// A player stand-in, the cat picture and a record, in a file of the test's own.
// Gift files of this test program, removed when it ends. Each program's names carry its
// process number: the tests run as parallel processes that would otherwise read a gift
// while another process writes the same file.
struct WrittenGifts {
    std::vector<fs::path> paths;
    ~WrittenGifts() {
        std::error_code ignored;
        for (const fs::path& p : paths) fs::remove(p, ignored);
    }
};

fs::path WriteGift(const std::string& name, const std::vector<std::uint8_t>& picture,
                   const gift::TGiftRecord& record) {
    static WrittenGifts written;
    const fs::path path = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    written.paths.push_back(path);
    std::ofstream out(path, std::ios::binary);
    const std::string player(1000, 'P');
    out << player;
    out.write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
    const gift::RecordBuffer bytes = gift::WriteRecord(record);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

fs::path SampleGift() {
    static const fs::path path = [] {
        const auto jpeg = ReadAll(fs::path(TG_ASSETS_DIR) / "cat.jpg");
        return WriteGift("pipeline_sample.gift", jpeg, SampleRecord(1000, std::int32_t(jpeg.size())));
    }();
    return path;
}

struct Built {
    board::TQuietHost host;
    TMove m{host};
};

std::unique_ptr<Built> BuildSample(int w, int h, int percent, bool rotating) {
    auto b = std::make_unique<Built>();
    board::BuildFromGift(b->m, SampleGift().string(), w, h, percent, rotating);
    return b;
}

TEST(Pipeline, SampleGiftIsCutScatteredAndDrawn) {
    auto b = BuildSample(800, 600, 100, false);
    const TMove& m = b->m;
    EXPECT_EQ(m.FPieceCount, m.FCols * m.FRows);
    EXPECT_EQ(m.FPieces.size(), m.FPieceCount);
    EXPECT_EQ(m.FOrigWidth, 451);
    EXPECT_EQ(m.FOrigHeight, 300);
    EXPECT_EQ(m.FNextStamp, m.FPieceCount);
    ASSERT_EQ(m.FBoardImage.Width(), 800);
    ASSERT_EQ(m.FBoardImage.Height(), 600);
    EXPECT_EQ(m.FBoardColour, 0x996633u);
    std::vector<bool> ranks(m.FPieceCount, false);
    for (const TFormPiece* q : m.FPieces) {
        EXPECT_EQ(q->FStamp, q->FIndex) << "stamps from 0 in index order";
        gfx::Rect r = q->BoardRect();
        EXPECT_FALSE(m.ClampInto(r, m.BoardArea())) << "piece " << q->FIndex << " out of reach";
        const std::int32_t rank = q->FColourKey - (std::int32_t(1) << 30);
        ASSERT_TRUE(rank >= 0 && rank < m.FPieceCount);
        EXPECT_FALSE(ranks[std::size_t(rank)]) << "rank " << rank << " twice";
        ranks[std::size_t(rank)] = true;
    }
    // The topmost piece shows its picture at an inner pixel of its mask that is not an
    // outline pixel or the pixel left of one; empty board shows the board colour.
    const TFormPiece& top = *m.FZOrder.back();
    bool checked = false;
    for (int y = 1; y + 1 < top.FHeight && !checked; ++y)
        for (int x = 1; x + 2 < top.FWidth && !checked; ++x) {
            const int sx = top.FStripX + x, sy = top.FStripY + y;
            const int bx = top.FLeft + x, by = top.FTop + y;
            if (m.FMaskStrip.Pixel(sx, sy) || !m.FOutlineStrip.Pixel(sx, sy) ||
                !m.FOutlineStrip.Pixel(sx + 1, sy) || !m.FBoardImage.Bounds().Contains(bx, by))
                continue;
            EXPECT_EQ(m.FBoardImage.Pixel(bx, by), m.FPictureStrip.Pixel(sx, sy));
            checked = true;
        }
    EXPECT_TRUE(checked);
    int background = 0;
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) background += m.FBoardImage.Pixel(x, y) == 0x996633u;
    EXPECT_GT(background, 0);
}

// The same gift twice gives the same cut, layout and board; the generator ends where
// the cut and the scatter's draws leave it.
TEST(Pipeline, BuildIsReproducible) {
    auto a = BuildSample(640, 480, 100, true);
    const std::uint32_t stateA = a->m.RandomSeed();
    auto b = BuildSample(640, 480, 100, true);
    EXPECT_EQ(b->m.RandomSeed(), stateA);
    EXPECT_EQ(a->m.ShapeBuffer, b->m.ShapeBuffer);
    bool turned = false;
    for (int i = 0; i < a->m.FPieceCount; ++i) {
        const TFormPiece &p = *a->m.FPieces[std::size_t(i)], &q = *b->m.FPieces[std::size_t(i)];
        EXPECT_EQ(p.BoardRect(), q.BoardRect());
        EXPECT_EQ(p.FRotation, q.FRotation);
        EXPECT_EQ(p.FShuffleKey, q.FShuffleKey);
        turned = turned || p.FRotation != 0;
    }
    EXPECT_TRUE(turned);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(a->m.FBoardImage.Pixel(x, y), b->m.FBoardImage.Pixel(x, y)) << x << "," << y;
}

// A piece size of 50 % and back cuts the same pieces again, and turned pieces stay turned.
TEST(Pipeline, HalfSizeAndBackGivesTheSameCut) {
    auto b = BuildSample(800, 600, 100, true);
    TMove& m = b->m;
    const auto picture = board::ReadGiftPicture(SampleGift().string()).Picture;
    const std::vector<std::uint8_t> shapes = m.ShapeBuffer;
    const gfx::Bitmap32 strip = m.FPictureStrip;
    std::vector<std::array<int, 5>> boxes;
    for (const TFormPiece* q : m.FPieces)
        boxes.push_back({q->FHomeX, q->FHomeY, q->FWidth, q->FHeight, q->FRotation});

    board::CutAtScale(m, picture, 50);
    EXPECT_EQ(m.FPicWidth, 225);
    EXPECT_EQ(m.FPicHeight, 150);
    EXPECT_NE(m.ShapeBuffer, shapes);
    board::CutAtScale(m, picture, 100);
    EXPECT_EQ(m.ShapeBuffer, shapes);
    for (const TFormPiece* q : m.FPieces) {
        const std::array<int, 5> now{q->FHomeX, q->FHomeY, q->FWidth, q->FHeight, q->FRotation};
        EXPECT_EQ(now, boxes[std::size_t(q->FIndex)]) << "piece " << q->FIndex;
    }
    for (int y = 0; y < strip.Height(); ++y)
        for (int x = 0; x < strip.Width(); ++x)
            ASSERT_EQ(m.FPictureStrip.Pixel(x, y), strip.Pixel(x, y)) << x << "," << y;
}

// Whatever cut parameters a record holds, the build ends with every piece boxed inside
// the picture and placed within reach on the board.
TEST(Pipeline, ExtremeCutParametersStillBuild) {
    const auto jpeg = ReadAll(fs::path(TG_ASSETS_DIR) / "cat.jpg");
    struct Case {
        const char* name;
        std::uint16_t pieces, irregularity;
    };
    const Case cases[] = {
        {"no pieces asked", 0, 5},
        {"65535 pieces asked", 65535, 5},
        {"irregularity 65535", 36, 65535},
        {"many pieces, irregularity 300", 2000, 300},
    };
    for (const Case& c : cases) {
        gift::TGiftRecord r = SampleRecord(1000, std::int32_t(jpeg.size()));
        r.PieceCount = c.pieces;
        r.Irregularity = c.irregularity;
        const fs::path path = WriteGift("pipeline_extreme.gift", jpeg, r);
        board::TQuietHost host;
        TMove m(host);
        board::BuildFromGift(m, path.string(), 640, 480, 100, true);
        ASSERT_GT(m.FPieceCount, 0) << c.name;
        for (const TFormPiece* q : m.FPieces) {
            const int w = (q->FRotation & 1) ? q->FHeight : q->FWidth;
            const int h = (q->FRotation & 1) ? q->FWidth : q->FHeight;
            const gfx::Rect box = gfx::Rect::FromSize(q->FHomeX, q->FHomeY, w, h);
            EXPECT_EQ(box.Intersected(m.FPicture.Bounds()), box) << c.name << " piece " << q->FIndex;
            gfx::Rect r2 = q->BoardRect();
            EXPECT_FALSE(m.ClampInto(r2, m.BoardArea())) << c.name << " piece " << q->FIndex;
        }
    }
}

// What can be wrong with a gift file arrives as an exception with its message.
TEST(Pipeline, BadGiftsAreRefusedWithTheirMessage) {
    const auto jpeg = ReadAll(fs::path(TG_ASSETS_DIR) / "cat.jpg");
    gift::TGiftRecord damaged = SampleRecord(1000, std::int32_t(jpeg.size()));
    damaged.RecordSize = 3406;
    gift::TGiftRecord outside = SampleRecord(1000, std::int32_t(jpeg.size()) + 5000);
    const std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2));
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    struct Case {
        const char* name;
        fs::path path;
        std::string message;  // the start of what() says
    };
    const Case cases[] = {
        {"damaged record", WriteGift("pipeline_damaged.gift", jpeg, damaged),
         "This jigsaw gift file is damaged and cannot be opened"},
        {"picture past the end", WriteGift("pipeline_outside.gift", jpeg, outside), "Stream read error"},
        {"picture cut short", WriteGift("pipeline_short.gift", cut, SampleRecord(1000, std::int32_t(cut.size()))),
         "Premature end of JPEG file"},
        {"not a picture", WriteGift("pipeline_text.gift", text, SampleRecord(1000, 9)), "Not a JPEG file"},
        {"no such file", fs::temp_directory_path() / "pipeline_missing.gift", "Cannot open file"},
    };
    for (const Case& c : cases) {
        board::TQuietHost host;
        TMove m(host);
        try {
            board::BuildFromGift(m, c.path.string(), 640, 480, 100, false);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << c.name;
        }
        EXPECT_TRUE(m.FBoardImage.IsNull()) << c.name;
    }
}

}  // namespace
