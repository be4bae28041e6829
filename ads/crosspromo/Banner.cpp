#include "ads/crosspromo/Banner.h"

#include <exception>
#include <utility>

#include "ads/crosspromo/BannerController.h"
#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"
#include "platform/android/JavaObject.h"

namespace Halvoran::CrossPromo {

namespace BannerDetail {

// The banner's calls without a show: a plug-in that cannot take them leaves the banner mechanism
// going on, with the error in the log.
void CallBannerPlugin(const char* method) {
    try {
        Android::JavaClass(Banner::PluginClassName).CallStatic(method);
    } catch (...) {
        Log::Error(std::string("[CP] Banner call ") + method + " failed.\n" +
                   Utility::ExceptionText(std::current_exception()));
    }
}

}  // namespace BannerDetail

Banner::Banner(std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
               DisplayedAdInfo info, CrossPromoServiceAccess service)
    : WebViewAd({AdUnit::Banner, PluginClassName, "ShowBanner", "banner", true, &BannerController::HandleAdEvent},
                std::move(identifier), std::move(localHostAssetUrl), std::move(localContentAssetUrl), std::move(info),
                std::move(service)) {}

void Banner::Hide() {
    Log::Info("[CP] Hide banner");
    BannerDetail::CallBannerPlugin("HideBanner");
    hidden_.Invoke();
}

void Banner::Destroy() {
    MarkDestroyed();
    BannerDetail::CallBannerPlugin("UnloadBanner");
}

}  // namespace Halvoran::CrossPromo
