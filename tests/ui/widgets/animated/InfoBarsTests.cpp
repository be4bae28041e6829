/*
 * Drives the two info bars frame by frame and compares their alpha, scale, text and callback
 * counts with the times their sequences should take. Each test builds a bar through MakeBar, calls
 * its show, change or hide methods, lets Seconds or Frames move the tweens, and then reads the
 * state back through the fixture's helpers. Steps are 0.05 s long, so expectations sit on either
 * side of the frame at which something ends. Checks made right after a call, with no frame
 * between, cover what the call does at once.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/LocalizedTextTestEnvironment.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/widgets/animated/AnimatedTestSupport.h"
#include "ui/widgets/animated/InfoBars.h"

namespace AnimatedWidgetsTests {
namespace {

using Halvoran::Localization::LocalizedUiText;
using Halvoran::UI::Widgets::GameInfoBar;
using Halvoran::UI::Widgets::MessageInfoBar;

// A bar with its group and a label; the game's time is stopped, so only unscaled tweens move.
class InfoBarTest : public WidgetTest {
protected:
    // The base SetUp puts the time scale back to 1, so the stop has to come after it. In the
    // opposite order the game's clock would run, and a bar wrongly tied to it would still pass.
    void SetUp() override {
        WidgetTest::SetUp();
        Engine::Time::SetTimeScale(0.0F);
    }

    // Wires a bar of either type to a group on its own object and a label on a child object, so
    // the label's scale can be read apart from the bar's. Alpha, LabelText and LabelScale read
    // through barObject_ and labelObject_, so they need this call first, and a second call would
    // point them at the newer bar.
    template <typename Bar>
    Engine::Ref<Bar> MakeBar() {
        barObject_ = Engine::GameObject::Create("Bar");
        barObject_->AddComponent<Engine::UI::RectTransform>();
        auto group = barObject_->AddComponent<Engine::UI::CanvasGroup>();
        labelObject_ = Engine::GameObject::Create("Label");
        labelObject_->AddComponent<Engine::UI::RectTransform>()->SetParent(&barObject_->GetTransform(), false);
        labelObject_->AddComponent<Engine::UI::Text>();
        auto label = labelObject_->AddComponent<LocalizedUiText>(LocalizationTests::CoreLocalizedTextEnvironment());
        auto bar = barObject_->AddComponent<Bar>();
        bar->canvasGroup = group;
        bar->messageLabel = label;
        return bar;
    }

    float Alpha() const { return barObject_->GetComponent<Engine::UI::CanvasGroup>()->Alpha(); }
    // The label's text as the localized value gives it to the label.
    std::string LabelText() const { return labelObject_->GetComponent<LocalizedUiText>()->Text().Value(); }
    float LabelScale() const { return labelObject_->GetTransform().LocalScale().x; }

    Engine::Ref<Engine::GameObject> barObject_;
    Engine::Ref<Engine::GameObject> labelObject_;
};

// The 3.6 s include the 0.5 s delay and come to 72 frames. The checks fall after 9, 17, 71 and 73
// frames, at 0.45, 0.85, 3.55 and 3.65 s, which pins the callback and the switch-off between the
// last two. The extra second at the end shows that nothing fires again.
TEST_F(InfoBarTest, AnAutoHidingNoticeWithADelayLastsItsWholeSequenceAndCallsBackOnce) {
    auto bar = MakeBar<GameInfoBar>();
    int calls = 0;
    const float duration = bar->Show("Wrong throw", false, [&calls] { ++calls; }, true, 0.5F);
    EXPECT_NEAR(duration, 3.6F, 1e-4F);
    EXPECT_EQ(LabelText(), "Wrong throw");

    // Active but not yet visible during the delay.
    Seconds(0.45);
    EXPECT_TRUE(barObject_->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Alpha(), 1.0F);
    Seconds(2.7);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(barObject_->ActiveSelf());
    Seconds(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(barObject_->ActiveSelf());
    Seconds(1.0);
    EXPECT_EQ(calls, 1);
}

// The alpha is forced to 0.5 without running the show, so the hide starts from a half-visible bar.
// It is still active after 0.1 s and gone after 0.15 s, half of a 0.3 s fade. Passing false to
// Hide leaves the callback out.
TEST_F(InfoBarTest, HidingAHalfShownFadeBarTakesHalfTheTimeWithoutTheCallback) {
    auto bar = MakeBar<GameInfoBar>();
    int calls = 0;
    bar->Show([&calls] { ++calls; }, false, 0.0F);
    barObject_->GetComponent<Engine::UI::CanvasGroup>()->SetAlpha(0.5F);

    bar->Hide(false);
    Seconds(0.1);
    EXPECT_TRUE(barObject_->ActiveSelf());
    EXPECT_GT(Alpha(), 0.0F);
    Seconds(0.05);
    EXPECT_FALSE(barObject_->ActiveSelf());
    EXPECT_EQ(calls, 0);
}

// HideImmediately ends the running notice and raises its callback, even though no frame has
// passed. Hide(true) asks for the callback again, but the bar is already inactive, so the count
// stays at 1.
TEST_F(InfoBarTest, HidingAnInactiveBarDoesNothing) {
    auto bar = MakeBar<GameInfoBar>();
    int calls = 0;
    bar->Show([&calls] { ++calls; }, false, 0.0F);
    bar->HideImmediately();
    EXPECT_EQ(calls, 1);
    bar->Hide(true);
    Seconds(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(barObject_->ActiveSelf());
}

// In scale mode the bar is opaque from the start and grows from zero instead. Without auto-hide
// the sequence is just the 0.3 s show, so the callback comes when the growth ends, not when the
// bar hides.
TEST_F(InfoBarTest, AScaleBarStaysShownWithoutAutoHide) {
    auto bar = MakeBar<GameInfoBar>();
    bar->isFadeAnimation = false;
    int calls = 0;
    EXPECT_NEAR(bar->Show([&calls] { ++calls; }, false, 0.0F), 0.3F, 1e-4F);
    EXPECT_FLOAT_EQ(Alpha(), 1.0F);
    EXPECT_EQ(barObject_->GetTransform().LocalScale(), glm::vec3(0.0F));
    Seconds(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(barObject_->GetTransform().LocalScale().x, 1.0F, 1e-4F);
    Seconds(3.0);
    EXPECT_TRUE(barObject_->ActiveSelf());
}

// The second Show has to settle the first notice before it replaces the callback, or the first
// caller would never hear back. The 3.2 s wait covers a whole auto-hiding run without delay, which
// is 3.6 - 0.5 = 3.1 s.
TEST_F(InfoBarTest, ANewNoticeEndsThePreviousOneWithItsOwnCallback) {
    auto bar = MakeBar<GameInfoBar>();
    int firstCalls = 0;
    int secondCalls = 0;
    bar->Show([&firstCalls] { ++firstCalls; }, true, 0.0F);
    Seconds(0.5);
    bar->Show([&secondCalls] { ++secondCalls; }, true, 0.0F);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_TRUE(barObject_->ActiveSelf());
    Seconds(3.2);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(InfoBarTest, TheMessageBarSwapsANewTextWithAShrinkAndGrowAndIgnoresTheSameText) {
    auto bar = MakeBar<MessageInfoBar>();
    bar->Show("First step", false, false);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(LabelText(), "First step");
    Seconds(0.3);
    EXPECT_NEAR(barObject_->GetTransform().LocalScale().x, 1.0F, 1e-4F);

    // A repeated text must not start the swap: a shrink would already show in the label's scale
    // after one frame.
    bar->ChangeText("First step", false);
    Frames(1);
    EXPECT_FLOAT_EQ(LabelScale(), 1.0F);

    // The swap takes the label to zero in 0.2 s, and the text is checked one frame later, while
    // the label is still small. It is back at full size 0.4 s after the call.
    bar->ChangeText("Second step", false);
    Seconds(0.2);
    EXPECT_NEAR(LabelScale(), 0.0F, 1e-4F);
    Frames(1);
    EXPECT_EQ(LabelText(), "Second step");
    Seconds(0.15);
    EXPECT_NEAR(LabelScale(), 1.0F, 1e-4F);
    EXPECT_EQ(bar->DisplayedLocaleText(), "Second step");
}

TEST_F(InfoBarTest, TheMessageBarHidesOnAnEmptyTextAndMovesToItsPlace) {
    auto bar = MakeBar<MessageInfoBar>();
    auto rect = barObject_->GetComponent<Engine::UI::RectTransform>();
    bar->messageRect = rect;
    // The move runs on the game's time.
    Engine::Time::SetTimeScale(1.0F);
    bar->Show("Aim", false, true);
    Seconds(0.7);
    EXPECT_NEAR(rect->AnchoredPosition().y, -810.0F, 1e-3F);

    // An empty text counts as a request to hide. IsShown turns false within the call, while the
    // object stays active until its fade has run, so the two must not be taken for the same state.
    bar->ChangeText("", false);
    EXPECT_FALSE(bar->IsShown());
    Seconds(0.3);
    EXPECT_FALSE(barObject_->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
    EXPECT_FLOAT_EQ(LabelScale(), 0.0F);
}

}  // namespace
}  // namespace AnimatedWidgetsTests
