#pragma once

#include <cstdint>
#include <string>

#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// The one reward record that every module and screen passes around. Rewards come from the
// server as JSON; the balances before and after are filled locally when a currency reward is
// applied.
struct RewardData {
    // One of the DefinedStrings reward types.
    std::string rewardType;
    // What is granted within the kind: a currency code, a chest id, an item id, a set id...
    std::string name;
    int count = 0;
    // Where the reward comes from; set by the server.
    std::string source;
    std::int64_t countBeforeAdd = 0;
    std::int64_t countAfterAdd = 0;

    RewardData() = default;
    RewardData(std::string rewardName, int rewardCount) : name(std::move(rewardName)), count(rewardCount) {}
    RewardData(std::string type, std::string rewardName, int rewardCount)
        : rewardType(std::move(type)), name(std::move(rewardName)), count(rewardCount) {}

    HALVORAN_FIELDS(RewardData) {
        HALVORAN_FIELD(rewardType);
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(count);
        HALVORAN_FIELD(source);
        HALVORAN_FIELD(countBeforeAdd);
        HALVORAN_FIELD(countAfterAdd);
    }
};

// The reward kinds a RewardData names.
struct DefinedStrings {
    static constexpr const char* RewardTypeCurrency = "Currency";
    static constexpr const char* RewardTypeChest = "Chest";
    static constexpr const char* RewardTypeItem = "Item";
    static constexpr const char* RewardTypeToken = "Token";
    static constexpr const char* RewardTypeSet = "Set";
    static constexpr const char* RewardTypeCharacter = "Character";
    static constexpr const char* RewardTypeArena = "Arena";
};

}  // namespace Halvoran::GameBackend
