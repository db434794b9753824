// ui/desktop/web_page.h — opens a web address in the desktop's own browser.
#pragma once

#include <string>

class QWidget;

// Starts the desktop's browser for HTML documents with `address` as its last argument,
// never through a shell. When no browser is found, or it cannot be started, a box over
// `parent` tells the user where to go instead.
// An address without a scheme ("www.example.com") goes to the browser as
// "https://www.example.com", so that no browser takes it for a file name.
void OpenWebPage(QWidget* parent, const std::string& address);

// The address the browser is given: `address` as it is when it starts with a scheme
// ("https:", "mailto:"), else "https://" + address. A "host:8080" is a host and port.
std::string WithScheme(const std::string& address);
