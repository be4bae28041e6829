#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/ITitleStore.h"
#include "server/title/ProgressionTables.h"

namespace Server::Economy {

// The one reward record of the title's answers (the client's `RewardData`).
struct RewardData {
    std::string rewardType;
    std::string name;
    std::int64_t count = 0;
    std::string source;
    std::int64_t countBeforeAdd = 0;
    std::int64_t countAfterAdd = 0;
};

void to_json(nlohmann::json& out, const RewardData& value);
void from_json(const nlohmann::json& in, RewardData& value);

inline constexpr std::string_view RewardTypeCurrency = "Currency";
inline constexpr std::string_view RewardTypeItem = "Item";
inline constexpr std::string_view RewardTypeChest = "Chest";
inline constexpr std::string_view RewardTypeToken = "Token";

// The one grant routine of every handler. Rewards are applied in the given order, which is the
// order the client applies them in (so balances and copies agree step by step):
// - "Currency": the wallet's balance of `name` grows by `count`;
// - "Item": the catalogue item `name` gains `count` copies (unlocked at level 0 when new), then
//   the copies above the item's cap are taken off and paid as soft currency at the item's
//   conversion rate (as the client's inventory does);
// - "Chest": `count` chests of the id are opened (DrawChest) and granted, and answered, as their
//   contents, each with the chest id as its source; an unknown chest throws GrantError;
// - "Token": the lucky wheel's `Tokens` grow by `count`, never below 0 (the battle pass's tokens
//   are never granted as rewards).
// Each reward keeps a `source` of its own and gets `source` when it has none; countBeforeAdd and
// countAfterAdd are filled as the client fills them. A reward of another kind, an unknown item,
// a count that is not positive or a balance that would pass 64 bits throws GrantError: the
// handler's call fails and nothing of it is kept. The answered rewards are returned.
class GrantError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reward of the title's tables as the grant takes it.
RewardData RewardOf(const TableReward& reward);

std::vector<RewardData> GrantRewards(ITitleStore& store, const std::string& playerId, std::vector<RewardData> rewards,
                                     std::string_view source);

}  // namespace Server::Economy
