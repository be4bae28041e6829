/*
 * Checks how revenue becomes a conversion value and when that value is published, for the standard
 * reporter and the mid-core one. The standard scale is a static function and is tested by itself;
 * the rest runs reporters against an Environment backed by an in-memory preference map, a
 * recording Firebase and a fixed clock. Published values come back through a static event that the
 * fixture subscribes to. The current instance is static too, so it is reset before and after each
 * test.
 */
#include "ads/attribution/ConversionReporter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "ads/attribution/MidCoreConversionReporter.h"
#include "base/time/TimeSpan.h"
#include "support/CaseNames.h"

namespace ConversionReporterTests {

using Halvoran::DateTime;
using Halvoran::TimeSpan;
using Tarvosk::Quillora::ConversionReporter;
using Tarvosk::Quillora::MidCoreConversionReporter;

struct ValueCase {
    std::string name;
    // A float, so the boundary rows such as 1.94 and 1.95 are tested with the nearest float and
    // not the exact decimal.
    float revenue;
    int value;
};

class StandardConversionValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(StandardConversionValueTest, RevenueMapsOntoTheScale) {
    EXPECT_EQ(ConversionReporter::StandardConversionValue(GetParam().revenue), GetParam().value);
}

// The scale flattens as revenue grows. Up to 0.10 a step is one cent (0.05 gives 5); from 0.10 to
// 0.50 the value climbs by 20, about two cents a step; from 0.90 to 1.50 it climbs by 6, about ten
// cents a step. Negative revenue gives 0. The highest value here is 61, below the 62 and 63 that a
// purchase and a subscription publish.
INSTANTIATE_TEST_SUITE_P(Revenues, StandardConversionValueTest,
                         ::testing::Values(ValueCase{"Negative", -1.0f, 0}, ValueCase{"Zero", 0.0f, 0},
                                           ValueCase{"FiveCents", 0.05f, 5}, ValueCase{"TenCents", 0.1f, 10},
                                           ValueCase{"HalfDollar", 0.5f, 30}, ValueCase{"NinetyCents", 0.9f, 50},
                                           ValueCase{"OneFifty", 1.5f, 56}, ValueCase{"JustBelowTop", 1.94f, 60},
                                           ValueCase{"OneNinetyFive", 1.95f, 61}, ValueCase{"Two", 2.0f, 61}),
                         TestSupport::NameField());

class ConversionReporterTest : public ::testing::Test {
protected:
    // Create stores each new reporter as the static instance, so one left by an earlier test would
    // otherwise still be there.
    void SetUp() override { ConversionReporter::ResetInstance(); }
    void TearDown() override { ConversionReporter::ResetInstance(); }

    // The callbacks read the fixture's fields on each call, so a test may change the clock, the
    // preferences or Firebase after the reporter is made.
    ConversionReporter::Environment MakeEnvironment() {
        return {
            .firebaseService = [this] { return firebase; },
            .hasPreference = [this](std::string_view key) { return preferences.contains(std::string(key)); },
            .getPreferenceInt = [this](std::string_view key, int fallback) {
                const auto found = preferences.find(std::string(key));
                // One float map serves both kinds of preference, so integers are cast on the way
                // out. The small whole numbers used here survive the round trip exactly.
                return found == preferences.end() ? fallback : static_cast<int>(found->second);
            },
            .setPreferenceInt = [this](std::string_view key, int value) { preferences[std::string(key)] = value; },
            .getPreferenceFloat = [this](std::string_view key, float fallback) {
                const auto found = preferences.find(std::string(key));
                return found == preferences.end() ? fallback : found->second;
            },
            .utcNow = [this] { return now; },
        };
    }

    // A reporter switched on for its first day, which nothing in the application does.
    std::shared_ptr<ConversionReporter> EnabledOnDayZero() {
        // Create alone gives a reporter that publishes nothing; it takes both the switch and a
        // first start on the current day. Two hours before the fixture's 15:00 is 13:00 on the
        // same date.
        auto reporter = ConversionReporter::Create(MakeEnvironment());
        reporter->enabled = true;
        reporter->firstStartDate = now - TimeSpan::FromHours(2);
        return reporter;
    }

    std::shared_ptr<AdsTestSupport::RecordingFirebase> firebase = std::make_shared<AdsTestSupport::RecordingFirebase>();
    std::map<std::string, float> preferences;
    // Fixed at mid-afternoon so that a test can step back into the same day (2 hours) or into the
    // day before (16 hours) while staying within 24 hours.
    DateTime now = DateTime(2026, 3, 14, 15, 0, 0, Halvoran::DateTimeKind::Utc);
    std::vector<int> updates;
    // The event is static and outlives the fixture, while the callback captures this. Holding the
    // subscription as the last member ends it before the vector it writes to is destroyed.
    Halvoran::ScopedSubscription subscription =
        ConversionReporter::ConversionValueUpdate().Subscribe([this](int value) { updates.push_back(value); });
};

// The newest reporter replaces the previous one, whichever of the two classes made it.
TEST_F(ConversionReporterTest, EveryReporterMadeBecomesTheInstance) {
    auto standard = ConversionReporter::Create(MakeEnvironment());
    EXPECT_EQ(ConversionReporter::Instance(), standard);
    auto midCore = MidCoreConversionReporter::Create(MakeEnvironment());
    EXPECT_EQ(ConversionReporter::Instance(), midCore);
}

// Checks the stores as well as the event: a reporter that is off must not even record that a
// purchase took place, or the flag would block later values.
TEST_F(ConversionReporterTest, AsMadeTheReporterReportsNothing) {
    auto reporter = ConversionReporter::Create(MakeEnvironment());
    reporter->UpdateConversionValue(0.5);
    reporter->IapPurchased({});
    reporter->SubscriptionPurchased({});
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(firebase->properties.empty());
    EXPECT_TRUE(preferences.empty());
}

TEST_F(ConversionReporterTest, OnItsFirstDayTheValueIsPublished) {
    auto reporter = EnabledOnDayZero();
    reporter->UpdateConversionValue(0.5);
    // 0.5 maps to 30 on the standard scale; Firebase gets the same number as text.
    EXPECT_EQ(updates, std::vector<int>{30});
    EXPECT_EQ(firebase->properties["skad_conversion_value"], "30");
}

TEST_F(ConversionReporterTest, TheDayAfterNothingIsPublished) {
    auto reporter = EnabledOnDayZero();
    // 16 hours before 15:00 is 23:00 on the previous date. Fewer than 24 hours have passed, so it
    // is the calendar day that counts and not the elapsed time.
    reporter->firstStartDate = now - TimeSpan::FromHours(16);
    reporter->UpdateConversionValue(0.5);
    EXPECT_TRUE(updates.empty());
}

// The purchase publishes 62 and stores its flag. The subscription that follows neither publishes
// nor stores its own flag, and the revenue of 1.5, worth 56, does not replace the value.
TEST_F(ConversionReporterTest, APurchaseFixesTheValueAndBlocksTheOthers) {
    auto reporter = EnabledOnDayZero();
    reporter->IapPurchased({});
    reporter->SubscriptionPurchased({});
    reporter->UpdateConversionValue(1.5);
    EXPECT_EQ(updates, std::vector<int>{62});
    EXPECT_EQ(preferences.count("QL_HAVE_PURCHASE"), 1u);
    EXPECT_EQ(preferences.count("QL_HAVE_SUBSCRIPTION"), 0u);
    EXPECT_EQ(firebase->properties["skad_conversion_value"], "62");
}

// The block works in the other order too: after 63, a purchase leaves no flag and no update, so
// whichever comes first wins.
TEST_F(ConversionReporterTest, ASubscriptionFixesTheValueAndBlocksTheOthers) {
    auto reporter = EnabledOnDayZero();
    reporter->SubscriptionPurchased({});
    reporter->IapPurchased({});
    EXPECT_EQ(updates, std::vector<int>{63});
    EXPECT_EQ(preferences.count("QL_HAVE_PURCHASE"), 0u);
}

// The callback now returns null. Publishing to Firebase is skipped, but the event still carries
// the value, 5 for 0.05.
TEST_F(ConversionReporterTest, WithoutFirebaseTheValueIsStillRaised) {
    firebase = nullptr;
    EnabledOnDayZero()->UpdateConversionValue(0.05);
    EXPECT_EQ(updates, std::vector<int>{5});
}

struct MidCoreCase {
    std::string name;
    float adRevenue;
    // Zero means the preference is not written at all, so those rows also cover the fallback for a
    // missing key.
    int iapRevenue;
    bool purchased;
    int value;
};

class MidCoreValueTest : public ConversionReporterTest, public ::testing::WithParamInterface<MidCoreCase> {};

// The value is worked out from stored preferences alone, so the reporter needs neither the switch
// nor a first start date.
TEST_P(MidCoreValueTest, StoredRevenueMapsOntoTheMidCoreScale) {
    preferences["QL_CR_LifeTimeRevenue"] = GetParam().adRevenue;
    if (GetParam().iapRevenue != 0) preferences["QL_CR_IapRevenue"] = static_cast<float>(GetParam().iapRevenue);
    if (GetParam().purchased) preferences["QL_HAVE_PURCHASE"] = 1;
    EXPECT_EQ(MidCoreConversionReporter::Create(MakeEnvironment())->GetConversionValue(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Revenues, MidCoreValueTest,
                         ::testing::Values(MidCoreCase{"Nothing", 0.0f, 0, false, 0},
                                           MidCoreCase{"Negative", -2.0f, 0, false, 0},
                                           MidCoreCase{"FiveCents", 0.05f, 0, false, 5},
                                           MidCoreCase{"HalfDollar", 0.5f, 0, false, 14},
                                           MidCoreCase{"OneDollar", 1.0f, 0, false, 19},
                                           MidCoreCase{"ThreeDollars", 3.0f, 0, false, 23},
                                           MidCoreCase{"ThreeDollarsPurchased", 1.0f, 2, true, 55},
                                           MidCoreCase{"EightySevenFifty", 87.5f, 0, false, 30},
                                           MidCoreCase{"AboveTheTop", 80.0f, 10, false, 31}),
                         TestSupport::NameField());

// Switched on and on its first day, where the standard reporter would publish, this one still
// leaves the event and the preferences untouched.
TEST_F(ConversionReporterTest, TheMidCoreReporterReportsNothing) {
    auto reporter = MidCoreConversionReporter::Create(MakeEnvironment());
    reporter->enabled = true;
    reporter->firstStartDate = now;
    reporter->UpdateConversionValue(1.0);
    reporter->IapPurchased({});
    reporter->SubscriptionPurchased({});
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(preferences.empty());
}

// Here elapsed time counts, unlike the calendar day that governs publishing. Without a start date
// the answer is no. Exactly 24 hours is still inside, and 24.01 hours, 36 seconds more, is
// outside.
TEST_F(ConversionReporterTest, TheFirstTwentyFourHoursEndExactlyAfterADay) {
    auto reporter = MidCoreConversionReporter::Create(MakeEnvironment());
    EXPECT_FALSE(reporter->IsFirst24Hours());
    reporter->firstStartDate = now - TimeSpan::FromHours(24);
    EXPECT_TRUE(reporter->IsFirst24Hours());
    reporter->firstStartDate = now - TimeSpan::FromHours(24.01);
    EXPECT_FALSE(reporter->IsFirst24Hours());
}

}  // namespace ConversionReporterTests
