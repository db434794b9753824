// tests/install/default_gift_test.cpp — which gift the player opens when none is named:
// its own when it carries one, the sample installed beside a bare player, and never the
// sample in place of a gift the user named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/default_gift.h"
#include "gift/record.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A player with a valid record at its end: what a self-contained gift looks like.
std::string WithRecord(const std::string& player) {
    gift::TGiftRecord record;
    record.RecordSize = gift::RecordBytes;
    record.Title = "A gift";
    const gift::RecordBuffer bytes = gift::WriteRecord(record);
    return player + std::string(bytes.begin(), bytes.end());
}

class DefaultGiftTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tg-default-gift-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        FPrefix = pattern;
        FPlayer = (FPrefix / "bin" / "tesselle-gift").string();
        FSample = (FPrefix / "share" / "tesselle-gift" / "sample.tgift").string();
    }
    void TearDown() override { fs::remove_all(FPrefix); }
    fs::path FPrefix;
    std::string FPlayer, FSample;
};

TEST_F(DefaultGiftTest, BarePlayerPlaysTheInstalledSample) {
    Write(FPlayer, "\x7f" "ELF a player without a gift");
    Write(FSample, WithRecord(""));
    EXPECT_EQ(GiftToPlay("", FPlayer), FSample);
    EXPECT_EQ(GiftToPlay("mine.tgift", FPlayer), "mine.tgift") << "a named gift always wins";
}

TEST_F(DefaultGiftTest, SelfContainedGiftPlaysItself) {
    Write(FPlayer, WithRecord("\x7f" "ELF a player"));
    Write(FSample, WithRecord(""));
    EXPECT_EQ(GiftToPlay("", FPlayer), "");
}

TEST_F(DefaultGiftTest, WithoutASampleTheOwnFileIsLoadedAndReportsItself) {
    const struct {
        const char* name;
        std::string player;  // empty: no file at all
        bool sampleIsFolder;
    } cases[] = {
        {"bare player, nothing installed beside it", "\x7f" "ELF bare", false},
        {"a folder where the sample should be", "\x7f" "ELF bare", true},
        {"the program's own file is gone", "", false},
    };
    for (const auto& c : cases) {
        fs::remove_all(FPrefix / "bin");
        fs::remove_all(FPrefix / "share");
        if (!c.player.empty()) Write(FPlayer, c.player);
        if (c.sampleIsFolder) fs::create_directories(FSample);
        EXPECT_EQ(GiftToPlay("", FPlayer), "") << c.name;
    }
}

}  // namespace
