#pragma once

#include <string>

#include "ads/crosspromo/WebViewAd.h"

namespace Halvoran::CrossPromo {

// A cross-promotion rewarded ad: one showing in the plug-in's web view, hidden with the result
// whether the reward was earned.
class Rewarded : public WebViewAd {
public:
    static constexpr AdUnit CrossPromoAdUnit = AdUnit::Rewarded;
    static constexpr const char* PluginClassName = "com.tarvosk.crosspromotion.WebViewRewarded";

    Rewarded(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
             DisplayedAdInfo info, CrossPromoServiceAccess service = RunningCrossPromoService());

    // The ad was hidden, with the reward result (raised before Hidden).
    Event<bool>& HiddenWithResult() { return hiddenWithResult_; }
    // The reward result of the hide; read after Hidden.
    bool GrantReward() const { return grantReward_; }

    // The ad is used up, then HiddenWithResult(grantReward), then Hidden.
    void HideWithResult(bool grantReward);
    // A hide from outside pays nothing.
    void Hide() override { HideWithResult(false); }
    void Destroy() override;

private:
    Event<bool> hiddenWithResult_;
    bool grantReward_ = false;
};

}  // namespace Halvoran::CrossPromo
