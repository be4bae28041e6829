/*
 * Turns ready waterfall elements into interstitials and brings the plug-in's events back to them
 * by id. GetAdForPlacement stores each new ad in activeAds_ under a fresh identifier; the static
 * HandleAdEvent finds the current controller through a weak slot, and OnAdEvent turns the event
 * text into a call on that ad. Until Initialize has filled the slot, events are logged and
 * dropped.
 */
#include "ads/crosspromo/InterstitialController.h"

#include <utility>

#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

namespace InterstitialControllerSlot {

// Weak, so the slot does not keep a released controller alive; Current() then gives null.
std::weak_ptr<InterstitialController>& CurrentInterstitialController() {
    static std::weak_ptr<InterstitialController> controller;
    return controller;
}

}  // namespace InterstitialControllerSlot

InterstitialController::InterstitialController(CrossPromoServiceAccess service)
    : AdUnitControllerBase(std::move(service)) {}

// The controller must already be owned by a shared_ptr, or weak_from_this is empty and Current()
// stays null.
void InterstitialController::Initialize() {
    InterstitialControllerSlot::CurrentInterstitialController() = weak_from_this();
}

void InterstitialController::Deinitialize() {
    auto& current = InterstitialControllerSlot::CurrentInterstitialController();
    // Clears the slot only while it still holds this controller: if A and then B initialize, a
    // late Deinitialize of A leaves B current.
    if (current.lock().get() == this) current.reset();
}

std::shared_ptr<InterstitialController> InterstitialController::Current() {
    return InterstitialControllerSlot::CurrentInterstitialController().lock();
}

std::shared_ptr<IAd> InterstitialController::GetAdForPlacement(const std::string& placement) {
    const auto element = NextReadyElement(placement, true);
    if (!element) return nullptr;
    auto identifier = NewAdIdentifier();
    auto ad = std::make_shared<Interstitial>(identifier, element->localHostAssetUrl, element->localContentAssetUrl,
                                             MakeDisplayedAdInfo(placement, *element), ServiceAccess());
    // The same identifier goes to the plug-in with the show and comes back as adId, so it has to
    // be the key here.
    activeAds_[identifier] = ad;
    return ad;
}

std::shared_ptr<Interstitial> InterstitialController::FindActiveAd(const std::string& identifier) const {
    const auto found = activeAds_.find(identifier);
    return found != activeAds_.end() ? found->second : nullptr;
}

void InterstitialController::HandleAdEvent(const std::string& adId, const std::string& eventId,
                                           const std::string& data) {
    // The strong pointer keeps the controller alive until the event is done, even if a handler
    // releases it.
    const auto controller = Current();
    if (!controller) {
        Log::Error("[CP] Interstitial event received, but the controller is not set!");
        return;
    }
    controller->OnAdEvent(adId, eventId, data);
}

void InterstitialController::OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    const bool closing = eventId == "hidden";
    // Checked before the lookup, so an unknown event is reported as such whether or not its ad is
    // still active.
    if (eventId != "click" && !closing && eventId != "shown") {
        Log::Error("[CP] Unrecognized ad event " + eventId + " for interstitial with id " + adId +
                   " and data: " + data);
        return;
    }
    const auto ad = FindActiveAd(adId);
    if (!ad) {
        if (eventId == "click")
            Log::Warning("Received a 'clicked' event for interstitial which is no longer available.");
        else if (closing)
            Log::Warning("Received a 'hidden' event for interstitial which is no longer available.");
        else
            Log::Warning("Received an 'executed' event for interstitial which is no longer available.");
        return;
    }
    if (eventId == "click") {
        ad->Click();
    } else if (closing) {
        // Dropped first, so that a second close of this showing finds nothing to close.
        activeAds_.erase(adId);
        // The local pointer still owns the ad after the erase, so Hide runs on a live object.
        ad->Hide();
    } else {
        ad->OnAdExecuted(ReadAdEventFlag(data));
    }
}

}  // namespace Halvoran::CrossPromo
