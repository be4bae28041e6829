#pragma once

#include <memory>

#include "game/framework/commands/CommandQueue.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"

namespace Dalvo {

// Base of the systems that drive the project's command queue: they take it from the global
// context when their cascade initializes, after the queue's own initialize system made it.
class CommandQueueFetchingSystem : public virtual IInitializeSystem {
public:
    void Initialize() override { commandQueue = diContainer ? diContainer->GetReference<CommandQueue>() : nullptr; }

protected:
    explicit CommandQueueFetchingSystem(IDIContainer* container) : diContainer(container) {}

    IDIContainer* diContainer;
    std::shared_ptr<CommandQueue> commandQueue;
};

}  // namespace Dalvo
