#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/ComponentHandle.h"
#include "ads/IAdsProvider.h"
#include "ads/mechanisms/AdMechanismEnvironment.h"
#include "ads/mechanisms/EndOfFrameCalls.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "platform/engine/Behaviour.h"

namespace Tarvosk::Quillora {

// Serves every interstitial request from the mediation provider or a cross-promotion interstitial
// (every N-th request, and whenever the provider has none), and takes the banner down over a
// cross-promotion interstitial and back up after it. Each request ends with exactly one of
// InterstitialCloseEvent and InterstitialFailEvent. A companion of the SDK's entry object (child
// "InterstitialMechanism"); main thread only.
class InterstitialMechanism : public Engine::Behaviour {
public:
    static constexpr std::string_view ObjectName = "InterstitialMechanism";
    static constexpr std::string_view PossibleFirstKey = "CpInterstitialPossibleFirst";
    static constexpr std::string_view IntervalKey = "ZompInterstitialInterval";

    struct Environment : AdMechanismEnvironment {
        // The banner slot, reached through the SDK's entry.
        std::function<bool()> bannerOnScreen;
        std::function<void()> showBanner;
        std::function<void()> hideBanner;
    };

    explicit InterstitialMechanism(Environment environment);
    ~InterstitialMechanism() override;

    Halvoran::Event<>& InterstitialCloseEvent() { return close_; }
    Halvoran::Event<const std::string&>& InterstitialDisplayEvent() { return display_; }
    Halvoran::Event<>& InterstitialClickEvent() { return click_; }
    Halvoran::Event<>& InterstitialFailEvent() { return fail_; }

    void Initialize();
    // The first provider set is kept; later ones are ignored.
    void SetAdsProvider(ComponentHandle<IAdsProvider> provider);
    void ShowInterstitial(const std::string& placement);
    bool IsInterstitialReady(const std::string& placement);
    bool IsCpInterstitalReady();
    void StartCachingInterstitial();
    // A request is under way: shown or about to be, and its closing event not yet raised.
    bool IsShowingAd() const { return requestOpen_; }
    void GetConfiguration(const Halvoran::OrderedMap<std::string, std::string>& unused = {});
    void DeinitializeCrossPromo() { DestroyCpInterstitial(); }

    std::int32_t NormalAdsCounter() const { return normalAdsCounter_; }
    std::int32_t CpInterstitialInterval() const { return cpInterstitialInterval_; }
    bool FirstNonCPFired() const { return firstNonCPFired_; }
    bool ShowBannerAgain() const { return showBannerAgain_; }
    bool HoldsCpInterstitial() const { return cpInterstitial_ != nullptr; }

protected:
    void OnDestroy() override;

private:
    struct Subscriptions;

    void LoadCpInterstitial();
    bool TakeOrLoadCpInterstitial();
    void ShowCpInterstitial();
    void DestroyCpInterstitial();
    void OnCpDisplay();
    void OnCpSettled(const std::shared_ptr<Halvoran::CrossPromo::IAd>& ad, bool closed);
    // Raises the request's closing event (bringing the banner back after a close); a second
    // closing of one request is dropped.
    void Close(bool closed, std::string_view source);

    Environment environment_;
    EndOfFrameCalls endOfFrame_;
    Halvoran::Event<> close_;
    Halvoran::Event<const std::string&> display_;
    Halvoran::Event<> click_;
    Halvoran::Event<> fail_;
    std::int32_t normalAdsCounter_ = 0;
    std::int32_t cpInterstitialInterval_ = 0;
    std::shared_ptr<Halvoran::CrossPromo::IAd> cpInterstitial_;
    // The cross-promotion ad of the open request, while it is on screen or about to be.
    std::shared_ptr<Halvoran::CrossPromo::IAd> cpShowing_;
    std::string lastPlacement_;
    bool showBannerAgain_ = false;
    bool firstNonCPFired_ = false;
    bool requestOpen_ = false;
    ComponentHandle<IAdsProvider> adsProvider_;
    bool providerSet_ = false;
    std::unique_ptr<Subscriptions> subscriptions_;
};

}  // namespace Tarvosk::Quillora
