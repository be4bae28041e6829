/*
 * Reads the "like" and "login" incentives from one config node and finds them by id. A missing
 * record still yields a row, with defaults that Payable() rejects, so a row that is found is not
 * yet one that pays.
 */
#include "server/title/SocialIncentivesTable.h"

#include <algorithm>
#include <stdexcept>

#include "server/title/ContentReading.h"

namespace Server {

namespace {

using nlohmann::json;
using Content::ValueOr;

SocialIncentiveRow Row(const json& node, const char* record, const char* incentiveId) {
    SocialIncentiveRow row;
    row.incentiveId = incentiveId;
    const auto found = node.find(record);
    // The client's record keeps its defaults when the node leaves it out: nothing to pay.
    if (found == node.end() || found->is_null()) return row;
    const std::string where = std::string("Core/config facebookIncentives.") + record;
    if (!found->is_object()) throw std::runtime_error(where + " is not an object");
    // A conversion that fails throws a json exception, which is not a std::runtime_error; it is
    // turned into one here so that callers get the promised type along with the record's path.
    try {
        row.isEnabled = ValueOr<bool>(*found, "isEnabled", false);
        row.rewardCount = ValueOr<int>(*found, "rewardCount", 0);
        row.rewardCurrency = ValueOr<std::string>(*found, "rewardCurrency", "");
    } catch (const json::exception&) {
        throw std::runtime_error(where + " holds a member of the wrong type");
    }
    // A count of 0 is accepted: the row is kept and simply is not payable.
    if (row.rewardCount < 0) throw std::runtime_error(where + ".rewardCount must not be negative");
    return row;
}

}  // namespace

const SocialIncentiveRow* SocialIncentivesTable::Find(std::string_view incentiveId) const {
    const auto found = std::find_if(incentives.begin(), incentives.end(),
                                    [&](const SocialIncentiveRow& row) { return row.incentiveId == incentiveId; });
    return found == incentives.end() ? nullptr : &*found;
}

void ParseSocialIncentives(const json& config, SocialIncentivesTable& table) {
    const auto node = config.find("facebookIncentives");
    // A null node counts as absent and leaves the table empty, so Find() then gives null for both
    // ids.
    if (node == config.end() || node->is_null()) return;
    if (!node->is_object()) throw std::runtime_error("Core/config facebookIncentives is not an object");
    table.incentives.push_back(Row(*node, "likeIncentiveData", "like"));
    table.incentives.push_back(Row(*node, "loginIncentiveData", "login"));
}

}  // namespace Server
