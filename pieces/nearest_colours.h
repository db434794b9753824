// pieces/nearest_colours.h — the nearest colour not yet visited, for the colour-key chain.
//
// The chain walks from colour to nearest colour left, ties going to the lowest first
// index. A pass over all colours per step is quadratic; this k-d tree answers each step
// exactly as that pass would, in about logarithmic time, and takes visited colours out.
#pragma once

#include <cstdint>
#include <vector>

struct TKeyColour {
    std::uint8_t C[3] = {0, 0, 0};  // red, green, blue
    std::uint32_t First = 0;        // the tie order: the lower one wins at equal distance
};

class TNearestColours {
public:
    // The colours all start unvisited; colour i is named i in the calls below.
    explicit TNearestColours(const std::vector<TKeyColour>& colours);

    // Marks colour `visited` visited and returns the unvisited colour nearest to it (squared
    // distance over red, green and blue), the lowest First among equals; -1 when every
    // colour is visited.
    std::int32_t TakeAndFindNearest(std::uint32_t visited);

private:
    struct Node {
        std::uint8_t Min[3] = {255, 255, 255}, Max[3] = {0, 0, 0};  // of the colours left
        std::uint32_t Count = 0;           // colours left
        std::uint32_t MinFirst = 0;        // lowest First among them
        std::int32_t Low = -1;             // children Low and Low + 1; -1 for a leaf
        std::int32_t Parent = -1;
        std::uint32_t Begin = 0, End = 0;  // its slots [Begin, End)
    };
    struct Entry {
        TKeyColour Colour;
        std::uint32_t Name;
    };
    struct Best {
        std::int32_t Distance = 0x7FFFFFFF;
        std::uint32_t First = 0xFFFFFFFFu;
        std::int32_t Slot = -1;
    };

    static constexpr std::uint32_t kLeafSize = 32;

    void Build(std::int32_t id, Entry* entries, std::uint32_t begin, std::uint32_t end,
               std::int32_t parent);
    void Summarise(Node& leaf) const;
    void Remove(std::uint32_t slot);
    void Search(std::int32_t id, const std::int32_t* colour, Best& best) const;
    void SearchLeaf(const Node& leaf, const std::int32_t* colour, Best& best) const;

    // Slot arrays, each leaf's run of slots in rising First: a visited slot's channels
    // are moved far outside the colour cube, so that a leaf is scanned without tests.
    std::vector<std::int32_t> FR, FG, FB;
    std::vector<std::uint32_t> FFirst, FName;  // First and name of the colour in each slot
    std::vector<std::uint32_t> FSlotOf;        // the slot of each colour
    std::vector<std::int32_t> FLeafOf;         // the leaf of each slot
    std::vector<Node> FNodes;                  // node 0 is the root
};
