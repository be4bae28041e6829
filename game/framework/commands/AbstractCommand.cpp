/*
 * Marks a command finished before firing its end, so listeners already see IsFinished as true;
 * without a bus only the mark is made.
 */
#include "game/framework/commands/AbstractCommand.h"

#include "game/framework/commands/CommandQueueEvents.h"

namespace Dalvo {

void AbstractCommand::FinishCommand() {
    isFinished_ = true;
    if (!eventBus) return;
    // lock gives null, where shared_from_this would throw, if no shared_ptr owns the command.
    eventBus->Fire(std::make_shared<CommandExecutedEvent>(weak_from_this().lock()));
}

}  // namespace Dalvo
