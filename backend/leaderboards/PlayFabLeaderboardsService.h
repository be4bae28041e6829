#pragma once

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/leaderboards/ILeaderboardsService.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::GameBackend {

// The leaderboards module over "GetGlobalLeaderboard" and "GetLocalLeaderboard".
class PlayFabLeaderboardsService : public BackendFeatureModule, public ILeaderboardsService {
public:
    static constexpr const char* GlobalFunction = "GetGlobalLeaderboard";
    static constexpr const char* LocalFunction = "GetLocalLeaderboard";

    struct Environment {
        BackendFeatureModule::Environment module;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabLeaderboardsService(Environment environment);
    PlayFabLeaderboardsService(const PlayFabLeaderboardsService&) = delete;
    PlayFabLeaderboardsService& operator=(const PlayFabLeaderboardsService&) = delete;

    void GetGlobalLeaderboard(const std::string& statName, int startPosition, int maxCount,
                              LeaderboardCallback callbackFunction) override;
    void GetLocalLeaderboard(const std::string& statName, int startPosition, int maxCount, const std::string& country,
                             LeaderboardCallback callbackFunction) override;

    // The round both requests share, for the league's group ranking too: the page or the failure,
    // each reaching the callback once.
    static void CallForLeaderboard(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                                   LeaderboardCallback callbackFunction, CloudFunctionOptions options);

private:
    decltype(CloudFunctionOptions::send) sendFunction_;
};

}  // namespace Halvoran::GameBackend
