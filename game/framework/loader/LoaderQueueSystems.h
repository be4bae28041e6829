#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderQueue.h"
#include "game/framework/loader/LoaderQueueEvents.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Dalvo {

// The project's loader queue and the systems that run it, in their order. Steps that are ready at
// once are chained within one pass; a waiting step is asked on every pass and, once finished, the
// chain goes on in the pass after. The pass that finds nothing left announces the end, stops the
// queue and empties the list, so the queue is idle again by the end of that pass.
class LoaderQueueSystems : public SystemsCascadeData {
public:
    LoaderQueueSystems(IEventBus* eventBus, IDIContainer* diContainer);
};

// Base of the systems that drive the project's loader queue: they take it from the global context
// when their cascade initializes, after the queue's own initialize system made it.
class LoaderQueueFetchingSystem : public virtual IInitializeSystem {
public:
    void Initialize() override { loaderQueue = diContainer ? diContainer->GetReference<LoaderQueue>() : nullptr; }

protected:
    explicit LoaderQueueFetchingSystem(IDIContainer* container) : diContainer(container) {}

    IDIContainer* diContainer;
    std::shared_ptr<LoaderQueue> loaderQueue;
};

// Makes the queue and registers it in the global context; at the end tears it down.
class InitializeLoaderQueueSystem final : public IInitializeSystem, public ITearDownSystem {
public:
    InitializeLoaderQueueSystem(IEventBus* eventBus, IDIContainer* diContainer);

    void Initialize() override;
    void TearDown() override;

private:
    IEventBus* eventBus_;
    IDIContainer* diContainer_;
    std::shared_ptr<LoaderQueue> loaderQueue_;
};

// Chains the steps of a run that was just started.
class ProcessLoaderStartSystem final : public ReactiveSystem<LoaderQueueStateEvent>, public LoaderQueueFetchingSystem {
public:
    using ReactiveSystem<LoaderQueueStateEvent>::Execute;
    ProcessLoaderStartSystem(IEventBus* eventBus, IDIContainer* diContainer);

protected:
    void Execute(Events& events) override;
};

class ClearLoaderStepInProgressChangedEventSystem final : public DestroyEventsSystem<LoaderStepInProgressChangedEvent> {
public:
    using DestroyEventsSystem<LoaderStepInProgressChangedEvent>::DestroyEventsSystem;
};

// Goes on with the run once the step it waited for was finished. Steps finished within a chain
// report too; the chain is still holding its last step then, so nothing is chained twice.
class ProcessLoaderStepFinishedSystem final : public ReactiveSystem<LoaderStepFinishedEvent>,
                                              public LoaderQueueFetchingSystem {
public:
    using ReactiveSystem<LoaderStepFinishedEvent>::Execute;
    ProcessLoaderStepFinishedSystem(IEventBus* eventBus, IDIContainer* diContainer);

protected:
    void Execute(Events& events) override;
};

// Stops the finished run and asks for its steps to be dropped.
class ProcessLoaderFinishSystem final : public ReactiveSystem<LoaderFinishedEvent>, public LoaderQueueFetchingSystem {
public:
    using ReactiveSystem<LoaderFinishedEvent>::Execute;
    ProcessLoaderFinishSystem(IEventBus* eventBus, IDIContainer* diContainer);

protected:
    void Execute(Events& events) override;
};

class ClearOldLoaderProgressSystem final : public DestroyEventsSystem<LoaderProgressEvent> {
public:
    using DestroyEventsSystem<LoaderProgressEvent>::DestroyEventsSystem;
};

// Reports the run's progress on every pass while a step is in progress. The final state is not
// reported: the end is known from LoaderFinishedEvent.
class UpdateLoaderProgressSystem final : public IExecuteSystem, public LoaderQueueFetchingSystem {
public:
    UpdateLoaderProgressSystem(IEventBus* eventBus, IDIContainer* diContainer);

    void Execute() override;

private:
    IEventBus* eventBus_;
};

// Finishes the waiting step once it is ready; the run goes on in the next pass.
class FinishStepIfReadySystem final : public IExecuteSystem, public LoaderQueueFetchingSystem {
public:
    FinishStepIfReadySystem(IEventBus* eventBus, IDIContainer* diContainer);

    void Execute() override;
};

// Drops the steps of the finished run and starts the run appended meanwhile, if any.
class ClearLoaderSystem final : public ReactiveSystem<LoaderClearEvent>, public LoaderQueueFetchingSystem {
public:
    using ReactiveSystem<LoaderClearEvent>::Execute;
    ClearLoaderSystem(IEventBus* eventBus, IDIContainer* diContainer);

protected:
    void Execute(Events& events) override;
};

}  // namespace Dalvo
