#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Server {

struct TitleTables;

// A reward the title's tables name (a road step's, a pass level's, a league band's), in the
// client's reward terms; the grant fills in the rest.
struct TableReward {
    std::string rewardType;
    std::string name;
    std::int64_t count = 0;
};

// The trophy road ("trophyRoadConfig" of the application data, the title's own table): step i is
// reached at trophiesNeeded[i] and pays rewards[i].
struct TrophyRoadTable {
    std::vector<int> trophiesNeeded;
    std::vector<TableReward> rewards;
};

// The pass's definition ("PlayFabBattlePassConfig", the client's node) and the title's own
// season length and advertisement limit.
struct BattlePassTable {
    int hardCurrencyCostForLevel = 0;
    bool isPremiumForHardCurrency = false;
    int hardCurrencyCostForPremium = 0;
    // Its length is the number of levels.
    std::vector<int> experienceNeeded;
    std::vector<TableReward> freeRewards;
    std::vector<TableReward> premiumRewards;
    int maxTokens = 0;
    float maxTokensMultiplierPremium = 1.0f;
    int tokensRegenerationValue = 0;
    // Seconds; the content is refused unless it is above 0.
    float tokenRegenerationTime = 0.0f;
    // Season n runs seasonDays from origin + n * seasonDays (ticks since 0001-01-01 UTC); the
    // advertisement limit counts title days from the same origin.
    std::int64_t originTicks = 0;
    int seasonDays = 0;
    int adTokenRefreshesPerDay = 0;

    int Levels() const { return static_cast<int>(experienceNeeded.size()); }
    bool Defined() const { return !experienceNeeded.empty(); }
};

struct ChestDraw {
    std::string rewardType;
    // An "Item" without a name is drawn from the caller's pool.
    std::string rewardName;
    int minValue = 0;
    int maxValue = 0;
    float probability = 0.0f;
};

struct ChestRarityDraw {
    std::string rarity;
    int batches = 0;
    float probability = 0.0f;
};

// One chest of "PlayFabChestsConfig", of either kind: weighted draws, or cards by rarity.
struct ChestRow {
    std::string chestId;
    int level = 0;
    bool byRarity = false;
    int minSoftCurrency = 0;
    int maxSoftCurrency = 0;
    int draws = 0;
    std::vector<ChestDraw> possibleDraws;
    // rewardName -> the most a chest holds of it.
    std::vector<std::pair<std::string, std::int64_t>> maxDrawRewardsValues;
    int cardsCount = 0;
    std::vector<ChestRarityDraw> rarityDraws;
};

struct ChestsTable {
    std::vector<ChestRow> chests;
    std::string victoryChestId;
    std::string supportChestId;
    // Rarities from the lowest up: a rarity with no item in the pool falls back to the next lower.
    std::vector<std::string> rarityOrder;

    // The first definition of the id, as the client's GetChestData finds it; null when none.
    const ChestRow* Chest(std::string_view chestId) const;
};

// Reads the road, the pass and the chests into the tables; a node that is absent leaves its
// table empty, one that is there and wrong throws std::runtime_error naming what is wrong.
void ParseProgressionTables(const nlohmann::json& config, const nlohmann::json& seed, TitleTables& tables);

}  // namespace Server
