// app/window_system_start.cpp — holding Qt's start-up messages, and the one-line failure.
#include "app/window_system_start.h"

#include <unistd.h>

#include <QMessageLogger>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType Type;
    std::string Category;
    QString Text;
};
std::vector<HeldMessage> gHeld;

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Qt says first what the window system answered ("could not connect to display :9"); its
// fatal message that follows is about plugins.
std::string Reason(const QString& fatal) {
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return "no display; set DISPLAY or WAYLAND_DISPLAY";
    const QString said = gHeld.empty() ? fatal : gHeld.front().Text;
    return said.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "cannot open a window: %s\n", Reason(text).c_str());
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(1);  // nothing of the program has started yet; Qt's objects are half built
    }
    gHeld.push_back({type, context.category ? context.category : "", text});
}

void PassOn(const HeldMessage& held) {
    const QMessageLogger log(nullptr, 0, nullptr, held.Category.empty() ? nullptr : held.Category.c_str());
    const QByteArray text = held.Text.toLocal8Bit();
    switch (held.Type) {
    case QtDebugMsg: log.debug("%s", text.constData()); break;
    case QtInfoMsg: log.info("%s", text.constData()); break;
    case QtWarningMsg: log.warning("%s", text.constData()); break;
    default: log.critical("%s", text.constData()); break;
    }
}

}  // namespace

WindowSystemStart::WindowSystemStart() : FPrevious(qInstallMessageHandler(Hold)), FHolding(true) {}

void WindowSystemStart::Done() {
    if (!FHolding) return;
    FHolding = false;
    qInstallMessageHandler(FPrevious);
    for (const HeldMessage& held : gHeld) PassOn(held);
    gHeld.clear();
}
