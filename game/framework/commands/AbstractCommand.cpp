#include "game/framework/commands/AbstractCommand.h"

#include "game/framework/commands/CommandQueueEvents.h"

namespace Dalvo {

void AbstractCommand::FinishCommand() {
    if (!eventBus) return;
    eventBus->Fire(std::make_shared<CommandExecutedEvent>(weak_from_this().lock()));
}

}  // namespace Dalvo
