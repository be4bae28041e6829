#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/luckywheel/ILuckyWheelService.h"
#include "backend/luckywheel/PlayFabLuckyWheelConfigNode.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/datetime/ServerDateTime.h"

namespace Halvoran::GameBackend {

// The lucky wheel module over the title's "LuckyWheel…" functions. A user-data tree without the
// wheel keeps the record; one whose record cannot be read leaves an empty record (no spins used,
// no tokens, the smallest start), so that the next refresh asks for it again.
class PlayFabLuckyWheelService : public BackendFeatureModule, public ILuckyWheelService {
public:
    static constexpr const char* ClaimFunction = "LuckyWheelClaimReward";
    static constexpr const char* ResetFunction = "LuckyWheelResetUserData";
    static constexpr const char* UpdateTokensFunction = "LuckyWheelUpdateTokens";
    static constexpr const char* ForceResetSoonFunction = "LuckyWheelForceResetSoon";
    static constexpr const char* RewardSource = "luckywheel";

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: no slots and no intervals.
        std::shared_ptr<Config::Config> config;
        // None: the interval never resets.
        std::shared_ptr<ServerDateTime> serverDateTime;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabLuckyWheelService(Environment environment);
    PlayFabLuckyWheelService(const PlayFabLuckyWheelService&) = delete;
    PlayFabLuckyWheelService& operator=(const PlayFabLuckyWheelService&) = delete;

    Event<>& OnLuckyWheelUserDataUpdated() override { return updated_; }
    Event<bool>& OnLuckyWheelSeen() override { return seen_; }
    int GetConsumedFreeClaims() const override { return userData_ ? userData_->ConsumedFreeClaims : 0; }
    int GetFreeClaimsPerInterval() const override { return Wheel().FreeClaimsPerInterval; }
    int GetIntervalInSeconds() const override { return Wheel().Interval; }
    TimeSpan GetIntervalTimeSpan() const override { return TimeSpan::FromSeconds(Wheel().Interval); }
    DateTime GetIntervalStartTime() const override;
    DateTime GetIntervalResetTime() const override;
    TimeSpan GetIntervalResetTimeSpan() const override;
    bool SeenLuckyWheel() const override { return seenLuckyWheel_; }
    void SetSeenLuckyWheel(bool value) override;
    int GetTokens() const override { return userData_ ? userData_->Tokens : 0; }
    const std::vector<LuckyWheelRewardData>& GetRewards() const override { return Wheel().Rewards; }

    void CollectReward(bool free, ClaimCallback callbackFunction) override;
    void ResetUserData(UpdateCallback callbackFunction) override;
    void UpdateTokens(int amount, UpdateCallback callbackFunction) override;
    void ForceResetSoon(UpdateCallback callbackFunction) override;

    // IntervalStartTime read as UTC: a text with a zone is converted to UTC, one without is UTC.
    static std::optional<DateTime> ReadIntervalStart(const std::string& text);
    // Every function the module calls, for the check that the title serves them all.
    static std::vector<std::string> FunctionNames();

protected:
    void OnInitializeModule() override;

private:
    const LuckyWheelConfig& Wheel() const;
    DateTime Now() const;
    // The record read and put in place, then the event; an unreadable start leaves the empty
    // record and no event.
    void Process(LuckyWheelUserData record);
    void ApplyTokenRewards(const std::vector<RewardData>& rewards);
    void Update(const std::string& functionName, const CloudFunctionParameters& ownKeys, std::string operationName,
                UpdateCallback callbackFunction);
    CloudFunctionOptions Options(std::string operationName) const;
    const std::vector<std::string>* GetIntervalDataRefreshFlags();

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<ServerDateTime> serverDateTime_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::shared_ptr<PlayFabLuckyWheelConfigNode> configNode_;
    std::optional<LuckyWheelUserData> userData_;
    Event<> updated_;
    Event<bool> seen_;
    std::vector<std::string> intervalDataFlags_;
    bool seenLuckyWheel_ = false;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
