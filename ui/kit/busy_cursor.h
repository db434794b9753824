// ui/kit/busy_cursor.h — the busy cursor over every window of the program.
//
// Cursors stack: each push is undone by one pop, so a busy stage inside another (a
// build behind the start window, a print) restores what was there before it.
#pragma once

#include <QApplication>
#include <QCursor>

namespace kit {

inline void PushCursor(const QCursor& cursor) { QApplication::setOverrideCursor(cursor); }
inline void PushBusyCursor() { PushCursor(Qt::WaitCursor); }
inline void PopCursor() { QApplication::restoreOverrideCursor(); }

// The busy cursor for the life of the guard, restored on every way out.
class BusyCursor {
public:
    BusyCursor() { PushBusyCursor(); }
    ~BusyCursor() { PopCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace kit
