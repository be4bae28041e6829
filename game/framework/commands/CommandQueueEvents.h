#pragma once

#include <memory>
#include <utility>

#include "game/framework/bus/EventData.h"
#include "game/framework/commands/CommandPriority.h"

namespace Dalvo {

class AbstractCommand;

// Asks for a command to be run: it waits at its level until the queue is open and idle.
class CommandPushToQueueEvent : public EventData {
public:
    CommandPushToQueueEvent() = default;
    CommandPushToQueueEvent(CommandPriority priority, std::shared_ptr<AbstractCommand> command)
        : Priority(priority), Command(std::move(command)) {}

    CommandPriority Priority = CommandPriority::Normal;
    std::shared_ptr<AbstractCommand> Command;
};

// A command has ended.
class CommandExecutedEvent : public EventData {
public:
    CommandExecutedEvent() = default;
    explicit CommandExecutedEvent(std::shared_ptr<AbstractCommand> command) : Command(std::move(command)) {}

    std::shared_ptr<AbstractCommand> Command;
};

// The queue's command in progress was written; Command is the new value, possibly none.
class CommandInProgressChangedEvent : public EventData {
public:
    CommandInProgressChangedEvent() = default;
    explicit CommandInProgressChangedEvent(std::shared_ptr<AbstractCommand> command) : Command(std::move(command)) {}

    std::shared_ptr<AbstractCommand> Command;
};

// The queue was opened or closed (or written with the value it had).
class CommandQueueChangeStateEvent : public EventData {
public:
    CommandQueueChangeStateEvent() = default;
    explicit CommandQueueChangeStateEvent(bool shouldOpen) : ShouldOpen(shouldOpen) {}

    bool ShouldOpen = false;
};

// Asks for every queued command to be dropped and the command in progress to be ended at once.
class CommandQueueForceClearEvent : public EventData {};

}  // namespace Dalvo
