/*
 * Tests the timing of the waiting window: it takes the focus as soon as it is shown, while its
 * background and spinner stay transparent for a given delay and then fade to a partial alpha. The
 * tests step through frames of 1/16 s and read the images' alpha and rotation, also with the time
 * scale at zero and across a hide and a new show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "game/ui/dialogs/SystemScreensTestSupport.h"
#include "game/ui/dialogs/WaitingWindow.h"

namespace SystemScreensTests {
namespace {

using Game::WaitingWindow;

class WaitingWindowTest : public SystemScreenTest {
protected:
    // The wiring function runs before the window is registered, so both images are set when it is
    // initialized. They are opaque in the template, so a later alpha of 0 is the window's doing.
    std::shared_ptr<WaitingWindow> Place() {
        const std::string children = Child("Background", R"({"type": "Engine.UI.Image", "fields": {"color": {"r": 0, "g": 0, "b": 0, "a": 1}}})") +
                                     ", " + Child("Spinner", R"({"type": "Engine.UI.Image", "fields": {"color": {"r": 1, "g": 0.5, "b": 0, "a": 1}}})");
        return SystemScreenTest::Place<WaitingWindow>(
            UIServiceTests::WindowTemplate("WaitingWindow", "Game.WaitingWindow", "WaitingWindow",
                                           R"("showTransitionTime": 0.05, "hideTransitionTime": 0.05)", children),
            [](WaitingWindow& window, Engine::GameObject& root) {
                window.view.backgroundImage = At<Engine::UI::Image>(root, "Background");
                window.view.spinnerImage = At<Engine::UI::Image>(root, "Spinner");
            });
    }
    static float Alpha(const Engine::Ref<Engine::UI::Image>& image) { return image->Color().a; }
};

TEST_F(WaitingWindowTest, ItTakesTheInputAtOnceAndTheSpinnerFadesInOnlyAfterTheDelay) {
    Start();
    const auto window = Place();
    ASSERT_TRUE(window);
    window->Show(0.2F);
    Frames(1);
    EXPECT_TRUE(window->IsShowing() || window->IsVisible());
    EXPECT_EQ(Core::UI()->GetCurrentFocusedWindow().get(), static_cast<Halvoran::UI::IWindow*>(window.get()));
    // Frames of 1/16 s: three frames stay within the delay.
    Frames(2);
    EXPECT_FLOAT_EQ(Alpha(window->view.backgroundImage), 0.0F);
    EXPECT_FLOAT_EQ(Alpha(window->view.spinnerImage), 0.0F);
    // The fourth frame ends at 0.25 s, past the delay of 0.2 s, so the fade has begun but not
    // finished.
    Frames(1);
    EXPECT_GT(Alpha(window->view.spinnerImage), 0.0F);
    EXPECT_LT(Alpha(window->view.spinnerImage), WaitingWindow::ViewType::VisibleAlpha);
    Frames(4);
    EXPECT_FLOAT_EQ(Alpha(window->view.backgroundImage), 0.75F);
    EXPECT_FLOAT_EQ(Alpha(window->view.spinnerImage), 0.75F);
    // The colours stay the images' own.
    EXPECT_FLOAT_EQ(window->view.spinnerImage->Color().g, 0.5F);
}

TEST_F(WaitingWindowTest, WithoutDelayTheFadeBeginsAtOnceAndRunsWhileTheGameIsPaused) {
    Start();
    const auto window = Place();
    ASSERT_TRUE(window);
    Engine::Time::SetTimeScale(0.0F);
    window->Show(0.0F);
    Frames(1);
    EXPECT_GT(Alpha(window->view.spinnerImage), 0.0F);
    Frames(4);
    EXPECT_FLOAT_EQ(Alpha(window->view.spinnerImage), 0.75F);
}

TEST_F(WaitingWindowTest, TheSpinnerTurnsTwoDegreesBackEveryFrameWhileShown) {
    Start();
    const auto window = Place();
    ASSERT_TRUE(window);
    window->Show(0.0F);
    Settle();
    const auto& spinner = window->view.spinnerImage->GetTransform();
    const float before = TurnDegrees(spinner);
    Frames(5);
    // The turn goes by frames and not by seconds: five frames at -2 degrees give -10.
    EXPECT_NEAR(TurnDegrees(spinner) - before, -10.0F, 1e-3F);
}

TEST_F(WaitingWindowTest, HidingStopsTheFadesAndTheNextShowStartsFromTransparent) {
    Start();
    const auto window = Place();
    ASSERT_TRUE(window);
    window->Show(0.0F);
    Frames(1);
    window->Hide();
    Settle();
    ASSERT_TRUE(window->IsHidden());
    const float stoppedAt = Alpha(window->view.spinnerImage);
    // Proves that the fade was cut short; after a finished one, the check ten frames later would
    // pass without testing anything.
    EXPECT_LT(stoppedAt, 0.75F);
    Frames(10);
    EXPECT_FLOAT_EQ(Alpha(window->view.spinnerImage), stoppedAt);

    // The long delay keeps the new fade from starting while the window settles, so its starting
    // values can be read.
    window->Show(1.0F);
    Settle();
    EXPECT_FLOAT_EQ(Alpha(window->view.backgroundImage), 0.0F);
    EXPECT_FLOAT_EQ(Alpha(window->view.spinnerImage), 0.0F);
}

}  // namespace
}  // namespace SystemScreensTests
