/*
 * Turns a ready queue element into a Banner under a fresh identifier, keeps it in a map, and
 * routes the plug-in's text events back to it by that identifier. Events enter through a static
 * function, which finds its controller through a process-wide weak pointer that Initialize sets
 * and Deinitialize clears. The supported size is process-wide too, so it outlives a controller.
 */
#include "ads/crosspromo/BannerController.h"

#include <utility>

#include "framework/logging/Log.h"

namespace Halvoran::CrossPromo {

namespace BannerControllerSlot {

// Weak, so the slot does not keep a controller alive: once its last owner lets go, Current gives
// null.
std::weak_ptr<BannerController>& CurrentBannerController() {
    static std::weak_ptr<BannerController> controller;
    return controller;
}

glm::vec2& SupportedBannerSize() {
    static glm::vec2 size{0.0f, 0.0f};
    return size;
}

}  // namespace BannerControllerSlot

BannerController::BannerController(CrossPromoServiceAccess service) : AdUnitControllerBase(std::move(service)) {}

void BannerController::Initialize() {
    // weak_from_this is empty unless a shared_ptr already owns the controller, so create it
    // through one before calling this.
    BannerControllerSlot::CurrentBannerController() = weak_from_this();
    GetSupportedBannerSize();
}

void BannerController::Deinitialize() {
    auto& current = BannerControllerSlot::CurrentBannerController();
    // Clears the slot only while it still names this controller; one initialized later keeps
    // receiving events.
    if (current.lock().get() == this) current.reset();
}

std::shared_ptr<BannerController> BannerController::Current() {
    return BannerControllerSlot::CurrentBannerController().lock();
}

glm::vec2 BannerController::GetSupportedBannerSize() {
    auto& size = BannerControllerSlot::SupportedBannerSize();
    // The squared length is tested, so only a size of practically zero counts as unset: {0, 50}
    // gives 2500 and stays, while setting {0, 0} brings back 320 x 50 at the next read.
    if (size.x * size.x + size.y * size.y < 1e-10f) size = {320.0f, 50.0f};
    return size;
}

void BannerController::SetSupportedBannerSize(glm::vec2 size) { BannerControllerSlot::SupportedBannerSize() = size; }

std::shared_ptr<IAd> BannerController::GetAdForPlacement(const std::string& placement) {
    const auto element = NextReadyElement(placement, true);
    if (!element) return nullptr;
    auto identifier = NewAdIdentifier();
    auto banner = std::make_shared<Banner>(identifier, element->localHostAssetUrl, element->localContentAssetUrl,
                                           MakeDisplayedAdInfo(placement, *element), ServiceAccess());
    // The map shares ownership, so the banner can still receive events after the caller drops its
    // pointer.
    banners_[identifier] = banner;
    return banner;
}

std::shared_ptr<Banner> BannerController::FindBanner(const std::string& identifier) const {
    const auto found = banners_.find(identifier);
    return found != banners_.end() ? found->second : nullptr;
}

void BannerController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    const auto controller = Current();
    if (!controller) {
        Log::Error("[CP] Banner event received, but the controller is not set!");
        return;
    }
    controller->OnAdEvent(adId, eventId, data);
}

void BannerController::OnAdEvent(const std::string& adId, const std::string& eventId, const std::string& data) {
    // Names are checked before the lookup, so an unknown event is logged even for a banner that is
    // gone, and the last branch below can only mean "unloaded".
    const bool known = eventId == "click" || eventId == "hidden" || eventId == "shown" || eventId == "override" ||
                       eventId == "unloaded";
    if (!known) {
        Log::Error("[CP] Unrecognized ad event " + eventId + " for banner with id " + adId + " and data: " + data);
        return;
    }
    // Events of banners that are gone are of no interest.
    const auto banner = FindBanner(adId);
    if (!banner) return;
    if (eventId == "click") {
        banner->Click();
    } else if (eventId == "hidden") {
        // Banner::Hide has already raised the hidden event itself; raising it here as well would
        // notify listeners twice.
        Log::Info("[CP] Banner hidden.");
    } else if (eventId == "shown") {
        banner->OnBannerExecuted(ReadAdEventFlag(data));
    } else if (eventId == "override") {
        Log::Warning("[CP] You've shown another banner w/o properly destroying previous banner.");
        banner->MarkOverridden();
    } else {
        // The local pointer keeps the banner alive until this call returns.
        banners_.erase(adId);
    }
}

}  // namespace Halvoran::CrossPromo
