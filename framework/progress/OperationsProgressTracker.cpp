/*
 * Keeps one tree of running operations: the first registration creates the root progress and wires
 * it to the two callbacks, and later ones nest below it. The weight set through
 * SetNextSuboperationMagnitude is used up by the next nested registration, so it must be set anew
 * before each of them.
 */
#include "framework/progress/OperationsProgressTracker.h"

#include "framework/logging/Log.h"

namespace Halvoran::States {

OperationsProgressTracker::OperationsProgressTracker(ChangedToCallback rootChangedProgressTo,
                                                     CompletedCallback rootCompleted)
    : rootChangedProgressTo_(std::move(rootChangedProgressTo)), rootCompleted_(std::move(rootCompleted)) {}

float OperationsProgressTracker::Progress() const { return rootProgress_ ? rootProgress_->Progress() : 0.0f; }

std::shared_ptr<CumulativeProgress> OperationsProgressTracker::RegisterOperation() {
    if (operationsSemaphore_.IsUnlocked() || !rootProgress_) {
        if (operationsSemaphore_.IsUnlocked()) operationsSemaphore_.Raise();
        rootProgress_ = std::make_shared<CumulativeProgress>();
        if (rootChangedProgressTo_)
            changedTo_ = rootProgress_->ChangedTo().Subscribe([this](float value) { rootChangedProgressTo_(value); });
        if (rootCompleted_) completed_ = rootProgress_->Completed().Subscribe([this] { rootCompleted_(); });
        return rootProgress_;
    }
    // The deepest running sub-progress has no child of its own, so starting one below it ends no
    // other operation. A sub-operation that was never unregistered therefore becomes the parent of
    // the next one, not its sibling.
    auto parent = rootProgress_->DeepestSubprogress();
    if (!parent) parent = rootProgress_;
    return parent->StartSubprogress(NextSuboperationMagnitude());
}

void OperationsProgressTracker::UnregisterOperation(const std::shared_ptr<CumulativeProgress>& progress) {
    if (!progress) return;
    if (progress == rootProgress_) {
        // The caller may still hold the root, so the subscriptions go first and its later changes
        // no longer reach the callbacks.
        changedTo_.Reset();
        completed_.Reset();
        rootProgress_.reset();
        if (operationsSemaphore_.IsLocked()) operationsSemaphore_.Release();
        return;
    }
    if (auto parent = progress->ParentProgress()) {
        // Only the parent's active sub-progress may be finished through it: an operation that
        // was already ended (its parent moved on to another sub-progress) must not credit twice.
        if (parent->Subprogress() == progress) parent->FinishSubprogress();
    }
}

void OperationsProgressTracker::UnregisterOperation() {
    if (!rootProgress_) return;
    if (auto deepest = rootProgress_->DeepestSubprogress()) UnregisterOperation(deepest);
}

float OperationsProgressTracker::NextSuboperationMagnitude() {
    if (nextSuboperationMagnitude_ <= 0.0f) {
        Log::Warning("Next suboperation magnitude was not set! Progress won't be viewed properly!");
    }
    const float value = nextSuboperationMagnitude_;
    // With 0.3 set, the first read returns 0.3 and the second returns 0 with a warning.
    nextSuboperationMagnitude_ = 0.0f;
    return value;
}

void OperationsProgressTracker::SetNextSuboperationMagnitude(float value) {
    if (nextSuboperationMagnitude_ > 0.0f) {
        Log::Warning("Previous value of \"NextSuboperationMagnitude\" was not consumed!");
    }
    nextSuboperationMagnitude_ = value;
}

}  // namespace Halvoran::States
