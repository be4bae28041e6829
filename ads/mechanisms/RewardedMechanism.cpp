/*
 * Each rewarded video request is served by the mediation provider or a cross-promotion ad and ends
 * as a success, a cancel or a failure. ShowRewarded opens the request and picks the source, and
 * Close turns the first outcome into its event and drops outcomes that find no request open.
 * Provider outcomes go to Close at once; those of a cross-promotion ad wait for the end of the
 * frame, where a hidden ad is also asked whether it paid. A settled cross-promotion ad is
 * destroyed and a fresh one loaded in its place. Initialize and SetAdsProvider make the
 * connections that feed this flow.
 */
#include "ads/mechanisms/RewardedMechanism.h"

#include <utility>

#include "base/text/NumberParser.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/logging/Log.h"
#include "ads/crosspromo/IAd.h"

namespace Tarvosk::Quillora {

using Halvoran::Log;

// Held in groups so that replacing a cross-promotion ad can drop its subscriptions without
// touching the provider's.
struct RewardedMechanism::Subscriptions {
    Halvoran::ScopedSubscription remoteConfigLoaded;
    Halvoran::ScopedSubscription willDeinitialize;
    std::vector<Halvoran::ScopedSubscription> provider;
    std::vector<Halvoran::ScopedSubscription> cpRewarded;
};

RewardedMechanism::RewardedMechanism(Environment environment)
    : environment_(std::move(environment)), subscriptions_(std::make_unique<Subscriptions>()) {}

// The unique_ptr member needs the complete Subscriptions type, so the destructor cannot be
// defaulted in a place that only sees its declaration.
RewardedMechanism::~RewardedMechanism() = default;

void RewardedMechanism::Initialize() {
    const auto remote = environment_.remoteConfig();
    // Covers a configuration loaded before this call; each later successful load reads the
    // parameters again.
    if (remote && remote->IsRemoteConfigLoaded()) GetConfiguration();
    if (remote) {
        subscriptions_->remoteConfigLoaded = remote->RemoteConfigLoadingSucceeded().Subscribe(
            [this](const Halvoran::Firebase::RemoteConfigEntries&) { GetConfiguration(); });
    }
    subscriptions_->willDeinitialize = environment_.coreWillDeinitialize().Subscribe([this] { DeinitializeCrossPromo(); });
}

void RewardedMechanism::SetAdsProvider(ComponentHandle<IAdsProvider> provider) {
    // Only a valid handle uses up the single chance to set a provider, so its events are never
    // subscribed twice.
    if (providerSet_ || !provider) return;
    providerSet_ = true;
    adsProvider_ = provider;
    auto& subscriptions = subscriptions_->provider;
    subscriptions.push_back(provider->VideoCachedSuccessfulEvent().Subscribe([this] { OnVideoCachedSuccessfulEvent(); }));
    subscriptions.push_back(
        provider->VideoDisplayEvent().Subscribe([this](const std::string& placement) { OnVideoDisplayEvent(placement); }));
    // Success, failure and cancel pass through Close and need an open request, whereas cached,
    // display and click events are forwarded whatever the state.
    subscriptions.push_back(provider->VideoSuccessEvent().Subscribe([this] { Close(Closing::Success, "provider"); }));
    subscriptions.push_back(provider->VideoFailEvent().Subscribe(
        [this](const std::string& placement) { Close(Closing::Fail, "provider", placement); }));
    subscriptions.push_back(provider->VideoCanceledEvent().Subscribe([this] { Close(Closing::Canceled, "provider"); }));
    subscriptions.push_back(provider->VideoClickEvent().Subscribe([this] { OnVideoClickEvent(); }));
}

// --- Configuration ------------------------------------------------------------------------------

void RewardedMechanism::GetConfiguration(const Halvoran::OrderedMap<std::string, std::string>&) {
    // Exact: "true" does not count.
    if (environment_.parameter(PossibleFirstKey) == "TRUE") firstNonCPFired_ = true;
    const std::string interval = environment_.parameter(IntervalKey);
    // A missing value leaves the current interval in force.
    if (interval.empty()) return;
    std::int32_t parsed = 0;
    if (!Halvoran::Text::TryParseInt32(interval, parsed)) {
        // Text that is not a number ends the regular cross-promotion turns, but zero still allows
        // an ad when the provider has no video.
        cpRewardedInterval_ = 0;
        return;
    }
    cpRewardedInterval_ = parsed;
    // Loads ahead of the first turn, but only with a positive interval and once firstNonCPFired_
    // is set.
    if (cpRewardedInterval_ > 0 && !cpRewarded_ && firstNonCPFired_) LoadCpRewarded();
}

// --- Requests -----------------------------------------------------------------------------------

void RewardedMechanism::ShowRewarded(const std::string& placement) {
    // A second show while one is up would take over the first one's outcome; it fails on its own.
    if (requestOpen_) {
        Log::WarningFormat("RewardedMechanism :: ShowRewarded :: {0} :: a video is already up; this request fails",
                           placement);
        // Bypasses Close, which would settle the request already under way. The placement is
        // copied because the caller's string may be gone by the end of the frame.
        endOfFrame_.Defer([this, placement] { OnVideoFailEvent(placement); });
        return;
    }
    lastPlacement_ = placement;
    requestOpen_ = true;

    // With an interval of 2, the first request has 0 + 1 < 2 and goes to the provider, raising the
    // counter to 1; the second has 1 + 1 >= 2 and tries cross-promotion. An interval of 1 tries it
    // on every request.
    if (cpRewardedInterval_ > 0 && normalAdsCounter_ + 1 >= cpRewardedInterval_ && TakeOrLoadCpRewarded()) {
        ShowCpRewarded();
        return;
    }
    if (!adsProvider_ || !adsProvider_->IsVideoAvailable(placement)) {
        // Cross-promotion also stands in for a missing provider video outside its turn, unless the
        // interval is negative.
        if (cpRewardedInterval_ >= 0 && TakeOrLoadCpRewarded()) {
            ShowCpRewarded();
            return;
        }
        // A refused second show does not touch lastPlacement_, so the failure still names the
        // placement of this request.
        endOfFrame_.Defer([this] { Close(Closing::Fail, "mechanism", lastPlacement_); });
        return;
    }
    // From the first provider video on, IsRewardedReady may count cross-promotion ads and
    // GetConfiguration may load one ahead.
    firstNonCPFired_ = true;
    ++normalAdsCounter_;
    adsProvider_->ShowVideo(placement);
}

bool RewardedMechanism::IsRewardedReady(const std::string& placement, bool withCP) {
    if (adsProvider_ && adsProvider_->IsVideoAvailable(placement)) return true;
    if (!firstNonCPFired_) return false;
    // Without withCP nothing is loaded, yet an ad that is already held still counts as ready.
    if (withCP && !cpRewarded_) LoadCpRewarded();
    return cpRewarded_ != nullptr;
}

// Asks about cross-promotion alone, regardless of firstNonCPFired_, and may load an ad to answer.
bool RewardedMechanism::IsCpRewardedReady() { return TakeOrLoadCpRewarded(); }

bool RewardedMechanism::IsRewardedShowed() { return adsProvider_ && adsProvider_->IsVideoShowed(); }

// The placement matters only for a failure, as the success and cancel events carry none.
void RewardedMechanism::Close(Closing closing, std::string_view source, const std::string& placement) {
    if (!requestOpen_) {
        const std::string_view name = closing == Closing::Success    ? "VideoSuccessEvent"
                                      : closing == Closing::Canceled ? "VideoCanceledEvent"
                                                                     : "VideoFailEvent";
        Log::WarningFormat("RewardedMechanism :: {0} :: the {1} closed a video that was already settled; dropped",
                           name, source);
        return;
    }
    // Cleared before the event goes out, so a show asked for by a listener is not refused as a
    // second one.
    requestOpen_ = false;
    switch (closing) {
        case Closing::Success: OnVideoSuccessEvent(); break;
        case Closing::Canceled: OnVideoCanceledEvent(); break;
        case Closing::Fail: OnVideoFailEvent(placement); break;
    }
}

// --- The cross-promotion video -------------------------------------------------------------------

void RewardedMechanism::LoadCpRewarded() {
    // Holding one ad at a time keeps the subscription list tied to that ad; a negative interval
    // prevents loading altogether.
    if (cpRewardedInterval_ < 0 || cpRewarded_) return;
    auto ad = environment_.crossPromoAd();
    if (!ad) return;
    cpRewarded_ = std::move(ad);
    auto& subscriptions = subscriptions_->cpRewarded;
    subscriptions.push_back(cpRewarded_->Clicked().Subscribe([this] { OnVideoClickEvent(); }));
    subscriptions.push_back(cpRewarded_->Shown().Subscribe([this] { OnCpShown(); }));
    subscriptions.push_back(cpRewarded_->Hidden().Subscribe([this] { OnCpHidden(); }));
    subscriptions.push_back(cpRewarded_->ShowFailed().Subscribe([this] { OnCpShowFailed(); }));
}

bool RewardedMechanism::TakeOrLoadCpRewarded() {
    if (!cpRewarded_) LoadCpRewarded();
    return cpRewarded_ != nullptr;
}

void RewardedMechanism::ShowCpRewarded() {
    normalAdsCounter_ = 0;
    // Marks the ad as the one serving the request, which DestroyCpRewarded needs to know if it is
    // taken down before it settles.
    cpShowing_ = cpRewarded_;
    cpRewarded_->Show();
}

void RewardedMechanism::OnCpShown() { OnVideoDisplayEvent(lastPlacement_); }

void RewardedMechanism::OnCpHidden() {
    // The reward is read when the frame ends, after the ad has settled it.
    endOfFrame_.Defer([this, ad = cpRewarded_] {
        const bool granted = ad && environment_.grantReward(*ad);
        Close(granted ? Closing::Success : Closing::Canceled, "cross-promotion ad");
        ReplaceCpRewarded(ad);
    });
}

void RewardedMechanism::OnCpShowFailed() {
    // The captured pointer keeps the ad alive until the queue runs and identifies it even if
    // another ad is held by then.
    endOfFrame_.Defer([this, ad = cpRewarded_] {
        Close(Closing::Fail, "cross-promotion ad", lastPlacement_);
        ReplaceCpRewarded(ad);
    });
}

void RewardedMechanism::ReplaceCpRewarded(const std::shared_ptr<Halvoran::CrossPromo::IAd>& settled) {
    // Must come before the destroy below, which would otherwise queue a cancel as if the ad were
    // still on screen.
    if (cpShowing_ == settled) cpShowing_ = nullptr;
    // A second outcome of an ad already replaced leaves the fresh one alone.
    if (!settled || cpRewarded_ != settled) return;
    // The old ad has to go first, because LoadCpRewarded does nothing while one is held. If no new
    // ad is available, the next request tries to load again.
    DestroyCpRewarded();
    LoadCpRewarded();
}

void RewardedMechanism::DestroyCpRewarded() {
    if (!cpRewarded_) return;
    // Subscriptions go before Destroy, so events raised during the teardown do not reach the
    // mechanism.
    subscriptions_->cpRewarded.clear();
    // The member is already null while Destroy runs, so a nested call returns at the check above.
    const auto ad = std::exchange(cpRewarded_, nullptr);
    ad->Destroy();
    // An ad taken down while it was on screen reports nothing more: its request ends unpaid.
    if (cpShowing_ == ad) {
        cpShowing_ = nullptr;
        endOfFrame_.Defer([this] { Close(Closing::Canceled, "mechanism"); });
    }
}

// --- Outcomes -----------------------------------------------------------------------------------

void RewardedMechanism::OnVideoCachedSuccessfulEvent() { videoCachedSuccessful_.Invoke(); }
void RewardedMechanism::OnVideoDisplayEvent(const std::string& placement) { videoDisplay_.Invoke(placement); }
void RewardedMechanism::OnVideoSuccessEvent() { videoSuccess_.Invoke(); }
// Reached through Close for the open request, and directly from ShowRewarded for a refused one.
void RewardedMechanism::OnVideoFailEvent(const std::string& placement) { videoFail_.Invoke(placement); }
void RewardedMechanism::OnVideoCanceledEvent() { videoCanceled_.Invoke(); }
void RewardedMechanism::OnVideoClickEvent() { videoClick_.Invoke(); }

// Swapping in an empty set releases all subscriptions and leaves subscriptions_ non-null for code
// that still uses it.
void RewardedMechanism::OnDestroy() { subscriptions_ = std::make_unique<Subscriptions>(); }

}  // namespace Tarvosk::Quillora
