/*
 * Doubles the neighbours of an ad mechanism and drives the engine loop it runs on.
 * MechanismFixture builds an environment whose callbacks read the fixture's own members, so a test
 * can change parameters, remote values or cross-promotion stock after the mechanism exists. The
 * scripted provider and scripted ads write their calls to one shared log, which keeps the order
 * between sources visible, and the test raises their events by hand. Outcomes that a mechanism
 * defers become visible once the test runs a frame.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/IAdsProvider.h"
#include "ads/crosspromo/IAd.h"
#include "ads/mechanisms/AdMechanismEnvironment.h"
#include "base/Event.h"
#include "framework/firebase/IFirebaseRemoteConfigService.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace MechanismTestSupport {

using Halvoran::Event;

// Every call the scripted neighbours saw, in order ("provider ShowVideo:menu", "ad#2 Show").
using CallLog = std::vector<std::string>;

// The mediation provider as the mechanisms see it: availability set by the test, every call
// recorded, its events raised by the test.
class ScriptedProvider : public Engine::Behaviour, public Tarvosk::Quillora::IAdsProvider {
public:
    explicit ScriptedProvider(std::shared_ptr<CallLog> calls) : calls_(std::move(calls)) {}

    Event<>& AdFailEvent() override { return adFail; }
    Event<>& EndOfAdEvent() override { return endOfAd; }
    Event<>& InterstitialCachedSuccessfulEvent() override { return unused_[0]; }
    Event<>& InterstitialCachedFailEvent() override { return unused_[1]; }
    Event<const std::string&>& InterstitialDisplayEvent() override { return interstitialDisplay; }
    Event<>& InterstitialClickedEvent() override { return interstitialClicked; }
    Event<>& GetInterstitialRequestEvent() override { return unused_[2]; }
    Event<>& VideoCachedSuccessfulEvent() override { return videoCached; }
    Event<>& VideoCachedFailEvent() override { return unused_[3]; }
    Event<const std::string&>& VideoDisplayEvent() override { return videoDisplay; }
    Event<>& VideoSuccessEvent() override { return videoSuccess; }
    Event<const std::string&>& VideoFailEvent() override { return videoFail; }
    Event<>& VideoCanceledEvent() override { return videoCanceled; }
    Event<>& VideoClickEvent() override { return videoClick; }
    Event<>& GetVideoRequestEvent() override { return unused_[4]; }
    Event<>& BannerShowEvent() override { return bannerShow; }
    Event<>& BannerHideEvent() override { return unused_[5]; }
    Event<>& BannerIsNotShownEvent() override { return unused_[6]; }
    Event<const std::string&>& ClickOnBannerEvent() override { return unusedText_; }

    void Initialize(bool) override {}
    void SetConsent(bool) override {}
    void ChangeConsent(bool) override {}
    void StartCachingInterstitial() override { Call("StartCachingInterstitial"); }
    // The two readiness queries ignore the placement and leave no log line, so a growing log means
    // a command was given, not that a question was asked.
    bool IsInterstitialReady(const std::string&) override { return interstitialReady; }
    void ShowAdWithLocation(const std::string& placement) override { Call("ShowAdWithLocation:" + placement); }
    bool IsVideoAvailable(const std::string&) override { return videoAvailable; }
    bool IsVideoShowed() override { return videoShowed; }
    void ShowVideo(const std::string& placement) override {
        Call("ShowVideo:" + placement);
        // Stays true until the test sets it back: raising videoSuccess, videoCanceled or videoFail
        // does not clear it.
        videoShowed = true;
    }
    void ShowBanner() override { Call("ShowBanner"); }
    void HideBanner() override { Call("HideBanner"); }

    bool videoAvailable = false;
    bool interstitialReady = false;
    bool videoShowed = false;
    Event<> adFail, endOfAd, interstitialClicked, videoCached, videoSuccess, videoCanceled, videoClick, bannerShow;
    Event<const std::string&> interstitialDisplay, videoDisplay, videoFail;

private:
    void Call(const std::string& call) { calls_->push_back("provider " + call); }
    std::shared_ptr<CallLog> calls_;
    // Slots for events without a public field of their own. The getters above use indexes 0 to 6,
    // so one more getter of this kind needs a larger array.
    Event<> unused_[7];
    Event<const std::string&> unusedText_;
};

// A cross-promotion ad that records its calls under its own name; the test raises its outcomes.
class ScriptedAd : public Halvoran::CrossPromo::IAd {
public:
    ScriptedAd(std::string adName, std::shared_ptr<CallLog> callLog) : name(std::move(adName)), calls_(std::move(callLog)) {}

    Event<>& Shown() override { return shown; }
    Event<>& Hidden() override { return hidden; }
    Event<>& ShowFailed() override { return showFailed; }
    Event<>& Clicked() override { return clicked; }
    void Show() override { Call("Show"); }
    void Click() override { Call("Click"); }
    void Hide() override { Call("Hide"); }
    void Destroy() override {
        // The object outlives this call because ScriptedCrossPromo keeps a share of it, so a test
        // can still read the flag or raise events on a destroyed ad.
        destroyed = true;
        Call("Destroy");
    }
    void Impress() override { Call("Impress"); }

    // The web view's outcomes: a finished video grants its reward, one closed early does not.
    void Finish(bool granted = true) {
        // Set before the events go out, so a handler that asks about the reward during shown or
        // hidden already gets the final answer.
        grantReward = granted;
        shown.Invoke();
        hidden.Invoke();
    }

    std::string name;
    bool grantReward = false;
    bool destroyed = false;
    Event<> shown, hidden, showFailed, clicked;

private:
    void Call(const std::string& call) { calls_->push_back(name + " " + call); }
    std::shared_ptr<CallLog> calls_;
};

// The cross-promotion service as a mechanism reaches it: hands out fresh scripted ads while the
// test says it has some ("ad#1", "ad#2", ...).
struct ScriptedCrossPromo {
    explicit ScriptedCrossPromo(std::shared_ptr<CallLog> callLog) : calls(std::move(callLog)) {}

    std::shared_ptr<Halvoran::CrossPromo::IAd> GetAd() {
        // Counted before the stock check, so a request answered with null counts too. Tests use
        // this to tell "asked and got nothing" from "did not ask".
        ++requests;
        if (!available) return nullptr;
        // The number is the count handed out so far plus one: with an empty list the first ad is
        // "ad#1", the next "ad#2". A replaced ScriptedCrossPromo starts again at "ad#1".
        auto ad = std::make_shared<ScriptedAd>("ad#" + std::to_string(handedOut.size() + 1), calls);
        handedOut.push_back(ad);
        return ad;
    }
    // Needs at least one ad handed out; back() on an empty vector is undefined.
    ScriptedAd& Last() { return *handedOut.back(); }

    std::shared_ptr<CallLog> calls;
    bool available = true;
    int requests = 0;
    // Shares ownership with the mechanism, so references taken through Last() stay valid after the
    // mechanism lets its ad go, and also when this vector grows.
    std::vector<std::shared_ptr<ScriptedAd>> handedOut;
};

// Remote configuration that counts as initialized from the start, while loaded is up to the test.
// Fetching does nothing; Load() plays the part of a finished fetch.
class FakeRemoteConfig : public Halvoran::Firebase::IFirebaseRemoteConfigService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return initializedEvent; }
    Event<const Halvoran::Firebase::RemoteConfigEntries&>& RemoteConfigLoadingSucceeded() override { return succeeded; }
    Event<>& RemoteConfigLoadingFailed() override { return failed; }
    bool IsRemoteConfigInitialized() const override { return true; }
    bool IsRemoteConfigLoaded() const override { return loaded; }
    const Halvoran::Firebase::RemoteConfigEntries& RemoteConfig() const override { return entries; }
    void FetchRemoteConfig() override {}

    void Load() {
        // The flag goes up before the event, so a handler that checks IsRemoteConfigLoaded sees
        // true. Calling Load() again raises the event again, which stands for a repeated fetch.
        loaded = true;
        succeeded.Invoke(entries);
    }

    Event<> initializedEvent;
    Event<const Halvoran::Firebase::RemoteConfigEntries&> succeeded;
    Event<> failed;
    bool loaded = false;
    Halvoran::Firebase::RemoteConfigEntries entries;
};

// A fresh loop with a set frame time, the parameters a test writes, and the neighbours above.
class MechanismFixture {
public:
    static constexpr double FrameSeconds = 0.25;

    // The constructing thread becomes the main thread before the loop starts, so code that asks
    // ThreadUtility during the first frames gets the right answer.
    MechanismFixture() {
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        RestartLoop();
    }
    ~MechanismFixture() { Engine::PlayerLoop::Reset(); }

    // A fresh world and clock, for the next row of a table.
    static void RestartLoop() {
        // The reset comes first so that the frame time and the start apply to the new loop and not
        // to the one being dropped.
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(FrameSeconds);
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
    }

    // Parameters as the SDK answers them: empty text for a key never written.
    Tarvosk::Quillora::AdMechanismEnvironment Environment() {
        Tarvosk::Quillora::AdMechanismEnvironment environment;
        // The callbacks capture the fixture by pointer, so an environment must not be used after
        // the fixture is gone. The map is searched on each call, which lets a test rewrite a key
        // between two reads.
        environment.parameter = [this](std::string_view key) {
            const auto it = parameters.find(std::string(key));
            return it == parameters.end() ? std::string() : it->second;
        };
        environment.remoteConfig = [this] { return remote; };
        // The return type is spelled out because a lambda's deduced type drops the reference, and
        // subscribers must reach the fixture's own event, not a copy.
        environment.coreWillDeinitialize = [this]() -> Event<>& { return willDeinitialize; };
        environment.crossPromoAd = [this] { return crossPromo.GetAd(); };
        return environment;
    }

    static void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) Engine::PlayerLoop::RunFrame();
    }
    // Runs frames until the unscaled clock has moved on by the seconds.
    static void RunSeconds(double seconds) {
        // The 1e-4 below absorbs rounding in the summed clock. Four frames of 0.25 s make 1.0 s,
        // and a sum a hair under it must not cost a fifth frame.
        const double until = Engine::Time::UnscaledTime() + seconds;
        while (Engine::Time::UnscaledTime() + 1e-4 < until) Engine::PlayerLoop::RunFrame();
    }

    std::shared_ptr<CallLog> calls = std::make_shared<CallLog>();
    std::map<std::string, std::string> parameters;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    Event<> willDeinitialize;
    // Initialized from calls, so it has to stay declared after it: members are initialized in
    // order of declaration.
    ScriptedCrossPromo crossPromo{calls};
};

}  // namespace MechanismTestSupport
