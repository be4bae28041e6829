#pragma once

#include <string>

#include "ads/crosspromo/WebViewAd.h"

namespace Halvoran::CrossPromo {

// A cross-promotion interstitial: one showing in the plug-in's web view.
class Interstitial : public WebViewAd {
public:
    static constexpr AdUnit CrossPromoAdUnit = AdUnit::Interstitial;
    static constexpr const char* PluginClassName = "com.tarvosk.crosspromotion.WebViewInterstitial";

    Interstitial(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
                 DisplayedAdInfo info, CrossPromoServiceAccess service = RunningCrossPromoService());

    // Raises Hidden, then the ad is used up.
    void Hide() override;
    void Destroy() override;
};

}  // namespace Halvoran::CrossPromo
