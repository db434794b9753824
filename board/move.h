// board/move.h — TMove: drawing the board, floating, dragging, turning and joining pieces.
//
// The handling layer of the game object (TPieces <- TMove <- TJigsaw). It draws still pieces
// into the board image, lifts pieces into a floating drag image that TDirty moves over the
// board, keeps dragged pieces within reach, joins dropped pieces with matching neighbours
// and keeps the solved count. Screen output goes through the host: a flush repaints board
// rectangles synchronously (RepaintBoardNow), a drop or turn invalidates them for the next
// paint (InvalidateBoard), and the rubber band draws its frame on the window.
//
// The mouse state machine lives here too, on the fields the game object uses for it
// (MouseMode, Band, DownPoint, DownPiece, DownNeighbour, NeighbourMode, RotateMode,
// AutoSolving), so that the window only forwards its play-area events to the game object.
// The parts that belong to the game are virtual hooks that TJigsaw overrides: IsPlaying,
// FetchNeighbour, ShowNeighbour and ShowPopupMenu. The game's millisecond clock (FTimer)
// lives here as well, because glides are timed on it.
//
// Floating pieces keep their lift-time board positions: only FMoveRect follows the mouse,
// and Drop applies the displacement. What a drag step needs (the lifted pieces and their
// rectangles) is kept from the lift on, so that no step walks all pieces.
//
// Where files keep what:
//   board/move.cpp    construction and the hooks' defaults
//   board/draw.cpp    piece drawing, board rectangles, paint, full redraw
//   board/float.cpp   the drag image (PrepareDrag) and moving it (DrawDragAt)
//   board/select.cpp  hit tests, lifting, band selection, release
//   board/drag.cpp    DragTo, GlideTo, Drop, RotateGroup
//   board/zorder.cpp  BringToFront, MoveToBottom, SendToBack, renumbering stamps
//   board/join.cpp    neighbour targets, joins, unlock, anchors, the largest group
//   board/mouse.cpp   the mouse state machine
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "board/band.h"
#include "board/dirty.h"
#include "host/board_host.h"
#include "host/mouse.h"
#include "gfx/bitmap.h"
#include "gfx/geometry.h"
#include "pieces/pieces.h"
#include "util/hrtimer.h"

// The names the board layer gives its host: its two pop-up menus and the option whose
// check mark a paint applies. The game's item table lists them under the same names.
inline constexpr std::string_view kPopupPieceMenu = "PopupPiece";  // over a piece
inline constexpr std::string_view kPopupPlayMenu = "PopupPlay";    // over empty board
inline constexpr std::string_view kOutlinesItem = "Outlines";

// One of the four neighbours a put-down piece is compared with: the neighbour (or none)
// and the square in which the piece's top-left must lie to join it.
struct TNeighbourTarget {
    TFormPiece* Piece = nullptr;
    gfx::Rect Square;
};

// The first longest run of equal stamps in FZOrder (LargestGroup).
struct TGroupRun {
    int Start = 0;            // position of its first piece in FZOrder
    int Size = 1;             // number of pieces
    int Open = 1;             // members not known to be surrounded by their group
    std::int32_t Stamp = 0;
    friend bool operator==(const TGroupRun&, const TGroupRun&) = default;
};

class TMove : public TPieces {
public:
    explicit TMove(BoardHost& host);
    ~TMove() override;

    // ---- Fields of the handling layer ----
    TPieceList FMoving;                  // the lifted pieces
    gfx::Rect FMoveRect;                 // their union (with the shadow); follows the mouse
    gfx::Point FDragOrigin;              // top-left of FMoveRect when they were lifted
    gfx::Bitmap32 FDragImage;            // the lifted pieces as they look, black elsewhere
    gfx::Bitmap1 FDragMask;              // black where the pieces or their shadow cover
    TDirty FDirty;                       // floats the drag image over the board image
    std::int16_t FShadowOffset = 0;      // the shadow's displacement right and down
    bool FGrabPending = false;           // the next DragTo fixes the grab offset
    gfx::Point FGrabOffset;              // mouse minus FMoveRect's top-left at the first move
    TFormPiece* FLastInside = nullptr;   // last floating piece found on the inner board
    std::uint32_t FBoardColour = 0x00FFFFFF;  // the main window's background colour
    util::THRTimer FTimer{10};           // times glides and flashes (10 ms period)

    // ---- Fields of the mouse state machine (the game object's) ----
    enum TMouseMode : std::uint8_t {
        MouseIdle = 0,
        MouseSelectionFloats = 1,   // a band selection floats, waiting to be dragged
        MouseBand = 2,              // the band is being drawn
        MouseMovingGroup = 3,       // a piece or its group is dragged
        MouseMovingSelection = 4,   // the band selection is dragged
    };
    TMouseMode MouseMode = MouseIdle;
    TBand Band;
    gfx::Point DownPoint;                // last press that was not a plain left press
    TFormPiece* DownPiece = nullptr;     // the piece found there; the popup commands use it
    TFormPiece* DownNeighbour = nullptr; // the neighbour chosen in neighbour mode
    bool NeighbourMode = false;          // Shift alone is held and cheating is allowed
    bool RotateMode = false;             // Ctrl alone is held
    bool AutoSolving = false;            // the automatic solver runs
    bool FAlternativeMouse = false;      // the window's alternative mouse action

    // ---- Hooks the game object overrides ----
    virtual bool IsPlaying() const;      // default: pieces exist
    virtual void FetchNeighbour() {}     // DownNeighbour is brought to DownPiece
    virtual void ShowNeighbour() {}      // DownNeighbour is shown
    // Shows the menu "PopupPiece" or "PopupPlay" at a board point and returns when it closes.
    virtual void ShowPopupMenu(std::string_view menu, gfx::Point at);
    // The glide clock in milliseconds (FTimer); only differences are used.
    virtual std::uint32_t GlideClock() const;

    // ---- Drawing (board/draw.cpp) ----
    void FillRectColour(gfx::Bitmap32& bitmap, const gfx::Rect& r, std::uint32_t colour);
    void FillRectColour(gfx::Bitmap1& bitmap, const gfx::Rect& r, bool white);
    void DrawPiece(const TFormPiece& piece);  // on FTargetCanvas, inside FTargetClip
    void DrawPieces(const TPieceList& list, gfx::Bitmap32& canvas);
    void DrawPiecesIn(const TPieceList& list, gfx::Bitmap32& canvas, const gfx::Rect& r);
    void DrawMasks(const TPieceList& list, gfx::Bitmap1& canvas);  // ignores FHidden
    void SetHidden(const TPieceList& list, bool hidden);
    void MovePiece(TFormPiece& piece, int dx, int dy);
    void MovePieces(const TPieceList& list, int dx, int dy);
    // Repaints r of the board image from scratch and updates the backdrop.
    void RedrawBoardRect(const gfx::Rect& r);
    void InvalidateBoardRect(const gfx::Rect& r);  // repaint on screen at the next paint
    void ResetDirty();
    // Draws the board again when the Outlines check mark differs from what the board
    // shows (a floating image is taken out for it and floats again).
    void ApplyOutlines();
    // ApplyOutlines, then the board image to show. The Outlines command applies the mark
    // itself, so a window's paint only copies the image (BoardImage) and never calls here.
    const gfx::Bitmap32& PaintBoard();
    // The full redraw of ResizeBoard: a floating selection put back (CancelSelection),
    // board image of the new size in the background colour, pieces put back at the board
    // size (RescaleToBoard), all drawn, dirty reset.
    void RedrawBoard(int width, int height);

    // ---- The floating image (board/float.cpp) ----
    // FMoving and FMoveRect are set and none of the pieces is hidden yet.
    void PrepareDrag();
    virtual void DrawDragAt(int x, int y);

    // ---- Hit tests, lifting, selecting (board/select.cpp) ----
    TFormPiece* PieceAt(int x, int y, bool exact) const;  // topmost; hidden pieces count
    bool PieceHit(const TFormPiece& piece, int x, int y) const;
    void PickUp(TFormPiece* piece);          // the piece or its group, to the front, floating
    bool PickUpAt(int x, int y);
    void LiftSingle(TFormPiece& piece);      // this one piece floats; stamps unchanged
    bool SelectInRect(const gfx::Rect& r);   // loose pieces inside r float as one selection
    // Back where they were lifted, no joining; the drawing order follows the stamps again.
    void ReleaseLift();
    // One set of pieces floats at a time: before another lift, whatever floats is put
    // down and the mouse returns to idle. A band selection or a piece under its menu goes
    // back where it was lifted, as a click beside a selection puts it back; pieces that a
    // command reaches mid-drag are dropped where they float, as the release would.
    void PutDownFloating();

    // ---- Dragging, dropping, turning (board/drag.cpp) ----
    void DragTo(int x, int y, bool keepGroupInside);
    // The first floating piece, looking from both ends of FMoving toward the middle,
    // whose lift-time rectangle meets b shrunk by half a cell; none if no piece does.
    TFormPiece* FindInsidePiece(const gfx::Rect& b) const;
    // Moves the floating image from (x1, y1) to (x2, y2) in steps of one pixel on the major
    // axis, Interval ms a step, checking the clock every `every` steps (at least every step)
    // and drawing only while ahead of time; ends drawn at (x2, y2). It does not let events
    // run: its repaints are synchronous, and nothing else may move the pieces meanwhile.
    void GlideTo(int x1, int y1, int x2, int y2, int interval, int every);
    gfx::Point MovePos() const { return {FMoveRect.Left, FMoveRect.Top}; }
    void Drop();                             // down where they float, joined, redrawn
    // Lets pending events run first (mouse input on the play area is ignored meanwhile);
    // returns false, doing nothing, once the window is closing.
    bool RotateGroup(TFormPiece& piece, int turns, bool join);

    // ---- Drawing order (board/zorder.cpp) ----
    void BringToFront(const TPieceList& list);  // equal stamps adjacent in the list
    void MoveToBottom(TFormPiece& piece);       // every other stamp rises above the piece's
    void SendToBack();                          // the piece menu command, on DownPoint/DownPiece
    // Renumbers all stamps densely from 0 in drawing order (equal stays equal), so that
    // FNextStamp + more stays within 32 bits; does nothing while there is room.
    void ReserveStamps(std::int64_t more);
    void RenumberStamps();

    // ---- Joining (board/join.cpp) ----
    std::array<TNeighbourTarget, 4> NeighbourTargets(int index);  // above, right, below, left
    void JoinPair(TFormPiece& p, TFormPiece& q, gfx::Rect& changed);
    void JoinNeighbours(const TPieceList& list, gfx::Rect& changed);
    void DetachPiece(TFormPiece& piece);
    void Unlock();                              // the piece menu command, on DownPiece; redraws it
    void StoreAnchors(const TPieceList& list);
    TGroupRun LargestGroup() const;

    // ---- The mouse state machine (board/mouse.cpp) ----
    void MouseDown(MouseButton button, int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    void SetMouseMode(const ShiftState& shift);
    void CancelSelection();

protected:
    BoardHost& Screen() const { return *FScreen; }  // the window; set by the constructor
    const gfx::Rect* FTargetClip = nullptr;  // clip of DrawPiece while RedrawBoardRect runs
    std::vector<gfx::Rect> FMovingRects;  // lift-time rectangles of FMoving, for DragTo
    bool FMouseHeld = false;  // a turn lets events run: mouse input is ignored

private:
    BoardHost* FScreen = nullptr;
    void CollectGroup(TFormPiece& piece);  // FMoving / FMoveRect := the piece and its group
};
