/*
 * Checks the equipment catalogue service against the shipped configuration: item lookup, rarity,
 * summed statistics, generated inventories and the filling of event sets. The fixture initializes
 * a real inventory service over a fake backend, then builds the components service on top of it.
 * Tests change the outcome by three shared routes: config->Update overlays JSON on the shipped
 * settings, GivePlayer sends user data through the fake backend, and the tutorial member supplies
 * opponent rules. The last test needs no fixture and covers the equip event of the helper service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "game/GameTestSupport.h"
#include "game/data/equipment/EquipmentBallParameters.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/services/equipment/InventoryHelperService.h"
#include "platform/engine/Random.h"
#include "support/FakeBackendServiceBase.h"
#include "support/LogCapture.h"

namespace EquipmentTests {
namespace {

using Game::BowlingBallType;
using Game::ComponentsService;
using Halvoran::GameBackend::InventoryUserData;
using Halvoran::GameBackend::PlayFabInventoryService;

// The order matters: generated sets list their items in it, so index 0 is the character, 1 the hat
// and 2 the glove, which the opponent test relies on.
const std::vector<std::string> AllTypes{"character", "hat", "glove", "shoes", "heavy_ball", "fast_ball", "accurate_ball"};

// The shipped catalogue and statistics, read through the inventory module as the game reads them.
class ComponentsServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        GameTests::RegisterTypes();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendInventoryTypes(registry);
    }

    void SetUp() override {
        // A fixed seed makes the random draws repeat from run to run, so a failure can be
        // reproduced.
        Engine::Random::InitState(7);
        inventory->Initialize();
        Start();
    }

    // The two lambdas read the fixture's members when they are called, not when the service is
    // built. A test can therefore assign tutorial after SetUp and the next draw sees it, with no
    // second Start.
    void Start() {
        components = std::make_shared<ComponentsService>(ComponentsService::Environment{
            .inventory = inventory,
            .backend = nullptr,
            .config = config,
            .matchesOnArena = [this](std::int32_t) { return matches; },
            .tutorialConfig = [this] { return tutorial; }});
        components->Initialize();
        components->DataPrepare();
    }

    // The player's inventory as a user-data answer would bring it.
    void GivePlayer(const std::string& inventoryJson) {
        // The argument is pasted in as it is, so it must be a complete JSON value itself.
        const auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"inventoryUserData": )" + inventoryJson + "}");
        // Raises the event on the same backend object the inventory service was given, which is
        // how the data gets from here to the components service.
        playerBackend->UserDataEntryReceived().Invoke(tree);
    }

    // Needs both the optional map and its default_1 entry; at throws when the entry is absent. The
    // result is a copy, so a test can keep it and compare it with the set after a later call.
    static std::vector<std::string> Set(const InventoryUserData& data) { return data.equippedSets->at("default_1"); }

    class Backend : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
    protected:
        void OnInitialize() override {}
        void OnDeinitialize() override {}
    };

    // Members are initialized in declaration order, and the inventory below takes both config and
    // playerBackend, so these two must stay above it.
    std::shared_ptr<Halvoran::Config::Config> config = GameTests::ShippedConfig();
    std::shared_ptr<Backend> playerBackend = std::make_shared<Backend>();
    std::shared_ptr<PlayFabInventoryService> inventory = std::make_shared<PlayFabInventoryService>(
        PlayFabInventoryService::Environment{.module = {.backendService = playerBackend, .dataService = nullptr}, .config = config});
    std::shared_ptr<ComponentsService> components;
    std::int32_t matches = 0;
    // Null stands for no tutorial rules, which is what a test gets unless it assigns one.
    std::shared_ptr<Game::TutorialConfig> tutorial;
};

TEST_F(ComponentsServiceTest, TheCatalogueHoldsEveryShippedItemWithItsTables) {
    // Seven types with three items each make the 21.
    ASSERT_EQ(components->GetAllComponents().size(), 21U);
    for (const auto& type : AllTypes) {
        const auto ofType = components->GetComponentsByType(type);
        // Has to be fatal, because ofType[0] is read after the loop.
        ASSERT_EQ(ofType.size(), 3U) << type;
        for (const auto& entry : ofType) {
            EXPECT_TRUE(entry->ItemStatsData) << entry->ItemId() << " has a statistics table";
            EXPECT_EQ(entry->MaxLevel(), 4) << entry->ItemId() << " reaches the last level of its statistics";
        }
        EXPECT_EQ(ofType[0]->UpgradeType(), "common");
        EXPECT_EQ(ofType[0]->ItemData.tags, std::optional<std::vector<std::string>>({"starter"})) << type;
        EXPECT_EQ(ofType[0]->ArenaChests(), 0);
    }
    EXPECT_EQ(components->GetOrderedTypesData().size(), AllTypes.size());
}

// The result keeps one slot per requested id in the requested order, so a caller can match by
// index: hat_9 leaves a null at index 1 and glove_2 stays at index 2. An empty request gives no
// list at all rather than an empty one.
TEST_F(ComponentsServiceTest, GetComponentsKeepsAGapForAnUnknownIdAndGivesNoneForNoIds) {
    EXPECT_FALSE(components->GetComponents({}));
    const auto found = components->GetComponents({"hat_1", "hat_9", "glove_2"});
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 3U);
    EXPECT_TRUE((*found)[0]);
    EXPECT_FALSE((*found)[1]);
    EXPECT_EQ((*found)[2]->ItemId(), "glove_2");
}

TEST_F(ComponentsServiceTest, RarityLevelsComparedByExactSpelling) {
    struct Case {
        std::string rarity;
        std::int32_t level;
    };
    // Level 3 is also the answer for a spelling that matches nothing, as the capital letter and
    // the empty string show. Levels 0 to 2 need their exact words.
    for (const Case& c : {Case{"common", 0}, Case{"rare", 1}, Case{"epic", 2}, Case{"legendary", 3}, Case{"Legendary", 3},
                          Case{"", 3}}) {
        // Array entries are overlaid by position: the empty object leaves the character type as
        // shipped, and the second element changes only the first hat, hat_1. The service sees the
        // new rarity without being started again.
        config->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"PlayFabInventoryConfig": {"inventory": {"typeItems": [{}, {"items": [{"rarity": ")" + c.rarity +
            R"("}]}]}}})"));
        EXPECT_EQ(components->GetComponentRarityLevel("hat_1"), c.level) << '"' << c.rarity << '"';
    }
    EXPECT_EQ(components->GetComponentRarityLevel("nothing"), 3);
}

TEST_F(ComponentsServiceTest, ABallTypeCountsTheFourOutfitItemsAndItsOwnBall) {
    const std::vector<std::string> set{"character_1", "hat_1", "glove_1", "shoes_1", "heavy_ball_1", "fast_ball_1", "accurate_ball_1"};
    // Levels pair with ids by index. Only heavy_ball_1, at index 4, is raised, so taking a level
    // from the wrong index would show in the sum.
    const std::vector<std::int32_t> levels{0, 0, 0, 0, 2, 0, 0};
    const auto heavy = components->GetEquipmentStatisticsForBall(set, levels, BowlingBallType::HEAVY);
    Game::EquipmentStatisticsData expected;
    // Indexes 0 to 4 are the outfit and the heavy ball; 5 and 6 are the other two balls, which
    // must not count.
    for (std::size_t i = 0; i < 5; ++i) expected = expected + components->GetComponent(set[i])->GetStatisticsData(levels[i]);
    EXPECT_EQ(heavy, expected) << "the outfit and the heavy ball at its own level";
    // Without a ball type all seven items count, so the two balls left out above are added back at
    // their level 0.
    EXPECT_EQ(components->GetEquipmentStatistics(set, levels).TotalPower,
              expected.TotalPower + components->GetComponent("fast_ball_1")->GetOverallPower(0) +
                  components->GetComponent("accurate_ball_1")->GetOverallPower(0));
    EXPECT_NE(heavy, components->GetEquipmentStatisticsForBall(set, levels, BowlingBallType::FAST));
}

TEST_F(ComponentsServiceTest, AStarterInventoryHoldsOneArenaZeroItemPerTypeAtLevelZero) {
    const auto starter = components->GetRandomizedStarterInventoryUserData();
    EXPECT_EQ(starter.equippedSet, "default_1");
    std::vector<std::string> expected;
    for (const auto& type : AllTypes) expected.push_back(type + "_1");
    EXPECT_EQ(Set(starter), expected) << "only the first item of each shipped type is in arena 0";
    ASSERT_EQ(starter.ownedItems.size(), AllTypes.size());
    for (const auto& owned : starter.ownedItems) {
        EXPECT_EQ(owned.level, 0);
        EXPECT_EQ(owned.amount, 1);
    }
}

TEST_F(ComponentsServiceTest, TheOpponentDrawsCharactersOneArenaFurtherAndNeverABannedId) {
    tutorial = std::make_shared<Game::TutorialConfig>();
    // Both rules are for arena 1, and glove_2 is in each of them, so the test shows which rule
    // wins.
    tutorial->BannedAiEq.push_back({.itemData = {"hat_2", "glove_1", "glove_2"}, .arenaNo = 1});
    tutorial->ForcedAiEqConfig.push_back({.itemData = {{"glove", "glove_2"}}, .matchNo = 0, .arenaNo = 1, .useAlwaysForArena = true});
    std::set<std::string> characters, hats;
    // Sixty draws make a missing candidate very unlikely: with three equally likely characters,
    // the chance that one of them never appears is about 3 x (2/3)^60, under one in a billion.
    for (int draw = 0; draw < 60; ++draw) {
        const auto opponent = components->GetRandomizedInventoryUserData(1);
        const auto ids = Set(opponent);
        ASSERT_EQ(ids.size(), AllTypes.size());
        characters.insert(ids[0]);
        hats.insert(ids[1]);
        EXPECT_EQ(ids[2], "glove_2") << "a forced item is given although it is banned";
        for (const auto& owned : opponent.ownedItems) EXPECT_EQ(owned.level, 2);
    }
    // character_3 belongs to the set for arena 1 because characters may come from one arena
    // further; hats may not.
    EXPECT_EQ(characters, (std::set<std::string>{"character_1", "character_2", "character_3"}));
    EXPECT_EQ(hats, (std::set<std::string>{"hat_1"})) << "hat_2 is banned and hat_3 is arena 2's";
}

TEST_F(ComponentsServiceTest, ATypeWithoutCandidatesIsLeftOutAfterItsErrorLine) {
    // Turns off hat_1, the one hat a starter could get, while the empty first element keeps the
    // characters as shipped.
    config->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"PlayFabInventoryConfig": {"inventory": {"typeItems": [{}, {"items": [{"enabled": false}]}]}}})"));
    // The capture has to exist before the draw for the error line to be counted.
    TestSupport::LogCapture log;
    const auto starter = components->GetRandomizedStarterInventoryUserData();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "There's no availableItems of hat type for AI "), 1);
    EXPECT_EQ(Set(starter), (std::vector<std::string>{"character_1", "glove_1", "shoes_1", "heavy_ball_1", "fast_ball_1",
                                                      "accurate_ball_1"}))
        << "hat_1 is disabled and the other hats are of later arenas";
    EXPECT_EQ(starter.ownedItems.size(), 6U);
}

TEST_F(ComponentsServiceTest, AnEventSetGetsThePlayersItemsOfTheMissingSlotsInFront) {
    GivePlayer(R"({"equippedSet": "default_1",
        "equippedSets": {"default_1": ["character_2", "hat_2", "glove_3", "shoes_1", "heavy_ball_1", "fast_ball_1", "accurate_ball_1"]},
        "ownedItems": [{"itemId": "character_2", "amount": 1, "level": 3}, {"itemId": "hat_2", "amount": 1, "level": 1},
                       {"itemId": "glove_3", "amount": 1, "level": 4}]})");
    InventoryUserData event;
    event.equippedSet = "default_1";
    event.equippedSets = std::map<std::string, std::vector<std::string>>{
        {"default_1", {"shoes_3", "heavy_ball_3", "fast_ball_3", "accurate_ball_3"}}};
    components->FillEmptyInventoryDataWithUserCurrentEq(event);
    // The filled items stand in reverse type order, glove, hat, character, as putting each in
    // front in turn gives. A filled set is therefore not in the order of AllTypes, and code that
    // reads it must not go by index.
    EXPECT_EQ(Set(event), (std::vector<std::string>{"glove_3", "hat_2", "character_2", "shoes_3", "heavy_ball_3",
                                                    "fast_ball_3", "accurate_ball_3"}));
    // The event owned nothing before and gains only the three filled items. The first is glove_3,
    // which the player has at level 4.
    ASSERT_EQ(event.ownedItems.size(), 3U);
    EXPECT_EQ(event.ownedItems[0].level, 4) << "the player's own levels";

    const auto before = Set(event);
    components->FillEmptyInventoryDataWithUserCurrentEq(event);
    EXPECT_EQ(Set(event), before) << "a complete set stays as it is";
}

TEST_F(ComponentsServiceTest, AHeavyAndAFastStarterBallThrowAsTheirCurvesSay) {
    const auto starter = components->GetRandomizedStarterInventoryUserData();
    // One zero per item, because levels are matched to the set by index.
    const std::vector<std::int32_t> levels(Set(starter).size(), 0);
    const auto balls = config->GetDeserializedPropertyTree<Game::GameplayBallsConfig>(Game::GameplayBallsConfig::ConfigKey);
    ASSERT_TRUE(balls);
    const auto parametersOf = [&](BowlingBallType type) {
        const auto stats = components->GetEquipmentStatisticsForBall(Set(starter), levels, type);
        return std::pair{stats, Game::GetBallParametersData(*balls->GetBallParameters(type), stats)};
    };
    const auto [heavyStats, heavy] = parametersOf(BowlingBallType::HEAVY);
    const auto [fastStats, fast] = parametersOf(BowlingBallType::FAST);
    EXPECT_GT(heavyStats.Weight, fastStats.Weight);
    EXPECT_GT(fastStats.Power, heavyStats.Power);
    EXPECT_GT(heavy.ballMass, fast.ballMass) << "the heavy ball is the heavier";
    EXPECT_GT(heavy.bounciness, fast.bounciness);
    EXPECT_GT(fast.initialSpeed, heavy.initialSpeed) << "the fast ball leaves faster";
    EXPECT_GT(fast.sideSkewMod, heavy.sideSkewMod) << "and hooks more";
    const auto& curve = balls->GetBallParameters(BowlingBallType::FAST)->powerToSpeed;
    // Ties the speed to its source, Power read through the powerToSpeed curve. Tuning the curve
    // moves both sides together, so this line holds no fixed number.
    EXPECT_FLOAT_EQ(fast.initialSpeed, Game::StatsLogic::GetStat(fastStats.Power, curve));
}

TEST(InventoryHelperServiceTest, EquipComponentReachesEverySubscriber) {
    // Raising the event needs neither service, so both are null here.
    Game::InventoryHelperService helper({.data = {.dataService = nullptr}, .components = nullptr});
    helper.EquipComponent(nullptr, 0);  // no subscriber: nothing happens
    std::vector<int> slots;
    auto subscription = helper.ComponentEquipped().Subscribe(
        [&slots](const std::shared_ptr<Game::ComponentData>&, int slot) { slots.push_back(slot); });
    helper.EquipComponent(std::make_shared<Game::ComponentData>(), 0);
    // A single 0 also shows that the call made before subscribing is not delivered late.
    EXPECT_EQ(slots, std::vector<int>{0});
}

}  // namespace
}  // namespace EquipmentTests
