/*
 * Keeps the state of a run and reports changes to it for as long as it has a bus.
 */
#include "game/framework/loader/LoaderQueue.h"

#include <utility>

#include "game/framework/loader/LoaderQueueEvents.h"

namespace Dalvo {

void LoaderQueue::SetStepInProgress(std::shared_ptr<LoaderStep> value) {
    // Stored before the event goes out, so a listener that asks the queue finds the step the event
    // carries.
    stepInProgress_ = std::move(value);
    if (eventBus_) eventBus_->Fire(std::make_shared<LoaderStepInProgressChangedEvent>(stepInProgress_));
}

void LoaderQueue::SetIsStarted(bool value) {
    if (value == isStarted_) return;
    isStarted_ = value;
    if (eventBus_) eventBus_->Fire(std::make_shared<LoaderQueueStateEvent>(isStarted_));
}

void LoaderQueue::TearDown() {
    eventBus_ = nullptr;
    Steps.clear();
    SetStepInProgress(nullptr);
    SetIsStarted(false);
}

}  // namespace Dalvo
