// The start window may use the kit.
#include "ui/kit/dialog_kit.h"
