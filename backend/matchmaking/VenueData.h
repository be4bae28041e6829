#pragma once

#include <cstdint>
#include <vector>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One venue (arena stake) of the title's table: which trophy counts belong to it, what a match
// there costs and pays, and how often a search asks for news. The client reads the entry fee
// and the prize from here only.
struct VenueData {
    // Also the venue's index in the list: look-ups by number take the index.
    std::int32_t venueId = 0;
    std::int32_t requiredTrophies = 0;
    std::int32_t maxTrophies = 0;
    // Season-pass tokens: index 0 for a win, 1 otherwise.
    std::vector<std::int32_t> tokensPerPlace;
    // Carried; the client does not read it.
    std::int32_t guildWinTokens = 0;
    std::int32_t entryFee = 0;
    // Index 0 is the winner's prize.
    std::vector<std::int64_t> winCurrencyPrize;
    // The seconds the search screen announces; the module has no time-out of its own.
    std::int32_t maxWaitTime = 0;
    // Seconds before each status poll of the ticket road; the last one repeats.
    std::vector<std::int32_t> resultPollIntervals;

    HALVORAN_FIELDS(VenueData) {
        HALVORAN_FIELD(venueId);
        HALVORAN_FIELD(requiredTrophies);
        HALVORAN_FIELD(maxTrophies);
        HALVORAN_FIELD(tokensPerPlace);
        HALVORAN_FIELD(guildWinTokens);
        HALVORAN_FIELD(entryFee);
        HALVORAN_FIELD(winCurrencyPrize);
        HALVORAN_FIELD(maxWaitTime);
        HALVORAN_FIELD(resultPollIntervals);
    }
};

// Application-data record "matchmakingData": the venues in venue order from 0.
struct MatchmakingData {
    static constexpr const char* ApplicationDataKey = "matchmakingData";

    std::vector<VenueData> venuesData;

    HALVORAN_FIELDS(MatchmakingData) { HALVORAN_FIELD(venuesData); }
};

}  // namespace Halvoran::GameBackend
