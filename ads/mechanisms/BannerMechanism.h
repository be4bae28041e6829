#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ComponentHandle.h"
#include "ads/IAdsProvider.h"
#include "base/Event.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/Ref.h"

namespace Halvoran::CrossPromo {
class IAd;
}

namespace Tarvosk::Quillora {

// Keeps the screen's one banner slot: each showing goes to the mediation provider's banner or,
// every N-th time, to a cross-promotion banner; a refresh timer decides the slot again every few
// seconds, fullscreen ads take the banner down and bring it back, and a show asked for before the
// provider exists waits for it. A companion of the SDK's entry object (child "BannerMechanism");
// all times are unscaled seconds since start. Main thread only.
class BannerMechanism final : public Halvoran::RoutineBehaviour {
public:
    static constexpr std::string_view ObjectName = "BannerMechanism";
    static constexpr std::string_view RefreshTimeKey = "BannerRefreshTime";
    static constexpr std::string_view IntervalKey = "ZompBannerInterval";
    static constexpr float DefaultRefreshSeconds = 20.0f;
    // How often a show waiting for the provider looks for it.
    static constexpr float ProviderPollSeconds = 1.0f;

    // Every member is required.
    struct Environment {
        // The SDK's parameter: the remote value when it is not empty, else the property list's.
        std::function<std::string(std::string_view key)> parameter;
        // A ready cross-promotion banner at its default placement; none when the service has none.
        std::function<std::shared_ptr<Halvoran::CrossPromo::IAd>()> crossPromoAd;
        // The SDK's ads start-up has begun.
        std::function<bool()> adsStarted;
        // The SDK's events that end a fullscreen ad, in the order they are listened to.
        std::function<std::vector<Halvoran::Event<>*>()> fullscreenAdEnded;
        // A fullscreen ad is still up (an end event may belong to a refused second request).
        std::function<bool()> fullscreenAdUp;
    };

    explicit BannerMechanism(Environment environment);
    ~BannerMechanism() override;

    // The one mechanism; none before it is made and after it is destroyed.
    static Engine::Ref<BannerMechanism> Instance();
    static bool BannerOnScreen();

    // A cross-promotion banner has shown.
    Halvoran::Event<>& BannerShown() { return bannerShown_; }
    Halvoran::Event<>& BannerShowedEvent() { return bannerShown_; }

    const ComponentHandle<IAdsProvider>& AdsProvider() const { return adsProvider_; }
    void SetAdsProvider(ComponentHandle<IAdsProvider> provider);

    void ShowBanner();
    void HideBanner(bool userAction);
    void FullscreenAdShowed();
    void AfterFullscreenAd();
    void ReloadBanners();

    bool IsBannerOnScreen() const { return bannerOnScreen_; }
    bool BannerShouldBeShowed() const { return bannerShouldBeShowed_; }
    bool ZompOnScreen() const { return zompOnScreen_; }
    bool InterstitialOnScreen() const { return interstitialOnScreen_; }
    bool BannerQueued() const { return bannerQueued_; }
    std::int32_t Count() const { return count_; }
    std::int32_t Interval() const { return interval_; }
    float RefreshTimer() const { return refreshTimer_; }
    float ZompBannerTime() const { return zompBannerTime_; }
    bool HoldsCrossPromoBanner() const { return currentlyDisplayedCrossPromoBanner_ != nullptr; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CatchBanner();
    void ReadRefreshTime();
    void ReadInterval();
    Halvoran::Routine WaitForProvider();

    Environment environment_;
    Halvoran::Event<> bannerShown_;
    bool bannerOnScreen_ = false;
    bool bannerShouldBeShowed_ = false;
    std::int32_t count_ = 0;
    std::int32_t interval_ = 0;
    float timer_ = 0.0f;
    float refreshTimer_ = 0.0f;
    bool timerRunning_ = false;
    float zompBannerTime_ = 0.0f;
    bool zompOnScreen_ = false;
    bool interstitialOnScreen_ = false;
    bool bannerQueued_ = false;
    ComponentHandle<IAdsProvider> adsProvider_;
    std::shared_ptr<Halvoran::CrossPromo::IAd> currentlyDisplayedCrossPromoBanner_;
    Halvoran::ScopedSubscription bannerShownForward_;
    Halvoran::ScopedSubscription catchBanner_;
    std::vector<Halvoran::ScopedSubscription> fullscreenEnded_;
};

}  // namespace Tarvosk::Quillora
