/*
 * Follows the waterfall source from its start to the entries it hands to the controllers. The
 * source first settles the advertising identifier: it waits for a decision, fetches the identifier
 * or falls back to zeros. It then posts a query to the queue service, retries after server errors
 * and turns the reply's ads into waterfall entries for each unit. The rig replaces the services
 * and pauses around it, so a test arranges consent, configuration or replies and then waits for a
 * delivery, a pause or a log line. The last test covers the configuration node's address upgrade
 * by itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ads/crosspromo/zomp/ZompTypes.h"
#include "ads/crosspromo/zomp/ZompWaterfallSource.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/web/LoopbackServer.h"
#include "support/FakeHttpTransfer.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"
#include "tests/ads/crosspromo/zomp/ZompTestSupport.h"

namespace ZompWaterfallSourceTests {
namespace {

using namespace ZompTests;

using namespace Halvoran::CrossPromo;
using namespace Halvoran::CrossPromo::Zomp;
using CrossPromoLocal::QueueReply;
using Engine::LogType;

constexpr const char* GameId = "com.halvoran.bowling";
constexpr const char* ZeroIdfa = "00000000-0000-0000-0000-000000000000";

// A source over the local catalogue server, with scripted consent and identifier services and
// pauses the test lets pass by hand.
struct SourceRig {
    SourceRig() : server(StartCatalogueServer()) {
        Halvoran::Reflection::TypeRegistry registry;
        RegisterZompTypes(registry);
        node->serviceUrl = server->BaseUrl();
        node->bannerHtmlContainer = server->BannerHtmlContainerUrl();
        // Every unit gets its recorder up front, so later lookups by unit never meet a missing
        // entry.
        for (const AdUnit unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded})
            controllers[unit] = std::make_shared<RecordingController>();
    }

    // Builds the source without initializing it, which is enough for calls that need no query. The
    // callbacks read the rig's fields when they are called, so a test can set the fields until the
    // source asks for them.
    std::shared_ptr<ZompWaterfallSource> Make() {
        source = std::make_shared<ZompWaterfallSource>(ZompWaterfallSource::Environment{
            .readConfigNode = [this] { return node; },
            .storeApplicationIdentifier = [this] { return appId; },
            .consentService = [this]() -> std::shared_ptr<Halvoran::Consent::IConsentService> {
                return consentPresent ? consent : nullptr;
            },
            .advertisingIdService = [this]() -> std::shared_ptr<Halvoran::AdvertisingId::IAdvertisingIdService> {
                return advertisingPresent ? advertising : nullptr;
            },
            .regionCode = [] { return std::string("AT"); },
            .deviceLanguage = [] { return std::string("de"); },
            .supportedBannerWidth = [this] { return bannerWidth; },
            .invokeAfterRealtime = [this](double seconds,
                                          std::function<void()> callback) { pauses.emplace_back(seconds, callback); },
            .http = {},
        });
        return source;
    }

    void Start() {
        Make();
        source->Initialize([this](AdUnit unit) -> std::shared_ptr<IAdUnitController> { return controllers[unit]; });
    }

    std::size_t QueueRequests() const { return server->QueueBodies().size(); }
    // ordered_json keeps the keys in the order they were sent, which plain json would sort; the
    // query body test compares that order.
    nlohmann::ordered_json LastQueueBody() const { return nlohmann::ordered_json::parse(server->QueueBodies().back()); }
    // Reaching the count proves that the server has received the request, not that the source has
    // dealt with the reply. Tests that check the outcome wait for a delivery, a pause or a log
    // line as well.
    bool WaitForQueueRequests(std::size_t count) {
        return WebTests::PumpUntil([&] { return QueueRequests() >= count; });
    }
    // Waits until the source has done what the last reply asks: delivered, logged or paused.
    bool WaitForLog(const std::string& text) {
        return WebTests::PumpUntil([&] { return log.Contains(text); });
    }
    // Lets the oldest pause pass.
    void PassPause() {
        ASSERT_FALSE(pauses.empty());
        // Taken out of the list before it runs, because the callback starts the next attempt,
        // which may add a pause to the same vector. A reference into the vector could dangle by
        // then.
        auto callback = pauses.front().second;
        pauses.erase(pauses.begin());
        callback();
    }
    // Null means that nothing was delivered to the unit. Otherwise the pointer is to the latest
    // delivery and may dangle after the next one, when the list can move as it grows.
    const std::vector<WaterfallEntry>* Delivered(AdUnit unit) {
        const auto& waterfalls = controllers[unit]->waterfalls;
        return waterfalls.empty() ? nullptr : &waterfalls.back();
    }

    TestSupport::LogCapture log;
    std::unique_ptr<CrossPromoLocal::CatalogueServer> server;
    std::shared_ptr<ZompConfigNode> node = std::make_shared<ZompConfigNode>();
    std::string appId = GameId;
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    bool consentPresent = true;
    std::shared_ptr<FakeAdvertisingIdService> advertising = std::make_shared<FakeAdvertisingIdService>();
    bool advertisingPresent = true;
    float bannerWidth = 320.0f;
    // The pauses asked for, oldest first, each with its length in seconds. Their callbacks run
    // only through PassPause(), so no test waits in real time for a retry.
    std::vector<std::pair<double, std::function<void()>>> pauses;
    std::map<AdUnit, std::shared_ptr<RecordingController>> controllers;
    std::shared_ptr<ZompWaterfallSource> source;
};

// The identifier consent is undecided at the start, so the source subscribes and waits. Two events
// must not end the wait: a decision on another consent type, and one that reports Unknown again.
// Denied ends it and leads to a query with zeros, without a fetch.
TEST(ZompWaterfallSourceTest, UndecidedIdentifierWaitsForItsOwnDecisionThenQueriesOnceWithZeros) {
    SourceRig rig;
    // Would show up in the query if the source fetched the identifier despite the denial.
    rig.advertising->answer.Id = "should-not-be-used";
    rig.Start();
    EXPECT_TRUE(rig.source->WaitsForConsent());

    rig.consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    rig.consent->Decide(ConsentType::AdvertisingIdentifier, ConsentStatus::Unknown);
    EXPECT_TRUE(rig.source->WaitsForConsent());
    rig.consent->Decide(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied);
    ASSERT_TRUE(rig.WaitForQueueRequests(1));
    ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.Delivered(AdUnit::Rewarded) != nullptr; }));

    EXPECT_EQ(rig.QueueRequests(), 1u);
    EXPECT_EQ(rig.LastQueueBody()["idfa"], ZeroIdfa);
    EXPECT_EQ(rig.advertising->requests, 0);
    rig.consent->Decide(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    EXPECT_EQ(rig.advertising->requests, 0) << "the subscription ends with the first decision";
}

// How the identifier's answer decides what the query carries.
struct IdentifierCase {
    const char* name;
    // Runs after the identifier consent is granted and before Start(), so it can undo or spoil
    // what the source is about to read.
    std::function<void(SourceRig&)> arrange;
    // A fetch that throws ends in no query at all, whereas an error carried in the answer still
    // leads to one with zeros.
    int queries;
    std::string idfa;
    LogType logType;
    std::string logLine;
};

// An error message outweighs the identifier that comes with it: the third case leaves the device's
// Id in the answer and still expects ZeroIdfa. Without a consent service the source fetches and
// uses the identifier as if it were granted.
TEST(ZompWaterfallSourceTest, IdentifierAnswersDecideTheQueriedIdentifier) {
    const std::string deviceId = "38400000-8cf0-11bd-b23e-10b96e40000d";
    const std::vector<IdentifierCase> cases = {
        {"granted and supported", [](SourceRig&) {}, 1, deviceId, LogType::Log, "Initializing Zomp waterfall source"},
        {"granted but unsupported", [](SourceRig& rig) { rig.advertising->answer = AdvertisingIdInfo{}; }, 1, ZeroIdfa,
         LogType::Log, "[zomp] This platform does not support advertising identifier."},
        {"granted with an error",
         [](SourceRig& rig) { rig.advertising->answer.ErrorMessage = "play services missing"; }, 1, ZeroIdfa,
         LogType::Error, "[zomp] There was an error fetching advertising identifier play services missing"},
        {"no consent service", [](SourceRig& rig) { rig.consentPresent = false; }, 1, deviceId, LogType::Warning,
         "[zomp] Consent Service implementation is not available in project."},
        {"no identifier service", [](SourceRig& rig) { rig.advertisingPresent = false; }, 1, ZeroIdfa, LogType::Warning,
         "[zomp] Advertisements service is not available in the project"},
        {"the fetch throws", [](SourceRig& rig) { rig.advertising->throws = true; }, 0, "", LogType::Error,
         "[zomp] Error fetching Advertising Identifier. the identifier service broke"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SourceRig rig;
        rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Granted;
        testCase.arrange(rig);
        rig.Start();
        // With no query expected there is no reply to wait for; the fake throws inside the call,
        // so the log line is there once Start() returns.
        if (testCase.queries > 0) {
            ASSERT_TRUE(rig.WaitForQueueRequests(1));
            ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.Delivered(AdUnit::Rewarded) != nullptr; }));
            EXPECT_EQ(rig.LastQueueBody()["idfa"], testCase.idfa);
        }
        EXPECT_EQ(static_cast<int>(rig.QueueRequests()), testCase.queries);
        EXPECT_EQ(rig.log.Count(testCase.logType, testCase.logLine), 1);
    }
}

TEST(ZompWaterfallSourceTest, QueryBodyNamesTheGameAndLocaleAndOnlyTheEnabledUnits) {
    SourceRig rig;
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
    // Leaves rewarded as the only enabled unit, so `ad_units` must shrink to one name and the
    // other controllers must stay empty.
    rig.node->queryForBanners = false;
    rig.node->queryForEmbeddedSquare = false;
    rig.node->queryForInterstitials = false;
    rig.Start();
    ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.Delivered(AdUnit::Rewarded) != nullptr; }));

    const auto body = rig.LastQueueBody();
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items()) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"idfa", "idfv", "app_id", "device_region", "device_language", "ad_units"}));
    EXPECT_EQ(body["app_id"], GameId);
    EXPECT_EQ(body["device_region"], "AT");
    EXPECT_EQ(body["device_language"], "de");
    EXPECT_TRUE(body["idfv"].is_null());
    EXPECT_EQ(body["ad_units"], nlohmann::ordered_json::array({"rewarded"}));
    EXPECT_EQ(rig.server->Requests("/api/queue").front().method, "POST");
    for (const AdUnit unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial})
        EXPECT_EQ(rig.Delivered(unit), nullptr);
    EXPECT_EQ(rig.log.Count(LogType::Log, "Querying " + rig.server->BaseUrl() + "api/queue on attempt 1 of 3"), 1);
}

TEST(ZompWaterfallSourceTest, EveryUnitsAdsBecomeEntriesOfThatUnit) {
    SourceRig rig;
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
    rig.Start();
    // Rewarded is the last name in the query, and the checks below rely on the other units having
    // been delivered by the time it is.
    ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.Delivered(AdUnit::Rewarded) != nullptr; }));
    // EmbeddedSquare goes into the query under the name "video"; the other units keep names like
    // their own.
    EXPECT_EQ(rig.LastQueueBody()["ad_units"],
              nlohmann::ordered_json::array({"banner", "video", "interstitial", "rewarded"}));

    const auto& server = *rig.server;
    const std::string harbor = "com.tarvosk.harborpuzzle";
    // Dereferences without a null check, so it may be called only after ASSERT_NE has passed for
    // the unit.
    const auto first = [&](AdUnit unit) { return rig.Delivered(unit)->front(); };
    for (const AdUnit unit : {AdUnit::EmbeddedSquare, AdUnit::Banner, AdUnit::Interstitial, AdUnit::Rewarded}) {
        SCOPED_TRACE(std::string(AdUnitName(unit)));
        ASSERT_NE(rig.Delivered(unit), nullptr);
        // The source hands every app on; the filter of installed apps is the queues'.
        ASSERT_EQ(rig.Delivered(unit)->size(), 3u);
        const WaterfallEntry entry = first(unit);
        EXPECT_EQ(entry.internalId, harbor);
        EXPECT_EQ(entry.targetPlacement, "default");
        EXPECT_EQ(entry.displayName, "Harbor Puzzle");
        EXPECT_EQ(entry.impressionUrl, server.ImpressionUrl(harbor));
        EXPECT_EQ(entry.clickUrl, server.ClickUrl(harbor));
        EXPECT_EQ(entry.mediaType, "game");
        EXPECT_EQ(entry.appStoreProductPageId, "harbor-main");
        EXPECT_EQ(entry.creationId, entry.contentAssetsUrl.at("video"));
    }
    // The host page differs by unit: a banner takes the container from the configuration node, the
    // embedded square has none, and an interstitial uses the page among the app's own assets.
    EXPECT_EQ(first(AdUnit::Banner).hostAssetUrl, server.BannerHtmlContainerUrl());
    EXPECT_EQ(first(AdUnit::Banner).contentAssetsUrl.at("video"), server.AssetUrl("harborpuzzle/banner_320x50.png"));
    EXPECT_EQ(first(AdUnit::EmbeddedSquare).hostAssetUrl, "");
    EXPECT_EQ(first(AdUnit::EmbeddedSquare).contentAssetsUrl.at("video"), server.AssetUrl("harborpuzzle/clip.mp4"));
    EXPECT_EQ(first(AdUnit::Interstitial).hostAssetUrl, server.AssetUrl("harborpuzzle/host.html"));
    EXPECT_EQ(first(AdUnit::Rewarded).contentAssetsUrl.at("video"), server.AssetUrl("harborpuzzle/clip.mp4"));
    const WaterfallEntry skyRunner = rig.Delivered(AdUnit::Rewarded)->at(1);
    // This empty address is what makes the Zomp impression target report Sky Runner as an event.
    EXPECT_EQ(skyRunner.impressionUrl, "");
    EXPECT_EQ(skyRunner.alternativeClickUrl, "market://details?id=com.tarvosk.skyrunner");
}

// The wide image is chosen only when its full width fits: at 700 the source still takes the 320
// one, and at 728 it changes over. The middle case would fail if the source picked the nearest
// size.
TEST(ZompWaterfallSourceTest, BannerImageFollowsTheSupportedBannerWidth) {
    const std::vector<std::pair<float, std::string>> cases = {
        {320.0f, "banner_320x50.png"}, {700.0f, "banner_320x50.png"}, {728.0f, "banner_728x90.png"}};
    for (const auto& [width, image] : cases) {
        SCOPED_TRACE(width);
        SourceRig rig;
        rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
        rig.node->queryForEmbeddedSquare = rig.node->queryForInterstitials = rig.node->queryForRewarded = false;
        rig.bannerWidth = width;
        rig.Start();
        ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.Delivered(AdUnit::Banner) != nullptr; }));
        EXPECT_EQ(rig.Delivered(AdUnit::Banner)->front().contentAssetsUrl.at("video"),
                  rig.server->AssetUrl("harborpuzzle/" + image));
    }
}

// Attempt 1 fails and asks for a pause, passing it starts attempt 2, and passing the second pause
// starts attempt 3. That one fails as well, logs the same warning about waiting and then gives up
// without a third pause.
TEST(ZompWaterfallSourceTest, ThreeFailedAttemptsPauseTwiceAndGiveUp) {
    SourceRig rig;
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
    rig.server->ScriptQueue({QueueReply::ServerError, QueueReply::ServerError, QueueReply::ServerError});
    rig.Start();
    const std::string warning =
        "[zomp] Could not fetch data from server on attempt {0} of 3. Http return code: InternalServerError. Waiting 3 "
        "seconds to retry.";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // PassPause() has removed the earlier pause, so in the second round a size of 1 means the
        // new one.
        ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.pauses.size() == 1; }));
        EXPECT_EQ(rig.pauses.front().first, 3.0);
        EXPECT_EQ(rig.QueueRequests(), static_cast<std::size_t>(attempt)) << "no attempt before the pause has passed";
        rig.PassPause();
    }
    const std::string finalError = "[zomp] Could not fetch queue data after 3 failed attempts.";
    ASSERT_TRUE(rig.WaitForLog(finalError));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        std::string line = warning;
        line.replace(line.find("{0}"), 3, std::to_string(attempt));
        EXPECT_EQ(rig.log.Count(LogType::Warning, line), 1) << line;
    }
    EXPECT_EQ(rig.log.Count(LogType::Error, finalError), 1);
    EXPECT_TRUE(rig.pauses.empty());
    EXPECT_EQ(rig.QueueRequests(), 3u);
    EXPECT_EQ(rig.Delivered(AdUnit::Rewarded), nullptr);
}

TEST(ZompWaterfallSourceTest, UnreachableServiceCountsAsAttemptWithoutStatus) {
    SourceRig rig;
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
    // Without a connection there is no HTTP status, which the log shows as 0. The failure still
    // uses up an attempt and is followed by a pause, as the second round confirms.
    rig.node->serviceUrl = ClosedAddress();
    rig.Start();
    ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.pauses.size() == 1; }));
    rig.PassPause();
    ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.pauses.size() == 1; }));
    EXPECT_EQ(rig.log.Count(LogType::Warning, "on attempt 2 of 3. Http return code: 0. Waiting 3 seconds"), 1);
}

TEST(ZompWaterfallSourceTest, SilentServiceEndsAnAttemptAfterTenSecondsOnTheClock) {
    SourceRig rig;
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
    const auto clock = std::make_shared<TestSupport::ManualClock>();
    // It isn't handed to the rig, so it has to exist before Start() sends the query that it is to
    // catch.
    TestSupport::FakeHttpTransfer transfer(clock);
    rig.Start();
    const auto exchange = transfer.Started(0);
    ASSERT_NE(exchange, nullptr);
    // 10000 milliseconds are the ten seconds the clock moves below, which brings the exchange
    // exactly to its limit without real waiting.
    EXPECT_EQ(exchange->Options().totalTimeoutMs, 10000);
    clock->Advance(std::chrono::seconds(10));
    ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.pauses.size() == 1; }));
    EXPECT_EQ(exchange->Failure(), Engine::HttpOutcome::Failure::TimedOut);
    EXPECT_EQ(rig.log.Count(LogType::Warning, "on attempt 1 of 3. Http return code: 0. Waiting 3 seconds"), 1);
}

// One reply, and what the source makes of it.
struct ReplyCase {
    const char* name;
    QueueReply reply;
    LogType logType;
    std::string logLine;
    // Whether entries arrive in spite of the log line; a reply that names another app is warned
    // about and still used.
    bool delivers;
};

TEST(ZompWaterfallSourceTest, SingleRepliesEndTheFetchWithoutRetry) {
    const std::vector<ReplyCase> cases = {
        {"bad request", QueueReply::BadRequest, LogType::Error,
         "[zomp] Bad Request. No retry attempts will be made.\nRequest sent:{\"idfa\":", false},
        {"no content", QueueReply::NoContent, LogType::Log,
         "[zomp] queue request was successful, but no content is available for this app.", false},
        {"malformed", QueueReply::Malformed, LogType::Error, "[zomp] Exception during communication with server.\n",
         false},
        {"no ad units", QueueReply::NoAdUnits, LogType::Error, "[zomp] Exception during communication with server.\n",
         false},
        {"another app", QueueReply::OtherApp, LogType::Warning,
         "[zomp] Queue response has a different app id than queried!. Queried: `com.halvoran.bowling` Got: "
         "`com.tarvosk.someotherapp`",
         true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SourceRig rig;
        rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
        // Any further request would get a server error and so ask for a pause; the empty pause
        // list and the single request below show that none was made.
        rig.server->ScriptQueue({testCase.reply}, QueueReply::ServerError);
        rig.Start();
        ASSERT_TRUE(rig.WaitForLog(testCase.logLine));
        EXPECT_EQ(rig.log.Count(testCase.logType, testCase.logLine), 1);
        EXPECT_EQ(rig.Delivered(AdUnit::Rewarded) != nullptr, testCase.delivers);
        EXPECT_TRUE(rig.pauses.empty());
        EXPECT_EQ(rig.QueueRequests(), 1u);
    }
}

TEST(ZompWaterfallSourceTest, BadRequestLogShowsBothBodies) {
    SourceRig rig;
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
    rig.server->ScriptQueue({QueueReply::BadRequest});
    rig.Start();
    ASSERT_TRUE(rig.WaitForLog("[zomp] Bad Request."));
    // The request is quoted as the server received it, so the log has to hold the same text that
    // was sent.
    const std::string expected =
        "[zomp] Bad Request. No retry attempts will be made.\nRequest sent:" + rig.server->QueueBodies().front() +
        "\nResponse received:{\"error\":\"bad request\"}";
    EXPECT_EQ(rig.log.Count(LogType::Error, expected), 1);
}

TEST(ZompWaterfallSourceTest, NothingIsAskedWithoutAnAppIdOrAnyUnit) {
    const std::vector<std::pair<std::function<void(SourceRig&)>, std::string>> cases = {
        {[](SourceRig& rig) { rig.appId.clear(); },
         "[zomp] App Id is not set in Zomp Config Node. Won't query service for ads."},
        {[](SourceRig& rig) {
             rig.node->queryForBanners = rig.node->queryForEmbeddedSquare = false;
             rig.node->queryForInterstitials = rig.node->queryForRewarded = false;
         },
         "[zomp] There's no ad unit for which 'Use' is marked as 'true' in the Zomp Config Node."},
    };
    for (const auto& [arrange, warning] : cases) {
        SCOPED_TRACE(warning);
        SourceRig rig;
        rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
        arrange(rig);
        rig.Start();
        // Both cases end inside Start(), since a denied identifier needs no waiting, so the
        // warning can be counted without pumping.
        EXPECT_EQ(rig.log.Count(LogType::Warning, warning), 1);
        EXPECT_EQ(rig.QueueRequests(), 0u);
    }
}

TEST(ZompWaterfallSourceTest, DeinitializeDropsTheWaitForConsent) {
    SourceRig rig;
    rig.Start();
    ASSERT_TRUE(rig.source->WaitsForConsent());
    rig.source->Deinitialize();
    EXPECT_FALSE(rig.source->WaitsForConsent());

    // Granted rather than denied, because a fetch can be counted at once, while a query that
    // hasn't shown up could just be late.
    rig.consent->Decide(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    // A query would follow the identifier's fetch, which never starts.
    EXPECT_EQ(rig.advertising->requests, 0);
}

TEST(ZompWaterfallSourceTest, QueryStillRunningAtDeinitializeDeliversNothing) {
    SourceRig rig;
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
    // The server holds this reply until ReleaseHeld(), which fixes the order: the request arrives,
    // the source is deinitialized, and only then does the reply come.
    rig.server->ScriptQueue({QueueReply::Slow});
    rig.Start();
    ASSERT_TRUE(rig.WaitForQueueRequests(1));
    rig.source->Deinitialize();
    rig.server->ReleaseHeld();
    // This line shows that the source has handled the late reply. Without the wait, the
    // controllers would be empty simply because nothing had arrived yet.
    ASSERT_TRUE(rig.WaitForLog("[zomp] Could not communicate with Ad Controller to set waterfalls data"));
    for (const auto& [unit, controller] : rig.controllers) EXPECT_TRUE(controller->waterfalls.empty());
}

TEST(ZompWaterfallSourceTest, AdWithoutItsCreativeGetsNoVideoEntry) {
    // A service of the test's own, whose one rewarded ad lacks its video.
    WebTests::LoopbackServer service;
    // The reply's assets hold only `html`, so the source finds a host page but no creative. The
    // server is declared ahead of the rig and so outlives it.
    service.Http().Post("/api/queue", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(
            R"({"app":"com.halvoran.bowling","ad_units":{"rewarded":[{"app_id":"com.tarvosk.skyrunner",)"
            R"("app_name":"Sky Runner","click_url":"http://127.0.0.1/click","assets":{"html":"http://127.0.0.1/h"}}]}})",
            "application/json");
    });
    service.Start();
    SourceRig rig;
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
    rig.node->serviceUrl = service.Url("/");
    rig.node->queryForBanners = rig.node->queryForEmbeddedSquare = rig.node->queryForInterstitials = false;
    rig.Start();
    ASSERT_TRUE(WebTests::PumpUntil([&] { return rig.Delivered(AdUnit::Rewarded) != nullptr; }));
    const WaterfallEntry& entry = rig.Delivered(AdUnit::Rewarded)->front();
    EXPECT_EQ(entry.internalId, "com.tarvosk.skyrunner");
    EXPECT_EQ(entry.hostAssetUrl, "http://127.0.0.1/h");
    EXPECT_FALSE(entry.contentAssetsUrl.contains("video")) << "the controller tells it from a usable ad by the key";
    // The creation id is taken from the creative's address, so it stays empty when there is none.
    EXPECT_EQ(entry.creationId, "");
}

TEST(ZompWaterfallSourceTest, SignatureIsEmptyAndSendsNothing) {
    SourceRig rig;
    // Make() and not Start(): the source sends no query of its own, so a request at the server
    // could only come from the signature call.
    rig.Make();
    const auto signature = rig.source->GetSkAdNetworkSignatureAsync("com.tarvosk.skyrunner", AdUnit::Rewarded, 1);
    ASSERT_TRUE(signature.IsCompleted());
    ASSERT_NE(signature.Result(), nullptr);
    EXPECT_EQ(signature.Result()->Signature(), "");
    EXPECT_EQ(signature.Result()->CampaignId(), 0);
    EXPECT_TRUE(rig.server->Requests().empty());
}

// An address that is already upgraded or belongs to another server stays as it is, and
// UpgradeVersion() then returns false. True means that the address was changed.
TEST(ZompConfigNodeTest, UpgradeMovesOnlyTheUnencryptedDevelopmentHost) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ZompConfigNode::UnencryptedDevelopmentServiceUrl, ZompConfigNode::DevelopmentServiceUrl},
        {ZompConfigNode::DevelopmentServiceUrl, ZompConfigNode::DevelopmentServiceUrl},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
    };
    for (const auto& [before, after] : cases) {
        ZompConfigNode node;
        node.serviceUrl = before;
        EXPECT_EQ(node.UpgradeVersion(), before != after) << before;
        EXPECT_EQ(node.serviceUrl, after);
    }
}

}  // namespace
}  // namespace ZompWaterfallSourceTests
