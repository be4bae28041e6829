#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/league/ILeagueService.h"
#include "backend/league/PlayFabLeagueConfigNode.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/datetime/ServerDateTime.h"

namespace Halvoran::GameBackend {

// The league module over "GetLeagueRanking" and "ReportLeagueEndShown": the status from every
// server-state tree that carries it, the user part from every user-data tree that carries it
// (a tree without either key keeps the old copy), the tables of node "PlayFabLeagueConfig".
class PlayFabLeagueService : public BackendFeatureModule, public ILeagueService {
public:
    static constexpr const char* RankingFunction = "GetLeagueRanking";
    static constexpr const char* ReportFunction = "ReportLeagueEndShown";
    static constexpr const char* RewardSource = "league";

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: the tables stay empty.
        std::shared_ptr<Config::Config> config;
        // None: the league never ends for the refresh, and no time remains.
        std::shared_ptr<ServerDateTime> serverDateTime;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabLeagueService(Environment environment);
    PlayFabLeagueService(const PlayFabLeagueService&) = delete;
    PlayFabLeagueService& operator=(const PlayFabLeagueService&) = delete;

    int LastSeenPosition() const override { return lastSeenPosition_; }
    void SetLastSeenPosition(int position) override { lastSeenPosition_ = position; }
    Event<>& OnLeagueUserDataUpdated() override { return onLeagueUserDataUpdated_; }
    const std::vector<LeagueTierData>& GetTiersData() const override;
    const LeagueTierData* GetTierData(int tierId) const override;
    const RewardData* GetRewardData(int position) const override;
    const RewardData* GetRewardToClaim() const override;
    const std::vector<LeaguePromotionRangeData>& GetPromotionRanges() const override;
    int GetMaxUsersInLeagueGroup() const override { return MaxUsersInLeagueGroup; }
    int GetRemainingTimeInS() const override;
    int GetCurrentLeagueId() const override { return status_ ? status_->LeagueId : 0; }
    const LeagueStatusData* GetLeagueStatusData() const override { return status_.get(); }
    bool IsLeagueEndToShow() const override { return user_ && user_->IsLeagueEndToShow; }
    int GetCurrentLeagueTier() const override { return user_ ? user_->CurrentTierId : 0; }
    int GetLastLeagueTier() const override { return user_ ? user_->LastTierId : 0; }
    int GetCurrentPosition() const override { return user_ ? user_->CurrentPosition : 99; }
    int GetUserLeagueId() const override { return user_ ? user_->CurrentLeagueId : 0; }
    void GetRanking(ILeaderboardsService::LeaderboardCallback callback) override;
    void ReportLeagueEndShown(ReportCallback callback) override;

    // The end time as the title writes it (UTC, no zone) or with a zone, converted to UTC; false
    // for a text that is no date-time.
    static bool ParseEndTime(const std::string& text, DateTime& endTime);

protected:
    void OnInitializeModule() override;

private:
    void UpdateLeagueStatusData(const TreePtr& tree);
    void UpdateLeagueUserData(const TreePtr& tree);
    const std::vector<std::string>* GetIntervalDataRefreshFlags();
    const LeagueConfig& Tables() const;

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<ServerDateTime> serverDateTime_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::shared_ptr<PlayFabLeagueConfigNode> configNode_;
    int lastSeenPosition_ = -1;
    Event<> onLeagueUserDataUpdated_;
    std::shared_ptr<LeagueStatusData> status_;
    std::shared_ptr<LeagueUserData> user_;
    std::vector<std::string> intervalDataFlags_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
