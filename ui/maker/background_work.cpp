// ui/maker/background_work.cpp — a thread for the work, a progress window for the wait.
#include "ui/maker/background_work.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <thread>

#include "ui/kit/qt_text.h"

// Runs the work on a second thread while a local event loop keeps the caller waiting here, then
// joins the thread and hands back the failure text the thread left.
QString RunWithProgress(QWidget* parent, const QString& label, const std::function<void()>& work) {
    QString failure;
    QEventLoop loop;
    QProgressDialog progress(label, QString(), 0, 0, parent);
    progress.setObjectName(QStringLiteral("WorkProgress"));
    progress.setWindowTitle(QObject::tr("Please wait"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);  // a quick job shows nothing
    progress.setValue(0);
    std::thread worker([&] {
        try {
            work();
        } catch (const std::exception& e) {
            failure = QtText(e.what());
            if (failure.isEmpty()) failure = QObject::tr("The work failed for a reason that has no name.");
        }
        // Queued, so the quit runs in the loop's own thread and is not lost when the work ends
        // before exec() has begun.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The join must come before the read of failure, which the worker writes.
    worker.join();
    return failure;
}
