#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "base/time/DateTime.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Server-state part "leagueStatusData": the running league.
struct LeagueStatusData {
    static constexpr const char* TreeKey = "leagueStatusData";

    std::int32_t LeagueId = 0;
    // The league's end as date-time text; the title writes UTC without a zone.
    std::string LeagueEndTime;
    // Carried, not read.
    float HoursInterval = 0.0f;
    // LeagueEndTime as UTC, filled on receipt.
    DateTime LeagueEndDateTime;

    HALVORAN_FIELDS(LeagueStatusData) {
        HALVORAN_FIELD(LeagueId);
        HALVORAN_FIELD(LeagueEndTime);
        HALVORAN_FIELD(HoursInterval);
        HALVORAN_FIELD(LeagueEndDateTime);
    }
};

// User-data part "leagueUserData": the player's standing in the league.
struct LeagueUserData {
    static constexpr const char* UserDataKey = "leagueUserData";

    std::int32_t CurrentLeagueId = -1;
    // The end of the player's last league has not been shown yet.
    bool IsLeagueEndToShow = false;
    // Not read by the client.
    std::int64_t CurrentScore = 0;
    std::int32_t CurrentPosition = 0;
    std::int32_t CurrentTierId = 0;
    std::int32_t LastTierId = 0;
    std::string RankingId;
    // The end-of-league reward as JSON text.
    std::string Reward;
    // Reward read by the client; none while Reward is empty.
    std::optional<RewardData> RewardDeserialized;

    HALVORAN_FIELDS(LeagueUserData) {
        HALVORAN_FIELD(CurrentLeagueId);
        HALVORAN_FIELD(IsLeagueEndToShow);
        HALVORAN_FIELD(CurrentScore);
        HALVORAN_FIELD(CurrentPosition);
        HALVORAN_FIELD(CurrentTierId);
        HALVORAN_FIELD(LastTierId);
        HALVORAN_FIELD(RankingId);
        HALVORAN_FIELD(Reward);
        HALVORAN_FIELD(RewardDeserialized);
    }
};

// The answer of "ReportLeagueEndShown": every end reward not shown before, paid together.
struct ReportLeagueEndShownResponse {
    std::vector<RewardData> Rewards;

    HALVORAN_FIELDS(ReportLeagueEndShownResponse) { HALVORAN_FIELD(Rewards); }
};

}  // namespace Halvoran::GameBackend
