/*
 * Runs the draw, its cancellation and its debug reset as cloud function calls and answers each
 * through the caller's callback. Options() puts the stored send function into each call. Only a
 * draw reaches further: a non-empty reward list goes to the backend's HandleRewards before the
 * callback runs.
 */
#pragma once

#include <string>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/mysteryrewards/IMysteryRewardsService.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::GameBackend {

// The mystery-rewards module over "MysteryRewardsGetReward", "MysteryRewardsCancelReward" and
// "DebugMysteryRewardsReset". It keeps nothing: a failure changes nothing but the callback's answer.
class PlayfabMysteryRewardsService : public BackendFeatureModule, public IMysteryRewardsService {
public:
    static constexpr const char* GetRewardFunction = "MysteryRewardsGetReward";
    static constexpr const char* CancelRewardFunction = "MysteryRewardsCancelReward";
    static constexpr const char* DebugResetFunction = "DebugMysteryRewardsReset";

    struct Environment {
        BackendFeatureModule::Environment module;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayfabMysteryRewardsService(Environment environment);
    PlayfabMysteryRewardsService(const PlayfabMysteryRewardsService&) = delete;
    PlayfabMysteryRewardsService& operator=(const PlayfabMysteryRewardsService&) = delete;

    // On failure the callback gets a null list; a success without data gives an empty one.
    void MysteryRewardsGetReward(RewardsCallback callbackFunction) override;
    void MysteryRewardsCancelReward(FailCallback callbackFunction) override;
    void DebugMysteryRewardsReset(UserDataCallback callbackFunction) override;

private:
    CloudFunctionOptions Options() const;

    decltype(CloudFunctionOptions::send) sendFunction_;
    // Guards the draw's answer alone, as that handler uses this object; the other two capture just
    // the callback.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
