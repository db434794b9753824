// ui/maker/font_choice.h — a gift's font description to a QFont and back, for the font
// dialog.
//
// The record keeps a font's height in pixels at the player's 96 dots an inch (negative:
// the character height); the font dialog speaks points. 13 pixels are 9.75 points.
#pragma once

#include <QColor>
#include <QFont>

#include "gift/record.h"

QFont QFontOf(const gift::TFontDescription& font);
// The font's face, height, style and pitch; its colour stays that of `old`.
gift::TFontDescription DescriptionOf(const QFont& font, const gift::TFontDescription& old);
