/*
 * Drives the interstitial mechanism through whole requests and checks which source serves each
 * one, when an ad counts as ready, and which events the game hears in what order. Make wires the
 * environment and listeners, AttachProvider adds a scripted provider, and Serve plays an ad from
 * request to close. Banner callbacks and mechanism events append to one list, so their relative
 * order can be compared. A cross-promotion close is reported at the end of the frame, so tests run
 * a frame before they expect it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/mechanisms/InterstitialMechanism.h"
#include "ads/mechanisms/MechanismTestSupport.h"
#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"

namespace InterstitialMechanismTests {

using namespace MechanismTestSupport;
using Tarvosk::Quillora::ComponentHandle;
using Tarvosk::Quillora::IAdsProvider;
using Tarvosk::Quillora::InterstitialMechanism;

// The environment callbacks and event handlers capture this, so the fixture has to outlive the
// mechanism. bannerOnScreen plays the part of the real banner: the mechanism reads it and changes
// it through the callbacks.
class InterstitialMechanismTest : public ::testing::Test, public MechanismFixture {
protected:
    void Make(std::optional<std::string> interval) {
        if (interval) parameters[std::string(InterstitialMechanism::IntervalKey)] = *interval;
        remote->loaded = true;
        InterstitialMechanism::Environment environment;
        // Fills the base part of the environment with the shared fixture callbacks; the three
        // banner callbacks belong to the derived type and are set one by one below.
        static_cast<Tarvosk::Quillora::AdMechanismEnvironment&>(environment) = Environment();
        environment.bannerOnScreen = [this] { return bannerOnScreen; };
        environment.showBanner = [this] {
            bannerOnScreen = true;
            events.push_back("banner shown");
        };
        environment.hideBanner = [this] {
            bannerOnScreen = false;
            events.push_back("banner hidden");
        };
        auto object = Engine::GameObject::Create(std::string(InterstitialMechanism::ObjectName));
        mechanism = object->AddComponent<InterstitialMechanism>(environment);
        // The handlers are added before Initialize, so an event raised from there on is recorded.
        mechanism->InterstitialDisplayEvent().Add([this](const std::string& placement) {
            events.push_back("display:" + placement);
        });
        mechanism->InterstitialCloseEvent().Add([this] { events.push_back("close"); });
        mechanism->InterstitialClickEvent().Add([this] { events.push_back("click"); });
        mechanism->InterstitialFailEvent().Add([this] { events.push_back("fail"); });
        mechanism->Initialize();
    }

    void AttachProvider(bool ready) {
        provider = Engine::GameObject::Create("IronSourceProvider")->AddComponent<ScriptedProvider>(calls);
        provider->interstitialReady = ready;
        mechanism->SetAdsProvider(ComponentHandle<IAdsProvider>(provider));
    }

    // One request served to its close; names its source: "provider", "cross-promotion" or "none".
    std::string Serve(const std::string& placement) {
        // Guards against an old entry: if the request makes no call, the last line of the log
        // still belongs to an earlier request and must not be taken for this one's source.
        const std::size_t callsBefore = calls->size();
        mechanism->ShowInterstitial(placement);
        std::string source = "none";
        // The last call tells which source was asked to show, and the matching callbacks are then
        // played by hand. If neither branch matches, no ad is played and the mechanism has to end
        // the request itself.
        if (calls->size() > callsBefore && calls->back() == "provider ShowAdWithLocation:" + placement) {
            source = "provider";
            provider->interstitialDisplay.Invoke(placement);
            provider->endOfAd.Invoke();
        } else if (calls->size() > callsBefore && calls->back().ends_with(" Show")) {
            source = "cross-promotion";
            ScriptedAd& ad = *crossPromo.handedOut.back();
            ad.shown.Invoke();
            ad.hidden.Invoke();
        }
        // Lets a close that waits for the frame's end come through before the next request, which
        // would otherwise meet an interstitial still open.
        RunFrames(1);
        return source;
    }

    TestSupport::LogCapture log;
    Engine::Ref<InterstitialMechanism> mechanism;
    Engine::Ref<ScriptedProvider> provider;
    std::vector<std::string> events;
    bool bannerOnScreen = false;
};

TEST_F(InterstitialMechanismTest, IntervalDecidesTheSourceOfEachRequest) {
    struct Case {
        std::optional<std::string> interval;
        std::optional<bool> providerReady;  // none: no provider at all
        bool crossPromoHasAd;
        std::vector<std::string> sources;
    };
    const std::string P = "provider", C = "cross-promotion", N = "none";
    // With "2", requests 2 and 4 are cross-promotion turns, and the provider fills them if there
    // is no such ad. With "0" cross-promotion serves only when the provider is empty, and "abc"
    // does the same. "-1" rules it out even then, so an empty or absent provider gives "none".
    const std::vector<Case> cases = {
        {"2", true, true, {P, C, P, C}},
        {"2", true, false, {P, P, P, P}},
        {"1", true, true, {C, C, C, C}},
        {"0", true, true, {P, P, P, P}},
        {"0", false, true, {C, C, C, C}},
        {"0", false, false, {N, N, N, N}},
        {"abc", false, true, {C, C, C, C}},
        {"-1", true, true, {P, P, P, P}},
        {"-1", false, true, {N, N, N, N}},
        {"-1", std::nullopt, true, {N, N, N, N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + c.interval.value_or("absent") +
                     (!c.providerReady ? ", no provider" : *c.providerReady ? ", provider ready" : ", provider empty") +
                     (c.crossPromoHasAd ? ", cross-promotion ad" : ""));
        RestartLoop();
        calls->clear();
        events.clear();
        crossPromo = ScriptedCrossPromo(calls);
        crossPromo.available = c.crossPromoHasAd;
        // Each case has an interval, so Make overwrites the one that the case before left in
        // parameters.
        Make(c.interval);
        if (c.providerReady) AttachProvider(*c.providerReady);
        std::vector<std::string> sources;
        for (int request = 0; request < 4; ++request) sources.push_back(Serve("level_end"));
        EXPECT_EQ(c.sources, sources);
        int closings = 0;
        for (const auto& event : events) closings += (event == "close" || event == "fail") ? 1 : 0;
        // Each of the four requests must end in one close or one fail, also when no ad was found;
        // a game waiting for the end would otherwise hang or go on twice.
        EXPECT_EQ(4, closings);
        // An empty optional compares unequal to the text. Zero requests means that "-1" does not
        // even ask for a cross-promotion ad, beyond not showing one.
        if (c.interval == "-1") {
            EXPECT_EQ(0, crossPromo.requests);
        }
    }
}

// With no interval turn to open it, readiness never counts cross-promotion until
// "CpInterstitialPossibleFirst" is exactly "TRUE"; an interval turn opens it.
TEST_F(InterstitialMechanismTest, ReadinessCountsCrossPromotionOnceAllowed) {
    Make("0");
    AttachProvider(false);
    EXPECT_FALSE(mechanism->IsInterstitialReady("level_end"));
    // The readiness question must not load an ad as a side effect while cross-promotion is not
    // allowed to count.
    EXPECT_EQ(0, crossPromo.requests);
    EXPECT_EQ("cross-promotion", Serve("level_end")) << "a show still falls back";
    EXPECT_FALSE(mechanism->IsInterstitialReady("level_end"));

    parameters[std::string(InterstitialMechanism::PossibleFirstKey)] = "true";
    // Load follows the write so that the mechanism takes in the changed parameter before it is
    // asked again.
    remote->Load();
    EXPECT_FALSE(mechanism->IsInterstitialReady("level_end"));
    parameters[std::string(InterstitialMechanism::PossibleFirstKey)] = "TRUE";
    remote->Load();
    EXPECT_TRUE(mechanism->IsInterstitialReady("level_end"));
    crossPromo.available = false;
    EXPECT_TRUE(mechanism->IsInterstitialReady("level_end")) << "the ad loaded by the question is held";

    RestartLoop();
    // Drops "TRUE" as well, so that in this second half only an interval turn can make
    // cross-promotion count.
    parameters.clear();
    crossPromo = ScriptedCrossPromo(calls);
    Make("2");
    AttachProvider(true);
    Serve("level_end");
    // From here a true answer can come only from cross-promotion. Request 1 went to the provider
    // and request 2 is the interval turn, so the answer changes between the two checks.
    provider->interstitialReady = false;
    EXPECT_FALSE(mechanism->IsInterstitialReady("level_end")) << "a provider interstitial opens nothing";
    Serve("level_end");
    EXPECT_TRUE(mechanism->IsInterstitialReady("level_end")) << "the interval turn opened it";
}

TEST_F(InterstitialMechanismTest, TheBannerGoesDownForACrossPromotionInterstitialAndComesBackBeforeTheClose) {
    Make("1");
    AttachProvider(true);
    bannerOnScreen = true;
    mechanism->ShowInterstitial("level_end");
    ScriptedAd& ad = crossPromo.Last();
    ad.shown.Invoke();
    EXPECT_EQ((std::vector<std::string>{"banner hidden", "display:level_end"}), events);
    ad.clicked.Invoke();
    ad.hidden.Invoke();
    // The three events are the hidden banner, the display and the click; hiding the ad has added
    // nothing yet.
    EXPECT_EQ(3u, events.size()) << "the close waits for the frame's end";
    RunFrames(1);
    // The banner is back before "close" is raised, so a close handler already finds it on screen.
    EXPECT_EQ((std::vector<std::string>{"banner hidden", "display:level_end", "click", "banner shown", "close"}), events);
    EXPECT_TRUE(ad.destroyed);
    EXPECT_FALSE(mechanism->HoldsCpInterstitial()) << "the next request loads a fresh ad";

    // Without a banner up nothing happens to it, and a provider close never brings one.
    events.clear();
    // Needed because bringing the banner back set the flag to true; left so, the next ad would
    // hide it again.
    bannerOnScreen = false;
    EXPECT_EQ("cross-promotion", Serve("level_end"));
    EXPECT_EQ((std::vector<std::string>{"display:level_end", "close"}), events);
    RestartLoop();
    events.clear();
    Make("0");
    AttachProvider(true);
    EXPECT_EQ("provider", Serve("level_end"));
    EXPECT_EQ((std::vector<std::string>{"display:level_end", "close"}), events);
}

TEST_F(InterstitialMechanismTest, OneClosingPerRequest) {
    Make("1");
    AttachProvider(true);
    mechanism->ShowInterstitial("level_end");
    ScriptedAd& ad = crossPromo.Last();
    ad.shown.Invoke();
    // A second request while one is up fails on its own, without a show.
    const std::size_t callsBefore = calls->size();
    // The refusal is heard at once as "fail", between the display and the close of the first ad,
    // and leaves that first request open.
    mechanism->ShowInterstitial("again");
    EXPECT_EQ(callsBefore, calls->size());
    ad.hidden.Invoke();
    // The ad reports a second ending after hidden. The request is settled by the first, so this
    // one brings a warning and no further event.
    ad.showFailed.Invoke();
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"display:level_end", "fail", "close"}), events);
    EXPECT_EQ(1, log.Count(Engine::LogType::Warning, "already settled"));

    // A late provider close with no request open is dropped as well.
    provider->endOfAd.Invoke();
    EXPECT_EQ(3u, events.size());
    EXPECT_EQ(2, log.Count(Engine::LogType::Warning, "already settled"));
}

TEST_F(InterstitialMechanismTest, ShutDownEndsAShowingCrossPromotionInterstitial) {
    Make("1");
    bannerOnScreen = true;
    // No provider is attached: an interval turn with an ad to hand is served without one.
    mechanism->ShowInterstitial("level_end");
    ScriptedAd& ad = crossPromo.Last();
    ad.shown.Invoke();
    // The ad is destroyed during this call, but the game still gets the usual ending one frame
    // later, with the banner restored before "close".
    willDeinitialize.Invoke();
    EXPECT_TRUE(ad.destroyed);
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"banner hidden", "display:level_end", "banner shown", "close"}), events);
    EXPECT_FALSE(mechanism->IsShowingAd());
}

}  // namespace InterstitialMechanismTests
