#include "game/framework/commands/CommandQueueSystems.h"

#include <utility>

namespace Dalvo {

namespace {

void EmptyEveryLevel(CommandQueue& queue) {
    for (auto& [priority, level] : queue.Queue) level = {};
}

// The command in progress may have ended already and wait for the clear of the next pass.
void EndCommandInProgress(const CommandQueue& queue) {
    const auto& inProgress = queue.CommandInProgress();
    if (inProgress && !inProgress->IsFinished()) inProgress->FinishCommand();
}

}  // namespace

CommandQueueSystems::CommandQueueSystems(IEventBus* eventBus, IDIContainer* diContainer) {
    Emplace<InitializeCommandQueueSystem>(eventBus, diContainer);
    Add(CommandQueueLogSystems(eventBus, diContainer));
    Emplace<CommandQueueForceClearSystem>(eventBus, diContainer);
    Emplace<CommandQueuePushSystem>(eventBus, diContainer);
    Emplace<CommandQueueClearExecutedSystem>(eventBus, diContainer);
    Add(CommandQueuePopSystems(eventBus, diContainer));
    Emplace<CommandQueueFinishSystem>(eventBus, diContainer);
    Emplace<TearDownCommandQueueSystem>(eventBus, diContainer);
}

InitializeCommandQueueSystem::InitializeCommandQueueSystem(IEventBus* bus, IDIContainer* container)
    : eventBus_(bus), diContainer_(container) {}

void InitializeCommandQueueSystem::Initialize() {
    commandQueue_ = std::make_shared<CommandQueue>(eventBus_);
    if (diContainer_) diContainer_->Register(commandQueue_);
}

void InitializeCommandQueueSystem::TearDown() {
    if (commandQueue_) commandQueue_->TearDown();
}

CommandQueueForceClearSystem::CommandQueueForceClearSystem(IEventBus* bus, IDIContainer* container)
    : ReactiveSystem(bus), CommandQueueFetchingSystem(container) {}

void CommandQueueForceClearSystem::Execute(Events& events) {
    if (commandQueue) {
        EmptyEveryLevel(*commandQueue);
        EndCommandInProgress(*commandQueue);
    }
    MarkDestroyed(events);
}

CommandQueuePushSystem::CommandQueuePushSystem(IEventBus* bus, IDIContainer* container)
    : ReactiveSystem(bus), CommandQueueFetchingSystem(container) {}

void CommandQueuePushSystem::Execute(Events& events) {
    for (auto& pushed : events) {
        if (commandQueue) Push(*pushed);
        pushed->IsDestroyed = true;
    }
}

void CommandQueuePushSystem::Push(const CommandPushToQueueEvent& pushed) {
    auto& table = commandQueue->Queue;
    table[pushed.Priority].push(pushed.Command);

    auto critical = table.find(CommandPriority::Critical);
    if (critical != table.end() && !critical->second.empty()) {
        for (auto& [priority, level] : table) {
            if (priority != CommandPriority::Critical) level = {};
        }
    }
    // A level counts from its first push on, even once it is empty again.
    if (table.size() >= 2) {
        if (auto low = table.find(CommandPriority::Low); low != table.end()) low->second = {};
    }
}

CommandQueueClearExecutedSystem::CommandQueueClearExecutedSystem(IEventBus* bus, IDIContainer* container)
    : ReactiveSystem(bus), CommandQueueFetchingSystem(container) {}

void CommandQueueClearExecutedSystem::Execute(Events& events) {
    if (commandQueue) commandQueue->SetCommandInProgress(nullptr);
    MarkDestroyed(events);
}

CommandQueueFinishSystem::CommandQueueFinishSystem(IEventBus*, IDIContainer* container)
    : CommandQueueFetchingSystem(container) {}

void CommandQueueFinishSystem::Execute() {
    if (!commandQueue) return;
    auto inProgress = commandQueue->CommandInProgress();
    if (inProgress && !inProgress->IsFinished() && inProgress->IsReady()) inProgress->FinishCommand();
}

TearDownCommandQueueSystem::TearDownCommandQueueSystem(IEventBus*, IDIContainer* container)
    : diContainer_(container) {}

void TearDownCommandQueueSystem::TearDown() {
    auto commandQueue = diContainer_ ? diContainer_->GetReference<CommandQueue>() : nullptr;
    if (!commandQueue) return;
    EmptyEveryLevel(*commandQueue);
    EndCommandInProgress(*commandQueue);
}

}  // namespace Dalvo
