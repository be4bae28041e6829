/*
 * Each interstitial request is routed to the mediation provider or a cross-promotion ad, and the
 * ad's ending is turned into a close or fail event. ShowInterstitial opens the request by setting
 * requestOpen_, and Close settles it, dropping outcomes that arrive when none is open. Provider
 * outcomes reach Close directly, while those of a cross-promotion ad wait in endOfFrame_ first.
 * The mechanism holds at most one cross-promotion ad, loaded ahead of time or on demand and
 * dropped once it has settled. Initialize reads the configuration and SetAdsProvider connects the
 * provider; without a provider, requests can still fall back to cross-promotion.
 */
#include "ads/mechanisms/InterstitialMechanism.h"

#include <utility>
#include <vector>

#include "ads/crosspromo/IAd.h"
#include "base/text/NumberParser.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/logging/Log.h"

namespace Tarvosk::Quillora {

using Halvoran::Log;

// The cross-promotion group is cleared with each ad, while the other subscriptions last until
// OnDestroy.
struct InterstitialMechanism::Subscriptions {
    Halvoran::ScopedSubscription remoteConfigLoaded;
    Halvoran::ScopedSubscription willDeinitialize;
    std::vector<Halvoran::ScopedSubscription> provider;
    std::vector<Halvoran::ScopedSubscription> cpInterstitial;
};

InterstitialMechanism::InterstitialMechanism(Environment environment)
    : environment_(std::move(environment)), subscriptions_(std::make_unique<Subscriptions>()) {}

// Defined here because the unique_ptr needs the complete Subscriptions type, which the header only
// declares.
InterstitialMechanism::~InterstitialMechanism() = default;

void InterstitialMechanism::Initialize() {
    const auto remote = environment_.remoteConfig();
    // A configuration that is already loaded is read at once; the subscription below handles later
    // loads.
    if (remote && remote->IsRemoteConfigLoaded()) GetConfiguration();
    if (remote) {
        subscriptions_->remoteConfigLoaded = remote->RemoteConfigLoadingSucceeded().Subscribe(
            [this](const Halvoran::Firebase::RemoteConfigEntries&) { GetConfiguration(); });
    }
    subscriptions_->willDeinitialize = environment_.coreWillDeinitialize().Subscribe([this] { DeinitializeCrossPromo(); });
}

void InterstitialMechanism::SetAdsProvider(ComponentHandle<IAdsProvider> provider) {
    // An empty handle is ignored without setting providerSet_, so a real provider can still be set
    // afterwards.
    if (providerSet_ || !provider) return;
    providerSet_ = true;
    adsProvider_ = provider;
    auto& subscriptions = subscriptions_->provider;
    subscriptions.push_back(provider->EndOfAdEvent().Subscribe([this] { Close(true, "provider"); }));
    subscriptions.push_back(provider->InterstitialClickedEvent().Subscribe([this] { click_.Invoke(); }));
    subscriptions.push_back(
        provider->InterstitialDisplayEvent().Subscribe([this](const std::string& placement) { display_.Invoke(placement); }));
    subscriptions.push_back(provider->AdFailEvent().Subscribe([this] { Close(false, "provider"); }));
}

void InterstitialMechanism::GetConfiguration(const Halvoran::OrderedMap<std::string, std::string>&) {
    // Exact: "true" does not count.
    if (environment_.parameter(PossibleFirstKey) == "TRUE") firstNonCPFired_ = true;
    const std::string interval = environment_.parameter(IntervalKey);
    // An empty value keeps the interval from an earlier read.
    if (interval.empty()) return;
    std::int32_t parsed = 0;
    if (!Halvoran::Text::TryParseInt32(interval, parsed)) {
        // Zero, unlike a negative interval, still lets cross-promotion step in when the provider
        // has nothing; it only removes the regular turn.
        cpInterstitialInterval_ = 0;
        return;
    }
    cpInterstitialInterval_ = parsed;
    if (cpInterstitialInterval_ > 0 && !cpInterstitial_ && firstNonCPFired_) LoadCpInterstitial();
}

// --- Requests -----------------------------------------------------------------------------------

void InterstitialMechanism::ShowInterstitial(const std::string& placement) {
    // A second show while one is up would share the first one's outcome; it fails on its own.
    if (requestOpen_) {
        Log::WarningFormat("InterstitialMechanism :: ShowInterstitial :: {0} :: an interstitial is already up; this "
                           "request fails",
                           placement);
        // Raises the event directly, since Close would settle the first request, which is still
        // open.
        endOfFrame_.Defer([this] { fail_.Invoke(); });
        return;
    }
    lastPlacement_ = placement;
    // Set before any ad is shown, so that an outcome raised from inside the show call is accepted
    // by Close.
    requestOpen_ = true;

    // With an interval of 3, two provider ads bring the counter to 2, and the third request has 2
    // + 1 >= 3 and tries cross-promotion. If no such ad can be had, the provider is asked instead
    // and the counter keeps its value, so the next request tries again.
    if (cpInterstitialInterval_ > 0 && normalAdsCounter_ + 1 >= cpInterstitialInterval_ && TakeOrLoadCpInterstitial()) {
        firstNonCPFired_ = true;
        ShowCpInterstitial();
        return;
    }
    if (adsProvider_ && adsProvider_->IsInterstitialReady(placement)) {
        ++normalAdsCounter_;
        adsProvider_->ShowAdWithLocation(placement);
        return;
    }
    if (cpInterstitialInterval_ < 0 || !TakeOrLoadCpInterstitial()) {
        // The request stays open until the frame ends, so another show asked for before then is
        // refused.
        endOfFrame_.Defer([this] { Close(false, "mechanism"); });
        return;
    }
    ShowCpInterstitial();
}

bool InterstitialMechanism::IsInterstitialReady(const std::string& placement) {
    if (adsProvider_ && adsProvider_->IsInterstitialReady(placement)) return true;
    if (!firstNonCPFired_) return false;
    // This query can load and keep an ad as a side effect.
    return TakeOrLoadCpInterstitial();
}

bool InterstitialMechanism::IsCpInterstitalReady() { return TakeOrLoadCpInterstitial(); }

void InterstitialMechanism::StartCachingInterstitial() {
    if (adsProvider_) adsProvider_->StartCachingInterstitial();
}

void InterstitialMechanism::Close(bool closed, std::string_view source) {
    if (!requestOpen_) {
        Log::WarningFormat("InterstitialMechanism :: {0} :: the {1} closed an interstitial that was already settled; "
                           "dropped",
                           closed ? "InterstitialCloseEvent" : "InterstitialFailEvent", source);
        return;
    }
    // Cleared before the events are raised, so a listener may ask for the next interstitial from
    // its handler.
    requestOpen_ = false;
    if (!closed) {
        fail_.Invoke();
        return;
    }
    if (showBannerAgain_) {
        showBannerAgain_ = false;
        environment_.showBanner();
    }
    close_.Invoke();
}

// --- The cross-promotion interstitial ----------------------------------------------------------

void InterstitialMechanism::LoadCpInterstitial() {
    // A second load while an ad is held would mix the subscriptions of two ads in one list.
    if (cpInterstitialInterval_ < 0 || cpInterstitial_) return;
    auto ad = environment_.crossPromoAd();
    if (!ad) return;
    cpInterstitial_ = std::move(ad);
    auto& subscriptions = subscriptions_->cpInterstitial;
    subscriptions.push_back(cpInterstitial_->Clicked().Subscribe([this] { click_.Invoke(); }));
    subscriptions.push_back(cpInterstitial_->Shown().Subscribe([this] { OnCpDisplay(); }));
    // The ad is captured when the event arrives, which keeps it alive until the frame ends and
    // lets OnCpSettled tell it from a newer one.
    subscriptions.push_back(cpInterstitial_->Hidden().Subscribe(
        [this] { endOfFrame_.Defer([this, ad = cpInterstitial_] { OnCpSettled(ad, true); }); }));
    subscriptions.push_back(cpInterstitial_->ShowFailed().Subscribe(
        [this] { endOfFrame_.Defer([this, ad = cpInterstitial_] { OnCpSettled(ad, false); }); }));
}

bool InterstitialMechanism::TakeOrLoadCpInterstitial() {
    if (!cpInterstitial_) LoadCpInterstitial();
    return cpInterstitial_ != nullptr;
}

void InterstitialMechanism::ShowCpInterstitial() {
    normalAdsCounter_ = 0;
    // Recorded before Show, so that taking the ad down from then on also ends its request.
    cpShowing_ = cpInterstitial_;
    cpInterstitial_->Show();
}

void InterstitialMechanism::OnCpDisplay() {
    // Only a banner that was up is marked for return, so Close does not show one that nobody had
    // on screen.
    if (environment_.bannerOnScreen()) {
        environment_.hideBanner();
        showBannerAgain_ = true;
    }
    display_.Invoke(lastPlacement_);
}

void InterstitialMechanism::OnCpSettled(const std::shared_ptr<Halvoran::CrossPromo::IAd>& ad, bool closed) {
    // Cleared first, or DestroyCpInterstitial would take the ad for one still on screen and queue
    // another closing.
    if (cpShowing_ == ad) cpShowing_ = nullptr;
    // The next request loads a fresh ad; a second outcome of one already dropped leaves it be.
    if (ad && cpInterstitial_ == ad) DestroyCpInterstitial();
    Close(closed, "cross-promotion ad");
}

void InterstitialMechanism::DestroyCpInterstitial() {
    if (!cpInterstitial_) return;
    // Unsubscribing before Destroy keeps events raised during the teardown from being taken for
    // outcomes.
    subscriptions_->cpInterstitial.clear();
    const auto ad = std::exchange(cpInterstitial_, nullptr);
    ad->Destroy();
    // An ad taken down while it was on screen reports nothing more: its request ends as closed.
    if (cpShowing_ == ad) {
        cpShowing_ = nullptr;
        // Ending as closed also brings back a banner that OnCpDisplay took down.
        endOfFrame_.Defer([this] { Close(true, "mechanism"); });
    }
}

// An empty set replaces the old one, which drops every subscription while the pointer stays valid
// for later calls.
void InterstitialMechanism::OnDestroy() { subscriptions_ = std::make_unique<Subscriptions>(); }

}  // namespace Tarvosk::Quillora
