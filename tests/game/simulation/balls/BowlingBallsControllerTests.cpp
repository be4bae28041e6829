/*
 * Builds the ball controller and its three balls from their templates and checks how the balls are
 * laid out, shown, moved and opened to input. The fixture fills the controller, registers the
 * match records under one context and only then initializes it, so the tests start from a ready
 * controller. Tests steer it through the shared parameters, rules and state records, which they
 * change before calling ResetBalls or ChooseBall. Moves advance only while the player loop runs
 * frames, so checks made right after a call see the state before the first frame, and later ones
 * follow a Seconds call.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/balls/BallTestTypes.h"
#include "game/simulation/TemplateTypesTest.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallEngine.h"
#include "game/simulation/ball/BowlingBallInputController.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/events/SimulationEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "support/LogCapture.h"

namespace BowlingBallsControllerTests {

namespace {

using Engine::Ref;
using Game::BowlingBallBase;
using Game::BowlingBallsController;
using Game::BowlingBallType;

// Frame time and fixed step share this value, which also turns seconds into a frame count.
constexpr double Step = 1.0 / 60.0;
// Height expected of a ball standing on a choose spot or on the selected spot, whatever y the
// arena gives.
constexpr float Radius = 0.108F;

// The spots differ in x and z, so a mix-up shows in the position checks. SelectedBallPosition has
// y 0.5 rather than the radius, which reveals whether its height is taken over; the accuracy
// spot's y of 0.3 is expected as it stands.
Game::ArenaData Arena() {
    Game::ArenaData arena;
    arena.ChooseBallPositions = {{-0.3F, 0.108F, 1.0F}, {0.0F, 0.108F, 1.1F}, {0.3F, 0.108F, 1.2F}};
    arena.SelectedBallPosition = {0.05F, 0.5F, 0.4F};
    arena.SelectedBallPositionAccuracy = {-0.05F, 0.3F, 0.2F};
    arena.NotSelectedBallZOffset = 0.3F;
    arena.CamChosenBallTransitionTime = 0.3F;
    return arena;
}

// Only the accuracy ball can focus, which is what later decides between the two throw spots.
std::shared_ptr<Game::GameplayBallsConfig> BallsConfig() {
    auto config = std::make_shared<Game::GameplayBallsConfig>();
    for (const auto type : {BowlingBallType::HEAVY, BowlingBallType::ACCURACY, BowlingBallType::FAST}) {
        Game::BallParameters parameters;
        parameters.type = type;
        parameters.canFocus = type == BowlingBallType::ACCURACY;
        config->ballParametersList.push_back(parameters);
    }
    return config;
}

// The shipped controller and the three shipped balls (heavy, accuracy, fast, in that order)
// under it, initialized in a match context of the test's own.
class BowlingBallsControllerTest : public SimulationTests::TemplateTypesTest<&SimulationTests::RegisterBallTestTypes> {
protected:
    // A failed ASSERT here ends the setup and keeps the test body from running, so the tests use
    // the controller and its balls without checking them again.
    void SetUp() override {
        TemplateTypesTest::SetUp();
        Engine::PlayerLoop::SetFrameTime(Step);
        Engine::Time::SetFixedDeltaTime(static_cast<float>(Step));
        // A fixed seed keeps the random sequence the same from run to run.
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        auto controllerObject = Instantiate("Controllers/BowlingBallsController");
        ASSERT_TRUE(controllerObject);
        controller = controllerObject->GetComponent<BowlingBallsController>();
        ASSERT_TRUE(controller && controller->bowlingBallParent);
        BowlingBallsController::BallList balls;
        // The order of this list becomes the ball index: 0 heavy, 1 accuracy, 2 fast. The tests
        // rely on it when they call Ball(i).
        for (const char* kind : {"Heavy", "Accurate", "Fast"}) {
            auto ball = Instantiate(std::string("Bundles/Balls/TypeBase/Default") + kind + "_Ball_Controller",
                                    controller->bowlingBallParent.Get());
            ASSERT_TRUE(ball);
            balls.push_back(ball->GetComponent<BowlingBallBase>());
            ASSERT_TRUE(balls.back());
        }
        controller->Fill(balls);
        // The arena has to be in the holder before Initialize, after which the controller is
        // expected to hold these positions.
        arenaHolder->Data = Arena();
        container.Register(arenaHolder, context());
        container.Register(stateData, context());
        container.Register(ballData, context());
        container.Register(rules, context());
        // The controller works with this same object, so a test can switch AutoPickup later
        // without setting the environment again.
        parameters->AutoPickup = false;
        controller->SetEnvironment(
            {.gameplayParameters = parameters, .ballsConfig = BallsConfig(), .tutorialProgressionService = nullptr});
        controller->Initialize(container, context());
        // Subscribing comes last, so the list holds no selection raised during setup. The
        // subscription is declared after the list it fills and is therefore destroyed before it.
        selection = controller->OnBallSelected.Subscribe([this](const Ref<BowlingBallBase>& ball) { selected.push_back(ball); });
    }
    void TearDown() override {
        container.ClearContext(context());
        TemplateTypesTest::TearDown();
    }

    // Returns an empty reference when the template fails to load. A fatal ASSERT cannot be used in
    // a function that returns a value, so the failure is recorded here and callers stop on the
    // empty result.
    static Ref<Engine::GameObject> Instantiate(const std::string& path, Engine::Transform* parent = nullptr) {
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? Engine::Templates::Instantiate(*loaded.value, parent) : Ref<Engine::GameObject>{};
    }

    // Each call wraps the address of the same member, so registration, Initialize and ClearContext
    // all name one context.
    Dalvo::DIContext context() const { return Dalvo::DIContext(&matchKey); }
    Ref<BowlingBallBase> Ball(std::size_t index) const { return controller->bowlingBalls[index]; }
    // Reads each ball's own active flag in list order, so the result compares directly with a row
    // of three booleans.
    std::vector<bool> Visible() const {
        std::vector<bool> visible;
        for (const auto& ball : controller->bowlingBalls) visible.push_back(ball->GetGameObject().ActiveSelf());
        return visible;
    }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4F) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4F) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4F) << what;
    }
    // Runs two frames more than the truncated quotient, so a move of the same length has ended:
    // 0.3 s gives 18 frames, or 17 if the division falls just short, plus 2.
    static void Seconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / Step) + 2); }

    int matchKey = 0;
    Dalvo::ProjectDIContainer container;
    std::shared_ptr<Game::LoadedArenaDataHolder> arenaHolder = std::make_shared<Game::LoadedArenaDataHolder>();
    std::shared_ptr<Game::GameplayStateData> stateData = std::make_shared<Game::GameplayStateData>();
    std::shared_ptr<Game::GameplayBallData> ballData = std::make_shared<Game::GameplayBallData>();
    std::shared_ptr<Game::GameplayRoundRulesConfigData> rules = std::make_shared<Game::GameplayRoundRulesConfigData>();
    std::shared_ptr<Game::GameplayParametersConfig> parameters = std::make_shared<Game::GameplayParametersConfig>();
    Ref<BowlingBallsController> controller;
    std::vector<Ref<BowlingBallBase>> selected;
    Halvoran::ScopedSubscription selection;
    TestSupport::LogCapture log;
};

TEST_F(BowlingBallsControllerTest, InitializeTakesTheArenaAndNumbersTheBallsInListOrder) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Ball(i)->BallIndex(), static_cast<int>(i));
    EXPECT_EQ(controller->arenaData.SelectedBallPosition, Arena().SelectedBallPosition);
    // GetBall looks a ball up by its type, while GetBallWithIndex takes the list position; 3 is
    // the first index past the end and gives null.
    EXPECT_EQ(controller->GetBall(static_cast<int>(BowlingBallType::FAST)), Ball(2));
    EXPECT_EQ(controller->GetBallWithIndex(3), nullptr);
    EXPECT_EQ(controller->GetBallParent(), controller->bowlingBallParent);
}

TEST_F(BowlingBallsControllerTest, ResetBallsLaysTheBallsOutAsTheRulesWant) {
    struct Case {
        const char* name;
        bool autoPickup;
        bool tieBreaker;
        Game::ThrowResult lastResult;
        std::vector<bool> visible;
    };
    // A tie breaker decides visibility before AutoPickup is considered, so the last row shows the
    // fast ball although a miss alone would show the heavy one.
    const std::array cases = {
        Case{"choose_spots_every_ball_shown", false, false, Game::ThrowResult::STRIKE, {true, true, true}},
        Case{"auto_pickup_shows_the_suggestion", true, false, Game::ThrowResult::JUST_HIT, {false, false, true}},
        Case{"auto_pickup_after_a_miss_shows_the_heavy_ball", true, false, Game::ThrowResult::MISS, {true, false, false}},
        Case{"tie_breaker_shows_the_fast_ball_only", false, true, Game::ThrowResult::None, {false, false, true}},
        Case{"tie_breaker_wins_over_auto_pickup", true, true, Game::ThrowResult::MISS, {false, false, true}},
    };
    for (const auto& c : cases) {
        parameters->AutoPickup = c.autoPickup;
        rules->CurrentRoundBaseConfigData.IsTieBreaker = c.tieBreaker;
        stateData->lastThrowResult = c.lastResult;
        // Each ball is given a thrown flag and a shifted model first, so the checks below pass
        // only if ResetBalls clears both in every case.
        for (std::size_t i = 0; i < 3; ++i) {
            Ball(i)->thrown = true;
            Ball(i)->model->SetLocalPosition({0.1F, 0.2F, -0.3F});
        }
        controller->ResetBalls();
        EXPECT_EQ(Visible(), c.visible) << c.name;
        for (std::size_t i = 0; i < 3; ++i) {
            // The spot depends on AutoPickup alone, not on the tie breaker. With it on, all three
            // balls, hidden ones included, stand at x 0.05, z 0.4; otherwise each keeps its own
            // choose spot.
            const glm::vec3 spot = c.autoPickup ? Arena().SelectedBallPosition : Arena().ChooseBallPositions[i];
            ExpectNear(Ball(i)->GetTransform().Position(), {spot.x, Radius, spot.z}, std::string(c.name) + " ball " + std::to_string(i));
            EXPECT_FALSE(Ball(i)->thrown) << c.name;
            EXPECT_EQ(Ball(i)->model->LocalPosition(), glm::vec3(0.0F)) << c.name;
        }
    }
}

TEST_F(BowlingBallsControllerTest, ABallWithoutAChooseSpotWaitsOnTheSelectedSpot) {
    // Removes the third spot from the controller's own data, leaving spots for balls 0 and 1.
    // Arena() still returns three.
    controller->arenaData.ChooseBallPositions.pop_back();
    controller->ResetBalls();
    const glm::vec3 spot = Arena().SelectedBallPosition;
    ExpectNear(Ball(2)->GetTransform().Position(), {spot.x, Radius, spot.z}, "spotless ball");
    ExpectNear(Ball(1)->GetTransform().Position(), {0.0F, Radius, 1.1F}, "ball with a spot");
    EXPECT_EQ(log.Count(Engine::LogType::Error, "The arena has no choose spot for ball 2; it waits on the selected spot."), 1);
}

TEST_F(BowlingBallsControllerTest, TheChosenBallRollsToItsThrowSpotAndTheOthersGoBack) {
    struct Case {
        const char* name;
        Game::PlayerType thrower;
        Game::GameModeNames mode;
        std::size_t chosen;
        bool accuracySpot;
    };
    // The focus ball throws from the accuracy spot, except for the computer opponent; both
    // players of a local match use it.
    const std::array cases = {
        Case{"player_focus_ball", Game::PlayerType::Player, Game::GameModeNames::Standard, 1, true},
        Case{"opponent_focus_ball", Game::PlayerType::Opponent, Game::GameModeNames::Standard, 1, false},
        Case{"local_second_player_focus_ball", Game::PlayerType::Opponent, Game::GameModeNames::LocalPVP, 1, true},
        Case{"player_heavy_ball", Game::PlayerType::Player, Game::GameModeNames::Standard, 0, false},
        Case{"opponent_fast_ball", Game::PlayerType::Opponent, Game::GameModeNames::LocalPVP, 2, false},
    };
    for (const auto& c : cases) {
        stateData->WhoThrowsNow = c.thrower;
        stateData->gameMode = c.mode;
        // The cases share one controller, so each starts by undoing the choice and hiding left by
        // the one before.
        controller->ResetBalls();
        controller->StartBallChoosing(true);
        Seconds(0.3);
        // Cleared so that the size check counts the selection of this case alone.
        selected.clear();
        controller->ChooseBall(static_cast<int>(c.chosen), true, false);
        EXPECT_EQ(controller->ChosenBallIndex(), static_cast<int>(c.chosen)) << c.name;
        EXPECT_EQ(ballData->chosenBall, Ball(c.chosen)) << c.name;
        ASSERT_EQ(selected.size(), 1U) << c.name;
        EXPECT_EQ(selected.front(), Ball(c.chosen)) << c.name;
        // ChooseBall was asked to enable input, yet dragging stays off until the roll of 0.3 s has
        // ended.
        EXPECT_FALSE(Ball(c.chosen)->ballEngine->DragEnabled()) << c.name << ": input waits for the arrival";
        Seconds(0.3);

        const Game::ArenaData arena = Arena();
        // The accuracy spot is used whole, with its y of 0.3, while the ordinary spot gives x and
        // z and the ball keeps its radius as height.
        const glm::vec3 expected = c.accuracySpot ? arena.SelectedBallPositionAccuracy
                                                  : glm::vec3(arena.SelectedBallPosition.x, Radius, arena.SelectedBallPosition.z);
        ExpectNear(Ball(c.chosen)->GetTransform().Position(), expected, c.name);
        EXPECT_TRUE(Ball(c.chosen)->ballEngine->DragEnabled()) << c.name;
        EXPECT_TRUE(Ball(c.chosen)->GetGameObject().ActiveSelf()) << c.name;
        for (std::size_t i = 0; i < 3; ++i) {
            if (i == c.chosen) continue;
            const glm::vec3 spot = arena.ChooseBallPositions[i];
            // Balls not chosen end behind their choose spot by the offset, for example ball 0 at z
            // 1.0 + 0.3 = 1.3, and are then hidden.
            ExpectNear(Ball(i)->GetTransform().Position(), {spot.x, Radius, spot.z + arena.NotSelectedBallZOffset},
                       std::string(c.name) + " ball " + std::to_string(i));
            EXPECT_FALSE(Ball(i)->GetGameObject().ActiveSelf()) << c.name << " ball " << i;
            EXPECT_FALSE(Ball(i)->ballEngine->DragEnabled()) << c.name << " ball " << i;
        }
    }
}

TEST_F(BowlingBallsControllerTest, WithAutoPickupTheOtherBallsHideAtOnceAndInputFollowsTheCaller) {
    parameters->AutoPickup = true;
    // A miss makes ResetBalls show the heavy ball, so seeing ball 2 alone afterwards must come
    // from ChooseBall.
    stateData->lastThrowResult = Game::ThrowResult::MISS;
    controller->ResetBalls();
    controller->ChooseBall(2, false, true);
    // Checked before any frame runs: the hiding does not wait for a move.
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true}));
    Seconds(0.05);
    ExpectNear(Ball(2)->GetTransform().Position(), {Arena().SelectedBallPosition.x, Radius, Arena().SelectedBallPosition.z},
               "chosen");
    // The second argument of ChooseBall was false, so input stays off even though the ball has
    // arrived.
    EXPECT_FALSE(Ball(2)->ballEngine->DragEnabled());
}

TEST_F(BowlingBallsControllerTest, BallChoosingClearsTheChoiceAndTheChosenBallFallsBackToBallZero) {
    controller->ChooseBall(2, true, true);
    EXPECT_TRUE(controller->IsBallChosen());
    EXPECT_EQ(controller->GetChosenBall(), Ball(2));
    EXPECT_EQ(log.Count(BowlingBallsController::WrongIndexMessage), 0);

    controller->StartBallChoosing(false);
    EXPECT_FALSE(controller->IsBallChosen());
    EXPECT_EQ(controller->ChosenBallIndex(), -1);
    EXPECT_FALSE(Ball(0)->inputController->Enabled());
    // With no choice the index is -1, and GetChosenBall answers with ball 0 and logs an error
    // instead of returning null.
    EXPECT_EQ(controller->GetChosenBall(), Ball(0));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Wrong index of ball, returning default 0 ball"), 1);

    // An index outside the list ends in the same fallback. The log keeps counting through the
    // test, so the expected total is 2.
    controller->ChooseBall(7, true, true);
    EXPECT_EQ(controller->GetChosenBall(), Ball(0));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Wrong index of ball, returning default 0 ball"), 2);
}

TEST_F(BowlingBallsControllerTest, DisablingAllBallsSwitchesEveryInputOff) {
    controller->StartBallChoosing(true);
    controller->ChooseBall(0, true, true);
    Seconds(0.05);
    // Proves that dragging was on, as otherwise the checks after DisableAllBalls would pass
    // without it doing anything. The last argument of ChooseBall lets the ball arrive within these
    // few frames.
    ASSERT_TRUE(Ball(0)->ballEngine->DragEnabled());
    controller->DisableAllBalls();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Ball(i)->ballEngine->DragEnabled());
        EXPECT_FALSE(Ball(i)->inputController->Enabled());
    }
}

}  // namespace

}  // namespace BowlingBallsControllerTests
