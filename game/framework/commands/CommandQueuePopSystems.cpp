#include "game/framework/commands/CommandQueuePopSystems.h"

namespace Dalvo {

CommandQueuePopSystems::CommandQueuePopSystems(IEventBus* eventBus, IDIContainer* diContainer) {
    Emplace<CommandQueuePopAfterExecutedCommandSystem>(eventBus, diContainer);
    Emplace<CommandQueuePopAfterOpenningQueueSystem>(eventBus, diContainer);
    Emplace<CommandQueuePopAfterPushingNewCommandSystem>(eventBus, diContainer);
}

void CommandQueuePopSystemBase::Pop() {
    if (!commandQueue || commandQueue->CommandInProgress() || !commandQueue->IsOpened()) return;
    if (auto command = commandQueue->GetCommand()) {
        command->PerformCommand();
        commandQueue->SetCommandInProgress(std::move(command));
    }
}

}  // namespace Dalvo
