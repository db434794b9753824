// tests/game/load_test.cpp — reading a gift into the windows, the tune file, building.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "game/colour_text.h"
#include "game/jigsaw.h"
#include "game/own_file.h"
#include "gift_fixture.h"
#include "picture/jpeg_image.h"

namespace {

using fixture::Bytes;

// The game is constructed on the host, so host is declared first and outlives it when the members
// are destroyed in reverse order. The constructor stops before LoadGift: each test makes that call
// itself, because some expect it to throw and others set hooks or count files first.
struct Loaded {
    FakeHost host;
    std::unique_ptr<fixture::TempFile> file;
    std::unique_ptr<TJigsaw> game;

    explicit Loaded(const Bytes& gift) {
        fixture::CheckDefaults(host);
        file = std::make_unique<fixture::TempFile>(gift);
        game = std::make_unique<TJigsaw>(host);
    }
    // Compares the whole recorded string, arguments included: "Check Music 0" does not match
    // "Check Music 1". An expectation that a call is absent therefore needs the exact spelling, or
    // it passes without testing anything.
    bool Called(const std::string& call) const {
        return std::find(host.calls.begin(), host.calls.end(), call) != host.calls.end();
    }
};

// An empty tune gives a gift without music. The picture stays the same cat.jpg, so tests may rely
// on its size in pixels and bytes.
Bytes CatGift(const Bytes& tune = fixture::TinyMidi(),
              gift::TGiftRecord record = fixture::SampleRecord()) {
    return fixture::MakeGift(fixture::ReadFile(TG_ASSETS_DIR "/cat.jpg"), tune, record);
}

// Turns an exception into its message so that a test can compare the wording. When nothing is
// thrown, the placeholder text makes the comparison fail with a readable reason. Only types
// derived from std::exception are caught.
std::string ThrownBy(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// Tests that count the tune files give themselves a temporary folder of their own:
// other test programs create and remove tune files in the shared one at the same time.
struct PrivateTempDir {
    // Read before the constructor body changes TMPDIR, so it still names the shared folder that
    // the destructor puts back.
    std::string outer = fixture::TempDir();
    std::string path;
    PrivateTempDir() {
        std::string pattern = outer + "/tunes-XXXXXX";
        // mkdtemp creates the folder and replaces the six X characters in place. It needs a
        // writable buffer, and the name may be copied to path only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
        ::setenv("TMPDIR", path.c_str(), 1);
    }
    ~PrivateTempDir() {
        ::setenv("TMPDIR", outer.c_str(), 1);
        std::filesystem::remove_all(path);
    }
};

// Lists the full paths of entries whose names start with "jig", without entering subfolders. The
// rfind call with position 0 can match only at the start of the name. Callers compare the count
// before and after a step, which works only if no other program uses the folder meanwhile.
std::vector<std::string> JigFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(fixture::TempDir()))
        if (entry.path().filename().string().rfind("jig", 0) == 0)
            names.push_back(entry.path().string());
    return names;
}

TEST(LoadGift, FillsTheWindowsAndBuildsThePuzzle) {
    Loaded t(CatGift());
    // Loading fills the windows but does not start play: IsPlaying stays false until StartPuzzle
    // has built the pieces.
    t.game->LoadGift(t.file->Path());
    EXPECT_EQ(t.host.controls["SplashForm.GiftLab"],
              "This free jigsaw gift was created by Tesselle v3.1.  Click on our web site below "
              "and download the free demo to see what else the latest version can do!  Or order "
              "the full-version now!");
    EXPECT_EQ(t.host.controls["SplashForm.Memo1"], "Welcome to the puzzle");
    // The record's colour name passes through as a system colour (0x80000005 in the ColourText
    // table), but the window receives the plain white it stands for.
    EXPECT_EQ(t.host.colours["SplashForm.Memo1"], 0x00FFFFFFu);  // clWindow, the desktop scheme
    EXPECT_EQ(t.host.fonts["SplashForm.Memo1"].Height, -11);
    EXPECT_EQ(t.host.fonts["SplashForm.Memo1"].Name, "MS Sans Serif");
    EXPECT_EQ(t.host.controls["AboutJigDlg.TitleName"], "A cat in the sun");
    EXPECT_EQ(t.host.controls["AboutJigDlg.CreatorName"], "Tess Maker");
    EXPECT_EQ(t.host.controls["AboutJigDlg.Memo1"], "A cat.\r\nLying in the sun.");
    EXPECT_EQ(t.host.controls["OrderDlg.Distrib"], "Tess Maker");
    EXPECT_EQ(t.host.numbers["PieceSizeDlg.ScrollBarScale"], 100);
    EXPECT_FALSE(t.Called("Check Music 0")) << "a gift with a tune keeps music on";
    EXPECT_FALSE(t.Called("Visible SplashForm.Memo1 0"));
    EXPECT_EQ(t.game->FBoardColour, 0x00800080u);
    EXPECT_FALSE(t.game->IsPlaying());

    t.game->StartPuzzle();
    EXPECT_TRUE(t.game->IsPlaying());
    // The dimensions of cat.jpg in pixels; replacing that picture means changing these two
    // numbers.
    EXPECT_EQ(t.game->FOrigWidth, 451);
    EXPECT_EQ(t.game->FOrigHeight, 300);
    EXPECT_EQ(t.game->FPieces.size(), std::size_t(t.game->FPieceCount));
    // The pieces form a full grid, so the final count is a product of columns and rows.
    EXPECT_EQ(t.game->FCols * t.game->FRows, t.game->FPieceCount);
    // The prefix "Status Decompressing image: " is 28 characters long, so substr(28) leaves just
    // "10%" and so on. Comparing the whole list also catches a repeated, missing or misordered
    // report.
    std::vector<std::string> decoding;  // the decoder reports every tenth of the picture
    for (const std::string& c : t.host.calls)
        if (c.rfind("Status Decompressing image: ", 0) == 0) decoding.push_back(c.substr(28));
    EXPECT_EQ(decoding, (std::vector<std::string>{"10%", "20%", "30%", "40%", "50%", "60%", "70%",
                                                   "80%", "90%", "100%"}));
    EXPECT_TRUE(t.Called("Enable ArrangeInGrid 1"));
    EXPECT_TRUE(t.Called("Enable Hint1 1"));
    // The whole board is invalidated by the game itself: no window has to know to repaint.
    ASSERT_FALSE(t.host.invalidated.empty());
    EXPECT_EQ(t.host.invalidated.back(), t.game->BoardArea());
    for (const TFormPiece* p : t.game->FPieces) {
        EXPECT_GT(p->FWidth, 0);
        EXPECT_TRUE(t.game->BoardArea().Intersected(p->BoardRect()).Width() > 0) << p->FIndex;
    }
}

// The player's build cuts beside the decode: once the decoder knows the picture's size
// the cut runs on a thread of its own, its reports to the window held until the decode
// has ended. So while the decode reports its progress, the cut's reports are being held.
TEST(LoadGift, ThePuzzleIsCutBesideTheDecode) {
    Loaded t(CatGift());
    t.game->LoadGift(t.file->Path());
    std::vector<bool> cutBeside;  // at every report of the decode
    // The hook must be in place before StartPuzzle, which runs the decode. It receives the bare
    // text, without the "Status " prefix that the recorded calls carry.
    t.host.onStatus = [&](std::string_view text) {
        if (text.rfind("Decompressing image: ", 0) == 0)
            cutBeside.push_back(t.game->FHeldReports != nullptr);
    };
    t.game->StartPuzzle();
    // Ten true values check two things at once: that the decode made exactly ten reports, and that
    // the cut's reports were being held at each of them.
    EXPECT_EQ(cutBeside, std::vector<bool>(10, true));
    EXPECT_EQ(t.game->FHeldReports, nullptr);
    EXPECT_TRUE(t.Called("Status Generating: 100%")) << "the cut's reports are given afterwards";
}

TEST(LoadGift, WithoutTuneOrOpeningTextTurnsMusicOffAndHidesTheMemo) {
    gift::TGiftRecord record = fixture::SampleRecord();
    record.OpeningText.clear();
    // Declared before Loaded so that it is destroyed after it: the game and the gift file are gone
    // before the folder is removed.
    PrivateTempDir tmp;
    Loaded t(CatGift({}, record));
    // Counted once the gift file exists, so a difference can come only from LoadGift.
    const std::size_t before = JigFiles().size();
    t.game->LoadGift(t.file->Path());
    EXPECT_TRUE(t.game->TuneFileName().empty());
    EXPECT_EQ(JigFiles().size(), before);
    EXPECT_TRUE(t.Called("Check Music 0"));
    EXPECT_TRUE(t.Called("Check SpeedMusic 0"));
    // Hidden, the memo leaves the start window to shrink by its own layout.
    EXPECT_TRUE(t.Called("Visible SplashForm.Memo1 0"));
}

TEST(LoadGift, DamagedRecordIsReportedAndPlayNeverStarts) {
    Bytes bad = CatGift();
    // The record occupies the last RecordBytes bytes of the gift, so this index is its first byte.
    // Flipping one bit spoils the size field while the file keeps its length.
    bad[bad.size() - gift::RecordBytes] ^= 1;  // RecordSize no longer 3407
    for (const Bytes& gift : {bad, Bytes(100, 0x4F), Bytes{}}) {
        Loaded t(gift);
        EXPECT_EQ(ThrownBy([&] { t.game->LoadGift(t.file->Path()); }),
                  "This jigsaw gift file is damaged and cannot be opened");
        // A failed load must leave the game refusing to build, with the same message, instead of
        // building from a half-read record.
        EXPECT_EQ(ThrownBy([&] { t.game->BuildPuzzle(); }),
                  "This jigsaw gift file is damaged and cannot be opened");
        // A clock tick that arrives without a running game must not count as playing time.
        t.game->Tick();
        EXPECT_FALSE(t.game->IsPlaying());
        EXPECT_EQ(t.game->ElapsedSeconds, 0);
        EXPECT_TRUE(t.game->TuneFileName().empty());
    }
}

TEST(LoadGift, BadPictureStreamStopsTheBuild) {
    struct Case {
        const char* name;
        std::int32_t offsetShift, lengthShift;
        const char* message;
    };
    const std::int32_t catLength = std::int32_t(fixture::ReadFile(TG_ASSETS_DIR "/cat.jpg").size());
    // The shifts are added to the true offset and length. The negative case relies on cat.jpg
    // being shorter than 100,000 bytes, and the cut-short case on it being longer than 20,000:
    // there the stream can be read, and it is the JPEG decoder that runs out of data. Subtracting
    // the full length leaves exactly 0, which has a message of its own.
    const Case cases[] = {
        {"offset past the end", 10'000'000, 0, "Stream read error"},
        {"negative length", 0, -100'000, "Stream read error"},
        {"cut short", 0, -20'000, "Premature end of JPEG file"},
        {"no picture at all", 0, -catLength, "The gift holds no picture"},
    };
    const Bytes cat = fixture::ReadFile(TG_ASSETS_DIR "/cat.jpg");
    for (const Case& c : cases) {
        gift::TGiftRecord record = fixture::SampleRecord();
        Bytes gift = fixture::MakeGift(cat, {}, record);
        // The record is read back from the finished gift because the shifts must start from the
        // offset and length that match this file.
        record = gift::ParseRecord(gift::RecordTail(gift));
        record.PictureOffset += c.offsetShift;
        record.PictureLength += c.lengthShift;
        const gift::RecordBuffer r = gift::WriteRecord(record);
        // Overwrites the old record in place at the end, so the picture bytes and the file length
        // stay unchanged.
        std::copy(r.begin(), r.end(), gift.end() - gift::RecordBytes);
        Loaded t(gift);
        // Loading succeeds even with a bad picture range; the picture is first read by
        // StartPuzzle, which is where the error appears.
        t.game->LoadGift(t.file->Path());
        EXPECT_EQ(ThrownBy([&] { t.game->StartPuzzle(); }), c.message) << c.name;
        EXPECT_FALSE(t.game->IsPlaying()) << c.name;
        // With no puzzle built, these commands must do nothing, and must not be counted as cheats
        // either.
        t.game->AutoSolve();
        t.game->ArrangeInGrid(true, true);
        EXPECT_EQ(t.game->CheatCount, 0) << c.name;
    }
}

TEST(TuneFile, HoldsExactlyTheTuneAndGoesAwayWithTheGame) {
    const Bytes tune = fixture::TinyMidi();
    Loaded t(CatGift(tune));
    t.game->LoadGift(t.file->Path());
    // Copied, because the name is still needed after the game has been destroyed.
    const std::string path = t.game->TuneFileName();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(fixture::TempDir()));
    EXPECT_EQ(std::filesystem::path(path).filename().string().rfind("jig", 0), 0u);
    EXPECT_EQ(fixture::ReadFile(path), tune);
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Destroying the game is what removes its tune file.
    t.game.reset();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TuneFile, TuneOutsideTheFileLeavesNoFileBehind) {
    gift::TGiftRecord record = fixture::SampleRecord();
    Bytes gift = CatGift(fixture::TinyMidi(), record);
    record = gift::ParseRecord(gift::RecordTail(gift));
    // Far more bytes than the gift holds, so reading the tune must fail.
    record.TuneLength = 50'000'000;
    const gift::RecordBuffer r = gift::WriteRecord(record);
    std::copy(r.begin(), r.end(), gift.end() - gift::RecordBytes);
    PrivateTempDir tmp;
    // Taken before Loaded writes the gift file, so the equality below also needs that file's name
    // not to start with "jig".
    const std::size_t before = JigFiles().size();
    Loaded t(gift);
    EXPECT_EQ(ThrownBy([&] { t.game->LoadGift(t.file->Path()); }), "Stream read error");
    EXPECT_TRUE(t.game->TuneFileName().empty());
    EXPECT_EQ(JigFiles().size(), before);
}

// By default SIGXFSZ ends the process when a write passes the size limit. Ignoring it makes the
// write return an error, which Append can report as an exception.
TEST(TuneFile, AFailedWriteRemovesThePartFile) {
    // Files may grow to 10 bytes only: the write of the 34-byte tune fails half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft one
    // again without special rights.
    small.rlim_cur = 10;
    PrivateTempDir tmp;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::size_t before = JigFiles().size();
    const Bytes tune = fixture::TinyMidi();
    TuneFile file;
    file.Create();
    // Saved now because the failed Append empties Path, and the test must still know which file
    // should be gone.
    const std::string path = file.Path();
    // The message is kept and checked only after the limit is restored, since the limit covers the
    // whole process and could also stop the test's own output to a file.
    const std::string message = ThrownBy([&] { file.Append(tune.data(), tune.size()); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_NE(message.find("Cannot write the tune file"), std::string::npos) << message;
    EXPECT_TRUE(file.Path().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(JigFiles().size(), before);
}

// Losing the temporary folder costs the music, not the puzzle: the gift opens and plays,
// Music is unchecked as for a gift without tune, and the status line says why.
TEST(TuneFile, UnusableTemporaryFolderPlaysWithoutMusic) {
    PrivateTempDir tmp;
    Loaded t(CatGift());  // the gift file itself lies in the folder that exists
    // This folder is never created, and the last check makes sure the game does not create it
    // either.
    const std::string missing = tmp.path + "/gone";
    ::setenv("TMPDIR", missing.c_str(), 1);
    t.game->LoadGift(t.file->Path());
    EXPECT_TRUE(t.game->TuneFileName().empty());
    EXPECT_TRUE(t.Called("Check Music 0"));
    EXPECT_TRUE(t.Called("Check SpeedMusic 0"));
    t.game->StartPuzzle();
    EXPECT_TRUE(t.game->IsPlaying());
    const std::string status = "Status The puzzle plays without music: Cannot create the "
                               "temporary tune file in " + missing + ": No such file or directory";
    EXPECT_TRUE(t.Called(status));
    // Said after the build's progress, so it is what the status line shows.
    const auto last = std::find_if(t.host.calls.rbegin(), t.host.calls.rend(), [](const std::string& c) {
        // The search runs over reverse iterators, so the first match is the latest status call.
        return c.rfind("Status ", 0) == 0;
    });
    EXPECT_EQ(*last, status);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// A FIFO would block the read forever and a folder is no gift: both are refused with a
// message before anything is opened.
TEST(LoadGift, PathsThatAreNoRegularFileAreRefused) {
    PrivateTempDir tmp;
    const std::string fifo = tmp.path + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case { std::string path, message; };
    const Case cases[] = {
        {fifo, "\"" + fifo + "\" is not a regular file, so it cannot be a gift file"},
        {tmp.path, "\"" + tmp.path + "\" is a folder, not a gift file"},
    };
    for (const Case& c : cases) {
        // A bare host and game are enough here: the path alone decides the outcome, so no gift
        // file is written.
        FakeHost host;
        TJigsaw game(host);
        EXPECT_EQ(ThrownBy([&] { game.LoadGift(c.path); }), c.message);
        EXPECT_FALSE(game.IsPlaying());
    }
}

TEST(OwnFile, IsFoundByItsRealPathFromAnyFolder) {
    const std::filesystem::path here = std::filesystem::current_path();
    // Moving to the root folder shows that the result does not depend on where the program runs.
    // The old folder is restored before the checks.
    std::filesystem::current_path("/");
    const std::string own = OwnExecutablePath();
    std::filesystem::current_path(here);
    EXPECT_TRUE(std::filesystem::path(own).is_absolute());
    // Compares the identity of the files, not the spelling of the paths; /proc/self/exe is Linux's
    // link to the running program.
    EXPECT_TRUE(std::filesystem::equivalent(own, "/proc/self/exe"));
    // The test program carries no gift: its own file is found and reported as damaged.
    FakeHost host;
    TJigsaw game(host);
    // Without an argument, LoadGift reads the program's own file.
    EXPECT_EQ(ThrownBy([&] { game.LoadGift(); }),
              "This jigsaw gift file is damaged and cannot be opened");
    EXPECT_EQ(game.OwnFileName, own);
    EXPECT_NE(ThrownBy([&] { game.LoadGift("/nonexistent/gift"); }).find("/nonexistent/gift"),
              std::string::npos);
}

TEST(ClosingMessage, UsesTheClosingTextsAndDropsTheVersionWhenNeverStarted) {
    Loaded t(CatGift());
    t.game->LoadGift(t.file->Path());
    // The argument says whether play ever started: false leaves the version out of the label, and
    // true, further down, brings "v3.1" back.
    t.game->ShowClosingMessage(false);
    EXPECT_EQ(t.host.controls["SplashForm.GiftLab"], TJigsaw::GiftLabelText(""));
    EXPECT_EQ(t.host.controls["SplashForm.Memo1"], "Goodbye");
    // Colour text keeps red in its lowest byte, so "$0000FF" parses to 0x000000FF. The window's
    // value has red in the highest of the three colour bytes, giving 0x00FF0000.
    EXPECT_EQ(t.host.colours["SplashForm.Memo1"], 0x00FF0000u);  // "$0000FF" is red
    const ControlFont font = t.host.fonts["SplashForm.Memo1"];
    EXPECT_EQ(font, (ControlFont{0x00FF0000u, -13, 2, true, true, false, false, "Arial"}));
    t.game->ShowClosingMessage(true);
    EXPECT_EQ(t.host.controls["SplashForm.GiftLab"], TJigsaw::GiftLabelText("v3.1"));
}

TEST(ColourText, NamesNumbersAndTheWhiteFallback) {
    struct Case {
        const char* text;
        std::uint32_t want;
    };
    // Names ignore case but need their "cl" prefix. A decimal number may be negative: -2147483640
    // has the same 32 bits as 0x80000008. White is the answer for trailing letters, for numbers
    // too large for 32 bits, for $1000000, which needs more than 24 bits, and for $80000015,
    // although the system colour $80000008 is accepted.
    const Case cases[] = {
        {"clWindow", 0x80000005u}, {"clwindow", 0x80000005u}, {"clBtnHighlight", 0x80000014u},
        {"clNavy", 0x00800000u},   {"$0000FF", 0x000000FFu},  {"255", 0x000000FFu},
        {"-2147483640", 0x80000008u}, {"$80000008", 0x80000008u}, {"$1000000", 0x00FFFFFFu},
        {"Navy", 0x00FFFFFFu},     {"", 0x00FFFFFFu},         {"$", 0x00FFFFFFu},
        {"12abc", 0x00FFFFFFu},    {"99999999999", 0x00FFFFFFu}, {"$80000015", 0x00FFFFFFu},
    };
    for (const Case& c : cases) EXPECT_EQ(ColourFromText(c.text), c.want) << c.text;
}

}  // namespace
