// ui/desktop/find_browser.h — finds the desktop's program for a kind of document, the XDG way,
// and splits its command line into words. Qt-free, so tests and tools can call it.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The command that opens documents with the file name ending `extension` (".htm"): the
// default application of the document's MIME type from the mimeapps.list files, its
// desktop entry's Exec value cut before the first "%". Empty when nothing is found.
std::string FindBrowser(const std::string& extension);

// Splits an Exec command into program and arguments by the desktop-entry quoting rules
// (blanks separate words; inside double quotes a backslash escapes `"`, `` ` ``, `$` and
// `\`). Nothing when the command is empty or a quote is left open.
std::optional<std::vector<std::string>> SplitExecCommand(const std::string& command);
