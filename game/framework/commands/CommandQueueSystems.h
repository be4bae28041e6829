#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/commands/CommandQueueFetchingSystem.h"
#include "game/framework/commands/CommandQueueLogSystems.h"
#include "game/framework/commands/CommandQueuePopSystems.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Dalvo {

// The project's command queue and the systems that run it, in their order: the queue is made
// first, pushes are queued before any pop of the pass, and the finish check comes last, so a
// command that is ready at once ends in the pass that started it and the next one starts in the
// pass after.
class CommandQueueSystems : public SystemsCascadeData {
public:
    CommandQueueSystems(IEventBus* eventBus, IDIContainer* diContainer);
};

// Makes the queue (closed) and registers it in the global context; at the end tears it down.
class InitializeCommandQueueSystem final : public IInitializeSystem, public ITearDownSystem {
public:
    InitializeCommandQueueSystem(IEventBus* eventBus, IDIContainer* diContainer);

    void Initialize() override;
    void TearDown() override;

private:
    IEventBus* eventBus_;
    IDIContainer* diContainer_;
    std::shared_ptr<CommandQueue> commandQueue_;
};

// Drops every queued command (the levels stay) and ends the command in progress, once per pass
// however many clears were asked.
class CommandQueueForceClearSystem final : public ReactiveSystem<CommandQueueForceClearEvent>,
                                           public CommandQueueFetchingSystem {
public:
    using ReactiveSystem<CommandQueueForceClearEvent>::Execute;
    CommandQueueForceClearSystem(IEventBus* eventBus, IDIContainer* diContainer);

protected:
    void Execute(Events& events) override;
};

// Queues the pushed commands in firing order. While a Critical command waits, every other level
// is emptied; a Low command survives only while no other level was ever pushed to.
class CommandQueuePushSystem final : public ReactiveSystem<CommandPushToQueueEvent>, public CommandQueueFetchingSystem {
public:
    using ReactiveSystem<CommandPushToQueueEvent>::Execute;
    CommandQueuePushSystem(IEventBus* eventBus, IDIContainer* diContainer);

protected:
    void Execute(Events& events) override;

private:
    void Push(const CommandPushToQueueEvent& pushed);
};

// An ended command leaves the queue idle; the pop after it comes next in the pass.
class CommandQueueClearExecutedSystem final : public ReactiveSystem<CommandExecutedEvent>,
                                              public CommandQueueFetchingSystem {
public:
    using ReactiveSystem<CommandExecutedEvent>::Execute;
    CommandQueueClearExecutedSystem(IEventBus* eventBus, IDIContainer* diContainer);

protected:
    void Execute(Events& events) override;
};

// Asks the command in progress once per pass whether it may end, and ends it when it may.
class CommandQueueFinishSystem final : public IExecuteSystem, public CommandQueueFetchingSystem {
public:
    CommandQueueFinishSystem(IEventBus* eventBus, IDIContainer* diContainer);

    void Execute() override;
};

// Ends what the queue still holds when the cascade is torn down. It takes the queue only then.
class TearDownCommandQueueSystem final : public ITearDownSystem {
public:
    TearDownCommandQueueSystem(IEventBus* eventBus, IDIContainer* diContainer);

    void TearDown() override;

private:
    IDIContainer* diContainer_;
};

}  // namespace Dalvo
