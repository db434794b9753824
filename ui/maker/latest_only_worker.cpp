// ui/maker/latest_only_worker.cpp — one thread, the newest job only.
#include "ui/maker/latest_only_worker.h"

#include <sys/resource.h>
#include <unistd.h>

LatestOnlyWorker::LatestOnlyWorker() : m_thread([this] { Run(); }) {}

LatestOnlyWorker::~LatestOnlyWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_waiting = nullptr;
    }
    m_wake.notify_one();
    m_thread.join();
}

void LatestOnlyWorker::Give(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_waiting = std::move(job);
        ++m_given;
    }
    m_wake.notify_one();
}

void LatestOnlyWorker::Run() {
    // Below the window's thread: the window stays quick while the cut is computed. On
    // Linux the value is the thread's own, and the threads it starts (the raster
    // layer's pool, when it starts it) take it on.
    ::setpriority(PRIO_PROCESS, pid_t(::gettid()), 10);
    for (;;) {
        Job job;
        unsigned long long number;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_waiting; });
            if (m_stop) return;
            job = std::move(m_waiting);
            m_waiting = nullptr;
            number = m_given;
        }
        job([this, number] {
            std::lock_guard lock(m_mutex);
            return m_stop || m_given != number;
        });
    }
}
