/*
 * Runs the routine that loads a window by name against a placed waiting window, and checks when
 * input is blocked, when the spinner shows and what the callback receives. Run starts a routine
 * whose callback fills delivered_; RunOut then steps frames until it ends and returns the highest
 * spinner alpha it sampled. The waiting window is shared through holds: the routine takes one at
 * its start and gives it back at its end or when stopped. Tests call Settle before they ask
 * whether the window is hidden, because hiding takes a transition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/Image.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/LoadingWindow.h"
#include "game/ui/dialogs/SystemScreensTestSupport.h"
#include "game/ui/dialogs/WaitingWindow.h"

namespace SystemScreensTests {
namespace {

using Game::UIExtensions;
using Game::WaitingWindow;
using GameWindowTests::ShopTestWindow;
using Halvoran::UI::IWindow;

// The asynchronous window loader with its waiting window, over the shop's template.
class LoadWindowRoutineTest : public SystemScreenTest {
protected:
    // The shop template is written before Start and the waiting window is placed after it, so each
    // test begins with a template to load and a window for the loader to hold.
    void SetUp() override {
        SystemScreenTest::SetUp();
        WriteShopTemplate();
        Start();
        waiting_ = Place<WaitingWindow>(
            UIServiceTests::WindowTemplate("WaitingWindow", "Game.WaitingWindow", "WaitingWindow",
                                           R"("showTransitionTime": 0.05, "hideTransitionTime": 0.05)",
                                           Child("Spinner", Image)),
            [](WaitingWindow& window, Engine::GameObject& root) {
                // Bound by hand to the template's child; Spinner() reads through this reference
                // without a null test.
                window.view.spinnerImage = At<Engine::UI::Image>(root, "Spinner");
            });
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // waiting_ unchecked.
        ASSERT_TRUE(waiting_);
    }

    // Starts the routine; the callback's windows are collected.
    Halvoran::Routine Run(const std::string& name) {
        // Null results are stored too, so the size of delivered_ counts callback calls and not
        // loaded windows.
        return Core::FrameHost()->StartRoutine(UIExtensions::LoadWindow(
            *Core::UI(), name, [this](const std::shared_ptr<IWindow>& window) { delivered_.push_back(window); }));
    }

    // Frames until the routine has ended (at most 20); the spinner's highest alpha meanwhile.
    float RunOut(const Halvoran::Routine& routine) {
        // Sampled before the first frame as well, so a spinner that is already lit counts.
        float highest = Spinner();
        // The cap keeps a routine that does not end from hanging the run; the check after the loop
        // turns that into a failure.
        for (int frame = 0; frame < 20 && !routine.IsDone(); ++frame) {
            Frames(1);
            highest = std::max(highest, Spinner());
        }
        EXPECT_TRUE(routine.IsDone());
        return highest;
    }

    float Spinner() const { return waiting_->view.spinnerImage->Color().a; }
    bool Blocking() const {
        // Being up is not enough: the window must also hold the focus. Showing counts as up, so
        // blocking begins with the show transition and not at its end.
        return (waiting_->IsShowing() || waiting_->IsVisible()) &&
               Core::UI()->GetCurrentFocusedWindow().get() == static_cast<IWindow*>(waiting_.get());
    }

    std::shared_ptr<WaitingWindow> waiting_;
    std::vector<std::shared_ptr<IWindow>> delivered_;
};

TEST_F(LoadWindowRoutineTest, AQuickLoadBlocksTheInputWithoutShowingTheSpinner) {
    const auto routine = Run("ShopTestWindow");
    ASSERT_TRUE(routine);
    // The load must still be pending here, or the blocking check one frame later would have
    // nothing to observe.
    EXPECT_FALSE(routine.IsDone());
    Frames(1);
    EXPECT_TRUE(Blocking()) << "the input is not blocked while the window loads";
    // The maximum over all sampled frames is zero, so a brief flash of the spinner would fail too.
    EXPECT_FLOAT_EQ(RunOut(routine), 0.0F);
    Settle();
    EXPECT_TRUE(waiting_->IsHidden());
    EXPECT_FLOAT_EQ(Spinner(), 0.0F);
    ASSERT_EQ(delivered_.size(), 1U);
    // The callback gets the same instance that the UI service has registered under the name, not a
    // second one.
    EXPECT_EQ(delivered_[0], Core::UI()->GetWindow("ShopTestWindow"));
    EXPECT_TRUE(std::dynamic_pointer_cast<ShopTestWindow>(delivered_[0]));
}

TEST_F(LoadWindowRoutineTest, ALoadLongerThanTheDelayShowsTheSpinner) {
    // One frame of 0.3 s: the load ends in it, after the spinner's delay.
    Engine::PlayerLoop::SetFrameTime(0.3);
    const auto routine = Run("ShopTestWindow");
    // The maximum is compared because the spinner may already be fading again when the routine
    // ends.
    EXPECT_GT(RunOut(routine), 0.0F);
    ASSERT_EQ(delivered_.size(), 1U);
    EXPECT_TRUE(delivered_[0]);
}

TEST_F(LoadWindowRoutineTest, ALoadJustUnderTheDelayEndsBeforeTheSpinnerShows) {
    // The load ends in the first frame, at 0.15 s; the routine sees it only in the next, at 0.3 s.
    Engine::PlayerLoop::SetFrameTime(0.15);
    const auto routine = Run("ShopTestWindow");
    // Two frames of 0.15 s make the same 0.3 s that light the spinner in the test above. A delay
    // that ran until the routine noticed the end would light it here too, so the end of the load
    // itself has to stop it.
    EXPECT_FLOAT_EQ(RunOut(routine), 0.0F);
    Settle();
    EXPECT_TRUE(waiting_->IsHidden());
    EXPECT_FLOAT_EQ(Spinner(), 0.0F);
}

TEST_F(LoadWindowRoutineTest, AStoppedLoadGivesTheWaitingWindowBack) {
    auto routine = Run("ShopTestWindow");
    // The hold is taken at the start of the routine, before any frame has run.
    ASSERT_EQ(waiting_->Holders(), 1);
    Core::FrameHost()->StopRoutine(routine);
    // No frame runs between the stop and this check, so giving back the hold cannot wait for the
    // routine's next step.
    EXPECT_EQ(waiting_->Holders(), 0);
    Settle();
    EXPECT_TRUE(waiting_->IsHidden()) << "the input stays blocked";
    EXPECT_TRUE(delivered_.empty());
}

TEST_F(LoadWindowRoutineTest, TheWaitingWindowHidesWhenItsLastHolderEnds) {
    // Another wait holds the window across the load.
    waiting_->Hold(0.0F);
    const auto routine = Run("ShopTestWindow");
    // One hold from the test and one from the routine.
    EXPECT_EQ(waiting_->Holders(), 2);
    RunOut(routine);
    Settle();
    EXPECT_TRUE(Blocking()) << "the load's end hid the window another wait still holds";
    waiting_->Release();
    // The first release takes the count from 1 to 0 and the second must leave it there; at -1, the
    // next hold would only bring it back to 0.
    waiting_->Release();
    EXPECT_EQ(waiting_->Holders(), 0) << "a release without a hold counts for nothing";
    Settle();
    EXPECT_TRUE(waiting_->IsHidden());
    ASSERT_EQ(delivered_.size(), 1U);
}

TEST_F(LoadWindowRoutineTest, UnderAVisibleLoadingScreenNoWaitingWindowShows) {
    const auto loading = Place<Game::LoadingWindow>(
        UIServiceTests::WindowTemplate("LoadingWindow", "Game.LoadingWindow", "LoadingWindow"));
    ASSERT_TRUE(loading);
    loading->Show();
    Settle();
    ASSERT_TRUE(loading->IsVisible());
    int waitingShows = 0;
    // Counting the event also catches a show that is already over when the test looks.
    auto counted = waiting_->WillShow().Subscribe([&waitingShows] { ++waitingShows; });
    const auto routine = Run("ShopTestWindow");
    RunOut(routine);
    Settle();
    EXPECT_EQ(waitingShows, 0);
    ASSERT_EQ(delivered_.size(), 1U);
    EXPECT_TRUE(delivered_[0]);
}

TEST_F(LoadWindowRoutineTest, ANameWithoutTemplateLogsHidesTheWaitingWindowAndDeliversNone) {
    const auto routine = Run("NoSuchWindow");
    RunOut(routine);
    Settle();
    EXPECT_TRUE(waiting_->IsHidden()) << "the input stays blocked";
    // The callback still runs once, with null, so a caller learns that the load failed.
    ASSERT_EQ(delivered_.size(), 1U);
    EXPECT_FALSE(delivered_[0]);
    EXPECT_FALSE(Core::UI()->GetWindow("NoSuchWindow"));
    const auto errors = log_.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1U);
    // A search from the end limited to position 0 can only match at the beginning, so this tests
    // the prefix and leaves the rest of the message free.
    EXPECT_EQ(errors[0].rfind("[UIExtensions] LoadWindow: Template 'Windows/NoSuchWindow'", 0), 0U) << errors[0];
}

TEST_F(LoadWindowRoutineTest, TheTypedRoutineEndsWithTheLoadOfItsClassTemplate) {
    std::shared_ptr<IWindow> delivered;
    // No name is passed; the template follows from the class given as the type argument.
    const auto routine = Core::FrameHost()->StartRoutine(UIExtensions::LoadWindow<ShopTestWindow>(
        *Core::UI(), [&delivered](const std::shared_ptr<IWindow>& window) { delivered = window; }));
    RunOut(routine);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered, Core::UI()->GetWindow("ShopTestWindow"));
}

}  // namespace
}  // namespace SystemScreensTests
