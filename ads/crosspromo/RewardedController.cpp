/*
 * Turns ready waterfall elements into rewarded ads, keeps them by identifier while they are
 * active, and passes the plug-in's events on to them. An event enters through the static
 * HandleAdEvent, reaches the controller held in the weak slot, and is matched to its ad in
 * activeAds_. The text sent with a closing event decides whether the reward is granted, and the
 * text of a "shown" event decides whether the show succeeded.
 */
#include "ads/crosspromo/RewardedController.h"

#include <utility>

#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

namespace RewardedControllerSlot {

// Holds no ownership: once the last owner drops the controller, lock() gives null without
// Deinitialize having run.
std::weak_ptr<RewardedController>& CurrentRewardedController() {
    static std::weak_ptr<RewardedController> controller;
    return controller;
}

}  // namespace RewardedControllerSlot

RewardedController::RewardedController(CrossPromoServiceAccess service) : AdUnitControllerBase(std::move(service)) {}

// Takes over from an earlier controller, whose active ads then no longer receive events, since
// lookups use only this controller's own map.
void RewardedController::Initialize() { RewardedControllerSlot::CurrentRewardedController() = weak_from_this(); }

void RewardedController::Deinitialize() {
    auto& current = RewardedControllerSlot::CurrentRewardedController();
    // Leaves the slot alone when a newer controller has already taken it.
    if (current.lock().get() == this) current.reset();
}

std::shared_ptr<RewardedController> RewardedController::Current() {
    return RewardedControllerSlot::CurrentRewardedController().lock();
}

std::shared_ptr<IAd> RewardedController::GetAdForPlacement(const std::string& placement) {
    const auto element = NextReadyElement(placement, true);
    // With no ready element the caller gets null, and no identifier is used up.
    if (!element) return nullptr;
    auto identifier = NewAdIdentifier();
    auto ad = std::make_shared<Rewarded>(identifier, element->localHostAssetUrl, element->localContentAssetUrl,
                                         MakeDisplayedAdInfo(placement, *element), ServiceAccess());
    // This shared ownership keeps the ad reachable for events even if the caller lets go of it.
    activeAds_[identifier] = ad;
    return ad;
}

std::shared_ptr<Rewarded> RewardedController::FindActiveAd(const std::string& identifier) const {
    const auto found = activeAds_.find(identifier);
    return found != activeAds_.end() ? found->second : nullptr;
}

void RewardedController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    const auto controller = Current();
    if (!controller) {
        Log::Error("[CP] Rewarded event received, but the controller is not set!");
        return;
    }
    controller->OnAdEvent(adId, eventId, data);
}

void RewardedController::OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    // Two event names close a rewarded ad; both take the same path and both read the reward flag
    // from data.
    const bool closing = eventId == "hidden" || eventId == "OnAdHidden";
    if (eventId != "click" && !closing && eventId != "shown") {
        Log::Error("[CP] Unrecognized ad event " + eventId + " for rewarded with id " + adId + " and data: " + data);
        return;
    }
    const auto ad = FindActiveAd(adId);
    // A repeated close ends here with a warning, because the first one removed the entry; the
    // reward is therefore raised once per showing.
    if (!ad) {
        if (eventId == "click")
            Log::Warning("Received a 'clicked' event for rewarded which is no longer available.");
        else if (closing)
            Log::Warning("Received a 'hidden' event for rewarded which is no longer available.");
        else
            Log::Warning("Received an 'executed' event for rewarded which is no longer available.");
        return;
    }
    if (eventId == "click") {
        ad->Click();
    } else if (closing) {
        // Dropped first, so that a second close of this showing finds nothing to close.
        activeAds_.erase(adId);
        // The local pointer keeps the ad alive after the erase while its handlers run.
        ad->HideWithResult(ReadAdEventFlag(data));
    } else {
        ad->OnAdExecuted(ReadAdEventFlag(data));
    }
}

}  // namespace Halvoran::CrossPromo
