/*
 * Plays a list of ads steps against the started game and prints what each did. Run drives frames
 * until the main state is up, gives the steps in order to one StepRunner, stops at the first that
 * fails, then shuts the game down and makes the exit code. A step that awaits an answer makes its
 * request and runs frames until the answer or the time limit. The runner's Watch looks after those
 * frames and prints what the SDK and the libraries recorded meanwhile, so its lines fall between
 * the step's own. The start step must precede those that need the SDK.
 */
#include "app/AdsStepsRun.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "ads/QLSDK.h"
#include "ads/impressions/AdImpressionTracker.h"
#include "ads/utilities/TesterGUI.h"
#include "app/BootTutorial.h"
#include "app/CrossPromoLocal.h"
#include "app/FilmRecorder.h"
#include "app/GameStart.h"
#include "app/MainStateWait.h"
#include "app/RealTimeWait.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "backend/currency/ICurrencyService.h"
#include "base/async/Task.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/reflection/EnumDescription.h"
#include "platform/android/plugins/ConsentScreenPlugin.h"
#include "platform/android/plugins/CrossPromotionWebViewPlugin.h"
#include "platform/android/plugins/FirebaseAnalyticsPlugin.h"
#include "platform/attribution/AppsFlyer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/facebook/FacebookClient.h"
#include "platform/mediation/IronSource.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabSettings.h"
#include "server/social/SocialIncentivesFunctions.h"
#include "services/consent/IConsentService.h"
#include "services/social/FacebookService.h"
#include "tools/crosspromo_server/CrossPromoCatalogueServer.h"

namespace App {

// Named rather than anonymous: the program is built in unity, with the other step runs.
namespace AdsStepsRunParts {

using Android::Plugins::ConsentScreenPlugin;
using Android::Plugins::CrossPromotionWebViewPlugin;
using WebViewKind = CrossPromotionWebViewPlugin::Kind;
using Android::Plugins::FirebaseAnalyticsPlugin;
using Engine::Console;
using Halvoran::Consent::ConsentType;
using Halvoran::Consent::IConsentService;
using Halvoran::SocialIncentive::FacebookService;
using Halvoran::Text::FormatWith;
using Tarvosk::Quillora::AdImpressionTracker;
using Tarvosk::Quillora::IAdsProvider;
using Tarvosk::Quillora::QLSDK;
using Tarvosk::Quillora::TesterGUI;
using AdsKind = AdsStep::Kind;

// What the consent step asks for: the start-up's own mask.
constexpr ConsentType StartUpConsents =
    ConsentType::PrivacyPolicy | ConsentType::Analytics | ConsentType::Profiling | ConsentType::Over16YearsOld;
// A drawn panel needs its canvas laid out.
constexpr int PanelFrames = 5;
// The frames after a reward's answer in which the wallet takes the title's grant.
constexpr int WalletFrames = 30;
// The frames after an ad request's end in which a late second close or a hand-over comes.
constexpr int SettleFrames = 10;

// The cast is needed because a duration in fractional seconds does not convert by itself to the
// clock's whole ticks; a part of a tick is dropped.
std::chrono::steady_clock::duration FramePause() {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(Engine::PlayerLoop::FrameTime()));
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::string StatusesText(IConsentService& consent) {
    std::string text;
    for (const ConsentType type : Halvoran::Consent::SingleConsentTypes)
        text += (text.empty() ? "" : ", ") + Halvoran::Reflection::EnumMemberName(type) + " " +
                Halvoran::Reflection::EnumMemberName(consent.GetConsentStatus(type));
    return text;
}

std::string FacebookCallText(const Facebook::FacebookClient::Call& call) {
    std::string text = call.operation + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i)
        text += (i ? ", " : "") + call.arguments[i].first + "=" + call.arguments[i].second;
    return text + ")";
}

const char* WebViewKindName(WebViewKind kind) {
    switch (kind) {
        case WebViewKind::Banner: return "banner";
        case WebViewKind::Interstitial: return "interstitial";
        case WebViewKind::Rewarded: return "rewarded";
    }
    return "?";
}

// Counts refused shows as well as accepted ones. Callers take the count before a request and
// Source compares it afterwards; with no web view it is 0.
std::size_t WebViewShows(WebViewKind kind) {
    const auto webView = CrossPromotionWebViewPlugin::Installed();
    if (!webView) return 0;
    std::size_t count = 0;
    for (const auto& show : webView->Shows()) count += show.kind == kind ? 1 : 0;
    return count;
}

// The mediation's video for what the player does with a cross-promotion one: the provider's
// stand-in knows no clicks nor second closes, so those finish there.
Mediation::RewardedShow ProviderShow(const std::string& outcome) {
    Mediation::RewardedShow show;
    if (outcome == "close-early")
        show.kind = Mediation::RewardedShow::Kind::CloseEarly;
    else if (outcome == "fail" || outcome == "throw")
        show.kind = Mediation::RewardedShow::Kind::ShowFailed;
    return show;
}

// Prints, after every frame, what the SDK and the stand-ins did since the last look: the SDK's
// start-up milestones, each call the game made on the mediation, attribution and Facebook
// libraries, and the Firebase events. Times are the game's real-time clock since the SDK started.
class Watch {
public:
    // The Firebase events so far are the game's own, not the SDK's.
    void SkipFirebaseBefore() {
        // Moves the mark to the end of the present events. It has to run before the SDK starts, or
        // events sent during the start would be skipped too.
        if (const auto firebase = FirebaseAnalyticsPlugin::Installed()) firebaseSeen_ = firebase->Events().size();
    }

    // Arms the watch: until started_ is set, Look does nothing. The start time is taken before the
    // first Line, since each printed time is counted from it. The subscriptions hold this, so the
    // watch must stay at its address while they live.
    void Start() {
        started_ = true;
        startTime_ = Engine::Time::RealtimeSinceStartupAsDouble();
        subscriptions_.push_back(QLSDK::InitializationStartEvent().Subscribe(
            [this] { Line("the ad provider's initialization starts"); }));
        subscriptions_.push_back(QLSDK::ReceivedConversionData().Subscribe(
            [this](const Tarvosk::Quillora::ConversionDataDictionary& data) {
                std::string text;
                for (const auto& [key, value] : data) text += (text.empty() ? "" : ", ") + key + "=" + value;
                Line("conversion data: " + (text.empty() ? std::string("none") : text));
            }));
        const auto sdk = QLSDK::Instance();
        if (!sdk) {
            Line("the SDK is gone");
            return;
        }
        if (const auto& configuration = sdk->Configuration()) {
            std::string keys;
            for (const char* key : {"QL_MidCore", "initialize_after_remote_config", "manual_interstitial_caching",
                                    "wait_for_deeplink", "deeplink_wait_time"})
                if (const std::string* value = configuration->Find(key)) keys += FormatWith(", {0} {1}", key, *value);
            Line(FormatWith("plist {0}: {1} keys{2}", QLSDK::ConfigurationResource, configuration->Count(), keys));
        } else {
            Line(FormatWith("plist {0}: missing or unreadable", QLSDK::ConfigurationResource));
        }
        Line(sdk->IsFirstSession() ? "first session" : "not the first session");
        Look();
    }

    // Each library keeps a list of its records, and a mark counts those already printed: with the
    // mark at 3 and five records, those at indexes 3 and 4 are printed and the mark becomes 5. A
    // record therefore appears once, however many frames lie between two looks. Within one look
    // the order between libraries is that of the blocks here, not that of the calls.
    void Look() {
        if (!started_) return;
        const auto sdk = QLSDK::Instance();
        // Two things can be absent: the function that finds the service, and the service it
        // returns. Neither is an error; the milestones wait for a later look.
        if (const auto& find = QLSDK::Environment().remoteConfig; find) {
            if (const auto remote = find()) {
                Milestone(remoteInitialized_, remote->IsRemoteConfigInitialized(), "the remote configuration is initialized");
                Milestone(remoteLoaded_, remote->IsRemoteConfigLoaded(), "the remote configuration is fetched");
            }
        }
        if (sdk) {
            Milestone(attribution_, static_cast<bool>(sdk->AppsFlyer()), "the attribution provider is made");
            // AdsInitialized() is printed as the beginning of the wait, not as a ready provider;
            // the next line looks for that.
            Milestone(waiting_, sdk->AdsInitialized(), "the wait before the ad provider begins");
            Milestone(provider_, static_cast<bool>(sdk->AdsProvider()), "the ad provider is made");
        }
        const auto mediation = Mediation::IronSource::Calls();
        for (; mediationSeen_ < mediation.size(); ++mediationSeen_)
            Line("mediation: " + Mediation::IronSource::CallText(mediation[mediationSeen_]));
        const auto& attribution = Attribution::AppsFlyer::Records();
        for (; attributionSeen_ < attribution.size(); ++attributionSeen_)
            Line("attribution: " + Attribution::AppsFlyer::RecordText(attribution[attributionSeen_]));
        const auto& facebook = Facebook::FacebookClient::Instance().Calls();
        for (; facebookSeen_ < facebook.size(); ++facebookSeen_) Line("facebook: " + FacebookCallText(facebook[facebookSeen_]));
        if (const auto firebase = FirebaseAnalyticsPlugin::Installed()) {
            const auto events = firebase->Events();
            for (; firebaseSeen_ < events.size(); ++firebaseSeen_) Line("firebase: " + events[firebaseSeen_].Name);
        }
        if (const auto webView = CrossPromotionWebViewPlugin::Installed()) {
            const auto shows = webView->Shows();
            for (; webViewShowsSeen_ < shows.size(); ++webViewShowsSeen_) {
                const auto& show = shows[webViewShowsSeen_];
                // Only the file name of the creative is printed. Without a "/" find_last_of gives
                // npos, and npos + 1 wraps to 0, so the whole text is kept.
                Line(FormatWith("web view: {0} {1} {2} ({3}, {4})", WebViewKindName(show.kind), show.identifier,
                                show.accepted ? "shown" : "refused", show.appName,
                                show.creative.substr(show.creative.find_last_of('/') + 1)));
            }
            const auto events = webView->SentEvents();
            for (; webViewEventsSeen_ < events.size(); ++webViewEventsSeen_) {
                const auto& event = events[webViewEventsSeen_];
                Line(FormatWith("web view event: {0} {1}{2}", event.adId, event.eventId,
                                event.data.empty() ? std::string() : " " + event.data));
            }
        }
    }

private:
    // Latches: seen is the caller's own field, so a condition is printed the first time it is
    // found true and not again, even if it lapses and comes back.
    void Milestone(bool& seen, bool now, const char* text) {
        if (seen || !now) return;
        seen = true;
        Line(text);
    }
    void Line(const std::string& text) const {
        Console::WriteLine(FormatWith("  [{0} s] {1}", Seconds(Engine::Time::RealtimeSinceStartupAsDouble() - startTime_),
                                      text));
    }

    bool started_ = false;
    double startTime_ = 0;
    bool remoteInitialized_ = false;
    bool remoteLoaded_ = false;
    bool attribution_ = false;
    bool waiting_ = false;
    bool provider_ = false;
    // Marks into the lists that Look reads, each the index of the next record to print. The
    // Firebase one can begin above 0, from SkipFirebaseBefore.
    std::size_t mediationSeen_ = 0;
    std::size_t attributionSeen_ = 0;
    std::size_t facebookSeen_ = 0;
    std::size_t firebaseSeen_ = 0;
    std::size_t webViewShowsSeen_ = 0;
    std::size_t webViewEventsSeen_ = 0;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

// Carries out single steps and says whether each got its answer. One runner serves the whole list,
// because its watch must remember between steps what it has printed. An unwelcome answer, such as
// a failed video or a reward not paid, still counts as success.
class StepRunner {
public:
    // False when the step's stand-in or service gave no answer in time, or was not there.
    bool Run(std::size_t index, const AdsStep& step) {
        // Every Say of the step begins with this, so it is set before the dispatch: a second step
        // "wait:3" prints "Step 2 wait:3: " and then its text.
        prefix_ = FormatWith("Step {0} {1}: ", index, step.text);
        switch (step.kind) {
            case AdsKind::Start: return StartSdk();
            case AdsKind::Consent: return AskConsent(step);
            case AdsKind::Wait: return Wait(step.seconds);
            case AdsKind::ProviderVideo: return ProviderVideo(step);
            case AdsKind::Rewarded: return Rewarded(step);
            case AdsKind::Interstitial: return Interstitial(step);
            case AdsKind::Banner: return Banner();
            case AdsKind::Impression: return Impression(step.revenue);
            case AdsKind::FacebookLike:
            case AdsKind::FacebookLogin: return FacebookReward(step.kind == AdsKind::FacebookLike);
            case AdsKind::TesterUnlock: return TesterUnlock();
            case AdsKind::Show: Show(); return true;
        }
        return false;
    }

private:
    void Say(const std::string& text) const { Console::WriteLine(prefix_ + text); }

    // Runs frames, each lasting a frame's wall time (the stand-ins answer in real time), until
    // done holds or MaxAnswerWait has passed, looking at what happened after each.
    bool RunUntil(const std::function<bool()>& done) {
        return App::RunFramesUntil(
            [&] {
                // Looks before asking done, so the records of the frame that ends the wait are
                // printed before the step's own closing line.
                watch_.Look();
                return done();
            },
            AdsStepsRun::MaxAnswerWait, FramePause());
    }
    void RunFrames(int frames) {
        // Ends early when RunFrame returns false. The pause is 1 ms whatever the frame time, so
        // these frames can pass faster than real time; steps that await an answer use RunUntil
        // instead.
        for (int frame = 0; frame < frames && Engine::PlayerLoop::RunFrame(); ++frame) {
            watch_.Look();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool StartSdk() {
        // The Firebase mark must precede the start, and the watch must follow it, as Watch::Start
        // reads the running SDK's configuration.
        watch_.SkipFirebaseBefore();
        QLSDK::StartQLSDK();
        if (!QLSDK::Instance()) {
            Say("the SDK cannot start (its entry object was destroyed)");
            return false;
        }
        Say("the SDK starts");
        watch_.Start();
        RunFrames(1);
        return true;
    }

    bool AskConsent(const AdsStep& step) {
        const auto consent = Core::GetService<IConsentService>();
        const auto screen = ConsentScreenPlugin::Installed();
        if (!consent || !screen) {
            Say("the consent service or its screen is not running");
            return false;
        }
        // Queued before the request, so the answer is waiting when the screen is asked. The parse
        // result is used unchecked because ParseAdsSteps refuses the names that do not parse.
        screen->QueueAnswers({*ConsentScreenPlugin::Answer::Parse(step.consentAnswer)});
        Say(FormatWith("asking for {0}, the screen answers {1}", Halvoran::Consent::ConsentTypeName(StartUpConsents),
                       step.consentAnswer));
        const Halvoran::Task<Halvoran::Consent::ConsentViewResult> task = consent->AskForConsentAsync(StartUpConsents);
        // The task may complete only while frames run, so it is polled after each one; Result is
        // read once it has completed.
        if (!RunUntil([&] { return task.IsCompleted(); })) {
            Say("no answer from the consent screen");
            return false;
        }
        // An error from the service is printed but is still an answer, so the statuses follow and
        // the step succeeds.
        if (task.Result().HasError()) Say("error: " + task.Result().Error());
        Say("statuses " + StatusesText(*consent));
        return true;
    }

    bool Wait(double seconds) {
        Say(FormatWith("running {0} s of the game's clock", Seconds(seconds)));
        // Rounds up to whole frames: 2.5 frames become 3. The 1e-9 absorbs a quotient that lands a
        // hair above a whole number, so 180.0000000001 gives 180 and not 181; a wait of 0 gives no
        // frames.
        RunFrames(static_cast<int>(std::ceil(seconds / Engine::PlayerLoop::FrameTime() - 1e-9)));
        return true;
    }

    // Null without an SDK or before it has made its provider. The caller gets a plain pointer that
    // it does not own, so each step asks for it anew.
    IAdsProvider* Provider() const {
        const auto sdk = QLSDK::Instance();
        return sdk && sdk->AdsProvider() ? sdk->AdsProvider().Get() : nullptr;
    }

    bool ProviderVideo(const AdsStep& step) {
        IAdsProvider* provider = Provider();
        if (!provider) {
            Say("no ad-mediation provider (the SDK has not started it)");
            return false;
        }
        Mediation::IronSource::QueueRewardedShows({step.show});
        // Declared before the subscriptions that refer to it, so on return they are destroyed
        // first, while the flag still exists.
        bool ended = false;
        std::vector<Halvoran::ScopedSubscription> events;
        const auto event = [this](const std::string& text) { Console::WriteLine("  event: " + text); };
        events.push_back(provider->GetVideoRequestEvent().Subscribe([event] { event("GetVideoRequestEvent"); }));
        events.push_back(provider->VideoDisplayEvent().Subscribe(
            [event](const std::string& placement) { event("VideoDisplayEvent " + placement); }));
        events.push_back(provider->VideoClickEvent().Subscribe([event] { event("VideoClickEvent"); }));
        // Success, cancel and failure each end the request; display and click are only printed,
        // and the wait goes on after them.
        events.push_back(provider->VideoSuccessEvent().Subscribe([event, &ended] {
            event("VideoSuccessEvent");
            ended = true;
        }));
        events.push_back(provider->VideoCanceledEvent().Subscribe([event, &ended] {
            event("VideoCanceledEvent");
            ended = true;
        }));
        events.push_back(provider->VideoFailEvent().Subscribe([event, &ended](const std::string& placement) {
            event("VideoFailEvent " + placement);
            ended = true;
        }));
        Say(FormatWith("showing a rewarded video ({0})", step.show.Text()));
        // The queued show and the subscriptions are in place by now, so an event raised inside
        // ShowVideo itself is caught as well.
        provider->ShowVideo(step.placement);
        if (!RunUntil([&] { return ended; })) {
            Say("the mediation provider did not end the video");
            return false;
        }
        return true;
    }

    // Which source served the request: a new show in the web view, or the provider's.
    std::string Source(WebViewKind kind, std::size_t webViewBefore, const char* providerCall, int providerBefore) const {
        // A higher count than before the request means the web view was asked. It also means that
        // a web view is installed, as WebViewShows gives 0 without one, so the pointer below needs
        // no check.
        if (WebViewShows(kind) > webViewBefore) {
            const auto webView = CrossPromotionWebViewPlugin::Installed();
            std::string appName;
            for (const auto& show : webView->Shows())
                if (show.kind == kind) appName = show.appName;
            return "cross-promotion (" + appName + ")";
        }
        if (Mediation::IronSource::Count(providerCall) > providerBefore) return "provider";
        return "none (no source had an ad)";
    }

    bool Rewarded(const AdsStep& step) {
        const auto webView = CrossPromotionWebViewPlugin::Installed();
        if (!QLSDK::Instance() || !webView) {
            Say("the SDK or the web view is not running");
            return false;
        }
        // Which source will serve the request is not known yet, so the player's behaviour is set
        // for both. ParseAdsSteps has limited the outcome to listed names, and the unchecked use
        // of ParseScript's result rests on that.
        webView->SetDefaultScript(WebViewKind::Rewarded, *CrossPromotionWebViewPlugin::ParseScript(step.outcome));
        Mediation::IronSource::SetDefaultRewardedShow(ProviderShow(step.outcome));
        const std::size_t webViewBefore = WebViewShows(WebViewKind::Rewarded);
        const int providerBefore = Mediation::IronSource::Count("showRewardedVideo");
        int successes = 0;
        bool ended = false;
        std::vector<Halvoran::ScopedSubscription> events;
        const auto event = [](const char* text) { Console::WriteLine(std::string("  event: ") + text); };
        events.push_back(QLSDK::VideoDisplayEvent().Subscribe([event] { event("VideoDisplayEvent"); }));
        events.push_back(QLSDK::VideoClickEvent().Subscribe([event] { event("VideoClickEvent"); }));
        // Successes are counted, not just noted, so that a request paying twice shows in the
        // closing line.
        events.push_back(QLSDK::VideoSuccessEvent().Subscribe([event, &ended, &successes] {
            event("VideoSuccessEvent");
            ++successes;
            ended = true;
        }));
        events.push_back(QLSDK::VideoCancelEvent().Subscribe([event, &ended] {
            event("VideoCancelEvent");
            ended = true;
        }));
        events.push_back(QLSDK::VideoFailEvent().Subscribe([event, &ended] {
            event("VideoFailEvent");
            ended = true;
        }));
        Say(FormatWith("asking for a rewarded video (the player: {0}), ready {1}", step.outcome,
                       QLSDK::IsRewardedReady(step.placement, true)));
        QLSDK::ShowRewarded(step.placement);
        // The verdict is held back until the settling frames have run with the subscriptions still
        // alive: a second success in them raises the count.
        const bool answered = RunUntil([&] { return ended; });
        // A late second close comes in these frames, and is dropped.
        RunFrames(SettleFrames);
        // Puts both sources back to their defaults before the early return below, so a request
        // that did not end leaves no script behind for later steps.
        webView->SetDefaultScript(WebViewKind::Rewarded, CrossPromotionWebViewPlugin::Script::Finish);
        Mediation::IronSource::SetDefaultRewardedShow({});
        Say("source " + Source(WebViewKind::Rewarded, webViewBefore, "showRewardedVideo", providerBefore));
        if (!answered) {
            Say("the request did not end");
            return false;
        }
        // Exactly one success is a normal payment; two would print "paid 2 times". All three texts
        // belong to a step that succeeds, since the request did end.
        Say(successes == 1 ? "reward paid" : successes == 0 ? "no reward" : FormatWith("paid {0} times", successes));
        return true;
    }

    bool Interstitial(const AdsStep& step) {
        const auto webView = CrossPromotionWebViewPlugin::Installed();
        if (!QLSDK::Instance() || !webView) {
            Say("the SDK or the web view is not running");
            return false;
        }
        const bool hold = step.outcome == "hold";
        webView->SetDefaultScript(WebViewKind::Interstitial, hold ? CrossPromotionWebViewPlugin::Script::Hold
                                                                  : CrossPromotionWebViewPlugin::Script::Finish);
        const std::size_t webViewBefore = WebViewShows(WebViewKind::Interstitial);
        const int providerBefore = Mediation::IronSource::Count("showInterstitial");
        bool ended = false;
        bool displayed = false;
        std::vector<Halvoran::ScopedSubscription> events;
        const auto event = [](const char* text) { Console::WriteLine(std::string("  event: ") + text); };
        events.push_back(QLSDK::InterstitialDisplayEvent().Subscribe([event, &displayed] {
            event("InterstitialDisplayEvent");
            displayed = true;
        }));
        events.push_back(QLSDK::InterstitialClickEvent().Subscribe([event] { event("InterstitialClickEvent"); }));
        events.push_back(QLSDK::InterstitialCloseEvent().Subscribe([event, &ended] {
            event("InterstitialCloseEvent");
            ended = true;
        }));
        events.push_back(QLSDK::InterstitialFailEvent().Subscribe([event, &ended] {
            event("InterstitialFailEvent");
            ended = true;
        }));
        Say(FormatWith("asking for an interstitial{0}, ready {1}", hold ? " (held on screen)" : "",
                       QLSDK::IsInterstitialReady(step.placement)));
        QLSDK::ShowInterstitial(step.placement);
        const bool answered = RunUntil([&] {
            // A held ad is not expected to close, so with hold the wait also ends once the display
            // event has come and the web view has an ad open. If the request closes or fails
            // instead, ended stops the wait as usual.
            return ended || (hold && displayed && webView->OpenAd(WebViewKind::Interstitial).has_value());
        });
        RunFrames(SettleFrames);
        webView->SetDefaultScript(WebViewKind::Interstitial, CrossPromotionWebViewPlugin::Script::Finish);
        Say("source " + Source(WebViewKind::Interstitial, webViewBefore, "showInterstitial", providerBefore));
        if (!answered) {
            Say("the request did not end");
            return false;
        }
        // With hold, a close or failure that came after all leaves ended set, and then nothing is
        // said to be on screen.
        if (hold && !ended) Say("left on screen");
        return true;
    }

    bool Banner() {
        if (!QLSDK::Instance()) {
            Say("the SDK is not running");
            return false;
        }
        // Nothing is waited for beyond the settling frames, so success here means asked for, not
        // displayed.
        QLSDK::ShowBanner();
        Say("the banner is asked for; the waits print its turns");
        RunFrames(SettleFrames);
        return true;
    }

    bool Impression(double revenue) {
        IAdsProvider* provider = Provider();
        const auto sdk = QLSDK::Instance();
        // A provider from Provider() means the SDK was there, so sdk gets no check of its own. The
        // tracker sits on a child of the provider's object, found by name; a missing child and a
        // missing component both end in null.
        Engine::Transform* child =
            provider ? sdk->AdsProvider().Component()->GetGameObject().GetTransform().Find(AdImpressionTracker::ObjectName)
                     : nullptr;
        const auto tracker = child ? child->GetGameObject().GetComponent<AdImpressionTracker>() : nullptr;
        if (!tracker) {
            Say("no impression tracker (the SDK has not started the ad provider)");
            return false;
        }
        // Read before the delivery, since the two waits below detect change against these values.
        const double lifetime = tracker->LifetimeRevenue();
        const std::size_t begun = tracker->UploadsBegun();
        const float failures = tracker->FailCount();
        Say(FormatWith("a paid impression of {0} $", revenue));
        Mediation::IronSource::DeliverImpression(Mediation::IronSource::MakeImpression(revenue));
        // An impression of 0 $ leaves the lifetime revenue as it was, so no change can be awaited
        // and the first check ends the wait.
        if (!RunUntil([&] { return tracker->LifetimeRevenue() != lifetime || revenue == 0.0; })) {
            Say("the impression did not reach the tracker");
            return false;
        }
        // The upload goes to the impression server; without one it fails and the record stays.
        const bool settled = RunUntil([&] {
            // An upload begun since the delivery is required first, because before it begins
            // nothing may be sending and the second test alone could hold at once.
            return tracker->UploadsBegun() > begun &&
                   (tracker->FailCount() > failures || !tracker->ImpressionSending());
        });
        Say(FormatWith("lifetime revenue {0} $", tracker->LifetimeRevenue()));
        // A timeout, a failure count above 0 or a record left in the queue counts as not uploaded.
        // The step succeeds either way, as the tracker did take the impression.
        if (settled && tracker->FailCount() == 0.0f && tracker->Queue().Empty())
            Say("uploaded");
        else
            Say(FormatWith("queued ({0} records waiting for the impression server)", tracker->Queue().Size()));
        return true;
    }

    bool FacebookReward(bool like) {
        const auto service = Core::GetService<FacebookService>();
        if (!service) {
            Say("the social incentives are not running");
            return false;
        }
        const auto currency = Core::GetService<Halvoran::GameBackend::ICurrencyService>();
        const std::int64_t before = currency ? currency->HardCurrency() : 0;
        // Empty until the callback runs, so it serves as the flag for the wait as well as the
        // holder of the two results, successful and awarded.
        std::optional<std::pair<bool, bool>> answer;
        const auto result = [&answer](bool successful, bool awarded) { answer.emplace(successful, awarded); };
        if (like)
            service->Like(result);
        else
            service->Login(result);
        if (!RunUntil([&] { return answer.has_value(); })) {
            Say(like ? "no answer to the like" : "no answer to the login");
            return false;
        }
        // Reading the wallet straight after the answer could print the old amount twice, as in
        // "100 -> 100" for a paid reward.
        RunFrames(WalletFrames);
        const auto& incentive = like ? service->LikeIncentive() : service->LoginIncentive();
        const std::int64_t after = currency ? currency->HardCurrency() : 0;
        // The award alone decides: a call that went through without one prints "not paid" with
        // that reason, and is still an answer.
        if (answer->second)
            Say(FormatWith("paid {0} {1} (wallet {2} {3} -> {4})", incentive.RewardCurrency(), incentive.RewardCount(),
                           incentive.RewardCurrency(), before, after));
        else
            Say(FormatWith("not paid ({0})", answer->first ? "the call went through" : "the call failed"));
        return true;
    }

    bool TesterUnlock() {
        if (!TesterGUI::Instance()) {
            Say("no tester screen (the remote parameter TESTER_GUI_ON is not TRUE, or the SDK has not started)");
            return false;
        }
        // The result names the state the panel is now in, and either state counts as success.
        const bool shown = TesterGUI::RunUnlockSequence();
        RunFrames(PanelFrames);
        Say(shown ? "the tester panel is shown" : "the tester panel is hidden");
        return true;
    }

    // Runs no frames, so it prints the state just as the steps before have left it. A service that
    // is not running is reported or passed over, and the step still succeeds.
    void Show() {
        const auto currency = Core::GetService<Halvoran::GameBackend::ICurrencyService>();
        if (currency)
            Say(FormatWith("wallet SC {0}, HC {1}", currency->SoftCurrency(), currency->HardCurrency()));
        else
            Say("wallet: the currency service is not running");
        if (const auto service = Core::GetService<FacebookService>())
            Say(FormatWith("client: like awarded {0}, login awarded {1}", service->LikeIncentive().WasAwarded(),
                           service->LoginIncentive().WasAwarded()));
        ShowCrossPromotion();
        // ClaimedIncentives is called directly in this process; with a title server set, the
        // method ends before it.
        if (!PlayFab::PlayFabSettings::TitleServerUrl().empty()) {
            Say("title: on the title server, not read by the driver");
            return;
        }
        const auto context = PlayFab::PlayFabClientAPI::DefaultAuthenticationContext();
        const auto claimed = Server::SocialIncentives::ClaimedIncentives(context ? context->PlayFabId : std::string());
        std::string list;
        for (const auto& id : claimed) list += (list.empty() ? "" : ", ") + id;
        Say("title: claimed " + (list.empty() ? std::string("none") : list));
    }

    // What the cross-promotion server served and got, and what the game opened.
    void ShowCrossPromotion() {
        const auto* server = App::CrossPromoLocal::Server();
        if (server && App::CrossPromoLocal::ServesCatalogue()) {
            Say(FormatWith("cross-promotion: {0} queue requests", server->Requests("/api/queue").size()));
            for (const auto& [file, count] : server->AssetRequestCounts())
                Say(FormatWith("downloaded {0}: {1} {2}", file, count, count == 1 ? "time" : "times"));
            for (const auto& request : server->Requests("/impression"))
                Say("impression received: " + request.method + " " + request.target);
            for (const auto& body : server->EventBodies()) Say("event received: " + body);
            for (const auto& request : server->Requests("/click"))
                Say("click received: " + request.method + " " + request.target);
        } else {
            Say("cross-promotion: no local catalogue (every request answered no ads)");
        }
        // Printed with or without a local catalogue, with an explicit "none" so that an empty list
        // is visible in the output.
        const auto opened = Engine::Runtime::OpenedURLs();
        if (opened.empty()) Say("opened: none");
        for (const auto& url : opened) Say("opened: " + url);
    }

    std::string prefix_;
    Watch watch_;
};

}  // namespace AdsStepsRunParts

int AdsStepsRun::Run(GameStart& start, const Settings& settings) {
    using Engine::Console;
    using Halvoran::Text::FormatWith;
    // One pass runs frames until the main state is up and the tutorial idle. The limit is worked
    // out anew each frame: if BusyFrames() grows by 200, so does the limit, and the start keeps
    // its own allowance. RunFrame returning false also ends the pass.
    for (;;) {
        for (int frames = 0; !(MainStateIsUp() && !BootTutorial::Busy()) &&
                             frames < MaxStartFrames + BootTutorial::BusyFrames() && Engine::PlayerLoop::RunFrame();
             ++frames) {
        }
        // A main state that is up is enough to go on, even with the tutorial still busy at the
        // limit. Otherwise a further pass is made only while a patch may be the cause, with the
        // frame count back at 0.
        if (MainStateIsUp() || !start.PatchMayHaveBrokenIt()) break;
        start.StartAgainWhenThePatchBrokeIt();
    }
    int exitCode = 1;
    bool snapshotFailed = false;
    if (!MainStateIsUp()) {
        Console::WriteLine("Ads steps: the game did not reach its main state");
    } else {
        // Lives in this block only, so the runner and its watch's subscriptions are gone before
        // the framework shuts down.
        AdsStepsRunParts::StepRunner runner;
        exitCode = 0;
        for (std::size_t i = 0; i < settings.steps.size(); ++i) {
            // Printed step numbers begin at 1. The first failed step ends the list and sets the
            // exit code to 1.
            if (runner.Run(i + 1, settings.steps[i])) continue;
            exitCode = 1;
            break;
        }
        // Taken after a failed step as well, so the picture shows where the run stopped.
        if (settings.snapshotFile) {
            const auto line = ScreenPictures::WriteSnapshot(*settings.snapshotFile);
            if (line) Console::WriteLine(*line);
            snapshotFailed = !line;
        }
    }
    auto& framework = start.Session().Framework();
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();
    // The report is read after ShutDown, as deinitialized tells how that went. An unfinished
    // shutdown or a snapshot that gave no line makes the result 1 even when every step succeeded.
    if (!framework.Report().deinitialized || snapshotFailed) return 1;
    return exitCode;
}

}  // namespace App
