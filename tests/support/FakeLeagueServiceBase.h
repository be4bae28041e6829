#pragma once

#include <vector>

#include "backend/league/ILeagueService.h"

namespace TestSupport {

// A league that asks the title nothing: league 1 of 100 players, tier 0, no rewards, no tiers,
// no ranking; its update event is raised only by the test. A fake overrides what its test looks
// at; the service's own start and stop come from the fake.
class FakeLeagueServiceBase : public virtual Halvoran::GameBackend::ILeagueService {
public:
    using LeagueTierData = Halvoran::GameBackend::LeagueTierData;
    using RewardData = Halvoran::GameBackend::RewardData;
    using LeaguePromotionRangeData = Halvoran::GameBackend::LeaguePromotionRangeData;

    int LastSeenPosition() const override { return -1; }
    void SetLastSeenPosition(int) override {}
    Halvoran::Event<>& OnLeagueUserDataUpdated() override { return updated_; }
    const std::vector<LeagueTierData>& GetTiersData() const override { return tiers_; }
    const LeagueTierData* GetTierData(int) const override { return nullptr; }
    const RewardData* GetRewardData(int) const override { return nullptr; }
    const RewardData* GetRewardToClaim() const override { return nullptr; }
    const std::vector<LeaguePromotionRangeData>& GetPromotionRanges() const override { return ranges_; }
    int GetMaxUsersInLeagueGroup() const override { return 100; }
    int GetRemainingTimeInS() const override { return 1000; }
    int GetCurrentLeagueId() const override { return 1; }
    const Halvoran::GameBackend::LeagueStatusData* GetLeagueStatusData() const override { return nullptr; }
    bool IsLeagueEndToShow() const override { return false; }
    int GetCurrentLeagueTier() const override { return 0; }
    int GetLastLeagueTier() const override { return 0; }
    int GetCurrentPosition() const override { return 0; }
    int GetUserLeagueId() const override { return 1; }
    void GetRanking(Halvoran::GameBackend::ILeaderboardsService::LeaderboardCallback) override {}
    void ReportLeagueEndShown(ReportCallback) override {}

private:
    Halvoran::Event<> updated_;
    std::vector<LeagueTierData> tiers_;
    std::vector<LeaguePromotionRangeData> ranges_;
};

}  // namespace TestSupport
