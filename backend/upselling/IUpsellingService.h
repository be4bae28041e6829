#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/upselling/UpsellingRecords.h"
#include "base/Event.h"
#include "framework/properties/SmartProperty.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The recharge offer: a real-money catalog item (GetOfferKeyStore) whose purchase makes the offer
// active and pays level 0; every further level is paid once the player has bought the level's
// gems since the last one. The ladder is node "PlayFabUpsellingConfig"'s, the player's progress
// the user-data entry "upsellingUserData". Reached with Core::GetService<IUpsellingService>().
// Main thread only.
class IUpsellingService : public virtual ICoreService {
public:
    // (success, the answer; null on failure or a refusal made here, failure text).
    using ClaimCallback = std::function<void(bool success, const UpsellingClaimRewardResponse* response,
                                             const std::string& failureText)>;
    using UpdateCallback = std::function<void(bool success, const UpsellingUpdateUserDataResponse* response,
                                              const std::string& failureText)>;

    ~IUpsellingService() override = default;

    // The last record; an empty one (inactive, level 0, no gems) before any user data. The
    // upselling panel marks the offer active here once the offer's purchase succeeded, before
    // it claims level 0.
    virtual const ::Halvoran::GameBackend::UpsellingUserData& UpsellingUserData() const = 0;
    virtual ::Halvoran::GameBackend::UpsellingUserData& UpsellingUserData() = 0;
    // Stored "Game-Upselling-UpsellingOfferSeen" (default false) and "Game-Upselling-SeenLevel"
    // (default -1) of the default cloud container; null until IsDataLoaded.
    virtual std::shared_ptr<SmartProperty<bool>> upsellingOfferWindowSeen() const = 0;
    virtual std::shared_ptr<SmartProperty<int>> seenLevel() const = 0;
    virtual bool IsDataLoaded() const = 0;

    // After a successful activation.
    virtual Event<>& OfferActivated() = 0;
    // After a level was claimed or the gems counted changed locally.
    virtual Event<>& GemsToRechargeChanged() = 0;
    // After the last level was claimed.
    virtual Event<>& UpsellingFinished() = 0;

    // Developer option (in play the offer's purchase activates it); refused here when active.
    virtual void ActivateOffer(ClaimCallback callbackFunction) = 0;
    // Developer option: the player's offer as a new player's.
    virtual void ResetUserData(UpdateCallback callbackFunction) = 0;
    // Claims the current level; refused here when inactive or all claimed.
    virtual void ClaimNextRewards(ClaimCallback callbackFunction) = 0;
    // Developer option: gems counted on the title as if bought; the callback gets no answer.
    virtual void AddGemsToRecharge(int gemsCount, UpdateCallback callbackFunction) = 0;
    // Bought gems counted toward the current level, locally; nothing when inactive or all claimed.
    virtual void AddGemsToRechargeLocal(int gemsCount) = 0;

    // The current level; null once all levels are claimed.
    virtual const UpsellingRewards* GetCurrentRewards() const = 0;
    virtual const std::vector<UpsellingRewards>& GetAllRewards() const = 0;
    virtual bool IsOfferActive() const = 0;
    // The current level's gemsToRecharge; 0 once all levels are claimed.
    virtual int GetGemsToRechargeForCurrentLevel() const = 0;
    // The current level's gemsToRecharge minus the gems counted (negative once enough were
    // bought); 0 once all levels are claimed.
    virtual int GetGemsLeftToRecharge() const = 0;
    // The current level's offerName; empty once all levels are claimed. `initial` changes nothing.
    virtual std::string GetCurrentOfferName(bool initial) const = 0;
    virtual int GetMatchesCountForPopup() const = 0;
    virtual std::string GetOfferKeyStore() const = 0;
    virtual bool AllRewardsClaimed() const = 0;
    // Active, and level 0 or the current level's gems counted; false once all levels are claimed.
    virtual bool IsRewardReady() const = 0;
    // The current level's offerValue; 0 once all levels are claimed.
    virtual int GetCurrentOfferValue() const = 0;
};

}  // namespace Halvoran::GameBackend
