#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Halvoran {

template <typename T>
class TaskCompletionSource;

// The result of an operation that finishes later, on the thread that finishes it (the main
// thread for game code). Every holder of the handle sees the same result: callers that join a
// running operation add continuations to its task, which run once each, in the order they were
// added, when the result is set, or at once when it already is. Not thread-safe.
template <typename T>
class Task {
public:
    using Continuation = std::function<void(const T& result)>;

    // An empty handle, for a member that holds no operation yet.
    Task() = default;

    static Task FromResult(T result) {
        Task task(std::make_shared<State>());
        task.state_->result.emplace(std::move(result));
        return task;
    }

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->result.has_value(); }
    // The result; std::logic_error while the operation runs or for an empty handle.
    const T& Result() const {
        if (!IsCompleted()) throw std::logic_error("Task: the result is not set yet");
        return *state_->result;
    }
    // Runs the continuation with the result: at once when it is set, else when it is set. An
    // empty handle never runs it.
    void Then(Continuation continuation) const {
        if (!state_ || !continuation) return;
        if (state_->result) {
            continuation(*state_->result);
            return;
        }
        state_->continuations.push_back(std::move(continuation));
    }

    // Both handles name the same operation.
    friend bool operator==(const Task& a, const Task& b) { return a.state_ == b.state_; }

private:
    friend class TaskCompletionSource<T>;
    struct State {
        std::optional<T> result;
        std::vector<Continuation> continuations;
    };
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

// The side of a Task that finishes it.
template <typename T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : task_(std::make_shared<typename Task<T>::State>()) {}

    const Task<T>& GetTask() const { return task_; }
    bool IsCompleted() const { return task_.IsCompleted(); }

    // Sets the result and runs the continuations waiting for it. A second result is refused
    // (false) and changes nothing. A continuation that adds another one to this task sees the
    // result already set and runs it at once.
    bool TrySetResult(T result) {
        auto& state = *task_.state_;
        if (state.result) return false;
        state.result.emplace(std::move(result));
        auto waiting = std::move(state.continuations);
        state.continuations.clear();
        // The state stays alive while its continuations run, even if they drop every handle.
        const auto keepAlive = task_.state_;
        for (auto& continuation : waiting) continuation(*state.result);
        return true;
    }

private:
    Task<T> task_;
};

}  // namespace Halvoran
