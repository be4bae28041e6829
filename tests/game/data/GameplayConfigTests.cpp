/*
 * Checks the gameplay tuning: throw parameters, ball curves, pin physics, throw feedback and
 * equipment statistics. Shipped values are read through ReadConfigNode and compared with fixed
 * figures, while small hand-written trees show which values are defaults. The parameterized test
 * reads each ball type's curves at three statistic levels by way of Compute and compares the
 * results within a tolerance. The statistics tests at the end need neither the registered types
 * nor the log, so they stand outside the fixture.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/serialization/json/Json.h"
#include "game/GameTestSupport.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/gameplay/GameplayPinsConfig.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/gameplay/ThrowFeedbackConfigs.h"
#include "platform/engine/Resources.h"

namespace GameTests {
namespace {

// Also serves as the base of the parameterized ball test, which takes its type registration and
// log capture from here.
class GameplayConfigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTypes(); }

    TestSupport::LogCapture log;
};

TEST_F(GameplayConfigTest, ShippedGameplayParametersHoldTheThrowTuning) {
    const auto parameters = Game::ReadConfigNode<Game::GameplayParametersConfig>(ShippedConfig());

    const std::vector<std::string> templates{parameters->CharacterControllerTemplate,
                                             parameters->BallControllerTemplate,
                                             parameters->PinsControllerTemplate};
    // "GameBaseball" is what CharacterControllerTemplate holds when the node is missing, so
    // finding it would mean that the shipped tree sets no template. The paths themselves are not
    // pinned down; they only have to differ from that default and from one another.
    for (const auto& path : templates) EXPECT_NE(path, "GameBaseball");
    EXPECT_NE(templates[0], templates[1]);
    EXPECT_NE(templates[1], templates[2]);
    EXPECT_NE(templates[0], templates[2]);

    EXPECT_EQ(parameters->PowerToSpeedMultMinMax, glm::vec2(0.8F, 1.3F));
    // The cached range has to be filled by the reading step itself, without a separate call.
    EXPECT_EQ(parameters->CachedPowerToSpeedMultMinMax, glm::vec2(0.8F, 1.3F));
    EXPECT_EQ(parameters->BallEffectScaleMinMax, glm::vec2(0.5F, 1.0F));
    EXPECT_FLOAT_EQ(parameters->PerfectThrowPoint, 0.5F);
    // The three thresholds widen from great through good to bad: 0.05, 0.15, 0.3. A retuning has
    // to change these figures along with the shipped tree.
    EXPECT_FLOAT_EQ(parameters->GreatThrowThreshold, 0.05F);
    EXPECT_FLOAT_EQ(parameters->GoodThrowThreshold, 0.15F);
    EXPECT_FLOAT_EQ(parameters->BadThrowThreshold, 0.3F);
    // Keys the tree leaves out keep the node's own values.
    EXPECT_EQ(parameters->IntroCameraTemplate, "GameIntroCamera");
    EXPECT_FLOAT_EQ(parameters->minimumPowerFactor, 0.39F);
    EXPECT_EQ(parameters->xMoveMinMax, glm::vec2(-0.3F, 0.3F));
    EXPECT_TRUE(parameters->UsePinsCollector);
}

TEST_F(GameplayConfigTest, AMissingNodeComesBackWithTheDefaults) {
    const auto config = ConfigFromJson("{}");
    const auto parameters = Game::ReadConfigNode<Game::GameplayParametersConfig>(config);
    EXPECT_EQ(parameters->CharacterControllerTemplate, "GameBaseball");
    // The default range is zero at both ends, so the 0.8 to 1.3 of the shipped test can only have
    // come from the tree.
    EXPECT_EQ(parameters->PowerToSpeedMultMinMax, glm::vec2(0.0F, 0.0F));
    EXPECT_EQ(parameters->maxSlowMosPerMatch, 1);

    const auto balls = Game::ReadConfigNode<Game::GameplayBallsConfig>(config);
    EXPECT_TRUE(balls->ballParametersList.empty());
    const auto pins = Game::ReadConfigNode<Game::GameplayPinsConfig>(config);
    EXPECT_FLOAT_EQ(pins->visibleZThreshold, 19.2F);
    EXPECT_TRUE(pins->pinArenaParams.empty());
}

TEST_F(GameplayConfigTest, APatchOfThePowerRangeRefreshesItsCachedCopy) {
    const auto config = ShippedConfig();
    const auto parameters = Game::ReadConfigNode<Game::GameplayParametersConfig>(config);

    // The node is read before the patch, so its cached range already holds 0.8 to 1.3. It would
    // stay there, out of step with the public range, if the update changed only the plain field.
    config->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"gameplayParameters": {"PowerToSpeedMultMinMax": {"x": 0.7, "y": 1.6}}})"));

    EXPECT_EQ(parameters->PowerToSpeedMultMinMax, glm::vec2(0.7F, 1.6F));
    EXPECT_EQ(parameters->CachedPowerToSpeedMultMinMax, glm::vec2(0.7F, 1.6F));
}

TEST_F(GameplayConfigTest, ShippedBallsConfigHoldsOneEntryPerTypeAndOnlyAccuracyFocuses) {
    const auto balls = Game::ReadConfigNode<Game::GameplayBallsConfig>(ShippedConfig());
    EXPECT_EQ(balls->rangeMinMaxAccuracy, glm::vec2(-3.0F, 3.0F));
    EXPECT_FLOAT_EQ(balls->rotationMaxAngle, 8.0F);
    EXPECT_FLOAT_EQ(balls->skewMaxAngle, 2.0F);
    // Only the order of the two ends is checked, which leaves the range itself open to tuning.
    EXPECT_LT(balls->rangeMinMax.x, balls->rangeMinMax.y);

    for (const auto type : {Game::BowlingBallType::HEAVY, Game::BowlingBallType::ACCURACY, Game::BowlingBallType::FAST}) {
        const auto* parameters = balls->GetBallParameters(type);
        ASSERT_NE(parameters, nullptr) << Game::BowlingBallTypeName(type);
        // The expected value is computed from the type: true for ACCURACY, false for HEAVY and
        // FAST. A new ball type has to be added to the loop's list to be covered.
        EXPECT_EQ(parameters->canFocus, type == Game::BowlingBallType::ACCURACY) << Game::BowlingBallTypeName(type);
    }
    // A failed look-up reports an error, so a count of zero confirms that the three types were
    // found without a complaint.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "No parameters for ball type"), 0);
}

TEST_F(GameplayConfigTest, AnUnlistedBallTypeIsLoggedAndGivesNone) {
    Game::GameplayBallsConfig balls;
    balls.ballParametersList.push_back({});
    balls.ballParametersList.back().type = Game::BowlingBallType::FAST;

    // The address is compared, so the look-up hands out a pointer into the list and the
    // configuration keeps ownership. Growing ballParametersList afterwards may move the entries
    // and leave such a pointer dangling.
    EXPECT_EQ(balls.GetBallParameters(Game::BowlingBallType::FAST), &balls.ballParametersList.back());
    EXPECT_EQ(balls.GetBallParameters(Game::BowlingBallType::HEAVY), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "No parameters for ball type: HEAVY"), 1);
}

// One row of the parameterized test. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores, and must be unique among the rows.
struct BallAtStat {
    const char* name;
    std::int32_t stat;
    // The rows fill this by position, so the order of the fields in BallParametersData matters:
    // swapping two float fields there would still compile and would compare the wrong figures.
    Game::BallParametersData expected;
};

// Adding WithParamInterface to the ordinary fixture makes GetParam available while keeping the
// captured log and the one-time registration.
class ShippedBallParametersTest : public GameplayConfigTest, public ::testing::WithParamInterface<BallAtStat> {};

// Every statistic at the same level, so each curve is read at that point.
Game::BallParametersData Compute(const Game::BallParameters& parameters, std::int32_t stat) {
    // A field added to BallParametersData needs a line here and a check in the test below, or it
    // goes unverified.
    Game::BallParametersData data;
    data.initialSpeed = parameters.GetSpeed(stat);
    data.ballMass = parameters.GetMass(stat);
    data.trajectoryRange = parameters.GetTrajectoryRange(stat);
    data.accuracyTrajectoryRange = parameters.GetAccuracyTrajectoryRange(stat);
    data.gaugeFactorMinMax = parameters.GetGaugeFactorMinMax(stat);
    data.sideSkewMod = parameters.GetSideSkew(stat);
    data.endSkewMod = parameters.GetEndSkew(stat);
    data.midPointHeightMod = parameters.GetMidPointHeight(stat);
    data.bounciness = parameters.GetBounciness(stat);
    data.staticFriction = parameters.GetStaticFriction(stat);
    data.dynamicFriction = parameters.GetDynamicFriction(stat);
    return data;
}

TEST_P(ShippedBallParametersTest, CurvesGiveTheTunedPhysics) {
    const auto balls = Game::ReadConfigNode<Game::GameplayBallsConfig>(ShippedConfig());
    const auto& expected = GetParam().expected;
    // The three types are held to the same expected figures, so giving one of them its own curve
    // means splitting the rows by type.
    for (const auto type : {Game::BowlingBallType::HEAVY, Game::BowlingBallType::ACCURACY, Game::BowlingBallType::FAST}) {
        SCOPED_TRACE(Game::BowlingBallTypeName(type));
        const auto* parameters = balls->GetBallParameters(type);
        ASSERT_NE(parameters, nullptr);
        // Level 80 lies halfway between 10 and 150, as (80 - 10) / 140 is 0.5, and the expected
        // figures follow: the speed is 6 + 0.5 * 4 = 8 and the bounciness 0.05 + 0.5 * 0.15 =
        // 0.125. The tolerance of 1e-4 leaves room for float rounding in the curves.
        const auto actual = Compute(*parameters, GetParam().stat);
        EXPECT_NEAR(actual.initialSpeed, expected.initialSpeed, 1e-4);
        EXPECT_NEAR(actual.ballMass, expected.ballMass, 1e-4);
        EXPECT_NEAR(actual.trajectoryRange, expected.trajectoryRange, 1e-4);
        EXPECT_NEAR(actual.accuracyTrajectoryRange, expected.accuracyTrajectoryRange, 1e-4);
        EXPECT_NEAR(actual.gaugeFactorMinMax.x, expected.gaugeFactorMinMax.x, 1e-4);
        EXPECT_NEAR(actual.gaugeFactorMinMax.y, expected.gaugeFactorMinMax.y, 1e-4);
        EXPECT_NEAR(actual.sideSkewMod, expected.sideSkewMod, 1e-4);
        EXPECT_NEAR(actual.endSkewMod, expected.endSkewMod, 1e-4);
        EXPECT_NEAR(actual.midPointHeightMod, expected.midPointHeightMod, 1e-4);
        EXPECT_NEAR(actual.bounciness, expected.bounciness, 1e-4);
        EXPECT_NEAR(actual.staticFriction, expected.staticFriction, 1e-4);
        EXPECT_NEAR(actual.dynamicFriction, expected.dynamicFriction, 1e-4);
        // The aiming path of an ordinary throw ends short of the head pin at z 18.
        EXPECT_LT(actual.trajectoryRange, 18.0F);
    }
    // The curves' ends are inside their ranges: nothing is clamped, so nothing is warned.
    EXPECT_EQ(log.Messages(Engine::LogType::Warning).size(), 0u);
}

// speed, mass, range, accuracy range, gauge (min, max), side, end, mid, bounce, static, dynamic
INSTANTIATE_TEST_SUITE_P(
    AtStats, ShippedBallParametersTest,
    ::testing::Values(BallAtStat{"Lowest", 10, {6.0F, 5.0F, 15.0F, 1.0F, {0.6F, 1.2F}, 0.0F, 0.0F, 0.0F, 0.05F, 0.1F, 0.1F}},
                      BallAtStat{"Middle", 80, {8.0F, 6.0F, 16.0F, 2.0F, {0.8F, 1.6F}, 0.5F, 0.5F, 0.5F, 0.125F, 0.2F, 0.2F}},
                      BallAtStat{"Highest", 150, {10.0F, 7.0F, 17.0F, 3.0F, {1.0F, 2.0F}, 1.0F, 1.0F, 1.0F, 0.2F, 0.3F, 0.3F}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GameplayConfigTest, ShippedPinsConfigCoversEveryArenaNumber) {
    const auto config = ShippedConfig();
    const auto pins = Game::ReadConfigNode<Game::GameplayPinsConfig>(config);
    const auto arenas = Game::ReadConfigNode<Game::ArenasConfig>(config);
    ASSERT_FALSE(arenas->Arenas.empty());
    for (const auto& arena : arenas->Arenas) {
        SCOPED_TRACE(arena.ArenaId);
        // ArenaNo is used directly as an index, so the list must be longer than the highest arena
        // number. A negative number becomes a huge value in the cast and fails here too, before
        // the element is read.
        ASSERT_LT(static_cast<std::size_t>(arena.ArenaNo), pins->pinArenaParams.size());
        const auto& params = pins->pinArenaParams[static_cast<std::size_t>(arena.ArenaNo)];
        // The arenas currently share these five figures. An arena with pins of its own needs a
        // separate expectation.
        EXPECT_FLOAT_EQ(params.mass, 1.5F);
        EXPECT_FLOAT_EQ(params.bounciness, 0.4F);
        EXPECT_FLOAT_EQ(params.headBounciness, 0.6F);
        EXPECT_FLOAT_EQ(params.staticFriction, 0.3F);
        EXPECT_FLOAT_EQ(params.dynamicFriction, 0.25F);
    }
}

TEST_F(GameplayConfigTest, NodesForTheThrowFeedbackReadTheirKeysAndKeepDefaultsForTheRest) {
    // Each node sets only part of its keys, and ScoreAnnouncerConfig sets none, so read values and
    // defaults can be told apart within one object.
    const auto config = ConfigFromJson(R"({
        "gameplayTrajectory": {"GameplayMode": 1, "precisionPow": 3,
            "TrajectoryDatas": [{"gameplayMode": 0}, {"gameplayMode": 1, "angleMult2": 4.5}]},
        "forceMeterParametersConfig": {"isActiveInGame": true, "minValue": 0.1, "maxValue": 0.9},
        "ScoreAnnouncerConfig": {}
    })");

    const auto trajectory = Game::ReadConfigNode<Game::GameplayTrajectoryConfig>(config);
    // The node gives the mode as the number 1, so the order of the enumerators is part of the
    // configuration format.
    EXPECT_EQ(trajectory->GameplayMode, Game::GameplayModes::FLOATING_END_WITH_ROT);
    EXPECT_EQ(trajectory->precisionPow, 3);
    EXPECT_EQ(trajectory->pointsToEvaluate, 90);
    ASSERT_EQ(trajectory->TrajectoryDatas.size(), 2u);
    EXPECT_EQ(trajectory->TrajectoryDatas[1].gameplayMode, Game::GameplayModes::FLOATING_END_WITH_ROT);
    EXPECT_FLOAT_EQ(trajectory->TrajectoryDatas[1].angleMult2, 4.5F);
    // The first entry leaves angleMult2 out and keeps 6, although its neighbour sets 4.5. Defaults
    // apply to each list entry separately.
    EXPECT_FLOAT_EQ(trajectory->TrajectoryDatas[0].angleMult2, 6.0F);

    const auto forceMeter = Game::ReadConfigNode<Game::ForceMeterParametersConfig>(config);
    EXPECT_TRUE(forceMeter->isActiveInGame);
    EXPECT_FALSE(forceMeter->isKilometers);
    EXPECT_FLOAT_EQ(forceMeter->maxValue, 0.9F);

    EXPECT_FLOAT_EQ(Game::ReadConfigNode<Game::ScoreAnnouncerConfig>(config)->alternativeTextChance, 0.2F);
}

TEST(EquipmentStatisticsDataTest, StatValueReadsTheFieldOfTheKindAndTotalPowerOutsideThem) {
    // The first field is the total and the next six belong to the kinds 0 to 5, so kind n should
    // give 11 + n. The values differ from one another so that two swapped fields cannot go
    // unnoticed.
    const Game::EquipmentStatisticsData stats{100, 11, 12, 13, 14, 15, 16};
    const std::vector<std::pair<int, std::int32_t>> cases{{0, 11}, {1, 12}, {2, 13}, {3, 14},
                                                          {4, 15}, {5, 16}, {6, 100}, {-1, 100}};
    // The kinds 6 and -1 lie just outside the range on either side, and both fall back to the
    // total of 100 instead of failing.
    for (const auto& [kind, expected] : cases)
        EXPECT_EQ(stats.GetStatValue(static_cast<Game::ComponentStat>(kind)), expected) << kind;
}

TEST(EquipmentStatisticsDataTest, SumIsANewRecordAndLeavesTheOperandsAlone) {
    const Game::EquipmentStatisticsData a{1, 2, 3, 4, 5, 6, 7};
    const Game::EquipmentStatisticsData b{10, 20, 30, 40, 50, 60, 70};
    // Units in one record and tens in the other make each correct sum a multiple of 11. Adding the
    // wrong pair, such as 2 and 30, would give 32 and stand out.
    const auto sum = a + b;
    EXPECT_EQ(sum, (Game::EquipmentStatisticsData{11, 22, 33, 44, 55, 66, 77}));
    // The operands are compared with their starting values, because an addition that worked in
    // place would still return the right sum.
    EXPECT_EQ(a, (Game::EquipmentStatisticsData{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(b, (Game::EquipmentStatisticsData{10, 20, 30, 40, 50, 60, 70}));
}

}  // namespace
}  // namespace GameTests
