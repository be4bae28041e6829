/*
 * Plays synthesized finger gestures on a ball and checks what the ball input makes of them: drag
 * distances, the choice of a ball and the point under the finger. The fixture projects the throw
 * spot into pixels once, and the tests press, move and lift relative to that pixel, with one frame
 * run after each step. Results are read from the input, the engine and the event lists that the
 * base fixture provides. Two tests query the input directly, without a touch.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "game/simulation/input/BallInputTestSupport.h"
#include "platform/engine/Camera.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRaycaster.h"

namespace BallInputTests {
namespace {

using Game::PhysicsLayers;

// The ball of BallInputTest under a main camera that looks down the lane from behind and above,
// with the event system routing synthesized touches through the camera's physics raycaster, and
// the ball's drag box (2 x 3 m, flat, on the drag layer) around it.
class BallTouchTest : public BallInputTest {
protected:
    // The base set-up has to come first, because root, input and engine are used here. The camera
    // and drag box must exist before Init and before the frame that precedes the projection of the
    // throw spot.
    void SetUp() override {
        BallInputTest::SetUp();
        PhysicsLayers::Apply();
        auto events = Engine::GameObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        events->AddComponent<Engine::StandaloneInputModule>();

        auto cameraObject = Engine::GameObject::Create("MainCamera");
        const glm::vec3 eye{0.0F, 1.2F, -1.5F};
        cameraObject->GetTransform().SetPosition(eye);
        // Looking along +z with y up: the engine's forward.
        cameraObject->GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(ThrowSpot - eye), {0.0F, 1.0F, 0.0F}));
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(60.0F);
        cameraObject->AddComponent<Engine::PhysicsRaycaster>();
        mainCam = cameraObject->AddComponent<Game::GameMainCameraController>();
        mainCam->Camera = camera;

        root->SetLayer(PhysicsLayers::Ball);
        auto drag = Engine::GameObject::Create("Drag");
        drag->SetLayer(PhysicsLayers::BallDrag);
        drag->GetTransform().SetParent(&root->GetTransform(), false);
        // A height of 0.02 puts the top face 0.01 above the box's centre, which is the offset from
        // ThrowSpot.y that the tests expect.
        drag->AddComponent<Engine::BoxCollider>()->SetSize({2.0F, 0.02F, 3.0F});

        // The mask has one bit per layer, so this admits the drag box's layer and leaves out the
        // ball's own.
        input->colliderMask = 1 << PhysicsLayers::BallDrag;
        input->Init(engine.Get(), SharedCamera());
        RunFrames(1);
        ballOnScreen = glm::vec2(camera->WorldToScreenPoint(ThrowSpot));
    }

    std::shared_ptr<Game::GameMainCameraController> SharedCamera() const {
        // The result shares ownership with the component's existing owner instead of starting a
        // second count, which would delete the component twice.
        auto owner = std::const_pointer_cast<Engine::Object>(mainCam->weak_from_this().lock());
        return std::shared_ptr<Game::GameMainCameraController>(owner, mainCam.Get());
    }

    // The frame lets the event system handle the touch before the test goes on. Touch, MoveTo and
    // Lift all use finger 0, so together they form one gesture.
    void Touch(const glm::vec2& at) {
        Engine::Input::BeginTouch(0, at);
        RunFrames(1);
    }
    void MoveTo(const glm::vec2& at) {
        Engine::Input::MoveTouch(0, at);
        RunFrames(1);
    }
    void Lift(const glm::vec2& at) {
        Engine::Input::EndTouch(0, at);
        RunFrames(1);
    }

    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Game::GameMainCameraController> mainCam;
    glm::vec2 ballOnScreen{0.0F};
};

TEST_F(BallTouchTest, TheRatiosTurnPixelsIntoScreenFractions) {
    EXPECT_FLOAT_EQ(input->PixelToScreenWidthRatio(), 1.0F / 1000.0F);
    EXPECT_FLOAT_EQ(input->PixelToScreenHeightRatio(), 1.0F / 2000.0F);
    // On this screen of 1000 by 2000 pixels, 100 / 1000 gives 0.1 and -200 / 2000 gives -0.1.
    EXPECT_EQ(input->DeltaToPos({100.0F, -200.0F}), glm::vec2(0.1F, -0.1F));
}

TEST_F(BallTouchTest, AFingerDraggingTheReadyBallDownStartsThePullWithTheMovementSincePress) {
    engine->EnableBallInput(true);
    Touch(ballOnScreen);
    MoveTo(ballOnScreen + glm::vec2(0.0F, -8.0F));
    EXPECT_EQ(input->ScreenDelta(), glm::vec2(0.0F)) << "no drag before 10 px";
    Lift(ballOnScreen + glm::vec2(0.0F, -8.0F));
    EXPECT_TRUE(chosen->empty()) << "a ready ball is held, not chosen again";

    Touch(ballOnScreen);
    MoveTo(ballOnScreen + glm::vec2(0.0F, -100.0F));
    EXPECT_NEAR(input->ScreenDelta().y, -100.0F / 2000.0F, 1e-6F) << "the first drag carries the move since press";
    EXPECT_TRUE(engine->IsMovingYZ());
    // The count spans both gestures, so it also shows that the 8 px one started no throw.
    EXPECT_EQ(throwStarted->size(), 1U);
    EXPECT_NEAR(input->WorldColliderPosition().y, ThrowSpot.y + 0.01F, 1e-3F) << "on the drag box's top";

    MoveTo(ballOnScreen + glm::vec2(0.0F, -140.0F));
    // The whole way since the press counts: -140 / 2000 is -0.07, whereas the last step alone
    // would be -40 / 2000 = -0.02.
    EXPECT_NEAR(input->ScreenDelta().y, -140.0F / 2000.0F, 1e-6F) << "later drags add up";

    Lift(ballOnScreen + glm::vec2(0.0F, -140.0F));
    EXPECT_FALSE(engine->IsMovingYZ());
}

// Ball input is never enabled here, which is what leaves the ball not ready.
TEST_F(BallTouchTest, TouchingABallThatIsNotReadyAsksToChooseIt) {
    Touch(ballOnScreen);
    Lift(ballOnScreen);

    ASSERT_EQ(chosen->size(), 1U);
    EXPECT_EQ(chosen->front()->chosenBallIndex, ball->BallIndex());
}

TEST_F(BallTouchTest, APointerRayThatMissesTheDragBoxKeepsTheLastPoint) {
    const glm::vec3 hit = input->CheckColliderPosition(ballOnScreen);
    EXPECT_NEAR(hit.y, ThrowSpot.y + 0.01F, 1e-3F);

    // Pixel 1990 of 2000 is near the top edge, above the box. The comparison is exact because the
    // earlier point must come back unchanged.
    EXPECT_EQ(input->CheckColliderPosition({500.0F, 1990.0F}), hit) << "the sky";
}

}  // namespace
}  // namespace BallInputTests
