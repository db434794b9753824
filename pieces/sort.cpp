// pieces/sort.cpp — the five orders of piece lists, through the program's quicksort.
//
// The quicksort is not stable; kind 0 breaks ties by index, so the drawing order is
// defined. The other kinds leave pieces with equal keys in the order the sort's fixed
// partition steps give.
#include "pieces/pieces.h"
#include "util/quicksort.h"

namespace {

template <typename T>
int Order(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareKind(int kind, const TFormPiece* a, const TFormPiece* b) {
    switch (kind) {
        case SortByStamp: {
            const int byStamp = Order(a->FStamp, b->FStamp);
            return byStamp != 0 ? byStamp : Order(a->FIndex, b->FIndex);
        }
        case SortByShape: return Order(a->FShape, b->FShape);
        case SortByColour: return Order(a->FColourKey, b->FColourKey);
        case SortByShapeAndColour: {
            const int byShape = Order(a->FShape, b->FShape);
            return byShape != 0 ? byShape : Order(a->FColourKey, b->FColourKey);
        }
        default: return Order(a->FShuffleKey, b->FShuffleKey);
    }
}

}  // namespace

void TPieces::Sort(TPieceList& list, int kind) {
    if (kind < SortByStamp || kind > SortByShuffle) return;
    util::QuickSort(list, [kind](TFormPiece* const& a, TFormPiece* const& b) {
        return CompareKind(kind, a, b);
    });
}
