#pragma once

#include <memory>
#include <string>

#include "base/LifetimeGuard.h"
#include "game/data/events/MatchEvents.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Halvoran::GameBackend {
class IMatchmakingService;
}  // namespace Halvoran::GameBackend

namespace Game {

class CommunicationService;

// The matchmaking screen's cancel: asks the backend to stop the search and, once it confirms,
// takes the player back to the lobby. A cancel the backend refuses leaves the search running,
// and its answer starts the match.
class MatchmakingCancelHandlerSystem final : public Dalvo::ReactiveSystem<MatchmakingCancelEvent>,
                                             public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<MatchmakingCancelEvent>::Execute;

    MatchmakingCancelHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    // Takes the services from the global context.
    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    void CancelSearch(const MatchmakingCancelEvent& cancelEvent);
    void CancelCallback(bool success, const std::string& errorMsg);
    void ShowErrorPopup();

    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<Halvoran::GameBackend::IMatchmakingService> matchmakingService_;
    std::shared_ptr<CommunicationService> communicationService_;
    // The backend's answer ends quietly once the system is gone.
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
