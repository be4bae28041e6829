/*
 * Checks that the dark backdrop sits right under the newest modal window, stays while a counted
 * modal is up, and ignores windows listed as fadeless. The fixture loads a notice that hides by
 * itself and an exit dialog that stays until told to hide; the tests show them in different orders
 * and watch the fade's sibling position and its count. The fade counts only windows that show
 * after it has been loaded, so loading it is a separate step that each test places where it needs
 * it. The last fixture leaves that step to the UI service.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "game/ui/dialogs/ExitAppWindow.h"
#include "game/ui/dialogs/MenuFadeWindow.h"
#include "game/ui/dialogs/ShortInfoWindow.h"

namespace DialogTests {
namespace {

using Game::ExitAppWindow;
using Game::MenuFadeWindow;
using Game::ShortInfoWindow;

class MenuFadeTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The key must equal the one in the fixture's ignoredByFadeWindows list, which is what
        // makes this window fadeless.
        WriteResource("Windows/QuietNotice", UIServiceTests::WindowTemplate("QuietNotice", "Tests.NoticeTestWindow",
                                                                           "QuietNotice"));
        Start();
        // Loading does not show the windows, so a fade loaded next starts with a count of zero.
        notice = Load<ShortInfoWindow>();
        exit = Load<ExitAppWindow>();
        ASSERT_TRUE(notice);
        ASSERT_TRUE(exit);
    }
    void TearDown() override {
        // The windows are released before the base fixture tears down, so these references do not
        // keep them alive beyond it.
        fade.reset();
        notice.reset();
        exit.reset();
        DialogTest::TearDown();
    }

    void LoadFade() {
        fade = Load<MenuFadeWindow>();
        ASSERT_TRUE(fade);
    }
    // A fade still in its show transition counts, since some checks come only two frames after a
    // modal appears.
    bool FadeShown() const { return fade->IsVisible() || fade->IsShowing(); }
    // Whether the fade is drawn right under the window: the sibling just before it.
    bool FadeRightUnder(const Halvoran::UI::Window& window) const {
        const auto& own = fade->GetTransform();
        const auto& other = window.GetTransform();
        // Indices are comparable only under the same parent. With the fade at 1 and the window at
        // 2 this holds; with the fade at 0 another sibling lies between them and it does not.
        return own.Parent() == other.Parent() && own.GetSiblingIndex() + 1 == other.GetSiblingIndex();
    }

    std::shared_ptr<MenuFadeWindow> fade;
    std::shared_ptr<ShortInfoWindow> notice;
    std::shared_ptr<ExitAppWindow> exit;
};

TEST_F(MenuFadeTest, TheFadeStaysUnderTheNewestModalUntilBothHaveHidden) {
    LoadFade();
    EXPECT_FALSE(FadeShown());
    exit->Show();
    Settle();
    EXPECT_TRUE(fade->IsVisible());
    EXPECT_TRUE(FadeRightUnder(*exit));
    notice->Show("Locked until arena 2");
    // Just two frames, because the notice would hide itself during a full Settle.
    Frames(2);
    EXPECT_TRUE(FadeRightUnder(*notice));
    EXPECT_EQ(fade->Semapfore(), 2);
    Settle();
    EXPECT_FALSE(notice->IsVisible()) << "the notice hid itself";
    // The notice gave back its own share, 2 - 1 = 1, and the exit dialog still holds the other.
    EXPECT_EQ(fade->Semapfore(), 1);
    EXPECT_TRUE(fade->IsVisible());
    exit->Hide();
    Settle();
    EXPECT_EQ(fade->Semapfore(), 0);
    EXPECT_FALSE(FadeShown());
}

TEST_F(MenuFadeTest, WhenTheNewestModalHidesTheFadeLandsRightUnderTheOneBelow) {
    LoadFade();
    // A window already up below: the modals do not stand first among their siblings.
    const auto quiet = Game::UIExtensions::GetOrLoadWindow(*Core::UI(), "QuietNotice");
    ASSERT_TRUE(quiet);
    // Being fadeless, this window takes a place among the siblings without being counted, so a
    // fade that simply went to the first place would not end up right under the exit dialog.
    quiet->Show();
    Settle();
    exit->Show();
    Settle();
    ASSERT_TRUE(FadeRightUnder(*exit));
    notice->Show("Locked until arena 2");
    Frames(2);
    ASSERT_TRUE(FadeRightUnder(*notice));
    Settle();
    Settle();
    ASSERT_TRUE(notice->IsHidden()) << "the notice hid itself";
    EXPECT_TRUE(fade->IsVisible());
    // Suppose the order was quiet 0, exit 1, fade 2, notice 3: the fade has to move to 1, which
    // pushes the exit dialog to 2.
    EXPECT_TRUE(FadeRightUnder(*exit));
    // Shown again, the notice comes back on top with the fade right under it.
    notice->Show("Locked until arena 3");
    Frames(2);
    EXPECT_TRUE(FadeRightUnder(*notice));
}

TEST_F(MenuFadeTest, AModalListedAsFadelessNeitherShowsNorMovesTheFade) {
    LoadFade();
    const auto quiet = Game::UIExtensions::GetOrLoadWindow(*Core::UI(), "QuietNotice");
    ASSERT_TRUE(quiet);
    quiet->Show();
    Settle();
    EXPECT_FALSE(FadeShown());
    EXPECT_EQ(fade->Semapfore(), 0);
    quiet->Hide();
    exit->Show();
    Settle();
    // The fadeless window is now the newest one up, so a fade that followed each show would leave
    // the exit dialog.
    quiet->Show();
    Settle();
    EXPECT_TRUE(FadeRightUnder(*exit)) << "the fade stays under the window that wants it";
    quiet->Hide();
    Settle();
    EXPECT_TRUE(fade->IsVisible());
    EXPECT_TRUE(FadeRightUnder(*exit));
    // Only the exit dialog is counted; the two shows and two hides of the fadeless window have
    // left no trace.
    EXPECT_EQ(fade->Semapfore(), 1);
}

TEST_F(MenuFadeTest, AModalThatShowedBeforeTheFadeListenedDoesNotKeepTheFadeOff) {
    exit->Show();
    Settle();
    // Loaded after the dialog has shown, so the fade missed that show and its count starts at 0.
    LoadFade();
    exit->Hide();
    Settle();
    // Had the hide been subtracted, the count would be -1 and the notice below would only raise it
    // to 0, leaving the fade off.
    EXPECT_EQ(fade->Semapfore(), 0) << "the will-hide of a window it never counted gives nothing back";
    notice->Show("Already claimed");
    Frames(2);
    EXPECT_TRUE(FadeShown());
    EXPECT_EQ(fade->Semapfore(), 1);
}

// The fade as the game ships it: preloaded by the UI service at its start.
class PreloadedMenuFadeTest : public MenuFadeTest {
protected:
    void SetUp() override {
        // Skips MenuFadeTest's SetUp, which would call Start before the configuration below is in
        // place. The exit dialog is therefore not loaded in this fixture.
        DialogTest::SetUp();
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false,
                     "servicesConfig": {"uiModuleType": "Halvoran.UI.UIService"}},
                 "UI": {"predefinedWindowsConfiguration": {"preloadedWindowsTemplatesPaths": ["Windows/MenuFadeWindow"]}},
                 "uiExtension": )" +
             UiExtensionNode() + "}");
        Start();
        // Only looked up, not loaded: finding it here proves that the service created it, whereas
        // Load would create a missing one.
        fade = Core::UI()->GetWindow<MenuFadeWindow>();
        notice = Load<ShortInfoWindow>();
        ASSERT_TRUE(fade);
        ASSERT_TRUE(notice);
    }
};

TEST_F(PreloadedMenuFadeTest, APreloadedFadeFollowsTheModalWindows) {
    notice->Show("Locked until arena 2");
    Frames(2);
    EXPECT_TRUE(FadeShown());
    EXPECT_TRUE(FadeRightUnder(*notice));
    Settle();
    Settle();
    EXPECT_FALSE(notice->IsVisible()) << "the notice hid itself";
    EXPECT_FALSE(FadeShown());
}

}  // namespace
}  // namespace DialogTests
