#pragma once

#include <memory>
#include <string>

#include "backend/records/MatchData.h"
#include "base/LifetimeGuard.h"
#include "game/data/ai/AiForcedThrows.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/framework/systems/ReactiveSystem.h"

namespace Halvoran::GameBackend {
class IBattlePassService;
class IInventoryService;
class IMatchmakingService;
class IUserDataService;
}  // namespace Halvoran::GameBackend

namespace Services {
class UserSaveDataService;
}  // namespace Services

namespace Game {

class AiConfigsProviderService;
class AvatarsService;
class CommunicationService;
class ComponentsService;
class GameModesConfigProviderService;
class ProjectSessionData;

// The player's very first match: a free Standard match against the computer that starts loading
// at once, without the matchmaking screen, while the request for its opponent runs beside the
// loading, which waits for the answer. A failed request never keeps the first match from being
// played: a stand-by training opponent takes the answer's place.
class FirstMatchStartHandlerSystem final : public Dalvo::ReactiveSystem<MatchmakingStartEvent>,
                                           public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<MatchmakingStartEvent>::Execute;

    static constexpr const char* NoErrorData = "No error data";

    FirstMatchStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    // Takes the session data and the services from the global context.
    void Initialize() override;

    // The start record of the first match; none before it.
    const std::shared_ptr<::Game::GameplayPlayersStartData>& GameplayPlayersStartData() const { return startData_; }

protected:
    // Leaves the events to the ranked starter, which runs first and marks them all handled.
    void Execute(Events& events) override;

private:
    void ProcessMatchmakingStart(const MatchmakingStartEvent& startEvent);
    void SearchStandardGameMode(const MatchmakingStartEvent& startEvent);
    void StartMultiplayer(const GameMode& gameMode, int arenaId, bool forcePlayerStart,
                          std::shared_ptr<AiForcedThrows> aiForcedThrows);
    void StartStandard();
    void OnMatchmakingResponse(const std::shared_ptr<::Game::GameplayPlayersStartData>& startData, bool success,
                               const Halvoran::GameBackend::MatchData& matchData);
    void MatchmakingSucceeded(::Game::GameplayPlayersStartData& startData,
                              const Halvoran::GameBackend::MatchData& matchData);
    void MatchmakingFailed(::Game::GameplayPlayersStartData& startData, const std::string& error);
    void FillPlayersMatchUserData(::Game::GameplayPlayersStartData& startData,
                                  const Halvoran::GameBackend::MatchData& matchData);

    std::shared_ptr<::Game::GameplayPlayersStartData> startData_;
    std::shared_ptr<ProjectSessionData> sessionData_;
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<CommunicationService> communicationService_;
    std::shared_ptr<GameModesConfigProviderService> gameModesService_;
    std::shared_ptr<Services::UserSaveDataService> userSaveDataService_;
    std::shared_ptr<Halvoran::GameBackend::IMatchmakingService> matchmakingService_;
    std::shared_ptr<AiConfigsProviderService> aiConfigsProviderService_;
    std::shared_ptr<Halvoran::GameBackend::IBattlePassService> battlePassService_;
    std::shared_ptr<Halvoran::GameBackend::IUserDataService> userDataService_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventoryService_;
    std::shared_ptr<AvatarsService> avatarsService_;
    std::shared_ptr<ComponentsService> componentsService_;
    // The answer ends quietly once the system is gone.
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
