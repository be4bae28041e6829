/*
 * Drives a view part's Show and Hide by hand and reads the results back from its object and its
 * canvas group. Fades move only as the player loop runs frames, so a check made before the first
 * Frames call sees what the call itself did at once. The loop is reset before and after each test,
 * because it is shared by all tests in the process.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UiFrameworkSupport.h"
#include "game/ui/BaseWindowViewPart.h"

namespace GameWindowTests {
namespace {

class TestViewPart : public Game::BaseWindowViewPart {};

// A view part over a canvas group on its own object; frames of 1/16 s and fades of 0.25 s, so a
// fade ends on its fourth frame.
class BaseWindowViewPartTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        UiFrameworkSupport::UseSixteenthFrames();
        object = Engine::GameObject::Create("Part");
        group = object->AddComponent<Engine::UI::CanvasGroup>();
        part = object->AddComponent<TestViewPart>();
        part->canvasGroup = group;
        part->fadeTime = 0.25f;
    }

    void TearDown() override {
        Engine::Object::DestroyImmediate(object);
        // The frame time is a setting of the shared loop, so it goes back to the default for the
        // tests that follow.
        Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
        Engine::PlayerLoop::Reset();
    }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<Engine::UI::CanvasGroup> group;
    Engine::Ref<TestViewPart> part;
};

TEST_F(BaseWindowViewPartTest, HiddenWithoutFadeThePartIsInactiveAtOnce) {
    part->Hide();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
}

TEST_F(BaseWindowViewPartTest, HiddenWithFadeThePartStaysActiveUntilItsAlphaReachesZero) {
    part->Hide(true);
    EXPECT_FALSE(group->Interactable());
    // Two frames are 0.125 s of a 0.25 s fade, so the alpha has to lie strictly between its ends.
    Frames(2);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    // Two frames would finish the fade; the other two are spare.
    Frames(4);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(BaseWindowViewPartTest, AnOverriddenFadeTimeEndsTheHideSooner) {
    // A fade of 0.125 s takes two frames. With the part's own 0.25 s the alpha would still be
    // above zero after three.
    part->Hide(0.125f, true);
    Frames(3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(BaseWindowViewPartTest, HiddenWithFadeAtAlphaZeroThePartStaysActive) {
    // With the alpha at zero already, even six frames, longer than the whole fade, do not switch
    // the object off.
    group->SetAlpha(0.0f);
    part->Hide(true);
    Frames(6);
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(BaseWindowViewPartTest, ShowActivatesAtOnceAndFadesTheAlphaUp) {
    part->Hide();
    part->Show();
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    // No frame has run since the hide left the alpha at 0, so the fade up has yet to move.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Frames(6);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    part->Hide();
    // With false as the first argument the alpha is 1 without any frame; the other two end up as
    // interactable and blocksRaycasts.
    part->Show(false, false, true);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
}

TEST_F(BaseWindowViewPartTest, AShowDuringAFadingHideKeepsThePartActive) {
    part->Hide(true);
    Frames(2);
    part->Show();
    // Eight frames outlast both the rest of the hide and a full show, so a leftover deactivation
    // would be caught here.
    Frames(8);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

}  // namespace
}  // namespace GameWindowTests
