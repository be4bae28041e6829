#pragma once

#include <string>

#include "ads/crosspromo/WebViewAd.h"

namespace Halvoran::CrossPromo {

// A cross-promotion banner in the plug-in's web view. Unlike the fullscreen ads it can be hidden
// and shown again, under the same identifier, until it is destroyed (which unloads the view).
class Banner : public WebViewAd {
public:
    static constexpr AdUnit CrossPromoAdUnit = AdUnit::Banner;
    static constexpr const char* PluginClassName = "com.tarvosk.crosspromotion.WebViewBanner";

    Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
           DisplayedAdInfo info, CrossPromoServiceAccess service = RunningCrossPromoService());

    // Hides the view and raises Hidden; the banner stays usable.
    void Hide() override;
    // Used up, and the view is unloaded.
    void Destroy() override;
    // The plug-in's "shown".
    void OnBannerExecuted(bool success) { OnAdExecuted(success); }
    // The plug-in replaced this banner's view by another: used up, nothing left to unload.
    void MarkOverridden() { MarkDestroyed(); }
};

}  // namespace Halvoran::CrossPromo
