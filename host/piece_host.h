// host/piece_host.h — what the piece set may ask of its window: status, cursor, sound.
//
// The lowest of the three host interfaces (PieceHost <- BoardHost <- Host). The piece
// set builds and turns pieces; while it works it shows the busy cursor, and a join
// plays a sound. Progress texts reach the status line through util's progress sink,
// which the game object points at SetStatus.
#pragma once

#include <string_view>

enum class CursorKind { Default, Busy, Grab };

struct PieceHost {
    virtual ~PieceHost() = default;
    // The status line's text; shown before the call returns (progress is repainted
    // synchronously while a long stage runs).
    virtual void SetStatus(std::string_view text) = 0;
    virtual void SetCursor(CursorKind kind) = 0;
    // Sound effect 1 (a join, sound switched on) or 2 (the puzzle complete).
    virtual void PlaySound(int number) = 0;
};
