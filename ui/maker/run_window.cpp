// ui/maker/run_window.cpp — the application around the maker's window.
#include "ui/maker/run_window.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "ui/kit/qt_text.h"
#include "ui/maker/maker_window.h"

// Runs the maker's window as a program, with a check for whether a display can be expected: one of
// three environment variables must be set and not empty.
bool WindowCanBeShown() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (const char* value = std::getenv(variable); value && *value) return true;
    return false;
}

int RunMakerWindow(int argc, char** argv, const std::vector<std::string>& args) {
    // A leading dash is refused as an unknown option; the empty test guards args[0][0].
    if (args.size() > 1 || (args.size() == 1 && !args[0].empty() && args[0][0] == '-')) {
        std::fputs("Usage: tesselle-gift-maker window [PICTURE|GIFT]\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesselle Gift Maker"));
    QApplication::setDesktopFileName(QStringLiteral("tesselle-gift-maker"));
    MakerWindow window;
    window.show();
    if (!args.empty()) {
        const QString path = QtText(args[0]);
        // Waits for the event loop, so questions and progress appear over a visible window.
        QTimer::singleShot(0, &window, [&window, path] { window.OpenPath(path); });
    }
    return app.exec();
}
