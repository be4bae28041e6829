#pragma once

#include <memory>
#include <vector>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/loader/LoaderStep.h"

namespace Dalvo {

// The project's one loader queue. A starter appends its steps to Steps in run order and then
// writes IsStarted = true; the queue's systems chain the steps, report the progress and announce
// the end, after which the list is emptied for the next run.
class LoaderQueue {
public:
    explicit LoaderQueue(IEventBus* eventBus) : eventBus_(eventBus) {}

    LoaderQueue(const LoaderQueue&) = delete;
    LoaderQueue& operator=(const LoaderQueue&) = delete;

    // The step last started, or none.
    const std::shared_ptr<LoaderStep>& StepInProgress() const { return stepInProgress_; }
    // Fires LoaderStepInProgressChangedEvent on every write, also of the value it had.
    void SetStepInProgress(std::shared_ptr<LoaderStep> value);

    bool IsStarted() const { return isStarted_; }
    // Fires LoaderQueueStateEvent only when the value changes.
    void SetIsStarted(bool value);

    // Forgets the bus first, so that the rest of the tear-down reports nothing.
    void TearDown();

    std::vector<std::shared_ptr<LoaderStep>> Steps;

private:
    IEventBus* eventBus_;
    std::shared_ptr<LoaderStep> stepInProgress_;
    bool isStarted_ = false;
};

}  // namespace Dalvo
