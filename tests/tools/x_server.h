// tests/tools/x_server.h — an X server of the test's own, and the player's windows on it.
//
// Xvfb picks a free display number itself (-displayfd) and writes it when it is ready, so
// tests never assume a display and never wait a fixed time for the server. It never resets:
// a reset, when a client (the test's own xdotool, or any other program trying that display)
// leaves the server with no clients, drops the connections being made at that moment.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <functional>

namespace x_server {

class XServer {
public:
    XServer() {
        FProcess.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                "-noreset"});
        FProcess.waitForStarted(30000);
        QElapsedTimer clock;
        clock.start();
        while (!FProcess.canReadLine() && FProcess.state() == QProcess::Running && clock.elapsed() < 60000)
            FProcess.waitForReadyRead(1000);
        const QByteArray line = FProcess.readLine().trimmed();
        if (!line.isEmpty()) FDisplay = ":" + QString::fromLatin1(line);
    }
    ~XServer() { Stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Ready() const { return !FDisplay.isEmpty(); }
    // For a failure's message: whether the server still runs, and what it said.
    std::string Report() {
        FProcess.waitForFinished(1);
        QString said = QString::fromLocal8Bit(FProcess.readAllStandardError());
        said.remove(QRegularExpression("[^\n]*(SocketCreateListener|server already running)[^\n]*\n"));
        // Who is on the server, and which windows it has.
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", FDisplay);
        probe.setProcessEnvironment(env);
        probe.start("sh", {"-c", "xlsclients -l 2>&1 | head -20; xwininfo -root -tree 2>&1 | head -30"});
        probe.waitForFinished(20000);
        return (FProcess.state() == QProcess::Running ? "the server runs; " : "the server has ended; ") +
               said.toStdString() + probe.readAll().toStdString();
    }
    const QString& Display() const { return FDisplay; }
    // Ends the server: its clients lose their connection.
    void Stop() {
        if (FProcess.state() == QProcess::NotRunning) return;
        FProcess.terminate();
        if (!FProcess.waitForFinished(20000)) {
            FProcess.kill();
            FProcess.waitForFinished(5000);
        }
    }

private:
    QProcess FProcess;
    QString FDisplay;
};

// Runs a small X client of the system (xdotool, xprop) on `display`; its standard output.
inline QString XTool(const QString& display, const QString& program, const QStringList& args) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    tool.setProcessEnvironment(env);
    tool.start(program, args);
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished(5000);
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// The visible windows of the process `pid`, by their X ids.
inline QStringList VisibleWindows(const QString& display, qint64 pid) {
    return XTool(display, "xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split('\n', Qt::SkipEmptyParts);
}

// Polls `ready` until it holds, the process `running` says it ended, or `seconds` passed.
inline bool WaitFor(const std::function<bool()>& ready, const std::function<bool()>& running, int seconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        if (ready()) return true;
        if (!running()) return false;
        QThread::msleep(20);
    }
    return ready();
}

}  // namespace x_server
