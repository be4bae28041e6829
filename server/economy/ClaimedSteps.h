#pragma once

#include <nlohmann/json.hpp>

// The claim lists of the road and the pass: one bool per step from step 0, an entry past the end
// counting as not claimed (the client's reading of them).
namespace Server::Economy {

inline bool IsClaimed(const nlohmann::json& claimed, int step) {
    if (!claimed.is_array() || step < 0 || static_cast<std::size_t>(step) >= claimed.size()) return false;
    const auto& entry = claimed[static_cast<std::size_t>(step)];
    return entry.is_boolean() && entry.get<bool>();
}

// Appends false until the list holds the step, then marks it, as the client marks its copy.
inline void MarkClaimed(nlohmann::json& claimed, int step) {
    if (!claimed.is_array()) claimed = nlohmann::json::array();
    while (claimed.size() <= static_cast<std::size_t>(step)) claimed.push_back(false);
    claimed[static_cast<std::size_t>(step)] = true;
}

}  // namespace Server::Economy
