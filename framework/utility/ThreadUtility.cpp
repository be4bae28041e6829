/*
 * Forwards main-thread work to the engine's queue and runs named worker threads that log how they
 * ended. Both thread runners go through StartWorker to RunWorker; the future-based one first wraps
 * its method in a body that waits for the task and turns its cancellation into a private marker
 * type. RunWorker translates whatever escapes the body into a status text and then calls the
 * callback on that same worker thread.
 */
#include "framework/utility/ThreadUtility.h"

#include <algorithm>
#include <pthread.h>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/logging/ExceptionText.h"
#include "platform/engine/MainThreadQueue.h"

namespace Halvoran::Utility {

namespace {

// Thread names are limited to 15 bytes; the cut does not split a UTF-8 sequence.
void NameCurrentThread(const std::string& name) {
    std::size_t length = std::min<std::size_t>(name.size(), 15);
    // The byte at the cut is the first one dropped; while it is a continuation byte, the cut moves
    // left to the start of that character. Fourteen ASCII letters followed by a two-byte letter
    // therefore keep 14 bytes. A name over the limit would be refused by the system, leaving the
    // thread's name unchanged.
    if (length < name.size())
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    pthread_setname_np(pthread_self(), name.substr(0, length).c_str());
}

// Marks a task that ended cancelled, as opposed to a method that was aborted.
struct TaskCancelled {};

bool IsAbort(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Looks one level down, through either the framework's inner exception or the standard nested one.
// An abort wrapped twice is logged as an ordinary error.
bool HasAbortInside(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        if (e.InnerException() && IsAbort(e.InnerException())) return true;
        auto nested = dynamic_cast<const std::nested_exception*>(&e);
        return nested && IsAbort(nested->nested_ptr());
    } catch (const std::nested_exception& e) {
        return IsAbort(e.nested_ptr());
    } catch (...) {
        return false;
    }
}

void RunWorker(const std::string& name, const std::function<void()>& body, const ThreadUtility::Callback& callback) {
    NameCurrentThread(name);
    // Stays "Success" unless the body throws. TaskCancelled is not derived from
    // OperationCanceledException, which keeps a cancelled task apart from an abort in the handlers
    // below.
    std::string status = "Success";
    Log::InfoFormat("[Thread / {0}] Started", name);
    try {
        body();
    } catch (const TaskCancelled&) {
        status = "Async task cancelled.";
    } catch (const OperationCanceledException&) {
        Log::Error("Thread aborted while executing " + name);
        status = "Aborted";
    } catch (...) {
        auto error = std::current_exception();
        if (HasAbortInside(error)) {
            Log::Error("Thread aborted with nested exception while executing " + name);
            status = "Aborted with nested exception";
        } else {
            Log::ErrorFormat("Exception while executing thread:\n{0}", ExceptionText(error));
            status = "Unexpected error";
        }
    }
    Log::InfoFormat("[Thread / {0}] Result: {1}", name, status);
    // The callback also runs after a failed, aborted or cancelled body, and it is not told the
    // status.
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        // An escaping error would end the whole process from this thread.
        Log::ErrorFormat("Exception in the callback of thread {0}:\n{1}", name, ExceptionText(std::current_exception()));
    }
}

std::thread StartWorker(std::string name, bool hasTarget, std::function<void()> body, ThreadUtility::Callback callback) {
    // The thread owns its name, body and callback, so nothing in the closure refers back to the
    // caller's arguments.
    return std::thread([name = std::move(name), hasTarget, body = std::move(body), callback = std::move(callback)] {
        // A missing target is reported from the new thread, so the caller still gets a joinable
        // thread; the callback is skipped.
        if (!hasTarget) {
            Log::Error("Target method passed to the thread is null");
            return;
        }
        RunWorker(name, body, callback);
    });
}

}  // namespace

void ThreadUtility::SetMainThreadId() { ::Engine::MainThreadQueue::SetMainThread(); }

bool ThreadUtility::IsMainThread() { return ::Engine::MainThreadQueue::IsMainThread(); }

void ThreadUtility::ExecuteOnMainThread(Callback callback) {
    if (!callback) return;
    if (!IsMainThread()) {
        ::Engine::MainThreadQueue::Post(std::move(callback));
        return;
    }
    // This only warns; the callback below runs at once either way.
    if (!::Engine::MainThreadQueue::HasRun()) {
        Log::Warning(
            "Main thread dispatcher was never called. Invoke ThreadUtility.InvokeAwaitingCallbacks or install "
            "FrameHostService.");
    }
    callback();
}

void ThreadUtility::InvokeAwaitingCallbacks() {
    ::Engine::MainThreadQueue::RunPending([](std::exception_ptr error) {
        Log::ErrorFormat("Exception in a main-thread callback:\n{0}", ExceptionText(error));
    });
}

ThreadUtility::CallbackKey ThreadUtility::AddAwaitingCallback(Callback callback) {
    return ::Engine::MainThreadQueue::PostWithKey(std::move(callback));
}

bool ThreadUtility::RemoveAwaitingCallback(const CallbackKey& key) { return ::Engine::MainThreadQueue::Withdraw(key); }

std::thread ThreadUtility::RunMethodInThread(std::string methodName, Method targetMethod, Callback callback) {
    bool hasTarget = static_cast<bool>(targetMethod);
    return StartWorker(std::move(methodName), hasTarget, std::move(targetMethod), std::move(callback));
}

std::thread ThreadUtility::RunMethodInThreadAsync(std::string methodName, AsyncMethod targetMethod, Callback callback) {
    // Tested on the method itself because the wrapping lambda below is never empty, and before the
    // move that takes the method's content.
    bool hasTarget = static_cast<bool>(targetMethod);
    auto body = [method = std::move(targetMethod)] {
        auto task = method();
        if (!task.valid()) throw InvalidOperationException("The target method returned no task.");
        // Only the wait is inside the try, so a cancellation thrown by the method call above
        // leaves untranslated and is treated as an abort.
        try {
            task.get();
        } catch (const OperationCanceledException&) {
            throw TaskCancelled{};
        }
    };
    return StartWorker(std::move(methodName), hasTarget, std::move(body), std::move(callback));
}

}  // namespace Halvoran::Utility
