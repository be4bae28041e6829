#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/records/UserData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The result of a matchmaking search, as the server sends it; match starters build one for
// matches that no search found (practice, local, tutorial, a failed first match).
struct MatchData {
    std::string queueId;
    std::string region;
    std::string matchId;
    std::int64_t timestamp = 0;
    // A failure the client builds carries only this.
    std::string error;
    // The player is the entry whose id is the logged-in player's; the other is the opponent.
    std::vector<MatchUserData> players;
    // The trophy change: index 0 for the winner, 1 for the loser.
    std::vector<int> trophies;
    std::vector<int> tokens;
    // The coin prize by result, index 0 for the winner.
    std::vector<std::int64_t> softCurrency;
    std::string customData;
    int matchVenueId = 0;
    // The stake of the Standard mode whose first arena is played.
    int matchArenaId = 0;

    HALVORAN_FIELDS(MatchData) {
        HALVORAN_FIELD(queueId);
        HALVORAN_FIELD(region);
        HALVORAN_FIELD(matchId);
        HALVORAN_FIELD(timestamp);
        HALVORAN_FIELD(error);
        HALVORAN_FIELD(players);
        HALVORAN_FIELD(trophies);
        HALVORAN_FIELD(tokens);
        HALVORAN_FIELD(softCurrency);
        HALVORAN_FIELD(customData);
        HALVORAN_FIELD(matchVenueId);
        HALVORAN_FIELD(matchArenaId);
    }

    // A failed search, as the client reports it.
    static MatchData Failure(std::string errorText) {
        MatchData failure;
        failure.error = std::move(errorText);
        return failure;
    }
};

}  // namespace Halvoran::GameBackend
