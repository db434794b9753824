// ui/kit/qt_text.h — the core's names and texts (UTF-8 string views) as Qt strings.
#pragma once

#include <QString>
#include <string_view>

inline QString QtText(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
