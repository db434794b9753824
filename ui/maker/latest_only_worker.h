// ui/maker/latest_only_worker.h — a thread that runs only the newest of the jobs given to
// it: a new job replaces one still waiting, and the job running is told it is no longer
// wanted through its cancel check.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class LatestOnlyWorker {
public:
    // The job's argument answers true once a newer job has been given (or the worker is
    // being destroyed): the job should then end as soon as it can.
    using Job = std::function<void(const std::function<bool()>& cancelled)>;

    LatestOnlyWorker();
    ~LatestOnlyWorker();  // cancels the running job and waits for it
    LatestOnlyWorker(const LatestOnlyWorker&) = delete;
    LatestOnlyWorker& operator=(const LatestOnlyWorker&) = delete;

    void Give(Job job);

private:
    void Run();
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Job m_waiting;
    unsigned long long m_given = 0;  // jobs given so far; a job is wanted while it is the last
    bool m_stop = false;
    std::thread m_thread;  // last: started once the fields above exist
};
