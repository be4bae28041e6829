/*
 * Covers three ways of showing something: a component that pops an object in and out, a plain
 * helper that scales or switches a target, and a popup that closes on a tap. The tests tell apart
 * what happens within a call from what needs frames, since activity and visibility change at once
 * while scales follow a tween. The popup tests also depend on the order inside a frame: a tap is
 * handled first, and a Show in that same frame comes too late.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "ui/widgets/animated/AnimatedTestSupport.h"
#include "ui/widgets/animated/ShowingComponents.h"

namespace AnimatedWidgetsTests {
namespace {

using Halvoran::UI::Widgets::ShowableObject;
using Halvoran::UI::Widgets::SimpleInfoPopup;
using Halvoran::UI::Widgets::UniversalShowingComponent;

using ShowingComponentTest = WidgetTest;

// The z scale of 3 must survive, as the pop works on x and y only. The checks after the pop come
// at 28 frames, or 1.4 s, with the object still active, and at 31 frames, or 1.55 s, with it
// switched off and scaled back to zero.
TEST_F(ShowingComponentTest, APopInThatHidesAfterTimeIsShownAtAQuarterSecondAndGoneAtOneAndAHalf) {
    auto object = Engine::GameObject::Create("Toast");
    object->GetTransform().SetLocalScale({0.0F, 0.0F, 3.0F});
    auto showing = object->AddComponent<UniversalShowingComponent>();
    showing->hideAfterTime = true;

    showing->Show();
    Seconds(0.25);
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(1.0F, 1.0F, 3.0F));
    // 1.5 s in all, reached within a frame.
    Seconds(1.15);
    EXPECT_TRUE(object->ActiveSelf());
    Seconds(0.15);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(0.0F, 0.0F, 3.0F));
}

// Hide arrives one frame into the pop and takes effect within the call, leaving the object
// inactive at scale zero. The following Show must then run a complete pop from there, which exact
// equality with 1 confirms.
TEST_F(ShowingComponentTest, ShowingAgainFinishesTheRunningPopAtOnce) {
    auto object = Engine::GameObject::Create("Toast");
    object->GetTransform().SetLocalScale(glm::vec3(0.0F));
    auto showing = object->AddComponent<UniversalShowingComponent>();
    showing->Show();
    Frames(1);
    showing->Hide();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(object->GetTransform().LocalScale().x, 0.0F);
    showing->Show();
    EXPECT_TRUE(object->ActiveSelf());
    Seconds(0.25);
    EXPECT_EQ(object->GetTransform().LocalScale().x, 1.0F);
}

// The second argument of SetState chooses between an animated change and an immediate one.
// IsActive follows the requested state in both cases, even while the scale is still on its way.
TEST_F(ShowingComponentTest, AShowableObjectScalesOrSwitchesAtOnce) {
    auto target = Engine::GameObject::Create("Panel");
    target->GetTransform().SetLocalScale(glm::vec3(0.0F));
    ShowableObject showable;
    showable.targetObject = target;

    showable.SetState(true, false);
    EXPECT_TRUE(showable.IsActive());
    Frames(2);
    const float midway = target->GetTransform().LocalScale().x;
    EXPECT_GT(midway, 0.0F);
    EXPECT_LT(midway, 1.0F);
    // Two frames in, the scale is strictly between 0 and 1, so the jump to exactly 1 is the work
    // of ForceCompleteTween.
    showable.ForceCompleteTween();
    EXPECT_EQ(target->GetTransform().LocalScale(), glm::vec3(1.0F));

    showable.SetState(false, true);
    EXPECT_FALSE(showable.IsActive());
    EXPECT_EQ(target->GetTransform().LocalScale(), glm::vec3(0.0F));
}

// A popup with its frame as a child object. The popup stays inactive until its frame and click
// mode are set, so it finds both on activation, when it also hides the frame.
struct PopupFixture {
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Engine::GameObject> frame;
    Engine::Ref<SimpleInfoPopup> popup;

    static PopupFixture Make(bool mustClickOnFrame) {
        PopupFixture fixture;
        fixture.object = Engine::GameObject::Create("Info");
        fixture.frame = Engine::GameObject::Create("Frame");
        fixture.frame->GetTransform().SetParent(&fixture.object->GetTransform(), false);
        fixture.object->SetActive(false);
        fixture.popup = fixture.object->AddComponent<SimpleInfoPopup>();
        fixture.popup->frame = Engine::Ref<Engine::Transform>::From(&fixture.frame->GetTransform());
        fixture.popup->mustClickOnFrame = mustClickOnFrame;
        fixture.object->SetActive(true);
        return fixture;
    }
};

// There is no event system here, so the popup notices the tap by itself during its update. Show is
// ignored in the frame in which the tap closed it and works again once the pointer is released and
// another frame has passed.
TEST_F(ShowingComponentTest, APopupClosesOnAnyTapAndThatTapCannotReopenIt) {
    auto fixture = PopupFixture::Make(false);
    EXPECT_FALSE(fixture.frame->ActiveSelf());

    fixture.popup->Show();
    EXPECT_TRUE(fixture.popup->IsVisible());
    EXPECT_TRUE(fixture.frame->ActiveSelf());
    EXPECT_FLOAT_EQ(fixture.frame->GetTransform().LocalScale().x, SimpleInfoPopup::StartScale);
    Seconds(0.2);
    EXPECT_NEAR(fixture.frame->GetTransform().LocalScale().x, 1.0F, 1e-4F);

    Engine::Input::PressPointer({10.0F, 10.0F});
    Frames(1);
    EXPECT_FALSE(fixture.popup->IsVisible());
    EXPECT_FALSE(fixture.frame->ActiveSelf());
    // The button under the tap answers after the popup's update, in the same frame.
    fixture.popup->Show();
    EXPECT_FALSE(fixture.popup->IsVisible());

    Engine::Input::ReleasePointer({10.0F, 10.0F});
    Frames(1);
    fixture.popup->Show();
    EXPECT_TRUE(fixture.popup->IsVisible());
}

// With mustClickOnFrame the popup leaves a press elsewhere alone and closes only through its
// pointer handler, which the test calls directly. The block on reopening applies to this way of
// closing too.
TEST_F(ShowingComponentTest, APopupThatMustBeClickedIgnoresTapsElsewhere) {
    auto fixture = PopupFixture::Make(true);
    fixture.popup->Show();
    Engine::Input::PressPointer({10.0F, 10.0F});
    Frames(1);
    EXPECT_TRUE(fixture.popup->IsVisible());

    Engine::UI::PointerEventData data;
    fixture.popup->OnPointerDown(data);
    EXPECT_FALSE(fixture.popup->IsVisible());
    fixture.popup->Show();
    EXPECT_FALSE(fixture.popup->IsVisible());
}

}  // namespace
}  // namespace AnimatedWidgetsTests
