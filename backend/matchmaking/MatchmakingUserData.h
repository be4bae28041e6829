#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The player's standing at one venue.
struct VenueProgressData {
    std::int32_t venueId = 0;
    std::int32_t userTrophies = 0;
    bool unlocked = false;

    HALVORAN_FIELDS(VenueProgressData) {
        HALVORAN_FIELD(venueId);
        HALVORAN_FIELD(userTrophies);
        HALVORAN_FIELD(unlocked);
    }
};

// The title's record of the running match; the client keeps it and reads nothing from it.
struct MatchInProgressData {
    std::string matchId;
    std::vector<std::string> playersIds;
    std::vector<std::int32_t> trophies;
    std::vector<std::int32_t> tokens;
    std::string usedSet;
    std::vector<std::int64_t> softCurrency;
    std::int32_t matchVenueId = 0;
    std::int32_t matchArenaId = 0;

    HALVORAN_FIELDS(MatchInProgressData) {
        HALVORAN_FIELD(matchId);
        HALVORAN_FIELD(playersIds);
        HALVORAN_FIELD(trophies);
        HALVORAN_FIELD(tokens);
        HALVORAN_FIELD(usedSet);
        HALVORAN_FIELD(softCurrency);
        HALVORAN_FIELD(matchVenueId);
        HALVORAN_FIELD(matchArenaId);
    }
};

// User-data record "matchmakingUserData".
struct MatchmakingUserData {
    static constexpr const char* UserDataKey = "matchmakingUserData";

    std::int32_t totalTrophies = 0;
    // Indexed by venue number.
    std::vector<VenueProgressData> venuesProgress;
    // None when no match is in progress.
    std::optional<MatchInProgressData> matchInProgressData;

    HALVORAN_FIELDS(MatchmakingUserData) {
        HALVORAN_FIELD(totalTrophies);
        HALVORAN_FIELD(venuesProgress);
        HALVORAN_FIELD(matchInProgressData);
    }
};

}  // namespace Halvoran::GameBackend
