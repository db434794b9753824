// ui/kit/qt_colour.h — the core's colours (0x00RRGGBB) as Qt colours and back.
#pragma once

#include <QColor>
#include <cstdint>

inline QColor ToQColor(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }
inline std::uint32_t FromQColor(const QColor& c) { return std::uint32_t(c.rgb()) & 0x00FFFFFFu; }
