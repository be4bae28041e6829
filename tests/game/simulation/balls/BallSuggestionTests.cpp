/*
 * Checks which ball is suggested after a throw, given its result, the arena number and whether the
 * accuracy tutorial is completed. The fixture starts real configuration and data, builds the
 * tutorial service on them and fills a controller with one ball of each of three types. The
 * controller starts without the service; a test that needs tutorial state hands it over and then
 * replaces the progress records. When the suggested type has no ball, a random one stands in.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "game/GameTestSupport.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/tutorial/TutorialProgressData.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace GameTests {
namespace {

using Engine::Ref;
using Game::BowlingBallBase;
using Game::BowlingBallsController;
using Game::BowlingBallType;
using Game::ThrowResult;
using Services::TutorialProgressionService;

// A single key and its value without enclosing braces, as a fragment for Configure.
const std::string TutorialNode =
    "\"TutorialConfig\": {\"accuracyScenario\": {\"scenarioId\": \"Accuracy\", \"Steps\": [{\"ID\": \"a0\", \"IsEnabled\": true}]}}";

// The suggestion needs only the balls' types and the player's tutorial records, kept by a real
// progression service over a data service of the test's own.
class BallSuggestionTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // A fixed seed makes the random fallback draw the same sequence on each run.
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        Configure(TutorialNode);
        // The order matters: the configuration comes before the data starts, and the service is
        // built last because it takes both.
        StartData();
        tutorials = std::make_shared<TutorialProgressionService>(
            TutorialProgressionService::Environment{
                .dataService = data, .frameHost = frameHost, .config = config, .projectBus = {}});
        tutorials->Initialize();
        ASSERT_TRUE(tutorials->IsDataLoaded());
        controller = Engine::GameObject::Create("BowlingBallsController")->AddComponent<BowlingBallsController>();
        controller->Fill({Ball(BowlingBallType::HEAVY), Ball(BowlingBallType::ACCURACY), Ball(BowlingBallType::FAST)});
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, so the service may be null or not
        // initialized. It goes before the base tear-down because it holds the base's data service
        // and frame host.
        if (tutorials && tutorials->IsInitialized()) tutorials->Deinitialize();
        tutorials.reset();
        GameDataTest::TearDown();
    }

    static Ref<BowlingBallBase> Ball(BowlingBallType type) {
        auto ball = Engine::GameObject::Create("Ball")->AddComponent<BowlingBallBase>();
        ball->type = type;
        return ball;
    }

    // Publishes a whole new progress object with a single record, so nothing from the previous
    // case carries over. With false, the scenario is recorded but not completed.
    void SetAccuracyCompleted(bool completed) {
        auto progress = std::make_shared<Game::TutorialProgressData>();
        auto record = std::make_shared<Game::TutorialScenarioProgressData>();
        record->ScenarioId = TutorialProgressionService::AccuracyScenarioId;
        record->IsCompleted = completed;
        progress->scenariosProgress.push_back(record);
        tutorials->TutorialProgress->SetValue(progress);
    }

    std::shared_ptr<TutorialProgressionService> tutorials;
    Ref<BowlingBallsController> controller;
};

TEST_F(BallSuggestionTest, TheLastResultSuggestsTheBallType) {
    struct Case {
        const char* name;
        ThrowResult last;
        int arenaNo;
        bool accuracyCompleted;
        BowlingBallType expected;
    };
    // A split suggests ACCURACY unless that tutorial is still open and the arena number is 0 or
    // less, in which case it suggests FAST. A mere hit suggests FAST, and the other results HEAVY
    // whatever the arena or tutorial.
    const std::array cases = {
        Case{"split_in_the_first_arena_before_the_accuracy_tutorial", ThrowResult::SPLIT, 0, false, BowlingBallType::FAST},
        Case{"split_below_the_first_arena_before_the_accuracy_tutorial", ThrowResult::SPLIT, -1, false,
             BowlingBallType::FAST},
        Case{"split_after_the_accuracy_tutorial", ThrowResult::SPLIT, 0, true, BowlingBallType::ACCURACY},
        Case{"split_in_a_later_arena", ThrowResult::SPLIT, 1, false, BowlingBallType::ACCURACY},
        Case{"just_hit", ThrowResult::JUST_HIT, 0, false, BowlingBallType::FAST},
        Case{"strike", ThrowResult::STRIKE, 0, false, BowlingBallType::HEAVY},
        Case{"spare", ThrowResult::SPARE, 0, true, BowlingBallType::HEAVY},
        Case{"miss", ThrowResult::MISS, 1, false, BowlingBallType::HEAVY},
        Case{"foul", ThrowResult::FOUL, 0, false, BowlingBallType::HEAVY},
        Case{"none", ThrowResult::None, 0, false, BowlingBallType::HEAVY},
    };
    controller->tutorialProgressionService = tutorials;
    for (const auto& c : cases) {
        SetAccuracyCompleted(c.accuracyCompleted);
        controller->arenaData.ArenaNo = c.arenaNo;
        const auto ball = controller->GetBestBallForSituation(c.last);
        ASSERT_TRUE(ball) << c.name;
        EXPECT_EQ(ball->type, c.expected) << c.name;
        // Types double as indices for GetBall. Each expected type has a ball here, so the random
        // fallback stays out of play and repeated calls return the same object.
        EXPECT_EQ(ball, controller->GetBall(static_cast<int>(c.expected))) << c.name;
        EXPECT_EQ(controller->GetBestBallForSituation(static_cast<int>(c.last)), ball) << c.name;
    }
}

// The same split in arena 0 gives FAST while the tutorial is pending; with no service to ask, it
// gives ACCURACY.
TEST_F(BallSuggestionTest, WithoutTheProgressionServiceNoTutorialCountsAsPending) {
    controller->arenaData.ArenaNo = 0;
    EXPECT_EQ(controller->GetBestBallForSituation(ThrowResult::SPLIT)->type, BowlingBallType::ACCURACY);
}

TEST_F(BallSuggestionTest, ASuggestedTypeWithoutABallFallsBackToARandomBall) {
    const auto heavy = Ball(BowlingBallType::HEAVY);
    const auto accuracy = Ball(BowlingBallType::ACCURACY);
    // Fill replaces the earlier set, leaving no FAST ball for the JUST_HIT result to find.
    controller->Fill({heavy, accuracy});
    bool sawHeavy = false;
    bool sawAccuracy = false;
    // With two balls drawn evenly, the chance that 40 draws miss one of them is 2 * 0.5^40, and
    // the fixed seed keeps the outcome repeatable.
    for (int i = 0; i < 40; ++i) {
        const auto ball = controller->GetBestBallForSituation(ThrowResult::JUST_HIT);
        ASSERT_TRUE(ball == heavy || ball == accuracy);
        sawHeavy = sawHeavy || ball == heavy;
        sawAccuracy = sawAccuracy || ball == accuracy;
    }
    EXPECT_TRUE(sawHeavy && sawAccuracy);

    // With no balls at all even the fallback has nothing to draw, and the result is null, which
    // callers must handle.
    controller->Fill({});
    EXPECT_EQ(controller->GetBestBallForSituation(ThrowResult::STRIKE), nullptr);
    EXPECT_EQ(controller->GetRandomBall(), nullptr);
}

}  // namespace
}  // namespace GameTests
