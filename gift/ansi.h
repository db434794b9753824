// gift/ansi.h — Windows ANSI (code page 1252) to UTF-8 and back, for the record's texts.
#pragma once

#include <string>
#include <string_view>

namespace gift {

// Every byte has a character: the five bytes code page 1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) become the control characters of the same number, as Windows does.
std::string AnsiToUtf8(std::string_view ansi);

// Throws ERecordText (gift/record.h) for text that is not valid UTF-8 or holds a character
// with no Windows ANSI form; `what` names the text in the message ("Title").
std::string Utf8ToAnsi(std::string_view utf8, std::string_view what);

}  // namespace gift
