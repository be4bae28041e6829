#pragma once

#include <memory>
#include <string>

#include "ads/crosspromo/AdUnit.h"
#include "ads/crosspromo/CrossPromoServiceAccess.h"
#include "ads/crosspromo/DisplayedAdInfo.h"
#include "ads/crosspromo/IAd.h"

namespace Halvoran::CrossPromo {

// What the three web-view ads (Banner, Interstitial, Rewarded) share: the record, the local
// files, the events, the impression executed once, the click report and the show through the
// kind's plug-in class. Main thread only.
class WebViewAd : public IAd, public std::enable_shared_from_this<WebViewAd> {
public:
    static constexpr const char* DisposedMessage =
        "This ad is disposed and should no longer be used. Request new ad through the service.";
    static constexpr const char* AssetPathKey = "$asset_path_0$";

    Event<>& Shown() override { return shown_; }
    Event<>& Hidden() override { return hidden_; }
    Event<>& ShowFailed() override { return showFailed_; }
    Event<>& Clicked() override { return clicked_; }

    void Show() override;
    // Reports the click to the service's click targets; Clicked follows once they are done.
    void Click() override;
    void Impress() override;

    // The plug-in's "shown": on success the impression, then Shown; else ShowFailed.
    void OnAdExecuted(bool success);
    // False for a destroyed ad, after reporting the disposed-ad error.
    bool CanBeUsed();

    const std::string& Identifier() const { return identifier_; }
    const std::string& LocalHostAssetUrl() const { return localHostAssetUrl_; }
    const std::string& LocalContentAssetUrl() const { return localContentAssetUrl_; }
    const DisplayedAdInfo& CurrentlyDisplayedAdInfo() const { return currentlyDisplayedAdInfo_; }
    bool IsDestroyed() const { return isDestroyed_; }
    bool ImpressionTracked() const { return impressionTracked_; }

    // The display content handed to the plug-in: {"$asset_path_0$": <the creative's file>}.
    std::string DisplayContent() const;

protected:
    using EventRoute = void (*)(const std::string& adId, const std::string& eventId, const std::string& data);

    struct PluginKind {
        AdUnit adUnit;
        const char* className;
        const char* showMethod;
        const char* logName;  // "banner", "interstitial", "rewarded"
        bool listenerFirst;   // the banner sets its listener before showing
        EventRoute route;     // the controller's receiver
    };

    WebViewAd(PluginKind kind, std::string identifier, std::string localHostAssetUrl, std::string localContentAssetUrl,
              DisplayedAdInfo info, CrossPromoServiceAccess service);

    void MarkDestroyed() { isDestroyed_ = true; }
    std::shared_ptr<CrossPromoService> Service() const { return service_ ? service_() : nullptr; }
    const PluginKind& Kind() const { return kind_; }

    Event<> shown_;
    Event<> hidden_;
    Event<> showFailed_;
    Event<> clicked_;

private:
    PluginKind kind_;
    bool isDestroyed_ = false;
    bool impressionTracked_ = false;
    std::string identifier_;
    std::string localHostAssetUrl_;
    std::string localContentAssetUrl_;
    DisplayedAdInfo currentlyDisplayedAdInfo_;
    CrossPromoServiceAccess service_;
};

}  // namespace Halvoran::CrossPromo
