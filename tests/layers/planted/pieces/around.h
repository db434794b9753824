// A path around the layer order.
#include "../game/jigsaw.h"
