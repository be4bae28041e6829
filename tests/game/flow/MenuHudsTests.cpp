#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/Core.h"
#include "framework/properties/SmartProperty.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/flow/WindowsWithDataTest.h"
#include "game/flow/transitions/TransitionEndMenuLoadingLoaderCommand.h"
#include "game/framework/injection/DIContainer.h"
#include "game/ui/GameWindowTestSupport.h"

namespace FlowTests {
namespace {

// The lobby's windows as the end recipe's last step finds them: the game window layer with a
// bottom bar of the test's own (the lobby's comes later), the player's save data and the
// tutorial's rules (the node's defaults) over a data service on the test's own storage.
class MenuHudsTest : public WindowsWithDataTest<GameWindowTests::GameWindowTest> {
protected:
    void SetUp() override {
        WindowsWithDataTest::SetUp();
        WriteResource("Windows/MenuBottomHud",
                      UIServiceTests::WindowTemplate("MenuBottomHud", "Tests.BannerTestWindow", "MenuBottomHud"));
        StartWithData();
        if (HasFatalFailure()) return;
        tutorial = std::make_shared<Services::TutorialProgressionService>(
            Services::TutorialProgressionService::Environment{
                .dataService = data, .frameHost = nullptr, .config = nullptr, .projectBus = {}});
        tutorial->Initialize();
        ASSERT_TRUE(tutorial->Config());
        user->MatchesInArena = std::make_shared<Halvoran::SmartProperty<Services::UserSaveDataService::MatchesByArena>>();
        container.Initialize();
        container.Register(Core::UI());
        container.Register(user);
        container.Register(tutorial);
    }
    void TearDown() override {
        container.Deinitialize();
        if (tutorial && tutorial->IsInitialized()) tutorial->Deinitialize();
        WindowsWithDataTest::TearDown();
    }

    void Played(std::int32_t matches) {
        Services::UserSaveDataService::MatchesByArena byArena;
        byArena[0] = matches - matches / 2;
        byArena[1] = matches / 2;
        user->MatchesInArena->SetValue(byArena);
        user->RefreshPlayedMatchesInTotal(false);
    }

    std::shared_ptr<Services::TutorialProgressionService> tutorial;
    std::shared_ptr<Services::UserSaveDataService> user =
        std::make_shared<Services::UserSaveDataService>(Services::UserSaveDataService::Environment{});
    Dalvo::ProjectDIContainer container;
};

// The bottom bar comes once the player has played the matches the tutorial asks for, counted
// over every arena; the windows the lobby brings later are skipped with a line each.
TEST_F(MenuHudsTest, TheBottomBarComesAtTheMatchesRequiredForMenuHuds) {
    const std::int32_t required = tutorial->Config()->MatchesRequiredForMenuHuds;
    ASSERT_GT(required, 1);
    Played(required - 1);
    Game::TransitionEndMenuLoadingLoaderCommand before(&container, nullptr);
    before.PerformStep();
    Settle();
    EXPECT_EQ(Core::UI()->GetWindow("MenuBottomHud"), nullptr) << "one match short";
    EXPECT_TRUE(log_.Contains("'MainWindow'"));
    EXPECT_TRUE(log_.Contains("'MenuTopHud'"));

    Played(required);
    Game::TransitionEndMenuLoadingLoaderCommand after(&container, nullptr);
    after.PerformStep();
    Settle();
    const auto bar = Core::UI()->GetWindow("MenuBottomHud");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible() || bar->IsShowing());
}

}  // namespace
}  // namespace FlowTests
