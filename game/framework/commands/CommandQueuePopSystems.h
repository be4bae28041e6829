#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/commands/CommandQueueFetchingSystem.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Dalvo {

// The three moments at which the queue may start its next command: a command ended, the gate
// was written, a command was pushed. Each tries once per pass in which its event arrived.
class CommandQueuePopSystems : public SystemsCascadeData {
public:
    CommandQueuePopSystems(IEventBus* eventBus, IDIContainer* diContainer);
};

class CommandQueuePopSystemBase : public CommandQueueFetchingSystem {
protected:
    using CommandQueueFetchingSystem::CommandQueueFetchingSystem;

    // Starts the next queued command when the queue is open and idle.
    void Pop();
};

template <typename T>
class CommandQueuePopSystem : public ReactiveSystem<T>, public CommandQueuePopSystemBase {
public:
    using ReactiveSystem<T>::Execute;
    CommandQueuePopSystem(IEventBus* bus, IDIContainer* container)
        : ReactiveSystem<T>(bus), CommandQueuePopSystemBase(container) {}

protected:
    void Execute(typename ReactiveSystem<T>::Events&) override { Pop(); }
};

class CommandQueuePopAfterExecutedCommandSystem final : public CommandQueuePopSystem<CommandExecutedEvent> {
public:
    using CommandQueuePopSystem::CommandQueuePopSystem;
};

// Tries on every write of the gate, open or closed: a closed queue does not start anything.
class CommandQueuePopAfterOpenningQueueSystem final : public CommandQueuePopSystem<CommandQueueChangeStateEvent> {
public:
    using CommandQueuePopSystem::CommandQueuePopSystem;
};

class CommandQueuePopAfterPushingNewCommandSystem final : public CommandQueuePopSystem<CommandPushToQueueEvent> {
public:
    using CommandQueuePopSystem::CommandQueuePopSystem;
};

}  // namespace Dalvo
