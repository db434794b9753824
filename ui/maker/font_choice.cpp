// ui/maker/font_choice.cpp — fonts between the record's description and Qt's.
#include "ui/maker/font_choice.h"

#include <cmath>

#include "ui/kit/qt_text.h"

// Converts the record's font to a QFont and back, by way of pixels at 96 dots an inch. Colour has
// no place in a QFont, so the way back starts from the old description.
QFont QFontOf(const gift::TFontDescription& d) {
    QFont font(QtText(d.Name));
    // A negative height is used as it is, -13 giving 13 pixels; a positive one is cut to five
    // sixths, 12 giving 10.
    const int pixels = d.Height < 0 ? -d.Height : std::max(1, int(std::lround(d.Height * 5.0 / 6.0)));
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(d.Style & gift::StyleBold);
    font.setItalic(d.Style & gift::StyleItalic);
    font.setUnderline(d.Style & gift::StyleUnderline);
    font.setStrikeOut(d.Style & gift::StyleStrikeOut);
    font.setFixedPitch(d.Pitch == gift::PitchFixed);
    return font;
}

gift::TFontDescription DescriptionOf(const QFont& font, const gift::TFontDescription& old) {
    gift::TFontDescription d = old;
    d.Name = font.family().toStdString();
    // pixelSize() is -1 for a font set in points.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    d.Height = std::int16_t(-std::max(1L, std::lround(pixels)));
    d.Style = std::uint8_t((font.bold() ? gift::StyleBold : 0) | (font.italic() ? gift::StyleItalic : 0) |
                           (font.underline() ? gift::StyleUnderline : 0) |
                           (font.strikeOut() ? gift::StyleStrikeOut : 0));
    // Only a change to or from fixed pitch is written; another old pitch survives.
    if (font.fixedPitch()) d.Pitch = gift::PitchFixed;
    else if (d.Pitch == gift::PitchFixed) d.Pitch = gift::PitchDefault;
    return d;
}
