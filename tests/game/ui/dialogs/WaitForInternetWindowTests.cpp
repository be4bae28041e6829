/*
 * Tests when the no-connection window may show itself and how its icon blinks. The window is
 * placed from a template written in the test; TryShow is then called over different windows
 * already on screen, several times in a row, or alone. The blink is followed frame by frame
 * through the icon's alpha, and hiding the window must end the sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "support/CaseNames.h"
#include "game/ui/dialogs/SystemScreensTestSupport.h"
#include "game/ui/dialogs/WaitForInternetWindow.h"

namespace SystemScreensTests {
namespace {

using Game::WaitForInternetWindow;

class WaitForInternetWindowTest : public SystemScreenTest {
protected:
    // Hides the base's Place template, hence the qualified call inside. No wiring function is
    // passed, because the template's own ref field points iconImage at the Icon child.
    std::shared_ptr<WaitForInternetWindow> Place() {
        return SystemScreenTest::Place<WaitForInternetWindow>(UIServiceTests::WindowTemplate(
            "WaitForInternetWindow", "Game.WaitForInternetWindow", "WaitForInternetWindow",
            R"("iconImage": {"ref": "WaitForInternetWindow/Icon"})",
            Child("Icon", R"({"type": "Engine.UI.Image", "fields": {"color": {"r": 0.2, "g": 0.4, "b": 0.6, "a": 1}}})")));
    }
    // Shows the window of the template "Windows/<key>" and lets it settle.
    void ShowWindow(const std::string& key, const std::string& type) {
        WriteResource("Windows/" + key, UIServiceTests::WindowTemplate(key, type, key));
        const auto window = Core::UI()->LoadAndRegisterWindow("Windows/" + key);
        ASSERT_TRUE(window) << key;
        window->Show();
        Settle();
    }
    static float Alpha(const WaitForInternetWindow& window) { return window.iconImage->Color().a; }
};

struct FrontCase {
    std::string name;
    std::string key;
    std::string type;
    bool shows;
};

class WaitForInternetFrontCases : public WaitForInternetWindowTest, public ::testing::WithParamInterface<FrontCase> {};

TEST_P(WaitForInternetFrontCases, TryShowLeavesTheScreensThatMustStayInFront) {
    Start();
    // Placed and registered first, so the other window is the later one and has settled by the
    // time TryShow is called.
    const auto window = Place();
    ASSERT_TRUE(window);
    ShowWindow(GetParam().key, GetParam().type);
    window->TryShow();
    Settle();
    EXPECT_EQ(window->IsVisible(), GetParam().shows);
}

// The matchmaking row uses the same type as the first row and differs in its key, yet expects the
// opposite result: the key decides there, not the class.
INSTANTIATE_TEST_SUITE_P(
    Front, WaitForInternetFrontCases,
    ::testing::Values(FrontCase{"AMenuScreen", "ShopTestWindow", "Tests.ShopTestWindow", true},
                      FrontCase{"AnOrdinaryDialog", "NoticeTestWindow", "Tests.NoticeTestWindow", true},
                      FrontCase{"TheLoadingScreen", "LoadingWindow", "Game.LoadingWindow", false},
                      FrontCase{"TheMatchmakingScreen", "OpponentDrawWindow", "Tests.ShopTestWindow", false},
                      FrontCase{"AMessageDialog", "CustomMessageDialogWindow", "Game.CustomMessageDialogWindow", false},
                      FrontCase{"TheActivityWindow", "ActivityWindow", "Halvoran.UI.PredefinedWindows.ActivityWindow",
                                false}),
    TestSupport::NameField{});

TEST_F(WaitForInternetWindowTest, TryShowTwiceShowsTheWindowOnce) {
    Start();
    const auto window = Place();
    ASSERT_TRUE(window);
    int shows = 0;
    auto counted = window->WillShow().Subscribe([&shows] { ++shows; });
    // The second call comes before any frame has run and the third after the window is up; neither
    // may start another show.
    window->TryShow();
    window->TryShow();
    Settle();
    window->TryShow();
    Settle();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(shows, 1);
}

TEST_F(WaitForInternetWindowTest, TheIconBlinksEndlesslyUntilTheWindowHides) {
    Start();
    const auto window = Place();
    ASSERT_TRUE(window);
    window->TryShow();
    Frames(1);
    ASSERT_TRUE(window->BlinkSequence());
    // The template gives the icon a red of 0.2, so a value of 1 can only come from the window.
    EXPECT_FLOAT_EQ(window->iconImage->Color().r, 1.0F) << "the icon turns white";
    // Frames of 1/16 s: eight of them are one fade of 0.5 s.
    float highest = 0.0F;
    float lowest = 1.0F;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        highest = std::max(highest, Alpha(*window));
        // Leaves out the first nine samples, so a transparent start cannot pass for a fade-out.
        // The other 31 frames hold more than one full cycle of 16.
        if (frame > 8) lowest = std::min(lowest, Alpha(*window));
    }
    EXPECT_FLOAT_EQ(highest, 1.0F);
    EXPECT_FLOAT_EQ(lowest, 0.0F);
    EXPECT_TRUE(window->BlinkSequence());

    window->Hide();
    Settle();
    EXPECT_FALSE(window->BlinkSequence());
    const float stoppedAt = Alpha(*window);
    Frames(5);
    EXPECT_FLOAT_EQ(Alpha(*window), stoppedAt);
}

}  // namespace
}  // namespace SystemScreensTests
