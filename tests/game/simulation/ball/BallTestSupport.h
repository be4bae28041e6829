/*
 * Assembles the world the ball tests run in and drives it frame by frame. SetUp puts the
 * process-wide state (type hook, clocks, random seed, physics layers) to known values, then reads
 * the shipped configuration and makes the follower. MakeBall wires a ball to those shared members,
 * and StandRack adds the arena and its pins. The order matters: a ball takes the rack that exists
 * when it is made, so a test that needs pins calls StandRack before MakeBall. Time moves when
 * Frames is called, and TearDown takes down the bus, the facade, the hook and the loop.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "audio/AudioTypes.h"
#include "backend/login/LoginTypes.h"
#include "framework/CoreTestsSupport.h"
#include "framework/config/ConfigTools.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/GameTestSupport.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/gameplay/GameplayPinsConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/services/GameServicesTypes.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/SceneTypesSupport.h"
#include "game/simulation/SimulationTypes.h"
#include "game/simulation/ball/BallAudioController.h"
#include "game/simulation/ball/BallSplineController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/camera/SplineFollowController.h"
#include "game/simulation/events/SimulationEvents.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "localization/LocalizationTypes.h"
#include "support/LogCapture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tween.h"
#include "ui/UiTypes.h"
#include "game/ui/UiGameTypes.h"

namespace BallTests {

using Engine::Ref;
using Game::BowlingBallBase;
using Game::BowlingBallType;

// Used for both the frame time and the fixed physics step, so 60 frames make one simulated second.
constexpr double Step = 1.0 / 60.0;
// Gives both the collider's size and the default spawn height, so the sphere's lowest point starts
// at 0.108 - 0.108 = 0.
constexpr float BallRadius = 0.108F;

using SimulationTests::RegisterSceneTypes;

// A ball built in code the way its template builds it (sphere and body on the root, the model
// with both mesh holders under it, a shadow), with the shipped tuning and the first arena, and
// the one spline follower of a match. No companion but the path follower and, when asked, the
// sounds: the others are skipped when missing.
class BallTest : public ::testing::Test {
protected:
    // QuietFacade has to finish before the shipped configuration is read: it points the resource
    // root at a temporary folder for a while and puts it back. The bus, parameters, arena and
    // follower made here are what MakeBall later hands to each ball.
    void SetUp() override {
        RegisterSceneTypes();
        QuietFacade();
        Engine::Templates::SetTypeHook(
            std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
        // The loop, the clocks and the random generator are static state that outlives a test.
        // Setting each one here keeps a test from inheriting another's speed, and the fixed seed
        // makes the random draws start from the same point.
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(Step);
        Engine::Time::SetFixedDeltaTime(static_cast<float>(Step));
        Engine::Time::SetTimeScale(1.0F);
        Engine::Tweening::SetTimeScale(1.0F);
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        Game::PhysicsLayers::Apply();
        bus = std::make_unique<GameTests::TestProjectBus>();
        config = GameTests::ShippedConfig();
        parameters = Game::ReadConfigNode<Game::GameplayParametersConfig>(config);
        arena = Game::ReadConfigNode<Game::ArenasConfig>(config)->Arenas.at(0);
        stateData = std::make_shared<Game::GameplayStateData>();

        auto followerObject = Engine::GameObject::Create("SplineFollowController");
        followerObject->AddComponent<Engine::SplineFollower>();
        follow = followerObject->AddComponent<Game::SplineFollowController>();
        follow->follower = followerObject->GetComponent<Engine::SplineFollower>();
    }

    void TearDown() override {
        bus.reset();
        facade.reset();
        // The hook is installed for the whole process, so it is removed here and not left for
        // tests that use another fixture.
        Engine::Templates::SetTypeHook(nullptr);
        Engine::PlayerLoop::Reset();
    }

    // A fresh world for the next case of a table.
    void Restart() {
        // Both calls are virtual, so a derived fixture's own overrides run too. The TearDown that
        // the test framework makes at the end pairs with this second SetUp. A ball made before a
        // restart points at the old bus, so each case makes its own ball.
        TearDown();
        SetUp();
    }

    // Turns a Ref into a shared_ptr of the exact component type. The aliasing constructor shares
    // the ownership that shared_from_this returns but points at the T itself. The component must
    // not be null and must already be owned by a shared_ptr, or shared_from_this throws.
    template <typename T>
    static std::shared_ptr<T> Shared(const Ref<T>& component) {
        return std::shared_ptr<T>(component->shared_from_this(), component.Get());
    }

    // Builds the root inactive, adds the parts and assigns the ball's references, and only then
    // activates it, so activation finds the body, collider and models in place. Configuration, bus
    // and rack follow after activation, and the spline controller is initialised last because it
    // is given the ball, the follower and the parameters.
    Ref<BowlingBallBase> MakeBall(BowlingBallType type, bool withSounds = false, glm::vec3 at = {0.0F, BallRadius, 0.4F}) {
        auto root = Engine::GameObject::Create("Ball");
        root->SetActive(false);
        root->SetLayer(Game::PhysicsLayers::Ball);
        root->GetTransform().SetPosition(at);
        auto sphere = root->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(BallRadius);
        auto body = root->AddComponent<Engine::Rigidbody>();
        body->SetMass(6.0F);
        body->SetIsKinematic(true);
        auto child = [&](const char* name, Engine::Transform& parent) {
            auto object = Engine::GameObject::Create(name);
            object->GetTransform().SetParent(&parent, false);
            return object;
        };
        auto modelObject = child("Model", root->GetTransform());
        auto playerModel = child("PlayerModel", modelObject->GetTransform());
        auto opponentModel = child("OpponentModel", modelObject->GetTransform());
        auto shadow = child("Shadow", root->GetTransform());
        shadow->SetActive(false);
        // Added ahead of the ball component. Nothing here assigns ballSplineController, yet Init
        // is called through it below, so it must have been filled in by then.
        root->AddComponent<Game::BallSplineController>();
        if (withSounds) root->AddComponent<Game::BallAudioController>();
        auto ball = root->AddComponent<BowlingBallBase>();
        ball->type = type;
        ball->rb = body;
        ball->col = sphere;
        ball->model = Ref<Engine::Transform>::From(&modelObject->GetTransform());
        ball->playerModel = playerModel;
        ball->opponentModel = opponentModel;
        ball->shadowParent = shadow;
        root->SetActive(true);

        ball->gameplayParameters = parameters;
        ball->arenaData = arena;
        ball->stateData = stateData;
        // A plain address into the fixture's bus: the ball does not own it, and it holds good only
        // until the bus is reset.
        ball->eventBus = &bus->bus;
        ball->splineFollowController = Shared(follow);
        // Without StandRack the Ref is empty and the ball gets no pins controller. A rack stood
        // afterwards does not reach a ball that already exists.
        if (rack) ball->pinsController = Shared(rack);
        // The ball reads its type's entry at each use; this one holds only what the pull needs.
        Game::BallParameters entry;
        entry.type = type;
        // True for the accuracy ball alone; a HEAVY or FAST ball gets false.
        entry.canFocus = type == BowlingBallType::ACCURACY;
        ball->ballsConfig = std::make_shared<Game::GameplayBallsConfig>();
        // The list has this one entry, so it describes the ball's own type and no other.
        ball->ballsConfig->ballParametersList.push_back(entry);
        ball->currentGround = BowlingBallBase::HoldGround;
        // A starting value only: a test may call SetInitialSpeed again before the throw.
        ball->SetInitialSpeed(6.0F);
        ball->ballSplineController->Init(ball, follow, parameters);
        return ball;
    }

    // A path down the lane through the given points at the ball's height.
    Ref<Engine::Spline> MakePath(const std::vector<glm::vec3>& points) {
        auto path = Engine::GameObject::Create("Path");
        auto spline = path->AddComponent<Engine::Spline>();
        std::vector<Engine::SplinePoint> splinePoints;
        for (const auto& point : points) splinePoints.emplace_back(point);
        spline->SetPoints(splinePoints);
        return spline;
    }

    // The first arena with the rack stood on the shipped default layout, as a match stands it.
    void StandRack() {
        // Added to the world, as the match adds its arena: the follower made at set-up stays.
        ASSERT_NE(Engine::SceneManager::LoadScene("Arena_0", Engine::LoadSceneMode::Additive), nullptr);
        // ASSERT_* returns from this helper, not from the calling test. If a load fails before the
        // rack is assigned, this call leaves rack as it was.
        const auto loaded = Engine::Templates::Load("Game/BowlingPinsController");
        ASSERT_TRUE(loaded) << loaded.error;
        auto rackObject = Engine::Templates::Instantiate(*loaded.value, nullptr);
        rack = rackObject->GetComponent<Game::PinsController>();
        ASSERT_TRUE(rack);
        // Copied and not bound by reference, because the configuration node is a temporary that
        // may be gone after this statement. The list must hold at least one layout.
        const auto layout = Game::ReadConfigNode<Game::PinsLayoutConfig>(config)->pins.front();
        Game::PinsController::PinList pins;
        for (const auto& info : layout.pins) {
            const auto pinTemplate = Engine::Templates::Load(info.specialPin ? "Bundles/Pins/DefaultSpecialPin"
                                                                             : "Bundles/Pins/DefaultPin");
            ASSERT_TRUE(pinTemplate) << pinTemplate.error;
            auto pin = Engine::Templates::Instantiate(*pinTemplate.value, &rackObject->GetTransform());
            // The pins are collected in the layout's order, so pins[i] was built from
            // layout.pins[i] when both go to the rack below.
            pins.push_back(pin->GetComponent<Game::PinBase>());
        }
        // The rack's arena, settings and bus are filled in before it receives pins, and it must
        // hold the pins before PositionPins can place them.
        rack->arenaDataHolder = std::make_shared<Game::LoadedArenaDataHolder>();
        rack->arenaDataHolder->Data = arena;
        rack->pinsConfig = Game::ReadConfigNode<Game::GameplayPinsConfig>(config);
        rack->eventBus = &bus->bus;
        rack->FeedPins(pins);
        rack->ResetPinsParams();
        rack->PositionPins(layout);
    }

    // The ball's sounds ask the facade for the audio service: a facade of the test's own, set up
    // from a configuration that does not start the framework, answers none.
    void QuietFacade() {
        // Static because the scope is given its address: the registry has to outlive every facade
        // made from it, across all tests.
        static Halvoran::Reflection::TypeRegistry noServices;
        facade = std::make_unique<CoreTestScope>(&noServices);
        const TestSupport::TempFolder quiet;
        quiet.WriteResource("Core/config", R"({"servicesFacade": {"initializeCoreAutomatically": false}})");
        // Kept as a string of its own, so the old root is still known after SetRootFolder changes
        // it.
        const std::string shipped = Engine::Resources::RootFolder();
        Engine::Resources::SetRootFolder(quiet.Path());
        // The cache is dropped on both swaps: here so that the quiet configuration is read in
        // place of a cached one, and below so that it is not served later as the shipped one.
        Halvoran::Config::ConfigTools::ResetConfigCache();
        // Asked while the quiet folder is still the root. The root is restored before the
        // temporary folder goes out of scope.
        EXPECT_EQ(Core::Audio(), nullptr);
        Engine::Resources::SetRootFolder(shipped);
        Halvoran::Config::ConfigTools::ResetConfigCache();
    }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    std::unique_ptr<CoreTestScope> facade;
    std::unique_ptr<GameTests::TestProjectBus> bus;
    std::shared_ptr<Halvoran::Config::Config> config;
    std::shared_ptr<Game::GameplayParametersConfig> parameters;
    Game::ArenaData arena;
    std::shared_ptr<Game::GameplayStateData> stateData;
    Ref<Game::SplineFollowController> follow;
    // Empty until StandRack fills it; MakeBall tests it to decide whether the ball gets a pins
    // controller.
    Ref<Game::PinsController> rack;
};

}  // namespace BallTests
