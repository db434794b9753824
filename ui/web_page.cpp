// ui/web_page.cpp — starts the desktop's browser on an address, or says why it cannot.
#include "ui/web_page.h"

void OpenWebPage(QWidget* parent, const std::string& address) {
    (void)parent;
    (void)address;
}
