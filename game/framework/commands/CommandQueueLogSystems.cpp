#include "game/framework/commands/CommandQueueLogSystems.h"

namespace Dalvo {

CommandQueueLogSystems::CommandQueueLogSystems(IEventBus* eventBus, IDIContainer* diContainer) {
    Emplace<LogCommandQueueChangeStateSystem>(eventBus, diContainer);
    Emplace<LogCommandPushToQueueSystem>(eventBus, diContainer);
    Emplace<LogCommandInProgressChangeSystem>(eventBus, diContainer);
    Emplace<LogCommandQueueForceClearSystem>(eventBus, diContainer);
    Emplace<LogCommandQueueExecutedSystem>(eventBus, diContainer);
}

}  // namespace Dalvo
