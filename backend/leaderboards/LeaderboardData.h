#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One row of a ranking; positions count from 0 (the screens show position + 1).
struct RankingUserData {
    std::int64_t statValue = 0;
    std::string id;
    std::string name;
    std::string avatarId;
    std::int32_t position = 0;
    // Never sent by the server: the ranking screens note here in which kind of ranking they show the row.
    std::string cachedRankingType;

    HALVORAN_FIELDS(RankingUserData) {
        HALVORAN_FIELD(statValue);
        HALVORAN_FIELD(id);
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(avatarId);
        HALVORAN_FIELD(position);
        HALVORAN_FIELD(cachedRankingType);
    }
};

// One page of a ranking with the local player's own row, wherever it stands.
struct LeaderboardData {
    std::vector<RankingUserData> ranking;
    // None when the player has no row on that board (another country's).
    std::optional<RankingUserData> userRanking;

    HALVORAN_FIELDS(LeaderboardData) {
        HALVORAN_FIELD(ranking);
        HALVORAN_FIELD(userRanking);
    }
};

}  // namespace Halvoran::GameBackend
