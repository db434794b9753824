// tests/game/build_test.cpp — the puzzle build from a gift file to a drawn board, one
// damaged gift failing alike on the player's and the tools' way in, and the cut made
// beside the decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <functional>
#include <system_error>
#include <thread>
#include <tuple>
#include <typeindex>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "game/build.h"
#include "game/cut_memory_gate.h"
#include "support/fake_host.h"
#include "support/jpeg_encode.h"
#include "game/jigsaw.h"
#include "game/quiet_host.h"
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
    QuietHost host;
    TMove m{host};
};

std::unique_ptr<Built> BuildSample(int w, int h, int percent, bool rotating) {
    auto b = std::make_unique<Built>();
    game::BuildFromGift(b->m, SampleGift().string(), w, h, percent, rotating);
    return b;
}

TEST(Build, SampleGiftIsCutScatteredAndDrawn) {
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
TEST(Build, BuildIsReproducible) {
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
TEST(Build, HalfSizeAndBackGivesTheSameCut) {
    auto b = BuildSample(800, 600, 100, true);
    TMove& m = b->m;
    const auto picture = game::ReadGift(SampleGift().string()).Picture;
    const std::vector<std::uint8_t> shapes = m.ShapeBuffer;
    const gfx::Bitmap32 strip = m.FPictureStrip;
    std::vector<std::array<int, 5>> boxes;
    for (const TFormPiece* q : m.FPieces)
        boxes.push_back({q->FHomeX, q->FHomeY, q->FWidth, q->FHeight, q->FRotation});

    game::CutAtScale(m, picture, 50);
    EXPECT_EQ(m.FPicWidth, 225);
    EXPECT_EQ(m.FPicHeight, 150);
    EXPECT_NE(m.ShapeBuffer, shapes);
    game::CutAtScale(m, picture, 100);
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
TEST(Build, ExtremeCutParametersStillBuild) {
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
        QuietHost host;
        TMove m(host);
        game::BuildFromGift(m, path.string(), 640, 480, 100, true);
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

struct Failure {
    std::type_index Type = typeid(void);
    std::string Message;
};

Failure FailureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        return {typeid(e), e.what()};
    }
    return {};
}

// A JPEG whose frame header announces width x height (the rest of the stream is the small
// picture's): the size limit must refuse it before any image memory is asked for.
std::vector<std::uint8_t> AnnouncingSize(std::vector<std::uint8_t> jpeg, int width, int height) {
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = std::uint8_t(height >> 8), jpeg[i + 6] = std::uint8_t(height);
            jpeg[i + 7] = std::uint8_t(width >> 8), jpeg[i + 8] = std::uint8_t(width);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

std::string Quoted(const fs::path& path) {
    std::string text(1, '"');
    text += path.string();
    text += '"';
    return text;
}

// Every damaged gift fails with one exception type and one message, whether the player
// opens it (LoadGift, then the first tick's StartPuzzle) or a tool builds it.
TEST(Build, ADamagedGiftFailsAlikeForThePlayerAndTheTools) {
    const auto jpeg = ReadAll(fs::path(TG_ASSETS_DIR) / "cat.jpg");
    const std::int32_t size = std::int32_t(jpeg.size());
    gift::TGiftRecord damaged = SampleRecord(1000, size);
    damaged.RecordSize = 3406;
    gift::TGiftRecord tuneOutside = SampleRecord(1000, size);
    tuneOutside.TuneOffset = 1000 + size;
    tuneOutside.TuneLength = 50'000'000;
    const std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2));
    const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
    const std::vector<std::uint8_t> huge = AnnouncingSize(jpeg, 20000, 20000);
    const std::vector<std::uint8_t> tiny = support::EncodeRgbJpeg({200, 100, 50}, 1, 1, 90);
    const fs::path fifo = fs::temp_directory_path() / (std::to_string(::getpid()) + "-build.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        fs::path path;
        std::type_index type;
        std::string message;  // the start of what() says
    };
    const std::type_index file = typeid(gift::EGiftFile), jpegError = typeid(picture::EJPEGException);
    const Case cases[] = {
        {"damaged record", WriteGift("build_damaged.gift", jpeg, damaged), file,
         "This jigsaw gift file is damaged and cannot be opened"},
        {"tune outside the file", WriteGift("build_tune.gift", jpeg, tuneOutside), file,
         "Stream read error"},
        {"picture past the end", WriteGift("build_outside.gift", jpeg, SampleRecord(1000, size + 5000)),
         file, "Stream read error"},
        {"picture cut short", WriteGift("build_short.gift", cut, SampleRecord(1000, std::int32_t(cut.size()))),
         jpegError, "Premature end of JPEG file"},
        {"not a picture", WriteGift("build_text.gift", text, SampleRecord(1000, 9)), jpegError,
         "Not a JPEG file"},
        {"no picture", WriteGift("build_empty.gift", jpeg, SampleRecord(1000, 0)), jpegError,
         "The gift holds no picture"},
        {"picture over the size limit", WriteGift("build_huge.gift", huge, SampleRecord(1000, size)),
         jpegError, "The picture is too large to decode"},
        {"picture too small to cut",
         WriteGift("build_tiny.gift", tiny, SampleRecord(1000, std::int32_t(tiny.size()))),
         typeid(std::runtime_error), "A picture of 1 x 1 pixels is too small to be cut into 36 pieces"},
        {"no such file", fs::temp_directory_path() / "build_missing.gift", file, "Cannot open file \""},
        {"a folder", fs::temp_directory_path(), file, Quoted(fs::temp_directory_path()) + " is a folder"},
        {"a FIFO", fifo, file, Quoted(fifo) + " is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Failure player = FailureOf([&] {
            QuietHost host;
            TJigsaw game(host);
            game.LoadGift(c.path.string());
            game.StartPuzzle();
        });
        QuietHost host;
        TMove m(host);
        const Failure tools =
            FailureOf([&] { game::BuildFromGift(m, c.path.string(), 640, 480, 100, false); });
        EXPECT_EQ(player.Type, tools.Type) << player.Type.name() << " / " << tools.Type.name();
        EXPECT_EQ(player.Message, tools.Message);
        EXPECT_EQ(tools.Type, c.type) << tools.Type.name();
        EXPECT_EQ(tools.Message.substr(0, c.message.size()), c.message) << tools.Message;
        EXPECT_TRUE(m.FBoardImage.IsNull());
    }
    fs::remove(fifo);
}

}  // namespace

namespace {

// A piece set whose host records the cursor and the status line, progress included.
struct Recorded {
    FakeHost host;
    TMove m{host};
    explicit Recorded(std::uint16_t pieces) {
        m.FProgress.SetSink([this](std::string_view text) { host.SetStatus(text); });
        m.FRequestedCount = pieces;
        m.FIrregularity = 7;
        m.FSeed = 0xC0FFEEu;
    }
};

// Decodes `jpeg` into m.FPicture, the progress on the status line, the size and rows to `watch`.
void Decode(Recorded& r, const std::vector<std::uint8_t>& jpeg,
            const game::TPictureDecode& watch = {}) {
    game::TPictureDecode how = watch;
    int tenths = 0;
    how.OnProgress = [&] { r.m.FProgress.Show(std::int16_t(tenths += 10), 100, "Decoding "); };
    r.m.FPicture = game::DecodePicture(jpeg, how);
}

}  // namespace

// A first pass past the gate's share of the rows goes on only once the cut beside it
// has written the outline image and freed its areas, the map then going back: asked
// right after the cut begins, the gate returns with the extraction that far.
TEST(Build, AFirstPassFarAlongWaitsForTheCutToGiveItsMapBack) {
    const auto jpeg = ReadAll(fs::path(TG_ASSETS_DIR) / "astronaut.jpg");
    Recorded r(700);
    bool extractingAtTheGate = false;
    game::DecodeAndBuildPieces(r.m, r.m.FPicture, [&](const game::TPictureDecode& watch) {
        game::TPictureDecode how = watch;
        how.OnSize = [&](int width, int height) {
            watch.OnSize(width, height);  // the cut begins beside
            watch.OnFirstPassRows(height, height);
            extractingAtTheGate = r.m.FStripBitsSize != 0;  // set by the extraction, not changed after
        };
        Decode(r, jpeg, how);
    }, nullptr, game::TFirstPass::WaitsForTheCut);
    EXPECT_TRUE(extractingAtTheGate);
    EXPECT_GT(r.m.FPieceCount, 0);
    EXPECT_TRUE(r.m.CutMap.empty());
}

// The gate by itself: an open gate and rows within the share pass at once, and a pass
// beyond the share waits until the gate opens.
TEST(Build, TheCutMemoryGateHoldsOnlyPastItsShare) {
    game::CutMemoryGate gate;
    gate.WaitPast(100, 100);  // open from the start
    gate.Close();
    gate.WaitPast(game::CutMemoryGate::kSharePercent, 100);
    std::atomic<bool> through{false};
    std::thread pass([&] {
        gate.WaitPast(100, 100);
        through = true;
    });
    EXPECT_FALSE(through.load());  // would be true at once if the closed gate let it by
    gate.Open();
    pass.join();
    EXPECT_TRUE(through.load());
}

// The cut made beside the decode gives the pieces, strips, keys and generator state of
// the cut made after it, and the window hears the same calls in the same order.
TEST(Build, CutBesideTheDecodeIsTheCutAfterIt) {
    const auto jpeg = ReadAll(fs::path(TG_ASSETS_DIR) / "astronaut.jpg");
    for (const std::uint16_t pieces : {36, 700}) {
        Recorded after(pieces), beside(pieces);
        Decode(after, jpeg);
        game::BuildPieces(after.m, after.m.FPicture);
        game::DecodeAndBuildPieces(beside.m, beside.m.FPicture,
                                   [&](const auto& watch) { Decode(beside, jpeg, watch); });
        EXPECT_EQ(beside.host.calls, after.host.calls) << pieces;
        EXPECT_NE(std::find(after.host.calls.begin(), after.host.calls.end(), "Cursor 1"),
                  after.host.calls.end());
        EXPECT_EQ(beside.m.RandomSeed(), after.m.RandomSeed()) << pieces;
        EXPECT_TRUE(beside.m.ShapeBuffer.empty()) << "the strip bits are given back";
        for (const auto strip : {&TPieces::FOutlineStrip, &TPieces::FMaskStrip}) {
            const gfx::Bitmap1 &a = after.m.*strip, &b = beside.m.*strip;
            ASSERT_EQ(b.Bounds(), a.Bounds());
            for (int y = 0; y < a.Height(); ++y)
                ASSERT_TRUE(std::equal(a.Row(y), a.Row(y) + a.Stride(), b.Row(y))) << y;
        }
        ASSERT_EQ(beside.m.FPieceCount, after.m.FPieceCount) << pieces;
        for (int i = 0; i < after.m.FPieceCount; ++i) {
            const TFormPiece& a = *after.m.FPieces[std::size_t(i)];
            const TFormPiece& b = *beside.m.FPieces[std::size_t(i)];
            ASSERT_EQ(gfx::Rect::FromSize(b.FHomeX, b.FHomeY, b.FWidth, b.FHeight),
                      gfx::Rect::FromSize(a.FHomeX, a.FHomeY, a.FWidth, a.FHeight)) << i;
            ASSERT_EQ(b.FColourKey, a.FColourKey) << i;
        }
        const gfx::Bitmap32 &sa = after.m.FPictureStrip, &sb = beside.m.FPictureStrip;
        ASSERT_EQ(sb.Bounds(), sa.Bounds());
        for (int y = 0; y < sa.Height(); ++y)
            ASSERT_TRUE(std::equal(sa.Row(y), sa.Row(y) + sa.Width(), sb.Row(y))) << y;
    }
}

// A decode that fails after the cut began beside it leaves the piece set as it was (the
// earlier puzzle's pieces, buffers and generator) and the window hears nothing of the
// cut; a cut that fails beside a good decode fails as after it.
TEST(Build, AFailureBesideTheDecodeEndsTheBuildAsAfterIt) {
    const auto jpeg = ReadAll(fs::path(TG_ASSETS_DIR) / "cat.jpg");
    const std::vector<std::uint8_t> cut(jpeg.begin(),
                                        jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2));
    Recorded r(36);
    Decode(r, jpeg);
    game::BuildPieces(r.m, r.m.FPicture);
    const TFormPiece* firstPiece = r.m.FPieces.front();
    const std::vector<std::uint8_t> shapes = r.m.ShapeBuffer;
    ASSERT_FALSE(shapes.empty());
    const std::uint32_t seed = r.m.RandomSeed();
    const std::uint16_t count = r.m.FPieceCount, cellWidth = r.m.FCellWidth;
    r.m.FRequestedCount = 500;  // another grid, were the cut to stay
    r.host.calls.clear();
    EXPECT_THROW(game::DecodeAndBuildPieces(r.m, r.m.FPicture,
                                            [&](const auto& watch) { Decode(r, cut, watch); }),
                 picture::EJPEGException);
    for (const std::string& call : r.host.calls)
        EXPECT_EQ(call.rfind("Status Decoding ", 0), 0u) << call;
    EXPECT_EQ(r.m.FPieceCount, count);
    EXPECT_EQ(r.m.FCellWidth, cellWidth);
    ASSERT_EQ(r.m.FPieces.size(), std::size_t(count));
    EXPECT_EQ(r.m.FPieces.front(), firstPiece);
    EXPECT_EQ(r.m.FPieceArray, r.m.FPieces.data());
    EXPECT_EQ(r.m.ShapeBuffer, shapes);
    EXPECT_EQ(r.m.RandomSeed(), seed);

    const std::vector<std::uint8_t> tiny = support::EncodeRgbJpeg({200, 100, 50}, 1, 1, 90);
    Recorded after(36), beside(36);  // a picture too small to be cut
    Decode(after, tiny);
    std::string afterMessage, besideMessage;
    try {
        game::BuildPieces(after.m, after.m.FPicture);
    } catch (const std::runtime_error& e) {
        afterMessage = e.what();
    }
    try {
        game::DecodeAndBuildPieces(beside.m, beside.m.FPicture,
                                   [&](const auto& watch) { Decode(beside, tiny, watch); });
    } catch (const std::runtime_error& e) {
        besideMessage = e.what();
    }
    EXPECT_FALSE(afterMessage.empty());
    EXPECT_EQ(besideMessage, afterMessage);
    EXPECT_EQ(beside.host.calls, after.host.calls);
}

// The picture strip in palette indices, and no picture strip at all (the player's form,
// the pieces read the working picture), draw the board the 32-bit strip draws, pixel for
// pixel: upright, turned, with outlines, and after every piece turns again.
TEST(Build, TheIndexFormsDrawTheBoardOfThe32BitStrip) {
    for (const bool outlines : {false, true}) {
        Built wide, indexed, reads;
        indexed.m.FStripInIndices = true;
        reads.m.FDrawFromPicture = true;
        for (Built* b : {&wide, &indexed, &reads}) {
            b->m.FOutlines = outlines;
            game::BuildFromGift(b->m, SampleGift().string(), 700, 500, 100, true);
        }
        ASSERT_TRUE(wide.m.FIndexStrip.IsNull());
        ASSERT_FALSE(indexed.m.FIndexStrip.IsNull());
        EXPECT_TRUE(indexed.m.FPictureStrip.IsNull());
        EXPECT_TRUE(reads.m.FIndexStrip.IsNull() && reads.m.FPictureStrip.IsNull());
        for (int round = 0; round < 2; ++round) {
            for (const Built* b : {&indexed, &reads})
                for (int y = 0; y < 500; ++y)
                    for (int x = 0; x < 700; ++x)
                        ASSERT_EQ(b->m.FBoardImage.Pixel(x, y), wide.m.FBoardImage.Pixel(x, y))
                            << outlines << " " << round << " " << (b == &reads) << ": " << x
                            << "," << y;
            for (Built* b : {&wide, &indexed, &reads}) {
                b->m.RotatePieces(b->m.FPieces, 1, false);
                b->m.RedrawBoard(700, 500);
            }
        }
    }
}

// Strips drawn grid row by grid row, each from a picture whose rows below the grid row's
// GridRowBottom are not decoded yet (garbage here), in any order, are the strips drawn
// from the whole picture: what the thread beside the decode relies on.
TEST(Build, StripsDrawnFromThePartOfThePictureDecodedSoFarAreTheWholeStrips) {
    const auto jpeg = ReadAll(fs::path(TG_ASSETS_DIR) / "astronaut.jpg");
    for (const bool indices : {false, true})
        for (const std::uint16_t pieces : {36, 700}) {
            Recorded whole(pieces), parts(pieces);
            for (Recorded* r : {&whole, &parts}) {
                r->m.FStripInIndices = indices;
                Decode(*r, jpeg);
                game::BuildPieces(r->m, r->m.FPicture);
            }
            TMove& m = parts.m;
            m.PrepareStrips(m.ShapeBuffer, nullptr);
            for (int row = m.StripGridRows() - 1; row >= 0; --row) {
                gfx::Bitmap8 partial = m.FPicture;
                for (int y = m.GridRowBottom(row); y < partial.Height(); ++y)
                    std::fill(partial.Row(y), partial.Row(y) + partial.Width(), std::uint8_t(0xEE));
                m.DrawStripGridRow(TPieces::PictureRows(partial), row);
            }
            m.FinishStrips();
            const std::string what = (indices ? "indices, " : "colours, ") + std::to_string(pieces);
            EXPECT_EQ(m.FIndexStrip.Palette(), whole.m.FIndexStrip.Palette()) << what;
            for (int y = 0; y < whole.m.FStripHeight; ++y) {
                if (indices)
                    ASSERT_TRUE(std::equal(whole.m.FIndexStrip.Row(y),
                                           whole.m.FIndexStrip.Row(y) + whole.m.FStripWidth,
                                           m.FIndexStrip.Row(y)))
                        << what << ", row " << y;
                else
                    ASSERT_TRUE(std::equal(whole.m.FPictureStrip.Row(y),
                                           whole.m.FPictureStrip.Row(y) + whole.m.FStripWidth,
                                           m.FPictureStrip.Row(y)))
                        << what << ", row " << y;
            }
            for (int i = 0; i < m.FPieceCount; ++i)
                ASSERT_EQ(std::tie(m.FPieces[std::size_t(i)]->FStripX, m.FPieces[std::size_t(i)]->FStripY),
                          std::tie(whole.m.FPieces[std::size_t(i)]->FStripX,
                                   whole.m.FPieces[std::size_t(i)]->FStripY))
                    << what << ", piece " << i;
        }
}
