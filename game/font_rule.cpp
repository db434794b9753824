// game/font_rule.cpp — a gift font description as the font the memo shows.
#include "game/font_rule.h"

#include "gift/colour.h"

FontSpec FontFromGift(const gift::TFontDescription& font) {
    FontSpec spec;
    spec.Colour = gift::RecordColourToBoard(font.Colour);
    spec.Height = font.Height;
    spec.Pitch = font.Pitch <= gift::PitchFixed ? font.Pitch : gift::PitchDefault;
    spec.Bold = (font.Style & gift::StyleBold) != 0;
    spec.Italic = (font.Style & gift::StyleItalic) != 0;
    spec.Underline = (font.Style & gift::StyleUnderline) != 0;
    spec.StrikeOut = (font.Style & gift::StyleStrikeOut) != 0;
    spec.Name = font.Name;
    return spec;
}
