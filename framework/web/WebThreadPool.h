#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Halvoran::Web {

// The pool threads that carry the framework's HTTP requests and downloads: a fixed number of
// threads, started on first use, taking queued work in order. Work that does not fit waits in
// the queue rather than starting more threads. The shared pool lives until the process ends
// (its threads are never joined at exit, so a transfer still running then cannot hold the
// exit up).
class WebThreadPool {
public:
    using Work = std::function<void()>;

    static constexpr std::size_t DefaultThreadCount = 4;

    static WebThreadPool& Shared();

    explicit WebThreadPool(std::size_t threadCount);
    // Lets queued work finish, then joins the threads.
    ~WebThreadPool();
    WebThreadPool(const WebThreadPool&) = delete;
    WebThreadPool& operator=(const WebThreadPool&) = delete;

    // Queues the work; an exception it throws is logged and the thread goes on. Empty work is
    // ignored.
    void Queue(Work work);

    std::size_t ThreadCount() const { return threadCount_; }

private:
    void Run();

    std::size_t threadCount_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::deque<Work> queue_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace Halvoran::Web
