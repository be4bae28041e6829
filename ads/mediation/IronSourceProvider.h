#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/IAdsProvider.h"
#include "ads/impressions/ImpressionRecord.h"
#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "base/time/WaitClock.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/mediation/MediationTypes.h"

namespace Halvoran::Consent {
class IConsentService;
}
namespace Halvoran::Firebase {
class IFirebaseAnalytics;
}
namespace Engine {
class GameObject;
}

namespace Tarvosk::Quillora {

// The ad-mediation provider: drives the mediation service and turns its callbacks into the
// provider's events. It keeps the loading state of interstitials and banners, retries failed
// interstitial loads with a growing pause, decides when a rewarded video counts as watched,
// keeps the banner's wanted and loaded states apart, and reports every paid impression to the
// impression tracker, Firebase and the attribution service's ad-revenue module.
//
// A component on the child "IronSourceProvider" of the SDK's entry object. Main thread only;
// the one callback that may come from another thread (impression data) is carried over to the
// main thread before anything is touched.
class IronSourceProvider final : public Halvoran::RoutineBehaviour, public IAdsProvider {
public:
    static constexpr std::string_view ObjectName = "IronSourceProvider";
    static constexpr std::string_view CustomSegmentNamePrefix = "ironsource_custom_segment_name_";
    static constexpr std::string_view CustomSegmentValuePrefix = "ironsource_custom_segment_value_";
    static constexpr double ResetAdsCacheTime = 5.0;
    static constexpr std::string_view AdMediationName = "IronSource";
    // The pause before the next interstitial load grows with every failure in a row, up to this.
    static constexpr double MaxInterstitialRetrySeconds = 64.0;
    // How long after the close a reward still counts.
    static constexpr double RewardSettleSeconds = 1.0;
    static constexpr std::string_view ShowedVideoKey = "qlsdk_showed_video";
    static constexpr std::string_view CanceledVideoKey = "qlsdk_canceled_video";

    // Hands one paid impression to the impression tracker.
    using TrackImpression =
        std::function<void(const ImpressionRecord& record, const std::string& mediation, double revenue)>;

    // Where the provider finds its collaborators. Every member is set; the ones that look a
    // service up answer none while it is absent.
    struct Environment {
        // The SDK's parameter (remote over the property list) and its property-list value.
        std::function<std::string(std::string_view key)> parameter;
        std::function<std::string(std::string_view key)> localParameter;
        std::function<std::shared_ptr<Halvoran::Consent::IConsentService>()> consentService;
        std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseAnalytics>()> firebase;
        // The attribution client's device id, and its ad-revenue module's report (network,
        // revenue in USD, the ad format and the ad unit name).
        std::function<std::string()> attributionDeviceId;
        std::function<void(const std::string& network, double revenue, const std::string& adFormat,
                           const std::string& adUnitName)>
            logAdRevenue;
        // Makes the impression tracker under the provider's object and initializes it.
        std::function<TrackImpression(Engine::GameObject& provider)> startImpressionTracker;
        // The real-time clock the load guards and pauses are measured on.
        std::shared_ptr<Halvoran::WaitClock> clock;
    };

    explicit IronSourceProvider(Environment environment);
    ~IronSourceProvider() override;

    // --- IAdsProvider ---
    Halvoran::Event<>& AdFailEvent() override { return adFailEvent_; }
    Halvoran::Event<>& EndOfAdEvent() override { return endOfAdEvent_; }
    Halvoran::Event<>& InterstitialCachedSuccessfulEvent() override { return interstitialCachedSuccessfulEvent_; }
    Halvoran::Event<>& InterstitialCachedFailEvent() override { return interstitialCachedFailEvent_; }
    Halvoran::Event<const std::string&>& InterstitialDisplayEvent() override { return interstitialDisplayEvent_; }
    Halvoran::Event<>& InterstitialClickedEvent() override { return interstitialClickedEvent_; }
    Halvoran::Event<>& GetInterstitialRequestEvent() override { return getInterstitialRequestEvent_; }
    Halvoran::Event<>& VideoCachedSuccessfulEvent() override { return videoCachedSuccessfulEvent_; }
    Halvoran::Event<>& VideoCachedFailEvent() override { return videoCachedFailEvent_; }
    Halvoran::Event<const std::string&>& VideoDisplayEvent() override { return videoDisplayEvent_; }
    Halvoran::Event<>& VideoSuccessEvent() override { return videoSuccessEvent_; }
    Halvoran::Event<const std::string&>& VideoFailEvent() override { return videoFailEvent_; }
    Halvoran::Event<>& VideoCanceledEvent() override { return videoCanceledEvent_; }
    Halvoran::Event<>& VideoClickEvent() override { return videoClickEvent_; }
    Halvoran::Event<>& GetVideoRequestEvent() override { return getVideoRequestEvent_; }
    Halvoran::Event<>& BannerShowEvent() override { return bannerShowEvent_; }
    Halvoran::Event<>& BannerHideEvent() override { return bannerHideEvent_; }
    Halvoran::Event<>& BannerIsNotShownEvent() override { return bannerIsNotShownEvent_; }
    Halvoran::Event<const std::string&>& ClickOnBannerEvent() override { return clickOnBannerEvent_; }

    void Initialize(bool autoCacheInterstitial) override;
    // Before Initialize only stored; afterwards passed on to the service at once.
    void SetConsent(bool consent) override;
    void StartCachingInterstitial() override;
    bool IsInterstitialReady(const std::string& placement) override;
    void ShowAdWithLocation(const std::string& placement) override;
    bool IsVideoAvailable(const std::string& placement) override;
    bool IsVideoShowed() override { return isVideoShowed_; }
    void ShowVideo(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    // --- Further members ---
    bool IsBannerShowed() const { return isBannerVisible_ && isBannerCached_; }
    bool IsAdShowed() const { return isAdShow_; }
    bool IsInterstitialStillCaching();
    bool IsBannerStillCaching();
    void ChangeConsent(bool consent);
    void SetFacebookCcpa();
    bool IronSourceInitialized() const { return ironSourceInitialized_; }
    float RetryInterstitialAttempt() const { return retryInterstitialAttempt_; }
    // The pause before the next load after `attempt` failures in a row.
    static double InterstitialRetryDelay(float attempt);

protected:
    virtual void OnGetVideoRequestEvent() { getVideoRequestEvent_.Invoke(); }
    virtual void OnVideoCachedSuccessfulEvent() { videoCachedSuccessfulEvent_.Invoke(); }
    virtual void OnVideoCachedFailEvent() { videoCachedFailEvent_.Invoke(); }
    virtual void OnVideoClickEvent() { videoClickEvent_.Invoke(); }
    virtual void OnVideoDisplayEvent() { videoDisplayEvent_.Invoke(lastRewardedPlacement_); }

    void OnApplicationPause(bool paused) override;

private:
    double RealTime() const;
    void WarnAdvertisingIdentifierConsent() const;
    void SendSegment();
    void BindEvents();
    void LoadInterstitial();
    void LoadBanner();
    void HideLoadedBanner();
    // Impressions.
    void ReportImpression(const Mediation::ImpressionData& impression);

    // The library's callbacks.
    void CompleteIronSourceInitialization();
    void OnInterstitialReady();
    void OnInterstitialLoadFailed();
    void OnInterstitialClosed();
    void OnInterstitialShowFailed();
    void OnRewardedVideoClosed();
    void OnRewardedVideoShowFailed();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnBannerLoaded();
    void OnBannerLoadFailed();

    // Routines.
    Halvoran::Routine AfterOneFrame(std::function<void()> action);
    Halvoran::Routine AfterRealSeconds(double seconds, std::function<void()> action);
    Halvoran::Routine DelayedBannerLoad();

    Environment environment_;
    bool wasRewarded_ = false;
    bool isVideoShowed_ = false;
    bool isBannerVisible_ = false;
    bool isBannerCached_ = false;
    bool bannerShowed_ = false;
    bool isBannerCaching_ = false;
    bool interstitialCaching_ = false;
    bool consent_ = false;
    bool isAdShow_ = false;
    bool whileCachingInterstitial_ = false;
    double lastInterstitialCacheTime_ = 0;
    double lastBannerCacheTime_ = 0;
    std::string lastInterstitialPlacement_;
    std::string lastRewardedPlacement_;
    TrackImpression impressionTracker_;
    float retryInterstitialAttempt_ = 0;
    bool ironSourceInitialized_ = false;
    bool initializeCalled_ = false;
    // A closed video waits out its settle before its outcome is decided.
    bool rewardSettling_ = false;
    Halvoran::Routine delayedBannerLoad_;
    Halvoran::WaitClock::TimePoint startTime_;

    Halvoran::Event<> adFailEvent_;
    Halvoran::Event<> endOfAdEvent_;
    Halvoran::Event<> interstitialCachedSuccessfulEvent_;
    Halvoran::Event<> interstitialCachedFailEvent_;
    Halvoran::Event<const std::string&> interstitialDisplayEvent_;
    Halvoran::Event<> interstitialClickedEvent_;
    Halvoran::Event<> getInterstitialRequestEvent_;
    Halvoran::Event<> videoCachedSuccessfulEvent_;
    Halvoran::Event<> videoCachedFailEvent_;
    Halvoran::Event<const std::string&> videoDisplayEvent_;
    Halvoran::Event<> videoSuccessEvent_;
    Halvoran::Event<const std::string&> videoFailEvent_;
    Halvoran::Event<> videoCanceledEvent_;
    Halvoran::Event<> videoClickEvent_;
    Halvoran::Event<> getVideoRequestEvent_;
    Halvoran::Event<> bannerShowEvent_;
    Halvoran::Event<> bannerHideEvent_;
    Halvoran::Event<> bannerIsNotShownEvent_;
    Halvoran::Event<const std::string&> clickOnBannerEvent_;

    std::vector<Halvoran::ScopedSubscription> librarySubscriptions_;
    Halvoran::ScopedSubscription segmentSubscription_;
    // Ends the callbacks and routines handed out (impressions on their way to the main thread).
    Halvoran::LifetimeGuard guard_;
};

}  // namespace Tarvosk::Quillora
