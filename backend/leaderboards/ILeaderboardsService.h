#pragma once

#include <functional>
#include <string>

#include "backend/leaderboards/LeaderboardData.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The leaderboards module: one page of a ranking by a statistic, worldwide or within a country.
// It keeps nothing; every request is one call whose answer goes to its own callback, so requests
// may overlap. Reached with Core::GetService<ILeaderboardsService>(). Main thread only.
class ILeaderboardsService : public virtual ICoreService {
public:
    // (success, the page; null on failure and for an answer that is no page, failure text).
    // Runs exactly once per request.
    using LeaderboardCallback =
        std::function<void(bool success, const LeaderboardData* leaderboard, const std::string& failureText)>;

    ~ILeaderboardsService() override = default;

    virtual void GetGlobalLeaderboard(const std::string& statName, int startPosition, int maxCount,
                                      LeaderboardCallback callbackFunction) = 0;
    virtual void GetLocalLeaderboard(const std::string& statName, int startPosition, int maxCount,
                                     const std::string& country, LeaderboardCallback callbackFunction) = 0;
};

}  // namespace Halvoran::GameBackend
