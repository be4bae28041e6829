#pragma once

#include <memory>

#include "game/data/events/ProjectEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Services {
class TutorialProgressionService;
}  // namespace Services

namespace Game {

class DevToDevAnalyticsService;

// The first arrival in the lobby passes the menu tutorial: it is marked passed in the player's
// data and the running tutorial step is reported. Later arrivals, and a player who skipped the
// tutorial (which passes it too), report nothing. The arrival events stay for the lobby's own
// handlers.
class MenuTutorialStartedReactSystem final : public Dalvo::ReactiveSystem<MenuLoadedEvent>,
                                             public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<MenuLoadedEvent>::Execute;

    MenuTutorialStartedReactSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer)
        : ReactiveSystem(bus), diContainer_(diContainer) {}

    // Takes the services from the global context.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Services::TutorialProgressionService> tutorialProgression_;
    std::shared_ptr<DevToDevAnalyticsService> devToDev_;
};

}  // namespace Game
