#pragma once

#include <memory>
#include <string>

#include "game/data/match/ThrowResult.h"
#include "game/match/commands/MatchCommand.h"

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Game {

class BackgroundMusicService;
class GameplayStateData;

// The crowd's reaction and the announcer's line for the last scored throw, by its result, its
// turn in the round and its points; ready as soon as both are started.
class GameDecideCrowdSoundCommand final : public MatchCommand {
public:
    // Points from which a split groans and a plain hit earns the announcer's word.
    static constexpr int AnnouncedFromPoints = 6;

    struct Sounds {
        // Empty: none.
        std::string crowd;
        std::string announcer;
    };
    static Sounds SoundsFor(ThrowResult result, int turn, int points);

    GameDecideCrowdSoundCommand(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void PerformCommand() override;

private:
    std::shared_ptr<GameplayStateData> stateData_;
    std::shared_ptr<BackgroundMusicService> crowd_;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio_;
};

}  // namespace Game
