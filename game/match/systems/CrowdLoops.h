#pragma once

#include "game/services/BackgroundMusicService.h"

namespace Game {

// The crowd's three loops fade out together when a turn begins and when the match goes.
struct CrowdLoops {
    static constexpr float FadeSeconds = 1.0F;

    static void FadeOut(BackgroundMusicService& music) {
        for (const char* key : {"crowd_positive", "crowd_almost", "crowd_negative"}) music.FadeOut(key, FadeSeconds);
    }
};

}  // namespace Game
