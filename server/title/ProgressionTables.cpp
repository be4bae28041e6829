/*
 * Turns the title's config and seed into the tables for the trophy road, the battle pass, the
 * chests and the daily video calls. Each parser returns early when its main node is absent and
 * leaves its table as it was; a node that is present must be complete. The battle pass and the
 * chests combine both sources, so a config node for either also requires its part in the seed.
 * Tables are filled while being checked, so a throw can leave them half written.
 */
#include "server/title/ProgressionTables.h"

#include <algorithm>
#include <stdexcept>

#include "base/time/DateTime.h"
#include "server/title/ContentReading.h"
#include "server/title/TitleTables.h"

namespace Server {

namespace {

using nlohmann::json;
using Content::Member;
using Content::Value;
using Content::ValueOr;

// The class name of the rarity kind in the framework's type hint ("<dotted name>, <assembly>").
constexpr std::string_view RarityDrawsKind = "ChestDataWithRarityDraws";
// Handed on through data() as a C string below, which works because the view covers a whole
// literal with its terminating zero.
constexpr std::string_view TypeHintKey = "core_InstanceType";

// Keeps the order of the content, because callers pair a reward with its step or level by index.
// An empty list passes here; the callers compare its size with their own steps.
std::vector<TableReward> Rewards(const json& node, const char* key, const std::string& where) {
    std::vector<TableReward> rows;
    for (const json& reward : Member(node, key, where)) {
        TableReward row{Value<std::string>(reward, "rewardType", where + "." + key),
                      Value<std::string>(reward, "name", where + "." + key),
                      Value<std::int64_t>(reward, "count", where + "." + key)};
        if (row.count <= 0) throw std::runtime_error(where + "." + key + " holds a reward of no count");
        rows.push_back(std::move(row));
    }
    return rows;
}

void ParseTrophyRoad(const json& seed, TrophyRoadTable& table) {
    const auto road = seed.find("trophyRoad");
    if (road == seed.end()) return;
    const std::string where = "Title/TitleSeed trophyRoad";
    table.trophiesNeeded = Value<std::vector<int>>(*road, "trophiesNeeded", where);
    table.rewards = Rewards(*road, "rewards", where);
    // Thresholds and rewards are parallel lists: three entries in trophiesNeeded need exactly
    // three rewards. Two empty lists also pass.
    if (table.rewards.size() != table.trophiesNeeded.size())
        throw std::runtime_error(where + " needs one reward per step");
}

void ParseBattlePass(const json& config, const json& seed, BattlePassTable& table) {
    const auto node = config.find("PlayFabBattlePassConfig");
    if (node == config.end()) return;
    const std::string where = "Core/config PlayFabBattlePassConfig.battlePass";
    const json& pass = Member(*node, "battlePass", "Core/config PlayFabBattlePassConfig");
    table.hardCurrencyCostForLevel = Value<int>(pass, "hardCurrencyCostForLevel", where);
    table.isPremiumForHardCurrency = Value<bool>(pass, "isPremiumForHardCurrency", where);
    table.hardCurrencyCostForPremium = Value<int>(pass, "hardCurrencyCostForPremium", where);
    table.experienceNeeded = Value<std::vector<int>>(pass, "experienceNeeded", where);
    table.freeRewards = Rewards(pass, "freeRewards", where);
    table.premiumRewards = Rewards(pass, "premiumRewards", where);
    table.maxTokens = Value<int>(pass, "maxTokens", where);
    table.maxTokensMultiplierPremium = Value<float>(pass, "maxTokensMultiplierPremium", where);
    table.tokensRegenerationValue = Value<int>(pass, "tokensRegenerationValue", where);
    table.tokenRegenerationTime = Value<float>(pass, "tokenRegenerationTime", where);
    // A period of no length would regenerate without end: the client regenerates nothing then,
    // and the title does not start with such a pass.
    if (!(table.tokenRegenerationTime > 0.0f)) throw std::runtime_error(where + ".tokenRegenerationTime must be above 0");
    if (table.experienceNeeded.empty()) throw std::runtime_error(where + ".experienceNeeded holds no level");
    // Index i of all three lists belongs to the same level, so ten experience steps need ten free
    // and ten premium rewards. Code that walks one list may then index the others.
    if (table.freeRewards.size() != table.experienceNeeded.size() ||
        table.premiumRewards.size() != table.experienceNeeded.size())
        throw std::runtime_error(where + " needs one free and one premium reward per level");
    // Both prices must be at least 1, even when isPremiumForHardCurrency is false; a token cap of
    // 0 is allowed.
    if (table.hardCurrencyCostForLevel < 1 || table.hardCurrencyCostForPremium < 1 || table.maxTokens < 0)
        throw std::runtime_error(where + " holds a price below 1 or a negative token cap");

    const std::string at = "Title/TitleSeed battlePass";
    // The season's origin and length are read from the seed only, so a pass in the config cannot
    // load without this node.
    const json& own = Member(seed, "battlePass", "Title/TitleSeed");
    table.originTicks =
        Halvoran::DateTime::UnixEpochTicks + Value<std::int64_t>(own, "originUnixSeconds", at) * Halvoran::TimeSpan::TicksPerSecond;
    table.seasonDays = Value<int>(own, "seasonDays", at);
    table.adTokenRefreshesPerDay = Value<int>(own, "adTokenRefreshesPerDay", at);
    if (table.seasonDays < 1) throw std::runtime_error(at + ".seasonDays must be at least 1");
}

// Reads one of two chest kinds, chosen by the type hint. A rarity chest fills cardsCount and
// rarityDraws, any other fills draws, possibleDraws and the caps; the fields of the other kind
// keep their defaults, so readers must look at byRarity first.
ChestRow Chest(const json& entry, const std::string& where) {
    ChestRow row;
    row.chestId = Value<std::string>(entry, "chestId", where);
    row.level = ValueOr<int>(entry, "level", 0);
    const auto hint = ValueOr<std::string>(entry, TypeHintKey.data(), "");
    // Only the part before the comma is compared: "A.B.ChestDataWithRarityDraws, C" is cut to
    // "A.B.ChestDataWithRarityDraws" and matches. Without a comma find gives npos and the whole
    // text is compared; a missing hint is empty and means the other kind.
    row.byRarity = hint.substr(0, hint.find(',')).ends_with(RarityDrawsKind);
    row.minSoftCurrency = Value<int>(entry, "minSoftCurrency", where);
    row.maxSoftCurrency = Value<int>(entry, "maxSoftCurrency", where);
    // A range of 0 to 0 is valid, for a chest that gives no soft currency.
    if (row.minSoftCurrency < 0 || row.maxSoftCurrency < row.minSoftCurrency)
        throw std::runtime_error(where + " " + row.chestId + " has no soft currency range");
    if (row.byRarity) {
        row.cardsCount = Value<int>(entry, "cardsCount", where);
        for (const json& draw : Member(entry, "possibleDraws", where))
            row.rarityDraws.push_back({Value<std::string>(draw, "rarity", where + ".possibleDraws"),
                                       Value<int>(draw, "batches", where + ".possibleDraws"),
                                       Value<float>(draw, "probability", where + ".possibleDraws")});
    } else {
        row.draws = Value<int>(entry, "draws", where);
        for (const json& draw : Member(entry, "possibleDraws", where)) {
            const std::string at = where + ".possibleDraws";
            ChestDraw parsed{Value<std::string>(draw, "rewardType", at), Value<std::string>(draw, "rewardName", at),
                             Value<int>(draw, "minValue", at), Value<int>(draw, "maxValue", at),
                             Value<float>(draw, "probability", at)};
            // A draw must give at least 1, unlike the soft currency above, whose minimum may be 0.
            if (parsed.minValue < 1 || parsed.maxValue < parsed.minValue)
                throw std::runtime_error(at + " of " + row.chestId + " has no amount range");
            row.possibleDraws.push_back(std::move(parsed));
        }
        // The caps are optional: an absent or null member is read as an empty array and adds none.
        // Each cap that is there needs both its name and its value.
        for (const json& cap : ValueOr<json>(entry, "maxDrawRewardsValues", json::array()))
            row.maxDrawRewardsValues.emplace_back(Value<std::string>(cap, "rewardName", where + ".maxDrawRewardsValues"),
                                                  Value<std::int64_t>(cap, "maxValue", where + ".maxDrawRewardsValues"));
    }
    return row;
}

void ParseChests(const json& config, const json& seed, ChestsTable& table) {
    const auto node = config.find("PlayFabChestsConfig");
    if (node == config.end()) return;
    const std::string where = "Core/config PlayFabChestsConfig";
    for (const json& entry : Member(*node, "chests", where)) table.chests.push_back(Chest(entry, where + ".chests"));
    // Either id may be missing and is then the empty string.
    table.victoryChestId = ValueOr<std::string>(*node, "VictoryChestId", "");
    table.supportChestId = ValueOr<std::string>(*node, "SupportChestId", "");
    // The order of rarities comes from the seed and is required as soon as the config has chests,
    // even if none of them draws by rarity.
    table.rarityOrder = Value<std::vector<std::string>>(Member(seed, "chests", "Title/TitleSeed"), "rarityOrder",
                                                        "Title/TitleSeed chests");
}

}  // namespace

// Searches from the front, so the first of several rows with the same id is the one found, and an
// unknown id gives null. The pointer leads into the chests vector and holds only until that vector
// is changed.
const ChestRow* ChestsTable::Chest(std::string_view chestId) const {
    const auto found = std::find_if(chests.begin(), chests.end(), [&](const ChestRow& row) { return row.chestId == chestId; });
    return found == chests.end() ? nullptr : &*found;
}

// The parsers do not read each other's tables, so their order decides only which error is reported
// first when several nodes are wrong.
void ParseProgressionTables(const json& config, const json& seed, TitleTables& tables) {
    ParseTrophyRoad(seed, tables.trophyRoad);
    ParseBattlePass(config, seed, tables.battlePass);
    ParseChests(config, seed, tables.chests);
    // Without a "videos" node the limit keeps the value it had; with one, callsPerTitleDay must be
    // in it.
    if (const auto videos = seed.find("videos"); videos != seed.end())
        tables.videoCallsPerDay = Value<int>(*videos, "callsPerTitleDay", "Title/TitleSeed videos");
}

}  // namespace Server
