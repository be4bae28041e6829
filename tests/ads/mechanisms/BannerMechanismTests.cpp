/*
 * Runs the banner mechanism on a simulated frame loop against a scripted provider and scripted
 * cross-promotion ads, checking who holds the banner slot and when the banner is refreshed, taken
 * down or brought back. A test sets parameters through Make, attaches a provider when it wants
 * one, calls the mechanism and advances time with RunFrames or RunSeconds. Provider and ads write
 * to one shared call log, so the order of calls can be checked across both. The environment
 * callbacks read the fixture's flags when they are called, so a test can change them in mid-run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ads/mechanisms/BannerMechanism.h"
#include "ads/mechanisms/MechanismTestSupport.h"
#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"

namespace BannerMechanismTests {

using namespace MechanismTestSupport;
using Tarvosk::Quillora::BannerMechanism;
using Tarvosk::Quillora::ComponentHandle;
using Tarvosk::Quillora::IAdsProvider;

// Holds the state behind the mechanism's environment callbacks. They capture this, so the fixture
// has to outlive the mechanisms that Make creates.
class BannerMechanismTest : public ::testing::Test, public MechanismFixture {
protected:
    // An absent argument writes nothing, so a value already in parameters stays; the tests that
    // call Make in a loop clear the map first.
    void Make(std::optional<std::string> refresh, std::optional<std::string> interval) {
        if (refresh) parameters[std::string(BannerMechanism::RefreshTimeKey)] = *refresh;
        if (interval) parameters[std::string(BannerMechanism::IntervalKey)] = *interval;
        BannerMechanism::Environment environment{
            .parameter = Environment().parameter,
            .crossPromoAd = [this] { return crossPromo.GetAd(); },
            .adsStarted = [this] { return adsStarted; },
            .fullscreenAdEnded =
                [this] {
                    // The list holds the addresses of the fixture's own events, so invoking
                    // fullscreenEnded[i] reaches the handlers added through it.
                    std::vector<Event<>*> ended;
                    for (auto& event : fullscreenEnded) ended.push_back(&event);
                    return ended;
                },
            .fullscreenAdUp = [this] { return fullscreenAdUp; },
        };
        banner = Engine::GameObject::Create(std::string(BannerMechanism::ObjectName))
                     ->AddComponent<BannerMechanism>(std::move(environment));
        banner->BannerShown().Add([this] { ++crossPromoBannersShown; });
    }

    // Needs banner, so Make comes first. Kept apart from Make so that a test can ask for a banner
    // before there is a provider.
    void AttachProvider() {
        provider = Engine::GameObject::Create("IronSourceProvider")->AddComponent<ScriptedProvider>(calls);
        banner->SetAdsProvider(ComponentHandle<IAdsProvider>(provider));
    }

    // Counts since the log was last cleared, which in a looping test means the current case.
    int ProviderShows() const { return static_cast<int>(std::count(calls->begin(), calls->end(), "provider ShowBanner")); }

    // Runs until the next showing (at most the seconds) and says who holds the slot then.
    std::string NextShowing(double seconds = 60.0) {
        // A change of Count marks a showing even when the same source keeps the slot; from one "P"
        // to the next, ZompOnScreen alone would tell nothing.
        const int count = banner->Count();
        // The limit is in simulated time and ends the loop when no refresh is due. With a 10
        // second period, 60 seconds would leave room for several refreshes, so "no showing" is a
        // firm answer.
        const double until = Engine::Time::UnscaledTime() + seconds;
        while (banner->Count() == count && Engine::Time::UnscaledTime() < until) RunFrames(1);
        if (banner->Count() == count) return "no showing";
        return banner->ZompOnScreen() ? "C" : "P";
    }

    TestSupport::LogCapture log;
    Engine::Ref<BannerMechanism> banner;
    Engine::Ref<ScriptedProvider> provider;
    bool adsStarted = true;
    bool fullscreenAdUp = false;
    // One event for each way a fullscreen ad can end. The mechanism is handed pointers to them, so
    // they must stay in place while it lives.
    Event<> fullscreenEnded[5];
    int crossPromoBannersShown = 0;
};

TEST_F(BannerMechanismTest, RefreshPeriodFromItsParameter) {
    struct Case {
        std::optional<std::string> refresh;
        float period;
        bool warned;
    };
    // Absent and "0" give 20 without a warning; "abc" and the decimal comma of "1,5" give 20 with
    // one. "1,5" follows "7.5" and still expects 20, so a new mechanism does not inherit the last
    // one's period.
    const std::vector<Case> cases = {
        {std::nullopt, 20.0f, false}, {"0", 20.0f, false}, {"abc", 20.0f, true},
        {"7.5", 7.5f, false},          {"1,5", 20.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refresh.value_or("absent"));
        RestartLoop();
        log.Clear();
        parameters.clear();
        calls->clear();
        // Interval "-1" leaves every turn to the provider and still refreshes, so each refresh
        // shows up as a provider ShowBanner.
        Make(c.refresh, "-1");
        AttachProvider();
        banner->ShowBanner();
        EXPECT_FLOAT_EQ(c.period, banner->RefreshTimer());
        EXPECT_EQ(c.warned ? 1 : 0, log.Count(Engine::LogType::Warning, "zomp banner time refresh parse error: "));
        // Refreshed once the period has passed, not before.
        RunSeconds(c.period - FrameSeconds);
        EXPECT_EQ(1, ProviderShows());
        // The run so far stopped one frame short of the period; two more frames end one past it,
        // so small rounding in the summed frame times cannot decide the result.
        RunSeconds(2 * FrameSeconds);
        EXPECT_EQ(2, ProviderShows());
    }

    // A value that does not read keeps the period of the show before.
    parameters[std::string(BannerMechanism::RefreshTimeKey)] = "5";
    // A show after a hide reads the parameter again: 5 replaces the 20 left by the last case, then
    // "abc" leaves 5 standing.
    banner->HideBanner(true);
    banner->ShowBanner();
    parameters[std::string(BannerMechanism::RefreshTimeKey)] = "abc";
    banner->HideBanner(true);
    banner->ShowBanner();
    EXPECT_FLOAT_EQ(5.0f, banner->RefreshTimer());
}

TEST_F(BannerMechanismTest, IntervalGivesEveryNthShowingToCrossPromotion) {
    struct Case {
        std::optional<std::string> interval;
        std::vector<std::string> showings;
        bool warned = false;
    };
    // With "3", showings 1, 4 and 7 go to cross-promotion, starting with the very first. "0" and
    // "x" act like an absent interval, but "x" also warns.
    const std::vector<Case> cases = {
        // Without an interval the provider keeps the slot and nothing is refreshed.
        {std::nullopt, {"P", "no showing"}},
        {"0", {"P", "no showing"}},
        {"x", {"P", "no showing"}, true},
        {"3", {"C", "P", "P", "C", "P", "P", "C"}},
        {"-1", {"P", "P", "P"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval.value_or("absent"));
        RestartLoop();
        log.Clear();
        parameters.clear();
        calls->clear();
        crossPromo = ScriptedCrossPromo(calls);
        Make("10", c.interval);
        AttachProvider();
        banner->ShowBanner();
        // The first showing happens inside ShowBanner, so it is read directly; NextShowing would
        // wait for the one after it.
        std::vector<std::string> showings = {banner->ZompOnScreen() ? "C" : "P"};
        while (showings.size() < c.showings.size()) showings.push_back(NextShowing());
        EXPECT_EQ(c.showings, showings);
        EXPECT_EQ(c.warned ? 1 : 0, log.Count(Engine::LogType::Warning, "jes banner config parse error: "));
        // During a cross-promotion turn the provider's banner is taken down, also one that
        // comes up late.
        if (banner->ZompOnScreen()) {
            // Reached with interval "3", whose seventh and last showing is a "C"; the other cases
            // end with the provider in the slot.
            EXPECT_EQ("provider HideBanner", calls->back());
            const std::size_t before = calls->size();
            provider->bannerShow.Invoke();
            EXPECT_EQ((std::vector<std::string>{"provider HideBanner"}),
                      std::vector<std::string>(calls->begin() + static_cast<std::ptrdiff_t>(before), calls->end()));
        }
    }
}

// One cross-promotion banner serves several turns until it has been on screen for longer than
// one period in all; the slot stays empty on a turn with no banner to be had.
TEST_F(BannerMechanismTest, OneCrossPromotionBannerServesUntilItHasBeenUpLongerThanAPeriod) {
    // Interval "1" makes each showing a cross-promotion turn, so a change of banner can come only
    // from its time on screen.
    Make("10", "1");
    AttachProvider();
    banner->ShowBanner();
    ASSERT_EQ(1u, crossPromo.handedOut.size());
    ScriptedAd& first = crossPromo.Last();
    first.shown.Invoke();
    EXPECT_EQ(1, crossPromoBannersShown);

    RunSeconds(3.0);
    banner->FullscreenAdShowed();
    EXPECT_FALSE(banner->IsBannerOnScreen());
    EXPECT_FALSE(first.destroyed);
    // The ad's Hide is the last call but one, as one more call is logged after it.
    EXPECT_EQ("ad#1 Hide", calls->at(calls->size() - 2));
    fullscreenEnded[0].Invoke();
    EXPECT_TRUE(banner->IsBannerOnScreen());
    EXPECT_EQ(1u, crossPromo.handedOut.size()) << "the same banner comes back";
    first.shown.Invoke();
    EXPECT_EQ(2, crossPromoBannersShown);

    // With nothing left to hand out, the next turn cannot replace the old banner. Its 3 seconds
    // before the fullscreen ad count together with the time after it, which takes it past the 10
    // second period.
    crossPromo.available = false;
    EXPECT_EQ("C", NextShowing());
    EXPECT_TRUE(first.destroyed);
    EXPECT_FALSE(banner->HoldsCrossPromoBanner());
    // The slot counts as taken although no banner is held: IsBannerOnScreen tells whose turn is
    // running, not that an ad is visible.
    EXPECT_TRUE(banner->IsBannerOnScreen()) << "an empty cross-promotion turn";
    // The forgotten banner's news no longer counts.
    first.shown.Invoke();
    EXPECT_EQ(2, crossPromoBannersShown);
}

TEST_F(BannerMechanismTest, FullscreenAdsTakeTheBannerDownAndBringBackOnlyAWantedOne) {
    Make("20", "0");
    AttachProvider();
    banner->ShowBanner();
    EXPECT_EQ(1, ProviderShows());

    for (int ending = 0; ending < 5; ++ending) {
        SCOPED_TRACE(ending);
        banner->FullscreenAdShowed();
        EXPECT_FALSE(banner->IsBannerOnScreen());
        banner->ShowBanner();
        EXPECT_FALSE(banner->IsBannerOnScreen()) << "no banner over a fullscreen ad";
        fullscreenEnded[ending].Invoke();
        EXPECT_TRUE(banner->IsBannerOnScreen());
    }
    // One show at the start and one after each of the five endings make 6. The shows asked for
    // during the ads did not reach the provider, or there would be more.
    EXPECT_EQ(6, ProviderShows());

    // The game's hide during the ad keeps the banner down after it.
    banner->FullscreenAdShowed();
    banner->HideBanner(true);
    fullscreenEnded[0].Invoke();
    EXPECT_FALSE(banner->IsBannerOnScreen());
    EXPECT_FALSE(banner->InterstitialOnScreen());

    // The end of a refused second request leaves the banner down while the first ad is up.
    banner->ShowBanner();
    banner->FullscreenAdShowed();
    // The mechanism asks this flag when an ending arrives. While it is true the ending does not
    // count as the end of the ad, so InterstitialOnScreen stays true until fullscreenEnded[4].
    fullscreenAdUp = true;
    fullscreenEnded[3].Invoke();
    EXPECT_FALSE(banner->IsBannerOnScreen());
    EXPECT_TRUE(banner->InterstitialOnScreen());
    fullscreenAdUp = false;
    fullscreenEnded[4].Invoke();
    EXPECT_TRUE(banner->IsBannerOnScreen());
}

TEST_F(BannerMechanismTest, AShowBeforeTheProviderWaitsInOneRoutine) {
    Make("20", "0");
    for (int ask = 0; ask < 3; ++ask) banner->ShowBanner();
    EXPECT_TRUE(banner->BannerQueued());
    EXPECT_EQ(1u, banner->RunningRoutineCount());
    RunSeconds(2.0);
    EXPECT_EQ(0, ProviderShows());

    AttachProvider();
    // The waiting routine may take up to a second to notice the provider; the extra frame covers a
    // check that falls right on that second.
    RunSeconds(1.0 + FrameSeconds);
    EXPECT_EQ(1, ProviderShows());
    EXPECT_FALSE(banner->BannerQueued());
    EXPECT_EQ(0u, banner->RunningRoutineCount());
    // A show served by the wait counts no showing.
    EXPECT_EQ(0, banner->Count());
    EXPECT_FALSE(banner->IsBannerOnScreen());
}

// Before the SDK's ads start-up a show is ignored and not remembered.
TEST_F(BannerMechanismTest, AShowBeforeTheAdsStartUpIsIgnored) {
    adsStarted = false;
    Make("20", "3");
    AttachProvider();
    banner->ShowBanner();
    adsStarted = true;
    // Longer than the 20 second period, so a remembered show or a running refresh timer would have
    // left a call in the log.
    RunSeconds(30.0);
    EXPECT_TRUE(calls->empty());
    EXPECT_FALSE(banner->BannerShouldBeShowed());
    EXPECT_EQ(0, crossPromo.requests);
    banner->ShowBanner();
    EXPECT_TRUE(banner->IsBannerOnScreen());
    // The ignored show used up no turn: with interval "3" the first counted showing still belongs
    // to cross-promotion.
    EXPECT_TRUE(banner->ZompOnScreen());
}

TEST_F(BannerMechanismTest, TheOneMechanismIsReachableWhileItLives) {
    EXPECT_FALSE(BannerMechanism::Instance());
    Make("20", "0");
    EXPECT_EQ(banner.Get(), BannerMechanism::Instance().Get());
    AttachProvider();
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());
    banner->ShowBanner();
    EXPECT_TRUE(BannerMechanism::BannerOnScreen());
    // Destroys the component along with its object, at once and without a frame in between. After
    // that the static BannerOnScreen answers false instead of needing an instance.
    Engine::Object::DestroyImmediate(&banner->GetGameObject());
    EXPECT_FALSE(BannerMechanism::Instance());
    EXPECT_FALSE(BannerMechanism::BannerOnScreen());
}

}  // namespace BannerMechanismTests
