/*
 * Drives a ConfigurableScreenFade frame by frame and checks where it puts its bands, frames and
 * hand, and how its alpha moves. SetUp builds the canvas tree and hands the fade its pieces; a
 * test then calls the fade and reads back anchors, active flags, raycast flags and alpha. Anchors
 * are checked straight after the call, while a running alpha tween needs Frames to advance.
 * Non-zero rectangles, unlike RectTransform targets, are placed by the tutorial window's canvas,
 * which tests supply through the service_ object given to the fade in SetUp.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/services/CoreService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/CaseNames.h"
#include "support/FakeUIServiceBase.h"
#include "support/LogCapture.h"
#include "ui/widgets/WidgetTestEnvironment.h"
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"
#include "ui/windows/Window.h"

namespace ScreenFadeTests {
namespace {

using Engine::UI::RectTransform;
using Halvoran::UI::Widgets::ConfigurableScreenFade;

class TutorialWindow : public Halvoran::UI::Window {};

// Finds the match tutorial's window by its key, as the window service would.
class TutorialUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
public:
    // Gives null for another key, and for the right key too while tutorial is unset, which is how
    // a test gets the case of an absent window.
    std::shared_ptr<Halvoran::UI::IWindow> GetWindow(std::string_view key) override {
        return key == "GameTutorialWindow" ? tutorial : nullptr;
    }
    std::shared_ptr<Halvoran::UI::IWindow> tutorial;

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

Engine::Ref<RectTransform> AddRect(const std::string& name, Engine::Transform& parent) {
    auto rect = Engine::GameObject::Create(name)->AddComponent<RectTransform>();
    rect->SetParent(&parent, false);
    return rect;
}

// Fills the parent: the anchors span it from corner to corner, and the size delta adds to that
// span, so it has to be zero. A delta of 100 in width would make the rect 1180 wide on a parent of
// 1080.
Engine::Ref<RectTransform> Stretched(const std::string& name, Engine::Transform& parent) {
    auto rect = AddRect(name, parent);
    rect->SetAnchorMin({0.0F, 0.0F});
    rect->SetAnchorMax({1.0F, 1.0F});
    rect->SetSizeDelta({0.0F, 0.0F});
    return rect;
}

// An overlay canvas over a 1080 x 1920 screen (world units are pixels) holding the fade with
// its bands, frames and hand; the game's time is stopped, so only unscaled tweens move.
class ScreenFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // Each frame advances 0.05 s, so Frames(3) runs 0.15 s of a tween.
        Engine::PlayerLoop::SetFrameTime(0.05);
        Engine::Screen::SetResolution(1080, 1920);
        Engine::Time::SetTimeScale(0.0F);
        canvas_ = Engine::GameObject::Create("Canvas");
        canvas_->AddComponent<Engine::UI::Canvas>();
        auto& root = canvas_->GetTransform();
        overlay_ = Stretched("Fade", root);
        // The fade receives service_ here, while its tutorial pointer is still null. A window set
        // on the same object later is found without rebuilding the fade.
        fade_ = overlay_->GetGameObject().AddComponent<ConfigurableScreenFade>(UiTests::MakeWidgetEnvironment(service_));
        fade_->fadeRectTransform = overlay_;
        fade_->fadeCanvasGroup = overlay_->GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
        // Starts at 0 so that the first UpdateFade has a rise to measure.
        fade_->fadeCanvasGroup->SetAlpha(0.0F);
        fade_->topFade = Stretched("Top", *overlay_);
        fade_->bottomFade = Stretched("Bottom", *overlay_);
        fade_->leftFade = Stretched("Left", *overlay_);
        fade_->rightFade = Stretched("Right", *overlay_);
        // The frame takes its size from its anchors alone.
        fade_->frame = AddRect("Frame", *overlay_);
        fade_->frame->SetSizeDelta({0.0F, 0.0F});
        fade_->frameImage = fade_->frame->GetGameObject().AddComponent<Engine::UI::Image>();
        fade_->frame2 = AddRect("Frame2", *overlay_);
        fade_->frame2->GetGameObject().SetActive(false);
        fade_->hand = AddRect("Hand", *overlay_);
        target_ = AddRect("Target", root);
        target_->SetSizeDelta({100.0F, 50.0F});
        // Comes after the whole tree is built, so that the sizes the fade measures are settled
        // before a test's first call.
        Engine::UI::Canvas::ForceUpdateCanvases();
    }

    // Time scale, frame time and screen size are static state shared by the whole test program;
    // left changed, they would carry over into the tests that run next.
    void TearDown() override {
        Engine::Time::SetTimeScale(1.0F);
        Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
        Engine::PlayerLoop::Reset();
        Engine::Screen::SetResolution(Engine::Screen::DefaultWidth, Engine::Screen::DefaultHeight);
    }

    float Alpha() const { return fade_->fadeCanvasGroup->Alpha(); }
    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    // The tolerance is a fraction of the parent: about 0.11 pixels across 1080 and 0.19 down 1920.
    // It lets cases give anchors rounded to four digits, such as 0.4537 for 490 / 1080.
    static void ExpectAnchors(const RectTransform& rect, glm::vec2 min, glm::vec2 max) {
        EXPECT_NEAR(rect.AnchorMin().x, min.x, 1e-4F);
        EXPECT_NEAR(rect.AnchorMin().y, min.y, 1e-4F);
        EXPECT_NEAR(rect.AnchorMax().x, max.x, 1e-4F);
        EXPECT_NEAR(rect.AnchorMax().y, max.y, 1e-4F);
    }

    // Full cover means that the top band alone spans the overlay. The other bands and both frames
    // must be inactive, not merely empty.
    void ExpectFullFade() const {
        EXPECT_TRUE(fade_->topFade->GetGameObject().ActiveSelf());
        ExpectAnchors(*fade_->topFade, {0.0F, 0.0F}, {1.0F, 1.0F});
        for (const auto& piece : {fade_->bottomFade, fade_->leftFade, fade_->rightFade, fade_->frame, fade_->frame2})
            EXPECT_FALSE(piece->GetGameObject().ActiveSelf()) << piece->GetGameObject().Name();
    }

    Engine::Ref<Engine::GameObject> canvas_;
    Engine::Ref<RectTransform> overlay_;
    Engine::Ref<ConfigurableScreenFade> fade_;
    Engine::Ref<RectTransform> target_;
    // Has no tutorial window until a test adds one.
    std::shared_ptr<TutorialUIService> service_ = std::make_shared<TutorialUIService>();
};

// The alpha is between 0 and 0.8 after 0.15 s and arrives by 0.30 s, with the time scale at 0. An
// alpha set at once would fail the middle check, and a tween on scaled time would never leave 0.
TEST_F(ScreenFadeTest, WithoutATargetOneBandCoversEverythingAndFadesWhileTheGameIsStopped) {
    fade_->UpdateFade(Engine::Ref<RectTransform>{}, true, 0.8F, 0.0F);
    ExpectFullFade();
    EXPECT_TRUE(fade_->fadeCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(fade_->fadeCanvasGroup->Interactable());
    Frames(3);
    EXPECT_GT(Alpha(), 0.0F);
    EXPECT_LT(Alpha(), 0.8F);
    Frames(3);
    EXPECT_NEAR(Alpha(), 0.8F, 1e-5F);
}

TEST_F(ScreenFadeTest, ARectangleOfZerosIsNoTarget) {
    // Opens a hole first, so that the zero rectangle has something to close. No tutorial window is
    // set, so the zero rectangle must count as no target before a canvas is needed; otherwise the
    // hole would stay open.
    fade_->UpdateFade(target_, false, 0.5F, 0.0F);
    fade_->UpdateFade2({10.0F, 10.0F, 10.0F, 10.0F});
    fade_->UpdateFade(Engine::Rect{}, false, 0.5F);
    ExpectFullFade();
    // Follows the second argument of UpdateFade, which is false here.
    EXPECT_FALSE(fade_->fadeCanvasGroup->BlocksRaycasts());
}

TEST_F(ScreenFadeTest, ASecondFadeStartsWhereTheFirstWouldHaveEnded) {
    fade_->UpdateFade(Engine::Ref<RectTransform>{}, true, 0.8F, 0.0F);
    Frames(2);
    fade_->UpdateFade(Engine::Ref<RectTransform>{}, true, 0.2F, 0.0F);
    // The new call first completes the old tween, so the second one runs from 0.8 down to 0.2 and
    // not from the halfway value reached after two frames.
    EXPECT_FLOAT_EQ(Alpha(), 0.8F);
    Frames(6);
    EXPECT_NEAR(Alpha(), 0.2F, 1e-5F);
    fade_->UpdateFade(Engine::Ref<RectTransform>{}, true, 1.0F, 0.0F);
    // Clear also takes a running tween to its end value without a frame being run.
    fade_->Clear();
    EXPECT_FLOAT_EQ(Alpha(), 1.0F);
    fade_->HideImmediately();
    EXPECT_FLOAT_EQ(Alpha(), 0.0F);
}

// The corners min and max are fractions of the overlay, not of the screen, so they shift when
// overlayExtraWidth makes the two differ. The frameOffset is the hole's total growth in width and
// in height, half of it on each side.
struct HoleCase {
    std::string name;
    float overlayExtraWidth;
    float frameOffset;
    glm::vec2 min;
    glm::vec2 max;
};

class ScreenFadeHoleTest : public ScreenFadeTest, public ::testing::WithParamInterface<HoleCase> {};

TEST_P(ScreenFadeHoleTest, TheHoleLiesOverTheTarget) {
    const HoleCase& c = GetParam();
    // The overlay is stretched, so the delta widens it: 1080 + 100 = 1180 pixels, from -50 to
    // 1130. The target's left edge at pixel 490 then lies 540 pixels in, hence the anchor 540 /
    // 1180.
    overlay_->SetSizeDelta({c.overlayExtraWidth, 0.0F});
    Engine::UI::Canvas::ForceUpdateCanvases();

    fade_->UpdateFade(target_, true, 0.8F, c.frameOffset);
    ExpectAnchors(*fade_->frame, c.min, c.max);
    for (const auto& band : {fade_->topFade, fade_->bottomFade, fade_->leftFade, fade_->rightFade})
        EXPECT_TRUE(band->GetGameObject().ActiveSelf()) << band->GetGameObject().Name();
    // The bands keep their full-width anchors and close around the hole.
    ExpectAnchors(*fade_->topFade, {0.0F, c.max.y}, {1.0F, 1.0F});
    ExpectAnchors(*fade_->bottomFade, {0.0F, 0.0F}, {1.0F, c.min.y});
    // The side bands reach only over the hole's height, so the four bands and the hole tile the
    // overlay with neither gap nor overlap.
    ExpectAnchors(*fade_->leftFade, {0.0F, c.min.y}, {c.min.x, c.max.y});
    ExpectAnchors(*fade_->rightFade, {c.max.x, c.min.y}, {1.0F, c.max.y});
    EXPECT_FALSE(fade_->frame2->GetGameObject().ActiveSelf());

    // Placed on the overlay, the frame covers the target's pixels.
    Engine::UI::Canvas::ForceUpdateCanvases();
    // The frame's anchors already include the offset, so it is measured with 0 while the target is
    // grown by frameOffset. For an offset of 20 both start at x = 480 and are 120 wide.
    const auto frame = ConfigurableScreenFade::RectTransformToScreenSpace(*fade_->frame, 0.0F);
    const auto target = ConfigurableScreenFade::RectTransformToScreenSpace(*target_, c.frameOffset);
    EXPECT_NEAR(frame.x, target.x, 1e-2F);
    EXPECT_NEAR(frame.width, target.width, 1e-2F);
}

// A 100 x 50 target at the centre of the 1080 x 1920 screen: pixels 490..590 by 935..985.
INSTANTIATE_TEST_SUITE_P(
    Targets, ScreenFadeHoleTest,
    ::testing::Values(HoleCase{"overlay the size of the screen", 0.0F, 0.0F, {0.4537F, 0.4870F}, {0.5463F, 0.5130F}},
                      HoleCase{"overlay 100 pixels wider", 100.0F, 0.0F, {540.0F / 1180.0F, 935.0F / 1920.0F},
                               {640.0F / 1180.0F, 985.0F / 1920.0F}},
                      HoleCase{"frame offset 20", 0.0F, 20.0F, {480.0F / 1080.0F, 925.0F / 1920.0F},
                               {600.0F / 1080.0F, 995.0F / 1920.0F}}),
    TestSupport::NameField{});

class ScreenFadeCanvasTest : public ScreenFadeTest {
protected:
    void AddTutorialWindow(glm::vec2 canvasSize) {
        auto canvasObject = Engine::GameObject::Create("TutorialCanvas");
        auto canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        // The RectTransform came with the Canvas, so it is fetched and not added.
        canvasObject->GetComponent<RectTransform>()->SetSizeDelta(canvasSize);
        auto windowObject = Engine::GameObject::Create("GameTutorialWindow");
        auto window = windowObject->AddComponent<TutorialWindow>();
        window->SetCanvas(canvas);
        // The aliasing constructor shares the window's existing ownership count and points at its
        // IWindow part. A shared_ptr made from the raw pointer alone would start a second count
        // and delete the window twice.
        service_->tutorial = std::shared_ptr<Halvoran::UI::IWindow>(
            std::const_pointer_cast<Engine::Object>(window->weak_from_this().lock()), window.Get());
        Engine::UI::Canvas::ForceUpdateCanvases();
    }
};

TEST_F(ScreenFadeCanvasTest, RectanglesAreMeasuredOnTheTutorialWindowsCanvasFromItsCentre) {
    AddTutorialWindow({1080.0F, 1920.0F});
    // The origin is the canvas centre: x = -50 is pixel 540 - 50 = 490, and 490 / 1080 = 0.4537; y
    // = -25 is pixel 935, and 935 / 1920 = 0.4870.
    fade_->UpdateFade(Engine::Rect{-50.0F, -25.0F, 100.0F, 50.0F}, true, 0.8F);
    ExpectAnchors(*fade_->frame, {0.4537F, 0.4870F}, {0.5463F, 0.5130F});
    ExpectAnchors(*fade_->leftFade, {0.0F, 0.4870F}, {0.4537F, 0.5130F});

    // The second frame marks a place without opening a second hole.
    fade_->UpdateFade2({0.0F, 0.0F, 540.0F, 960.0F});
    EXPECT_TRUE(fade_->frame2->GetGameObject().ActiveSelf());
    // From the centre, 540 by 960 reaches the canvas's far corner, hence anchors from 0.5 to 1.
    ExpectAnchors(*fade_->frame2, {0.5F, 0.5F}, {1.0F, 1.0F});
    ExpectAnchors(*fade_->frame, {0.4537F, 0.4870F}, {0.5463F, 0.5130F});
}

TEST_F(ScreenFadeCanvasTest, WithoutTheTutorialWindowTheRectangleChangesNothing) {
    // Sets a known state that has to survive the failing call: had the rectangle been placed, the
    // side bands and the frame would be active.
    fade_->UpdateFade(Engine::Ref<RectTransform>{}, true, 0.8F, 0.0F);
    TestSupport::LogCapture log;
    fade_->UpdateFade(Engine::Rect{-50.0F, -25.0F, 100.0F, 50.0F}, true, 0.8F);
    ExpectFullFade();
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "ConfigurableScreenFade 'Fade': no canvas of the window 'GameTutorialWindow' to place the "
                        "rectangle on; the fade is left as it was."),
              1);
}

TEST_F(ScreenFadeTest, TheHandLetsTapsOnTheFrameThrough) {
    fade_->UpdateHand(true, {0.2F, 0.3F}, {0.2F, 0.3F});
    EXPECT_TRUE(fade_->hand->GetGameObject().ActiveSelf());
    // Equal min and max anchors pin the hand to a single point, and the zero anchored position
    // keeps it there without a shift.
    ExpectAnchors(*fade_->hand, {0.2F, 0.3F}, {0.2F, 0.3F});
    EXPECT_EQ(fade_->hand->AnchoredPosition(), glm::vec2(0.0F));
    EXPECT_FALSE(fade_->frameImage->RaycastTarget());

    // Hiding the hand must also give the frame image its raycasts back, or the frame would go on
    // letting taps through.
    fade_->UpdateHand(false, {0.0F, 0.0F}, {0.0F, 0.0F});
    EXPECT_FALSE(fade_->hand->GetGameObject().ActiveSelf());
    EXPECT_TRUE(fade_->frameImage->RaycastTarget());
}

}  // namespace
}  // namespace ScreenFadeTests
