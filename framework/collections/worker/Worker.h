#pragma once

#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "framework/collections/ManagedQueue.h"
#include "framework/collections/worker/WorkItem.h"
#include "base/ExceptionTypes.h"
#include "framework/properties/Semaphore.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/logging/Log.h"
#include "framework/routines/Routine.h"

namespace Halvoran::Worker {

// Runs queued tasks one after the other in a routine on the frame host. Before each task the
// queue is simplified: neighbours that cancel each other out disappear, and in a repetition
// A B A where B is a task of the same subject as A (the same, or one that would cancel it) the
// first A and B go (the later A stays). Every waiting task that leaves the queue without
// running (simplified away or removed) is reported through TaskDropped, so its owner can end
// the work it stands for. While locked the worker waits; it never stops a running task itself.
// Main thread only.
template <typename T>
class Worker {
    static_assert(std::is_base_of_v<WorkItem, T>, "a worker runs WorkItems");

public:
    using TaskPtr = std::shared_ptr<T>;

    using HostProvider = std::function<std::shared_ptr<Halvoran::Engine::IFrameHostService>()>;

    // Runs on the frame host the provider gives when each run starts; none (or an empty
    // provider) leaves the tasks waiting.
    explicit Worker(HostProvider hostProvider) : hostProvider_(std::move(hostProvider)) {}
    // Runs on the given frame host while it exists.
    explicit Worker(const std::shared_ptr<Halvoran::Engine::IFrameHostService>& host)
        : hostProvider_([weak = std::weak_ptr<Halvoran::Engine::IFrameHostService>(host)] { return weak.lock(); }) {}
    ~Worker() {
        // The routine refers to this worker: it must not outlive it.
        if (IsRunning())
            if (auto host = runningHost_.lock()) host->StopRoutine(routine_);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    const std::list<TaskPtr>& Tasks() const { return tasks_.List(); }
    int LockDepth() const { return semaphore_.Value(); }
    bool IsLocked() const { return LockDepth() != 0; }
    const TaskPtr& CurrentTask() const { return currentTask_; }
    bool IsRunning() const { return routine_ && !routine_.IsDone(); }

    void Lock() { semaphore_.Raise(); }
    // The unlock that takes the worker from locked to unlocked starts the queued tasks. An
    // unlock too many goes to the error policy.
    void Unlock() {
        const bool wasLocked = IsLocked();
        semaphore_.Release();
        if (wasLocked && !IsLocked()) TryRun();
    }

    // Queues the task and starts running; false when refused: the twin of the running task
    // while nothing else waits (nothing logged), or a task already queued (an error line).
    bool RegisterTask(TaskPtr newTask) {
        if (!newTask) throw ArgumentNullException("newTask");
        if (currentTask_ && tasks_.Count() == 0 && currentTask_->IsTheSameAs(*newTask)) return false;
        if (tasks_.Contains(newTask)) {
            Log::Error("Task already registered!");
            return false;
        }
        tasks_.Enqueue(std::move(newTask));
        TryRun();
        return true;
    }

    // Removes the queued tasks that match; the running one is not affected.
    template <typename Predicate>
    void RemoveTask(Predicate&& predicate) {
        std::vector<TaskPtr> removed;
        for (const auto& task : tasks_.List())
            if (predicate(task)) removed.push_back(task);
        if (removed.empty()) return;
        tasks_.RemoveAllMatching([&](const TaskPtr& task) { return predicate(task); });
        ReportDropped(removed);
    }
    void ClearTasks() {
        std::vector<TaskPtr> removed(tasks_.List().begin(), tasks_.List().end());
        tasks_.Clear();
        ReportDropped(removed);
    }

    // A waiting task left the queue without running; raised after the queue has changed.
    Event<const TaskPtr&>& TaskDropped() { return taskDropped_; }

private:
    void TryRun() {
        if (IsLocked() || IsRunning()) return;
        // A run that ended by a failing task leaves its task behind; the new run starts clean.
        currentTask_ = nullptr;
        auto host = hostProvider_ ? hostProvider_() : nullptr;
        if (!host) return;
        routine_ = Run();
        runningHost_ = host;
        // The first step runs inside StartRoutine; when it already finished the queue, the
        // routine has forgotten itself there.
        if (!host->StartRoutine(routine_)) routine_ = {};
    }

    Routine Run() {
        while (tasks_.Count() > 0) {
            while (IsLocked()) co_await NextFrame{};
            currentTask_ = nullptr;
            if (tasks_.Count() == 0) break;
            std::vector<TaskPtr> dropped;
            RemoveCancelOuts(dropped);
            CollapseRepetitions(dropped);
            if (!dropped.empty()) {
                // The owners of the dropped tasks may queue or lock again: look at the queue anew.
                ReportDropped(dropped);
                continue;
            }
            currentTask_ = tasks_.Dequeue();
            if (currentTask_->IsValidTask()) {
                currentTask_->Execute();
                while (!currentTask_->Completion().IsCompleted()) co_await NextFrame{};
            } else {
                currentTask_->Abort();
            }
            currentTask_ = nullptr;
        }
        routine_ = {};
    }

    void ReportDropped(const std::vector<TaskPtr>& dropped) {
        for (const auto& task : dropped) taskDropped_.Invoke(task);
    }

    // Neighbours (earlier, later) where the later one cancels the earlier: both go.
    void RemoveCancelOuts(std::vector<TaskPtr>& dropped) {
        RemovePairs(dropped, [](auto it, auto end) {
            auto later = std::next(it);
            return later != end && (*later)->WouldCancel(**it);
        });
    }

    // A B A of one subject: the first A and its follower go, the later A stays. A follower of
    // another subject (show A, show B, show A) keeps all three: B's work must not be lost.
    void CollapseRepetitions(std::vector<TaskPtr>& dropped) {
        RemovePairs(dropped, [](auto it, auto end) {
            auto follower = std::next(it);
            if (follower == end) return false;
            auto twoOn = std::next(follower);
            if (twoOn == end || !(*twoOn)->IsTheSameAs(**it)) return false;
            return (*follower)->IsTheSameAs(**it) || (*follower)->WouldCancel(**it) || (*it)->WouldCancel(**follower);
        });
    }

    // Walks the queue from the front; where the rule holds for an element, removes it and its
    // follower and starts the walk again, until a walk reaches the end.
    template <typename Rule>
    void RemovePairs(std::vector<TaskPtr>& dropped, Rule&& rule) {
        auto& list = tasks_.List();
        for (auto it = list.begin(); it != list.end();) {
            if (rule(it, list.end())) {
                dropped.push_back(*it);
                dropped.push_back(*std::next(it));
                list.erase(it, std::next(it, 2));
                it = list.begin();
            } else {
                ++it;
            }
        }
    }

    Semaphore semaphore_;
    ManagedQueue<TaskPtr> tasks_;
    Routine routine_;
    TaskPtr currentTask_;
    HostProvider hostProvider_;
    // Where the routine runs: after a restart the provider gives another host.
    std::weak_ptr<Halvoran::Engine::IFrameHostService> runningHost_;
    Event<const TaskPtr&> taskDropped_;
};

}  // namespace Halvoran::Worker
