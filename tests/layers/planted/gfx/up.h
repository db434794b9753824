// A raster header that reaches up into the game.
#pragma once
#include <vector>
#include "gfx/bitmap.h"
#include "game/jigsaw.h"
