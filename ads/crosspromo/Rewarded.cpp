/*
 * Ties the shared web-view show to the rewarded plug-in class and event receiver, and ends a
 * showing with its reward result.
 */
#include "ads/crosspromo/Rewarded.h"

#include <utility>

#include "ads/crosspromo/RewardedController.h"

namespace Halvoran::CrossPromo {

Rewarded::Rewarded(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                   DisplayedAdInfo info, CrossPromoServiceAccess service)
    : WebViewAd(
          {AdUnit::Rewarded, PluginClassName, "ShowRewarded", "rewarded", false, &RewardedController::HandleAdEvent},
          std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl), std::move(info),
          std::move(service)) {}

// The result is stored before either event is raised, so handlers of both can read GrantReward(),
// and they already see the ad as destroyed.
void Rewarded::HideWithResult(bool grantReward) {
    MarkDestroyed();
    grantReward_ = grantReward;
    hiddenWithResult_.Invoke(grantReward);
    hidden_.Invoke();
}

void Rewarded::Destroy() { MarkDestroyed(); }

}  // namespace Halvoran::CrossPromo
