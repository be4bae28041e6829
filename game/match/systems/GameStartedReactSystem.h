#pragma once

#include <memory>

#include "game/data/events/MatchEvents.h"
#include "game/match/systems/MatchReactiveSystem.h"

namespace Halvoran::GameBackend {
class IInventoryService;
}

namespace Services {
class UserSaveDataService;
}

namespace Game {

class AnalyticsEventsWrapper;
class BackgroundMusicService;
class DevToDevAnalyticsService;
class CharacterControllerBase;
class GameplayStateData;
class LoadedArenaDataHolder;

// The match's scene is ready: its start is reported to analytics, the bowler of the side that throws now steps up and takes a ball a
// moment later, the arena's music and ambience start, and the arena intro begins.
class GameStartedReactSystem final : public MatchReactiveSystem<GameStartedEvent> {
public:
    using MatchReactiveSystem::MatchReactiveSystem;
    using MatchReactiveSystem::Execute;

    // The bowler takes the first ball up this long after the match opens.
    static constexpr float PickupDelay = 0.06F;

    void Initialize() override;

protected:
    void Execute(Events& events) override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<CharacterControllerBase> characters_;
    std::shared_ptr<LoadedArenaDataHolder> arena_;
    std::shared_ptr<BackgroundMusicService> music_;
    std::shared_ptr<AnalyticsEventsWrapper> analytics_;
    std::shared_ptr<DevToDevAnalyticsService> devToDev_;
    std::shared_ptr<Services::UserSaveDataService> userSaveData_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> inventory_;
};

}  // namespace Game
