#pragma once

#include <memory>

#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/commands/CommandQueue.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderQueueEvents.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Game {

// The arrival in the lobby: a loader run that ends outside a match announces MenuLoadedEvent
// (once per pass, the first after start-up marked as the initial loading's) and opens the
// command queue for the menu's commands. A run that loaded a match announces nothing.
class LoadingMenuLoadedSystem final : public Dalvo::ReactiveSystem<Dalvo::LoaderFinishedEvent>,
                                      public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<Dalvo::LoaderFinishedEvent>::Execute;

    LoadingMenuLoadedSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
        : ReactiveSystem(bus), diContainer_(diContainer) {}

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<ProjectSessionData> projectSessionData_;
    std::shared_ptr<Dalvo::CommandQueue> queueDictionary_;
    std::shared_ptr<Services::UserSaveDataService> userSaveDataService_;
};

}  // namespace Game
