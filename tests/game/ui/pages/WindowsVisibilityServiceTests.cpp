/*
 * Shows and hides windows built from the test's own templates and checks how the visibility
 * service makes transparent what a full-screen window covers. Each test writes its templates,
 * starts the services, then drives windows through Show and Hide, which settle the UI before
 * anything is read. Results come from two sides: canvas group alphas, 0 when covered and 1 when
 * not, and the service's own list, bottom first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/pages/PagesTestSupport.h"

namespace PagesTests {
namespace {

class WindowsVisibilityTest : public PagesTest {
protected:
    static constexpr const char* FullScreen = R"("isFullScreenWindow": true)";

    // The keys of the windows the service sees on screen, bottom first.
    std::vector<std::string> OnScreen() {
        // Dead entries are skipped before their window is dereferenced.
        std::vector<std::string> keys;
        for (const auto& entry : Core::GetService<Game::WindowsVisibilityService>()->VisibleWindows())
            if (entry.IsAlive()) keys.push_back(entry.window->Key());
        return keys;
    }

    void ExpectAlphas(const std::vector<std::pair<std::string, float>>& expected) {
        // The key goes into the message to name the window. Alpha gives -1 for a window that is
        // missing or has no canvas group, so such a window fails against 0 and 1 alike.
        for (const auto& [key, alpha] : expected) EXPECT_FLOAT_EQ(Alpha(key), alpha) << key;
    }
};

TEST_F(WindowsVisibilityTest, AFullScreenWindowMakesEverythingBelowTransparentUntilItHides) {
    Window("LeftHud", Hud);
    Window("RightHud", Hud);
    Window("Shop", Standard);
    Window("Cover", Modal, FullScreen);
    Start();
    for (const char* key : {"LeftHud", "RightHud", "Shop", "Cover"}) Show(key);
    EXPECT_EQ(OnScreen(), (std::vector<std::string>{"LeftHud", "RightHud", "Shop", "Cover"}));
    ExpectAlphas({{"LeftHud", 0}, {"RightHud", 0}, {"Shop", 0}, {"Cover", 1}});

    Hide("Cover");
    // Cover keeps alpha 1 after hiding: it leaves the list but stays registered, or Alpha would
    // give -1.
    ExpectAlphas({{"LeftHud", 1}, {"RightHud", 1}, {"Shop", 1}, {"Cover", 1}});
    EXPECT_EQ(OnScreen(), (std::vector<std::string>{"LeftHud", "RightHud", "Shop"}));
}

TEST_F(WindowsVisibilityTest, HidingTheUpperOfTwoFullScreenWindowsRestoresOnlyDownToTheLowerOne) {
    Window("MenuHud", Hud);
    Window("Shop", Standard, FullScreen);
    Window("OverShopHud", Hud, R"("hudLayer": 1)");
    Window("Cover", Modal, FullScreen);
    Start();
    Show("MenuHud");
    Show("Shop");
    ExpectAlphas({{"MenuHud", 0}, {"Shop", 1}});
    Show("OverShopHud");
    Show("Cover");
    EXPECT_EQ(OnScreen(), (std::vector<std::string>{"MenuHud", "Shop", "OverShopHud", "Cover"}));
    ExpectAlphas({{"MenuHud", 0}, {"Shop", 0}, {"OverShopHud", 0}, {"Cover", 1}});

    Hide("Cover");
    // Shop still covers MenuHud, so only the windows from Shop upwards come back.
    ExpectAlphas({{"MenuHud", 0}, {"Shop", 1}, {"OverShopHud", 1}});
    Hide("Shop");
    ExpectAlphas({{"MenuHud", 1}});
}

TEST_F(WindowsVisibilityTest, AWindowShownUnderAVisibleFullScreenWindowIsTransparentFromTheStart) {
    Window("Cover", Modal, FullScreen);
    Window("MenuHud", Hud);
    Window("OverModalHud", Hud, R"("hudLayer": 2)");
    Start();
    Show("Cover");
    Show("MenuHud");
    Show("OverModalHud");
    // MenuHud was shown after Cover yet is listed below it: the order of showing does not decide
    // the order on screen.
    EXPECT_EQ(OnScreen(), (std::vector<std::string>{"MenuHud", "Cover", "OverModalHud"}));
    ExpectAlphas({{"MenuHud", 0}, {"OverModalHud", 1}});
    Hide("Cover");
    ExpectAlphas({{"MenuHud", 1}});
}

TEST_F(WindowsVisibilityTest, AWindowOfTheFrameworkIsReportedAndLeftAlone) {
    Window("Plain", "Halvoran.UI.ModalWindow");
    Window("MenuHud", Hud);
    Start();
    Show("MenuHud");
    Show("Plain");
    Hide("Plain");
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Window Plain is not of IBaseWindow type!"), 3)
        << "shown, will hide and hidden";
    EXPECT_EQ(OnScreen(), std::vector<std::string>{"MenuHud"});
    EXPECT_FLOAT_EQ(Alpha("MenuHud"), 1);
}

TEST_F(WindowsVisibilityTest, APageShownAgainIsOpaqueWhateverItWasLeftAt) {
    Pages({"MainWindow"});
    Start();
    const auto page = Load("MainWindow");
    ASSERT_TRUE(page);
    // The alpha is set to 0 before the first Show, so the 1 read below must come from showing.
    std::dynamic_pointer_cast<Game::IBaseWindow>(page)->BaseCanvasGroup()->SetAlpha(0);
    Show("MainWindow");
    EXPECT_FLOAT_EQ(Alpha("MainWindow"), 1);
}

}  // namespace
}  // namespace PagesTests
