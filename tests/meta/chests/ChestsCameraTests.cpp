/*
 * Checks how the chest view borrows the main camera and gives it back. SetUp loads the main
 * scene's camera rig, fills a container with the camera controller, the session and the presets,
 * and initializes a hand-built chest view from it. The tests then show and hide the view and read
 * where the camera stands; the session's IsGameState decides whether hiding leads to the idle
 * flight or to the match pose. The test poses have heights of their own, 40, 3 and 1.5, so the
 * height alone tells which one is in use.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/utility/ReflectionUtility.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/SceneTypesSupport.h"
#include "meta/chests/ChestsCamera.h"
#include "meta/chests/ChestsTypes.h"
#include "game/simulation/PhysicsLayers.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "support/LogCapture.h"

namespace ChestsCameraTests {
namespace {

using Game::ChestsCamera;
using Game::GameMainCameraController;

// A context of the test's own.
class TestContainer final : public Dalvo::DIContainer {
public:
    TestContainer() = default;
};

// The shipped main camera rig with a chest view of the test's own, in a project context that
// holds the session data and the camera presets.
class ChestsCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimulationTests::StartSceneEngine();
        Game::RegisterChestsTypes(Halvoran::Utility::ReflectionUtility::Registry());
        const auto loaded = Engine::Templates::Load("Scenes/MainScene");
        ASSERT_TRUE(loaded) << loaded.error;
        rig = Engine::Templates::Instantiate(*loaded.value, nullptr);
        camera = rig->GetComponent<GameMainCameraController>();
        ASSERT_TRUE(camera && camera->Camera);
        presets->Initialize();
        Game::AnimatedCameraConfigurationData idle;
        idle.Position = {0.0F, 3.0F, -6.0F};
        idle.FoV = 45.0F;
        idle.AnimationTime = 2.0F;
        // With a single menu point the idle flight can only start from this pose, so its height 3
        // and field of view 45 are what hiding in the lobby must show.
        presets->GetCameraConfig()->menuPointsData = {idle};
        container = Engine::GameObject::Create("Container")->AddComponent<TestContainer>();
        // The cast hands the container a pointer typed as the controller, which shares ownership
        // with the component in the rig.
        container->Register(std::static_pointer_cast<GameMainCameraController>(camera->shared_from_this()));
        container->Register(session);
        container->Register(presets);

        auto object = Engine::GameObject::Create("ChestsCamera");
        chests = object->AddComponent<ChestsCamera>();
        auto view = Engine::GameObject::Create("CameraTransform");
        view->GetTransform().SetParent(&object->GetTransform(), false);
        view->GetTransform().SetPosition({0.0F, 40.0F, -4.0F});
        chests->cameraTransform = Engine::Ref<Engine::Transform>::From(&view->GetTransform());
        chests->Initialize(*container);
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    glm::vec3 CameraAt() const { return camera->Camera->GetTransform().Position(); }

    TestSupport::LogCapture log;
    Engine::Ref<Engine::GameObject> rig;
    Engine::Ref<GameMainCameraController> camera;
    Engine::Ref<TestContainer> container;
    Engine::Ref<ChestsCamera> chests;
    // The container holds this same object, so a test can still change IsGameState after
    // Initialize and the chest view follows it.
    std::shared_ptr<Game::ProjectSessionData> session = std::make_shared<Game::ProjectSessionData>();
    std::shared_ptr<Game::AspectRatioCameraService> presets =
        std::make_shared<Game::AspectRatioCameraService>(Game::AspectRatioCameraService::Environment{});
};

TEST_F(ChestsCameraTest, TheFirstOneIsKeptAndALaterOneRemovesItself) {
    EXPECT_EQ(ChestsCamera::Instance().Get(), chests.Get());
    EXPECT_EQ(chests->Container(), container.Get());
    auto second = Engine::GameObject::Create("SecondChestsCamera");
    auto other = second->AddComponent<ChestsCamera>();
    // The checks come after a full frame, by which time the second object is gone and the Ref to
    // it is false, while Instance still gives the first view.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(second) << "a second chest view destroys its object";
    EXPECT_EQ(ChestsCamera::Instance().Get(), chests.Get());
}

TEST_F(ChestsCameraTest, HidingInTheLobbyRestartsTheIdleFlight) {
    session->IsGameState = false;
    chests->ShowChestCamera();
    EXPECT_TRUE(camera->isChestCamera);
    EXPECT_NEAR(CameraAt().y, 40.0F, 1e-4F) << "the chest view's pose";
    chests->HideChestCamera();
    EXPECT_FALSE(camera->isChestCamera);
    EXPECT_TRUE(camera->isIdleAnimation);
    EXPECT_NEAR(CameraAt().y, 3.0F, 1e-4F) << "the first of the menu points";
    EXPECT_FLOAT_EQ(camera->Camera->FieldOfView(), 45.0F);
}

TEST_F(ChestsCameraTest, HidingInAMatchReturnsToTheMatchCamera) {
    Game::CameraConfigurationData pose;
    pose.Position = {0.0F, 1.5F, -2.0F};
    pose.FoV = 52.0F;
    // The match pose is set before the chest view takes over, so that there is something to return
    // to: height 1.5 and field of view 52.
    camera->SetCameraData(glm::vec3(0.0F), pose, false);
    session->IsGameState = true;
    chests->ShowChestCamera();
    EXPECT_NEAR(CameraAt().y, 40.0F, 1e-4F);
    chests->HideChestCamera();
    EXPECT_FALSE(camera->isChestCamera);
    EXPECT_FALSE(camera->isIdleAnimation);
    EXPECT_NEAR(CameraAt().y, 1.5F, 1e-4F) << "back at the match's pose";
    EXPECT_FLOAT_EQ(camera->Camera->FieldOfView(), 52.0F);
}

TEST_F(ChestsCameraTest, WithoutAMainCameraShowingAndHidingDoNothing) {
    auto empty = Engine::GameObject::Create("Empty")->AddComponent<TestContainer>();
    // This second Initialize replaces the container from SetUp with one where nothing is
    // registered, so the view finds no main camera controller.
    chests->Initialize(*empty);
    chests->ShowChestCamera();
    chests->HideChestCamera();
    EXPECT_FALSE(camera->isChestCamera);
}

TEST_F(ChestsCameraTest, TheShippedChestViewIsKeptAndTakesTheCameraToItsOwnPose) {
    Engine::Object::Destroy(&chests->GetGameObject());
    // The hand-built view must be gone before the shipped one is made; while it is still the
    // Instance, the newcomer would count as the second and destroy its own object.
    Engine::PlayerLoop::RunFrame();
    const auto loaded = Engine::Templates::Load("ChestsCamera");
    ASSERT_TRUE(loaded) << loaded.error;
    const auto object = Engine::Templates::Instantiate(*loaded.value);
    const auto shipped = object->GetComponent<ChestsCamera>();
    ASSERT_TRUE(shipped && shipped->cameraTransform && shipped->chestsParent);
    EXPECT_EQ(ChestsCamera::Instance().Get(), shipped.Get());
    EXPECT_EQ(shipped->chestsParent->GetGameObject().Layer(), Game::PhysicsLayers::Chest);
    // The start-up sees it through its interface only.
    Game::IChestsCamera& started = *shipped;
    started.Initialize(*container);
    shipped->ShowChestCamera();
    EXPECT_TRUE(camera->isChestCamera);
    // The expected height is read from the template's own transform, so the test still holds when
    // the shipped pose is changed.
    EXPECT_NEAR(CameraAt().y, shipped->cameraTransform->Position().y, 1e-4F);
}

}  // namespace
}  // namespace ChestsCameraTests
