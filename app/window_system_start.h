// app/window_system_start.h — building the application object without Qt's abort.
//
// When no window system can be reached (neither DISPLAY nor WAYLAND_DISPLAY is set, or
// the display named does not answer), Qt's platform start-up ends the program with a fatal
// message and abort(): a core dump and a page of advice about plugins. While the
// application object is built, Qt's messages are held back instead. When the start-up
// fails, one line says why ("cannot open a window: no display; set DISPLAY or
// WAYLAND_DISPLAY") and the program ends with status 1; when it succeeds, Done() passes the
// held messages on as they came.
#pragma once

#include <QtGlobal>

class WindowSystemStart {
public:
    WindowSystemStart();   // from here on, Qt's messages are held
    void Done();           // the application object exists: pass them on
    ~WindowSystemStart() { Done(); }
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

private:
    QtMessageHandler FPrevious = nullptr;
    bool FHolding = false;
};
