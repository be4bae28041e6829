/*
 * Drives two dialogs through frames and clicks: a notice that hides by itself after a set time or
 * at a tap, and a quit confirmation whose buttons either hide it or ask the player loop to quit.
 * Both fixtures load their window after Start and drop their reference to it before the base
 * fixture is torn down.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/Core.h"
#include "platform/engine/PlayerLoop.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "game/ui/dialogs/ExitAppWindow.h"
#include "game/ui/dialogs/ShortInfoWindow.h"

namespace DialogTests {
namespace {

using Game::ExitAppWindow;
using Game::ShortInfoWindow;

class ShortInfoTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Start();
        notice = Load<ShortInfoWindow>();
        ASSERT_TRUE(notice);
    }
    void TearDown() override {
        notice.reset();
        DialogTest::TearDown();
    }

    std::shared_ptr<ShortInfoWindow> notice;
};

TEST_F(ShortInfoTest, TheNoticeShowsItsRawTextAndHidesOnceItsTimeHasPassed) {
    // Guards the frame counts below, which are worked out for this time; another value in the
    // template would make them meaningless.
    ASSERT_FLOAT_EQ(notice->view.visibilityTime, 0.75F);
    notice->Show("Locked until arena {0}");
    const auto& entry = *notice->view.notFoundLabel->Text().localizedEntry;
    // The text is taken as it stands and not as a localization key, so the {0} stays in it.
    EXPECT_FALSE(entry.isValueLocalizedStringKey);
    EXPECT_EQ(entry.rawString, "Locked until arena {0}");
    // Frames of 1/16 s: the twelfth update after the show reaches 0.75 s.
    Frames(11);
    EXPECT_FALSE(notice->IsHiding() || notice->IsHidden());
    Frames(1);
    EXPECT_TRUE(notice->IsHiding());
}

TEST_F(ShortInfoTest, ATapOnTheBackdropHidesAtOnceAndStopsTheTimer) {
    notice->Show("Already claimed");
    // Three frames are 0.1875 s, well inside the 0.75 s, so it is the tap that hides the notice.
    Frames(3);
    Click(notice->GetGameObject(), ShortInfoWindow::FadeName);
    Settle();
    EXPECT_TRUE(notice->IsHidden());
    // Shown again by the framework's own show, without a new text: no timer runs.
    notice->Show();
    Settle();
    Settle();
    EXPECT_TRUE(notice->IsVisible());
}

class ExitAppTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Start();
        exit = Load<ExitAppWindow>();
        ASSERT_TRUE(exit);
        exit->Show();
        Settle();
        ASSERT_TRUE(exit->IsVisible());
    }
    void TearDown() override {
        exit.reset();
        DialogTest::TearDown();
    }

    std::shared_ptr<ExitAppWindow> exit;
};

TEST_F(ExitAppTest, CloseAndCancelHideTheWindowAndExitQuits) {
    Click(exit->GetGameObject(), ExitAppWindow::CloseButtonName);
    Settle();
    EXPECT_TRUE(exit->IsHidden());
    exit->Show();
    Settle();
    Click(exit->GetGameObject(), ExitAppWindow::CancelButtonName);
    Settle();
    EXPECT_TRUE(exit->IsHidden()) << "the back request hides the focused window";
    // Checked before the exit click, so the request seen at the end can only come from that click.
    EXPECT_FALSE(Engine::PlayerLoop::IsQuitRequested());
    exit->Show();
    Settle();
    Click(exit->GetGameObject(), ExitAppWindow::ExitButtonName);
    EXPECT_TRUE(Engine::PlayerLoop::IsQuitRequested());
}

}  // namespace
}  // namespace DialogTests
