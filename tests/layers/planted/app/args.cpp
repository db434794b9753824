// The player does not use the maker.
#include "game/jigsaw.h"
#include "tools/maker/args.h"
