// ui/desktop/web_page.cpp — starts the desktop's browser on an address, or says why it cannot.
#include "ui/desktop/web_page.h"

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cctype>

#include "ui/desktop/find_browser.h"
#include "ui/kit/maker_info.h"
#include "ui/kit/prompt_boxes.h"

namespace {

// The browser command's words, then the address as one more word of its own: the
// address is handed to the program as it is, never to a shell or a quoting step.
bool StartBrowser(const std::string& command, const std::string& address) {
    const auto words = SplitExecCommand(command);
    if (!words) return false;
    QStringList arguments;
    for (std::size_t i = 1; i < words->size(); ++i) arguments << QString::fromStdString((*words)[i]);
    arguments << QString::fromStdString(address);
    return QProcess::startDetached(QString::fromStdString(words->front()), arguments);
}

bool IsSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string WithScheme(const std::string& address) {
    const std::size_t colon = address.find(':');
    const bool scheme = colon != std::string::npos && colon > 0 &&
                        std::isalpha(static_cast<unsigned char>(address[0])) &&
                        std::all_of(address.begin(), address.begin() + std::ptrdiff_t(colon), IsSchemeCharacter) &&
                        !(colon + 1 < address.size() && std::isdigit(static_cast<unsigned char>(address[colon + 1])));
    return scheme || address.empty() ? address : "https://" + address;
}

void OpenWebPage(QWidget* parent, const std::string& address) {
    if (StartBrowser(FindBrowser(".htm"), WithScheme(address))) return;
    // Also when a browser was found but would not start, so that the click is never lost.
    promptbox::Show(parent, promptbox::Kind::Information,
                    QStringLiteral("I'm unable to find your Internet Browser.  If you have an "
                                   "Internet connection, please connect to ") +
                        QString::fromUtf8(maker::kWebSite) +
                        QStringLiteral(" yourself, otherwise you can print and mail in the "
                                       "order form with a check."));
}
