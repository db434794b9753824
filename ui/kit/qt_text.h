// ui/kit/qt_text.h — the core's names and texts (UTF-8 string views) as Qt strings.
#pragma once

#include <QString>
#include <string_view>

inline QString QtText(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The first `chars` characters of a text (a character is one code point: a surrogate
// pair is never split), as the windows' texts of at most 255 characters are cut.
inline QString CutToCharacters(const QString& s, qsizetype chars) {
    qsizetype i = 0;
    for (qsizetype count = 0; i < s.size() && count < chars; ++count)
        i += (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
    return s.left(i);
}
