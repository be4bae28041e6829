/*
 * Drives banner, interstitial and rewarded ads against a scripted web view plug-in and checks the
 * calls they make and the events they raise. A test takes an ad from the service through Take,
 * which also attaches listeners, then calls it and lets the queued work run with Settle or
 * RunPending. Plug-in outcomes arrive after the Show call has returned, so checks made before that
 * step expect an empty list. Events collect in `outcomes`, while impressions and clicks are
 * counted in the journal.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/ads/crosspromo/CrossPromoAdsFixture.h"

namespace CrossPromoAdsTests {
namespace {

using Kind = WebViewPlugin::Kind;
using Script = WebViewPlugin::Script;

class WebViewAdsTest : public CrossPromoAdsTest {
protected:
    void SetUp() override {
        CrossPromoAdsTest::SetUp();
        // The three ad units get the same two apps, so an ad taken first from a queue is for com.a
        // and the queue has com.b to move on to.
        for (const auto& controller :
             {service->GetAdUnitController(AdUnit::Banner), service->GetAdUnitController(AdUnit::Interstitial),
              service->GetAdUnitController(AdUnit::Rewarded)})
            controller->SetWaterfallsData({Entry("com.a"), Entry("com.b")});
    }

    // The ad type names its own ad unit, and the cast checks that the service really built that
    // type. On a mismatch a failure is recorded and null is returned.
    template <typename Ad>
    std::shared_ptr<Ad> Take() {
        auto ad = std::dynamic_pointer_cast<Ad>(service->GetAd(Ad::CrossPromoAdUnit, "default"));
        EXPECT_TRUE(ad);
        if (ad) Watch(*ad);
        return ad;
    }
    // Kept apart from Take so that an ad built directly, without the service, can be observed too.
    void Watch(WebViewAd& ad) {
        ad.Shown().Add([this] { outcomes.push_back("Shown"); });
        ad.ShowFailed().Add([this] { outcomes.push_back("ShowFailed"); });
        ad.Hidden().Add([this] { outcomes.push_back("Hidden"); });
        ad.Clicked().Add([this] { outcomes.push_back("Clicked"); });
    }

    std::vector<std::string> outcomes;
};

TEST_F(WebViewAdsTest, ShowCallsThePluginInTheKindsOrder) {
    const auto banner = Take<Banner>();
    const auto interstitial = Take<Interstitial>();
    const auto rewarded = Take<Rewarded>();
    banner->Show();
    interstitial->Show();
    rewarded->Show();
    const std::string listener(WebViewPlugin::ListenerInterfaceName);
    // The expected content is a JSON object with one entry, which maps the placeholder
    // $asset_path_0$ to the local file of the creation.
    const auto content = [](const WebViewAd& ad) {
        return "{\"$asset_path_0$\":\"" + ad.LocalContentAssetUrl() + "\"}";
    };
    // A banner registers the listener before it is shown, whereas an interstitial registers it
    // after the show call. The lists are compared whole, so a changed order or an extra call fails
    // the test.
    EXPECT_EQ(plugin->Calls(Kind::Banner),
              (std::vector<Android::Plugins::PluginCall>{
                  {"SetAdEventListener", {listener}},
                  {"ShowBanner", {banner->Identifier(), banner->LocalHostAssetUrl(), content(*banner)}}}));
    EXPECT_EQ(plugin->Calls(Kind::Interstitial),
              (std::vector<Android::Plugins::PluginCall>{
                  {"ShowInterstitial",
                   {interstitial->Identifier(), interstitial->LocalHostAssetUrl(), content(*interstitial)}},
                  {"SetAdEventListener", {listener}}}));
    EXPECT_EQ(plugin->Calls(Kind::Rewarded).front().Method, "ShowRewarded");
    EXPECT_EQ(log.Count("[CP] Show rewarded with id " + rewarded->Identifier() + ".\nHost asset " +
                        rewarded->LocalHostAssetUrl() + "\nContents:" + content(*rewarded)),
              1);
    EXPECT_TRUE(outcomes.empty()) << "outcomes come later";
    Settle();
    // Read in the order of the Show calls: the banner gives Shown and stays, then the interstitial
    // and the rewarded ad each give Shown and Hidden.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Shown", "Shown", "Hidden", "Shown", "Hidden"}));
    EXPECT_EQ(journal->Count("impression"), 3);
}

TEST_F(WebViewAdsTest, RewardedOutcomesByScript) {
    struct Case {
        Script script;
        std::vector<std::string> outcomes;
        bool granted;
        int impressions;
        int clicks;
    };
    // Finish and CloseEarly raise the same events and differ just in the reward, so the events
    // alone do not tell whether the player earned it. Fail and Throw never reach Shown and
    // therefore count no impression.
    const Case cases[] = {
        {Script::Finish, {"Shown", "Hidden"}, true, 1, 0},
        {Script::CloseEarly, {"Shown", "Hidden"}, false, 1, 0},
        {Script::Fail, {"ShowFailed"}, false, 0, 0},
        {Script::Click, {"Shown", "Clicked", "Hidden"}, true, 1, 1},
        {Script::DoubleHidden, {"Shown", "Hidden"}, true, 1, 0},
        {Script::Hold, {"Shown"}, false, 1, 0},
        {Script::Throw, {"ShowFailed"}, false, 0, 0},
    };
    for (const auto& c : cases) {
        outcomes.clear();
        journal->lines.clear();
        log.Clear();
        // The script is queued before Show, since it decides how the plug-in answers that show.
        plugin->QueueScripts(Kind::Rewarded, {c.script});
        const auto ad = Take<Rewarded>();
        ad->Show();
        Settle();
        EXPECT_EQ(outcomes, c.outcomes) << static_cast<int>(c.script);
        EXPECT_EQ(ad->GrantReward(), c.granted) << static_cast<int>(c.script);
        EXPECT_EQ(journal->Count("impression Rewarded"), c.impressions) << static_cast<int>(c.script);
        EXPECT_EQ(journal->Count("click Rewarded"), c.clicks) << static_cast<int>(c.script);
        // The first hidden event already ended the ad, so the second one finds nothing to act on:
        // it is logged as a warning and raises no second Hidden.
        if (c.script == Script::DoubleHidden) {
            EXPECT_EQ(log.Count(Engine::LogType::Warning,
                                "Received a 'hidden' event for rewarded which is no longer available."),
                      1);
        }
        if (c.script == Script::Throw) {
            EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Could not show rewarded with id " + ad->Identifier()), 1);
        }
        // The held ad is still open after the checks. Closing it without a reward lets the next
        // case start with no rewarded ad on screen.
        if (c.script == Script::Hold) plugin->Close(Kind::Rewarded, false);
        Settle();
    }
}

TEST_F(WebViewAdsTest, MissingPluginGivesShowFailedAfterTheCall) {
    // With the plug-in gone, the show call fails at once, but the failure is still delivered
    // through the main thread queue, so callers see one timing for all outcomes of this kind.
    WebViewPlugin::Uninstall();
    const auto ad = Take<Interstitial>();
    ad->Show();
    EXPECT_TRUE(outcomes.empty()) << "never inside the call";
    Engine::MainThreadQueue::RunPending();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ShowFailed"}));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "java.lang.ClassNotFoundException"), 1);

    // The banner's own calls do not break the banner mechanism either.
    const auto banner = Take<Banner>();
    // The failing unload is logged, and the banner still ends up destroyed.
    banner->Hide();
    banner->Destroy();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Banner call UnloadBanner failed."), 1);
    EXPECT_TRUE(banner->IsDestroyed());
    // Puts a plug-in back and renews the fixture's pointer, which otherwise refers to the
    // uninstalled one.
    plugin = WebViewPlugin::Install();
}

TEST_F(WebViewAdsTest, ImpressionIsExecutedOnceAndMovesTheQueue) {
    const auto ad = Take<Interstitial>();
    const auto queue = interstitials->FindQueue("default");
    // Two direct calls and the report of an execution all try to count the same impression. The
    // first wins, so the journal has one line and the index moves one step, from 0 to 1, instead
    // of three.
    ad->Impress();
    ad->Impress();
    ad->OnAdExecuted(true);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"impression Interstitial com.a default"}));
    EXPECT_EQ(queue->CurrentAdIndex(), 1);
    EXPECT_TRUE(ad->ImpressionTracked());
}

TEST_F(WebViewAdsTest, RewardedHiddenThroughTheAdPaysNothing) {
    const auto ad = Take<Rewarded>();
    std::vector<std::string> order;
    // The result listener is called before the plain Hidden listener, so code that waits for
    // Hidden can rely on the result being known.
    ad->HiddenWithResult().Add([&](bool granted) { order.push_back(granted ? "result true" : "result false"); });
    ad->Hidden().Add([&] { order.push_back("hidden"); });
    // Hiding through the ad bypasses the plug-in's finish report, hence the false result.
    ad->Hide();
    EXPECT_EQ(order, (std::vector<std::string>{"result false", "hidden"}));
    EXPECT_FALSE(ad->GrantReward());
    EXPECT_TRUE(ad->IsDestroyed());
}

TEST_F(WebViewAdsTest, ClickIsRaisedWhenTheTargetsAreDone) {
    journal->holdClicks = true;
    const auto ad = Take<Banner>();
    // The click is journalled at once, but Clicked waits for the target's answer. Setting the held
    // result below raises it directly, with no Settle in between.
    ad->Click();
    EXPECT_EQ(journal->Count("click Banner com.a"), 1);
    EXPECT_TRUE(outcomes.empty());
    ASSERT_EQ(journal->heldClicks.size(), 1u);
    journal->heldClicks[0].TrySetResult(TargetResult::Handled());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Clicked"}));

    ad->Destroy();
    ad->Click();  // a click does not ask whether the ad is still usable
    EXPECT_EQ(journal->Count("click Banner"), 2);

    // This ad's service lookup yields null. The click must end in a logged error without raising
    // Clicked or letting an exception out.
    const auto orphan = std::make_shared<Interstitial>("id", "host", "content", DisplayedAdInfo{},
                                                       [] { return std::shared_ptr<CrossPromoService>(); });
    Watch(*orphan);
    outcomes.clear();
    orphan->Click();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Exception during click.\n"), 1);
}

TEST_F(WebViewAdsTest, BannerHiddenAndShownAgainStaysTheSameAd) {
    const auto banner = Take<Banner>();
    banner->Show();
    Settle();
    banner->Hide();
    EXPECT_EQ(log.Count("[CP] Hide banner"), 1);
    banner->Show();
    Settle();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Shown", "Hidden", "Shown"}));
    // Two Shown events but one impression: showing the same banner again does not count anew.
    EXPECT_EQ(journal->Count("impression Banner"), 1);
    banner->Destroy();
    // The banner leaves the count when the unload report is delivered, so Settle must run before
    // the count is read.
    Settle();
    EXPECT_EQ(plugin->Calls(Kind::Banner).back().Method, "UnloadBanner");
    EXPECT_EQ(banners->BannerCount(), 0u) << "dropped when the plug-in reports it unloaded";
    banner->Show();
    EXPECT_EQ(plugin->Calls(Kind::Banner).back().Method, "UnloadBanner") << "destroyed: no further show";
}

}  // namespace
}  // namespace CrossPromoAdsTests
