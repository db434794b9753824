// pieces/scatter.cpp — new stamps, random places, turns and shuffle keys for loose pieces.
//
// The draws per loose piece come in a fixed order: a turn (only with rotation on), the
// left, the top, the shuffle key. Joined pieces keep stamp, place and keys.
#include "pieces/pieces.h"
#include "pieces/random.h"
#include "util/wrap.h"

void TPieces::Scatter() {
    const gfx::Rect board = BoardArea();
    for (TFormPiece* p : FPieces) {
        if (p->FJoined) continue;
        p->FStamp = FNextStamp;
        FNextStamp = FNextStamp + 1;
        if (FRotating) p->FPendingRotation = std::uint8_t(Random(4));
        p->FLeft = std::int16_t(Random(util::WrapU16(std::uint32_t(FBoardWidth))));
        p->FTop = std::int16_t(Random(util::WrapU16(std::uint32_t(FBoardHeight))));
        gfx::Rect r = p->BoardRect();
        ClampInto(r, board);
        SetPosition(*p, r.Left, r.Top);
        p->FMoved = false;
        p->FShape = ShapeClass(p->FIndex, FCols, FPieceCount);
        p->FShuffleKey = Random(65535);
    }
    ClassifyShapes();
    RotatePieces(FPieces, 0, FRotating);
}
