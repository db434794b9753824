// tests/util/helpers_test.cpp — round-ups, large-buffer access and the aspect fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "util/graphics.h"
#include "util/huge.h"
#include "util/roundup.h"

namespace {

// Checks rounding, large-buffer and aspect-fit helpers against values worked out by hand. The
// rounding table holds function pointers, so one loop covers the 4, 8 and 16 variants, including
// inputs that wrap. The buffer tests use 70000 bytes, more than a 16-bit offset or count can
// reach, and expect an exception for a request past the end. The fit table pairs a picture and a
// box with the size expected, zero sides included.
TEST(RoundUp, BoundariesAndSixteenBitWrap) {
    struct Case {
        std::uint32_t (*fn)(std::int32_t);
        const char* name;
        std::int32_t v;
        std::uint32_t want;
    };
    const Case cases[] = {
        {util::RoundUp4, "RoundUp4", 350, 352},   {util::RoundUp8, "RoundUp8", 350, 352},
        {util::RoundUp16, "RoundUp16", 350, 352}, {util::RoundUp4, "RoundUp4", 349, 352},
        {util::RoundUp8, "RoundUp8", 353, 360},   {util::RoundUp4, "RoundUp4", 0, 0},
        {util::RoundUp4, "RoundUp4", 1, 4},       {util::RoundUp4, "RoundUp4", 4, 4},
        {util::RoundUp8, "RoundUp8", 8, 8},       {util::RoundUp8, "RoundUp8", 9, 16},
        {util::RoundUp16, "RoundUp16", 16, 16},   {util::RoundUp16, "RoundUp16", 17, 32},
        {util::RoundUp16, "RoundUp16", 65520, 65520},
        // The sum is 16 bits wide: within 15 of 65535 it wraps to a small result.
        {util::RoundUp4, "RoundUp4", 65533, 0},   {util::RoundUp16, "RoundUp16", 65530, 0},
        {util::RoundUp8, "RoundUp8", -1, 0},      {util::RoundUp4, "RoundUp4", 65537, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.v), c.want) << c.name << "(" << c.v << ")";
}

TEST(HugeBuffer, OffsetBeyondSixtyFourKilobytes) {
    std::vector<std::uint8_t> buffer(70000);
    std::span<std::uint8_t> all(buffer);
    // 65541 is 65536 + 5, so an offset cut to 16 bits would land on byte 5 instead. An offset
    // equal to the size is still valid and gives an empty span; one more throws.
    std::span<std::uint8_t> tail = util::HugeOffset(all, 65541);
    EXPECT_EQ(tail.data(), buffer.data() + 65541);
    EXPECT_EQ(tail.size(), 70000u - 65541u);
    EXPECT_TRUE(util::HugeOffset(all, 70000).empty());
    EXPECT_THROW(util::HugeOffset(all, 70001), std::out_of_range);
}

TEST(HugeBuffer, FillWritesExactlyCountBytes) {
    std::vector<std::uint8_t> buffer(70000, 0x11);
    std::span<std::uint8_t> all(buffer);
    // Zero and negative counts write nothing, and neither throws.
    util::HugeFill(all, 0, 0xAB);
    util::HugeFill(all, -5, 0xAB);
    EXPECT_EQ(buffer[0], 0x11);
    // The fill covers bytes 2 to 65538 (2 + 65537 - 1), with the 0x11 on either side as guards. A
    // count cut to 16 bits would write a single byte.
    util::HugeFill(util::HugeOffset(all, 2), 65537, 0xAB);
    EXPECT_EQ(buffer[1], 0x11);
    EXPECT_EQ(buffer[2], 0xAB);
    EXPECT_EQ(buffer[65538], 0xAB);
    EXPECT_EQ(buffer[65539], 0x11);
    // The range has to be checked before the first write, so a refused fill leaves the buffer as
    // it was.
    EXPECT_THROW(util::HugeFill(all, 70001, 0xCD), std::out_of_range);
    EXPECT_EQ(buffer[0], 0x11) << "a refused fill wrote";
}

TEST(FitAspect, WorkedExamplesAndDegenerateSizes) {
    struct Case {
        std::uint16_t pw, ph, bw, bh;
        util::FitSize want;
    };
    // For 350 x 263 in 600 x 400, full width would need a height of 450, too tall, so the height
    // is 400 and the width 400 * 350 / 263 = 532, fraction dropped. In 400 x 600 the full width
    // fits, with height 400 * 263 / 350 = 300.
    const Case cases[] = {
        {350, 263, 600, 400, {532, 400}},   // height decides
        {350, 263, 400, 600, {400, 300}},   // width decides
        {350, 263, 350, 263, {350, 263}},   // exact fit
        {65535, 65535, 65535, 1, {1, 1}},   // products need all 32 bits
        {350, 263, 0, 0, {0, 0}},           // empty box
        {0, 263, 600, 400, {0, 400}},       // no width: a vertical line
        {350, 0, 600, 400, {600, 0}},       // no height: a horizontal line
        {0, 0, 600, 400, {0, 0}},
    };
    for (const Case& c : cases) {
        const util::FitSize got = util::FitAspect(c.pw, c.ph, c.bw, c.bh);
        EXPECT_EQ(got, c.want) << c.pw << "x" << c.ph << " into " << c.bw << "x" << c.bh
                               << " gave " << got.Width << "x" << got.Height;
    }
}

}  // namespace
