#pragma once

#include <memory>
#include <queue>
#include <unordered_map>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/commands/AbstractCommand.h"
#include "game/framework/commands/CommandPriority.h"

namespace Dalvo {

// The project's one command queue: a first-in-first-out queue per priority level, at most one
// command in progress, and a gate (IsOpened) that the application flow opens in the menu and
// closes while it moves between menu and match. The queue's systems push, start and end the
// commands; the queue itself only keeps the state and reports its changes on the bus.
class CommandQueue {
public:
    using Level = std::queue<std::shared_ptr<AbstractCommand>>;

    explicit CommandQueue(IEventBus* eventBus) : eventBus_(eventBus) {}

    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    const std::shared_ptr<AbstractCommand>& CommandInProgress() const { return commandInProgress_; }
    // Fires CommandInProgressChangedEvent on every write, also of the value it had.
    void SetCommandInProgress(std::shared_ptr<AbstractCommand> value);

    bool IsOpened() const { return isOpened_; }
    // Fires CommandQueueChangeStateEvent on every write, also of the value it had.
    void SetIsOpened(bool value);

    // Takes the oldest command of the highest level that has one; none when every level is empty.
    std::shared_ptr<AbstractCommand> GetCommand();
    // False while a command is in progress, even with every level empty.
    bool IsEmpty() const;

    // Forgets the bus first, so that the rest of the tear-down reports nothing: every level is
    // removed and the command in progress is dropped without being ended.
    void TearDown();

    // A level exists from its first push until the tear-down, also while it is empty.
    std::unordered_map<CommandPriority, Level, CommandPriorityComparer, CommandPriorityComparer> Queue;

private:
    IEventBus* eventBus_;
    std::shared_ptr<AbstractCommand> commandInProgress_;
    bool isOpened_ = false;
};

}  // namespace Dalvo
