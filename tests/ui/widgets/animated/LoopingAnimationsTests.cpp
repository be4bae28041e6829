/*
 * Runs the looping pulses, the jumping arrow and the clock hand on real time and checks when they
 * start, where they are at chosen moments and what they leave behind when stopped. Synchronised
 * animations wait for the next multiple of their period since startup, so objects enabled at
 * different times still move together. Start times are found by stepping until a change shows,
 * which makes them late by a frame or two, and the upper bounds allow for that. Restoring is
 * checked right after the stopping call, without a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "ui/widgets/animated/AnimatedTestSupport.h"
#include "ui/widgets/animated/LoopingAnimations.h"

namespace AnimatedWidgetsTests {
namespace {

using Halvoran::UI::Widgets::ArrowUpAnimation;
using Halvoran::UI::Widgets::ClockHandAnimation;
using Halvoran::UI::Widgets::ColorAnimation;
using Halvoran::UI::Widgets::ScaleAnimation;

// Degrees the rotation turns the x axis about z, from -180 to 180.
float AngleAboutZ(const glm::quat& rotation) {
    // Turning the unit x axis and measuring it with atan2 gives a signed angle: a quarter turn
    // clockwise takes (1, 0, 0) to (0, -1, 0), which reads -90. A half turn may read as 180 or
    // -180, depending on rounding.
    const glm::vec3 x = rotation * glm::vec3(1.0F, 0.0F, 0.0F);
    return glm::degrees(std::atan2(x.y, x.x));
}

using LoopingAnimationTest = WidgetTest;

// A synchronised pulse whose object starts inactive with a scale its animation never shows,
// so the first frame of play is visible as the jump to startScale.
Engine::Ref<ScaleAnimation> MakePulse(const Engine::Ref<Engine::GameObject>& object) {
    // The object stays inactive so that callers can still change settings, such as synchronize,
    // before the pulse is enabled.
    object->SetActive(false);
    object->GetTransform().SetLocalScale(glm::vec3(0.5F));
    auto pulse = object->AddComponent<ScaleAnimation>();
    pulse->animationTransform = Engine::Ref<Engine::Transform>::From(&object->GetTransform());
    pulse->startScale = glm::vec3(1.0F);
    pulse->endScale = glm::vec3(2.0F);
    pulse->synchronize = true;
    return pulse;
}

// The first pulse is enabled at 0.5 s and the second at 3.3 s, so they wait for different slots,
// one whole period apart. FirstTimeWhen gives -1 if a pulse never starts, which fails the lower
// bounds.
TEST_F(LoopingAnimationTest, SynchronisedPulsesStartOnTheSharedGridAndMoveInStep) {
    auto first = Engine::GameObject::Create("First");
    auto second = Engine::GameObject::Create("Second");
    MakePulse(first);
    MakePulse(second);
    auto started = [](const Engine::Ref<Engine::GameObject>& object) {
        return [object] { return object->GetTransform().LocalScale().x >= 1.0F; };
    };

    RunUntil(0.5F);
    first->SetActive(true);
    const float firstStart = FirstTimeWhen(started(first), 10.0F);
    RunUntil(3.3F);
    second->SetActive(true);
    const float secondStart = FirstTimeWhen(started(second), 10.0F);

    // The grid of twice the animation time: 2.8 s and 5.6 s, reached within one frame.
    EXPECT_GE(firstStart, 2.8F - 1e-3F);
    EXPECT_LE(firstStart, 2.85F + 1e-3F);
    EXPECT_GE(secondStart, 5.6F - 1e-3F);
    EXPECT_LE(secondStart, 5.65F + 1e-3F);
    // Twenty steps of three frames cover 3 s, a little more than one full 2.8 s cycle, so both the
    // growing and the shrinking halves are compared.
    for (int i = 0; i < 20; ++i) {
        Frames(3);
        EXPECT_NEAR(first->GetTransform().LocalScale().x, second->GetTransform().LocalScale().x, 1e-3F);
    }
}

// Without synchronising, the scale jumps to startScale within SetActive itself. Disabling returns
// to startScale as well, not to the 0.5 the object had before, and the further 0.5 s show that no
// tween is left writing to it.
TEST_F(LoopingAnimationTest, AnUnsynchronisedPulseStartsWhenEnabledAndDisablingRestoresItsStart) {
    auto object = Engine::GameObject::Create("Badge");
    auto pulse = MakePulse(object);
    pulse->synchronize = false;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0F);
    Seconds(0.7);
    EXPECT_GT(object->GetTransform().LocalScale().x, 1.2F);

    object->SetActive(false);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0F);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalScale().x, 1.0F);
}

// Unlike the scale pulse, this one gives back the colour the image had before play, not
// startColor. The grey differs from both pulse colours, so neither could be mistaken for it. After
// 1.4 s, one way of the pulse, the image is at endColor.
TEST_F(LoopingAnimationTest, ColorPulseReturnsToTheImagesOwnColourWhenStopped) {
    auto object = Engine::GameObject::Create("Glow");
    object->SetActive(false);
    auto image = object->AddComponent<Engine::UI::Image>();
    image->SetColor({0.2F, 0.2F, 0.2F, 1.0F});
    auto pulse = object->AddComponent<ColorAnimation>();
    pulse->animationImage = image;
    pulse->startColor = {1.0F, 0.0F, 0.0F, 1.0F};
    pulse->endColor = {0.0F, 0.0F, 1.0F, 1.0F};
    object->SetActive(true);

    Seconds(1.4);
    EXPECT_NEAR(image->Color().b, 1.0F, 1e-3F);
    object->SetActive(false);
    EXPECT_EQ(image->Color(), (Engine::Color{0.2F, 0.2F, 0.2F, 1.0F}));
}

// An arrow that moves its own transform, resting at a height of 100. The tests treat a height
// above 100 as the sign that a jump is under way.
struct ArrowFixture {
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<ArrowUpAnimation> arrow;

    static ArrowFixture Make() {
        ArrowFixture fixture;
        fixture.object = Engine::GameObject::Create("Arrow");
        fixture.object->GetTransform().SetLocalPosition({0.0F, 100.0F, 0.0F});
        fixture.arrow = fixture.object->AddComponent<ArrowUpAnimation>();
        fixture.arrow->arrowUpTransfrom = Engine::Ref<Engine::Transform>::From(&fixture.object->GetTransform());
        fixture.arrow->CanPlayArrowAnimation = true;
        return fixture;
    }

    float Y() const { return object->GetTransform().LocalPosition().y; }
};

// Slots lie 1.2 s apart, so a request at 3.0 s waits for 3 x 1.2 = 3.6 s.
TEST_F(LoopingAnimationTest, AnArrowAskedAtThreeSecondsJumpsAtThreePointSix) {
    auto fixture = ArrowFixture::Make();
    RunUntil(3.0F);
    fixture.arrow->TryStartArrowAnimation();
    // The jump begins at 3.6 s; the delayed call and the jump's sequence each show from the
    // frame after they are made, and a frame is 0.05 s.
    const float start = FirstTimeWhen([&fixture] { return fixture.Y() > 100.0F; }, 6.0F);
    EXPECT_GE(start, 3.6F - 1e-3F);
    EXPECT_LE(start, 3.7F + 1e-3F);

    // Up by the jumping force with a squash, then back down within the 1.2 s loop.
    RunUntil(start + 0.15F);
    EXPECT_NEAR(fixture.Y(), 110.0F, 0.1F);
    EXPECT_NEAR(fixture.object->GetTransform().LocalScale().y, 1.2F, 0.01F);
    RunUntil(start + 1.15F);
    EXPECT_NEAR(fixture.Y(), 100.0F, 0.1F);
    EXPECT_NEAR(fixture.object->GetTransform().LocalScale().y, 1.0F, 1e-3F);
}

TEST_F(LoopingAnimationTest, StoppingAnArrowForGoodBlocksStartsUntilClearCached) {
    auto fixture = ArrowFixture::Make();
    fixture.arrow->TryStartArrowAnimation();
    // At 1.3 s the arrow is 0.1 s past a slot and in the air. The assertion ends the test if it is
    // not, because stopping a resting arrow would prove nothing about the restoring.
    RunUntil(1.3F);
    ASSERT_GT(fixture.Y(), 100.0F);

    fixture.arrow->StopArrowAnimation(true);
    EXPECT_FLOAT_EQ(fixture.Y(), 100.0F);
    EXPECT_EQ(fixture.object->GetTransform().LocalScale(), glm::vec3(1.0F));
    fixture.arrow->TryStartArrowAnimation();
    // The search runs to 4.0 s and so passes the slots at 2.4 and 3.6 s. The result of -1 means
    // the request was dropped, not merely put off.
    EXPECT_EQ(FirstTimeWhen([&fixture] { return fixture.Y() > 100.0F; }, 4.0F), -1.0F);

    fixture.arrow->ClearCached();
    fixture.arrow->TryStartArrowAnimation();
    const float start = FirstTimeWhen([&fixture] { return fixture.Y() > 100.0F; }, 6.0F);
    // Asked at 4.0 s: the next slot of the grid is 4.8 s.
    EXPECT_GE(start, 4.8F - 1e-3F);
    EXPECT_LE(start, 4.9F + 1e-3F);
}

// Ticks turn the hand clockwise, so the angles fall from 0 to -90 and then to a half turn, where
// only the size of the angle is compared. Deactivating the object resets the rotation and also
// disables the component, so activating the object again does not resume the ticking.
TEST_F(LoopingAnimationTest, ClockHandTicksAQuarterTurnPerPeriodAndSwitchesItselfOff) {
    auto object = Engine::GameObject::Create("Clock");
    auto clock = object->AddComponent<ClockHandAnimation>();
    // One tick lasts rotateSpeed 0.4 s plus the 0.6 s pause.
    Seconds(1.0);
    EXPECT_NEAR(AngleAboutZ(object->GetTransform().LocalRotation()), -90.0F, 0.5F);
    Seconds(1.0);
    EXPECT_NEAR(std::abs(AngleAboutZ(object->GetTransform().LocalRotation())), 180.0F, 0.5F);

    object->SetActive(false);
    EXPECT_NEAR(AngleAboutZ(object->GetTransform().LocalRotation()), 0.0F, 1e-3F);
    EXPECT_FALSE(clock->Enabled());
    object->SetActive(true);
    Seconds(1.0);
    EXPECT_NEAR(AngleAboutZ(object->GetTransform().LocalRotation()), 0.0F, 1e-3F);
}

}  // namespace
}  // namespace AnimatedWidgetsTests
