#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Android {

// The thread a plug-in stand-in answers on, as a native plug-in answers on threads of its own:
// work posted to it never runs inside the call that posted it. Tasks run one at a time, in the
// order they fall due (posting order among equal times). A task that throws is handed to the
// failure handler its host installed (the framework logs it to the engine's log) and the thread
// goes on.
//
// Tests make answers wait with Hold/Release, or with a delay, and wait for the thread to be
// done with WaitUntilIdle; nothing needs a sleep.
class PluginThread {
public:
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;
    using FailureHandler = std::function<void(std::exception_ptr)>;

    // Where the failures of every plug-in thread's tasks go; without a handler they go to the
    // standard error stream.
    static void SetFailureHandler(FailureHandler handler);

    explicit PluginThread(std::string name);
    // Pending tasks are dropped; a running one finishes first.
    ~PluginThread();
    PluginThread(const PluginThread&) = delete;
    PluginThread& operator=(const PluginThread&) = delete;

    void Post(Task task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    // While held, no task starts; tasks still fall due and run at Release.
    void Hold();
    void Release();
    bool IsHeld() const;

    // Waits until no task is pending or running; false when the timeout passed first, or when
    // the thread is held with tasks pending (they would never run).
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    std::thread::id Id() const { return thread_.get_id(); }
    std::size_t PendingCount() const;

private:
    struct Entry {
        Clock::time_point due;
        std::uint64_t order;
        Task task;
    };
    // Shared with the thread, so that the thread may outlive this object when its last owner
    // lets go from inside one of its tasks.
    struct State {
        std::string name;
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<Entry> pending;
        std::uint64_t nextOrder = 0;
        bool running = false;  // a task is being run
        bool held = false;
        bool stopping = false;
    };

    static void Run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread thread_;  // last: started when the state exists
};

}  // namespace Android
