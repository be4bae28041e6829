#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/records/RewardData.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// One band of 0-based group positions and the tier step it brings (positive up, negative down).
struct LeaguePromotionRangeData {
    std::int32_t FromPos = 0;
    std::int32_t ToPos = 0;
    // The points a player needs within the band.
    std::int64_t MinPoints = 0;
    std::int32_t TierChange = 0;

    HALVORAN_FIELDS(LeaguePromotionRangeData) {
        HALVORAN_FIELD(FromPos);
        HALVORAN_FIELD(ToPos);
        HALVORAN_FIELD(MinPoints);
        HALVORAN_FIELD(TierChange);
    }
};

// The end-of-league reward of positions StartPos to EndPos, both included.
struct LeagueRewardData {
    std::int32_t StartPos = 0;
    std::int32_t EndPos = 0;
    RewardData Reward;

    HALVORAN_FIELDS(LeagueRewardData) {
        HALVORAN_FIELD(StartPos);
        HALVORAN_FIELD(EndPos);
        HALVORAN_FIELD(Reward);
    }
};

struct LeagueTierData {
    std::int32_t Id = 0;
    std::string LocaleKey;
    // The tier's extra share of chest components (0.25: a quarter more), shown as a percentage.
    float CardsBonus = 0.0f;

    HALVORAN_FIELDS(LeagueTierData) {
        HALVORAN_FIELD(Id);
        HALVORAN_FIELD(LocaleKey);
        HALVORAN_FIELD(CardsBonus);
    }
};

struct LeagueConfig {
    std::vector<LeaguePromotionRangeData> PromotionRanges;
    std::vector<LeagueRewardData> Rewards;
    std::vector<LeagueTierData> Tiers;

    HALVORAN_FIELDS(LeagueConfig) {
        HALVORAN_FIELD(PromotionRanges);
        HALVORAN_FIELD(Rewards);
        HALVORAN_FIELD(Tiers);
    }
};

}  // namespace Halvoran::GameBackend
