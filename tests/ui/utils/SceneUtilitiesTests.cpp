/*
 * Checks the geometry helpers and the small scene components that the UI is built from. The pure
 * maths cases run from tables or plain tests without a scene. The scene tests create objects, set
 * component fields, advance the player loop by hand and then read back transforms, colours or
 * particle state. They share the global loop, clock and screen, so the fixture resets the loop
 * before and after each of them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseNames.h"
#include "ui/effects/TransformEffector.h"
#include "ui/utils/EmptyGraphics.h"
#include "ui/utils/ExtensionMethods.h"
#include "ui/utils/LightsSwitcher.h"
#include "ui/utils/MathUtility.h"
#include "ui/utils/RelativeFollower2D.h"
#include "ui/utils/TransformExtensions.h"
#include "ui/utils/UiMaskReferenceFix.h"

namespace {

using Halvoran::UI::Utils::ExtensionMethods;
using Halvoran::UI::Utils::MathUtility;
using Halvoran::UI::Utils::TransformExtensions;

class SceneUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // An eighth of a second is exact in binary, so frame times add up without rounding error.
        Engine::PlayerLoop::SetFrameTime(0.125);
        Engine::Time::SetTimeScale(1.0F);
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }
};

struct AngleCase {
    std::string name;
    glm::vec2 vector;
    float degrees;
};

class AngleFromDownTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleFromDownTest, MeasuresFromStraightDown) {
    EXPECT_NEAR(MathUtility::CalculateAngleFromVectorDown(GetParam().vector), GetParam().degrees, 1e-4F);
}

// Angles grow positive towards the right and negative towards the left, so (1, 1) gives 135 and
// (-1, 1) gives -135, with straight up at 180. Length plays no part, as (2, 0) gives 90. The zero
// vector has no direction, and its result is fixed at -90.
INSTANTIATE_TEST_SUITE_P(Cases, AngleFromDownTest,
                         ::testing::Values(AngleCase{"Down", {0.0F, -1.0F}, 0.0F},
                                           AngleCase{"DownRight", {1.0F, -1.0F}, 45.0F},
                                           AngleCase{"DownLeft", {-1.0F, -1.0F}, -45.0F},
                                           AngleCase{"UpLeft", {-1.0F, 1.0F}, -135.0F},
                                           AngleCase{"UpRight", {1.0F, 1.0F}, 135.0F},
                                           AngleCase{"Up", {0.0F, 1.0F}, 180.0F},
                                           AngleCase{"Right", {2.0F, 0.0F}, 90.0F},
                                           AngleCase{"Zero", {0.0F, 0.0F}, -90.0F}),
                         TestSupport::NameField{});

TEST(MathUtilityTest, RangeConversionsAndRotationsAreInverses) {
    EXPECT_EQ(MathUtility::Normalize(-1.0F), 0.0F);
    EXPECT_EQ(MathUtility::Normalize(1.0F), 1.0F);
    // Unpack takes 0..1 back to -1..1: 0.25 * 2 - 1 = -0.5.
    EXPECT_EQ(MathUtility::Unpack(0.25F), -0.5F);
    EXPECT_FLOAT_EQ(MathUtility::Unpack(MathUtility::Normalize(0.3F)), 0.3F);
    // Relative to the pivot (1, 1) the point is (2, 0); a quarter turn makes that (0, 2), which
    // lands at (1, 3).
    const glm::vec2 turned = MathUtility::RotatePoint(90.0F, {3.0F, 1.0F}, {1.0F, 1.0F});
    EXPECT_NEAR(turned.x, 1.0F, 1e-5F);
    EXPECT_NEAR(turned.y, 3.0F, 1e-5F) << "counter-clockwise";
}

struct HitCase {
    std::string name;
    float angle;
    glm::vec2 point;
    bool inside;
};

class RotatedHitTest : public ::testing::TestWithParam<HitCase> {};

// A 4 x 2 rectangle from (0, 0), centred on (2, 1).
TEST_P(RotatedHitTest, TurnsThePointAboutTheCentre) {
    const Engine::Rect rect{0.0F, 0.0F, 4.0F, 2.0F};
    EXPECT_EQ(ExtensionMethods::ContainsRotated(rect, GetParam().angle, GetParam().point), GetParam().inside);
}

// Edges count as inside, the far corner (4, 2) included. In the last case (3.5, 1) is (1.5, 0)
// from the centre and turns to (0, 1.5), landing at (2, 2.5), above the rectangle's top at 2.
INSTANTIATE_TEST_SUITE_P(Cases, RotatedHitTest,
                         ::testing::Values(HitCase{"PlainCorner", 0.0F, {0.0F, 0.0F}, true},
                                           HitCase{"PlainEdge", 0.0F, {4.0F, 2.0F}, true},
                                           HitCase{"PlainOutside", 0.0F, {4.01F, 1.0F}, false},
                                           // Turned a quarter, (2, 2.9) lands at (0.1, 1).
                                           HitCase{"QuarterTurnInside", 90.0F, {2.0F, 2.9F}, true},
                                           HitCase{"QuarterTurnOutside", 90.0F, {3.5F, 1.0F}, false}),
                         TestSupport::NameField{});

TEST(RotatedHitPivotTest, TurnsThePointAboutThePivot) {
    const Engine::Rect rect{0.0F, 0.0F, 4.0F, 2.0F};
    // About the origin a quarter turn brings (1, -3) to (3, 1).
    EXPECT_TRUE(ExtensionMethods::ContainsRotated(rect, 90.0F, {1.0F, -3.0F}, {0.0F, 0.0F}));
    // Without a pivot the turn is about the centre (2, 1): the offset (-1, -4) becomes (4, -1), so
    // the point lands at (6, 0), outside.
    EXPECT_FALSE(ExtensionMethods::ContainsRotated(rect, 90.0F, {1.0F, -3.0F}));
}

TEST_F(SceneUtilitiesTest, PositionsAndRotationsCompareAgainstTheirTolerance) {
    // The comparisons return true when the two values differ by more than the tolerance. The
    // distance here is exactly 5, so a tolerance of 5 still counts as the same place.
    EXPECT_FALSE(TransformExtensions::ComparePosition(glm::vec3(3.0F, 4.0F, 0.0F), glm::vec3(0.0F), 5.0F));
    EXPECT_TRUE(TransformExtensions::ComparePosition(glm::vec3(3.0F, 4.0F, 0.0F), glm::vec3(0.0F), 4.99F));
    const glm::vec3 rot(10.0F, 20.0F, 30.0F);
    EXPECT_FALSE(TransformExtensions::CompareRotation(rot, rot, 0.0F));
    // Even identical rotations differ by 0, which is more than -1, so a negative tolerance always
    // reports a difference.
    EXPECT_TRUE(TransformExtensions::CompareRotation(rot, rot, -1.0F));
    // 370 and 10 degrees are the same turn, so the comparison must work on rotations and not on
    // raw angles.
    EXPECT_FALSE(TransformExtensions::CompareRotation(glm::vec3(0.0F, 370.0F, 0.0F), glm::vec3(0.0F, 10.0F, 0.0F), 0.01F));
    EXPECT_TRUE(TransformExtensions::CompareRotation(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 90.0F), 89.9F));
    EXPECT_FALSE(TransformExtensions::CompareRotation(glm::vec3(0.0F), glm::vec3(0.0F, 0.0F, 90.0F), 90.1F));

    auto object = Engine::GameObject::Create("Pin");
    object->GetTransform().SetPosition({1.0F, 0.0F, 0.0F});
    object->GetTransform().SetRotation(Halvoran::Effects::TransformEffector::EulerRotation(rot));
    EXPECT_FALSE(TransformExtensions::ComparePosition(object->GetTransform(), glm::vec3(0.0F), 1.0F));
    EXPECT_FALSE(TransformExtensions::CompareRotation(object->GetTransform(), rot, 0.01F));
    // Only z differs, by 2 degrees, which exceeds the tolerance of 1.
    EXPECT_TRUE(TransformExtensions::CompareRotation(object->GetTransform(), glm::vec3(10.0F, 20.0F, 32.0F), 1.0F));
}

TEST(TransformExtensionsTest, EulerAnglesComeBackInTheEnginesOrderWithinAWholeTurn) {
    for (const glm::vec3 angles : {glm::vec3(10.0F, 20.0F, 30.0F), glm::vec3(350.0F, 0.0F, 5.0F),
                                   glm::vec3(0.0F, 270.0F, 0.0F), glm::vec3(45.0F, 100.0F, 200.0F)}) {
        const glm::vec3 back = TransformExtensions::EulerAngles(Halvoran::Effects::TransformEffector::EulerRotation(angles));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0F);
            EXPECT_LT(back[axis], 360.0F);
        }
        // Several angle triples can describe one rotation, so the result is compared as a
        // rotation, not axis by axis.
        EXPECT_FALSE(TransformExtensions::CompareRotation(back, angles, 0.01F))
            << angles.x << " " << angles.y << " " << angles.z;
    }
}

TEST_F(SceneUtilitiesTest, AFollowerStaysWithinItsTravelAndGlidesHome) {
    auto target = Engine::GameObject::Create("Ball");
    auto object = Engine::GameObject::Create("Arrow");
    // The position must be set before the component is added, because the follower takes its
    // initialPos at that moment and measures its offsets from there.
    object->GetTransform().SetPosition({10.0F, 20.0F, 30.0F});
    auto follower = object->AddComponent<Halvoran::UI::Utils::RelativeFollower2D>();
    follower->xMinMax = {-1.0F, 1.0F};
    follower->xOffsetMult = 2.0F;
    follower->zMinMax = {0.0F, 10.0F};
    follower->yOffsetMult = 5.0F;
    EXPECT_EQ(follower->initialPos, glm::vec3(10.0F, 20.0F, 30.0F));
    follower->SubscribeTarget(Engine::Ref<Engine::Transform>::From(&target->GetTransform()));

    struct Step {
        glm::vec3 target;
        glm::vec3 expected;
    };
    // The target's x drives the follower's x, and the target's z drives its y. In the first step
    // 0.5 lies three quarters along -1..1, so x gains 0.75 * 2 = 1.5, and 5 lies halfway along
    // 0..10, so y gains 0.5 * 5 = 2.5. Beyond the top the gain stops at the full multiplier, 2 and
    // 5. Below the bottom x stops at -2, but y already at -1.5, which is -0.3 of its multiplier.
    for (const Step& step : {Step{{0.5F, 0.0F, 5.0F}, {11.5F, 22.5F, 30.0F}},
                             Step{{9.0F, 0.0F, 99.0F}, {12.0F, 25.0F, 30.0F}},
                             Step{{-9.0F, 0.0F, -99.0F}, {8.0F, 18.5F, 30.0F}}}) {
        target->GetTransform().SetPosition(step.target);
        Engine::PlayerLoop::RunFrames(1);
        const glm::vec3 at = object->GetTransform().Position();
        EXPECT_NEAR(at.x, step.expected.x, 1e-5F);
        EXPECT_NEAR(at.y, step.expected.y, 1e-5F);
        EXPECT_NEAR(at.z, step.expected.z, 1e-5F);
    }

    // A range without width leaves its axis where it started.
    follower->xMinMax = {2.0F, 2.0F};
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_EQ(object->GetTransform().Position().x, 10.0F);

    follower->UnsubscribeTarget();
    // Four frames are 0.5 s, too short for the glide to finish; five more make 1.125 s, by which
    // time it must be home.
    Engine::PlayerLoop::RunFrames(4);
    EXPECT_NE(object->GetTransform().Position(), follower->initialPos) << "still on its way home";
    Engine::PlayerLoop::RunFrames(5);
    const glm::vec3 home = object->GetTransform().Position();
    EXPECT_NEAR(glm::distance(home, follower->initialPos), 0.0F, 1e-4F);
}

TEST_F(SceneUtilitiesTest, GetRectGivesTheRendererBoundsOnScreenInCanvasUnits) {
    Engine::Screen::SetResolution(1000, 1000);
    auto cameraObject = Engine::GameObject::Create("Main Camera");
    // GetRect is given no camera, so the scene provides one that carries the main camera tag.
    cameraObject->SetTag(std::string(Engine::Camera::MainCameraTag));
    cameraObject->GetTransform().SetPosition({0.0F, 0.0F, -10.0F});
    auto camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0F);
    auto canvasObject = Engine::GameObject::Create("Canvas");
    auto canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    canvas->SetScaleFactor(2.0F);
    canvas->Refresh();

    auto pin = Engine::GameObject::Create("Pin");
    EXPECT_EQ(ExtensionMethods::GetRect(*canvas, *pin), Engine::Rect{}) << "no renderer";
    auto body = Engine::GameObject::Create("Body");
    // The renderer sits on a child, so GetRect has to search below the object it is given.
    body->GetTransform().SetParent(&pin->GetTransform());
    body->AddComponent<Engine::Renderer>()->SetLocalBounds({glm::vec3(0.0F), glm::vec3(1.0F)});

    // One world unit is 100 pixels; the canvas is half the screen's width.
    const Engine::Rect rect = ExtensionMethods::GetRect(*canvas, *pin);
    // The bounds reach one unit to each side of the centre, so they span 200 pixels, or 100 canvas
    // units at scale factor 2. The origin is the middle of the screen, which puts the lower left
    // corner at (-50, -50).
    EXPECT_NEAR(rect.x, -50.0F, 1e-3F);
    EXPECT_NEAR(rect.y, -50.0F, 1e-3F);
    EXPECT_NEAR(rect.width, 100.0F, 1e-3F);
    EXPECT_NEAR(rect.height, 100.0F, 1e-3F);
}

TEST_F(SceneUtilitiesTest, AlphaSettersKeepTheColour) {
    auto object = Engine::GameObject::Create("Icon");
    auto image = object->AddComponent<Engine::UI::Image>();
    image->SetColor({0.1F, 0.2F, 0.3F, 1.0F});
    ExtensionMethods::SetAlpha(*image, 0.4F);
    EXPECT_EQ(image->Color(), (Engine::Color{0.1F, 0.2F, 0.3F, 0.4F}));
    auto sprite = Engine::GameObject::Create("Sprite")->AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor({0.5F, 0.6F, 0.7F, 0.8F});
    ExtensionMethods::SetAlpha(*sprite, 0.0F);
    EXPECT_EQ(sprite->Color(), (Engine::Color{0.5F, 0.6F, 0.7F, 0.0F}));
}

TEST_F(SceneUtilitiesTest, TheLightsSwitcherRestartsAndClearsItsSystems) {
    auto object = Engine::GameObject::Create("Lights");
    auto switcher = object->AddComponent<Halvoran::UI::Utils::LightsSwitcher>();
    for (int i = 0; i < 2; ++i) {
        auto system = Engine::GameObject::Create("Glow")->AddComponent<Engine::ParticleSystem>();
        system->SetLoop(true);
        switcher->particles.push_back(system);
    }
    switcher->TurnOn();
    // Three frames give the systems 0.375 s in which to emit, so the particle count can be
    // checked.
    Engine::PlayerLoop::RunFrames(3);
    for (const auto& system : switcher->particles) {
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_GT(system->ParticleCount(), 0);
    }
    switcher->TurnOff();
    for (const auto& system : switcher->particles) {
        EXPECT_TRUE(system->IsStopped());
        // Turning off must rewind as well as stop, so that the next TurnOn starts from the
        // beginning.
        EXPECT_EQ(system->Time(), 0.0F);
    }
    switcher->TurnOn();
    EXPECT_NEAR(switcher->particles[0]->Time(), 0.0F, 1e-6F);
    EXPECT_TRUE(switcher->particles[0]->IsPlaying());
}

TEST_F(SceneUtilitiesTest, AnEmptyGraphicDrawsNothingButCatchesRays) {
    auto object = Engine::GameObject::Create("TouchArea");
    object->AddComponent<Engine::UI::RectTransform>();
    auto graphic = object->AddComponent<Halvoran::UI::Utils::EmptyGraphics>();
    // No vertices means nothing to draw, yet the graphic stays a raycast target and can still
    // receive touches.
    EXPECT_EQ(graphic->Geometry().CurrentVertCount(), 0);
    EXPECT_TRUE(graphic->RaycastTarget());
}

TEST_F(SceneUtilitiesTest, TheMaskFixLetsGoOfTheImagesSpriteWhenDestroyed) {
    auto object = Engine::GameObject::Create("Mask");
    auto image = object->AddComponent<Engine::UI::Image>();
    Engine::UI::SpriteReference sprite;
    sprite.name = "Mask";
    image->SetSprite(sprite);
    auto fix = object->AddComponent<Halvoran::UI::Utils::UiMaskReferenceFix>();
    // Only the fix is destroyed, and at once, so the image outlives it and its sprite can be read
    // without running a frame.
    Engine::Object::DestroyImmediate(fix);
    EXPECT_FALSE(image->Sprite().IsSet());
}

}  // namespace
