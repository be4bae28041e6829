/*
 * Fades out the crowd loops at teardown, provided the match context yields the music service.
 */
#include "game/match/systems/GameDeinitializeOthersSystem.h"

#include "game/match/systems/CrowdLoops.h"

namespace Game {

void GameDeinitializeOthersSystem::TearDown() {
    if (const auto music = FromMatch<BackgroundMusicService>()) CrowdLoops::FadeOut(*music);
}

}  // namespace Game
