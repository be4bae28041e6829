/*
 * Checks what the analytics class records, what it drops while tracking is off, and what it keeps
 * from repeated input. Its state is static, so each test calls Reset at both ends, and results are
 * read back through Records and RecordText.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/devtodev/DevToDevAnalytics.h"

namespace DevToDevAnalyticsTests {
namespace {

using DevToDev::Analytics;

TEST(DevToDevLibraryTest, ReportsWhileTrackingIsOffAreDroppedAndKeptOffTheCard) {
    Analytics::Reset();
    Analytics::UserCard::Set("trophies", std::int64_t{10});
    Analytics::SetTrackingAvailability(false);
    Analytics::UserCard::Set("trophies", std::int64_t{20});
    Analytics::CustomEvent("game_start");
    Analytics::SetUserId("p");
    // The second card value and the event are the two drops; setting the user id is not counted.
    EXPECT_EQ(Analytics::DroppedCount(), 2U);
    EXPECT_EQ(std::get<std::int64_t>(*Analytics::UserCard::Values().Find("trophies")), 10);
    // Dropped reports are still recorded, with a mark. Index 3 follows the first card value, the
    // tracking switch and the dropped card value.
    EXPECT_EQ(Analytics::RecordText(Analytics::Records()[3]), "customEvent game_start [dropped]");
    EXPECT_EQ(Analytics::GetUserId(), "p") << "settings are not reports";
    Analytics::Reset();
}

TEST(DevToDevLibraryTest, TypedParametersKeepTheirFirstValueAndKind) {
    Analytics::Reset();
    DevToDev::CustomEventParams parameters;
    parameters.AddInt("tour_id", 1);
    parameters.AddDouble("ratio", 2.5);
    parameters.AddString("hero", "character_3");
    // A repeated name is ignored even with another type, so tour_id stays the integer 1 in first
    // place.
    parameters.AddString("tour_id", "again");
    Analytics::CustomEvent("game_start", parameters);
    EXPECT_EQ(Analytics::RecordText(Analytics::Records().back()),
              "customEvent game_start tour_id=1(int) ratio=2.5(double) hero=character_3(text)");
    Analytics::Reset();
}

TEST(DevToDevLibraryTest, StartsOnceAndKeepsTheKeyOutOfTheRecords) {
    Analytics::Reset();
    Analytics::Initialize("secret", {.applicationVersion = "1.0", .userId = "p1"});
    // The second call changes neither key nor user and adds no record.
    Analytics::Initialize("other", {});
    EXPECT_EQ(Analytics::AppKey(), "secret");
    EXPECT_EQ(Analytics::GetUserId(), "p1");
    ASSERT_EQ(Analytics::Records().size(), 1U);
    EXPECT_EQ(Analytics::RecordText(Analytics::Records()[0]).find("secret"), std::string::npos);
    Analytics::Reset();
}

}  // namespace
}  // namespace DevToDevAnalyticsTests
