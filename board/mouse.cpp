// board/mouse.cpp — the mouse state machine of the play area.
//
// MouseMode: 0 idle; 1 a band selection floats; 2 the band is being drawn; 3 a piece or
// group is dragged, kept with a piece on the board; 4 the selection is dragged, kept within
// half a cell of the board. Shift alone (with cheating allowed) turns presses into neighbour
// cheats, Ctrl alone into quarter turns; the right button opens the piece or board menu.
// While a glide or a turn lets events run (cheats, the solver), the presses, moves and
// releases that come through are ignored, so that they cannot lift pieces from under it.
#include "board/move.h"

namespace {

bool Only(const ShiftState& s, bool shift, bool ctrl) {
    return s.Shift == shift && s.Ctrl == ctrl && !s.Alt && !s.Left && !s.Right && !s.Middle &&
           !s.OtherKey;
}

}  // namespace

void TMove::SetMouseMode(const ShiftState& shift) {
    if (!IsPlaying()) return;
    NeighbourMode = Only(shift, true, false);
    RotateMode = Only(shift, false, true);
    std::string_view text;
    if (NeighbourMode) {
        text = FCheating ? "Mouse: Left=Fetch neighbor, Right=Show neighbor"
                         : "Cheating is currently disabled";
    } else if (RotateMode) {
        if (FRotating)
            text = FAlternativeMouse ? "Mouse: Left=Rotate left, Right=Popup menu"
                                     : "Mouse: Left=Rotate left, Right=Rotate right";
        else
            text = FAlternativeMouse ? "Mouse: Right=Popup menu" : "Rotation is currently disabled";
    }
    Screen().SetStatus(text);
    NeighbourMode = NeighbourMode && FCheating;
}

void TMove::CancelSelection() {
    if (MouseMode != 1) return;
    ReleaseLift();
    MouseMode = 0;
}

void TMove::MouseDown(MouseButton button, int x, int y) {
    if (!IsPlaying() || FMouseHeld) return;
    bool rotateNow = RotateMode && FRotating;
    if (button == MouseButton::Right && FAlternativeMouse) rotateNow = !RotateMode && FRotating;

    if (NeighbourMode) {
        CancelSelection();
        DownPoint = {x, y};
        DownPiece = PieceAt(x, y, false);
        if (!DownPiece) return;
        DownNeighbour = NeighbourToward(*DownPiece, x, y);
        if (!DownNeighbour || DownNeighbour->FStamp == DownPiece->FStamp) return;
        if (button == MouseButton::Left) FetchNeighbour();
        else if (button == MouseButton::Right) ShowNeighbour();
    } else if (rotateNow) {
        CancelSelection();
        DownPoint = {x, y};
        DownPiece = PieceAt(x, y, true);
        if (!DownPiece) return;
        if (button == MouseButton::Left) RotateGroup(*DownPiece, 3, true);  // counterclockwise
        else if (button == MouseButton::Right) RotateGroup(*DownPiece, 1, true);
    } else if (button == MouseButton::Right) {
        CancelSelection();
        DownPoint = {x, y};
        DownPiece = PieceAt(x, y, true);
        if (MouseMode == 0 && DownPiece) {
            LiftSingle(*DownPiece);  // floats with its shadow while the menu is open
            ShowPopupMenu(kPopupPieceMenu, DownPoint);
            ReleaseLift();
        } else {
            ShowPopupMenu(kPopupPlayMenu, DownPoint);
        }
    } else if (button == MouseButton::Left && !AutoSolving) {
        if (MouseMode == 1) {
            const TFormPiece* piece = PieceAt(x, y, true);
            if (piece && piece->FHidden) {  // a member of the floating selection
                MouseMode = 4;
                Screen().SetCursor(CursorKind::Grab);
            } else {
                ReleaseLift();
                MouseMode = 0;
                Screen().SetCursor(CursorKind::Default);
            }
        } else if (MouseMode == 0) {
            if (PickUpAt(x, y)) {
                MouseMode = 3;
                Screen().SetCursor(CursorKind::Grab);
            } else {
                Band.Start(Screen(), x, y);
                MouseMode = 2;
            }
        }
    }
}

void TMove::MouseMove(int x, int y) {
    if (!IsPlaying() || FMouseHeld) return;
    switch (MouseMode) {
        case 2: Band.Track(x, y); break;
        case 3: DragTo(x, y, true); break;
        case 4: DragTo(x, y, false); break;
        default: break;
    }
}

void TMove::MouseUp(int x, int y) {
    (void)x;
    (void)y;
    if (!IsPlaying() || FMouseHeld) return;
    switch (MouseMode) {
        case 2: MouseMode = SelectInRect(Band.Finish()) ? 1 : 0; break;
        case 3:
        case 4:
            Drop();
            MouseMode = 0;
            Screen().SetCursor(CursorKind::Default);
            break;
        default: break;
    }
}
