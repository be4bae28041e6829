#include "platform/android/PluginThread.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <pthread.h>
#include <utility>

namespace Android {

namespace {

std::mutex failureHandlerMutex;
PluginThread::FailureHandler failureHandler;

void ReportFailure(std::exception_ptr error) {
    PluginThread::FailureHandler handler;
    {
        std::lock_guard lock(failureHandlerMutex);
        handler = failureHandler;
    }
    if (handler) {
        handler(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "A plug-in task failed: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "A plug-in task failed.\n";
    }
}

}  // namespace

void PluginThread::SetFailureHandler(FailureHandler handler) {
    std::lock_guard lock(failureHandlerMutex);
    failureHandler = std::move(handler);
}

PluginThread::PluginThread(std::string name) : state_(std::make_shared<State>()) {
    state_->name = std::move(name);
    thread_ = std::thread([state = state_] { Run(state); });
}

PluginThread::~PluginThread() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->pending.clear();
    }
    state_->changed.notify_all();
    // The last owner may let go from inside one of the thread's own tasks; it cannot wait for
    // itself then, and the thread ends on its own once that task returns.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void PluginThread::Post(Task task, std::chrono::milliseconds delay) {
    if (!task) return;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return;
        state_->pending.push_back({Clock::now() + delay, state_->nextOrder++, std::move(task)});
    }
    state_->changed.notify_all();
}

void PluginThread::Hold() {
    std::lock_guard lock(state_->mutex);
    state_->held = true;
}

void PluginThread::Release() {
    {
        std::lock_guard lock(state_->mutex);
        state_->held = false;
    }
    state_->changed.notify_all();
}

bool PluginThread::IsHeld() const {
    std::lock_guard lock(state_->mutex);
    return state_->held;
}

std::size_t PluginThread::PendingCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->pending.size();
}

bool PluginThread::WaitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(state_->mutex);
    const bool settled = state_->changed.wait_for(lock, timeout, [this] {
        return !state_->running && (state_->pending.empty() || state_->held);
    });
    return settled && state_->pending.empty();
}

void PluginThread::Run(const std::shared_ptr<State>& state) {
    // Thread names are limited to 15 bytes.
    pthread_setname_np(pthread_self(), state->name.substr(0, 15).c_str());
    std::unique_lock lock(state->mutex);
    while (!state->stopping) {
        if (state->held || state->pending.empty()) {
            state->changed.wait(lock);
            continue;
        }
        auto next = std::min_element(state->pending.begin(), state->pending.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > Clock::now()) {
            state->changed.wait_until(lock, next->due);
            continue;
        }
        Task task = std::move(next->task);
        state->pending.erase(next);
        state->running = true;
        lock.unlock();
        try {
            task();
        } catch (...) {
            ReportFailure(std::current_exception());
        }
        task = nullptr;  // its captures are released before the thread reports idle
        lock.lock();
        state->running = false;
        state->changed.notify_all();
    }
}

}  // namespace Android
