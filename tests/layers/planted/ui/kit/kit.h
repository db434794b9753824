// The kit sits below the dialogs.
#include "ui/kit/dialog_kit.h"
#include "ui/dialogs/splash_form.h"
