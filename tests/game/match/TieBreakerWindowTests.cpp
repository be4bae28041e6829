/*
 * Checks the two layouts and the countdown of the tie-break notice by driving it frame by frame.
 * Each test calls Show with a flag that picks the long or the short variant, runs a counted number
 * of frames and reads the result from the view. Hiding is checked on both sides of its frame: the
 * notice still stands after the last update but one and is hiding after the last.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/match/HudTestSupport.h"
#include "game/match/hud/TieBreakerWindow.h"
#include "game/ui/dialogs/DialogTestSupport.h"

namespace TieBreakerTests {
namespace {

using Game::TieBreakerWindow;

// The shipped tie-break notice under the UI service, on frames of 1/16 s.
class TieBreakerTest : public DialogTests::DialogTest {
protected:
    // The order matters: the HUD types are registered before the base sets up, and the template is
    // written before Start, so both are there when Load builds the window.
    void SetUp() override {
        HudTests::RegisterHudTypes();
        DialogTest::SetUp();
        WriteResource("Windows/TieBreakerWindow", DialogTests::ShippedWindowTemplate("TieBreakerWindow"));
        Start();
        notice = Load<TieBreakerWindow>();
        ASSERT_TRUE(notice);
    }
    void TearDown() override {
        // Without this the handle would last until the fixture's destructor, which gtest runs
        // after TearDown.
        notice.reset();
        DialogTest::TearDown();
    }

    const Game::TieBreakerWindowView& View() const { return notice->view; }
    std::string Counter() const { return View().firstCounterLabel->GetText(); }

    std::shared_ptr<TieBreakerWindow> notice;
};

TEST_F(TieBreakerTest, TheFirstTimeVariantCountsDownFiveSecondsAndHidesByItself) {
    notice->Show(true);
    EXPECT_FLOAT_EQ(View().firstTimeGroup->Alpha(), 1.0F);
    EXPECT_TRUE(View().firstTimeGroup->BlocksRaycasts());
    EXPECT_FLOAT_EQ(View().nextTimeGroup->Alpha(), 0.0F);
    EXPECT_FALSE(View().nextTimeGroup->Interactable());
    EXPECT_FALSE(View().infoButton->ActiveSelf());
    EXPECT_FALSE(View().infoContainer->ActiveSelf());

    Frames(1);
    EXPECT_FLOAT_EQ(View().timeSlider->Value(), 1.0F);
    EXPECT_EQ(Counter(), "5...");
    // The 41st update starts from 2.5 s: the slider stands halfway.
    Frames(40);
    EXPECT_FLOAT_EQ(View().timeSlider->Value(), 0.5F);
    EXPECT_EQ(Counter(), "2...");
    EXPECT_EQ(View().nextCounterLabel->GetText(), Counter());
    // 79 updates leave 5 - 79/16 = 0.0625 s, so the 80th reads "0..." and ends the countdown.
    Frames(38);
    EXPECT_FALSE(notice->IsHiding() || notice->IsHidden());
    Frames(1);
    EXPECT_EQ(Counter(), "0...");
    EXPECT_TRUE(notice->IsHiding());
    EXPECT_FALSE(notice->isTimerEnabled);
}

TEST_F(TieBreakerTest, LaterTieBreaksShowTheShortVariantForThreeSeconds) {
    notice->Show(false);
    EXPECT_FLOAT_EQ(View().firstTimeGroup->Alpha(), 0.0F);
    EXPECT_FLOAT_EQ(View().nextTimeGroup->Alpha(), 1.0F);
    EXPECT_TRUE(View().infoButton->ActiveSelf());
    // 3 s are 48 updates, so the 47th must leave the notice up.
    Frames(47);
    EXPECT_FALSE(notice->IsHiding() || notice->IsHidden());
    Frames(1);
    EXPECT_TRUE(notice->IsHiding());
}

TEST_F(TieBreakerTest, TheInfoButtonTogglesTheExplanationWhileTheCountdownGoesOn) {
    notice->Show(false);
    Frames(8);
    Click(notice->GetGameObject(), "InfoButton");
    EXPECT_TRUE(View().infoContainer->ActiveSelf());
    Click(notice->GetGameObject(), "InfoButton");
    EXPECT_FALSE(View().infoContainer->ActiveSelf());
    // A tap on the backdrop does not cut the notice short.
    Click(notice->GetGameObject(), TieBreakerWindow::FadeName);
    // 8 + 39 + 1 = 48 updates, the full 3 s: the three clicks neither pause nor restart the
    // countdown.
    Frames(39);
    EXPECT_FALSE(notice->IsHiding() || notice->IsHidden());
    Frames(1);
    EXPECT_TRUE(notice->IsHiding());
}

}  // namespace
}  // namespace TieBreakerTests
