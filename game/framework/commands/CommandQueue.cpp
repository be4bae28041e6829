#include "game/framework/commands/CommandQueue.h"

#include <utility>

#include "game/framework/commands/CommandQueueEvents.h"

namespace Dalvo {

void CommandQueue::SetCommandInProgress(std::shared_ptr<AbstractCommand> value) {
    commandInProgress_ = std::move(value);
    if (eventBus_) eventBus_->Fire(std::make_shared<CommandInProgressChangedEvent>(commandInProgress_));
}

void CommandQueue::SetIsOpened(bool value) {
    isOpened_ = value;
    if (eventBus_) eventBus_->Fire(std::make_shared<CommandQueueChangeStateEvent>(isOpened_));
}

std::shared_ptr<AbstractCommand> CommandQueue::GetCommand() {
    for (auto priority : {CommandPriority::Critical, CommandPriority::High, CommandPriority::Normal,
                          CommandPriority::Low}) {
        auto level = Queue.find(priority);
        if (level == Queue.end() || level->second.empty()) continue;
        auto command = std::move(level->second.front());
        level->second.pop();
        return command;
    }
    return nullptr;
}

bool CommandQueue::IsEmpty() const {
    if (commandInProgress_) return false;
    for (const auto& [priority, level] : Queue) {
        if (!level.empty()) return false;
    }
    return true;
}

void CommandQueue::TearDown() {
    eventBus_ = nullptr;
    Queue.clear();
    SetCommandInProgress(nullptr);
    SetIsOpened(false);
}

}  // namespace Dalvo
