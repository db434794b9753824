// ui/find_browser.cpp — the desktop's program for a document type, found the XDG way.
#include "ui/find_browser.h"

std::string FindBrowser(const std::string& extension) {
    (void)extension;
    return {};
}

std::optional<std::vector<std::string>> SplitExecCommand(const std::string& command) {
    (void)command;
    return std::nullopt;
}
