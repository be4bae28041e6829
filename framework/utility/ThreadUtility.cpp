#include "framework/utility/ThreadUtility.h"

#include <algorithm>
#include <pthread.h>
#include <utility>
#include <vector>

#include "framework/core/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/utility/ExceptionText.h"

namespace Halvoran::Utility {

namespace {

// States of a pending callback that has a key.
constexpr int kPending = 0;
constexpr int kWithdrawn = 1;
constexpr int kTaken = 2;

// The pending callbacks are a chain of nodes pushed at the head with a compare-and-exchange and
// taken whole by the pump in one exchange, so no producer ever waits for a lock or for the pump.
// Nodes are never popped one by one, which keeps the chain free of the ABA problem.
struct Node {
    ThreadUtility::Callback callback;
    std::shared_ptr<std::atomic<int>> state;  // only for callbacks added with a key
    Node* next = nullptr;
};

std::atomic<Node*> pendingHead{nullptr};
std::atomic<bool> wasDispatched{false};
std::atomic<std::thread::id> mainThreadId{};

void Push(Node* node) {
    node->next = pendingHead.load(std::memory_order_relaxed);
    while (!pendingHead.compare_exchange_weak(node->next, node, std::memory_order_release, std::memory_order_relaxed)) {
    }
}

// Takes the whole chain and turns it round, so that it runs in the order the callbacks were added.
Node* TakeAll() {
    Node* head = pendingHead.exchange(nullptr, std::memory_order_acquire);
    Node* ordered = nullptr;
    while (head) {
        Node* next = head->next;
        head->next = ordered;
        ordered = head;
        head = next;
    }
    return ordered;
}

// Thread names are limited to 15 bytes; the cut does not split a UTF-8 sequence.
void NameCurrentThread(const std::string& name) {
    std::size_t length = std::min<std::size_t>(name.size(), 15);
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
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        // An escaping error would end the whole process from this thread.
        Log::ErrorFormat("Exception in the callback of thread {0}:\n{1}", name, ExceptionText(std::current_exception()));
    }
}

std::thread StartWorker(std::string name, bool hasTarget, std::function<void()> body, ThreadUtility::Callback callback) {
    return std::thread([name = std::move(name), hasTarget, body = std::move(body), callback = std::move(callback)] {
        if (!hasTarget) {
            Log::Error("Target method passed to the thread is null");
            return;
        }
        RunWorker(name, body, callback);
    });
}

}  // namespace

void ThreadUtility::SetMainThreadId() { mainThreadId.store(std::this_thread::get_id()); }

bool ThreadUtility::IsMainThread() { return mainThreadId.load() == std::this_thread::get_id(); }

void ThreadUtility::ExecuteOnMainThread(Callback callback) {
    if (!callback) return;
    if (!IsMainThread()) {
        Push(new Node{std::move(callback), nullptr});
        return;
    }
    if (!wasDispatched.load()) {
        Log::Warning(
            "Main thread dispatcher was never called. Invoke ThreadUtility.InvokeAwaitingCallbacks or install "
            "FrameHostService.");
    }
    callback();
}

void ThreadUtility::InvokeAwaitingCallbacks() {
    wasDispatched.store(true);
    std::exception_ptr firstError;
    for (Node* next = TakeAll(); next;) {
        std::unique_ptr<Node> node(next);
        next = node->next;
        if (node->state) {
            int expected = kPending;
            if (!node->state->compare_exchange_strong(expected, kTaken)) continue;
        }
        try {
            node->callback();
        } catch (...) {
            // One failing callback must not drop the work that others queued behind it.
            if (!firstError) firstError = std::current_exception();
            else Log::ErrorFormat("Exception in a main-thread callback:\n{0}", ExceptionText(std::current_exception()));
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

ThreadUtility::CallbackKey ThreadUtility::AddAwaitingCallback(Callback callback) {
    CallbackKey key;
    if (!callback) return key;
    key.state_ = std::make_shared<std::atomic<int>>(kPending);
    Push(new Node{std::move(callback), key.state_});
    return key;
}

bool ThreadUtility::RemoveAwaitingCallback(const CallbackKey& key) {
    if (!key.state_) return false;
    int expected = kPending;
    return key.state_->compare_exchange_strong(expected, kWithdrawn);
}

std::thread ThreadUtility::RunMethodInThread(std::string methodName, Method targetMethod, Callback callback) {
    bool hasTarget = static_cast<bool>(targetMethod);
    return StartWorker(std::move(methodName), hasTarget, std::move(targetMethod), std::move(callback));
}

std::thread ThreadUtility::RunMethodInThreadAsync(std::string methodName, AsyncMethod targetMethod, Callback callback) {
    bool hasTarget = static_cast<bool>(targetMethod);
    auto body = [method = std::move(targetMethod)] {
        auto task = method();
        if (!task.valid()) throw InvalidOperationException("The target method returned no task.");
        try {
            task.get();
        } catch (const OperationCanceledException&) {
            throw TaskCancelled{};
        }
    };
    return StartWorker(std::move(methodName), hasTarget, std::move(body), std::move(callback));
}

}  // namespace Halvoran::Utility
