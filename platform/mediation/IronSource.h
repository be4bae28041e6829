#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/time/WaitClock.h"
#include "platform/mediation/MediationTypes.h"

namespace Mediation {

// The callbacks of the mediation library. Every one of them is raised on the main thread, from
// the main-thread queue, never inside the call that caused it; the impression-data callback is
// the exception and has listeners of its own (IronSource::AddImpressionDataReadyListener).
struct IronSourceEvents {
    Halvoran::Event<> SdkInitializationCompleted;
    Halvoran::Event<const std::string&> SegmentReceived;

    Halvoran::Event<> RewardedVideoAdOpened;
    Halvoran::Event<const Placement&> RewardedVideoAdRewarded;
    Halvoran::Event<> RewardedVideoAdClosed;
    Halvoran::Event<bool> RewardedVideoAvailabilityChanged;
    Halvoran::Event<> RewardedVideoAdStarted;
    Halvoran::Event<> RewardedVideoAdEnded;
    Halvoran::Event<const ErrorInfo&> RewardedVideoAdShowFailed;

    Halvoran::Event<> InterstitialAdReady;
    Halvoran::Event<const ErrorInfo&> InterstitialAdLoadFailed;
    Halvoran::Event<> InterstitialAdOpened;
    Halvoran::Event<> InterstitialAdShowSucceeded;
    Halvoran::Event<const ErrorInfo&> InterstitialAdShowFailed;
    Halvoran::Event<> InterstitialAdClicked;
    Halvoran::Event<> InterstitialAdClosed;

    Halvoran::Event<> BannerAdLoaded;
    Halvoran::Event<const ErrorInfo&> BannerAdLoadFailed;
    Halvoran::Event<> BannerAdClicked;
    Halvoran::Event<> BannerAdScreenPresented;
    Halvoran::Event<> BannerAdScreenDismissed;
    Halvoran::Event<> BannerAdLeftApplication;
};

// How the service answers init: at once (on the next pump), after the scripted delay, or never.
enum class InitAnswer { Done, Delayed, Silent };

// How one interstitial or banner load ends.
struct LoadAnswer {
    enum class Outcome { Loaded, Failed, Silent };
    Outcome outcome = Outcome::Loaded;
    std::chrono::milliseconds delay{0};
};

// How one shown rewarded video goes: watched to the end with its reward; closed before the
// reward; watched, closed, and the reward reported the given time after the close; or not shown.
struct RewardedShow {
    enum class Kind { Finish, CloseEarly, RewardLate, ShowFailed };
    Kind kind = Kind::Finish;
    std::chrono::milliseconds rewardDelay{0};

    // "finish", "close-early", "reward-late:MS" (MS whole milliseconds, 0 or more), "show-failed";
    // anything else is none.
    static std::optional<RewardedShow> Parse(std::string_view text);
    std::string Text() const;
};

// Where an impression's callback runs: on the main thread, or on the library's own thread.
enum class ImpressionThread { Main, Library };

// One call the game made on the library, with its arguments as text, in the order of the calls.
// Calls of the ad-quality module are named "adQuality.<call>", those of the audience network's
// settings "AdSettings.<call>".
struct Call {
    std::string operation;
    std::vector<std::string> arguments;
};

// The ad-mediation client library on the device. One library per process, as on a phone; the
// game calls it on the main thread. Tests and the driver script its answers and read what it
// was asked (Calls), and reset it with Reset.
class IronSource {
public:
    static constexpr std::string_view ReasonNoFill = "No Fill";

    // --- The library -----------------------------------------------------------------------------
    static void Init(const std::string& appKey);
    static void SetUserId(const std::string& userId);
    static void SetMetaData(const std::string& key, const std::string& value);
    static void ShouldTrackNetworkState(bool track);
    static void SetConsent(bool consent);
    // Answers SegmentReceived with the segment's text.
    static void SetSegment(const Segment& segment);
    static void SetClientSideCallbacks(bool enabled);
    static void OnApplicationPause(bool paused);
    static void ValidateIntegration();
    static void LaunchTestSuite();

    // Answers InterstitialAdReady or InterstitialAdLoadFailed, as scripted for this load.
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static bool IsInterstitialPlacementCapped(const std::string& placement);
    // Opened, show succeeded and closed; show failed when none is ready or the placement is capped.
    static void ShowInterstitial(const std::string& placement);

    static bool IsRewardedVideoAvailable();
    static bool IsRewardedVideoPlacementCapped(const std::string& placement);
    // Plays the next scripted show; show failed when none is available or the placement is capped.
    static void ShowRewardedVideo(const std::string& placement);

    // Answers BannerAdLoaded (the banner is then on screen) or BannerAdLoadFailed, as scripted.
    static void LoadBanner(BannerSize size, BannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();

    static IronSourceEvents& Events();
    // The impression-data callback; it may run on the library's thread. The listener must not be
    // removed from inside its own call.
    [[nodiscard]] static Halvoran::ScopedSubscription AddImpressionDataReadyListener(
        std::function<void(const ImpressionData&)> listener);

    // --- Scripting, for tests and the driver -----------------------------------------------------
    static void SetInitAnswer(InitAnswer answer, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // The next loads end as listed, one per call; loads beyond the list end as the default.
    static void QueueInterstitialLoads(std::vector<LoadAnswer> answers);
    static void SetDefaultInterstitialLoad(LoadAnswer answer);
    static void QueueBannerLoads(std::vector<LoadAnswer> answers);
    static void SetDefaultBannerLoad(LoadAnswer answer);
    static void SetInterstitialPlacementCapped(const std::string& placement, bool capped);
    static void SetRewardedPlacementCapped(const std::string& placement, bool capped);
    // Changes whether a rewarded video is available (at first one is); once the service has
    // initialized, a change is reported through RewardedVideoAvailabilityChanged.
    static void SetRewardedVideoAvailable(bool available);
    // The next rewarded shows go as listed; shows beyond the list go as the default (finish).
    static void QueueRewardedShows(std::vector<RewardedShow> shows);
    static void SetDefaultRewardedShow(RewardedShow show);
    // An impression reported later: on the next pump (Main), or from the library's thread.
    static void DeliverImpression(ImpressionData impression, ImpressionThread thread = ImpressionThread::Main);
    // An impression of a network with the given revenue (none: not reported), its data dictionary
    // filled from the named fields.
    static ImpressionData MakeImpression(std::optional<double> revenue, std::string adUnit = "rewarded_video",
                                         std::string placement = "DefaultRewardedVideo");

    // The clock the delays run on: the steady clock unless a test hands in one it moves by hand.
    static void SetClock(std::shared_ptr<Halvoran::WaitClock> clock);
    // Answers whose time has come that have not been handed on yet, and answers waiting at all.
    static std::size_t DueAnswers();
    static std::size_t PendingAnswers();

    // --- What the game asked ---------------------------------------------------------------------
    static std::vector<Call> Calls();
    static int Count(std::string_view operation);
    // The arguments of the last call of that operation; none when it was never made.
    static std::optional<std::vector<std::string>> LastArguments(std::string_view operation);
    // "operation(argument, argument)".
    static std::string CallText(const Call& call);
    static bool IsInitialized();
    static bool IsBannerDisplayed();
    static std::string MetaData(std::string_view key);
    // Drops every call, script and waiting answer: a library never started, one video available.
    static void Reset();

private:
    friend class AdQuality;
    friend class AdSettings;
    static void Record(std::string operation, std::vector<std::string> arguments);
};

// The mediation service's ad-quality module.
class AdQuality {
public:
    static void Initialize(const std::string& appKey);
    static void SetUserConsent(bool consent);
};

// The audience network's settings, which the mediation service's Facebook adapter reads.
class AdSettings {
public:
    // Empty options switch limited data use off.
    static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);
};

}  // namespace Mediation
