#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "base/OrderedMap.h"

namespace Mediation {

// A value of an impression's data dictionary: the library hands numbers and texts.
using ImpressionValue = std::variant<std::int64_t, double, std::string>;
using ImpressionFields = Halvoran::OrderedMap<std::string, ImpressionValue>;

// One impression as the library reports it: the named fields and the full data dictionary
// ("allData"), which holds the same values under the library's keys and whatever else it knows.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::string placement;
    std::string instanceName;
    std::string country;
    // Absent when the network did not report what the impression earned.
    std::optional<double> revenue;
    ImpressionFields allData;
};

// The reward of a rewarded placement.
struct Placement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct ErrorInfo {
    int code = 0;
    std::string description;
};

// What the game tells the service about the player.
struct Segment {
    Halvoran::OrderedMap<std::string, std::string> customs;
    int isPaying = 0;
};

enum class BannerSize { Smart };
enum class BannerPosition { Top, Bottom };

}  // namespace Mediation
