/*
 * Gives the HUD tests a working window, a balls controller and a container without starting the
 * game's services. SetUp makes the scene and registers the match records under one context; a test
 * or a derived fixture then calls StartAndChoose, and only after that holds the ball or drives the
 * turns. The records are fixture members as well as container entries, so a test changes the match
 * by writing to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "audio/AudioTypes.h"
#include "backend/login/LoginTypes.h"
#include "framework/CoreTestsSupport.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "game/GameTestSupport.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/MatchTypes.h"
#include "game/match/hud/GamePitcherView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/services/GameServicesTypes.h"
#include "game/simulation/SceneTypesSupport.h"
#include "game/simulation/SimulationTypes.h"
#include "game/simulation/ball/BallRotator.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "ui/UiTypes.h"
#include "game/ui/UiGameTypes.h"

namespace HudTests {

using Engine::Ref;

constexpr double FrameTime = 1.0 / 60.0;
// The chosen ball's needle speeds (per second) at no pull and at full pull.
const glm::vec2 BallNeedleSpeeds{0.25F, 1.75F};

// The static local runs the registration once per process, however many tests call this. Because
// the function is inline, the test files that include it share that one flag.
inline void RegisterHudTypes() {
    static const bool registered = [] {
        SimulationTests::RegisterSceneTypes();
        Game::RegisterMatchTypes(Halvoran::Utility::ReflectionUtility::Registry());
        return true;
    }();
    (void)registered;
}

// The shipped match HUD placed from its template, with a match context that holds the match
// data and a balls controller over three bare balls (the heavy one first); no services run, so
// the configurations are the node defaults.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The types and the hook must be in place before the template is loaded, since the window
        // it holds is one of the game's own component types.
        RegisterHudTypes();
        Engine::Templates::SetTypeHook(
            std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        // Both time scales are global, so a test that slowed time would otherwise change the
        // timings of the next one.
        Engine::Time::SetTimeScale(1.0F);
        Engine::Tweening::SetTimeScale(1.0F);

        const auto loaded = Engine::Templates::Load("Windows/GameplayWindow");
        ASSERT_TRUE(loaded) << loaded.error;
        windowObject = Engine::Templates::Instantiate(*loaded.value);
        ASSERT_TRUE(windowObject);
        window = windowObject->GetComponent<Game::GameplayWindow>();
        ASSERT_TRUE(window);

        auto controllerObject = Engine::GameObject::Create("BowlingBallsController");
        balls = controllerObject->AddComponent<Game::BowlingBallsController>();
        Game::BowlingBallsController::BallList list;
        for (const auto type : {Game::BowlingBallType::HEAVY, Game::BowlingBallType::ACCURACY, Game::BowlingBallType::FAST})
            list.push_back(MakeBall(type));
        balls->Fill(list);

        containerObject = Engine::GameObject::Create("DIContainer");
        container = containerObject->AddComponent<Dalvo::ProjectDIContainer>();
        container->Initialize();
        container->Register(stateData, Context());
        container->Register(tutorialData, Context());
        // shared_from_this hands out a base pointer. The aliasing constructor keeps its ownership
        // but points at the controller's own type, the one the container is asked for.
        container->Register(std::shared_ptr<Game::BowlingBallsController>(balls->shared_from_this(), balls.Get()),
                            Context());
    }

    void TearDown() override {
        // The container is still null when an assertion stopped SetUp early.
        if (container) container->Deinitialize();
        // The hook is global and would otherwise stay set for tests that never asked for it.
        Engine::Templates::SetTypeHook(nullptr);
        Engine::PlayerLoop::Reset();
        Engine::Time::SetTimeScale(1.0F);
    }

    // The address of matchContext is the context's key and its value is not used. The address is
    // fixed for the fixture's life, so each call names the same context.
    Dalvo::DIContext Context() const { return Dalvo::DIContext(&matchContext); }

    Ref<Game::BowlingBallBase> MakeBall(Game::BowlingBallType type) {
        auto object = Engine::GameObject::Create("Ball");
        auto ball = object->AddComponent<Game::BowlingBallBase>();
        auto body = object->AddComponent<Engine::Rigidbody>();
        // A kinematic body is not moved by gravity or forces, so the ball stays put while frames
        // run.
        body->SetIsKinematic(true);
        ball->rb = body;
        ball->col = object->AddComponent<Engine::SphereCollider>();
        ball->type = type;
        Game::BallParametersData parameters;
        parameters.gaugeFactorMinMax = BallNeedleSpeeds;
        parameters.ballMass = 6.0F;
        ball->SetBallParameters(parameters);
        return ball;
    }

    // Starts the match on the HUD and makes the ball of that index the chosen one.
    void StartAndChoose(int ballIndex = 0) {
        // The ball is chosen last, when the HUD already runs on the container that holds the balls
        // controller. The default index 0 picks the heavy ball, the first in the list.
        window->view.Initialize();
        window->StartGame(*container, Context());
        balls->ChooseBall(ballIndex, true, true);
    }

    // A tutorial match at the step of that id, the only step of the scenario.
    void TutorialStep(const std::string& scenarioId, const std::string& stepId) {
        tutorialData->IsTutorial = true;
        tutorialData->scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
        tutorialData->scenarioData->scenarioId = scenarioId;
        Game::GameTutorialStepData step;
        step.ID = stepId;
        tutorialData->scenarioData->Steps.push_back(step);
        tutorialData->scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
        // Progress 0 stands for the single step pushed above.
        tutorialData->scenarioProgress->LastScenarioStepId = 0;
    }

    Game::GamePitcherView& Pitcher() { return *window->view.gamePitcherView; }
    Game::PitcherPrecisionGaugeView& Gauge() { return Pitcher().PrecisionAimingView(); }

    // One frame, then one hold of the chosen ball with that pull.
    void Hold(float power, float overPower = 0.0F) {
        // Each call lets 1/60 s pass, so 60 holds in a row cover one second of the needle's
        // movement.
        Engine::PlayerLoop::RunFrames(1);
        Pitcher().UpdateAimingPosition(power, 0.0F, false, overPower);
    }

    // The empty registry is declared before core because core takes its address: members are built
    // in this order and destroyed in reverse, so the registry outlives its user.
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    int matchContext = 0;
    std::shared_ptr<Game::GameplayStateData> stateData = std::make_shared<Game::GameplayStateData>();
    std::shared_ptr<Game::GameplayTutorialData> tutorialData = std::make_shared<Game::GameplayTutorialData>();

    Ref<Engine::GameObject> windowObject;
    Ref<Game::GameplayWindow> window;
    Ref<Game::BowlingBallsController> balls;
    Ref<Engine::GameObject> containerObject;
    Ref<Dalvo::ProjectDIContainer> container;
};

}  // namespace HudTests
