#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/dailyrewards/DailyRewardsRecords.h"
#include "base/Event.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The daily rewards module: a login calendar of reward days that start at a fixed moment, cut into
// cycles, each day's rewards chosen by the player's variant, one claim a day. The calendar is
// worked out here against the server clock whenever a record arrives; the claim is the server's
// to decide. Reached with Core::GetService<IDailyRewardsService>(). Main thread only.
class IDailyRewardsService : public virtual ICoreService {
public:
    // (success, the answer; null on failure, failure text).
    using ClaimCallback = std::function<void(bool success, const DailyRewardsClaimRewardResponse* response,
                                             const std::string& failureText)>;
    using UserDataCallback = std::function<void(bool success, const DailyRewardsUpdateUserDataResponse* response,
                                                const std::string& failureText)>;

    ~IDailyRewardsService() override = default;

    // A user data record has been processed.
    virtual Event<>& OnDailyRewardsUserDataUpdated() = 0;
    virtual DateTime GetCurrentDayEndDateTime() const = 0;
    // The day's end less the server time.
    virtual TimeSpan GetCurrentDayEndDateTimeSpan() const = 0;
    // The current cycle's days; null until the first record. The next record replaces the list.
    virtual const std::vector<DailyRewardsDayData>* GetCurrentDailyRewardsDays() const = 0;
    // Today's rewards; empty without a list or when today lies outside it.
    virtual std::vector<RewardData> GetCurrentDailyRewards() const = 0;
    // 0 without user data.
    virtual int GetCurrentVariant() const = 0;
    virtual int GetCurrentWeeklyDayIndex() const = 0;
    // With user data and a calendar: today is not in the claim history.
    virtual bool IsDailyRewardReadyToClaim() const = 0;
    virtual bool WasDailyRewardSeenToday() const = 0;
    // Stores today (or, when not seen, the day before) as the day last seen, saving only a change.
    virtual void SetDailyRewardSeenToday(bool seen) = 0;
    virtual void CollectReward(ClaimCallback callback) = 0;
    // Developer options; the title answers them only while its debug switch is on.
    virtual void ResetUserData(UserDataCallback callback) = 0;
    virtual void ForceLastLoginDaysAgo(int daysAgo, UserDataCallback callback) = 0;
    // The day arithmetic of that time, one "\n"-ended line each, for the developer options.
    virtual std::string LogDateTime(DateTime dateTime) const = 0;
};

}  // namespace Halvoran::GameBackend
