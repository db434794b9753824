// game/font_rule.cpp — a gift font description as the font the memo shows.
#include "game/font_rule.h"

#include "gift/colour.h"

// Turns a gift's font record into the memo's font: height and name pass through unchanged, and
// each style bit is tested by itself, so bold and italic together set both flags.
ControlFont FontFromGift(const gift::TFontDescription& font) {
    ControlFont wanted;
    wanted.Colour = gift::RecordColourToBoard(font.Colour);
    wanted.Height = font.Height;
    wanted.Pitch = font.Pitch <= gift::PitchFixed ? font.Pitch : gift::PitchDefault;
    wanted.Bold = (font.Style & gift::StyleBold) != 0;
    wanted.Italic = (font.Style & gift::StyleItalic) != 0;
    wanted.Underline = (font.Style & gift::StyleUnderline) != 0;
    wanted.StrikeOut = (font.Style & gift::StyleStrikeOut) != 0;
    wanted.Name = font.Name;
    return wanted;
}
