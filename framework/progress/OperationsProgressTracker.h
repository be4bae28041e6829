#pragma once

#include <functional>
#include <memory>

#include "framework/properties/Semaphore.h"
#include "framework/progress/CumulativeProgress.h"

namespace Halvoran::States {

// Hands the first operation that registers a root progress and nests every later registration
// under the deepest running sub-progress, weighted by the magnitude the parent announced just
// before through NextSuboperationMagnitude. Main thread only.
class OperationsProgressTracker {
public:
    using ChangedToCallback = std::function<void(float)>;
    using CompletedCallback = std::function<void()>;

    // Either callback may be empty.
    OperationsProgressTracker(ChangedToCallback rootChangedProgressTo, CompletedCallback rootCompleted);
    OperationsProgressTracker(const OperationsProgressTracker&) = delete;
    OperationsProgressTracker& operator=(const OperationsProgressTracker&) = delete;

    // The root's progress; 0 when no operation runs.
    float Progress() const;
    bool IsBusy() const { return operationsSemaphore_.IsLocked(); }

    // The progress the new operation must drive.
    std::shared_ptr<CumulativeProgress> RegisterOperation();
    // Ends an operation: the root goes away; a nested one is finished in its parent, which
    // credits its full magnitude.
    void UnregisterOperation(const std::shared_ptr<CumulativeProgress>& progress);
    // Ends the deepest running sub-operation; nothing when none runs.
    void UnregisterOperation();

    // Reading consumes the one-shot weight (a warning when it was not set).
    float NextSuboperationMagnitude();
    // A warning when the previous weight was never consumed.
    void SetNextSuboperationMagnitude(float value);

private:
    Semaphore operationsSemaphore_;
    ChangedToCallback rootChangedProgressTo_;
    CompletedCallback rootCompleted_;
    std::shared_ptr<CumulativeProgress> rootProgress_;
    float nextSuboperationMagnitude_ = 0.0f;
    ScopedSubscription changedTo_;
    ScopedSubscription completed_;
};

}  // namespace Halvoran::States
