/*
 * Renders the first arena and reads single pixels back to check what the thrower sees. The fixture
 * adds a camera to the scene of its base class, posed from the arena's data, and stands the rack.
 * Seen turns a world point into a pixel colour through that camera, so the picture and the
 * projection must use the same screen size. One test looks at the untouched view; the other
 * simulates a ball and looks again at the place where the head pin stood.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "game/simulation/PhysicsLayers.h"
#include "game/simulation/ball/BallTestSupport.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ScreenRenderer.h"
#include "support/CanvasSnapshotOnFailure.h"

namespace BallTests {
namespace {

using Engine::Render::ScreenRenderer;

// Half a regulation pin's height: the middle of its belly.
constexpr float PinMiddle = 0.19f;

// Channels run from 0 to 1, the scale the colour thresholds below are written in.
struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// The first arena as the thrower sees it with the rack stood on the shipped default layout:
// the arena's own camera pose from its configuration, at a phone's screen size.
class ArenaPictureTest : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        Engine::Screen::SetResolution(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
        ASSERT_TRUE(ScreenRenderer::IsAvailable()) << ScreenRenderer::Description();
        StandRack();
        auto object = Engine::GameObject::Create("Camera");
        object->GetTransform().SetPosition(arena.CamPosition);
        object->GetTransform().SetRotation(Engine::EulerRotation(arena.CamRotation));
        camera = object->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(arena.CamChosenBallFoV);
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(arena.farClipPlane);
    }

    // The picture is drawn before the base teardown, so that it shows the scene as the test left
    // it.
    void TearDown() override {
        TestSupport::WriteCanvasIfFailed([] { return ScreenRenderer::DrawScreen(); });
        BallTest::TearDown();
    }

    // The colour the picture shows where a world point is seen.
    Rgb Seen(const Engine::UI::SnapshotImage& image, const glm::vec3& world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f);
        const int x = static_cast<int>(std::floor(screen.x));
        // Screen points count up from the bottom, image rows down from the top. In a picture 100
        // high, a screen y of 0.4 is row 99 and 99.9 is row 0.
        const int y = image.height - 1 - static_cast<int>(std::floor(screen.y));
        const std::uint32_t pixel = image.GetPixel(x, y);
        // Red is in the highest byte, then green and blue; the lowest byte is not read. 0xFF804020
        // gives 1.0, 0.502 and 0.251.
        const auto channel = [pixel](int shift) { return static_cast<float>((pixel >> shift) & 0xFFu) / 255.0f; };
        return {channel(24), channel(16), channel(8)};
    }

    // A white pin under the arena's warm light: bright, nearly grey.
    static bool PinColoured(const Rgb& c) { return c.r > 0.75f && c.g > 0.7f && c.b > 0.65f && c.r - c.b < 0.2f; }

    // Follows the pin's current position, so the place where it stood must be saved before the
    // ball moves it.
    glm::vec3 HeadPin() const {
        return rack->GetAllPins().at(0)->GetTransform().Position() + glm::vec3(0.0f, PinMiddle, 0.0f);
    }

    Ref<Engine::Camera> camera;
};

TEST_F(ArenaPictureTest, TheThrowersViewShowsTheHeadPinOnTheWoodenLane) {
    const auto image = ScreenRenderer::DrawScreen();

    const Rgb head = Seen(image, HeadPin());
    EXPECT_TRUE(PinColoured(head)) << head.r << ", " << head.g << ", " << head.b;
    // Halfway down the lane, beside its middle: wood, warm and lit.
    const Rgb lane = Seen(image, {0.3f, 0.0f, 9.0f});
    EXPECT_GT(lane.r, 0.4f);
    EXPECT_GT(lane.r, lane.g);
    EXPECT_GT(lane.g, lane.b + 0.1f);
    EXPECT_FALSE(PinColoured(lane));
}

TEST_F(ArenaPictureTest, AfterABallIntoThePocketTheHeadPinIsNoLongerWhereItStood) {
    const glm::vec3 standing = HeadPin();
    auto ball = Engine::GameObject::Create("Ball");
    ball->SetLayer(Game::PhysicsLayers::Ball);
    ball->GetTransform().SetPosition({0.05f, BallRadius, 0.0f});
    ball->AddComponent<Engine::SphereCollider>()->SetRadius(BallRadius);
    auto body = ball->AddComponent<Engine::Rigidbody>();
    body->SetMass(6.0f);
    body->SetCollisionDetectionMode(Engine::CollisionDetectionMode::Continuous);
    body->SetVelocity({0.0f, 0.0f, 8.0f});
    // Runs at least 300 steps because the rack is also at rest before the ball arrives. After that
    // it goes on until the pins stop, up to 1500 steps in all.
    for (int step = 0; step < 300 || (step < 1500 && !rack->HavePinsStopped()); ++step)
        Engine::Physics::Simulate(static_cast<float>(Step));
    // Checked first, so that a miss by the ball is not reported as a wrong picture.
    ASSERT_TRUE(rack->GetAllPins().at(0)->IsDisposable()) << "the head pin fell";

    const Rgb where = Seen(ScreenRenderer::DrawScreen(), standing);

    EXPECT_FALSE(PinColoured(where)) << where.r << ", " << where.g << ", " << where.b;
}

}  // namespace
}  // namespace BallTests
