#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Server {

// One social incentive the title pays: the client's `IncentiveData` record of node
// "facebookIncentives" under the id the client claims it by.
struct SocialIncentiveRow {
    std::string incentiveId;
    bool isEnabled = false;
    std::string rewardCurrency;
    int rewardCount = 0;

    // What may be paid at all: enabled, with a currency and an amount above 0.
    bool Payable() const { return isEnabled && !rewardCurrency.empty() && rewardCount > 0; }
};

// The social incentives ("facebookIncentives" of "Core/config", the node the client reads too):
// "like" from `likeIncentiveData`, "login" from `loginIncentiveData`. Empty without the node.
struct SocialIncentivesTable {
    std::vector<SocialIncentiveRow> incentives;

    // Null for an id the table does not hold.
    const SocialIncentiveRow* Find(std::string_view incentiveId) const;
};

// Throws std::runtime_error naming what is wrong with the node.
void ParseSocialIncentives(const nlohmann::json& config, SocialIncentivesTable& table);

}  // namespace Server
