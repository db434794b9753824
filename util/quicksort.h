// util/quicksort.h — the in-place quicksort that orders piece lists, and its block swap.
//
// The order this sort leaves for elements that compare equal is part of the program's
// behaviour (arranging lays pieces out in list order), so it is not std::sort: it follows
// one fixed partition scheme step by step. The pivot is tracked by its position, not
// copied; the left part is sorted by recursion, the right part by iteration.
//
// Usage, for a list of piece references:
//   util::QuickSort(list, [](const TFormPiece* a, const TFormPiece* b) { return ...; });
// where the comparison answers negative (a first), zero (equal) or positive.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace util {

// A comparison of two elements: negative when a sorts before b, zero when equal,
// positive otherwise. Only the sign counts.
template <typename C, typename T>
concept ElementCompare = requires(C compare, const T& a, const T& b) {
    { compare(a, b) } -> std::convertible_to<int>;
};

// Exchanges two non-overlapping blocks of size bytes, 16 bytes at a time through a small
// temporary, front to back, then the rest.
void SwapBlocks(void* a, void* b, std::size_t size);

// Sorts items[l..r] (both inclusive) in place. Nothing happens unless l < r; r must then
// lie inside items (std::out_of_range otherwise).
template <typename T, ElementCompare<T> Compare>
void SortRange(std::span<T> items, std::size_t l, std::size_t r, Compare compare) {
    if (l >= r) return;
    if (r >= items.size()) throw std::out_of_range("SortRange: range outside the list");
    // Element indexes stand for the byte offsets (index × element size) the scheme is
    // written in; they compare and step the same way. i and j are signed because j can
    // step to one before l.
    std::ptrdiff_t i = std::ptrdiff_t(l);
    while (l < r) {
        const std::ptrdiff_t lo = std::ptrdiff_t(l);
        const std::ptrdiff_t hi = std::ptrdiff_t(r);
        std::ptrdiff_t j = hi;
        std::ptrdiff_t p = std::ptrdiff_t((l + r) >> 1);  // pivot position
        while (i < j) {
            // With a consistent comparison the scans stop at the pivot or sooner; the
            // bounds after the comparison only keep an inconsistent one inside the list,
            // and never change the comparisons made.
            while (compare(items[i], items[p]) < 0 && i < hi) ++i;
            while (compare(items[p], items[j]) < 0 && j > lo) --j;
            if (i < j) {
                std::swap(items[i], items[j]);
                if (p == i) p = j;       // the pivot moved with the swap
                else if (p == j) p = i;
            }
            if (i <= j) {
                ++i;
                --j;
            }
        }
        if (lo < j) SortRange(items, l, std::size_t(j), compare);
        l = std::size_t(i);
    }
}

// Sorts all of items in place, ascending by compare. Fewer than two elements: nothing,
// and compare is never called.
template <typename T, ElementCompare<T> Compare>
void QuickSort(std::span<T> items, Compare compare) {
    if (items.size() < 2) return;
    SortRange(items, 0, items.size() - 1, compare);
}

template <typename T, ElementCompare<T> Compare>
void QuickSort(std::vector<T>& items, Compare compare) {
    QuickSort(std::span<T>(items), compare);
}

}  // namespace util
