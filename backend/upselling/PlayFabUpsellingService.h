#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/upselling/IUpsellingService.h"
#include "backend/upselling/PlayFabUpsellingConfigNode.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"

namespace Halvoran::GameBackend {

// The upselling offer module over the title's "UpsellingOffer…" functions. Every user-data tree
// sets the record: its readable "upsellingUserData", else an empty record (inactive, level 0, no
// gems), without an event either way; a gem pack the store delivers is counted at once, as the
// title counted it at the grant. No refresh check, no application data. The two stored
// properties live in the default cloud container (the local one where no container keeps data
// on the backend).
class PlayFabUpsellingService : public BackendFeatureModule, public IUpsellingService {
public:
    static constexpr const char* ActivateFunction = "UpsellingOfferActivate";
    static constexpr const char* ClaimFunction = "UpsellingOfferClaimNextRewards";
    static constexpr const char* AddGemsFunction = "UpsellingOfferAddGemsToRecharge";
    static constexpr const char* ResetFunction = "UpsellingOfferResetUserData";
    static constexpr const char* OfferSeenPropertyKey = "Game-Upselling-UpsellingOfferSeen";
    static constexpr const char* SeenLevelPropertyKey = "Game-Upselling-SeenLevel";
    static constexpr const char* RewardSource = "upselling";
    // The broadcasts of the backend store, whose gem packs count toward the ladder.
    static constexpr const char* StoreRewardSource = "store";

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: no ladder and the node's defaults.
        std::shared_ptr<Config::Config> config;
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabUpsellingService(Environment environment);
    PlayFabUpsellingService(const PlayFabUpsellingService&) = delete;
    PlayFabUpsellingService& operator=(const PlayFabUpsellingService&) = delete;

    const ::Halvoran::GameBackend::UpsellingUserData& UpsellingUserData() const override { return userData_; }
    ::Halvoran::GameBackend::UpsellingUserData& UpsellingUserData() override { return userData_; }
    std::shared_ptr<SmartProperty<bool>> upsellingOfferWindowSeen() const override { return offerWindowSeen_; }
    std::shared_ptr<SmartProperty<int>> seenLevel() const override { return seenLevel_; }
    bool IsDataLoaded() const override { return isDataLoaded_; }

    Event<>& OfferActivated() override { return offerActivated_; }
    Event<>& GemsToRechargeChanged() override { return gemsToRechargeChanged_; }
    Event<>& UpsellingFinished() override { return upsellingFinished_; }

    void ActivateOffer(ClaimCallback callbackFunction) override;
    void ResetUserData(UpdateCallback callbackFunction) override;
    void ClaimNextRewards(ClaimCallback callbackFunction) override;
    void AddGemsToRecharge(int gemsCount, UpdateCallback callbackFunction) override;
    void AddGemsToRechargeLocal(int gemsCount) override;

    const UpsellingRewards* GetCurrentRewards() const override;
    const std::vector<UpsellingRewards>& GetAllRewards() const override { return Ladder().rewards; }
    bool IsOfferActive() const override { return userData_.UpsellingOfferActive; }
    int GetGemsToRechargeForCurrentLevel() const override;
    int GetGemsLeftToRecharge() const override;
    std::string GetCurrentOfferName(bool initial) const override;
    int GetMatchesCountForPopup() const override;
    std::string GetOfferKeyStore() const override;
    bool AllRewardsClaimed() const override;
    bool IsRewardReady() const override;
    int GetCurrentOfferValue() const override;

    // Every function the module calls, for the check that the title serves them all.
    static std::vector<std::string> FunctionNames();

protected:
    void OnInitializeModule() override;
    void OnDeinitializeModule() override;

private:
    const UpsellingConfig& Ladder() const;
    // Active and not all claimed: what a claim and counted gems need.
    bool CanProgress() const;
    // "<what> - Upselling offer activated status: True, Is all rewardsClaimed : False".
    std::string RefusalText(const char* what) const;
    void ReadStoredValues(const std::string& containerKey);
    CloudFunctionOptions Options(std::string operationName) const;

    std::shared_ptr<Config::Config> config_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    bool isDataLoaded_ = false;
    ::Halvoran::GameBackend::UpsellingUserData userData_;
    std::shared_ptr<SmartProperty<bool>> offerWindowSeen_;
    std::shared_ptr<SmartProperty<int>> seenLevel_;
    std::shared_ptr<PlayFabUpsellingConfigNode> configNode_;
    Event<> offerActivated_;
    Event<> gemsToRechargeChanged_;
    Event<> upsellingFinished_;
    ScopedSubscription containerWait_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
