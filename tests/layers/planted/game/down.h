// Downward includes only: no finding.
#include "gfx/bitmap.h"
#include "util/progress.h"
#include "game/texts.h"
#include <QString>
