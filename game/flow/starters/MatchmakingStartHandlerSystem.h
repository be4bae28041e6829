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
class IPlayerProfileService;
class IUserDataService;
}  // namespace Halvoran::GameBackend

namespace Services {
class UserSaveDataService;
}  // namespace Services

namespace Game {

class AiConfigsProviderService;
class AnalyticsEventsWrapper;
class AvatarsService;
class CommunicationService;
class ComponentsService;
class GameModesConfigProviderService;
class ProjectSessionData;

// The road into a ranked match: the venue's stake, fee and prize, the matchmaking screen, the
// request for a computer-played opponent and, with the answer, both sides of the start record
// and the start request. A search that brings no match (a failed answer, a venue without data)
// tells the player the server cannot be reached and goes back to the lobby; one the player
// cancelled has gone back already.
class MatchmakingStartHandlerSystem final : public Dalvo::ReactiveSystem<MatchmakingStartEvent>,
                                            public Dalvo::IInitializeSystem {
public:
    using Dalvo::ReactiveSystem<MatchmakingStartEvent>::Execute;

    static constexpr const char* ProfileFetchFailedError =
        "Matchmaking FillPlayersMatchUserData FAILED - couldnt get player FULL DATA";
    static constexpr const char* NoErrorData = "No error data";

    MatchmakingStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container);

    // Takes the session data and the services from the global context.
    void Initialize() override;

    // The start record of the current search; none before the first.
    const std::shared_ptr<::Game::GameplayPlayersStartData>& GameplayPlayersStartData() const { return startData_; }

protected:
    // Every event is marked handled, a first match's too: its own starter gathers it as well.
    void Execute(Events& events) override;

private:
    void ProcessMatchmakingStart(const MatchmakingStartEvent& startEvent);
    void SearchStandardGameMode(const MatchmakingStartEvent& startEvent);
    void StartMultiplayer(const GameMode& gameMode, int arenaId, bool forcePlayerStart,
                          std::shared_ptr<AiForcedThrows> aiForcedThrows);
    void OnMatchmakingResponse(bool success, const Halvoran::GameBackend::MatchData& matchData);
    void MatchmakingFailed(const std::string& error);
    void FillPlayersMatchUserData(const Halvoran::GameBackend::MatchData& matchData);
    // The real opponent's equipment has arrived (or stands in): the match can start.
    void OnOpponentReady(const std::shared_ptr<::Game::GameplayPlayersStartData>& startData,
                         const Halvoran::GameBackend::MatchData& matchData);
    void StartStandard(const ::Game::GameplayPlayersStartData& startData,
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
    std::shared_ptr<Halvoran::GameBackend::IPlayerProfileService> playerProfileService_;
    std::shared_ptr<AvatarsService> avatarsService_;
    std::shared_ptr<ComponentsService> componentsService_;
    std::shared_ptr<AnalyticsEventsWrapper> analytics_;
    // The answers of the requests in flight end quietly once the system is gone.
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
