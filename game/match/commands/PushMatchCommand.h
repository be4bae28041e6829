#pragma once

#include <memory>
#include <utility>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/commands/CommandPriority.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game {

// Queues a match command at Normal priority, built with the match's bus, container and context
// and the command's own arguments; the queue runs the match's commands one after another in the
// order they were pushed.
template <typename TCommand, typename... Args>
std::shared_ptr<TCommand> PushMatchCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container,
                                           Dalvo::DIContext context, Args&&... args) {
    auto command = std::make_shared<TCommand>(bus, container, context, std::forward<Args>(args)...);
    if (bus) bus->Fire(std::make_shared<Dalvo::CommandPushToQueueEvent>(Dalvo::CommandPriority::Normal, command));
    return command;
}

}  // namespace Game
