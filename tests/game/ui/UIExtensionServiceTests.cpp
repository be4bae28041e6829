/*
 * Checks what the UI extension service answers from its configuration node: the neighbours of a
 * menu page, whether a window fades, and the swipe threshold. Each fixture supplies the node as
 * JSON text, which becomes part of the shipped configuration before the framework starts, so the
 * service has it by the time a test asks. One fixture has a filled node and the other an empty
 * one, which brings out the defaults.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/Core.h"
#include "support/CaseNames.h"
#include "game/ui/GameWindowTestSupport.h"
#include "game/ui/UIExtensionService.h"

namespace GameWindowTests {
namespace {

class UIExtensionServiceTest : public GameWindowTest {
protected:
    std::string UiExtensionNode() const override {
        return R"({"menuWindows": ["ShopWindow", "InventoryWindow", "MainWindow"],
                   "ignoredByFadeWindows": ["WaitingWindow"], "ScreenChangeSwipeThreshold": 0.25})";
    }

    // EXPECT is used because the fatal ASSERT macros do not compile in a function that returns a
    // value. Callers therefore assert the result themselves before using it.
    std::shared_ptr<Game::UIExtensionService> StartService() {
        Start();
        auto extension = Core::GetService<Game::UIExtensionService>();
        EXPECT_TRUE(extension && extension->IsInitialized());
        return extension;
    }
};

// One page key with the neighbours expected for it; an empty string means there is none on that
// side.
struct MenuPageCase {
    std::string name;
    std::string key;
    std::string left;
    std::string right;
};

class MenuPageTest : public UIExtensionServiceTest, public ::testing::WithParamInterface<MenuPageCase> {};

TEST_P(MenuPageTest, NeighbouringPagesFollowTheConfiguredOrder) {
    const auto extension = StartService();
    ASSERT_TRUE(extension);
    EXPECT_EQ(extension->GetLeftMenuPage(GetParam().key), GetParam().left);
    EXPECT_EQ(extension->GetRightMenuPage(GetParam().key), GetParam().right);
}

// The configured order is ShopWindow, InventoryWindow, MainWindow. The middle page has a neighbour
// on both sides, the ends do not wrap around, and a key outside the list has no neighbours at all.
INSTANTIATE_TEST_SUITE_P(Pages, MenuPageTest,
                         ::testing::Values(MenuPageCase{"first page", "ShopWindow", "", "InventoryWindow"},
                                           MenuPageCase{"middle page", "InventoryWindow", "ShopWindow", "MainWindow"},
                                           MenuPageCase{"last page", "MainWindow", "InventoryWindow", ""},
                                           MenuPageCase{"not a page", "SettingsWindow", "", ""},
                                           MenuPageCase{"empty key", "", "", ""}),
                         TestSupport::NameField());

TEST_F(UIExtensionServiceTest, OnlyListedWindowsGoWithoutFadeAndTheThresholdIsTheNodes) {
    // Both templates hold the same window class, so the different answers on fading cannot come
    // from the class.
    WriteResource("Windows/WaitingWindow",
                  UIServiceTests::WindowTemplate("WaitingWindow", "Tests.NoticeTestWindow", "WaitingWindow"));
    WriteResource("Windows/NoticeTestWindow",
                  UIServiceTests::WindowTemplate("NoticeTestWindow", "Tests.NoticeTestWindow", "NoticeTestWindow"));
    const auto extension = StartService();
    ASSERT_TRUE(extension);
    const auto waiting = Core::UI()->LoadAndRegisterWindow("Windows/WaitingWindow");
    const auto notice = Core::UI()->LoadAndRegisterWindow("Windows/NoticeTestWindow");
    ASSERT_TRUE(waiting && notice);
    EXPECT_FALSE(extension->IsWindowWithFade(*waiting));
    EXPECT_TRUE(extension->IsWindowWithFade(*notice));
    // The value 0.25 differs from the default of 0.15, so it must have come from the node.
    EXPECT_FLOAT_EQ(extension->GetScreenChangeSwipeThreshold(), 0.25f);
}

class UIExtensionServiceDefaultsTest : public GameWindowTest {
protected:
    std::string UiExtensionNode() const override { return "{}"; }
};

TEST_F(UIExtensionServiceDefaultsTest, AnEmptyNodeGivesTheDefaults) {
    Start();
    const auto extension = Core::GetService<Game::UIExtensionService>();
    ASSERT_TRUE(extension && extension->ExtensionConfig());
    const Game::UIExtensionConfig& node = *extension->ExtensionConfig();
    EXPECT_TRUE(node.ignoredByFadeWindows.empty());
    EXPECT_TRUE(node.menuWindows.empty());
    EXPECT_TRUE(node.loadingTipKeys.empty());
    EXPECT_FLOAT_EQ(node.ScreenChangeSwipeThreshold, 0.15f);
    EXPECT_TRUE(node.ShowWaitingWindowForIAPs);
    EXPECT_EQ(node.MaxNumberOfPopupsInRow, 4);
    // Without configured pages even a real page's key has no neighbour.
    EXPECT_EQ(extension->GetRightMenuPage("MainWindow"), "");

    // The test's own pointer keeps the service object alive past the shutdown, so it can be asked
    // whether it dropped its state. The node reference is not used after this point.
    Core::Deinitialize();
    EXPECT_FALSE(extension->IsInitialized());
    EXPECT_FALSE(extension->ExtensionConfig());
}

}  // namespace
}  // namespace GameWindowTests
