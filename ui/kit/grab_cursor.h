// ui/kit/grab_cursor.h — the closed-hand cursor shown while a piece is held.
//
// A 32 x 32 two-colour hand with its hot spot at (24, 14), drawn from a pixel pattern kept
// in grab_cursor.cpp. On a scaled screen the pattern is enlarged pixel for pixel, so the
// hand keeps its size on screen and stays sharp.
#pragma once

#include <QCursor>

// The cursor for a screen of the given device pixel ratio (1 on an unscaled screen).
QCursor MakeGrabCursor(qreal devicePixelRatio);
