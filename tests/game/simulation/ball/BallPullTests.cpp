/*
 * Checks the pull of a ball from the finger's position to the release, and the set-up that comes
 * before it. The model's depth gives power and over-power; these set the haptic level, travel with
 * the hold event and decide at the release whether the ball is thrown or returned. Both outcomes
 * are read from events recorded on the bus. The last tests fill a container with match records,
 * initialise a ball from it and change its configuration while it is alive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "framework/serialization/json/Json.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/ball/BallTestSupport.h"

namespace BallTests {
namespace {

using Game::BowlingBallType;

class BallPullTest : public BallTest {
protected:
    // A match context on an object of its own with the records a ball takes when it is set up.
    Dalvo::ProjectDIContainer& MatchContainer(const std::shared_ptr<Game::LoadedArenaDataHolder>& holder,
                                              const std::shared_ptr<Game::GameplayTutorialData>& tutorial) {
        // The container belongs to its game object, so the returned reference holds for as long as
        // that object does.
        auto container = Engine::GameObject::Create("Container")->AddComponent<Dalvo::ProjectDIContainer>();
        // Every record is registered under the same context pointer, and Init has to be given that
        // pointer too in order to find them.
        container->Register(holder, context);
        container->Register(stateData, context);
        container->Register(tutorial, context);
        container->Register(Shared(follow), context);
        container->Register(bus->Shared(), context);
        return *container;
    }

    // Serves as a key by its identity; the number in it plays no part.
    const std::shared_ptr<int> context = std::make_shared<int>(0);
};

TEST_F(BallPullTest, ThePullsDepthGivesPowerAndOverPower) {
    // The shipped limits: power 0 at z 0.3 rising to 1 at z 0, over-power from 0 at z 0 to 1 at
    // z -0.84.
    struct Case {
        const char* name;
        float z;
        float power;
        float overPower;
    };
    // Power is (0.3 - z) / 0.3 with an upper limit of 1, so z 0.15 gives 0.5 and z 0.45 gives
    // -0.5. Over-power is -z / 0.84 kept between 0 and 1, so z -0.42 gives 0.5.
    const Case cases[] = {
        {"at the start of the pull", 0.3F, 0.0F, 0.0F},
        {"halfway to full power", 0.15F, 0.5F, 0.0F},
        {"full power", 0.0F, 1.0F, 0.0F},
        {"half over-power", -0.42F, 1.0F, 0.5F},
        {"full over-power", -0.84F, 1.0F, 1.0F},
        {"beyond the visual limit", -1.2F, 1.0F, 1.0F},
        {"still ahead of the start: negative, never limited from below", 0.45F, -0.5F, 0.0F},
    };
    // Both types go through the same table, so the limits used for the accuracy ball have to yield
    // the same numbers.
    for (const BowlingBallType type : {BowlingBallType::HEAVY, BowlingBallType::ACCURACY}) {
        auto ball = MakeBall(type);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (type == BowlingBallType::ACCURACY ? " (accuracy limits)" : ""));
            ball->model->SetPosition({0.0F, BallRadius, c.z});
            // The factors are worked out from the model's position, so the model has to be moved
            // before this call.
            ball->RecalculatePowerFactor();
            EXPECT_NEAR(ball->PowerFactor(), c.power, 1e-5F);
            EXPECT_NEAR(ball->OverPower(), c.overPower, 1e-5F);
        }
    }
}

// Level 1 stands for enough power, 2 for some over-power and 3 for strong over-power. Power
// exactly at the threshold neither raises nor drops level 1, which keeps the feedback from
// flickering when the finger rests there.
TEST_F(BallPullTest, HapticLevelsFollowPowerAndOverPowerWithStrictThresholds) {
    auto ball = MakeBall(BowlingBallType::HEAVY);
    const float threshold = parameters->minimumPowerFactor;
    // The table's 0.5 and 0.2 are meant to lie on either side of the threshold, so its value is
    // settled before they are used.
    ASSERT_FLOAT_EQ(threshold, 0.39F);
    struct Step {
        const char* name;
        float power;
        float overPower;
        int level;
    };
    // Each step runs on from the last one's level.
    const Step steps[] = {
        {"power exactly at the threshold starts nothing", threshold, 0.0F, 0},
        {"power past the threshold", 0.5F, 0.0F, 1},
        {"back exactly at the threshold keeps the level", threshold, 0.0F, 1},
        {"below the threshold", 0.2F, 0.0F, 0},
        {"over-power of exactly 0.8 is not yet strong", 1.0F, 0.8F, 2},
        {"over-power past 0.8", 1.0F, 0.81F, 3},
        {"a trace of over-power", 1.0F, 0.002F, 2},
        {"over-power at 0.001 counts as none", 1.0F, 0.001F, 1},
        {"no over-power, weak pull", 0.1F, 0.0F, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Power goes first and over-power second, so the level checked is the one left after both
        // setters have run.
        ball->SetPowerFactor(step.power);
        ball->SetOverPower(step.overPower);
        EXPECT_EQ(ball->powerFactorHapticLevel, step.level);
    }
    ball->SetPowerFactor(0.6F);
    ball->SetOverPower(0.9F);
    ASSERT_EQ(ball->powerFactorHapticLevel, 3);
    // The argument true marks the end of the hold; power and over-power are still high here, so
    // the level falls because of the call and not because of the pull.
    ball->TriggerOnHold(true);
    EXPECT_EQ(ball->powerFactorHapticLevel, 0) << "lifting the finger ends every level";
}

TEST_F(BallPullTest, HoldEventCarriesThePullAndResetDropsItsSubscribers) {
    auto ball = MakeBall(BowlingBallType::HEAVY);
    std::vector<std::tuple<float, float, bool, float>> heard;
    // The arguments come in the order power, angle, hold ended, over-power.
    ball->OnHold += [&heard](float power, float angle, bool ended, float over) { heard.emplace_back(power, angle, ended, over); };
    ball->SetPowerFactor(0.7F);
    ball->SetOverPower(0.25F);
    ball->TriggerOnHold(false);
    ball->TriggerOnHold(true);
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[0], std::make_tuple(0.7F, 0.0F, false, 0.25F));
    EXPECT_TRUE(std::get<2>(heard[1]));

    // Whoever listens to the hold has to subscribe again after a reset.
    ball->ResetState();
    ball->TriggerOnHold(false);
    EXPECT_EQ(heard.size(), 2U) << "a reset drops every hold subscriber";
}

// The threshold itself does not count as enough: 0.39 returns the ball and 0.3901 throws it. A
// throw raises the throw event with the pull's values, while a return raises the chosen event for
// the same ball instead.
TEST_F(BallPullTest, ReleaseThrowsOnlyPastThePowerThreshold) {
    struct Case {
        const char* name;
        float power;
        bool throws;
    };
    const Case cases[] = {
        {"exactly at the threshold returns", 0.39F, false},
        {"just past it throws", 0.3901F, true},
        {"weak pull returns", 0.1F, false},
        {"full pull throws", 1.0F, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ball = MakeBall(BowlingBallType::FAST);
        // The recordings start before the release, since a recording holds what is raised after it
        // was made.
        const auto thrown = bus->Record<Game::GameThrowEndedEvent>();
        const auto chosen = bus->Record<Game::GameBallChosenEvent>();
        // Switched on by hand so that the release has something to hide.
        ball->shadowParent->SetActive(true);
        ball->SetPowerFactor(c.power);
        ball->SetOverPower(0.3F);
        ball->ReleaseBall();
        EXPECT_FALSE(ball->shadowParent->ActiveSelf()) << "the shadow hides either way";
        if (c.throws) {
            ASSERT_EQ(thrown->size(), 1U);
            EXPECT_FLOAT_EQ(thrown->front()->powerFactor, c.power);
            EXPECT_FLOAT_EQ(thrown->front()->overPower, 0.3F);
            EXPECT_TRUE(chosen->empty());
        } else {
            EXPECT_TRUE(thrown->empty());
            ASSERT_EQ(chosen->size(), 1U);
            EXPECT_EQ(chosen->front()->chosenBallIndex, ball->BallIndex());
            // The ball is chosen again without an animation, and its pull goes back to zero so
            // that the next hold starts afresh.
            EXPECT_TRUE(chosen->front()->noAnim);
            EXPECT_EQ(ball->PowerFactor(), 0.0F);
            EXPECT_EQ(ball->OverPower(), 0.0F);
            EXPECT_EQ(ball->AngleFactor(), 0.0F);
        }
        Restart();
    }
}

// In the pull and arc steps both force and precision must be good enough; then the throw uses
// fixed values in place of the played ones. In the waiting step the pull is thrown as it was
// played, whatever the two flags say.
TEST_F(BallPullTest, TutorialReleasesThrowFixedValuesOrWaitForAGoodEnoughPull) {
    struct Case {
        const char* name;
        const char* step;
        bool enoughForce;
        bool enoughPrecision;
        bool throws;
        // Forced positions of the throw's path, by the tutorial's ball: 0 none, 1 heavy, 2 fast,
        // 3 accuracy.
        int forced;
    };
    const Case cases[] = {
        {"pull step", "PitcherPull", true, true, true, 1},
        {"arc step", "PitcherArc", true, true, true, 2},
        {"accuracy pull step", "PitcherPullAccuracy", true, true, true, 3},
        {"pull step without precision returns even at full power", "PitcherPull", true, false, false, 0},
        {"pull step without force returns", "PitcherPull", false, true, false, 0},
        {"waiting for points throws as played", "PitcherWaitForPoints", false, false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ball is a heavy one in each case, so the forced positions are chosen by the tutorial
        // step and not by the ball's type.
        auto ball = MakeBall(BowlingBallType::HEAVY);
        ball->tutorialConfig = std::make_shared<Game::TutorialConfig>();
        // Each list gets its own x, 1, 2 or 3, so the x of the forced path tells which list was
        // taken.
        ball->tutorialConfig->HeavyPos = {{1.0F, 0.0F, 0.0F}};
        ball->tutorialConfig->FastPos = {{2.0F, 0.0F, 0.0F}};
        ball->tutorialConfig->AccuracyPos = {{3.0F, 0.0F, 0.0F}};
        auto tutorial = std::make_shared<Game::GameplayTutorialData>();
        tutorial->IsTutorial = true;
        tutorial->scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
        Game::GameTutorialStepData step;
        step.ID = c.step;
        tutorial->scenarioData->Steps = {step};
        tutorial->scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
        // Points at the single step put in the list above.
        tutorial->scenarioProgress->LastScenarioStepId = 0;
        tutorial->EnoughForce = c.enoughForce;
        tutorial->EnoughPrecision = c.enoughPrecision;
        ball->tutorialData = tutorial;
        const auto thrown = bus->Record<Game::GameThrowEndedEvent>();
        const auto paths = bus->Record<Game::GameUpdateTrajectoryEvent>();
        const auto chosen = bus->Record<Game::GameBallChosenEvent>();
        // Full power would be enough for an ordinary throw, so a return here comes from the
        // tutorial's conditions. The over-power of 0.4 tells a played throw from a fixed one,
        // which carries 0.
        ball->SetPowerFactor(1.0F);
        ball->SetOverPower(0.4F);
        ball->ReleaseBall();
        EXPECT_EQ(thrown->size(), c.throws ? 1U : 0U);
        EXPECT_EQ(chosen->size(), c.throws ? 0U : 1U);
        // A forced throw first needs a path of its own, so a trajectory event with the forced
        // positions goes with it; a throw as played keeps the path it has.
        if (c.forced != 0) {
            ASSERT_EQ(paths->size(), 1U);
            EXPECT_TRUE(paths->front()->forcedThrow);
            EXPECT_FLOAT_EQ(paths->front()->precisionFactor, 0.5F);
            ASSERT_EQ(paths->front()->forcedPos.size(), 1U);
            EXPECT_FLOAT_EQ(paths->front()->forcedPos.front().x, static_cast<float>(c.forced));
            ASSERT_FALSE(thrown->empty());
            EXPECT_EQ(thrown->front()->powerFactor, 1.0F);
            EXPECT_EQ(thrown->front()->angle, 0.0F);
            EXPECT_EQ(thrown->front()->overPower, 0.0F);
        } else {
            EXPECT_TRUE(paths->empty());
            if (c.throws) {
                ASSERT_FALSE(thrown->empty());
                EXPECT_FLOAT_EQ(thrown->front()->overPower, 0.4F);
            }
        }
        Restart();
    }
}

TEST_F(BallPullTest, PullTargetKeepsToTheLimitsAndCapsTheHeightOfBallsThatCannotFocus) {
    struct Case {
        const char* name;
        BowlingBallType type;
        glm::vec3 finger;
        glm::vec3 wanted;
    };
    const float raised = arena.SelectedBallPositionAccuracy.y;
    const Case cases[] = {
        {"heavy ball, height capped", BowlingBallType::HEAVY, {0.1F, 0.5F, 0.1F}, {0.1F, 0.2F, 0.1F}},
        {"accuracy ball, height never capped", BowlingBallType::ACCURACY, {0.1F, 0.5F, 0.1F}, {0.1F, 0.5F, 0.1F}},
        {"heavy ball ahead of the pull sits on the lane", BowlingBallType::HEAVY, {0.0F, 0.5F, 0.4F},
         {0.0F, BallRadius, 0.3F}},
        {"accuracy ball ahead of the pull takes its spot's height", BowlingBallType::ACCURACY, {0.0F, 0.5F, 0.4F},
         {0.0F, raised, 0.3F}},
        {"sideways and deep beyond the limits", BowlingBallType::HEAVY, {0.9F, 0.1F, -2.0F}, {0.3F, 0.1F, -0.84F}},
        {"the other side", BowlingBallType::ACCURACY, {-0.9F, 0.1F, -2.0F}, {-0.3F, 0.1F, -0.84F}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ball = MakeBall(c.type);
        // The result is the wanted position; the test reads the returned value and not where the
        // ball stands.
        const glm::vec3 wanted = ball->ApplyNewZ(c.finger);
        EXPECT_NEAR(wanted.x, c.wanted.x, 1e-6F);
        EXPECT_NEAR(wanted.y, c.wanted.y, 1e-6F);
        EXPECT_NEAR(wanted.z, c.wanted.z, 1e-6F);
    }
}

TEST_F(BallPullTest, SidewaysMoveStaysInTheArenasRangeAndAsksForANewPath) {
    auto ball = MakeBall(BowlingBallType::HEAVY);
    const auto rebuilds = bus->Record<Game::GameUpdateTrajectoryEvent>();
    const glm::vec2 range = arena.BallPositionMinMaxX;
    // Half a unit beyond each end and one value inside, so both limits and the free range are
    // covered.
    for (const float x : {range.x - 0.5F, 0.1F, range.y + 0.5F}) {
        ball->ApplyNewX({x, BallRadius, 0.4F});
        EXPECT_FLOAT_EQ(ball->GetTransform().Position().x, std::clamp(x, range.x, range.y));
        EXPECT_FLOAT_EQ(ball->WantedPos().x, std::clamp(x, range.x, range.y));
    }
    // Each move raises one event, even when the position was limited.
    ASSERT_EQ(rebuilds->size(), 3U);
    // The value -1 lies outside the 0.5 used for forced throws and marks these requests as
    // ordinary sideways moves.
    EXPECT_FLOAT_EQ(rebuilds->back()->precisionFactor, -1.0F);
    EXPECT_FALSE(rebuilds->back()->forcedThrow);
}

TEST_F(BallPullTest, SetUpTakesTheMatchRecordsFromTheMatchContextAndReadiesTheBody) {
    auto holder = std::make_shared<Game::LoadedArenaDataHolder>();
    holder->Data = arena;
    // Differs from the fixture's own arena record, so the check below can tell which of the two
    // the ball took.
    holder->Data.BorderDistance = 0.42F;
    auto tutorial = std::make_shared<Game::GameplayTutorialData>();
    auto& container = MatchContainer(holder, tutorial);

    auto ball = MakeBall(BowlingBallType::ACCURACY);
    // The fields are emptied and the body and ground set wrong on purpose, so that the right
    // values afterwards can only have come from Init.
    ball->stateData = nullptr;
    ball->splineFollowController = nullptr;
    ball->rb->SetIsKinematic(false);
    ball->currentGround.clear();
    ball->Init(2, container, context);

    EXPECT_EQ(ball->BallIndex(), 2);
    EXPECT_EQ(ball->stateData, stateData);
    EXPECT_EQ(ball->tutorialData, tutorial);
    EXPECT_EQ(ball->arenaDataHolder, holder);
    ASSERT_TRUE(ball->splineFollowController);
    // The ball has to share the very controller that was registered, since another one would
    // follow a path nobody feeds.
    EXPECT_EQ(ball->splineFollowController.get(), follow.Get());
    EXPECT_FLOAT_EQ(ball->arenaData.BorderDistance, 0.42F) << "the arena record comes from the holder";
    EXPECT_TRUE(ball->rb->IsKinematic());
    EXPECT_EQ(ball->currentGround, "Hold");
    EXPECT_EQ(ball->ballSplineController->splineFollowController, follow);
    EXPECT_EQ(ball->ballSplineController->ballBase, ball);
    // No configuration service runs here: the ball goes on with the node's defaults.
    ASSERT_TRUE(ball->gameplayParameters);
    EXPECT_FLOAT_EQ(ball->gameplayParameters->minimumPowerFactor, 0.39F);
}

// A remote patch rewrites the live balls node in place; a ball set up before it throws with the
// patched entry from then on.
TEST_F(BallPullTest, APatchedBallEntryReachesABallSetUpBeforeThePatch) {
    auto holder = std::make_shared<Game::LoadedArenaDataHolder>();
    holder->Data = arena;
    auto& container = MatchContainer(holder, std::make_shared<Game::GameplayTutorialData>());

    auto ball = MakeBall(BowlingBallType::HEAVY);
    // The ball keeps the configuration node itself, so a change made within that node is seen
    // without a new Init.
    ball->ballsConfig = Game::ReadConfigNode<Game::GameplayBallsConfig>(config);
    ball->Init(0, container, context);
    // Within every curve's range, so that no statistic is taken at a clamped end.
    Game::EquipmentStatisticsData stats;
    // The value 80 lies halfway between 10 and 150: (80 - 10) / 140 = 0.5, which gives a speed of
    // 6 + 0.5 * 4 = 8.
    stats.Power = stats.Weight = stats.Impact = stats.Guide = stats.Hook = stats.Control = 80;
    ball->SetInitialParametersForPlayer(0, stats);
    // The shipped curve: 6 at 10 to 10 at 150.
    ASSERT_FLOAT_EQ(ball->playerBallParameters.initialSpeed, 8.0F);
    ASSERT_EQ(ball->GetRotMult(), glm::vec2(0.015F, 0.5F));

    config->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(R"({"gameplayBallsConfig": {
        "ballParametersList": [{"type": 0, "canFocus": true, "rotMultMinMax": {"x": 0.1, "y": 0.9},
            "powerToSpeed": {"minStatValue": 8, "maxStatValue": 12, "minStatAmount": 10, "maxStatAmount": 150}}]}})"));

    // The entry is read at each request, so the patched values show at once.
    EXPECT_TRUE(ball->Parameters().canFocus);
    EXPECT_EQ(ball->GetRotMult(), glm::vec2(0.1F, 0.9F));
    // The starting speed is a value worked out from the curve and the statistics, so it is worked
    // out again here: 8 + 0.5 * 4 = 10.
    ball->SetInitialParametersForPlayer(0, stats);
    EXPECT_FLOAT_EQ(ball->playerBallParameters.initialSpeed, 10.0F);
}

}  // namespace
}  // namespace BallTests
