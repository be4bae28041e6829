/*
 * Ties the shared web-view show to the interstitial plug-in class and event receiver, with the
 * listener set after the show call.
 */
#include "ads/crosspromo/Interstitial.h"

#include <utility>

#include "ads/crosspromo/InterstitialController.h"

namespace Halvoran::CrossPromo {

Interstitial::Interstitial(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                           DisplayedAdInfo info, CrossPromoServiceAccess service)
    : WebViewAd({AdUnit::Interstitial, PluginClassName, "ShowInterstitial", "interstitial", false,
                 &InterstitialController::HandleAdEvent},
                std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl), std::move(info),
                std::move(service)) {}

// Handlers of Hidden still see IsDestroyed() as false here, while Rewarded marks itself first.
void Interstitial::Hide() {
    hidden_.Invoke();
    MarkDestroyed();
}

// Raises no event; a later Show reports the disposed-ad error.
void Interstitial::Destroy() { MarkDestroyed(); }

}  // namespace Halvoran::CrossPromo
