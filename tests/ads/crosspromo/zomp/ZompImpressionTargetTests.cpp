/*
 * Checks which impressions the Zomp target reports as events, what such an event contains and how
 * refusals and failures are answered. Each test builds a rig with a catalogue server of its own,
 * arranges consent, starts the target and sends impressions through it. The outcome is read from
 * the target's answer, from the event bodies the server received and from the log. Consent for the
 * identifier matters twice: at the start, when it decides the fetch, and at the impression, when
 * it decides what is sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/crosspromo/zomp/ZompImpressionTarget.h"
#include "ads/crosspromo/zomp/ZompTypes.h"
#include "base/ExceptionTypes.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/web/LoopbackServer.h"
#include "support/LogCapture.h"
#include "tests/ads/crosspromo/zomp/ZompTestSupport.h"

namespace ZompImpressionTargetTests {
namespace {

using namespace ZompTests;

using namespace Halvoran::CrossPromo;
using namespace Halvoran::CrossPromo::Zomp;
using Engine::LogType;

constexpr const char* ZeroIdfa = "00000000-0000-0000-0000-000000000000";
// Has to equal the Id in FakeAdvertisingIdService's default answer, which is what a granted fetch
// returns.
constexpr const char* DeviceIdfa = "38400000-8cf0-11bd-b23e-10b96e40000d";

// Holds everything one target needs and hands it out through callbacks that capture this, so a rig
// must stay where it was built. Whatever matters at initialization has to be set before Start(),
// and Impress() needs Start() to have run.
struct TargetRig {
    TargetRig() : server(StartCatalogueServer()) {
        Halvoran::Reflection::TypeRegistry registry;
        RegisterZompTypes(registry);
        node->serviceUrl = server->BaseUrl();
    }

    ZompImpressionTarget& Start() {
        target = std::make_shared<ZompImpressionTarget>(ZompImpressionTarget::Environment{
            .readConfigNode = [this] { return node; },
            .applicationIdentifier = [] { return std::string("com.halvoran.bowling"); },
            .consentService = [this]() -> std::shared_ptr<Halvoran::Consent::IConsentService> {
                return consentPresent ? consent : nullptr;
            },
            .advertisingIdService = [this]() -> std::shared_ptr<Halvoran::AdvertisingId::IAdvertisingIdService> {
                return advertising;
            },
            .http = {},
        });
        target->Initialize();
        return *target;
    }

    // The ad of an app without an impression address, as a controller hands it out.
    static DisplayedAdInfo SkyRunnerAd() {
        // In the event, creationId comes back as `asset`, clickTrackingUrl as `url` and
        // promotedMediaType as `promoted_app_type`.
        return {.placementIdentifier = "default",
                .creationId = "http://127.0.0.1/assets/skyrunner/clip.mp4",
                .promotedAppId = "com.tarvosk.skyrunner",
                .promotedAppName = "Sky Runner",
                .clickTrackingUrl = "http://127.0.0.1/click/com.tarvosk.skyrunner",
                .impressionTrackingUrl = "",
                .promotedMediaType = "game",
                .appStoreProductPageId = "",
                .alternativeClickUrl = ""};
    }

    // Runs the impression to its end; the target's answer.
    TargetResult Impress(AdUnit unit, const DisplayedAdInfo& info = SkyRunnerAd()) {
        const auto task = target->ExecuteImpression(unit, info);
        EXPECT_TRUE(WebTests::PumpUntil([&] { return task.IsCompleted(); }));
        // A run that never ends becomes a failed answer, so the calling test goes on to its own
        // checks without asking an unfinished task for its result.
        return task.IsCompleted() ? task.Result() : TargetResult::Failed("never answered");
    }

    TestSupport::LogCapture log;
    std::unique_ptr<CrossPromoLocal::CatalogueServer> server;
    std::shared_ptr<ZompConfigNode> node = std::make_shared<ZompConfigNode>();
    std::shared_ptr<FakeConsentService> consent = std::make_shared<FakeConsentService>();
    bool consentPresent = true;
    std::shared_ptr<FakeAdvertisingIdService> advertising = std::make_shared<FakeAdvertisingIdService>();
    std::shared_ptr<ZompImpressionTarget> target;
};

// The placement name follows from the unit and not from the ad: SkyRunnerAd() says "default", yet
// a Banner impression reports "banner". Analytics is left undecided here, so the test also shows
// that an undecided status doesn't hold an event back.
TEST(ZompImpressionTargetTest, DisplayEventDescribesTheAdAndItsUnit) {
    const std::vector<std::pair<AdUnit, std::string>> units = {{AdUnit::EmbeddedSquare, "default"},
                                                               {AdUnit::Banner, "banner"},
                                                               {AdUnit::Interstitial, "interstitial"},
                                                               {AdUnit::Rewarded, "rewarded"}};
    TargetRig rig;
    // Must precede Start(), which fetches the identifier only when it is already granted. The fake
    // answers with a finished task, so Idfa() is filled when Start() returns.
    rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Granted;
    rig.Start();
    EXPECT_EQ(rig.target->Idfa(), DeviceIdfa);
    for (const auto& [unit, placement] : units) {
        SCOPED_TRACE(placement);
        EXPECT_TRUE(rig.Impress(unit).handled);
        const auto body = nlohmann::json::parse(rig.server->EventBodies().back());
        std::vector<std::string> keys;
        for (const auto& [key, value] : body.items()) keys.push_back(key);
        // Sorted: the record's base and own fields in whatever order the writer takes them.
        EXPECT_EQ(keys, (std::vector<std::string>{"app_id", "asset", "event_type", "placement_name", "promoted_app_id",
                                                  "promoted_app_name", "promoted_app_type", "tracking_idfa",
                                                  "tracking_idfv", "url"}));
        EXPECT_EQ(body["tracking_idfa"], DeviceIdfa);
        EXPECT_TRUE(body["tracking_idfv"].is_null());
        EXPECT_EQ(body["app_id"], "com.halvoran.bowling");
        EXPECT_EQ(body["event_type"], "display");
        EXPECT_EQ(body["placement_name"], placement);
        EXPECT_EQ(body["promoted_app_name"], "Sky Runner");
        EXPECT_EQ(body["promoted_app_id"], "com.tarvosk.skyrunner");
        EXPECT_EQ(body["promoted_app_type"], "game");
        EXPECT_EQ(body["url"], "http://127.0.0.1/click/com.tarvosk.skyrunner");
        EXPECT_EQ(body["asset"], "http://127.0.0.1/assets/skyrunner/clip.mp4");
    }
    EXPECT_EQ(rig.server->Requests("/api/event").size(), units.size());
}

TEST(ZompImpressionTargetTest, ConsentDecidesWhetherAndWithWhichIdentifierTheEventGoes) {
    // `idfa` is compared only where `sent` is true, so the refused case leaves it empty. The last
    // case's statuses are never read, as its consent service is withheld.
    struct Case {
        const char* name;
        ConsentStatus analytics;
        ConsentStatus identifier;
        bool consentPresent;
        bool sent;
        std::string idfa;
    };
    const std::vector<Case> cases = {
        {"all granted", ConsentStatus::Granted, ConsentStatus::Granted, true, true, DeviceIdfa},
        {"identifier undecided", ConsentStatus::Granted, ConsentStatus::Unknown, true, true, ZeroIdfa},
        {"identifier denied", ConsentStatus::Granted, ConsentStatus::Denied, true, true, ZeroIdfa},
        {"analytics denied", ConsentStatus::Denied, ConsentStatus::Granted, true, false, ""},
        {"no consent service", ConsentStatus::Unknown, ConsentStatus::Unknown, false, true, DeviceIdfa},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TargetRig rig;
        rig.consentPresent = testCase.consentPresent;
        // Granted at start, so the identifier is fetched; the status at the impression decides.
        rig.consent->statuses[ConsentType::AdvertisingIdentifier] = ConsentStatus::Granted;
        rig.Start();
        // Written straight into the map, so no change event tells the target. In "identifier
        // denied" it has fetched DeviceIdfa at the start and still sends ZeroIdfa, which shows
        // that it looks up the status at the impression.
        rig.consent->statuses[ConsentType::Analytics] = testCase.analytics;
        rig.consent->statuses[ConsentType::AdvertisingIdentifier] = testCase.identifier;
        const TargetResult result = rig.Impress(AdUnit::Rewarded);
        EXPECT_EQ(result.handled, testCase.sent);
        ASSERT_EQ(rig.server->EventBodies().size(), testCase.sent ? 1u : 0u);
        if (testCase.sent) {
            EXPECT_EQ(nlohmann::json::parse(rig.server->EventBodies()[0])["tracking_idfa"], testCase.idfa);
        }
    }
}

TEST(ZompImpressionTargetTest, AdsWithATrackingAddressAreLeftToTheDefaultTarget) {
    TargetRig rig;
    rig.Start();
    DisplayedAdInfo info = TargetRig::SkyRunnerAd();
    // The filled address is the only difference from the ad that the other tests see accepted. The
    // unhandled answer leaves the service free to try another target.
    info.impressionTrackingUrl = rig.server->ImpressionUrl("com.tarvosk.harborpuzzle");
    EXPECT_FALSE(rig.Impress(AdUnit::Interstitial, info).handled);
    EXPECT_TRUE(rig.server->Requests().empty());
}

// A server error and a missing connection both count as handled, so within the service neither is
// taken for an ad without a suitable target.
TEST(ZompImpressionTargetTest, FailedSendingIsLoggedAndStillHandled) {
    TargetRig rig;
    rig.server->SetEventStatus(500);
    rig.Start();
    EXPECT_TRUE(rig.Impress(AdUnit::Banner).handled);
    const std::string sent = rig.server->EventBodies().at(0);
    EXPECT_EQ(rig.log.Count(LogType::Error,
                            "[zomp] Impression event failed server-side.\nHttp code:InternalServerError\n"
                            "Message:\n{\"error\":\"rejected\"}\nPayload: " +
                                sent),
              1);

    // The target reads the node at the impression, so the new address takes effect without a
    // restart. With no reply at all the log entry is a warning and not an error.
    rig.node->serviceUrl = ClosedAddress();
    EXPECT_TRUE(rig.Impress(AdUnit::Banner).handled);
    EXPECT_EQ(rig.log.Count(LogType::Warning, "[zomp] Failed to send impression event.\nException:"), 1);
}

TEST(ZompImpressionTargetTest, UnitOutsideTheKindsIsRefused) {
    TargetRig rig;
    rig.Start();
    // The exception leaves the call itself and not the task, so nothing needs pumping.
    EXPECT_THROW(rig.target->ExecuteImpression(static_cast<AdUnit>(7), TargetRig::SkyRunnerAd()),
                 Halvoran::ArgumentOutOfRangeException);
}

// The start finds no decision and fetches nothing. The decision raises the change event, which
// brings the one fetch; after Deinitialize() the same decision still sets the fake's status but no
// longer reaches the target, so the count stays at 1.
TEST(ZompImpressionTargetTest, GrantedIdentifierIsFetchedOnlyWhileSubscribed) {
    TargetRig rig;
    rig.Start();
    EXPECT_EQ(rig.advertising->requests, 0);
    EXPECT_EQ(rig.target->Idfa(), ZeroIdfa);
    rig.consent->Decide(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    EXPECT_EQ(rig.advertising->requests, 1);
    EXPECT_EQ(rig.target->Idfa(), DeviceIdfa);

    rig.target->Deinitialize();
    rig.consent->Decide(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted);
    EXPECT_EQ(rig.advertising->requests, 1);
}

}  // namespace
}  // namespace ZompImpressionTargetTests
