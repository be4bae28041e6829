/*
 * Checks how the devtodev service turns currency changes, user ids and consent into library calls,
 * and how the SDK starter picks its key. Tests that need a running service build a ServiceFixture,
 * call the service or raise an event on a fake, and then read the library's global state. As that
 * state outlives a test, the fixture resets it at both ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/CustomDevToDevSDK.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "support/CaseNames.h"

namespace DevToDevAnalyticsServiceTests {
namespace {

using AnalyticsTestSupport::CatalogueFixture;
using Halvoran::Consent::ConsentStatus;
using Halvoran::Consent::ConsentType;

struct ServiceFixture {
    ServiceFixture() {
        // Must run before Initialize, or it would wipe what the service sets in the library while
        // starting.
        DevToDev::Analytics::Reset();
        service->Initialize();
    }
    ~ServiceFixture() { DevToDev::Analytics::Reset(); }

    // Currency and consent have to stay declared above service: members are initialised in order
    // of declaration, and the service's environment takes both pointers.
    std::shared_ptr<AnalyticsTestSupport::FakeCurrency> currency = std::make_shared<AnalyticsTestSupport::FakeCurrency>();
    std::shared_ptr<AnalyticsTestSupport::FakeConsent> consent = std::make_shared<AnalyticsTestSupport::FakeConsent>();
    std::shared_ptr<Game::DevToDevAnalyticsService> service = std::make_shared<Game::DevToDevAnalyticsService>(
        Game::DevToDevAnalyticsService::Environment{.currencyService = currency, .consentService = consent, .config = nullptr});
};

TEST(DevToDevAnalyticsServiceTest, AFirstLaunchWritesTheDefaultCard) {
    ServiceFixture fixture;
    fixture.service->InitializeUserPropertiesWithDefaultValues();
    // Compares the whole list, so an extra, missing or moved record fails too. The tutorial flag
    // is expected as the text "False", not as a bool.
    EXPECT_EQ(CatalogueFixture::DevToDevLines(),
              (std::vector<std::string>{"userCard.setInt played_matches value=0(int)",
                                        "userCard.setInt soft_currency value=0(int)",
                                        "userCard.setInt hard_currency value=0(int)",
                                        "userCard.setString skip_tutorial value=False(text)"}));
}

TEST(DevToDevAnalyticsServiceTest, OnlyCoinsAndGemsReachTheCard) {
    ServiceFixture fixture;
    // Only the event is raised. The fake's own balance stays at 1200, so the 1500 on the card must
    // come from the event's argument.
    fixture.currency->changed.Invoke("SC", 1500);
    fixture.currency->changed.Invoke("HC", 30);
    // A code other than the two known ones must leave no record.
    fixture.currency->changed.Invoke("RM", 99);
    EXPECT_EQ(CatalogueFixture::DevToDevLines(),
              (std::vector<std::string>{"userCard.setInt soft_currency value=1500(int)",
                                        "userCard.setInt hard_currency value=30(int)"}));
}

TEST(DevToDevAnalyticsServiceTest, AnEmptyUserIdLeavesTheIdAlone) {
    ServiceFixture fixture;
    fixture.service->UpdateUserId("player-1");
    fixture.service->UpdateUserId("");
    EXPECT_EQ(DevToDev::Analytics::GetUserId(), "player-1");
}

struct TrackingCase {
    std::string name;
    ConsentStatus analytics;
    // The value passed to UpdateTrackingAvailability; the next field is the state expected in the
    // library afterwards.
    bool allowed;
    bool tracking;
};

class DevToDevTrackingTest : public ::testing::TestWithParam<TrackingCase> {};

// The privacy policy's grant allows tracking, a denied Analytics consent still keeps it off.
TEST_P(DevToDevTrackingTest, TrackingNeedsTheAllowanceAndNoDenial) {
    ServiceFixture fixture;
    // Written straight into the map without an event, so the service has to ask for the status
    // during the call below.
    fixture.consent->statuses[ConsentType::Analytics] = GetParam().analytics;
    fixture.service->UpdateTrackingAvailability(GetParam().allowed);
    EXPECT_EQ(DevToDev::Analytics::IsTrackingAvailable(), GetParam().tracking);
}

// Unknown is no denial, so it leaves an allowance in force. Granted does not replace a missing
// allowance: with allowed = false the result is off.
INSTANTIATE_TEST_SUITE_P(Cases, DevToDevTrackingTest,
                         ::testing::Values(TrackingCase{"GrantedAllowed", ConsentStatus::Granted, true, true},
                                           TrackingCase{"UnknownAllowed", ConsentStatus::Unknown, true, true},
                                           TrackingCase{"DeniedAllowed", ConsentStatus::Denied, true, false},
                                           TrackingCase{"GrantedNotAllowed", ConsentStatus::Granted, false, false}),
                         TestSupport::NameField());

TEST(DevToDevAnalyticsServiceTest, TrackingFollowsAWithdrawalAndALaterGrant) {
    ServiceFixture fixture;
    fixture.consent->statuses[ConsentType::Analytics] = ConsentStatus::Granted;
    fixture.service->UpdateTrackingAvailability(true);
    // UpdateTrackingAvailability is not called again in this test, so from here on the service
    // must react to the consent event by itself.
    fixture.consent->Decide(ConsentType::Analytics, ConsentStatus::Denied);
    EXPECT_FALSE(DevToDev::Analytics::IsTrackingAvailable());
    fixture.service->UpdateTutorial(3);
    EXPECT_EQ(DevToDev::Analytics::DroppedCount(), 1U) << "a report while tracking is off is dropped";
    // A grant of another type must not bring tracking back while Analytics is still denied.
    fixture.consent->Decide(ConsentType::Profiling, ConsentStatus::Granted);
    EXPECT_FALSE(DevToDev::Analytics::IsTrackingAvailable());
    // Switches tracking on again because the allowance given at the start still holds.
    fixture.consent->Decide(ConsentType::Analytics, ConsentStatus::Granted);
    EXPECT_TRUE(DevToDev::Analytics::IsTrackingAvailable());
}

TEST(DevToDevAnalyticsServiceTest, AWithdrawalBeforeTheLoadingStepSwitchesTrackingOff) {
    ServiceFixture fixture;
    // No allowance was passed yet; the denial alone must reach the library.
    fixture.consent->Decide(ConsentType::Analytics, ConsentStatus::Denied);
    EXPECT_FALSE(DevToDev::Analytics::IsTrackingAvailable());
}

TEST(DevToDevAnalyticsServiceTest, TheIapPriceFallsBackUnlessTheStoreTextReadsAboveZero) {
    // "1.99" reads as a number above zero and replaces 4.99. "0" is a number but not above zero,
    // and "abc" is none, so both keep the 4.99.
    EXPECT_FLOAT_EQ(Game::DevToDevAnalyticsService::GetIapPrice(4.99f, "1.99"), 1.99f);
    EXPECT_FLOAT_EQ(Game::DevToDevAnalyticsService::GetIapPrice(4.99f, "0"), 4.99f);
    EXPECT_FLOAT_EQ(Game::DevToDevAnalyticsService::GetIapPrice(4.99f, "abc"), 4.99f);
}

TEST(CustomDevToDevSDKTest, StartsWithTheAndroidKeyOnly) {
    DevToDev::Analytics::Reset();
    Game::CustomDevToDevSDK sdk;
    sdk.logLevel = DevToDev::LogLevel::Warning;
    sdk.credentials = {{"iOS", "ios-key"}};
    sdk.Initialize("player-1");
    // The start is refused without an Android entry, yet the log level is expected to be set
    // already.
    EXPECT_FALSE(DevToDev::Analytics::IsInitialized()) << "no Android entry";
    EXPECT_EQ(DevToDev::Analytics::GetLogLevel(), DevToDev::LogLevel::Warning);

    // The same object is started again after the refused attempt. Of two Android entries the first
    // one counts, so the key is "android-key" and not "second".
    sdk.credentials = {{"iOS", "ios-key"}, {"Android", "android-key"}, {"Android", "second"}};
    sdk.Initialize("player-1");
    EXPECT_TRUE(DevToDev::Analytics::IsInitialized());
    EXPECT_EQ(DevToDev::Analytics::AppKey(), "android-key");
    EXPECT_EQ(DevToDev::Analytics::Configuration().userId, "player-1");
    EXPECT_EQ(DevToDev::Analytics::Configuration().currentLevel, 1);
    EXPECT_TRUE(DevToDev::Analytics::Configuration().trackingAvailability);
    DevToDev::Analytics::Reset();
}

TEST(CustomDevToDevSDKTest, TheBuildGivesTheAndroidKey) {
    Game::CustomDevToDevSDK sdk;
    // An assertion that ends the test, because the lines below index the first entry.
    ASSERT_EQ(sdk.credentials.size(), 1U);
    EXPECT_EQ(sdk.credentials[0].platform, "Android");
    EXPECT_FALSE(sdk.credentials[0].key.empty());
}

}  // namespace
}  // namespace DevToDevAnalyticsServiceTests
