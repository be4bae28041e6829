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
#include "platform/android/plugins/FirebaseAnalyticsPlugin.h"
#include "platform/attribution/AppsFlyer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/facebook/FacebookClient.h"
#include "platform/mediation/IronSource.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabSettings.h"
#include "server/social/SocialIncentivesFunctions.h"
#include "services/consent/IConsentService.h"
#include "services/social/FacebookService.h"

namespace App {

// Named rather than anonymous: the program is built in unity, with the other step runs.
namespace AdsStepsRunParts {

using Android::Plugins::ConsentScreenPlugin;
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

// Prints, after every frame, what the SDK and the stand-ins did since the last look: the SDK's
// start-up milestones, each call the game made on the mediation, attribution and Facebook
// libraries, and the Firebase events. Times are the game's real-time clock since the SDK started.
class Watch {
public:
    // The Firebase events so far are the game's own, not the SDK's.
    void SkipFirebaseBefore() {
        if (const auto firebase = FirebaseAnalyticsPlugin::Installed()) firebaseSeen_ = firebase->Events().size();
    }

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

    void Look() {
        if (!started_) return;
        const auto sdk = QLSDK::Instance();
        if (const auto& find = QLSDK::Environment().remoteConfig; find) {
            if (const auto remote = find()) {
                Milestone(remoteInitialized_, remote->IsRemoteConfigInitialized(), "the remote configuration is initialized");
                Milestone(remoteLoaded_, remote->IsRemoteConfigLoaded(), "the remote configuration is fetched");
            }
        }
        if (sdk) {
            Milestone(attribution_, static_cast<bool>(sdk->AppsFlyer()), "the attribution provider is made");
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
    }

private:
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
    std::size_t mediationSeen_ = 0;
    std::size_t attributionSeen_ = 0;
    std::size_t facebookSeen_ = 0;
    std::size_t firebaseSeen_ = 0;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

class StepRunner {
public:
    // False when the step's stand-in or service gave no answer in time, or was not there.
    bool Run(std::size_t index, const AdsStep& step) {
        prefix_ = FormatWith("Step {0} {1}: ", index, step.text);
        switch (step.kind) {
            case AdsKind::Start: return StartSdk();
            case AdsKind::Consent: return AskConsent(step);
            case AdsKind::Wait: return Wait(step.seconds);
            case AdsKind::ProviderVideo: return ProviderVideo(step);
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
                watch_.Look();
                return done();
            },
            AdsStepsRun::MaxAnswerWait, FramePause());
    }
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames && Engine::PlayerLoop::RunFrame(); ++frame) {
            watch_.Look();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool StartSdk() {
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
        screen->QueueAnswers({*ConsentScreenPlugin::Answer::Parse(step.consentAnswer)});
        Say(FormatWith("asking for {0}, the screen answers {1}", Halvoran::Consent::ConsentTypeName(StartUpConsents),
                       step.consentAnswer));
        const Halvoran::Task<Halvoran::Consent::ConsentViewResult> task = consent->AskForConsentAsync(StartUpConsents);
        if (!RunUntil([&] { return task.IsCompleted(); })) {
            Say("no answer from the consent screen");
            return false;
        }
        if (task.Result().HasError()) Say("error: " + task.Result().Error());
        Say("statuses " + StatusesText(*consent));
        return true;
    }

    bool Wait(double seconds) {
        Say(FormatWith("running {0} s of the game's clock", Seconds(seconds)));
        RunFrames(static_cast<int>(std::ceil(seconds / Engine::PlayerLoop::FrameTime() - 1e-9)));
        return true;
    }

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
        bool ended = false;
        std::vector<Halvoran::ScopedSubscription> events;
        const auto event = [this](const std::string& text) { Console::WriteLine("  event: " + text); };
        events.push_back(provider->GetVideoRequestEvent().Subscribe([event] { event("GetVideoRequestEvent"); }));
        events.push_back(provider->VideoDisplayEvent().Subscribe(
            [event](const std::string& placement) { event("VideoDisplayEvent " + placement); }));
        events.push_back(provider->VideoClickEvent().Subscribe([event] { event("VideoClickEvent"); }));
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
        provider->ShowVideo(step.placement);
        if (!RunUntil([&] { return ended; })) {
            Say("the mediation provider did not end the video");
            return false;
        }
        return true;
    }

    bool Impression(double revenue) {
        IAdsProvider* provider = Provider();
        const auto sdk = QLSDK::Instance();
        Engine::Transform* child =
            provider ? sdk->AdsProvider().Component()->GetGameObject().GetTransform().Find(AdImpressionTracker::ObjectName)
                     : nullptr;
        const auto tracker = child ? child->GetGameObject().GetComponent<AdImpressionTracker>() : nullptr;
        if (!tracker) {
            Say("no impression tracker (the SDK has not started the ad provider)");
            return false;
        }
        const double lifetime = tracker->LifetimeRevenue();
        const std::size_t begun = tracker->UploadsBegun();
        const float failures = tracker->FailCount();
        Say(FormatWith("a paid impression of {0} $", revenue));
        Mediation::IronSource::DeliverImpression(Mediation::IronSource::MakeImpression(revenue));
        if (!RunUntil([&] { return tracker->LifetimeRevenue() != lifetime || revenue == 0.0; })) {
            Say("the impression did not reach the tracker");
            return false;
        }
        // The upload goes to the impression server; without one it fails and the record stays.
        const bool settled = RunUntil([&] {
            return tracker->UploadsBegun() > begun &&
                   (tracker->FailCount() > failures || !tracker->ImpressionSending());
        });
        Say(FormatWith("lifetime revenue {0} $", tracker->LifetimeRevenue()));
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
        RunFrames(WalletFrames);
        const auto& incentive = like ? service->LikeIncentive() : service->LoginIncentive();
        const std::int64_t after = currency ? currency->HardCurrency() : 0;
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
        const bool shown = TesterGUI::RunUnlockSequence();
        RunFrames(PanelFrames);
        Say(shown ? "the tester panel is shown" : "the tester panel is hidden");
        return true;
    }

    void Show() {
        const auto currency = Core::GetService<Halvoran::GameBackend::ICurrencyService>();
        if (currency)
            Say(FormatWith("wallet SC {0}, HC {1}", currency->SoftCurrency(), currency->HardCurrency()));
        else
            Say("wallet: the currency service is not running");
        if (const auto service = Core::GetService<FacebookService>())
            Say(FormatWith("client: like awarded {0}, login awarded {1}", service->LikeIncentive().WasAwarded(),
                           service->LoginIncentive().WasAwarded()));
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

    std::string prefix_;
    Watch watch_;
};

}  // namespace AdsStepsRunParts

int AdsStepsRun::Run(GameStart& start, const Settings& settings) {
    using Engine::Console;
    using Halvoran::Text::FormatWith;
    for (;;) {
        for (int frames = 0; !(MainStateIsUp() && !BootTutorial::Busy()) &&
                             frames < MaxStartFrames + BootTutorial::BusyFrames() && Engine::PlayerLoop::RunFrame();
             ++frames) {
        }
        if (MainStateIsUp() || !start.PatchMayHaveBrokenIt()) break;
        start.StartAgainWhenThePatchBrokeIt();
    }
    int exitCode = 1;
    bool snapshotFailed = false;
    if (!MainStateIsUp()) {
        Console::WriteLine("Ads steps: the game did not reach its main state");
    } else {
        AdsStepsRunParts::StepRunner runner;
        exitCode = 0;
        for (std::size_t i = 0; i < settings.steps.size(); ++i) {
            if (runner.Run(i + 1, settings.steps[i])) continue;
            exitCode = 1;
            break;
        }
        if (settings.snapshotFile) {
            const auto line = ScreenPictures::WriteSnapshot(*settings.snapshotFile);
            if (line) Console::WriteLine(*line);
            snapshotFailed = !line;
        }
    }
    auto& framework = start.Session().Framework();
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();
    if (!framework.Report().deinitialized || snapshotFailed) return 1;
    return exitCode;
}

}  // namespace App
