#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Game {

// What every match event tells of the match: the equipped character and its level (from 0), how
// many matches came before it in all and on its arena, the arena's index (from 0) and the mode
// (a GameModeNames value).
struct GameBasicEventData {
    std::string hero;
    std::int32_t hero_level = 0;
    std::int32_t attemptGlobal = 0;
    std::int32_t attemptArena = 0;
    std::int32_t tour_id = 0;
    std::int32_t gameMode = 0;
};

// A finished match: the result's name ("Player", "Opponent", "Draw"; empty for a skillshot run)
// and both sides' points.
struct GameCompletedEventData {
    GameBasicEventData gameBasicEvent;
    std::string result;
    std::int32_t points = 0;
    std::int32_t opponent_points = 0;
    bool isAi = false;
};

// A finished round of a match; the result is not sent.
struct RoundCompletedEventData {
    GameBasicEventData gameBasicEvent;
    std::string result;
    std::int32_t points = 0;
    std::int32_t opponent_points = 0;
    bool isAi = false;
    std::int32_t round_id = 0;
};

// What a tutorial step event may tell besides the step: the round it happened in and the
// possession's result, each sent only when given.
struct TutorialOptionalEventData {
    std::optional<std::int32_t> roundId;
    std::string possessionResult;
};

}  // namespace Game
