/*
 * Checks how the rewarded mechanism picks between the mediation provider and cross-promotion ads,
 * and that each request ends with one closing event. Make() builds the mechanism and records its
 * events in one list, AttachProvider() gives it a scripted provider, and Serve() plays a request
 * through to a watched video. The tests then compare the event list with the shared call log.
 * Closing events are delivered at the end of a frame, so a frame is run between raising an outcome
 * and checking it. Tables restart the loop and clear the recorded lists before each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/mechanisms/RewardedMechanism.h"
#include "ads/mechanisms/MechanismTestSupport.h"
#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"

namespace RewardedMechanismTests {

using namespace MechanismTestSupport;
using Tarvosk::Quillora::ComponentHandle;
using Tarvosk::Quillora::IAdsProvider;
using Tarvosk::Quillora::RewardedMechanism;

// Joins the test framework's fixture with the mechanism fixture. The latter is a base class, so
// its destructor resets the loop after the members below have been destroyed.
class RewardedMechanismTest : public ::testing::Test, public MechanismFixture {
protected:
    // The mechanism as the SDK makes it; the configuration is read when remote values are there.
    void Make(std::optional<std::string> interval, bool remoteLoaded = true) {
        if (interval) parameters[std::string(RewardedMechanism::IntervalKey)] = *interval;
        // Set before the mechanism is created, because Initialize() at the end of this method is
        // where already loaded values are picked up. With false the interval stays 0 until
        // remote->Load().
        remote->loaded = remoteLoaded;
        RewardedMechanism::Environment environment;
        // Assigns the base part of the environment only; grantReward belongs to the derived type
        // and is filled in separately below.
        static_cast<Tarvosk::Quillora::AdMechanismEnvironment&>(environment) = Environment();
        environment.grantReward = [](const Halvoran::CrossPromo::IAd& ad) {
            // The unchecked downcast holds because ads reach the mechanism through
            // ScriptedCrossPromo, which makes nothing but ScriptedAd objects. Another kind of ad
            // here would be undefined behaviour.
            return static_cast<const ScriptedAd&>(ad).grantReward;
        };
        auto object = Engine::GameObject::Create(std::string(RewardedMechanism::ObjectName));
        mechanism = object->AddComponent<RewardedMechanism>(environment);
        // Subscribed before Initialize() so that nothing raised during it is missed. One list for
        // all six events lets the tests compare their order as well as their number.
        mechanism->VideoDisplayEvent().Add([this](const std::string& placement) { events.push_back("display:" + placement); });
        mechanism->VideoSuccessEvent().Add([this] { events.push_back("success"); });
        mechanism->VideoCanceledEvent().Add([this] { events.push_back("cancel"); });
        mechanism->VideoFailEvent().Add([this](const std::string& placement) { events.push_back("fail:" + placement); });
        mechanism->VideoClickEvent().Add([this] { events.push_back("click"); });
        mechanism->VideoCachedSuccessfulEvent().Add([this] { events.push_back("cached"); });
        mechanism->Initialize();
    }

    // Call it after Make(), as it hands the provider to the existing mechanism. Availability is
    // set before the handover so the mechanism cannot see a stale value.
    void AttachProvider(bool available) {
        auto object = Engine::GameObject::Create("IronSourceProvider");
        provider = object->AddComponent<ScriptedProvider>(calls);
        provider->videoAvailable = available;
        mechanism->SetAdsProvider(ComponentHandle<IAdsProvider>(provider));
    }

    // Serves one request to its end, as each source would finish a watched video, and names
    // the source that served it: "provider", "cross-promotion" or "none" (it failed).
    std::string Serve(const std::string& placement) {
        // The log length before the request is also the index of the first line the request adds,
        // which is how a provider show is recognised below.
        const std::size_t callsBefore = calls->size();
        const int showsBefore = CountShows();
        mechanism->ShowRewarded(placement);
        std::string source = "none";
        if (calls->size() > callsBefore && calls->at(callsBefore) == "provider ShowVideo:" + placement) {
            source = "provider";
            // The scripted provider leaves the flag up after ShowVideo, so it is lowered here,
            // before the success event, and handlers find no video on screen.
            provider->videoShowed = false;
            provider->videoSuccess.Invoke();
        } else if (CountShows() > showsBefore) {
            source = "cross-promotion";
            ShownAd().Finish();
        }
        // The closing event comes at the frame's end. Without this frame the next request would
        // start while this one is still open and would fail.
        RunFrames(1);
        return source;
    }

    int CountShows() const {
        int shows = 0;
        // The leading space matters: "ad#1 Show" counts, while "provider ShowVideo:free_gems" and
        // "provider ShowBanner" do not end that way.
        for (const auto& call : *calls) shows += call.ends_with(" Show") ? 1 : 0;
        return shows;
    }
    // The ad whose Show was called last.
    ScriptedAd& ShownAd() {
        // Searches from the newest line back. Ad names restart at "ad#1" whenever crossPromo is
        // replaced, so the tests clear the log along with it; an old line could otherwise name the
        // wrong ad.
        for (auto it = calls->rbegin(); it != calls->rend(); ++it) {
            if (!it->ends_with(" Show")) continue;
            // Five is the length of " Show": "ad#2 Show" has nine characters, which leaves "ad#2".
            const std::string name = it->substr(0, it->size() - 5);
            for (auto& ad : crossPromo.handedOut) {
                if (ad->name == name) return *ad;
            }
        }
        throw std::logic_error("no ad was shown");
    }

    TestSupport::LogCapture log;
    Engine::Ref<RewardedMechanism> mechanism;
    Engine::Ref<ScriptedProvider> provider;
    std::vector<std::string> events;
};

// Which source serves three requests in a row, by interval and by what each source has.
TEST_F(RewardedMechanismTest, IntervalDecidesTheSourceOfEachRequest) {
    struct Case {
        std::optional<std::string> interval;
        bool providerHasVideo;
        bool crossPromoHasAd;
        std::vector<std::string> sources;
    };
    const std::string P = "provider", C = "cross-promotion", N = "none";
    // With both sources stocked, interval 3 sends the third request to cross-promotion, interval 1
    // sends every request there, and 0 keeps to the provider. For these values and for "x", the
    // source that has something steps in when the other has nothing. At -1 cross-promotion is out
    // altogether, so without a provider video the requests fail.
    const std::vector<Case> cases = {
        {"1", true, true, {C, C, C}},
        {"1", true, false, {P, P, P}},
        {"3", true, true, {P, P, C}},
        {"3", true, false, {P, P, P}},
        {"3", false, true, {C, C, C}},
        {"0", true, true, {P, P, P}},
        {"0", false, true, {C, C, C}},
        {"0", false, false, {N, N, N}},
        {std::nullopt, false, true, {C, C, C}},
        {"x", true, true, {P, P, P}},
        {"x", false, true, {C, C, C}},
        {"-1", true, true, {P, P, P}},
        {"-1", false, true, {N, N, N}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("interval " + c.interval.value_or("absent") + (c.providerHasVideo ? ", provider video" : "") +
                     (c.crossPromoHasAd ? ", cross-promotion ad" : ""));
        // The restart comes before the log is cleared, so that anything the previous row's objects
        // log on their way out is dropped too.
        RestartLoop();
        calls->clear();
        events.clear();
        // A new service resets the request count and the ad numbering but writes to the same log.
        // The mechanism reaches it through the fixture, so replacing the member is enough.
        crossPromo = ScriptedCrossPromo(calls);
        crossPromo.available = c.crossPromoHasAd;
        Make(c.interval);
        AttachProvider(c.providerHasVideo);
        std::vector<std::string> sources;
        for (int request = 0; request < 3; ++request) sources.push_back(Serve("free_gems"));
        EXPECT_EQ(c.sources, sources);
        // Every request ended once.
        int closings = 0;
        // Cancel is not counted, as Serve() finishes its videos with a reward. Three requests must
        // therefore give three closings, each a success or a failure.
        for (const auto& event : events) closings += (event == "success" || event.starts_with("fail:")) ? 1 : 0;
        EXPECT_EQ(3, closings);
        // At -1 the mechanism must not even ask for an ad; a request answered with null would show
        // up in this count.
        if (c.interval == "-1") {
            EXPECT_EQ(0, crossPromo.requests);
        }
    }
}

TEST_F(RewardedMechanismTest, WithoutAnySourceTheRequestFailsOneFrameLater) {
    crossPromo.available = false;
    Make("-1");
    mechanism->ShowRewarded("free_gems");
    // The failure must not arrive inside ShowRewarded itself, where the caller may still be in the
    // middle of its own work.
    EXPECT_TRUE(events.empty());
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"fail:free_gems"}), events);
    EXPECT_FALSE(mechanism->IsRewardedReady("free_gems", true));
    EXPECT_EQ(0, crossPromo.requests);
}

// Before a provider video was shown only "CpRewardedPossibleFirst" = "TRUE", exactly, lets a
// cross-promotion ad count as ready; a show uses the ad either way.
TEST_F(RewardedMechanismTest, CrossPromotionCountsAsReadyOnlyAfterAProviderVideoOrWhenAllowedFirst) {
    for (const std::optional<std::string>& first : {std::optional<std::string>(), std::optional<std::string>("true"),
                                                   std::optional<std::string>("TRUE")}) {
        SCOPED_TRACE(first.value_or("absent"));
        RestartLoop();
        calls->clear();
        events.clear();
        crossPromo = ScriptedCrossPromo(calls);
        parameters.clear();
        if (first) parameters[std::string(RewardedMechanism::PossibleFirstKey)] = *first;
        Make("0");
        AttachProvider(false);
        // An empty optional compares unequal to a string, so the absent case gives false here just
        // like "true" in lower case.
        const bool allowed = first == "TRUE";
        EXPECT_EQ(allowed, mechanism->IsRewardedReady("free_gems", true));
        EXPECT_EQ(allowed ? 1 : 0, crossPromo.requests) << "only an allowed question loads an ad";
        // The ad is shown although the readiness question above may have been answered with no:
        // readiness and serving follow different rules.
        EXPECT_EQ("cross-promotion", Serve("free_gems"));

        // A provider video opens cross-promotion readiness for good.
        provider->videoAvailable = true;
        EXPECT_EQ("provider", Serve("free_gems"));
        // With the provider's video taken away, cross-promotion is the one source left that can
        // make the next two answers true.
        provider->videoAvailable = false;
        EXPECT_TRUE(mechanism->IsRewardedReady("free_gems", true));
        EXPECT_TRUE(mechanism->IsRewardedReady("free_gems", false));
    }
}

// Each script plays one course of a cross-promotion ad, and the list beside it holds the events
// expected after one frame.
TEST_F(RewardedMechanismTest, CrossPromotionOutcomesEndTheRequestOnceAtTheEndOfTheFrame) {
    struct Case {
        std::string name;
        std::function<void(ScriptedAd&)> script;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"finish", [](ScriptedAd& ad) { ad.Finish(true); }, {"display:free_gems", "success"}},
        {"close early", [](ScriptedAd& ad) { ad.Finish(false); }, {"display:free_gems", "cancel"}},
        {"fail", [](ScriptedAd& ad) { ad.showFailed.Invoke(); }, {"fail:free_gems"}},
        {"click then finish",
         [](ScriptedAd& ad) {
             ad.shown.Invoke();
             ad.clicked.Invoke();
             // The reward is still false while the ad is shown and clicked. Success is expected
             // all the same, so the outcome may not be decided before hidden.
             ad.grantReward = true;
             ad.hidden.Invoke();
         },
         {"display:free_gems", "click", "success"}},
        {"hidden twice",
         [](ScriptedAd& ad) {
             ad.Finish(true);
             // The second hidden finds the request closed. It must add no event and leave one
             // "already settled" warning, which the last check of the loop counts.
             ad.hidden.Invoke();
         },
         {"display:free_gems", "success"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartLoop();
        calls->clear();
        events.clear();
        log.Clear();
        crossPromo = ScriptedCrossPromo(calls);
        Make("1");
        mechanism->ShowRewarded("free_gems");
        ASSERT_EQ(1u, crossPromo.handedOut.size());
        // The reference stays good after the ad is destroyed and a second one is handed out, since
        // handedOut holds shared pointers and growing it moves the pointers, not the ads.
        ScriptedAd& ad = crossPromo.Last();
        c.script(ad);
        // Display and click come at once; the closing waits for the frame's end.
        for (const auto& event : events) EXPECT_TRUE(event.starts_with("display:") || event == "click") << event;
        RunFrames(1);
        EXPECT_EQ(c.events, events);
        // The settled ad is gone and a fresh one waits for the next request.
        EXPECT_TRUE(ad.destroyed);
        // One ad was shown and the second was fetched when the first settled: interval 1 means the
        // next request needs one as well. This holds after a failed show too.
        ASSERT_EQ(2u, crossPromo.handedOut.size());
        EXPECT_TRUE(mechanism->HoldsCpRewarded());
        EXPECT_FALSE(mechanism->IsShowingAd());
        EXPECT_EQ(c.name == "hidden twice" ? 1 : 0, log.Count(Engine::LogType::Warning, "already settled"));
    }
}

TEST_F(RewardedMechanismTest, ProviderOutcomesEndTheRequestOnceAndALateOneIsDropped) {
    struct Case {
        std::string name;
        std::function<void(ScriptedProvider&)> script;
        std::vector<std::string> events;
        int dropped;
    };
    // The last number is how many events arrive after the request is closed. In "late reward" the
    // cancel closes it, so the success and the failure that follow are two dropped events.
    const std::vector<Case> cases = {
        {"finish",
         [](ScriptedProvider& p) {
             p.videoDisplay.Invoke("free_gems");
             p.videoSuccess.Invoke();
         },
         {"display:free_gems", "success"},
         0},
        {"close early",
         [](ScriptedProvider& p) {
             p.videoDisplay.Invoke("free_gems");
             p.videoCanceled.Invoke();
         },
         {"display:free_gems", "cancel"},
         0},
        {"fail", [](ScriptedProvider& p) { p.videoFail.Invoke("free_gems"); }, {"fail:free_gems"}, 0},
        // The provider's reward after the close, and a stray failure: paid or told to nobody.
        {"late reward",
         [](ScriptedProvider& p) {
             p.videoDisplay.Invoke("free_gems");
             p.videoCanceled.Invoke();
             p.videoSuccess.Invoke();
             p.videoFail.Invoke("free_gems");
         },
         {"display:free_gems", "cancel"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartLoop();
        events.clear();
        log.Clear();
        // Interval 0 with a provider that has a video keeps cross-promotion out, so the counter
        // checked below can be put down to the provider's show.
        Make("0");
        AttachProvider(true);
        mechanism->ShowRewarded("free_gems");
        c.script(*provider);
        RunFrames(1);
        EXPECT_EQ(c.events, events);
        EXPECT_EQ(c.dropped, log.Count(Engine::LogType::Warning, "already settled"));
        // The count goes up once per provider show whatever its end, so the failed video and the
        // one with late events also give 1.
        EXPECT_EQ(1, mechanism->NormalAdsCounter());
        // The scripts do not lower the provider's videoShowed, so it is still true here. The
        // mechanism has to go by its own settled request.
        EXPECT_FALSE(mechanism->IsShowingAd());
    }
}

// Outcomes that arrive inside a frame (as the plug-in's events do, brought to the main thread)
// settle at the end of that same frame.
TEST_F(RewardedMechanismTest, AnOutcomeArrivingDuringAFrameSettlesAtThatFramesEnd) {
    Make("1");
    mechanism->ShowRewarded("free_gems");
    ScriptedAd& ad = crossPromo.Last();
    bool raised = false;
    // Declared after ad and raised, which its handler captures by reference, so the subscription
    // ends before they go out of scope.
    Halvoran::ScopedSubscription duringUpdate = Engine::PlayerLoop::UpdateEvent().Subscribe([&] {
        // The update event comes round in every frame, and the guard keeps the ad from finishing a
        // second time if more frames are run.
        if (raised) return;
        raised = true;
        ad.Finish(true);
        EXPECT_EQ((std::vector<std::string>{"display:free_gems"}), events);
    });
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"display:free_gems", "success"}), events);
}

// A second show while a video is up would steal the first one's outcome: it fails by itself, one
// frame later, and the first video still ends with its own event.
TEST_F(RewardedMechanismTest, ASecondShowWhileAVideoIsUpFailsWithoutAShow) {
    for (const bool fromProvider : {true, false}) {
        SCOPED_TRACE(fromProvider ? "provider video up" : "cross-promotion video up");
        RestartLoop();
        calls->clear();
        events.clear();
        crossPromo = ScriptedCrossPromo(calls);
        // Interval 0 puts the provider's video up first and interval 1 a cross-promotion ad, even
        // though the provider has a video in both rounds.
        Make(fromProvider ? "0" : "1");
        AttachProvider(true);
        mechanism->ShowRewarded("free_gems");
        const std::size_t callsAfterFirst = calls->size();
        mechanism->ShowRewarded("double");
        EXPECT_EQ(callsAfterFirst, calls->size()) << "no second show reached a source";
        EXPECT_TRUE(events.empty());
        RunFrames(1);
        // The single event carries the second placement, so the failure is not mistaken for the
        // end of "free_gems", which is still up.
        EXPECT_EQ((std::vector<std::string>{"fail:double"}), events);
        if (fromProvider) {
            provider->videoSuccess.Invoke();
        } else {
            // The first ad handed out is the one on screen. Finishing it must still reach the
            // first request after the second one has failed.
            crossPromo.handedOut.front()->Finish(true);
        }
        RunFrames(1);
        EXPECT_EQ("success", events.back());
        // The provider round raises no display event, leaving "fail:double" and "success". The
        // ad's Finish() also raises shown, which adds "display:free_gems" and makes three.
        EXPECT_EQ(fromProvider ? 2u : 3u, events.size());
    }
}

TEST_F(RewardedMechanismTest, ConfigurationIsReadOnEveryFetchAndTheProviderOnlyOnce) {
    parameters[std::string(RewardedMechanism::PossibleFirstKey)] = "TRUE";
    // Remote values are not loaded yet, so the mechanism has to start from its defaults even
    // though "TRUE" is already among the parameters.
    Make(std::nullopt, false);
    EXPECT_EQ(0, mechanism->CpRewardedInterval());
    EXPECT_FALSE(mechanism->FirstNonCPFired());

    parameters[std::string(RewardedMechanism::IntervalKey)] = "3";
    remote->Load();
    EXPECT_EQ(3, mechanism->CpRewardedInterval());
    // An interleave is due: the first ad is fetched ahead.
    EXPECT_TRUE(mechanism->HoldsCpRewarded());
    parameters[std::string(RewardedMechanism::IntervalKey)] = "";
    remote->Load();
    EXPECT_EQ(3, mechanism->CpRewardedInterval()) << "an empty value keeps the interval";
    // Text that is no number is treated differently from empty text: it sets the interval back to
    // 0, where the empty value just before left it at 3.
    parameters[std::string(RewardedMechanism::IntervalKey)] = "three";
    remote->Load();
    EXPECT_EQ(0, mechanism->CpRewardedInterval());

    AttachProvider(true);
    const Engine::Ref<ScriptedProvider> first = provider;
    auto other = Engine::GameObject::Create("Other")->AddComponent<ScriptedProvider>(calls);
    // A second provider must be ignored. Its success is raised at once, and the single "success"
    // in the final check shows that nobody was listening to it.
    mechanism->SetAdsProvider(ComponentHandle<IAdsProvider>(other));
    other->videoSuccess.Invoke();
    // The interval is 0 by now, so the provider serves this although an ad is already held. Both
    // scripted providers log under the same prefix, so it is the events that tell them apart.
    mechanism->ShowRewarded("free_gems");
    EXPECT_EQ("provider ShowVideo:free_gems", calls->back());
    first->videoSuccess.Invoke();
    EXPECT_EQ((std::vector<std::string>{"success"}), events);
}

TEST_F(RewardedMechanismTest, ShutDownDestroysTheHeldAdAndEndsAShowingOne) {
    Make("1");
    mechanism->ShowRewarded("free_gems");
    ScriptedAd& ad = crossPromo.Last();
    ad.shown.Invoke();
    // Shutdown destroys the ad at once, but the cancel it causes still waits for the end of the
    // frame like any other closing. No replacement ad is fetched.
    willDeinitialize.Invoke();
    EXPECT_TRUE(ad.destroyed);
    EXPECT_FALSE(mechanism->HoldsCpRewarded());
    RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"display:free_gems", "cancel"}), events);
    // The ad reports nothing more, and the next request is served again.
    ad.hidden.Invoke();
    RunFrames(1);
    EXPECT_EQ(2u, events.size());
    // Shutting down clears the held ad without disabling the mechanism: a new request fetches
    // another one and is served normally.
    EXPECT_EQ("cross-promotion", Serve("free_gems"));
}

}  // namespace RewardedMechanismTests
