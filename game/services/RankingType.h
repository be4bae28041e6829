#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Game {

// The kinds of ranking the screens show; the numbers are stored and compared as they are.
enum class RankingType : std::int32_t {
    Global = 0,
    Local = 1,
    Friends = 2,
    League = 3,
    LeagueEnd = 4,
    Clubs = 5,
    ClubsLocal = 6,
    LastGlobal = 7,
};

// Ranking types as map keys: equal by number, hashed by number.
struct RankingTypeComparer {
    bool operator()(RankingType a, RankingType b) const {
        return static_cast<std::int32_t>(a) == static_cast<std::int32_t>(b);
    }
    std::size_t operator()(RankingType type) const {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(type)));
    }
};

}  // namespace Game
