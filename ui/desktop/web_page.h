// ui/desktop/web_page.h — opens a web address in the desktop's own browser.
#pragma once

#include <string>

class QWidget;

// Starts the desktop's browser for HTML documents with `address` as its last argument,
// never through a shell. When no browser is found, or it cannot be started, a box over
// `parent` tells the user where to go instead.
void OpenWebPage(QWidget* parent, const std::string& address);
