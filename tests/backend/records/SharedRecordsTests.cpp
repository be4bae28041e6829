/*
 * Checks the plain records shared with the server: what a new one holds, which JSON keys fill it,
 * and what the shipped configuration says. Reading and writing go through the JSON serializer,
 * which finds the fields by reflection, so the fixture registers the types before a test runs. The
 * records are then compared field by field, or as serialized text where the whole record matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/BackendTypes.h"
#include "backend/records/BackendClientConfig.h"
#include "backend/records/ExperimentVariable.h"
#include "backend/records/InventoryUserData.h"
#include "backend/records/MatchData.h"
#include "backend/records/RewardData.h"
#include "backend/records/TitlePublisherData.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Resources.h"

namespace RecordsTests {
namespace {

using namespace Halvoran::GameBackend;
using Halvoran::Serialization::Json::Json;

class SharedRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterBackendTypes(Halvoran::Utility::ReflectionUtility::Registry()); }
};

TEST_F(SharedRecordsTest, NewRecordsStartEmpty) {
    const InventoryUserData inventory;
    EXPECT_TRUE(inventory.ownedItems.empty());
    // These two are optional, so "nothing equipped yet" can be told from an empty name or an empty
    // map.
    EXPECT_FALSE(inventory.equippedSet);
    EXPECT_FALSE(inventory.equippedSets);

    const MatchUserData participant;
    EXPECT_EQ(participant.id, "");
    EXPECT_EQ(participant.name, "");
    EXPECT_EQ(participant.avatarId, "");
    EXPECT_FALSE(participant.isPremium || participant.isFemaleAvatar || participant.isBot);
    EXPECT_EQ(participant.Trophies, 0);
    EXPECT_EQ(participant.customData, "");

    // The short constructor sets the name and the count and leaves type and source empty; the
    // longer one below takes the type first.
    const RewardData granted("SC", 5);
    EXPECT_EQ(granted.rewardType, "");
    EXPECT_EQ(granted.source, "");
    EXPECT_EQ(granted.name, "SC");
    EXPECT_EQ(granted.count, 5);
    const RewardData typed(DefinedStrings::RewardTypeChest, "chest_1", 1);
    EXPECT_EQ(typed.rewardType, "Chest");

    const TitlePublisherData publisher;
    EXPECT_TRUE(publisher.AccountTitles.empty());
    EXPECT_EQ(publisher.TitlePublishData, "");
}

TEST_F(SharedRecordsTest, AFailedSearchCarriesOnlyItsError) {
    const auto failure = MatchData::Failure("no opponent");
    const auto written = Json::GetPropertyTreeFromJson(Json::SerializeToString(failure));
    EXPECT_EQ(written->GetProperty("error")->Value(), "no opponent");
    const MatchData empty;
    // Compares the whole text with an empty record that got just the error, so any other field
    // that Failure set would show as a difference.
    EXPECT_EQ(Json::SerializeToString(failure), [&] {
        auto expected = empty;
        expected.error = "no opponent";
        return Json::SerializeToString(expected);
    }());
}

TEST_F(SharedRecordsTest, RecordsReadTheServersKeys) {
    // The keys are spelled as the server sends them. A renamed field would no longer match its
    // key, and the checks on the values below would fail.
    const auto reward = Json::DeserializeFromString<RewardData>(
        R"({"rewardType":"Currency","name":"HC","count":30,"source":"league","countBeforeAdd":1,"countAfterAdd":31})");
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->source, "league");
    EXPECT_EQ(reward->countAfterAdd, 31);

    const auto inventory = Json::DeserializeFromString<InventoryUserData>(
        R"({"equippedSet":"set_1","equippedSets":{"set_1":["ball_2","shoe_1"]},)"
        R"("ownedItems":[{"itemId":"ball_2","amount":3,"level":1}]})");
    // The map is optional, so it has to be present before it is looked into; at() then throws if
    // the set is missing.
    ASSERT_TRUE(inventory && inventory->equippedSets);
    EXPECT_EQ(inventory->equippedSet, "set_1");
    EXPECT_EQ(inventory->equippedSets->at("set_1")[1], "shoe_1");
    ASSERT_EQ(inventory->ownedItems.size(), 1u);
    EXPECT_EQ(inventory->ownedItems[0].amount, 3);

    // A JSON null leaves an optional field unset and does not make the read fail.
    const auto fresh = Json::DeserializeFromString<InventoryUserData>(
        R"({"equippedSet":null,"equippedSets":null,"ownedItems":[]})");
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->equippedSet) << "the title's record of a new player reads as a new inventory";
    EXPECT_FALSE(fresh->equippedSets);

    const auto publisher =
        Json::DeserializeFromString<TitlePublisherData>(R"({"AccountTitles":{"A1":"T1"},"TitlePublishData":"x"})");
    ASSERT_TRUE(publisher);
    EXPECT_EQ(publisher->AccountTitles.at("A1"), "T1");
}

TEST_F(SharedRecordsTest, TheShippedClientConfigAllowsCompressionAndRefreshesEveryTenSeconds) {
    // Loads the real resource, so a changed value in the shipped configuration has to be changed
    // here too.
    const auto text = Engine::Resources::LoadText("Core/config");
    ASSERT_TRUE(text);
    const auto tree = Json::GetPropertyTreeFromJson(*text);
    // The file holds sections by name, and just this section is turned into a record.
    const auto node = Json::DeserializeFromPropertyTree<BackendClientConfig>(tree->GetPropertyTree("BackendClientConfig"));

    ASSERT_TRUE(node);
    EXPECT_TRUE(node->allowCompression);
    EXPECT_FLOAT_EQ(node->intervalDataRefresh, 10.0f);
    EXPECT_EQ(node->serverVersion, 0);
    EXPECT_TRUE(node->forceDeviceIdLoginInEditor);
    EXPECT_EQ(node->Key(), "BackendClientConfig");
    EXPECT_FALSE(node->SupportsGoogleSheets());

    // The default interval is the same ten seconds, so that value alone does not prove the file
    // was read. Compression does: it is off by default and on in the shipped section.
    const BackendClientConfig defaults;
    EXPECT_FALSE(defaults.allowCompression);
    EXPECT_FLOAT_EQ(defaults.intervalDataRefresh, 10.0f);
}

}  // namespace
}  // namespace RecordsTests
