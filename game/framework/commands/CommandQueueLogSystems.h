#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/framework/systems/SystemsCascadeData.h"

namespace Dalvo {

// The queue's watchers. They write no log; two of them retire the state events that nobody
// else consumes, so that a stored one does not stay in the collector.
class CommandQueueLogSystems : public SystemsCascadeData {
public:
    CommandQueueLogSystems(IEventBus* eventBus, IDIContainer* diContainer);
};

// The push, executed and force-clear events belong to the queue's own systems, which retire
// them; the two state events have no other consumer.
class LogCommandQueueChangeStateSystem final : public DestroyEventsSystem<CommandQueueChangeStateEvent> {
public:
    using DestroyEventsSystem<CommandQueueChangeStateEvent>::DestroyEventsSystem;
};

class LogCommandPushToQueueSystem final : public WatchEventsSystem<CommandPushToQueueEvent> {
public:
    using WatchEventsSystem<CommandPushToQueueEvent>::WatchEventsSystem;
};

class LogCommandInProgressChangeSystem final : public DestroyEventsSystem<CommandInProgressChangedEvent> {
public:
    using DestroyEventsSystem<CommandInProgressChangedEvent>::DestroyEventsSystem;
};

class LogCommandQueueForceClearSystem final : public WatchEventsSystem<CommandQueueForceClearEvent> {
public:
    using WatchEventsSystem<CommandQueueForceClearEvent>::WatchEventsSystem;
};

class LogCommandQueueExecutedSystem final : public WatchEventsSystem<CommandExecutedEvent> {
public:
    using WatchEventsSystem<CommandExecutedEvent>::WatchEventsSystem;
};

}  // namespace Dalvo
