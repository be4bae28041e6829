#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "framework/CoreTestsSupport.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/tutorial/TutorialConfig.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallEngine.h"
#include "game/simulation/ball/BowlingBallInputController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace BallInputTests {

constexpr double FrameTime = 1.0 / 60.0;
// The ball waits on its throw spot; its model is pulled back from here (power 0 at z 0.3, 1 at 0).
const glm::vec3 ThrowSpot{0.0F, 0.108F, 0.3F};

template <typename T>
using Fired = std::shared_ptr<const std::vector<std::shared_ptr<T>>>;

// One ball as its template builds it (body, sphere, model, engine, pointer input) on its throw
// spot, set up for a match without the match's services: the drag engine holds the match data,
// the default gameplay parameters and a tutorial record; the lane lets the ball slide between
// x -0.4 and 0.4.
class BallInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        // One physics step a frame, so a kinematic move shows at the end of its frame.
        Engine::Time::SetFixedDeltaTime(static_cast<float>(FrameTime));
        Engine::Time::SetTimeScale(1.0F);
        Engine::Tweening::SetTimeScale(1.0F);
        Engine::Screen::SetResolution(1000, 2000);

        root = Engine::GameObject::Create("Ball");
        root->SetActive(false);
        root->GetTransform().SetPosition(ThrowSpot);
        auto body = root->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        root->AddComponent<Engine::SphereCollider>()->SetRadius(0.108F);
        auto modelObject = Engine::GameObject::Create("Model");
        modelObject->GetTransform().SetParent(&root->GetTransform(), false);
        model = Engine::Ref<Engine::Transform>::From(&modelObject->GetTransform());
        engine = root->AddComponent<Game::BowlingBallEngine>();
        input = root->AddComponent<Game::BowlingBallInputController>();
        ball = root->AddComponent<Game::BowlingBallBase>();
        ball->rb = body;
        ball->model = model;
        ball->gameplayParameters = parameters;
        ball->stateData = stateData;
        ball->tutorialData = tutorialData;
        ball->tutorialConfig = tutorialConfig;
        ball->arenaData.BallPositionMinMaxX = {-0.4F, 0.4F};
        ball->eventBus = &bus.bus;
        engine->ballBase = ball;
        engine->model = model;
        container = root->AddComponent<Dalvo::ProjectDIContainer>();
        container->Register(tutorialData, context);
        container->Register(stateData, context);
        container->Register(bus.Shared(), context);
        InitEngine(true);
        input->Init(engine.Get(), nullptr);
        root->SetActive(true);
    }

    void TearDown() override {
        Engine::PlayerLoop::Reset();
        Engine::Time::SetFixedDeltaTime(Engine::Time::DefaultFixedDeltaTime);
        Engine::Screen::SetResolution(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    // The engine set up in the match context, which holds the match records and the bus; without
    // a configuration provider it starts on defaults, replaced by the test's own, which a case
    // may change.
    void InitEngine(bool canMove) {
        engine->Init(*container, context, canMove);
        engine->gameplayParameters = parameters;
        engine->tutorialConfig = tutorialConfig;
    }

    // A tutorial match at the step of that id (the only step of scenario "Pitcher").
    void TutorialStep(const std::string& stepId) {
        tutorialData->IsTutorial = true;
        tutorialData->scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
        tutorialData->scenarioData->scenarioId = "Pitcher";
        Game::GameTutorialStepData step;
        step.ID = stepId;
        tutorialData->scenarioData->Steps.push_back(step);
        tutorialData->scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
        tutorialData->scenarioProgress->LastScenarioStepId = 0;
    }

    // A pull to the lane point (x, z) held until the model has caught up, then one more small
    // drag step so the power is read where the model is.
    void PullTo(float x, float z) {
        engine->OnMove({0.0F, -0.05F}, {0.0F, -0.05F}, {x, 0.108F, z});
        Engine::PlayerLoop::RunFrames(40);
        engine->OnMove({0.0F, -0.001F}, {0.0F, -0.051F}, {x, 0.108F, z});
    }

    static void RunFrames(int count) { Engine::PlayerLoop::RunFrames(count); }

    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    GameTests::TestProjectBus bus;
    const std::shared_ptr<int> context = std::make_shared<int>(0);
    Fired<Game::GameBallChosenEvent> chosen = bus.Record<Game::GameBallChosenEvent>();
    Fired<Game::GameThrowStartedEvent> throwStarted = bus.Record<Game::GameThrowStartedEvent>();
    Fired<Game::GameThrowEndedEvent> throwEnded = bus.Record<Game::GameThrowEndedEvent>();
    Fired<Game::GameUpdateTrajectoryEvent> trajectory = bus.Record<Game::GameUpdateTrajectoryEvent>();
    Fired<Game::GameForceMeterUpdateEvent> forceMeter = bus.Record<Game::GameForceMeterUpdateEvent>();
    Fired<Game::GameTutorialStepFinishedEvent> stepFinished = bus.Record<Game::GameTutorialStepFinishedEvent>();

    std::shared_ptr<Game::GameplayParametersConfig> parameters = std::make_shared<Game::GameplayParametersConfig>();
    std::shared_ptr<Game::GameplayStateData> stateData = std::make_shared<Game::GameplayStateData>();
    std::shared_ptr<Game::GameplayTutorialData> tutorialData = std::make_shared<Game::GameplayTutorialData>();
    std::shared_ptr<Game::TutorialConfig> tutorialConfig = std::make_shared<Game::TutorialConfig>();

    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Transform> model;
    Engine::Ref<Dalvo::ProjectDIContainer> container;
    Engine::Ref<Game::BowlingBallEngine> engine;
    Engine::Ref<Game::BowlingBallInputController> input;
    Engine::Ref<Game::BowlingBallBase> ball;
};

}  // namespace BallInputTests
