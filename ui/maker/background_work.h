// ui/maker/background_work.h — slow file work off the window's thread, with progress.
//
// The work runs on a thread of its own while the window's events go on; after a moment
// a progress window (busy, no cancel: a half-done save is never left behind anyway) says
// what is being done. Returns the work's failure message, empty when it succeeded.
#pragma once

#include <QString>
#include <functional>

class QWidget;

QString RunWithProgress(QWidget* parent, const QString& label, const std::function<void()>& work);
