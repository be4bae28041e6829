/*
 * Runs queued work on a bounded set of threads that are created on demand. Queue and Run share the
 * queue, the thread list and the stop flag under one mutex, and the condition variable wakes idle
 * threads.
 */
#include "framework/web/WebThreadPool.h"

#include <exception>

#include "framework/logging/Log.h"
#include "framework/logging/ExceptionText.h"

namespace Halvoran::Web {

WebThreadPool& WebThreadPool::Shared() {
    // Allocated and deliberately never deleted, so the joining destructor does not run at process
    // exit.
    static auto* pool = new WebThreadPool(DefaultThreadCount);
    return *pool;
}

// A count of zero becomes one; otherwise queued work would never get a thread.
WebThreadPool::WebThreadPool(std::size_t threadCount) : threadCount_(threadCount == 0 ? 1 : threadCount) {}

WebThreadPool::~WebThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    available_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void WebThreadPool::Queue(Work work) {
    if (!work) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        // Threads start as the work arrives, up to the pool's size.
        if (threads_.size() < threadCount_) threads_.emplace_back([this] { Run(); });
    }
    available_.notify_one();
}

void WebThreadPool::Run() {
    for (;;) {
        Work work;
        {
            std::unique_lock lock(mutex_);
            available_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping alone does not end a thread: it leaves only when the queue is empty too,
            // which lets the destructor drain the remaining work.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // The work runs without the lock, so other threads can take items and the work itself may
        // call Queue. An exception leaving the thread function would terminate the process.
        try {
            work();
        } catch (...) {
            Log::ErrorFormat("Unhandled exception on a web pool thread:\n{0}",
                             Utility::ExceptionText(std::current_exception()));
        }
    }
}

}  // namespace Halvoran::Web
