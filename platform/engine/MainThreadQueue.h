#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

// Work handed to the main thread from any thread: callbacks wait in the queue until the main
// thread runs what is pending, once per frame. Adding and withdrawing take no lock, so a worker
// never waits for the main thread.
class MainThreadQueue {
public:
    using Callback = std::function<void()>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    // Identifies one pending callback, so that it can be withdrawn before it runs.
    class Key {
    public:
        Key() = default;
        explicit operator bool() const { return state_ != nullptr; }

    private:
        friend class MainThreadQueue;
        std::shared_ptr<std::atomic<int>> state_;
    };

    // Records the calling thread as the main thread.
    static void SetMainThread();
    static bool IsMainThread();

    // Queues the callback; an empty one is ignored.
    static void Post(Callback callback);
    // Queues the callback under a key that can withdraw it; an empty callback gets an empty key.
    static Key PostWithKey(Callback callback);
    // Succeeds only while the callback has not been taken by a run.
    static bool Withdraw(const Key& key);

    // Runs every callback pending when it starts, in the order they were added, on the calling
    // thread; callbacks added meanwhile wait for the next run. Every taken callback runs even
    // when one throws: the first error is rethrown after the batch, later ones go to the handler.
    static void RunPending(const ErrorHandler& laterErrors = {});
    // Whether anything has run the queue yet.
    static bool HasRun();
};

}  // namespace Engine
