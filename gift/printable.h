// gift/printable.h — texts from a gift or from the user, made safe to show on a terminal.
//
// A gift's Title or Creator, a script line or a file name may hold control characters
// and escape sequences; written to a terminal as they are, they can move the cursor,
// change colours or retitle the window. Printable shows every control character (C0,
// DEL and the C1 range) and every byte that is not valid UTF-8 as \xNN, so the person
// reads what is there and the terminal does nothing with it.
#pragma once

#include <string>
#include <string_view>

namespace gift {

// `text` with control characters and invalid UTF-8 bytes written as \xNN (a C1 control,
// two bytes in UTF-8, as \u0080..\u009F); a backslash stays a backslash.
std::string Printable(std::string_view text);

// `text` as it is when the file descriptor is not a terminal (a pipe or a file keeps the
// exact bytes), else Printable(text).
std::string ForTerminal(std::string_view text, int fd);

}  // namespace gift
