// pieces/nearest_colours.cpp — a k-d tree over colours with removal, searched exactly.
//
// Each node keeps the bounding box of the colours left in it, how many there are and
// the lowest First among them, so that a search skips a node that cannot hold a closer
// colour or an equally close one of lower First. Taking a colour out narrows the boxes
// on its path to the root, so they stay tight around what is left.
#include "pieces/nearest_colours.h"

#include <algorithm>

namespace {

// A visited slot's channels: its distance from any colour, above 3 x 3800^2, is beyond
// every real one (at most 3 x 255^2) and still fits an int32.
constexpr std::int32_t kGone = 4095;

// Without branches: the search's tests of boxes go either way too often to predict.
std::int32_t BoxDistance(const std::uint8_t* min, const std::uint8_t* max,
                         const std::int32_t* colour) {
    std::int32_t d = 0;
    for (int c = 0; c < 3; ++c) {
        const std::int32_t out =
            std::max(std::int32_t(min[c]) - colour[c], 0) + std::max(colour[c] - max[c], 0);
        d += out * out;
    }
    return d;
}

bool Beats(std::int32_t distance, std::uint32_t first, std::int32_t bestDistance,
           std::uint32_t bestFirst) {
    return distance < bestDistance || (distance == bestDistance && first < bestFirst);
}

}  // namespace

TNearestColours::TNearestColours(const std::vector<TKeyColour>& colours) {
    const std::uint32_t n = std::uint32_t(colours.size());
    std::vector<Entry> entries(n);
    for (std::uint32_t i = 0; i < n; ++i) entries[i] = {colours[i], i};
    FR.resize(n), FG.resize(n), FB.resize(n), FFirst.resize(n), FName.resize(n);
    FSlotOf.resize(n);
    FLeafOf.resize(n);
    FNodes.reserve(2 * (n / (kLeafSize / 2) + 1));
    if (n == 0) return;
    FNodes.emplace_back();
    Build(0, entries.data(), 0, n, -1);
}

// Fills node `id` with the colours entries[begin, end), splitting the widest channel at
// its median; the two children are made next to each other.
void TNearestColours::Build(std::int32_t id, Entry* entries, std::uint32_t begin,
                            std::uint32_t end, std::int32_t parent) {
    Node node;
    node.Begin = begin;
    node.End = end;
    node.Parent = parent;
    for (std::uint32_t i = begin; i < end; ++i)
        for (int c = 0; c < 3; ++c) {
            node.Min[c] = std::min(node.Min[c], entries[i].Colour.C[c]);
            node.Max[c] = std::max(node.Max[c], entries[i].Colour.C[c]);
        }
    if (end - begin <= kLeafSize) {
        std::sort(entries + begin, entries + end, [](const Entry& a, const Entry& b) {
            return a.Colour.First < b.Colour.First;
        });
        for (std::uint32_t slot = begin; slot < end; ++slot) {
            const Entry& e = entries[slot];
            FR[slot] = e.Colour.C[0], FG[slot] = e.Colour.C[1], FB[slot] = e.Colour.C[2];
            FFirst[slot] = e.Colour.First;
            FName[slot] = e.Name;
            FSlotOf[e.Name] = slot;
            FLeafOf[slot] = id;
        }
        node.Count = end - begin;
        node.MinFirst = FFirst[begin];
    } else {
        int axis = 0;
        for (int c = 1; c < 3; ++c)
            if (node.Max[c] - node.Min[c] > node.Max[axis] - node.Min[axis]) axis = c;
        const std::uint32_t mid = begin + (end - begin) / 2;
        std::nth_element(entries + begin, entries + mid, entries + end,
                         [axis](const Entry& a, const Entry& b) {
                             return a.Colour.C[axis] < b.Colour.C[axis];
                         });
        node.Low = std::int32_t(FNodes.size());
        FNodes.emplace_back();
        FNodes.emplace_back();
        Build(node.Low, entries, begin, mid, id);
        Build(node.Low + 1, entries, mid, end, id);
        const Node& low = FNodes[std::size_t(node.Low)];
        const Node& high = FNodes[std::size_t(node.Low) + 1];
        node.Count = low.Count + high.Count;
        node.MinFirst = std::min(low.MinFirst, high.MinFirst);
    }
    FNodes[std::size_t(id)] = node;
}

// A leaf's count, box and lowest First from the colours left in it, in loops without
// branches: a visited slot's channels are above every real one, so they count in no
// minimum, and as 0 in the maximum.
void TNearestColours::Summarise(Node& leaf) const {
    std::int32_t min[3] = {255, 255, 255}, max[3] = {0, 0, 0};
    std::uint32_t count = 0;
    const std::int32_t* channels[3] = {FR.data(), FG.data(), FB.data()};
    for (int c = 0; c < 3; ++c)
        for (std::uint32_t i = leaf.Begin; i < leaf.End; ++i) {
            const std::int32_t v = channels[c][i];
            min[c] = std::min(min[c], v);
            max[c] = std::max(max[c], v == kGone ? 0 : v);
        }
    std::uint32_t first = leaf.End;
    for (std::uint32_t i = leaf.Begin; i < leaf.End; ++i) count += FR[i] != kGone;
    for (std::uint32_t i = leaf.Begin; i < leaf.End && first == leaf.End; ++i)
        if (FR[i] != kGone) first = i;  // the slots run in rising First
    for (int c = 0; c < 3; ++c) {
        leaf.Min[c] = std::uint8_t(std::min(min[c], 255));
        leaf.Max[c] = std::uint8_t(max[c]);
    }
    leaf.Count = count;
    leaf.MinFirst = first == leaf.End ? 0xFFFFFFFFu : FFirst[first];
}

// Marks a slot visited and brings the counts, boxes and lowest Firsts from its leaf up
// to the root up to date. A leaf's box is measured again only when the colour lay on its
// edge; above the first node whose box and lowest First stay as they were, only the
// counts change.
void TNearestColours::Remove(std::uint32_t slot) {
    std::int32_t n = FLeafOf[slot];
    Node& leaf = FNodes[std::size_t(n)];
    const std::int32_t c[3] = {FR[slot], FG[slot], FB[slot]};
    bool onEdge = false;
    for (int k = 0; k < 3; ++k) onEdge = onEdge || c[k] == leaf.Min[k] || c[k] == leaf.Max[k];
    FR[slot] = FG[slot] = FB[slot] = kGone;
    bool changed = onEdge || FFirst[slot] == leaf.MinFirst;
    if (onEdge) {
        Summarise(leaf);
    } else {
        --leaf.Count;
        if (FFirst[slot] == leaf.MinFirst) {  // the next slot left, as they run in rising First
            std::uint32_t i = slot + 1;
            while (i < leaf.End && FR[i] == kGone) ++i;
            leaf.MinFirst = i < leaf.End ? FFirst[i] : 0xFFFFFFFFu;
        }
    }
    for (n = leaf.Parent; n >= 0; n = FNodes[std::size_t(n)].Parent) {
        Node& node = FNodes[std::size_t(n)];
        --node.Count;
        if (!changed) continue;
        const Node& low = FNodes[std::size_t(node.Low)];
        const Node& high = FNodes[std::size_t(node.Low) + 1];
        const Node before = node;
        node.MinFirst = std::min(low.MinFirst, high.MinFirst);
        for (int k = 0; k < 3; ++k) {
            node.Min[k] = std::min(low.Min[k], high.Min[k]);
            node.Max[k] = std::max(low.Max[k], high.Max[k]);
        }
        changed = node.MinFirst != before.MinFirst ||
                  !std::equal(node.Min, node.Min + 3, before.Min) ||
                  !std::equal(node.Max, node.Max + 3, before.Max);
    }
}

// The nearest slot of the leaf, the first in slot order (the lowest First) among equals:
// the smallest distance first, in a loop the compiler runs on several slots at once,
// then the first slot at that distance.
void TNearestColours::SearchLeaf(const Node& leaf, const std::int32_t* colour, Best& best) const {
    const std::int32_t* r = FR.data() + leaf.Begin;
    const std::int32_t* g = FG.data() + leaf.Begin;
    const std::int32_t* b = FB.data() + leaf.Begin;
    const std::uint32_t n = leaf.End - leaf.Begin;
    std::int32_t d[kLeafSize];
    std::int32_t nearest = 0x7FFFFFFF;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int32_t dr = r[i] - colour[0], dg = g[i] - colour[1], db = b[i] - colour[2];
        d[i] = dr * dr + dg * dg + db * db;
        nearest = std::min(nearest, d[i]);
    }
    if (nearest > best.Distance) return;
    std::uint32_t at = 0;
    while (d[at] != nearest) ++at;
    at += leaf.Begin;
    if (Beats(nearest, FFirst[at], best.Distance, best.First))
        best = {nearest, FFirst[at], std::int32_t(at)};
}

// Searches the subtree of node `id`, nearer children first, skipping every node whose box
// is too far from `colour` to hold a better slot.
void TNearestColours::Search(std::int32_t id, const std::int32_t* colour, Best& best) const {
    std::int32_t stack[96];  // the tree is less than 32 levels deep: two entries a level
    int top = 0;
    stack[top++] = id;
    while (top > 0) {
        const Node& node = FNodes[std::size_t(stack[--top])];
        if (node.Count == 0 ||
            !Beats(BoxDistance(node.Min, node.Max, colour), node.MinFirst, best.Distance,
                   best.First))
            continue;
        if (node.Low < 0) {
            SearchLeaf(node, colour, best);
            continue;
        }
        const Node& low = FNodes[std::size_t(node.Low)];
        const Node& high = FNodes[std::size_t(node.Low) + 1];
        const bool lowFirst =
            BoxDistance(low.Min, low.Max, colour) <= BoxDistance(high.Min, high.Max, colour);
        stack[top++] = lowFirst ? node.Low + 1 : node.Low;  // the farther, searched last
        stack[top++] = lowFirst ? node.Low : node.Low + 1;
    }
}

// The search starts in the leaf that held the visited colour, where the nearest colours
// mostly are, and widens through its ancestors, each time into the other child: every
// node is searched or shown to be too far.
std::int32_t TNearestColours::TakeAndFindNearest(std::uint32_t visited) {
    const std::uint32_t slot = FSlotOf[visited];
    const std::int32_t colour[3] = {FR[slot], FG[slot], FB[slot]};
    const std::int32_t leaf = FLeafOf[slot];
    Remove(slot);
    Best best;
    Search(leaf, colour, best);
    for (std::int32_t child = leaf, n = FNodes[std::size_t(leaf)].Parent; n >= 0;
         child = n, n = FNodes[std::size_t(n)].Parent) {
        const std::int32_t low = FNodes[std::size_t(n)].Low;
        Search(child == low ? low + 1 : low, colour, best);
    }
    return best.Slot < 0 ? -1 : std::int32_t(FName[std::size_t(best.Slot)]);
}
