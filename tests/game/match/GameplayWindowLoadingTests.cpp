#include <gtest/gtest.h>

#include <memory>

#include "framework/Core.h"
#include "game/match/HudTestSupport.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/SystemScreensTestSupport.h"

namespace HudTests {
namespace {

// The window system over the shipped HUD template, which it loads by class from "Windows/".
class GameplayWindowLoadingTest : public SystemScreensTests::SystemScreenTest {
protected:
    void AddServices() override {
        SystemScreenTest::AddServices();
        RegisterHudTypes();
    }
};

TEST_F(GameplayWindowLoadingTest, TheWindowSystemLoadsTheHudByItsClassWithItsPartsInPlace) {
    WriteResource("Windows/GameplayWindow", Shipped("Windows/GameplayWindow"));
    Start();
    const auto window = Game::UIExtensions::GetOrLoadWindow<Game::GameplayWindow>(*Core::UI());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Key(), "GameplayWindow");
    EXPECT_EQ(Core::UI()->GetWindow("GameplayWindow"), window);
    ASSERT_TRUE(window->view.gamePitcherView && window->GetBallRotator());
    EXPECT_EQ(window->view.gamePitcherView->GetGameObject().Name(), "PitcherView");
    EXPECT_EQ(window->GetBallRotator()->GetGameObject().Name(), "BallRotator");
    // The aim control and the overlay wait hidden until a match shows them.
    EXPECT_FALSE(window->GetBallRotator()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window->view.gamePitcherView->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace HudTests
