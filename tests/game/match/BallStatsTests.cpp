/*
 * Checks how a side's equipped items and their levels reach the speed, mass, hook and material of
 * the balls it throws. The fixture registers the match records, a balls controller and the
 * components service under one context. InitializeStats runs the statistics system over that
 * context, and Release throws a ball for one side so that its values can be read back. Inventories
 * therefore have to be in stateData before InitializeStats, and InitializeStats has to come before
 * a Release.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "game/data/equipment/EquipmentBallParameters.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/systems/InitializeGameplayStatsSystem.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/simulation/ball/BallTestSupport.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/services/equipment/ShippedComponents.h"
#include "support/LogCapture.h"

namespace BallStatsTests {
namespace {

using BallTests::BallRadius;
using Engine::Ref;
using Game::BowlingBallBase;
using Game::BowlingBallType;
using Game::InitializeGameplayStatsSystem;
using Halvoran::GameBackend::InventoryUserData;
using Halvoran::GameBackend::OwnedItemData;

// The order matters: EquippedSet is compared with the whole list, and EquippedLevels returns one
// level per entry in the same order.
const std::vector<std::string> StarterSet{"character_1", "hat_1",       "glove_1",        "shoes_1",
                                          "heavy_ball_1", "fast_ball_1", "accurate_ball_1"};

// Stores the set under the default id, makes it the current one, and owns one of each item at the
// given level. Changing equippedSet afterwards leaves the table without an entry for the current
// set, which the last test uses.
InventoryUserData Inventory(const std::vector<std::string>& set, int level) {
    InventoryUserData inventory;
    inventory.equippedSet = Game::ComponentsService::DefaultSetId;
    inventory.equippedSets = std::map<std::string, std::vector<std::string>>{{Game::ComponentsService::DefaultSetId, set}};
    for (const auto& id : set) inventory.ownedItems.push_back(OwnedItemData{.itemId = id, .amount = 1, .level = level});
    return inventory;
}

// Code-made heavy and fast balls with the shipped curves under one balls controller, the shipped
// catalogue read through the inventory module, and the match records the statistics system
// finds in the match's context.
class BallStatsTest : public BallTests::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        equipment = std::make_unique<EquipmentTests::ShippedComponents>(config);
        components = equipment->components;

        const auto shippedBalls = Game::ReadConfigNode<Game::GameplayBallsConfig>(config);
        // HEAVY is made first, so balls[0] is the heavy ball and balls[1] the fast one; the tests
        // index by this order.
        for (const auto type : {BowlingBallType::HEAVY, BowlingBallType::FAST}) {
            auto ball = MakeBall(type);
            ball->ballsConfig = shippedBalls;
            balls.push_back(ball);
        }
        auto controllerObject = Engine::GameObject::Create("BowlingBallsController");
        controller = controllerObject->AddComponent<Game::BowlingBallsController>();
        controller->Fill(balls);

        // All three go under the fixture's own context, which is also the one InitializeStats
        // passes on and TearDown clears.
        container.Register(stateData, Context());
        container.Register(Shared(controller), Context());
        container.Register(components, Context());
    }

    // The context is cleared before the base fixture goes down, so the container does not hold the
    // match objects until its own destruction.
    void TearDown() override {
        container.ClearContext(Context());
        BallTest::TearDown();
    }

    Dalvo::DIContext Context() const { return Dalvo::DIContext(this); }
    // The system is a temporary and is gone after this call; the tests look at what it left in the
    // match records and the balls.
    void InitializeStats() { InitializeGameplayStatsSystem(nullptr, &container, Context()).Initialize(); }

    // One and the same release of a ball by the side: full power, no over-power, straight down
    // the lane.
    void Release(const Ref<BowlingBallBase>& ball, Game::PlayerType side) {
        // The side is set before the throw because it decides whose statistics count: the same
        // ball thrown for the other side can leave at another speed.
        ball->AdjustBallModelToPlayer(static_cast<int>(side));
        ball->Throw(MakePath({{0.0F, BallRadius, 0.4F}, {0.0F, BallRadius, 8.0F}, {0.0F, BallRadius, 16.0F}}), 1.0F, 0.0F);
    }

    std::unique_ptr<EquipmentTests::ShippedComponents> equipment;
    std::shared_ptr<Game::ComponentsService> components;
    std::vector<Ref<BowlingBallBase>> balls;
    Ref<Game::BowlingBallsController> controller;
    Dalvo::ProjectDIContainer container;
};

// Both balls get the same side, path and power, so the differences can come only from the balls
// and their statistics.
TEST_F(BallStatsTest, OneTouchReleasesAHeavyAndAFastBallDifferently) {
    InitializeStats();
    const auto& heavy = balls[0];
    const auto& fast = balls[1];
    Release(heavy, Game::PlayerType::Player);
    Release(fast, Game::PlayerType::Player);
    EXPECT_GT(fast->ballSpeed, heavy->ballSpeed) << "the fast ball leaves faster";
    EXPECT_GT(heavy->BallMass(), fast->BallMass()) << "the heavy ball hits harder";
    EXPECT_GT(heavy->rb->Mass(), fast->rb->Mass());
    EXPECT_GT(fast->SideSkewMod(), heavy->SideSkewMod()) << "the fast ball hooks more";
    EXPECT_GT(heavy->BallMaterial.bounciness, fast->BallMaterial.bounciness);

    // The values are the shipped curves over the outfit and the ball's own statistics.
    const auto expected = Game::GetBallParametersData(
        *heavy->ballsConfig->GetBallParameters(BowlingBallType::HEAVY),
        components->GetEquipmentStatisticsForBall(StarterSet, std::vector<std::int32_t>(StarterSet.size(), 0),
                                                   BowlingBallType::HEAVY));
    // The expected values use level 0 for every item, because no inventory was given and the
    // player therefore plays a starter set.
    EXPECT_FLOAT_EQ(heavy->ballSpeed, expected.initialSpeed);
    EXPECT_FLOAT_EQ(heavy->BallMass(), expected.ballMass);
}

// Only the opponent gets an inventory, at level 1. The player's record has to be filled in by the
// system, while the opponent's must come through unchanged.
TEST_F(BallStatsTest, UnequippedSidesGetAStarterInventoryAndAnEquippedOneKeepsItsLevels) {
    stateData->opponentData = std::make_shared<Game::GameplayPlayerData>();
    stateData->opponentData->inventoryData = std::make_shared<InventoryUserData>(Inventory(StarterSet, 1));
    InitializeStats();

    ASSERT_TRUE(stateData->playerData && stateData->playerData->inventoryData);
    EXPECT_EQ(InitializeGameplayStatsSystem::EquippedSet(*stateData->playerData->inventoryData), StarterSet)
        << "arena 0 offers only the first item of each type";
    EXPECT_EQ(stateData->opponentData->inventoryData->ownedItems.front().level, 1) << "the given inventory stays";

    const auto& fast = balls[1];
    Release(fast, Game::PlayerType::Player);
    // Copied now, because the second release overwrites ballSpeed on the same ball.
    const float playerSpeed = fast->ballSpeed;
    Release(fast, Game::PlayerType::Opponent);
    EXPECT_GT(fast->ballSpeed, playerSpeed) << "the same ball a level up leaves faster";
}

TEST_F(BallStatsTest, ASetItemTheSideDoesNotOwnCountsAtLevelZeroAndAMissingCurrentSetPlaysAStarter) {
    auto unowned = Inventory(StarterSet, 2);
    // Takes accurate_ball_1 out of the owned items while it stays in the set, so the expected
    // levels are 2 for the first six entries and 0 for the last.
    unowned.ownedItems.pop_back();
    TestSupport::LogCapture log;
    std::vector<std::int32_t> levels;
    ASSERT_NO_THROW(levels = InitializeGameplayStatsSystem::EquippedLevels(unowned, StarterSet));
    std::vector<std::int32_t> expected(StarterSet.size(), 2);
    expected.back() = 0;
    EXPECT_EQ(levels, expected);
    // The gap is reported as exactly one error in the log and not as an exception.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "\"accurate_ball_1\" is not owned"), 1);

    auto otherSet = Inventory(StarterSet, 0);
    // The table still holds only the default set. Asking for the current set directly throws,
    // whereas InitializeStats below has to cope with the same inventory.
    otherSet.equippedSet = "default_2";
    EXPECT_THROW(InitializeGameplayStatsSystem::EquippedSet(otherSet), Halvoran::InvalidOperationException);

    // A table of sets without the current set has nothing to play: the side plays a starter set.
    stateData->playerData = std::make_shared<Game::GameplayPlayerData>();
    stateData->playerData->inventoryData = std::make_shared<InventoryUserData>(otherSet);
    EXPECT_NO_THROW(InitializeStats());
    // Taken only after InitializeStats, so it refers to the inventory the side really ends up
    // with, even if the system has replaced the object.
    const auto& played = *stateData->playerData->inventoryData;
    ASSERT_TRUE(played.equippedSets && played.equippedSet);
    EXPECT_TRUE(played.equippedSets->contains(*played.equippedSet));
}

}  // namespace
}  // namespace BallStatsTests
