/*
 * Keeps the player's place in the daily-reward calendar, derived from a server record, as plain
 * members that simple getters hand out. The time left in the day is instead worked out from the
 * server clock at the call. The base frame runs OnInitializeModule first and OnLocalDataReady
 * after it, either at once or when the default local container becomes ready. The update event
 * carries no arguments, so listeners read the getters for the new state.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/dailyrewards/IDailyRewardsService.h"
#include "backend/dailyrewards/PlayFabDailyRewardsConfigNode.h"
#include "backend/frame/BackendFeatureModule.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/datetime/ServerDateTime.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran::GameBackend {

// The daily rewards module over "DailyRewardsClaimReward" and its two developer calls. A tree
// without "dailyRewardsUserData" changes nothing; an unreadable record becomes an empty one,
// silently. The derived values stay as the last record left them until the next record: the
// refresh check asks for one once the day has ended.
class PlayFabDailyRewardsService : public BackendFeatureModule, public IDailyRewardsService {
public:
    // The title's functions are called by these texts, so a rename has to happen on both sides
    // together.
    static constexpr const char* ClaimFunction = "DailyRewardsClaimReward";
    static constexpr const char* ResetFunction = "DailyRewardsResetUserData";
    static constexpr const char* ForceLastLoginFunction = "DailyRewardsForceLastLoginDaysAgo";
    static constexpr const char* LastSeenPropertyKey = "PlayFabDailyRewardsService-LastSeenDailyRewardDaySinceEpoch";
    static constexpr const char* RewardSource = "dailyrewards";

    // Hides the frame's struct of the same name, so the first member has to name its base class in
    // full.
    struct Environment {
        BackendFeatureModule::Environment module;
        // None: no calendar.
        std::shared_ptr<Config::Config> config;
        // None: the server time is the smallest date-time.
        std::shared_ptr<ServerDateTime> serverDateTime;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabDailyRewardsService(Environment environment);
    // Not copyable: the frame's wait for local data holds this object's address.
    PlayFabDailyRewardsService(const PlayFabDailyRewardsService&) = delete;
    PlayFabDailyRewardsService& operator=(const PlayFabDailyRewardsService&) = delete;

    Event<>& OnDailyRewardsUserDataUpdated() override { return updated_; }
    DateTime GetCurrentDayEndDateTime() const override { return currentDayEndDateTime_; }
    // Negative once the day has ended: with the end at 00:00, a call at 22:30 gives 1h30 and one
    // at 00:10 gives minus ten minutes.
    TimeSpan GetCurrentDayEndDateTimeSpan() const override { return currentDayEndDateTime_ - Now(); }
    const std::vector<DailyRewardsDayData>* GetCurrentDailyRewardsDays() const override;
    std::vector<RewardData> GetCurrentDailyRewards() const override;
    int GetCurrentVariant() const override;
    int GetCurrentWeeklyDayIndex() const override { return currentWeeklyDayIndex_; }
    bool IsDailyRewardReadyToClaim() const override;
    bool WasDailyRewardSeenToday() const override;
    void SetDailyRewardSeenToday(bool seen) override;
    void CollectReward(ClaimCallback callback) override;
    void ResetUserData(UserDataCallback callback) override;
    void ForceLastLoginDaysAgo(int daysAgo, UserDataCallback callback) override;
    std::string LogDateTime(DateTime dateTime) const override;

    // The current day number; 0 until the first record.
    std::int64_t CurrentDaySinceEpoch() const { return currentDaySinceEpoch_; }
    DateTime CurrentWeekStartDateTime() const { return currentWeekStartDateTime_; }
    const DailyRewardsConfig& Calendar() const;

protected:
    void OnInitializeModule() override;
    void OnLocalDataReady() override;

private:
    DateTime Now() const;
    void ProcessUserData(const DailyRewardsUserData& record);
    const std::vector<std::string>* GetIntervalDataRefreshFlags();
    CloudFunctionOptions Options(std::string operationName) const;
    void UpdateUserData(const char* functionName, std::string operationName, const CloudFunctionParameters& ownKeys,
                        UserDataCallback callback);

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<ServerDateTime> serverDateTime_;
    // Takes its type from the options struct, so the two cannot drift apart.
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::shared_ptr<PlayFabDailyRewardsConfigNode> configNode_;
    // Unset means that no record has arrived, which differs from an empty record standing in for
    // an unreadable one.
    std::optional<DailyRewardsUserData> dailyRewardsUserData_;
    DateTime currentDayEndDateTime_;
    DateTime currentWeekStartDateTime_;
    int currentWeeklyDayIndex_ = 0;
    std::int64_t currentDaySinceEpoch_ = 0;
    std::optional<std::vector<DailyRewardsDayData>> currentDailyRewardsDays_;
    // Starts null. OnLocalDataReady may run late, or never without a data service, so code using
    // this has to allow for null.
    std::shared_ptr<SmartProperty<std::int64_t>> lastSeenDailyRewardDaySinceEpoch_;
    Event<> updated_;
    std::vector<std::string> intervalDataFlags_;
    // Declared last and therefore destroyed first, before the members that a guarded callback
    // could touch.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
