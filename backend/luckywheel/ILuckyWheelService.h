#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/luckywheel/LuckyWheelRecords.h"
#include "base/Event.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The lucky wheel's server side: the slots of node "PlayFabLuckyWheelConfig", the player's free
// spins per interval and wheel tokens from "luckyWheelUserData", the spin (the title draws the
// slot and grants it) and the developer options. Token rewards granted anywhere are added to the
// tokens locally. Reached with Core::GetService<ILuckyWheelService>(). Main thread only; all
// times are the server clock's, in UTC.
class ILuckyWheelService : public virtual ICoreService {
public:
    // (success, the answer; null on failure, failure text).
    using ClaimCallback = std::function<void(bool success, const LuckyWheelClaimRewardResponse* response,
                                             const std::string& failureText)>;
    using UpdateCallback = std::function<void(bool success, const LuckyWheelUpdateUserDataResponse* response,
                                              const std::string& failureText)>;

    ~ILuckyWheelService() override = default;

    // The record was replaced or its tokens changed.
    virtual Event<>& OnLuckyWheelUserDataUpdated() = 0;
    // (the new value) at every write of SeenLuckyWheel.
    virtual Event<bool>& OnLuckyWheelSeen() = 0;

    // 0 without user data.
    virtual int GetConsumedFreeClaims() const = 0;
    virtual int GetFreeClaimsPerInterval() const = 0;
    virtual int GetIntervalInSeconds() const = 0;
    virtual TimeSpan GetIntervalTimeSpan() const = 0;
    // The maximum date-time without user data.
    virtual DateTime GetIntervalStartTime() const = 0;
    // Start plus interval; the maximum date-time without user data or for a start that close to it.
    virtual DateTime GetIntervalResetTime() const = 0;
    // The reset time minus the server time; zero without user data.
    virtual TimeSpan GetIntervalResetTimeSpan() const = 0;
    // Whether the wheel was seen since start-up; every write tells, changed or not.
    virtual bool SeenLuckyWheel() const = 0;
    virtual void SetSeenLuckyWheel(bool value) = 0;
    // 0 without user data.
    virtual int GetTokens() const = 0;
    virtual const std::vector<LuckyWheelRewardData>& GetRewards() const = 0;

    // A spin, free or for a token; the wheel screen checks first that one is left.
    virtual void CollectReward(bool free, ClaimCallback callbackFunction) = 0;
    // Developer options; the title answers them only while its debug switch is on.
    virtual void ResetUserData(UpdateCallback callbackFunction) = 0;
    virtual void UpdateTokens(int amount, UpdateCallback callbackFunction) = 0;
    virtual void ForceResetSoon(UpdateCallback callbackFunction) = 0;
};

}  // namespace Halvoran::GameBackend
