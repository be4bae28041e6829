#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/freerewards/IFreeRewardsService.h"
#include "backend/frame/BackendFeatureModule.h"
#include "base/LifetimeGuard.h"
#include "framework/datetime/ServerDateTime.h"

namespace Halvoran::GameBackend {

// The free rewards module over "FreeRewardsVideoWatchedForFreeReward" and
// "FreeRewardsClaimVideoChest". A tree without the configuration keeps it; a user-data tree without
// the record empties it (no event), whose long-past reset time then asks for fresh user data.
class PlayFabFreeRewardsService : public BackendFeatureModule, public IFreeRewardsService {
public:
    static constexpr const char* FreeRewardFunction = "FreeRewardsVideoWatchedForFreeReward";
    static constexpr const char* VideoChestFunction = "FreeRewardsClaimVideoChest";
    static constexpr const char* RewardSource = "free_rewards";
    static constexpr const char* VideoChestSource = "video_chest";

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: the server time is the smallest date-time.
        std::shared_ptr<ServerDateTime> serverDateTime;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabFreeRewardsService(Environment environment);
    PlayFabFreeRewardsService(const PlayFabFreeRewardsService&) = delete;
    PlayFabFreeRewardsService& operator=(const PlayFabFreeRewardsService&) = delete;

    const ::Halvoran::GameBackend::FreeRewardsConfig* FreeRewardsConfig() const override {
        return config_ ? &*config_ : nullptr;
    }
    const ::Halvoran::GameBackend::FreeRewardsUserData& FreeRewardsUserData() const override { return userData_; }
    Event<bool>& FreeRewardsUserDataUpdated() override { return updated_; }
    void VideoWatchedForFreeReward(int id, ResponseCallback callback) override;
    void CollectVideoChest(ResponseCallback callback) override;
    void NotifyVideoWasWatched() override;
    TimeSpan GetFreeRewardsResetTimeLeft() const override;

protected:
    void OnInitializeModule() override;

private:
    DateTime Now() const;
    const std::vector<std::string>* GetIntervalDataRefreshFlags();
    // The call's round: a refused answer gives (false, its message), a transport failure the
    // error line and (false, empty); a granted one is broadcast under source and its record kept.
    void Claim(const char* functionName, const CloudFunctionParameters& ownKeys, const char* source,
               ResponseCallback callback);

    std::shared_ptr<ServerDateTime> serverDateTime_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::optional<::Halvoran::GameBackend::FreeRewardsConfig> config_;
    ::Halvoran::GameBackend::FreeRewardsUserData userData_;
    Event<bool> updated_;
    std::vector<std::string> intervalDataFlags_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
