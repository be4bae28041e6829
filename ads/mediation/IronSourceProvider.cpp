/*
 * Runs the ad formats as small state machines over flags that public methods set and the service's
 * callbacks clear. Initialize hands over segment, consent and metadata and binds the callbacks
 * before it starts the service; until the completion callback sets ironSourceInitialized_, nothing
 * is loaded or shown, though a banner request keeps retrying. The interstitial and video show
 * methods remember the placement and mark the ad as on screen; the closing or failing callback
 * clears that mark and leads to the outcome event. Retries, the reward settle and events put off
 * by a frame run as routines on this component.
 */
#include "ads/mediation/IronSourceProvider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include "ads/mediation/IronSourceAdQuality.h"
#include "framework/firebase/IFirebase.h"
#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemInfo.h"
#include "platform/mediation/IronSource.h"
#include "services/consent/IConsentService.h"

namespace Tarvosk::Quillora {

using Halvoran::Log;
using Halvoran::Routine;
using Mediation::IronSource;

namespace {

// The provider only reads these three stored values: the first goes into the segment, and a 1 in
// either of the others marks the player as paying.
constexpr std::string_view AdSourceKey = "QLSDK_ad_source";
constexpr std::string_view HavePurchaseKey = "QL_HAVE_PURCHASE";
constexpr std::string_view HaveSubscriptionKey = "QL_HAVE_SUBSCRIPTION";
constexpr std::string_view ApplicationKeyParameter = "IronSource_id";
constexpr std::string_view TestSuiteParameter = "IS_TEST_SUITE_ON";
constexpr std::string_view DisableImpressionDataParameter = "QLSDK_DISABLE_SENDING_IMPRESSION_DATA_IS";

// Changes only a to z, whatever the locale; the unsigned char parameter keeps bytes above 127 from
// turning negative.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return text;
}

// A key not stored yet counts as 0, and a negative amount takes back an earlier count, as a failed
// video show does.
void AddToPreference(std::string_view key, int amount) {
    Engine::PlayerPrefs::SetInt(key, Engine::PlayerPrefs::GetInt(key, 0) + amount);
}

// The visitor hands each field's value to ImpressionValue in the type the variant holds, so
// nothing is turned into text here.
ImpressionRecord ToRecord(const Mediation::ImpressionFields& data) {
    ImpressionRecord record;
    for (const auto& [key, value] : data)
        std::visit([&record, &key](const auto& item) { record.Set(key, ImpressionValue(item)); }, value);
    return record;
}

}  // namespace

IronSourceProvider::IronSourceProvider(Environment environment) : environment_(std::move(environment)) {
    if (!environment_.clock) environment_.clock = Halvoran::WaitClock::Steady();
    // Must follow the fallback above, since without a clock Now() would be called on null.
    // RealTime counts from this moment.
    startTime_ = environment_.clock->Now();
}

IronSourceProvider::~IronSourceProvider() = default;

double IronSourceProvider::RealTime() const {
    return std::chrono::duration<double>(environment_.clock->Now() - startTime_).count();
}

// Doubles the pause with every second failure: attempt 1 gives about 1.4 s, 2 gives 2 s, 4 gives 4
// s, and from attempt 12 on (2^6) the cap of 64 s holds.
double IronSourceProvider::InterstitialRetryDelay(float attempt) {
    return std::min(std::pow(2.0, static_cast<double>(attempt) * 0.5), MaxInterstitialRetrySeconds);
}

// Only logs: callers go on whatever the answer. An absent consent service counts as not granted.
void IronSourceProvider::WarnAdvertisingIdentifierConsent() const {
    const auto consent = environment_.consentService();
    if (!consent ||
        consent->GetConsentStatus(Halvoran::Consent::ConsentType::AdvertisingIdentifier) !=
            Halvoran::Consent::ConsentStatus::Granted)
        Log::Warning("Advertising identifier consent not granted!");
}

// --- Initialization --------------------------------------------------------------------------------

void IronSourceProvider::Initialize(bool autoCacheInterstitial) {
    Log::Info("START Init IronSource");
    // Kept for CompleteIronSourceInitialization, because LoadInterstitial does nothing before the
    // service is up.
    interstitialCaching_ = autoCacheInterstitial;
    // Read through localParameter, so a remote value does not replace the application key.
    const std::string appKey = environment_.localParameter(ApplicationKeyParameter);
    IronSourceAdQuality::Start(appKey);
    // Made before the callbacks are bound, so that the first impression already finds its tracker.
    impressionTracker_ = environment_.startImpressionTracker(GetGameObject());
    SendSegment();
    IronSource::SetClientSideCallbacks(true);
    // Bound before Init, so that the completion callback, which opens up all loading, cannot be
    // missed.
    BindEvents();
    isBannerVisible_ = false;
    bannerShowed_ = false;
    isBannerCaching_ = false;
    initializeCalled_ = true;
    // Passes on the decision stored by an earlier SetConsent. Without one, consent_ is still false
    // and the service starts with do_not_sell set to "true".
    ChangeConsent(consent_);
    IronSource::SetUserId(environment_.attributionDeviceId());
    if (UpperCase(environment_.parameter(TestSuiteParameter)) == "TRUE") IronSource::SetMetaData("is_test_suite", "enable");
    IronSource::ShouldTrackNetworkState(true);
    IronSource::Init(appKey);
    Log::Info("END Init IronSource");
}

void IronSourceProvider::SendSegment() {
    Mediation::Segment segment;
    // Up to three custom pairs; a pair goes in only when both its name and its value are
    // non-empty, so a half-filled one is skipped.
    for (const char* n : {"1", "2", "3"}) {
        const std::string name = environment_.parameter(std::string(CustomSegmentNamePrefix) + n);
        const std::string value = environment_.parameter(std::string(CustomSegmentValuePrefix) + n);
        if (!name.empty() && !value.empty()) segment.customs.Set(name, value);
    }
    segment.customs.Set("RAMMemory", std::to_string(Engine::SystemInfo::SystemMemorySize()));
    if (Engine::PlayerPrefs::HasKey(AdSourceKey)) {
        std::string source = Engine::PlayerPrefs::GetString(AdSourceKey);
        // Strips the separators, so "my-ad_net 1" is sent as "myadnet1".
        std::erase_if(source, [](char c) { return c == '-' || c == '_' || c == ' '; });
        segment.customs.Set("AdSource", source);
    }
    if (Engine::PlayerPrefs::GetInt(HavePurchaseKey, 0) == 1 || Engine::PlayerPrefs::GetInt(HaveSubscriptionKey, 0) == 1)
        segment.isPaying = 1;
    // Subscribed before SetSegment, so the answer finds a listener. It is held outside
    // librarySubscriptions_ because BindEvents, which runs right after, clears that list and would
    // end it.
    segmentSubscription_ = IronSource::Events().SegmentReceived.Subscribe(
        [](const std::string& answer) { Log::InfoFormat("IronSourceProvider :: onSegmentReceivedEvent :: {0}", answer); });
    IronSource::SetSegment(segment);
}

void IronSourceProvider::BindEvents() {
    auto& events = IronSource::Events();
    // Drops the handlers of an earlier Initialize; otherwise a second call would leave two sets
    // bound and raise every event twice.
    librarySubscriptions_.clear();
    auto bind = [this](auto& event, auto handler) { librarySubscriptions_.push_back(event.Subscribe(std::move(handler))); };

    bind(events.SdkInitializationCompleted, [this] { CompleteIronSourceInitialization(); });

    bind(events.InterstitialAdReady, [this] { OnInterstitialReady(); });
    bind(events.InterstitialAdLoadFailed, [this](const Mediation::ErrorInfo&) { OnInterstitialLoadFailed(); });
    // The callback carries no placement, so the one remembered by ShowAdWithLocation is reported.
    bind(events.InterstitialAdOpened, [this] { interstitialDisplayEvent_.Invoke(lastInterstitialPlacement_); });
    bind(events.InterstitialAdShowSucceeded, [] { Log::Info("IronSourceProvider :: OnInterstitialAdShowSucceeded"); });
    bind(events.InterstitialAdShowFailed, [this](const Mediation::ErrorInfo&) { OnInterstitialShowFailed(); });
    bind(events.InterstitialAdClicked, [this] {
        Log::Info("IronSourceProvider :: OnInterstitialAdClicked");
        interstitialClickedEvent_.Invoke();
    });
    bind(events.InterstitialAdClosed, [this] { OnInterstitialClosed(); });

    bind(events.RewardedVideoAdOpened, [this] {
        Log::Info("IronSourceProvider :: RewardedVideoAdOpenedEvent");
        OnVideoDisplayEvent();
    });
    bind(events.RewardedVideoAdRewarded, [this](const Mediation::Placement& placement) {
        // The outcome of a closed video is decided when its settle ends; a reward after that
        // would be paid by nobody, so it is not taken for the next video either.
        if (!isVideoShowed_ && !rewardSettling_) {
            Log::WarningFormat("IronSourceProvider :: RewardedVideoAdRewardedEvent :: {0} arrived after the video was "
                               "settled; no reward is given",
                               placement.rewardName);
            return;
        }
        Log::InfoFormat("IronSourceProvider :: RewardedVideoAdRewardedEvent :: {0}", placement.rewardName);
        // Only noted here; the settle started by the close turns it into success or cancel. The
        // reward may therefore come before the close or up to RewardSettleSeconds after it.
        wasRewarded_ = true;
    });
    bind(events.RewardedVideoAdClosed, [this] { OnRewardedVideoClosed(); });
    bind(events.RewardedVideoAdShowFailed, [this](const Mediation::ErrorInfo&) { OnRewardedVideoShowFailed(); });
    bind(events.RewardedVideoAvailabilityChanged, [this](bool available) { OnRewardedVideoAvailabilityChanged(available); });
    bind(events.RewardedVideoAdStarted, [] { Log::Info("IronSourceProvider :: VideoStartEvent"); });
    bind(events.RewardedVideoAdEnded, [] { Log::Info("IronSourceProvider :: VideoEndEvent"); });

    bind(events.BannerAdLoaded, [this] { OnBannerLoaded(); });
    bind(events.BannerAdLoadFailed, [this](const Mediation::ErrorInfo&) { OnBannerLoadFailed(); });
    bind(events.BannerAdClicked, [this] { clickOnBannerEvent_.Invoke(std::string(AdMediationName)); });

    // The only callback that may come from another thread: it is carried to the main thread
    // whole, and the provider's lifetime is checked there.
    auto onMainThread = guard_.Guard([this](const Mediation::ImpressionData& impression) { ReportImpression(impression); });
    librarySubscriptions_.push_back(IronSource::AddImpressionDataReadyListener(
        [onMainThread](const Mediation::ImpressionData& impression) mutable {
            if (Halvoran::Utility::ThreadUtility::IsMainThread()) {
                onMainThread(impression);
                return;
            }
            // The impression is captured by value, since the reference given to this callback need
            // not outlive it, while the main thread runs the action later.
            Halvoran::Utility::ThreadUtility::ExecuteOnMainThread(
                [onMainThread, impression]() mutable { onMainThread(impression); });
        }));
}

void IronSourceProvider::CompleteIronSourceInitialization() {
    Log::Info("IronSourceProvider :: CompleteIronSourceInitialization");
    // Opens the gate that the load and show methods check; it is not closed again here.
    ironSourceInitialized_ = true;
    if (interstitialCaching_) StartRoutine(AfterOneFrame([this] { LoadInterstitial(); }));
}

// --- Consent ---------------------------------------------------------------------------------------

void IronSourceProvider::SetConsent(bool consent) {
    consent_ = consent;
    // Every later decision reaches the service, not only the one it was started with.
    if (initializeCalled_) ChangeConsent(consent);
}

// Consent reaches the service in two forms, the second inverted: consent true gives do_not_sell
// "false", and consent false gives "true".
void IronSourceProvider::ChangeConsent(bool consent) {
    if (consent) SetFacebookCcpa();
    consent_ = consent;
    IronSourceAdQuality::SetUserConsent(consent);
    IronSource::SetConsent(consent);
    IronSource::SetMetaData("do_not_sell", consent ? "false" : "true");
}

// An empty option list tells Facebook's ad library not to apply limited data use, which is why
// ChangeConsent calls this only when consent is given.
void IronSourceProvider::SetFacebookCcpa() { Mediation::AdSettings::SetDataProcessingOptions({}, 0, 0); }

void IronSourceProvider::OnApplicationPause(bool paused) { IronSource::OnApplicationPause(paused); }

// --- Interstitials ---------------------------------------------------------------------------------

void IronSourceProvider::StartCachingInterstitial() {
    WarnAdvertisingIdentifierConsent();
    // A loaded interstitial is kept. LoadInterstitial itself makes sure that the service is up and
    // no load is pending.
    if (!IronSource::IsInterstitialReady()) LoadInterstitial();
}

// Asking also expires the guard, so a load whose answer never comes cannot block later ones. A
// load begun at 10.0 s still counts at 14.9 s; at 15.0 s the flag is cleared and a new load may
// start.
bool IronSourceProvider::IsInterstitialStillCaching() {
    if (whileCachingInterstitial_ && RealTime() - lastInterstitialCacheTime_ >= ResetAdsCacheTime)
        whileCachingInterstitial_ = false;
    return whileCachingInterstitial_;
}

void IronSourceProvider::LoadInterstitial() {
    if (!ironSourceInitialized_) return;
    WarnAdvertisingIdentifierConsent();
    if (IsInterstitialStillCaching()) return;
    Log::Info("IronSourceProvider :: LoadInterstitial");
    getInterstitialRequestEvent_.Invoke();
    // Flag and time are set before the service is called, so a callback raised within that call
    // clears the flag instead of having its result overwritten.
    whileCachingInterstitial_ = true;
    lastInterstitialCacheTime_ = RealTime();
    IronSource::LoadInterstitial();
}

// More than a query: when nothing is loaded it starts a load. A loaded ad with a capped placement
// returns false without a load, because the ad is still there for another placement.
bool IronSourceProvider::IsInterstitialReady(const std::string& placement) {
    if (!ironSourceInitialized_) return false;
    WarnAdvertisingIdentifierConsent();
    const bool ready = IronSource::IsInterstitialReady();
    if (ready && !IronSource::IsInterstitialPlacementCapped(placement)) return true;
    if (!ready) LoadInterstitial();
    return false;
}

void IronSourceProvider::ShowAdWithLocation(const std::string& placement) {
    if (!ironSourceInitialized_) return;
    WarnAdvertisingIdentifierConsent();
    if (isAdShow_) return;
    if (!IronSource::IsInterstitialPlacementCapped(placement) && IronSource::IsInterstitialReady()) {
        // Both are set before the show call, because the opened callback reads the placement and
        // the closed and failed callbacks are ignored while isAdShow_ is false.
        lastInterstitialPlacement_ = placement;
        isAdShow_ = true;
        IronSource::ShowInterstitial(placement);
        return;
    }
    LoadInterstitial();
}

void IronSourceProvider::OnInterstitialReady() {
    // Success ends the run of failures, so the next failure starts again from the shortest pause.
    retryInterstitialAttempt_ = 0;
    whileCachingInterstitial_ = false;
    interstitialCachedSuccessfulEvent_.Invoke();
}

void IronSourceProvider::OnInterstitialLoadFailed() {
    // Cleared before the retry is planned; otherwise LoadInterstitial would take the failed load
    // as still pending and return.
    whileCachingInterstitial_ = false;
    interstitialCachedFailEvent_.Invoke();
    retryInterstitialAttempt_ += 1;
    // Counted first, so the first failure waits 2^0.5 s, not 1 s. If another load is pending when
    // the pause ends, the retry gives way to it.
    StartRoutine(AfterRealSeconds(InterstitialRetryDelay(retryInterstitialAttempt_), [this] { LoadInterstitial(); }));
}

void IronSourceProvider::OnInterstitialClosed() {
    Log::Info("IronSourceProvider :: OnInterstitialAdClosed");
    // A close without a show of ours is ignored, so one show raises at most one of EndOfAdEvent
    // and AdFailEvent.
    if (!isAdShow_) return;
    // Cleared before the event, so that a handler may show the next interstitial at once.
    isAdShow_ = false;
    endOfAdEvent_.Invoke();
    LoadInterstitial();
}

void IronSourceProvider::OnInterstitialShowFailed() {
    if (!isAdShow_) return;
    isAdShow_ = false;
    adFailEvent_.Invoke();
    LoadInterstitial();
}

// --- Rewarded videos -------------------------------------------------------------------------------

bool IronSourceProvider::IsVideoAvailable(const std::string& placement) {
    // The service is asked only after its initialization; before that the answer is false.
    return ironSourceInitialized_ && IronSource::IsRewardedVideoAvailable() &&
           !IronSource::IsRewardedVideoPlacementCapped(placement);
}

void IronSourceProvider::ShowVideo(const std::string& placement) {
    if (!ironSourceInitialized_) return;
    WarnAdvertisingIdentifierConsent();
    Log::InfoFormat("IronSourceProvider :: ShowVideoForCoin :: {0}", placement);
    lastRewardedPlacement_ = placement;
    if (IsVideoAvailable(placement)) {
        isVideoShowed_ = true;
        OnGetVideoRequestEvent();
        // Forgets the previous video's reward. It has to happen before the show call, after which
        // a new reward may arrive.
        wasRewarded_ = false;
        // Counted before the outcome is known; OnRewardedVideoShowFailed takes it back.
        AddToPreference(ShowedVideoKey, 1);
        IronSource::ShowRewardedVideo(placement);
        Log::Info("IronSourceProvider :: showRewardedVideo OK");
        return;
    }
    Log::Info("IronSourceProvider :: showRewardedVideo FAIL");
    // Put off by a frame, so the caller has returned from ShowVideo before the failure reaches its
    // handlers.
    StartRoutine(AfterOneFrame([this] { videoFailEvent_.Invoke(lastRewardedPlacement_); }));
}

void IronSourceProvider::OnRewardedVideoClosed() {
    Log::Info("IronSourceProvider :: RewardedVideoAdClosedEvent");
    // IsVideoShowed turns false at once, while rewardSettling_ keeps the reward callback
    // accepting. With a settle of 1 s, a reward 0.4 s after the close leads to VideoSuccessEvent,
    // and one after 1.5 s is refused.
    isVideoShowed_ = false;
    rewardSettling_ = true;
    // A reward reported shortly after the close still counts.
    StartRoutine(AfterRealSeconds(RewardSettleSeconds, [this] {
        rewardSettling_ = false;
        if (wasRewarded_) {
            videoSuccessEvent_.Invoke();
            return;
        }
        // Only a closed video without a reward counts as canceled; it stays in the showed count as
        // well.
        AddToPreference(CanceledVideoKey, 1);
        videoCanceledEvent_.Invoke();
    }));
}

void IronSourceProvider::OnRewardedVideoShowFailed() {
    Log::Info("IronSourceProvider :: VideoFailEvent");
    isVideoShowed_ = false;
    // The event comes a frame later, by which time the count below is corrected: 5 videos become 6
    // in ShowVideo and 5 again here.
    StartRoutine(AfterOneFrame([this] { videoFailEvent_.Invoke(lastRewardedPlacement_); }));
    AddToPreference(ShowedVideoKey, -1);
}

void IronSourceProvider::OnRewardedVideoAvailabilityChanged(bool available) {
    Log::InfoFormat("IronSourceProvider :: VideoAvailabilityChangedEvent :: {0}", available ? "True" : "False");
    if (available) OnVideoCachedSuccessfulEvent();
    else OnVideoCachedFailEvent();
}

// --- Banner ----------------------------------------------------------------------------------------

bool IronSourceProvider::IsBannerStillCaching() {
    // Same expiry as for interstitials: after ResetAdsCacheTime seconds without an answer the
    // banner load no longer counts as pending.
    if (isBannerCaching_ && RealTime() - lastBannerCacheTime_ >= ResetAdsCacheTime) isBannerCaching_ = false;
    return isBannerCaching_;
}

void IronSourceProvider::ShowBanner() {
    WarnAdvertisingIdentifierConsent();
    if (IsBannerStillCaching()) return;
    // Records the wish for a banner, not its presence: the load callbacks read it to decide
    // whether to keep, hide or reload the banner.
    bannerShowed_ = true;
    // A banner that was loaded and then hidden is displayed again without a new load.
    if (isBannerCached_) {
        isBannerVisible_ = true;
        bannerShowEvent_.Invoke();
        IronSource::DisplayBanner();
        return;
    }
    LoadBanner();
}

void IronSourceProvider::LoadBanner() {
    if (!ironSourceInitialized_) {
        // One retry loop at a time, however often the banner is asked for meanwhile.
        if (!delayedBannerLoad_.IsRunning()) delayedBannerLoad_ = StartRoutine(DelayedBannerLoad());
        return;
    }
    isBannerCaching_ = true;
    // The old banner stops counting once a new load begins, so IsBannerShowed is false until the
    // service answers.
    isBannerCached_ = false;
    lastBannerCacheTime_ = RealTime();
    IronSource::LoadBanner(Mediation::BannerSize::Smart, Mediation::BannerPosition::Bottom);
}

// Waits a second, then calls LoadBanner, which starts the next wait while the service is still not
// up. If the service is ready after 2.5 s, the third try, at about 3 s, loads the banner.
Routine IronSourceProvider::DelayedBannerLoad() {
    co_await AfterRealSeconds(1.0, [] {});
    if (!isBannerCached_ && !isBannerCaching_) {
        // This routine is still running here, so its handle is emptied first; otherwise LoadBanner
        // would see a running loop and not start the next wait.
        delayedBannerLoad_ = {};
        LoadBanner();
    }
}

void IronSourceProvider::HideBanner() {
    // A load under way is not stopped; only the wish is withdrawn, and OnBannerLoaded hides the
    // banner when it arrives.
    if (isBannerCaching_) {
        bannerShowed_ = false;
        return;
    }
    if (isBannerCached_) HideLoadedBanner();
}

// isBannerCached_ stays true, so the next ShowBanner can display the same banner. The hide event
// follows a frame later.
void IronSourceProvider::HideLoadedBanner() {
    if (!ironSourceInitialized_) return;
    isBannerVisible_ = false;
    IronSource::HideBanner();
    StartRoutine(AfterOneFrame([this] {
        Log::Info("IronSourceProvider OnBannerHide");
        bannerHideEvent_.Invoke();
    }));
}

void IronSourceProvider::OnBannerLoaded() {
    bannerShowEvent_.Invoke();
    isBannerVisible_ = true;
    isBannerCached_ = true;
    isBannerCaching_ = false;
    // The wish may have been withdrawn during the load; then the fresh banner is hidden but kept
    // as cached.
    if (bannerShowed_) {
        bannerShowEvent_.Invoke();
        return;
    }
    isBannerVisible_ = false;
    HideLoadedBanner();
}

void IronSourceProvider::OnBannerLoadFailed() {
    IronSource::DestroyBanner();
    isBannerVisible_ = false;
    isBannerCached_ = false;
    isBannerCaching_ = false;
    bannerIsNotShownEvent_.Invoke();
    // Reloads only while a banner is still wanted, and in the next frame, so a load that fails at
    // once does not call back into itself.
    if (bannerShowed_) StartRoutine(AfterOneFrame([this] { LoadBanner(); }));
}

// --- Impressions -----------------------------------------------------------------------------------

void IronSourceProvider::ReportImpression(const Mediation::ImpressionData& impression) {
    // Without a revenue figure none of the three receivers hears of the impression.
    if (!impression.revenue) return;
    const double revenue = *impression.revenue;
    // The parameter silences the impression tracker alone, and only with the exact text "TRUE";
    // Firebase and the ad-revenue report still get the impression.
    if (environment_.parameter(DisableImpressionDataParameter) != "TRUE" && impressionTracker_)
        impressionTracker_(ToRecord(impression.allData), std::string(AdMediationName), revenue);
    if (const auto firebase = environment_.firebase()) {
        Halvoran::Firebase::FirebaseEventParameters parameters;
        parameters.Set("ad_platform", std::string("ironSource"));
        parameters.Set("ad_source", impression.adNetwork);
        parameters.Set("ad_format", impression.adUnit);
        parameters.Set("ad_unit_name", impression.placement);
        parameters.Set("currency", std::string("USD"));
        parameters.Set("value", revenue);
        firebase->LogEvent("ad_impression", parameters);
    }
    environment_.logAdRevenue(impression.adNetwork, revenue, impression.adUnit, impression.instanceName);
}

// --- Routines --------------------------------------------------------------------------------------

Routine IronSourceProvider::AfterOneFrame(std::function<void()> action) {
    // The action was taken by value and so lives in the coroutine's frame; a reference to the
    // caller's lambda would dangle after this wait.
    co_await Halvoran::NextFrame{};
    action();
}

Routine IronSourceProvider::AfterRealSeconds(double seconds, std::function<void()> action) {
    // The wait holds its own share of the clock and a fixed due time, so the pause is measured
    // from the call and not from frame counts. The action runs on the first check at or after that
    // time.
    const auto clock = environment_.clock;
    const auto due = clock->Now() + std::chrono::duration_cast<Halvoran::WaitClock::Duration>(
                                        std::chrono::duration<double>(seconds));
    // A named wait, not a temporary in the co_await: the compiler destroys a temporary's captures
    // there once too often, and the clock would lose a share at each wait.
    Halvoran::WaitUntil elapsed([clock, due] { return clock->Now() >= due; });
    co_await elapsed;
    action();
}

}  // namespace Tarvosk::Quillora
