// game/early_build.h — the puzzle built from the moment the player starts.
//
// The player reads and decodes the gift's picture only on its first tick, once the window
// library has started and the start window is on the screen. An early build does the same
// reading, decoding, cutting, drawing and colour-keying on threads of its own from the
// start of the process, into a piece set of its own, with every report it would give the
// window (the decode's progress steps, the busy cursor, the stage progress) held in their
// order. The first tick then takes it over instead of building: it waits for what is not
// done yet, showing the decode's steps as they come, gives the held reports, and moves
// the pieces into the game's piece set, so the window sees the same texts in the same
// order and the game holds the same pieces and generator state as after building itself.
// A decode that failed fails there, at the same moment and with the same exception, and
// leaves the game's piece set untouched. A build for another file, another record or a
// lowered size limit is dropped, and the game builds for itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gift/record.h"
#include "pieces/pieces.h"

namespace game {

// Starts the early build of the gift LoadGift(giftPath) will open (the running program's
// own file when empty). At most one lives; a second start replaces the first. Cheap: the
// work runs on threads of its own; a failure to start it is silent.
void StartEarlyBuild(std::string_view giftPath);

// For the game's build: when an early build of `path` read exactly `record` and the
// decode's limit is the default `maxPixels`, waits for it, calls decodeStep() once for
// every progress step of its decode (as they come), gives the held reports to `to`, moves
// its puzzle into `to` and returns true; an error of the build is thrown after the
// reports it gave. Otherwise drops the early build and returns false, `to` untouched.
bool TakeEarlyBuild(TPieces& to, const std::string& path, const gift::RecordBuffer& record,
                    std::int64_t maxPixels, const std::function<void()>& decodeStep);

// Drops an early build still running or not taken (the player ends before its first tick).
void DropEarlyBuild();

}  // namespace game
