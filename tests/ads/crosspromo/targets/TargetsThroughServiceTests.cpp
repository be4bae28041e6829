/*
 * Runs impressions and clicks through the whole cross-promotion service, from the catalogue's
 * queue reply to the request, event or opened address that results. The fixture points the service
 * at a local catalogue server and lets each ad unit's controller record the waterfalls it is
 * handed. A test takes an ad from the recorded interstitial waterfall, passes it back to the
 * service and checks the server's requests, the opened addresses and the log. Replies arrive
 * asynchronously, so the tests pump until the awaited effect shows.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/crosspromo/CrossPromoService.h"
#include "ads/crosspromo/targets/LocalAdFilter.h"
#include "ads/crosspromo/targets/TargetsTypes.h"
#include "ads/crosspromo/zomp/ZompImpressionTarget.h"
#include "ads/crosspromo/zomp/ZompTypes.h"
#include "ads/crosspromo/zomp/ZompWaterfallSource.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/web/LoopbackServer.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"
#include "tests/ads/crosspromo/zomp/ZompTestSupport.h"

namespace TargetsThroughServiceTests {
namespace {

using namespace Halvoran::CrossPromo;
using namespace Halvoran::CrossPromo::Zomp;
using namespace ZompTests;
using CrossPromoLocal::TrackingReply;
using Engine::LogType;
using Strings = std::vector<std::string>;

// The cross-promotion service with the game's targets and the Zomp source over the local
// catalogue: what the game runs, with the controllers recording their waterfalls.
class TargetsThroughServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list of opened addresses belongs to the runtime, not to the fixture, so it is
        // emptied before and after each test; the click test compares the whole list.
        Engine::Runtime::ResetOpenedURLs();
        Halvoran::Reflection::TypeRegistry registry;
        RegisterZompTypes(registry);
        zompNode->serviceUrl = server->BaseUrl();
        zompNode->bannerHtmlContainer = server->BannerHtmlContainerUrl();
        // Both decisions are made before the service starts. A denied identifier lets the source
        // query at once with zeros, whereas an undecided one would make it wait and no waterfall
        // would come. Granted analytics lets the Zomp target send its events.
        consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Denied;
        consent->statuses[ConsentType::Analytics] = ConsentStatus::Granted;

        auto factories = std::make_shared<CrossPromoFactories>();
        factories->AddWaterfallsSource(ZompWaterfallSourceTypeName, [this] {
            // With the identifier denied no identifier is fetched, so a null service is enough
            // here. The pause function never runs its callback, so the first queue request has to
            // succeed.
            return std::make_shared<ZompWaterfallSource>(ZompWaterfallSource::Environment{
                .readConfigNode = [this] { return zompNode; },
                .storeApplicationIdentifier = [] { return std::string("com.halvoran.bowling"); },
                .consentService = [this]() -> std::shared_ptr<Halvoran::Consent::IConsentService> { return consent; },
                .advertisingIdService =
                    [] { return std::shared_ptr<Halvoran::AdvertisingId::IAdvertisingIdService>(); },
                .regionCode = [] { return std::string("AT"); },
                .deviceLanguage = [] { return std::string("de"); },
                .supportedBannerWidth = [] { return 320.0f; },
                .invokeAfterRealtime = [](double, std::function<void()>) {},
                .http = {},
            });
        });
        // This target turns away ads that have an impression address, and the default targets
        // added below serve those, so the two don't compete for an ad.
        factories->AddImpressionTarget(ZompImpressionTargetTypeName, [this] {
            return std::make_shared<ZompImpressionTarget>(ZompImpressionTarget::Environment{
                .readConfigNode = [this] { return zompNode; },
                .applicationIdentifier = [] { return std::string("com.halvoran.bowling"); },
                .consentService = [this]() -> std::shared_ptr<Halvoran::Consent::IConsentService> { return consent; },
                .advertisingIdService =
                    [] { return std::shared_ptr<Halvoran::AdvertisingId::IAdvertisingIdService>(); },
                .http = {},
            });
        });
        AddDefaultTargets(*factories);
        node->waterfallsSource = ZompWaterfallSourceTypeName;
        // Downloads neither succeed nor fail here, which doesn't matter because the tests take
        // their ads from the waterfall entries and not from the controllers.
        service = std::make_shared<CrossPromoService>(CrossPromoService::Environment{
            .readConfigNode = [this] { return node; },
            .factories = factories,
            .createController =
                [this](AdUnit unit) {
                    controllers[unit] = std::make_shared<RecordingController>();
                    return controllers[unit];
                },
            .createFilter = [] { return std::make_shared<LocalAdFilter>(); },
            .download = [](const std::string&, AssetsDownloadManager::DownloadSucceeded,
                           AssetsDownloadManager::DownloadFailed) {},
            .invokeAfterRealtime = [](double, std::function<void()>) {},
        });
        service->Initialize();
    }
    void TearDown() override {
        service->Deinitialize();
        Engine::Runtime::ResetOpenedURLs();
    }

    // The first interstitial the catalogue offers for the app, as its ad would carry it.
    DisplayedAdInfo Interstitial(const std::string& appId) {
        // The waterfall comes with the queue reply, some time after SetUp(), so the first call
        // waits for it and later calls find it at once.
        EXPECT_TRUE(WebTests::PumpUntil([&] { return !controllers[AdUnit::Interstitial]->waterfalls.empty(); }));
        for (const WaterfallEntry& entry : controllers[AdUnit::Interstitial]->waterfalls.back()) {
            if (entry.internalId != appId) continue;
            // The impression address decides how the ad is reported: an empty one, as Sky Runner
            // has, leads to an event, and a filled one to a request.
            return {.placementIdentifier = entry.targetPlacement,
                    .creationId = entry.creationId,
                    .promotedAppId = entry.internalId,
                    .promotedAppName = entry.displayName,
                    .clickTrackingUrl = entry.clickUrl,
                    .impressionTrackingUrl = entry.impressionUrl,
                    .promotedMediaType = entry.mediaType,
                    .appStoreProductPageId = entry.appStoreProductPageId,
                    .alternativeClickUrl = entry.alternativeClickUrl};
        }
        ADD_FAILURE() << "no interstitial of " << appId;
        return {};
    }
    // Waits for the click to end before returning, so consecutive clicks open their addresses in
    // call order. A click that doesn't finish counts as false, and its result is not asked for.
    bool Click(const DisplayedAdInfo& info) {
        const auto task = service->ExecuteClickAsync(AdUnit::Interstitial, info);
        EXPECT_TRUE(WebTests::PumpUntil([&] { return task.IsCompleted(); }));
        return task.IsCompleted() && task.Result();
    }

    TestSupport::LogCapture log;
    std::unique_ptr<CrossPromoLocal::CatalogueServer> server = StartCatalogueServer();
    std::shared_ptr<CrossPromoConfigNode> node = std::make_shared<CrossPromoConfigNode>();
    std::shared_ptr<ZompConfigNode> zompNode = std::make_shared<ZompConfigNode>();
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    std::map<AdUnit, std::shared_ptr<RecordingController>> controllers;
    std::shared_ptr<CrossPromoService> service;
};

// Harbor Puzzle has an impression address and is reported by a request to it; Sky Runner has none
// and is reported as an event.
TEST_F(TargetsThroughServiceTest, ImpressionsGoToTheTrackingAddressOrAsAnEvent) {
    service->ExecuteImpression(AdUnit::Interstitial, Interstitial("com.tarvosk.harborpuzzle"));
    ASSERT_TRUE(WebTests::PumpUntil([&] { return server->Requests("/impression/").size() == 1; }));
    service->ExecuteImpression(AdUnit::Interstitial, Interstitial("com.tarvosk.skyrunner"));
    ASSERT_TRUE(WebTests::PumpUntil([&] { return server->EventBodies().size() == 1; }));
    EXPECT_EQ(server->Requests("/impression/").front().target, "/impression/com.tarvosk.harborpuzzle");
    EXPECT_EQ(log.Count("[cp] Could not find suitable target for impression!"), 0);
}

TEST_F(TargetsThroughServiceTest, ImpressionThatFailsThreeTimesFindsNoTarget) {
    server->ScriptImpressions({}, TrackingReply::ServerError);
    service->ExecuteImpression(AdUnit::Interstitial, Interstitial("com.tarvosk.harborpuzzle"));
    ASSERT_TRUE(
        WebTests::PumpUntil([&] { return log.Contains("[cp] Could not find suitable target for impression!"); }));
    // The text stops before the attempt number, so one count covers all three attempts.
    EXPECT_EQ(log.Count(LogType::Warning, "[cp] Can't execute impression request on attempt"), 3);
    EXPECT_TRUE(server->EventBodies().empty()) << "the Zomp target leaves ads with a tracking address alone";
}

TEST_F(TargetsThroughServiceTest, AnalyticsDeniedSendsNoEventAndFindsNoTarget) {
    // Changed after the service has started, which works because the target reads the status at
    // the impression. Sky Runner has no impression address either, so no target is left to take
    // the ad.
    consent->statuses[ConsentType::Analytics] = ConsentStatus::Denied;
    service->ExecuteImpression(AdUnit::Interstitial, Interstitial("com.tarvosk.skyrunner"));
    ASSERT_TRUE(
        WebTests::PumpUntil([&] { return log.Contains("[cp] Could not find suitable target for impression!"); }));
    EXPECT_TRUE(server->EventBodies().empty());
}

TEST_F(TargetsThroughServiceTest, ClicksOpenTheStoreTheAlternativeOrTheClickAddress) {
    EXPECT_TRUE(Click(Interstitial("com.tarvosk.harborpuzzle")));
    EXPECT_TRUE(Click(Interstitial("com.tarvosk.skyrunner")));
    // The redirect target fails on an unreachable click address; the last target opens it itself.
    DisplayedAdInfo unreachable = Interstitial("com.tarvosk.harborpuzzle");
    // ClosedAddress() ends with a slash, so this gives a well-formed address at which no
    // connection succeeds.
    unreachable.clickTrackingUrl = ClosedAddress() + "click";
    EXPECT_TRUE(Click(unreachable));

    EXPECT_EQ(Engine::Runtime::OpenedURLs(),
              (Strings{"market://details?id=com.tarvosk.harborpuzzle", "market://details?id=com.tarvosk.skyrunner",
                       unreachable.clickTrackingUrl}));
    // Only the first two clicks reach the catalogue server; the third goes to the closed address.
    EXPECT_EQ(server->Requests("/click/").size(), 2u);
}

}  // namespace
}  // namespace TargetsThroughServiceTests
