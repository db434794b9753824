// tests/util/quicksort_test.cpp — the piece-list quicksort: exact order of equal keys,
// sorting, sub-ranges, and the block swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "util/quicksort.h"

namespace {

// An element with a sort key and a name that tells equal keys apart: "2b" is key 2.
struct Item {
    int Key;
    char Name;
};

std::vector<Item> Parse(const std::string& text) {  // "2a 1a 2b" -> items
    std::vector<Item> items;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3)
        items.push_back({text[i] - '0', text[i + 1]});
    return items;
}

std::string Show(const std::vector<Item*>& items) {
    std::string text;
    for (const Item* it : items) {
        if (!text.empty()) text += ' ';
        text += char('0' + it->Key);
        text += it->Name;
    }
    return text;
}

int ByKey(const Item* a, const Item* b) { return a->Key < b->Key ? -1 : a->Key > b->Key ? 1 : 0; }

std::vector<Item*> Pointers(std::vector<Item>& items) {
    std::vector<Item*> list;
    for (Item& it : items) list.push_back(&it);
    return list;
}

// The orders below were worked out by hand from the partition steps (indexes i, j, pivot
// position p; "swap x,y" exchanges positions x and y).
struct OrderCase {
    const char* input;
    const char* want;
};
constexpr OrderCase kOrderCases[] = {
    // L=0 R=1, p=0: i stops at 0, j at 1 (equal) -> swap 0,1, p follows to 1; i=1 j=0; done.
    {"1a 1b", "1b 1a"},
    // p=1: i=0, j=2 -> swap 0,2: c b a; i=j=1, stop. Left 0..1 (c b) swaps: b c a.
    // Right 1..2 (c a), p=1: swap 1,2: b a c.
    {"1a 1b 1c", "1b 1a 1c"},
    // p=1 (1a): i stops at 0 (2a > 1a), j at 3 (1b equal) -> swap 0,3: 1b 1a 2b 2a; i=1 j=2.
    // i stops at 1 (pivot), j steps past 2b to 1 -> no swap; i=2 j=0. Right 2..3, p=2:
    // swap 2,3: 1b 1a 2a 2b.
    {"2a 1a 2b 1b", "1b 1a 2a 2b"},
    // p=3 (2c): i=0 (3a), j walks 6,5,4 down to the pivot at 3 -> swap 0,3, the pivot moves
    // to 0: 2c 2a 2b 3a 3b 3c 3d; i=1 j=2: both stop (equal) -> swap 1,2: 2c 2b 2a ...;
    // i=2 j=1. Left 0..1 swaps: 2b 2c 2a 3a 3b 3c 3d.
    // Right 2..6, p=4 (3b): i stops at 3 (3a), j at 6 -> swap 3,6: ... 2a 3d 3b 3c 3a;
    // i=4 j=5 -> swap 4,5: ... 2a 3d 3c 3b 3a, p follows to 5; i=5 j=4.
    //   Left 2..4 (2a 3d 3c), p=3: i=3, j=4 -> swap: 2a 3c 3d; left 2..3 is in order.
    // Right 5..6 (3b 3a) swaps: 2b 2c 2a 3c 3d 3a 3b.
    {"3a 2a 2b 2c 3b 3c 3d", "2b 2c 2a 3c 3d 3a 3b"},
    // Distinct keys need no tie order: plain ascending result.
    {"3a 1a 2a", "1a 2a 3a"},
};

TEST(QuickSort, LeavesTheExactOrderForEqualKeys) {
    for (const OrderCase& c : kOrderCases) {
        std::vector<Item> items = Parse(c.input);
        std::vector<Item*> list = Pointers(items);
        util::QuickSort(list, ByKey);
        EXPECT_EQ(Show(list), c.want) << c.input;
    }
}

TEST(QuickSort, FewerThanTwoElementsNeverCompare) {
    int calls = 0;
    auto counting = [&calls](const Item* a, const Item* b) { ++calls; return ByKey(a, b); };
    std::vector<Item*> empty;
    util::QuickSort(empty, counting);
    std::vector<Item> one = Parse("5a");
    std::vector<Item*> list = Pointers(one);
    util::QuickSort(list, counting);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(list[0], &one[0]);
}

// Sorted result and the same elements, for many sizes and key ranges with many ties.
TEST(QuickSort, SortsRandomListsIntoAPermutation) {
    std::mt19937 random(20261222);
    for (int size : {2, 3, 5, 8, 13, 64, 257, 1000}) {
        for (int keyRange : {1, 3, 1000}) {
            std::vector<Item> items(size);
            for (Item& it : items) it = {int(random() % keyRange), 'x'};
            std::vector<Item*> list = Pointers(items);
            util::QuickSort(list, ByKey);
            EXPECT_TRUE(std::is_sorted(list.begin(), list.end(),
                                       [](const Item* a, const Item* b) { return a->Key < b->Key; }))
                << size << " " << keyRange;
            std::vector<Item*> original = Pointers(items);
            EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin()))
                << size << " " << keyRange;
        }
    }
}

// A comparison that contradicts itself must still end and stay inside the list
// (the sanitizer build catches a step outside it).
TEST(QuickSort, InconsistentComparisonStaysInsideTheList) {
    std::mt19937 random(7);
    std::vector<int> values(300);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> shuffled = values;
    util::QuickSort(shuffled, [&random](int, int) { return int(random() % 3) - 1; });
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), values.begin()));
    // "Always before", even against itself: both scans would run past the ends.
    std::vector<int> lesser = values;
    long seen = 0;  // reads both elements, so a step outside the list is a read outside it
    util::QuickSort(lesser, [&seen](int a, int b) { seen += a + b; return -1; });
    EXPECT_TRUE(std::is_permutation(lesser.begin(), lesser.end(), values.begin()));
}

TEST(SortRange, SortsOnlyTheGivenRange) {
    std::vector<int> values{9, 8, 7, 6, 5, 4, 3, 2, 1};
    auto cmp = [](int a, int b) { return a - b; };
    util::SortRange(std::span<int>(values), 2, 5, cmp);
    EXPECT_EQ(values, (std::vector<int>{9, 8, 4, 5, 6, 7, 3, 2, 1}));
    util::SortRange(std::span<int>(values), 6, 6, cmp);  // one element
    util::SortRange(std::span<int>(values), 7, 3, cmp);  // empty range
    EXPECT_EQ(values, (std::vector<int>{9, 8, 4, 5, 6, 7, 3, 2, 1}));
    util::SortRange(std::span<int>(values), 0, 8, cmp);
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_THROW(util::SortRange(std::span<int>(values), 0, 9, cmp), std::out_of_range);
}

// Sizes around the 16-byte chunk, and one above 4096 bytes.
TEST(SwapBlocks, ExchangesEveryByte) {
    for (std::size_t size : {0u, 1u, 2u, 15u, 16u, 17u, 33u, 5000u}) {
        std::vector<std::uint8_t> a(size + 1), b(size + 1);
        for (std::size_t i = 0; i <= size; ++i) {
            a[i] = std::uint8_t(i * 7 + 1);
            b[i] = std::uint8_t(i * 13 + 200);
        }
        const std::vector<std::uint8_t> a0 = a, b0 = b;
        util::SwapBlocks(a.data(), b.data(), size);
        EXPECT_TRUE(std::equal(a.begin(), a.begin() + size, b0.begin())) << size;
        EXPECT_TRUE(std::equal(b.begin(), b.begin() + size, a0.begin())) << size;
        EXPECT_EQ(a[size], a0[size]) << "byte behind the block touched, size " << size;
        EXPECT_EQ(b[size], b0[size]) << "byte behind the block touched, size " << size;
    }
}

}  // namespace
