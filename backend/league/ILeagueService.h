#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/leaderboards/ILeaderboardsService.h"
#include "backend/league/LeagueConfig.h"
#include "backend/league/LeagueRecords.h"
#include "base/Event.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The league module: the running league (id and end), the player's standing in it, the tier,
// band and reward tables of node "PlayFabLeagueConfig", the group ranking on demand, and the
// report that the league-end screen was shown, which pays the end reward. Reached with
// Core::GetService<ILeagueService>(). Main thread only.
class ILeagueService : public virtual ICoreService {
public:
    // (success, the answer; null on failure, failure text).
    using ReportCallback =
        std::function<void(bool success, const ReportLeagueEndShownResponse* response, const std::string& failureText)>;

    static constexpr int MaxUsersInLeagueGroup = 100;

    ~ILeagueService() override = default;

    // The position last shown to the player; -1 until known and after each league end.
    virtual int LastSeenPosition() const = 0;
    virtual void SetLastSeenPosition(int position) = 0;
    // After the league user part was read.
    virtual Event<>& OnLeagueUserDataUpdated() = 0;

    virtual const std::vector<LeagueTierData>& GetTiersData() const = 0;
    // The first tier with that id; null when none.
    virtual const LeagueTierData* GetTierData(int tierId) const = 0;
    // The reward of the first band holding the position; null when none does.
    virtual const RewardData* GetRewardData(int position) const = 0;
    // The end reward while the end is still to show; null otherwise.
    virtual const RewardData* GetRewardToClaim() const = 0;
    virtual const std::vector<LeaguePromotionRangeData>& GetPromotionRanges() const = 0;
    virtual int GetMaxUsersInLeagueGroup() const = 0;
    // Whole seconds from the server clock to the league end (negative once passed); 0 without a
    // status, without a user part, or while the player's league is not the running one.
    virtual int GetRemainingTimeInS() const = 0;
    // The running league's id; 0 without a status.
    virtual int GetCurrentLeagueId() const = 0;
    // The running league's end (UTC); none without a status.
    virtual const LeagueStatusData* GetLeagueStatusData() const = 0;
    virtual bool IsLeagueEndToShow() const = 0;
    virtual int GetCurrentLeagueTier() const = 0;
    virtual int GetLastLeagueTier() const = 0;
    // 99 without a user part.
    virtual int GetCurrentPosition() const = 0;
    virtual int GetUserLeagueId() const = 0;
    // The player's group, as one leaderboard page.
    virtual void GetRanking(ILeaderboardsService::LeaderboardCallback callback) = 0;
    // Pays the shown end's rewards through the broadcast, clears the end flag and forces a refresh.
    virtual void ReportLeagueEndShown(ReportCallback callback) = 0;
};

}  // namespace Halvoran::GameBackend
