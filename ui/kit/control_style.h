// ui/kit/control_style.h — a gift's texts, colours and fonts put on Qt controls.
//
// What the game asks of a named control (its text, background, font, being hidden) done
// on a widget, once for every window that shows a gift's texts: the player's host and
// the gift maker's preview of the start window both call these.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/host.h"

class QWidget;

namespace controls {

// A label, memo, line edit or button shows `text`.
void SetText(QWidget& w, std::string_view text);
// The background (and a memo's base) becomes 0x00RRGGBB.
void SetColour(QWidget& w, std::uint32_t rgb);
// The font of a gift: name, height in the Windows convention, pitch, style, colour.
void SetFont(QWidget& w, const ControlFont& style);

}  // namespace controls
