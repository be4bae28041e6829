#pragma once

#include <string>

#include "base/Event.h"

namespace Tarvosk::Quillora {

// The contract of an ad-mediation provider: the SDK creates one (QLSDKComponents::mediationProvider),
// hands it to the ad mechanisms and listens to its banner events. Implemented by an engine
// component; main thread only, events are raised on the main thread.
class IAdsProvider {
public:
    virtual ~IAdsProvider() = default;

    // An interstitial failed to show.
    virtual Halvoran::Event<>& AdFailEvent() = 0;
    // An interstitial was closed.
    virtual Halvoran::Event<>& EndOfAdEvent() = 0;
    virtual Halvoran::Event<>& InterstitialCachedSuccessfulEvent() = 0;
    virtual Halvoran::Event<>& InterstitialCachedFailEvent() = 0;
    // The placement shown.
    virtual Halvoran::Event<const std::string&>& InterstitialDisplayEvent() = 0;
    virtual Halvoran::Event<>& InterstitialClickedEvent() = 0;
    // An interstitial load was requested.
    virtual Halvoran::Event<>& GetInterstitialRequestEvent() = 0;
    // A rewarded video became available.
    virtual Halvoran::Event<>& VideoCachedSuccessfulEvent() = 0;
    // No rewarded video is available.
    virtual Halvoran::Event<>& VideoCachedFailEvent() = 0;
    // The placement shown.
    virtual Halvoran::Event<const std::string&>& VideoDisplayEvent() = 0;
    // The video ended with its reward.
    virtual Halvoran::Event<>& VideoSuccessEvent() = 0;
    // The placement that failed.
    virtual Halvoran::Event<const std::string&>& VideoFailEvent() = 0;
    // The video ended without reward.
    virtual Halvoran::Event<>& VideoCanceledEvent() = 0;
    virtual Halvoran::Event<>& VideoClickEvent() = 0;
    // A rewarded video is about to be shown.
    virtual Halvoran::Event<>& GetVideoRequestEvent() = 0;
    virtual Halvoran::Event<>& BannerShowEvent() = 0;
    virtual Halvoran::Event<>& BannerHideEvent() = 0;
    // A banner failed to load.
    virtual Halvoran::Event<>& BannerIsNotShownEvent() = 0;
    // The network name.
    virtual Halvoran::Event<const std::string&>& ClickOnBannerEvent() = 0;

    // Starts the mediation service; with autoCacheInterstitial the provider loads interstitials
    // on its own.
    virtual void Initialize(bool autoCacheInterstitial) = 0;
    // The player's consent to personalized ads (the Profiling consent), set once before
    // Initialize.
    virtual void SetConsent(bool consent) = 0;
    // A later change of that consent, once the provider exists: passed on to the mediation
    // service at once.
    virtual void ChangeConsent(bool consent) = 0;
    virtual void StartCachingInterstitial() = 0;
    virtual bool IsInterstitialReady(const std::string& placement) = 0;
    // Shows an interstitial.
    virtual void ShowAdWithLocation(const std::string& placement) = 0;
    virtual bool IsVideoAvailable(const std::string& placement) = 0;
    virtual bool IsVideoShowed() = 0;
    // Shows a rewarded video.
    virtual void ShowVideo(const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Tarvosk::Quillora
