#pragma once

#include <functional>
#include <future>
#include <string>
#include <thread>

#include "platform/engine/MainThreadQueue.h"

namespace Halvoran::Utility {

// The main-thread dispatcher and the worker-thread runners.
//
// Work finished on another thread comes back through ExecuteOnMainThread before it touches
// game or framework state; the frame-loop host pumps the engine's main-thread queue once per
// frame.
class ThreadUtility {
public:
    using Callback = std::function<void()>;
    using Method = std::function<void()>;
    using AsyncMethod = std::function<std::future<void>()>;

    // Identifies one pending callback, so that it can be withdrawn before it runs.
    using CallbackKey = ::Engine::MainThreadQueue::Key;

    // Records the calling thread as the main thread. Runs as the start-up hook after the first
    // scene has loaded.
    static void SetMainThreadId();
    static bool IsMainThread();

    // Runs the callback at once on the main thread; from any other thread it waits for the
    // next pump. An empty callback is ignored.
    static void ExecuteOnMainThread(Callback callback);

    // The pump: runs every callback pending when it starts, in the order they were added, on
    // the calling thread. Callbacks added meanwhile wait for the next pump. Every taken
    // callback runs even when one throws; the first error is then rethrown, later ones are
    // logged.
    static void InvokeAwaitingCallbacks();

    // Adding to and withdrawing from the pending callbacks; callable from any thread without
    // locks. Withdrawing succeeds only while the callback has not been taken by a pump.
    static CallbackKey AddAwaitingCallback(Callback callback);
    static bool RemoveAwaitingCallback(const CallbackKey& key);

    // Runs the method on a new thread named after it (the system keeps 15 characters), logging
    // its start and result; then calls the callback on that thread. An OperationCanceledException
    // thrown by the method stands for the thread being aborted. The caller joins or detaches the
    // returned thread.
    [[nodiscard]] static std::thread RunMethodInThread(std::string methodName, Method targetMethod,
                                                       Callback callback = {});
    // The same for a method that returns its task as a future, which the thread waits for. A
    // future that ends in OperationCanceledException is a cancelled task; one thrown by the method
    // itself, before it returns the task, is an abort as above.
    [[nodiscard]] static std::thread RunMethodInThreadAsync(std::string methodName, AsyncMethod targetMethod,
                                                            Callback callback = {});
};

}  // namespace Halvoran::Utility
