// The player's entry point puts the windows together.
#include "ui/main_window/main_form.h"
#include "tools/maker/args.h"
