/*
 * Runs the ad controllers of the cross promotion service through waterfalls, hand-outs and plugin
 * events. A typical test loads entries with SetWaterfallsData, takes an ad by placement, and then
 * reports events under that ad's identifier through the static HandleAdEvent. The results are read
 * from the ad's signals, the captured log, the errors and the controller's count of active ads.
 * Because HandleAdEvent is static, it depends on a controller being registered, which ends with
 * the service's Deinitialize. The last test covers the Java callback handler, which passes an
 * event on as three strings.
 */
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/crosspromo/AndroidCallbackHandler.h"
#include "tests/ads/crosspromo/CrossPromoAdsFixture.h"

namespace CrossPromoAdsTests {
namespace {

using ControllersTest = CrossPromoAdsTest;

TEST_F(ControllersTest, WaterfallBuildsOneQueuePerPlacementAndReplacesTheLastOne) {
    EXPECT_FALSE(banners->IsAvailable());
    // Four entries make two queues: com.a and com.c go to "default" and com.b to "menu".
    // com.novideo also names "default", but its last argument leaves out the video, so it costs a
    // warning and does not reach the queue. The log still counts it among the 4 entries received.
    banners->SetWaterfallsData(
        {Entry("com.a"), Entry("com.b", "menu"), Entry("com.c"), Entry("com.novideo", "default", true, false)});
    EXPECT_TRUE(banners->IsAvailable());
    ASSERT_EQ(banners->PlacementQueues().size(), 2u);
    const auto queue = banners->FindQueue("default");
    ASSERT_TRUE(queue);
    ASSERT_EQ(queue->Queue().size(), 2u) << "the entry without a video is skipped";
    EXPECT_EQ(queue->Queue()[0]->internalIdentifier, "com.a");
    EXPECT_EQ(queue->Queue()[1]->internalIdentifier, "com.c");
    EXPECT_EQ(queue->Queue()[0]->remoteContentAssetUrl, "https://cdn.test/com.a/clip.mp4");
    EXPECT_EQ(log.Count("[CP] Received waterfalls for Banner. Entries: 4"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "com.novideo"), 1);
    EXPECT_EQ(log.Count("[CP] Finished setting waterfalls data for Banner"), 1);

    // A new waterfall replaces the old one as a whole and is not merged into it. Only "shop" is
    // named here, so "default" and "menu" are gone afterwards.
    banners->SetWaterfallsData({Entry("com.d", "shop")});
    EXPECT_FALSE(banners->FindQueue("default"));
    EXPECT_FALSE(banners->FindQueue("menu"));
    EXPECT_TRUE(banners->FindQueue("shop"));
    EXPECT_TRUE(banners->IsAvailable());
}

TEST_F(ControllersTest, HandOutNeedsTheFilesOfTheUnitAndCarriesTheRecord) {
    // Without a host page the web-view units answer "available" (content only) but hand out
    // nothing; the embedded square needs the content alone.
    struct Case {
        AdUnit unit;
        bool withHost;
        bool handsOut;
    };
    const Case cases[] = {
        {AdUnit::EmbeddedSquare, false, true}, {AdUnit::Banner, false, false},
        {AdUnit::Interstitial, false, false},  {AdUnit::Rewarded, false, false},
        {AdUnit::Banner, true, true},          {AdUnit::Interstitial, true, true},
        {AdUnit::Rewarded, true, true},        {AdUnit::EmbeddedSquare, true, true},
    };
    // This check has to come before the loop below, which loads waterfalls into these same
    // controllers. Without a waterfall the answer is a null ad.
    for (const auto unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded})
        EXPECT_FALSE(service->GetAdUnitController(unit)->GetAdForPlacement("default")) << "no waterfall yet";
    for (const auto& c : cases) {
        const auto controller = service->GetAdUnitController(c.unit);
        // Each pass replaces the controller's waterfall, so a unit can appear twice in the table,
        // once without and once with a host page, and the earlier pass does not affect the later
        // one.
        controller->SetWaterfallsData({Entry("com.a", "default", c.withHost)});
        EXPECT_TRUE(controller->IsAdAvailableForPlacement("default")) << AdUnitName(c.unit);
        EXPECT_FALSE(controller->IsAdAvailableForPlacement("menu"));
        // Availability and hand-out are separate answers. A banner without a host page passes the
        // availability check above and still yields null here, so a caller must test the returned
        // pointer even after a positive check.
        const auto ad = controller->GetAdForPlacement("default");
        EXPECT_EQ(ad != nullptr, c.handsOut) << AdUnitName(c.unit) << " " << c.withHost;
    }

    rewardeds->SetWaterfallsData({Entry("com.a")});
    // The loop above already took a rewarded ad from this controller, so the count is remembered
    // here and the two new ads are measured against it.
    const auto handedOut = rewardeds->ActiveAdCount();
    // Two requests without an advance in between give two ads over the same record, com.a. They
    // are told apart by their identifiers, GUIDs in the 36 character form with hyphens, and those
    // identifiers are what FindActiveAd and the plugin events use. The controller returns the base
    // type, hence the cast.
    const auto first = std::dynamic_pointer_cast<Rewarded>(rewardeds->GetAdForPlacement("default"));
    const auto second = std::dynamic_pointer_cast<Rewarded>(rewardeds->GetAdForPlacement("default"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Identifier().size(), 36u);
    EXPECT_TRUE(Halvoran::Guid::TryParse(first->Identifier()));
    EXPECT_NE(first->Identifier(), second->Identifier());
    EXPECT_EQ(rewardeds->FindActiveAd(first->Identifier()), first);
    EXPECT_EQ(rewardeds->ActiveAdCount(), handedOut + 2);
    const auto& info = first->CurrentlyDisplayedAdInfo();
    EXPECT_EQ(info, (DisplayedAdInfo{"default", "https://cdn.test/com.a/clip.mp4", "com.a", "com.a name",
                                     "https://track.test/click/com.a", "https://track.test/impression/com.a", "game",
                                     "page-com.a", ""}));
    EXPECT_FALSE(first->LocalHostAssetUrl().empty());
    EXPECT_FALSE(first->LocalContentAssetUrl().empty());
}

TEST_F(ControllersTest, AdvanceQueueMovesTheRotationAndRefusesAnEmptyPlacement) {
    interstitials->SetWaterfallsData({Entry("com.a"), Entry("com.b")});
    const auto queue = interstitials->FindQueue("default");
    EXPECT_EQ(queue->CurrentAdIndex(), 0);
    interstitials->AdvanceQueue("default");
    EXPECT_EQ(queue->CurrentAdIndex(), 1);
    // Neither call moves the rotation of "default", which stays at index 1. Between them they
    // raise exactly one error, so a placement that merely has no queue is passed over quietly
    // while the empty one is refused.
    interstitials->AdvanceQueue("unknown");
    interstitials->AdvanceQueue("");
    EXPECT_EQ(queue->CurrentAdIndex(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("placement"), std::string::npos);
}

TEST_F(ControllersTest, RewardedEventsReachTheirAd) {
    rewardeds->SetWaterfallsData({Entry("com.a")});
    struct Case {
        const char* eventId;
        const char* data;
        const char* outcome;
    };
    // The data text is read without regard to case or trailing blanks, so "True" and "true " both
    // count as true. For "shown", anything else, the empty text included, means the showing
    // failed. For "hidden" the same flag tells whether the reward was granted. "OnAdHidden" is
    // accepted here as a second name for "hidden".
    const Case cases[] = {
        {"shown", "True", "shown"},
        {"shown", "true ", "shown"},
        {"shown", "", "failed"},
        {"shown", "yes", "failed"},
        {"hidden", "false", "hidden false"},
        {"hidden", "TRUE", "hidden true"},
        {"OnAdHidden", "true", "hidden true"},
        {"click", "", "clicked"},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh ad, because a "hidden" event ends the one it reaches.
        const auto ad = std::dynamic_pointer_cast<Rewarded>(rewardeds->GetAdForPlacement("default"));
        std::vector<std::string> outcomes;
        ad->Shown().Add([&] { outcomes.push_back("shown"); });
        ad->ShowFailed().Add([&] { outcomes.push_back("failed"); });
        ad->HiddenWithResult().Add([&](bool granted) { outcomes.push_back(granted ? "hidden true" : "hidden false"); });
        ad->Hidden().Add([&] { outcomes.push_back("hidden"); });
        ad->Clicked().Add([&] { outcomes.push_back("clicked"); });
        // The ad is found by its identifier alone. The signals fire inside this call, so the
        // outcomes can be checked straight after it without running any queue.
        RewardedController::HandleAdEvent(ad->Identifier(), c.eventId, c.data);
        ASSERT_FALSE(outcomes.empty()) << c.eventId << " " << c.data;
        EXPECT_EQ(outcomes[0], c.outcome) << c.eventId << " '" << c.data << "'";
        const bool closing = std::string(c.outcome).starts_with("hidden");
        // Only a closing event takes the ad out of the active ones. After "shown", "failed" or
        // "clicked" it can still be found and can receive further events.
        EXPECT_EQ(rewardeds->FindActiveAd(ad->Identifier()) == nullptr, closing) << c.eventId;
        if (closing) {
            // The order is part of the contract: HiddenWithResult comes first, so a listener on
            // Hidden can rely on the reward decision having been announced.
            EXPECT_EQ(outcomes, (std::vector<std::string>{c.outcome, "hidden"})) << "the result before Hidden";
            EXPECT_TRUE(ad->IsDestroyed());
        }
    }
}

TEST_F(ControllersTest, EventsOfAdsNoLongerThereAndUnknownEventsAreReported) {
    rewardeds->SetWaterfallsData({Entry("com.a")});
    interstitials->SetWaterfallsData({Entry("com.a")});
    const auto rewarded = std::dynamic_pointer_cast<Rewarded>(rewardeds->GetAdForPlacement("default"));
    int hidden = 0;
    rewarded->Hidden().Add([&] { ++hidden; });
    RewardedController::HandleAdEvent(rewarded->Identifier(), "hidden", "false");
    // The first event already removed the ad, so this one, sent under the other name, finds
    // nothing. It ends in a warning and leaves the counter at 1, which keeps a close reported
    // twice from being handled twice.
    RewardedController::HandleAdEvent(rewarded->Identifier(), "OnAdHidden", "false");
    EXPECT_EQ(hidden, 1) << "one close per showing";
    EXPECT_EQ(
        log.Count(Engine::LogType::Warning, "Received a 'hidden' event for rewarded which is no longer available."), 1);

    // The warnings use their own words for the events: "click" is reported as 'clicked' and
    // "shown" as 'executed'.
    RewardedController::HandleAdEvent("gone", "click", "");
    RewardedController::HandleAdEvent("gone", "shown", "true");
    InterstitialController::HandleAdEvent("gone", "hidden", "");
    // Interstitials do not know the name "OnAdHidden", although rewarded ads do. It is logged as
    // an unrecognized event with its id and data, not as an event for a missing ad.
    InterstitialController::HandleAdEvent("gone", "OnAdHidden", "x");
    EXPECT_EQ(
        log.Count(Engine::LogType::Warning, "Received a 'clicked' event for rewarded which is no longer available."),
        1);
    EXPECT_EQ(
        log.Count(Engine::LogType::Warning, "Received an 'executed' event for rewarded which is no longer available."),
        1);
    EXPECT_EQ(
        log.Count(Engine::LogType::Warning, "Received a 'hidden' event for interstitial which is no longer available."),
        1);
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "[CP] Unrecognized ad event OnAdHidden for interstitial with id gone and data: x"),
              1);

    // After Deinitialize the static handlers have no controller to turn to. Each logs its own
    // error and returns, so a plugin event that arrives late does no more than that.
    service->Deinitialize();
    RewardedController::HandleAdEvent("gone", "shown", "true");
    InterstitialController::HandleAdEvent("gone", "shown", "true");
    BannerController::HandleAdEvent("gone", "shown", "true");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Rewarded event received, but the controller is not set!"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Interstitial event received, but the controller is not set!"), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[CP] Banner event received, but the controller is not set!"), 1);
}

TEST_F(ControllersTest, InterstitialHiddenIsUsedUpAndRefusesAnotherShow) {
    interstitials->SetWaterfallsData({Entry("com.a")});
    const auto ad = std::dynamic_pointer_cast<Interstitial>(interstitials->GetAdForPlacement("default"));
    int hidden = 0;
    ad->Hidden().Add([&] { ++hidden; });
    InterstitialController::HandleAdEvent(ad->Identifier(), "hidden", "");
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(ad->IsDestroyed());
    EXPECT_EQ(interstitials->ActiveAdCount(), 0u);

    // Show on a used up ad stops before the plugin: no call is recorded, and the caller gets the
    // disposed message as an error.
    ad->Show();
    EXPECT_TRUE(plugin->Calls(WebViewPlugin::Kind::Interstitial).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(WebViewAd::DisposedMessage), std::string::npos);
}

TEST_F(ControllersTest, BannerEventsOverrideUnloadAndIgnoreTheUnknown) {
    banners->SetWaterfallsData({Entry("com.a")});
    const auto banner = std::dynamic_pointer_cast<Banner>(banners->GetAdForPlacement("default"));
    const auto id = banner->Identifier();
    int shown = 0;
    banner->Shown().Add([&] { ++shown; });
    BannerController::HandleAdEvent(id, "shown", "true");
    // Hiding does not end a banner as it ends the other units. The banner stays registered under
    // its identifier, so the second "shown" raises Shown again, while the impression is journaled
    // the first time only.
    BannerController::HandleAdEvent(id, "hidden", "");
    EXPECT_EQ(log.Count("[CP] Banner hidden."), 1);
    BannerController::HandleAdEvent(id, "shown", "true");
    EXPECT_EQ(shown, 2) << "a banner hidden and shown again keeps its identifier";
    EXPECT_EQ(journal->Count("impression Banner"), 1) << "one impression per banner";

    // Override destroys the banner object but leaves it in the controller's count, and no unload
    // is sent to the plugin. The count drops from 1 to 0 only when "unloaded" arrives for the same
    // identifier.
    BannerController::HandleAdEvent(id, "override", "");
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "[CP] You've shown another banner w/o properly destroying previous banner."),
              1);
    EXPECT_TRUE(banner->IsDestroyed());
    EXPECT_TRUE(plugin->Calls(WebViewPlugin::Kind::Banner).empty()) << "not unloaded";
    EXPECT_EQ(banners->BannerCount(), 1u);
    BannerController::HandleAdEvent(id, "unloaded", "");
    EXPECT_EQ(banners->BannerCount(), 0u);

    // The log is emptied so that the check below covers just the three events for an unknown
    // banner. Rewarded and interstitial ads warn in that case, banners stay silent.
    log.Clear();
    BannerController::HandleAdEvent("gone", "unloaded", "");
    BannerController::HandleAdEvent("gone", "override", "");
    BannerController::HandleAdEvent("gone", "shown", "true");
    EXPECT_TRUE(log.Messages().empty()) << "banners that are gone are ignored";
    // This banner is already gone, yet the event is reported: an unknown event name is an error
    // whether or not its banner exists.
    BannerController::HandleAdEvent(id, "resized", "1");
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "[CP] Unrecognized ad event resized for banner with id " + id + " and data: 1"),
              1);
}

TEST_F(ControllersTest, BannerSizeIsSettledAtInitialize) {
    // A size of zero selects the default of 320 by 50. The size is static and outlives the test,
    // so the last line sets zero again to keep 728 by 90 from reaching later tests.
    BannerController::SetSupportedBannerSize({0.0f, 0.0f});
    EXPECT_EQ(BannerController::GetSupportedBannerSize(), glm::vec2(320.0f, 50.0f));
    BannerController::SetSupportedBannerSize({728.0f, 90.0f});
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 728.0f);
    BannerController::SetSupportedBannerSize({0.0f, 0.0f});
}

TEST_F(ControllersTest, PluginEventsReachTheControllersOnTheMainThread) {
    rewardeds->SetWaterfallsData({Entry("com.a")});
    const auto ad = std::dynamic_pointer_cast<Rewarded>(rewardeds->GetAdForPlacement("default"));
    std::vector<std::thread::id> threads;
    ad->Shown().Add([&] { threads.push_back(std::this_thread::get_id()); });
    ad->Hidden().Add([&] { threads.push_back(std::this_thread::get_id()); });
    plugin->QueueScripts(WebViewPlugin::Kind::Rewarded, {WebViewPlugin::Script::Finish});
    ad->Show();
    // The plugin must be idle before the check below. Otherwise the empty list could simply mean
    // that no event had been sent yet, and RunPending might run before the events were queued.
    ASSERT_TRUE(plugin->WaitUntilIdle());
    EXPECT_TRUE(threads.empty()) << "nothing before the main thread runs its queue";
    Engine::MainThreadQueue::RunPending();
    // Two entries, one from Shown and one from Hidden, both carry the id of the thread that called
    // RunPending.
    EXPECT_EQ(threads, (std::vector<std::thread::id>{std::this_thread::get_id(), std::this_thread::get_id()}));
    EXPECT_TRUE(ad->GrantReward());
}

TEST(AndroidCallbackHandlerTest, PassesTheThreeTextsOnUnchanged) {
    std::vector<std::string> received;
    const auto handler = std::make_shared<AndroidCallbackHandler>(
        [&](const std::string& adId, const std::string& eventId, const std::string& data) {
            received = {adId, eventId, data};
        });
    EXPECT_EQ(handler->InterfaceName(), "com.tarvosk.crosspromotion.WebViewAdEventListener");
    // "True" keeps its capital letter, as reading the flag is left to the controllers.
    handler->Invoke("OnAdEventReceived",
                    {Android::JavaValue("id"), Android::JavaValue("hidden"), Android::JavaValue("True")});
    EXPECT_EQ(received, (std::vector<std::string>{"id", "hidden", "True"}));
    // A null Java value arrives as an empty string, so the receiving function does not have to
    // deal with null.
    handler->Invoke("OnAdEventReceived",
                    {Android::JavaValue("id"), Android::JavaValue("click"), Android::JavaValue(nullptr)});
    EXPECT_EQ(received, (std::vector<std::string>{"id", "click", ""}));
}

}  // namespace
}  // namespace CrossPromoAdsTests
