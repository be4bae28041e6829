/*
 * Checks what the click and impression targets request and open, and when the filter lets an ad
 * through. The target tests run against a local catalogue server whose replies are scripted, while
 * opened addresses are recorded by the engine runtime instead of leaving the process. A test
 * builds the ad's addresses with Ad, runs a target through Answer, then compares the result with
 * the server's requests, the opened addresses and the log. A result carries both a handled flag
 * and an error text, and the tests keep the two apart: declining is not the same as failing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/crosspromo/targets/DefaultClickTarget.h"
#include "ads/crosspromo/targets/DefaultImpressionTarget.h"
#include "ads/crosspromo/targets/LocalAdFilter.h"
#include "ads/crosspromo/targets/RedirectAndOpenStoreClickTarget.h"
#include "framework/web/LoopbackServer.h"
#include "platform/android/plugins/EngineActivityPlugin.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"
#include "tests/ads/crosspromo/zomp/ZompTestSupport.h"

namespace CrossPromoTargetsTests {
namespace {

using namespace Halvoran::CrossPromo;
using CrossPromoLocal::CatalogueServer;
using CrossPromoLocal::TrackingReply;
using Engine::LogType;
using Strings = std::vector<std::string>;

constexpr const char* Harbor = "com.tarvosk.harborpuzzle";

// Picks the click or impression call at compile time from the target's base class, then pumps
// until the task completes. If it does not complete, a test failure is recorded and a failed
// result is returned, so Result is not read from an unfinished task.
template <typename Target>
TargetResult Answer(Target& target, const DisplayedAdInfo& info) {
    Halvoran::Task<TargetResult> task;
    if constexpr (std::is_base_of_v<IClickTarget, Target>)
        task = target.ExecuteClick(AdUnit::Interstitial, info);
    else
        task = target.ExecuteImpression(AdUnit::Interstitial, info);
    EXPECT_TRUE(WebTests::PumpUntil([&] { return task.IsCompleted(); }));
    return task.IsCompleted() ? task.Result() : TargetResult::Failed("never answered");
}

class TargetsTest : public ::testing::Test {
protected:
    // The list of opened addresses is static, so it is cleared on both sides of a test: before,
    // for exact comparisons, and after, for tests elsewhere.
    void SetUp() override { Engine::Runtime::ResetOpenedURLs(); }
    void TearDown() override { Engine::Runtime::ResetOpenedURLs(); }

    // The addresses come in the order click, alternative, impression. Those left out stay empty,
    // which the targets treat as not given.
    DisplayedAdInfo Ad(std::string clickUrl, std::string alternativeUrl = {}, std::string impressionUrl = {}) const {
        DisplayedAdInfo info;
        info.placementIdentifier = "default";
        info.promotedAppId = Harbor;
        info.promotedAppName = "Harbor Puzzle";
        info.clickTrackingUrl = std::move(clickUrl);
        info.alternativeClickUrl = std::move(alternativeUrl);
        info.impressionTrackingUrl = std::move(impressionUrl);
        return info;
    }
    std::size_t Requests(const std::string& prefix) const { return server->Requests(prefix).size(); }

    // Declared before the server, so the capture exists while the server is built and is destroyed
    // after it.
    TestSupport::LogCapture log;
    std::unique_ptr<CatalogueServer> server = ZompTests::StartCatalogueServer();
};

// --- Impressions ---------------------------------------------------------------------------------

TEST_F(TargetsTest, ImpressionAddressIsTriedUpToThreeTimesInARow) {
    struct Case {
        const char* name;
        std::vector<TrackingReply> replies;
        bool handled;
        std::size_t requests;
    };
    // A success ends the attempts: the second row fails once, succeeds once and makes two
    // requests. The third row uses up all three attempts.
    const std::vector<Case> cases = {
        {"answered", {TrackingReply::Ok}, true, 1},
        {"second attempt", {TrackingReply::ServerError, TrackingReply::Ok}, true, 2},
        {"three failures",
         {TrackingReply::ServerError, TrackingReply::ServerError, TrackingReply::ServerError},
         false,
         3},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // One server lives through the whole test and its requests add up, so each case counts
        // from here. The totals after the three cases are 1, 3 and 6.
        const std::size_t before = Requests("/impression/");
        log.Clear();
        server->ScriptImpressions(testCase.replies, TrackingReply::Ok);
        DefaultImpressionTarget target;
        const TargetResult result = Answer(target, Ad({}, {}, server->ImpressionUrl(Harbor)));
        EXPECT_EQ(result.handled, testCase.handled);
        // Even three failed attempts leave the error empty: the target reports the impression as
        // not handled and puts the reasons in the log.
        EXPECT_TRUE(result.error.empty());
        EXPECT_EQ(Requests("/impression/") - before, testCase.requests);
        // The last request of a handled case succeeded and logs nothing. For the second row that
        // is 2 - 1 = 1 failure, so attempt 1 has a warning and attempts 2 and 3 have none.
        const std::size_t failures = testCase.handled ? testCase.requests - 1 : testCase.requests;
        for (std::size_t attempt = 1; attempt <= 3; ++attempt)
            EXPECT_EQ(log.Count(LogType::Warning, "[cp] Can't execute impression request on attempt " +
                                                      std::to_string(attempt) + " of 3."),
                      attempt <= failures ? 1 : 0);
    }
}

TEST_F(TargetsTest, ImpressionWithoutOrWithAHostileAddressReachesNothing) {
    DefaultImpressionTarget target;
    EXPECT_FALSE(Answer(target, Ad({})).handled);
    // An empty address is not even tried, so no attempt is logged.
    EXPECT_EQ(log.Count(LogType::Warning, "[cp] Can't execute impression request"), 0);
    for (const std::string address : {"file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        log.Clear();
        EXPECT_FALSE(Answer(target, Ad({}, {}, address)).handled);
        // An address of an unsupported scheme goes through the usual three attempts, each ending
        // in a warning, and none of them becomes a request to the server.
        EXPECT_EQ(log.Count(LogType::Warning, "[cp] Can't execute impression request"), 3);
    }
    EXPECT_TRUE(server->Requests().empty());
}

// --- Clicks --------------------------------------------------------------------------------------

TEST_F(TargetsTest, RedirectTargetOpensTheStoreOnlyForA302ToTheStoreHost) {
    struct Case {
        const char* name;
        TrackingReply reply;
        std::string opened;
    };
    // A 302 to the store page is opened as a market address that keeps the page's query. With each
    // other reply the click address itself is opened, and the click still counts as handled.
    const std::vector<Case> cases = {
        {"302 to the store page", TrackingReply::RedirectToStore, "market://details?id=com.tarvosk.harborpuzzle"},
        {"301 is not followed", TrackingReply::MovedPermanently, server->ClickUrl(Harbor)},
        {"200", TrackingReply::Ok, server->ClickUrl(Harbor)},
        {"500", TrackingReply::ServerError, server->ClickUrl(Harbor)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The comparison below expects exactly one opened address, so those of the previous case
        // must go first.
        Engine::Runtime::ResetOpenedURLs();
        server->ScriptClicks({testCase.reply});
        RedirectAndOpenStoreClickTarget target;
        target.Initialize();
        EXPECT_TRUE(Answer(target, Ad(server->ClickUrl(Harbor))).handled);
        EXPECT_EQ(Engine::Runtime::OpenedURLs(), Strings{testCase.opened});
    }
}

TEST_F(TargetsTest, StoreHostMustMatchExactly) {
    // The host is compared as a whole and without regard to case; user and port do not matter. A
    // match keeps the query but drops path and fragment. The last three rows hold the store's name
    // as the start of a longer host, in the path and as the end of another host, and come back
    // unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://play.google.com/store/apps/details?id=a.b&hl=de", "market://details?id=a.b&hl=de"},
        {"https://PLAY.google.com/store/apps/details?id=a.b#reviews", "market://details?id=a.b"},
        {"https://user@play.google.com:443/store?id=a.b", "market://details?id=a.b"},
        {"https://play.google.com/store", "market://details"},
        {"https://play.google.com.example.net/store?id=a.b", "https://play.google.com.example.net/store?id=a.b"},
        {"https://example.net/play.google.com?id=a.b", "https://example.net/play.google.com?id=a.b"},
        {"https://notplay.google.com/?id=a.b", "https://notplay.google.com/?id=a.b"},
    };
    for (const auto& [target, opened] : cases)
        EXPECT_EQ(RedirectAndOpenStoreClickTarget::AddressToOpen(target), opened) << target;
}

TEST_F(TargetsTest, RedirectTargetDeclinesWhatItDoesNotHandle) {
    RedirectAndOpenStoreClickTarget target;
    target.Initialize();
    // An alternative address makes this target decline before it sends anything, as does an empty
    // click address. The empty request list below proves both.
    EXPECT_FALSE(Answer(target, Ad(server->ClickUrl(Harbor), "market://details?id=x")).handled);
    EXPECT_FALSE(Answer(target, Ad({})).handled);
    EXPECT_TRUE(server->Requests().empty());

    // Here the request is sent but nothing listens. The target declines without an error and
    // without opening the click address, unlike its answer to a 500, where a server did reply.
    const TargetResult unreachable = Answer(target, Ad(ZompTests::ClosedAddress() + "click"));
    EXPECT_FALSE(unreachable.handled);
    EXPECT_TRUE(unreachable.error.empty());
    EXPECT_TRUE(Engine::Runtime::OpenedURLs().empty());
}

TEST_F(TargetsTest, HostileAddressesAreNeverOpened) {
    // A redirect to a hostile address, served by a server of the test's own.
    WebTests::LoopbackServer hostile;
    // The handler holds this string by reference, so assigning it before each request changes the
    // redirect without restarting the server.
    std::string location;
    hostile.Http().Get("/click", [&](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        response.set_header("Location", location);
    });
    hostile.Start();
    for (const std::string address : {"javascript:alert(document.cookie)", "file:///data/data/com.halvoran.bowling/",
                                      "intent://scan/#Intent;scheme=zxing;end", "https://", "../../etc/passwd"}) {
        SCOPED_TRACE(address);
        location = address;
        log.Clear();
        RedirectAndOpenStoreClickTarget redirect;
        redirect.Initialize();
        // A redirect to a refused address does not fall back to opening the click address either;
        // the list of opened addresses stays empty to the end.
        EXPECT_FALSE(Answer(redirect, Ad(hostile.Url("/click"))).handled);
        DefaultClickTarget fallback;
        fallback.Initialize();
        EXPECT_FALSE(Answer(fallback, Ad(address)).handled);
        EXPECT_FALSE(Answer(fallback, Ad(hostile.Url("/click"), address)).handled);
        // One warning for each of the three ways in: as a redirect, as the click address and as
        // the alternative address.
        EXPECT_EQ(log.Count(LogType::Warning, "[cp] Refused to open the address `" + address + "`"), 3);
    }
    EXPECT_TRUE(Engine::Runtime::OpenedURLs().empty());
}

TEST_F(TargetsTest, DefaultTargetOpensTheClickOrTracksItAndOpensTheAlternative) {
    DefaultClickTarget target;
    target.Initialize();
    EXPECT_FALSE(Answer(target, Ad({})).handled);

    // Without an alternative the target hands the click address to the device and sends no request
    // of its own.
    EXPECT_TRUE(Answer(target, Ad(server->ClickUrl(Harbor))).handled);
    EXPECT_EQ(Requests("/click/"), 0u) << "opening the click address is the device's request";

    // With an alternative the two roles split: the click address is requested for tracking, and
    // the alternative is what gets opened.
    server->ScriptClicks({TrackingReply::Ok});
    const std::string alternative = "market://details?id=com.tarvosk.skyrunner";
    EXPECT_TRUE(Answer(target, Ad(server->ClickUrl("com.tarvosk.skyrunner"), alternative)).handled);
    EXPECT_EQ(Requests("/click/com.tarvosk.skyrunner"), 1u);
    EXPECT_EQ(Engine::Runtime::OpenedURLs(), (Strings{server->ClickUrl(Harbor), alternative}));

    // The tracking request's failure fails the click, after the alternative was opened.
    const TargetResult failed = Answer(target, Ad(ZompTests::ClosedAddress() + "click", alternative));
    // In contrast to the redirect target, a failed request here sets the error text.
    EXPECT_FALSE(failed.handled);
    EXPECT_FALSE(failed.error.empty());
    // The third entry is the alternative again, opened although its tracking request failed.
    EXPECT_EQ(Engine::Runtime::OpenedURLs().size(), 3u);
}

// --- Filter --------------------------------------------------------------------------------------

TEST(LocalAdFilterTest, InstalledAppsAreHiddenAndFailuresLetAdsThrough) {
    using Android::Plugins::EngineActivityPlugin;
    LocalAdFilter filter;
    const AdFilterArgs installed{.bundleId = "com.tarvosk.gardenmerge",
                                 .numericId = "com.tarvosk.gardenmerge",
                                 .advertisingIdentifier = {},
                                 .idfv = {},
                                 .name = "Garden Merge"};
    const AdFilterArgs other{
        .bundleId = Harbor, .numericId = Harbor, .advertisingIdentifier = {}, .idfv = {}, .name = "Harbor Puzzle"};

    // Uninstalling first makes sure that no activity left by other code can answer the question.
    EngineActivityPlugin::Uninstall();
    EXPECT_TRUE(filter.CanShowAd(installed)) << "no activity to ask";

    const auto activity = EngineActivityPlugin::Install();
    activity->SetInstalledPackages({"com.tarvosk.gardenmerge"});
    EXPECT_FALSE(filter.CanShowAd(installed));
    EXPECT_TRUE(filter.CanShowAd(other));
    // Each question asks the package manager for the launch intent of one package. The earlier
    // question without an activity leaves no entry here.
    EXPECT_EQ(activity->Calls(), (Strings{"getPackageManager", "getLaunchIntentForPackage(com.tarvosk.gardenmerge)",
                                          "getPackageManager", "getLaunchIntentForPackage(com.tarvosk.harborpuzzle)"}));
    // The package is still listed as installed, so the changed answer comes from the failing
    // lookup: when the filter cannot find out, it shows the ad.
    activity->SetPackageManagerFailing(true);
    EXPECT_TRUE(filter.CanShowAd(installed));
    // The installed plug-in is shared state, so it is removed again before the test ends.
    EngineActivityPlugin::Uninstall();

    EXPECT_TRUE(EditorAdFilter().CanShowAd(installed));
}

}  // namespace
}  // namespace CrossPromoTargetsTests
