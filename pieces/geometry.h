// pieces/geometry.h — where pieces may lie, and where a piece lies relative to a neighbour.
//
// Pure geometry on board rectangles (left, top, right, bottom; right and bottom
// exclusive). h and v are the slack allowed: half a cell (FCellWidth shr 1,
// FCellHeight shr 1). The piece set's own KeepOnBoard / ClampInto supply them.
#pragma once

#include "gfx/geometry.h"

class TFormPiece;

// Shifts r so that it sticks out of the board (0, 0, boardWidth, boardHeight) by at most
// h / v; true when r moved. A rectangle wider than the board plus both margins ends
// aligned at the right (bottom) margin.
bool KeepOnBoard(gfx::Rect& r, int boardWidth, int boardHeight, int h, int v);

// Shifts r so that it overlaps area a by at least h / v on both axes, and, when it sticks
// out of a by more than the slack on both axes, pushes it back on the axis where it
// sticks out less (ties: horizontal); true when r moved.
bool ClampInto(gfx::Rect& r, const gfx::Rect& a, int h, int v);

// Where p's top-left belongs when q lies where it lies: the home offset turned by q's
// rotation, measured from the corner of q's box that the turn brings to the top left.
// Assumes p has q's rotation.
gfx::Point ExpectedPosition(const TFormPiece& q, const TFormPiece& p);

// s's top-left := ExpectedPosition (leader, s), wrapped to 16 bits.
void SnapToLeader(const TFormPiece& leader, TFormPiece& s);
