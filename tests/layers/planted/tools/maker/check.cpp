// The maker may ask the player's own code.
#include "app/player_mark.h"
