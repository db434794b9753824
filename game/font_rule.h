// game/font_rule.h — the start window's memo font, from a font description of the gift.
#pragma once

#include "host/host.h"
#include "gift/record.h"

// Applies the description in the order colour, height, pitch, style, typeface name. The
// colour converts to 0x00RRGGBB (system colours through the desktop scheme); a pitch
// value other than default, variable or fixed counts as default.
ControlFont FontFromGift(const gift::TFontDescription& font);
