/*
 * Drives the loader queue through a run, with bus events handing control from system to system.
 * Writing the started flag wakes the start system, which chains steps until one has to wait; the
 * polling system finishes that step, and its event resumes the chain on the next pass. Once a
 * chain finds nothing left, the finish system stops the queue and the clear system drops the
 * finished steps. The systems share one queue object, fetched from the container at
 * initialization.
 */
#include "game/framework/loader/LoaderQueueSystems.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Dalvo {

namespace {

// Starts the unfinished steps one after another and finishes those that are ready at once;
// returns true when no unfinished step is left. The list is read by index on every turn, so a
// step that adds steps while it starts cannot pull the list from under the walk.
bool ChainSteps(LoaderQueue& queue) {
    // Each call walks from the front again and passes over finished and empty entries, so a
    // resumed chain lands on the first step still open.
    for (std::size_t index = 0; index < queue.Steps.size(); ++index) {
        auto step = queue.Steps[index];
        if (!step || step->IsFinished()) continue;
        queue.SetStepInProgress(step);
        step->PerformStep();
        // The waiting step stays in progress, which is what the progress and polling systems look
        // for.
        if (!step->IsReady()) return false;
        step->FinishStep();
    }
    return true;
}

}  // namespace

// The order matters: the queue is registered before the other systems fetch it, and finish comes
// before clear so that both get their turn in the pass that ends the run. Polling comes after the
// step-finished system, so a resumed chain starts one pass later.
LoaderQueueSystems::LoaderQueueSystems(IEventBus* eventBus, IDIContainer* diContainer) {
    Emplace<InitializeLoaderQueueSystem>(eventBus, diContainer);
    Emplace<ProcessLoaderStartSystem>(eventBus, diContainer);
    Emplace<ClearLoaderStepInProgressChangedEventSystem>(eventBus, diContainer);
    Emplace<ProcessLoaderStepFinishedSystem>(eventBus, diContainer);
    Emplace<ProcessLoaderFinishSystem>(eventBus, diContainer);
    Emplace<ClearOldLoaderProgressSystem>(eventBus, diContainer);
    Emplace<UpdateLoaderProgressSystem>(eventBus, diContainer);
    Emplace<FinishStepIfReadySystem>(eventBus, diContainer);
    Emplace<ClearLoaderSystem>(eventBus, diContainer);
}

InitializeLoaderQueueSystem::InitializeLoaderQueueSystem(IEventBus* bus, IDIContainer* container)
    : eventBus_(bus), diContainer_(container) {}

void InitializeLoaderQueueSystem::Initialize() {
    loaderQueue_ = std::make_shared<LoaderQueue>(eventBus_);
    if (diContainer_) diContainer_->Register(loaderQueue_);
}

void InitializeLoaderQueueSystem::TearDown() {
    if (loaderQueue_) loaderQueue_->TearDown();
}

ProcessLoaderStartSystem::ProcessLoaderStartSystem(IEventBus* bus, IDIContainer* container)
    : ReactiveSystem(bus), LoaderQueueFetchingSystem(container) {}

void ProcessLoaderStartSystem::Execute(Events& events) {
    MarkDestroyed(events);
    // Stopping the queue fires the same event as starting it, so the queue's current state decides
    // here.
    if (!loaderQueue || !loaderQueue->IsStarted()) return;
    if (ChainSteps(*loaderQueue) && eventBus) eventBus->Fire(std::make_shared<LoaderFinishedEvent>());
}

ProcessLoaderStepFinishedSystem::ProcessLoaderStepFinishedSystem(IEventBus* bus, IDIContainer* container)
    : ReactiveSystem(bus), LoaderQueueFetchingSystem(container) {}

void ProcessLoaderStepFinishedSystem::Execute(Events& events) {
    MarkDestroyed(events);
    if (!loaderQueue || !loaderQueue->IsStarted() || loaderQueue->StepInProgress()) return;
    if (ChainSteps(*loaderQueue) && eventBus) eventBus->Fire(std::make_shared<LoaderFinishedEvent>());
}

ProcessLoaderFinishSystem::ProcessLoaderFinishSystem(IEventBus* bus, IDIContainer* container)
    : ReactiveSystem(bus), LoaderQueueFetchingSystem(container) {}

void ProcessLoaderFinishSystem::Execute(Events& events) {
    MarkDestroyed(events);
    if (!loaderQueue || !loaderQueue->IsStarted()) return;
    // Stopped before the clear is asked for: the clear system starts a following run by writing
    // true, and writing true over true would fire nothing.
    loaderQueue->SetIsStarted(false);
    if (eventBus) eventBus->Fire(std::make_shared<LoaderClearEvent>());
}

UpdateLoaderProgressSystem::UpdateLoaderProgressSystem(IEventBus* bus, IDIContainer* container)
    : LoaderQueueFetchingSystem(container), eventBus_(bus) {}

void UpdateLoaderProgressSystem::Execute() {
    if (!eventBus_ || !loaderQueue || !loaderQueue->IsStarted()) return;
    auto inProgress = loaderQueue->StepInProgress();
    if (!inProgress) return;

    const auto& steps = loaderQueue->Steps;
    const float share = steps.empty() ? 0.0f : 1.0f / static_cast<float>(steps.size());
    float progress = 0.0f;
    std::int32_t currentStepIndex = 1;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        // With four steps, two finished and the third at 0.5, progress is 0.25 + 0.25 + 0.125 =
        // 0.625 and the index is 3. Empty entries count as finished.
        if (!steps[index] || steps[index]->IsFinished()) {
            progress += share;
            continue;
        }
        progress += share * inProgress->GetProgress();
        currentStepIndex = static_cast<std::int32_t>(index) + 1;
        break;
    }
    eventBus_->Fire(std::make_shared<LoaderProgressEvent>(progress, inProgress->GetDescription(), currentStepIndex,
                                                          static_cast<std::int32_t>(steps.size())));
}

FinishStepIfReadySystem::FinishStepIfReadySystem(IEventBus*, IDIContainer* container)
    : LoaderQueueFetchingSystem(container) {}

void FinishStepIfReadySystem::Execute() {
    if (!loaderQueue || !loaderQueue->IsStarted()) return;
    // A copy of the pointer, so the step stays alive whatever its FinishStep does to the queue.
    auto inProgress = loaderQueue->StepInProgress();
    if (!inProgress || inProgress->IsFinished() || !inProgress->IsReady()) return;
    inProgress->FinishStep();
    // The step-finished system returns while a step is in progress, so without this write the run
    // would stall here.
    loaderQueue->SetStepInProgress(nullptr);
}

ClearLoaderSystem::ClearLoaderSystem(IEventBus* bus, IDIContainer* container)
    : ReactiveSystem(bus), LoaderQueueFetchingSystem(container) {}

void ClearLoaderSystem::Execute(Events& events) {
    MarkDestroyed(events);
    if (!loaderQueue) return;
    // Only the finished run goes. A listener of LoaderFinishedEvent may have appended the steps of
    // the next run while the finished one still held the queue, so its start wrote nothing: it is
    // started here instead.
    std::erase_if(loaderQueue->Steps,
                  [](const std::shared_ptr<LoaderStep>& step) { return !step || step->IsFinished(); });
    loaderQueue->SetStepInProgress(nullptr);
    if (!loaderQueue->Steps.empty()) loaderQueue->SetIsStarted(true);
}

}  // namespace Dalvo
